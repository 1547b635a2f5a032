/*
 * Reads the settings of a job site from the first row of SYSSETTINGS in its CVLSYS.mdb. Most
 * getters pass a folder and a Setting entry to readSetting: SettingsTable opens the table, and
 * readFrom returns the stored value or reports it as empty, writes the default and returns that.
 * Such a getter can therefore show a box and change the database. cvlSiteJobNumber goes its own
 * way, reading without boxes or repairs. The last two functions only supply texts.
 */
#include "sitesettings.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "jobsite/jobsite_p.h"
#include "platform/db/engine.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <QStringList>

#include <optional>

using rt::db::Value;

namespace {

using rt::jobsite::kCrLf;

// What one reader serves and says.
struct Setting {
    // Column of SYSSETTINGS, used for the read and for the repair alike.
    const char* field;
    bool text;                 // a one-letter text setting; else a whole number
    // Only the default that matches the kind in text is used; the entries leave the other one
    // empty or 0.
    const char* defaultText;   // text settings
    int defaultNumber;         // number settings
    const char* cannotRetrieve;
    const char* emptyReason;
    const char* allowed;
    // A null pointer means that the line in allowed serves both cases.
    const char* allowedNoRow;   // the allowed-values line when the table has no row
    const char* defaultLine;
    const char* placeLine;
    // Adds a closing line that sends the user on to the Equipment Tab.
    bool equipmentTab;
};

// A stored 0 or an empty table makes this entry report the problem, store 8 and return 8.
const Setting kJobNoSize{"JOBNOSIZE", false, "", 8, "Cannot Retreive Job Number Settings",
                         "Job Number Size is Zero. ", "Job Numbers can be 1 - 8 characters/digits long.", nullptr,
                         "The Default Setting of 8 Will be Used.", "To update the Job Number Settings", false};
const Setting kJobNoType{"JOBNOTYPE", true, "C", 0, "Cannot Retreive Job Number Settings",
                         "Job Number Type is Empty. ", "Job Number Types can be 'C' or 'N' (Character/Number).",
                         nullptr, "The Default Setting of 'C' will be used.", "To update the Job Number Settings",
                         false};
const Setting kRoNoSize{"RGTRONOSIZE", false, "", 5, "Cannot Retreive Repair Order Number Settings",
                        "Repair Order Number Size is Zero. ",
                        "Repair Order Numbers can be 1 - 10 characters/digits long.", nullptr,
                        "The Default Setting of 5 Will be Used.", "To update the Repair Order Number Settings",
                        true};
const Setting kRaNoSize{"RGTRANOSIZE", false, "", 5, "Cannot Retreive Rental Agreement Number Settings",
                        "Rental Agreement Number Size is Zero. ",
                        "Rental Agreement Numbers can be 1 - 10 characters/digits long.", nullptr,
                        "The Default Setting of 5 Will be Used.", "To update the Rental Agreement Settings", true};
const Setting kRoNoType{"RGTRONOTYPE", true, "N", 0, "Cannot Retreive Repair Order Number Settings",
                        "Repair Order Number Type is Empty. ",
                        "Repair Order Number Types can be 'C' or 'N' (Character/Number).", nullptr,
                        "The Default Setting of 'N' will be used.", "To update the Repair Order Number Settings",
                        true};
const Setting kRaNoType{"RGTRANOTYPE", true, "N", 0, "Cannot Retreive Rental Agreement Number Settings",
                        "Rental Agreement Number Type is Empty. ",
                        "Rental Agreement Number Types can be 'C' or 'N' (Character/Number).", nullptr,
                        "The Default Setting of 'N' will be used.", "To update the Rental Agreement Settings",
                        true};
// The one entry with its own wording for a table without a row.
const Setting kRaMethod{"RGTRAMETHOD", false, "", 1, "Cannot Retreive Rental Agreement Number Settings",
                        "Rental Agreement Fee Calculation Method is Empty. ",
                        "Rental Agreement Fee Calculation Methods can be 1 or 2.",
                        "Rental Agreement Fee Calculation Method can be 1 or 2.",
                        "The Default Setting of 1 will be used.", "To update the Rental Agreement Settings", true};

// Releases the workspace (with its database and recordset) on every way out.
struct WorkspaceCloser {
    // Only a reference, so the workspace must be declared before its closer and outlive it.
    rt::db::Workspace& ws;
    ~WorkspaceCloser()
    {
        // The workspace may never have been opened. An exception leaving a destructor would end
        // the program, so a failing close is swallowed.
        try {
            if (ws.isOpen()) ws.close();
        } catch (...) {
        }
    }
};

// A data folder of C:\SITE gives C:\SITE\CVLSYS.mdb.
QString settingsPath(const QString& dataPath) { return dataPath + QStringLiteral("\\CVLSYS.mdb"); }

// Tells the user which setting is empty, which values are allowed, which default is used and where
// to change it. It only reports; readFrom does the repair.
void showEmptySetting(const Setting& s, bool rowExists)
{
    QStringList lines;
    lines << (rowExists ? QString::fromLatin1(s.emptyReason) : QStringLiteral("Job Site Settings Table is Empty. "));
    // For kRaMethod without a row this picks allowedNoRow; kJobNoSize, which has none, falls back
    // to allowed.
    lines << QString::fromLatin1(!rowExists && s.allowedNoRow ? s.allowedNoRow : s.allowed);
    lines << QString::fromLatin1(s.defaultLine);
    lines << QString::fromLatin1(s.placeLine);
    lines << QStringLiteral("Select Menu Option: Settings, 1 - Job Site Settings.");
    if (s.equipmentTab) lines << QStringLiteral("Then click on the Equipment Tab.");
    rt::ui::MsgBox(lines.join(kCrLf), rt::ui::vbCritical, QStringLiteral("Error"));
}

// The settings table of the job site, open for reading and repairing; not open when the file is
// missing (the "Cannot Find the Database File" box of `s` has said so).
struct SettingsTable {
    // The order of these members matters: they are destroyed from the last to the first, so the
    // recordset goes, then the read lock, then the closer closes the workspace.
    rt::db::Workspace ws;
    WorkspaceCloser closer{ws};
    // The reads under one read lock; a repair's box ends it before the repair writes.
    std::optional<ReadScope> reads;
    rt::db::Recordset rs;

