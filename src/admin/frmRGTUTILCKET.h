#pragma once
// "Check Timecard Table for Errors": tests every usage line (ETLIST of "CVLRGT.mdb", in tag order)
// against the tables its keys point into (company, job, the three cost codes, equipment, category,
// subcategory, rates, period ending and date) and logs each fault as one line of ERRORS in the
// user's "CVLUSER.mdb". Nothing but the log is written. The opener sets the public members and
// shows the window modally.

#include "admin/utilitylog.h"

#include "platform/db/engine.h"

class frmRGTUTILCKET : public UtilityLogWindow {
    Q_OBJECT
public:
    frmRGTUTILCKET();

protected:
    void OpenTables() override;
    void CloseTables() override;
    void RunCheck() override;   // CheckUsageTable
    void PrintList() override;

private:
    void AddErrorLine(const QString& item, const QString& message);
    // The ten tests of the line the usage recordset stands on.
    void CheckUsageLine(const QString& item);

    rt::ui::Label* lblNOWPRO;
    rt::ui::Label* lblCurrentRecord;
    rt::ui::Label* lblRecordCount;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsCCALIST, rsCCBLIST, rsCCCLIST, rsPELIST;
    rt::db::Recordset rsETLIST, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsSCRATES;
};
