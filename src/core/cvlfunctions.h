#pragma once
// Per-user remembered settings, module titles, audit stamps with the update-history window, and
// the tag-list and non-reimbursable tests.
//
// Failure rules: the settings routines show their own box and answer their sentinel (" " for a
// get, nothing stored for a save); they never throw. The audit stamps, the history window and
// the three tests let an engine failure reach the caller as rt::db::Error, except that
// cvlIsTagListEmpty reports a failed seek through qvSeek's box and answers True.

#include "platform/db/engine.h"

#include <QString>
#include <QStringList>

#include <vector>

#include <cstdint>

// ---- per-user settings -------------------------------------------------------------------------
// `rs` is the caller's open table recordset of the settings table in "CVLUSER.mdb". The routines
// work on the row of the job-site tag, adding it (DBTAG, CONO 0, CONOPAIR 0, JOBNOPAIR " ") when
// there is none; they change the recordset's index and position. A tag of 0 shows a warning and
// then works on the row of tag 0. A field the table lacks is a failure.

// qvNullCheck of the field on the job site's row; " " after a failure.
rt::db::Value cvlGetRGTSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName);
rt::db::Value cvlGetCWLSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName);
rt::db::Value cvlGetBNWSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName);
// cvlGetRGTSetting of each field in turn, the row sought once for them all: the same values, the
// same boxes (the zero tag's warning for each field, a failure's box for the field it costs).
QList<rt::db::Value> cvlGetRGTSettings(rt::db::Recordset& rs, std::int32_t dbTag, const QStringList& fieldNames);

// Stores the value in the field of the job site's row; a value equal to the stored one (same kind,
// same content) is left as it stands, nothing written.
void cvlSaveRGTSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName,
                       const rt::db::Value& value);
void cvlSaveCWLSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName,
                       const rt::db::Value& value);
void cvlSaveBNWSetting(rt::db::Recordset& rs, std::int32_t dbTag, const QString& fieldName,
                       const rt::db::Value& value);

// The module title printed on listings ("E" -> "Rigtally"); an unknown id gives "Crewlark".
QString cvlModuleName(const QString& moduleId);

// ---- audit stamps and update history -----------------------------------------------------------

// Writes ADDNAME, ADDDATE, ADDTIME (and " " in the three edit stamps) on the row of the bookmark,
// from the clock and the given user name.
void cvlSetAddInfo(rt::db::Recordset& rs, const QString& bookmark, const QString& userName);
// Writes EDITNAME, EDITDATE, EDITTIME on the row of the bookmark; the add stamp stays.
void cvlSetEditInfo(rt::db::Recordset& rs, const QString& bookmark, const QString& userName);
// The stamp of a save, right after the row's Update on `rs`: cvlSetAddInfo for a row just added,
// else cvlSetEditInfo, and nothing when that Update changed nothing of the row (a save with nothing
// typed is no change by this user).
void cvlSetSaveInfo(rt::db::Recordset& rs, const QString& bookmark, const QString& userName, bool adding);

// Shows the row's stamps in frmCVLUpdateHistory ("<Empty>" for a blank one); returns when the
// window is closed.
void cvlShowUpdateHistory(rt::db::Recordset& rs, const QString& bookmark);

// ---- tag-list and cost-code tests --------------------------------------------------------------

// Every tag routine works on the rows of one job site (`dbTag`, the site's DBTAG): tags are
// counted per site, and the user folder serves several sites.
// A TAGLIST row with these keys exists (item tag 0: False without looking).
bool cvlIsItTagged(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                   const QString& itemCode, std::int32_t itemTag);
// No TAGLIST row carries these leading keys. The recordset is left on the row found.
bool cvlIsTagListEmpty(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                       const QString& itemCode);
// Adds the row when it is missing, deletes it when present; answers whether the item is now tagged.
// Item tag 0 changes nothing and answers False.
bool cvlToggleTag(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                  const QString& itemCode, std::int32_t itemTag, const QString& docNo);
// Deletes every tag of one kind of document (whatever document it names).
void cvlUnTagAll(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                 const QString& itemCode);
// The tagged item tags of one kind, in the order of the index TAGLIST (ascending item tag).
std::vector<std::int32_t> cvlTaggedItems(rt::db::Recordset& tagList, std::int32_t dbTag, const QString& docCode,
                                         std::int32_t docTag, const QString& itemCode);
// Any of the non-blank codes A, B, C is marked NONREIM in its list (CCALIST, CCBLIST, CCCLIST) for
// the company and job; a code not in its list counts as reimbursable.
bool cvlIsAnyNonReimbursable(std::int16_t cono, const QString& jobNo, rt::db::Recordset& ccaList,
                             rt::db::Recordset& ccbList, rt::db::Recordset& cccList, const QString& costCodeA,
                             const QString& costCodeB, const QString& costCodeC);