    SettingsTable(const QString& dataPath, const Setting& s)
    {
        // With a shared table the file is neither looked for nor opened here. ws stays unused, so
        // the closer leaves the shared workspace open for its other users.
        if (SiteSettingsShared* shared = SiteSettingsShared::of(dataPath)) {
            rs = shared->table();
            reads.emplace(rs.workspace());
            return;
        }
        const QString path = settingsPath(dataPath);
        if (qvIsBlank(qvFindFile(path))) {
            rt::ui::MsgBox(QStringLiteral("Cannot Find the Database File: ") + kCrLf + rt::ui::pathText(path) + kCrLf +
                               QString::fromLatin1(s.cannotRetrieve),
                           rt::ui::vbCritical, QStringLiteral("Error"));
            // rs was never opened, which is how isOpen() tells the callers that the file is
            // missing.
            return;
        }
        ws = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        // opened under the reads' lock too: the open's look at a file kept idle is their first read
        reads.emplace(ws);
        const rt::db::Database db = ws.openDatabase(path);
        rs = db.openRecordset(QStringLiteral("SYSSETTINGS"));
    }
    bool isOpen() const { return rs.isOpen(); }
};

// The stored value of the setting in the open table, or its default after repairing the row.
Value readFrom(rt::db::Recordset& rs, const Setting& s)
{
    const QString field = QString::fromLatin1(s.field);
    const bool rowExists = rs.recordCount() > 0;
    if (rowExists) {
        // Each call goes to the first row itself, so several settings can be read in turn from one
        // open table.
        rs.moveFirst();
        const Value v = qvNullCheck(rs[field]);
        if (s.text) {
            const QString t = v.toString();
            if (!qvIsBlank(t)) return Value(t);
        } else {
            // Only zero counts as empty. Other numbers are not held against the allowed range: a
            // stored job number size of 12 comes back as 12.
            const std::int16_t n = v.toInteger();
            if (n != 0) return Value(n);
        }
        showEmptySetting(s, true);
        ReadScope::endOver(rs.workspace());
        // Changes the row that moveFirst made current; the other settings in it stay as they are.
        rs.edit();
    } else {
        showEmptySetting(s, false);
        ReadScope::endOver(rs.workspace());
        // The new row gets only this one setting. A reader of another setting then finds a row and
        // reports and repairs its own field if that is empty.
        rs.addNew();
    }
    const Value def = s.text ? Value(QString::fromLatin1(s.defaultText)) : Value::integer(s.defaultNumber);
    rs[field].setValue(def);
    rs.update();
    return def;
}

// The stored value of the setting, or its default after repairing the row; Null when the
// database file is missing (the caller answers its missing result).
Value readSetting(const QString& dataPath, const Setting& s)
{
    SettingsTable table(dataPath, s);
    return table.isOpen() ? readFrom(table.rs, s) : Value();
}

// 0 stands for a missing file and nothing else: readFrom replaces a stored 0, and the number
// entries have defaults of 8, 5 or 1.
std::int16_t readNumber(const QString& dataPath, const Setting& s)
{
    const Value v = readSetting(dataPath, s);
    return v.isNull() ? std::int16_t(0) : v.toInteger();
}

// The caller chooses the answer for a missing file, as an empty stored text never gets this far:
// readFrom turns it into the default.
QString readText(const QString& dataPath, const Setting& s, const QString& missing)
{
    const Value v = readSetting(dataPath, s);
    return v.isNull() ? missing : v.toString();
}

}   // namespace

