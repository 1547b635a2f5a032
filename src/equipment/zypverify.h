#pragma once
// The DidEvo cross-reference check made just before a usage line, a repair-order labor line or a
// repair-order material line is written, when the site's cross-reference switch is on: the line's
// company, job and cost codes must be listed in ZYPCCXREF of "ZYPMAIN.mdb" for the site's project
// and site type. A missing combination is shown in "Add Cost Codes to DidEvo XRef Table", where
// the user adds it (the save goes on) or cancels (the save is abandoned without further message).
// Another user may delete the row (or the one just added) before the line lands, so the caller
// judges the combination again inside the line's write transaction (cvlZYPCCXREFHolds), with
// "ZYPMAIN.mdb" open in the save's workspace: the row is then read under the write's lock.
//
// The caller opens the databases and passes its table recordsets: the three cost-code lists of
// "MAIN.mdb" (for the descriptions shown) and ZYPCCXREF. Their indexes are left set (CCALIST,
// CCBLIST, CCCLIST, ZYPCCXREFVERIFY) and their rows moved. Engine failures (a failed add among
// them) reach the caller as rt::db::Error.

#include "core/refusal.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <optional>

// True when the combination is listed, or the user has just added it (one new ZYPCCXREF row of
// the seven values exactly as passed); False when the user declined. The window is centred on the
// main window's client size (`mainHeight`, `mainWidth`, twips).
bool cvlZYPCCXREFVerify(std::int32_t projTag, std::int16_t siteType, std::int16_t cono, const QString& jobNo,
                        const QString& costCodeA, const QString& costCodeB, const QString& costCodeC,
                        const QString& ccNameA, const QString& ccNameB, const QString& ccNameC,
                        rt::db::Recordset& ccaList, rt::db::Recordset& ccbList, rt::db::Recordset& cccList,
                        rt::db::Recordset& zypccxref, const QString& projCode, const QString& projName,
                        const QString& siteTypeText, int mainHeight, int mainWidth);

// "ZYPMAIN.mdb" of the folder `zypPath`, opened in `ws`: the line's save workspace, so that the
// save's transaction covers the cross reference it judges again (another user's delete of the row
// waits for the commit). Its ZYPCCXREF, and the project's code and name as the dialog shows them.
struct CrossReferenceFile {
    rt::db::Recordset zypccxref;
    QString projCode;
    QString projName;
};
CrossReferenceFile cvlOpenCrossReference(rt::db::Workspace& ws, const QString& zypPath, std::int32_t projTag);

// Inside the line's write transaction: the same seek, silently. None when the combination is
// listed; else the refusal naming it (company, job, and each cost code under its group's name)
// under the dialog's caption, the focus left where it is.
std::optional<rt::core::Refusal> cvlZYPCCXREFHolds(std::int32_t projTag, std::int16_t siteType, std::int16_t cono,
                                                   const QString& jobNo, const QString& costCodeA,
                                                   const QString& costCodeB, const QString& costCodeC,
                                                   const QString& ccNameA, const QString& ccNameB,
                                                   const QString& ccNameC, rt::db::Recordset& zypccxref);
