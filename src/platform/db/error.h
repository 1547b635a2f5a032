#pragma once
// The one failure of the table engine: an error number and a description. Numbers are the
// well-known ones of the file database engine the program was written for, so callers can test
// them (3021 no current record, 3022 duplicate key, ...).

#include <QByteArray>
#include <QString>

#include <exception>

namespace rt::db {

class Error : public std::exception {
public:
    Error(int number, QString description);

    int number = 0;
    QString description;

    const char* what() const noexcept override { return what_.constData(); }

private:
    QByteArray what_;
};

// Error numbers the engine raises.
namespace errc {
inline constexpr int ReservedError = 3000;   // an engine failure without a number of its own
inline constexpr int InvalidArgument = 3001;
inline constexpr int TableExists = 3010;
inline constexpr int IndexNeeded = 3019;   // Seek without a current index
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int Duplicate = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnly = 3027;
inline constexpr int InvalidPath = 3044;
inline constexpr int TooManyDatabases = 3048;
inline constexpr int FileInUse = 3045;   // open by another user, or held alone
inline constexpr int Corrupt = 3049;
inline constexpr int CannotOpenFile = 3051;
inline constexpr int NullInPrimaryKey = 3058;
inline constexpr int TableNotFound = 3078;
inline constexpr int FieldTooSmall = 3163;   // text longer than its field
inline constexpr int RecordDeleted = 3167;
inline constexpr int FieldDefinedTwice = 3191;
inline constexpr int DataChanged = 3197;   // another user changed the row since its Edit
inline constexpr int DatabaseExists = 3204;
inline constexpr int TableInUse = 3211;
inline constexpr int CouldNotUpdate = 3218;   // locked by another user
inline constexpr int InvalidOperation = 3219;
inline constexpr int NotInTransactions = 3246;
inline constexpr int RecordLocked = 3260;   // pessimistic edit met another user's lock
inline constexpr int InvalidFieldType = 3259;
inline constexpr int NoFieldDefined = 3264;
inline constexpr int ItemNotFound = 3265;
inline constexpr int FieldInIndex = 3280;
inline constexpr int PrimaryExists = 3283;
inline constexpr int IndexExists = 3284;
inline constexpr int RequiredIsNull = 3314;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int NumericOverflow = 3349;
inline constexpr int ObjectClosed = 3420;   // object invalid or no longer set
inline constexpr int ConversionError = 3421;
inline constexpr int NotAnIndex = 3800;
inline constexpr int InvalidBookmark = 3159;
// Numbers of our own: a window's save that another user's change or deletion since the window
// loaded the row refused (Recordset::editLoaded). Their descriptions are the user's message.
inline constexpr int ChangedSinceLoad = 3951;
inline constexpr int DeletedSinceLoad = 3952;
}   // namespace errc

// Failures of a read that other users' work explains: the row was removed or is held meanwhile.
// A window that meets one starts its walk again quietly; any other failure of a read, a damaged
// file above all, is told to the user.
inline bool changedByOthers(const Error& e)
{
    switch (e.number) {
    case errc::NoCurrentRecord:
    case errc::RecordDeleted:
    case errc::InvalidBookmark:
    case errc::CouldNotUpdate:
    case errc::RecordLocked:
        return true;
    default:
        return false;
    }
}

// Another user holds the row or the file (a write or commit of theirs under way): the same work
// goes through once they have finished.
inline bool lockedByOthers(const Error& e)
{
    return e.number == errc::RecordLocked || e.number == errc::CouldNotUpdate;
}

// A field's read that failed so met a value stored in the file that cannot be read as the field's
// kind (another tool's text past the size, number beyond the kind, non-date): it costs that field
// of that row alone, whose other fields read and whose row moves as any other. A list shows the
// cell as "#Error"; a value written over it replaces it.
inline bool unreadableValue(const Error& e)
{
    switch (e.number) {
    case errc::FieldTooSmall:
    case errc::NumericOverflow:
    case errc::ConversionError:
        return true;
    default:
        return false;
    }
}

}   // namespace rt::db