std::int16_t cvlGetJOBNOSIZE(const QString& strDATAPATH) { return readNumber(strDATAPATH, kJobNoSize); }

QString cvlGetJOBNOTYPE(const QString& strDATAPATH)
{
    // A missing file gives the same "C" as the default, so the result does not tell the two apart.
    return readText(strDATAPATH, kJobNoType, QStringLiteral("C"));
}

// Reads size and type from one opening of the table, so a missing file brings one box instead of
// two. In that case it returns 0 and leaves type as the caller set it.
std::int16_t cvlGetJobNumberFormat(const QString& strDATAPATH, QString& type)
{
    SettingsTable table(strDATAPATH, kJobNoSize);
    if (!table.isOpen()) return 0;
    const std::int16_t size = readFrom(table.rs, kJobNoSize).toInteger();
    // A negative stored size also leaves type untouched.
    if (size >= 1) type = readFrom(table.rs, kJobNoType).toString();
    return size;
}

// Formats a job number by the site's size and type settings. It returns the number unchanged when
// it is blank, or when the file, the row or a usable size is lacking, or a database error occurs.
QString cvlSiteJobNumber(const QString& strDATAPATH, const QString& jobNo)
{
    if (qvIsBlank(jobNo)) return jobNo;
    try {
        // Declared in this order so that the read lock and the recordset are gone before the
        // closer closes the workspace.
        rt::db::Workspace ws;
        WorkspaceCloser closer{ws};
        rt::db::Recordset rs;
        std::optional<ReadScope> reads;
        if (SiteSettingsShared* shared = SiteSettingsShared::of(strDATAPATH)) {
            rs = shared->table();
            reads.emplace(rs.workspace());
        } else {
            const QString path = settingsPath(strDATAPATH);
            // Unlike SettingsTable, this stays silent about a missing file.
            if (qvIsBlank(qvFindFile(path))) return jobNo;
            ws = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
            // the open and the reads under one read lock of the file
            reads.emplace(ws);
            rs = ws.openDatabase(path).openRecordset(QStringLiteral("SYSSETTINGS"));
        }
        if (rs.recordCount() == 0) return jobNo;
        rs.moveFirst();
        // read without qvNullCheck's box: the window's own readers of the settings tell what is wrong
        const Value sizeValue = rs[QStringLiteral("JOBNOSIZE")].value();
        // A Null size counts as 0 and so ends in the unchanged number below.
        const int size = sizeValue.isNull() ? 0 : sizeValue.toInteger();
        if (size < 1) return jobNo;
        // as the job-number selectors take the type
        const Value typeValue = rs[QStringLiteral("JOBNOTYPE")].value();
        // Blanks and case do not matter: " n" becomes "N". Anything other than "N", Null included,
        // is formatted as "C".
        const QString type = typeValue.isNull() ? QString() : typeValue.toString().trimmed().toUpper();
        return qvFormatColumn(jobNo, type == QLatin1String("N") ? type : QStringLiteral("C"), size, false);
    } catch (const rt::db::Error&) {
        return jobNo;
    }
}

