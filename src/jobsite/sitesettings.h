#pragma once
// Readers of the job site's number formats and fee method, kept in the one settings row
// SYSSETTINGS of "CVLSYS.mdb" in the job-site folder, and the box that names a missing job-site
// database.
//
// Contract of every reader (strDATAPATH: the job-site folder, without a trailing separator):
// - "CVLSYS.mdb" missing: the "Cannot Find the Database File: " box, then the missing result
//   (0 for the widths and the fee method, "C" for the job-number type, " " for the document-number
//   types); nothing is opened or written.
// - The first row of the table holds the setting (a number other than 0, a text that is not
//   blank): it is returned as stored, unchecked, untrimmed.
// - The setting is empty, or the table has no row: a box says so, the default is written into the
//   first row (a new row holding only this field when there is none) and returned.
// - Any other failure (the database cannot be opened, the table or field is missing, the row
//   cannot be saved) is not handled here: it reaches the caller as rt::db::Error.
// Each call opens its own workspace and releases everything before it returns; nothing is kept,
// except under a SiteSettingsShared of the folder (below), whose open table the calls read.

#include "core/folderscoped.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>

// While one lives, the readers of the job-site folder `dataPath` read and repair the settings row
// through `table` (SYSSETTINGS of that folder's "CVLSYS.mdb", opened by the caller and left open
// for this object's life) instead of opening the file again: a window that has just read its own
// settings from the file lets its selectors read theirs from the same open table.
class SiteSettingsShared : public FolderScoped<SiteSettingsShared> {
public:
    SiteSettingsShared(const QString& dataPath, const rt::db::Recordset& table)
        : FolderScoped(dataPath), table_(table)
    {
    }
    rt::db::Recordset& table() { return table_; }

private:
    rt::db::Recordset table_;
};

std::int16_t cvlGetJOBNOSIZE(const QString& strDATAPATH);
QString cvlGetJOBNOTYPE(const QString& strDATAPATH);
// cvlGetJOBNOSIZE, and when that is 1 or more cvlGetJOBNOTYPE into `type` (left as it is
// otherwise), from one open of the file: the same boxes and repairs, in that order.
std::int16_t cvlGetJobNumberFormat(const QString& strDATAPATH, QString& type);
// A job number kept elsewhere than the site's databases (what a user folder remembers for the
// site), in the form the site's settings give job numbers now: the job-number refresh rewrites
// the site's databases, not the user folders, so a job remembered before it is read as the
// refresh wrote that job. Read quietly: without settings that can be read (no file, no row, a
// size not set, any failure), and for a blank number, the number is answered as it is.
QString cvlSiteJobNumber(const QString& strDATAPATH, const QString& jobNo);

std::int16_t cvlGetRGTRONOSIZE(const QString& strDATAPATH);
std::int16_t cvlGetRGTRANOSIZE(const QString& strDATAPATH);
QString cvlGetRGTRONOTYPE(const QString& strDATAPATH);
QString cvlGetRGTRANOTYPE(const QString& strDATAPATH);
std::int16_t cvlGetRGTRAMETHOD(const QString& strDATAPATH);

// The "Cannot Find Database" box for the file strFileName in strFolder (without a trailing
// separator) of the job site named strJobSiteName. Only shows the box.
void cvlShowMissingDatabase(const QString& strFolder, const QString& strFileName, const QString& strJobSiteName);

// The text of a DidEvo job-site type: 1 "CWL - Staff", 2 "CWL - Craft", 3 "BNW", 4 "RGT", any other
// value "Undefined".
QString cvlSiteTypeText(int siteType);