std::int16_t cvlGetRGTRONOSIZE(const QString& strDATAPATH) { return readNumber(strDATAPATH, kRoNoSize); }

std::int16_t cvlGetRGTRANOSIZE(const QString& strDATAPATH) { return readNumber(strDATAPATH, kRaNoSize); }

QString cvlGetRGTRONOTYPE(const QString& strDATAPATH)
{
    // A missing file gives a single blank, which a caller can tell from the default "N".
    return readText(strDATAPATH, kRoNoType, QStringLiteral(" "));
}

QString cvlGetRGTRANOTYPE(const QString& strDATAPATH)
{
    return readText(strDATAPATH, kRaNoType, QStringLiteral(" "));
}

// The box names 1 and 2 as the allowed methods; 0 comes back only when the file is missing.
std::int16_t cvlGetRGTRAMETHOD(const QString& strDATAPATH) { return readNumber(strDATAPATH, kRaMethod); }

// Only shows the message; looking for the file is up to the caller. The lines holding a single
// blank are spacers between its paragraphs.
void cvlShowMissingDatabase(const QString& strFolder, const QString& strFileName, const QString& strJobSiteName)
{
    const QStringList lines{
        QStringLiteral("Cannot find the database file: ") + rt::ui::pathText(strFolder, strFileName),
        QStringLiteral(" "),
        QStringLiteral("Verify that ") + strFileName + QStringLiteral(" is under the Path:"),
        QStringLiteral(" "),
        rt::ui::pathText(strFolder + QStringLiteral("\\")),
        QStringLiteral(" "),
        QStringLiteral("as defined for the database: ") + strJobSiteName,
        QStringLiteral(" "),
        QStringLiteral("To change a path for a database select the option:"),
        QStringLiteral("'Browse List of Databases' under the File menu. "),
        QStringLiteral(" "),
        QStringLiteral("If the path is correct make sure the database"),
        QStringLiteral("file: ") + strFileName + QStringLiteral(" is located under the path. "),
        QStringLiteral(" "),
    };
    QString text;
    // Every line gets a line end, the last one too, unlike the joined lines of showEmptySetting.
    for (const QString& line : lines) text += line + kCrLf;
    rt::ui::MsgBox(text, rt::ui::vbCritical, QStringLiteral("Cannot Find Database"));
}

// The numbers and names match the option buttons of frmZYPSelectProject, where index 0 is type 1,
// so a change here belongs there as well. Type 0, the chooser's initial value, gives "Undefined".
QString cvlSiteTypeText(int siteType)
{
    switch (siteType) {
    case 1: return QStringLiteral("CWL - Staff");
    case 2: return QStringLiteral("CWL - Craft");
    case 3: return QStringLiteral("BNW");
    case 4: return QStringLiteral("RGT");
    default: return QStringLiteral("Undefined");
    }
}
