#pragma once
// "Check Database Tag Numbers Utility": finds the classification rows of "CVLRGT.mdb" whose parent
// row is missing (subcategories without their category, rates without their subcategory, dated
// rates without their rate) and logs each in ACTIVITYLOG of the user's "CVLUSER.mdb"; with "Fix
// Errors when Possible?" ticked each is deleted too, so the rows below a deleted one are found in
// the later passes of the same run. The opener sets the public members and shows it modally.

#include "admin/utilitylog.h"

#include "platform/db/engine.h"

class frmRGTUTILCKTAGS : public UtilityLogWindow {
    Q_OBJECT
public:
    frmRGTUTILCKTAGS();

protected:
    void OpenTables() override;
    void CloseTables() override;
    void RunCheck() override;   // CheckTagNumbers, then the result and date lines
    void PrintList() override;

private:
    struct Pass;
    // One pass over the child table; false when the run was stopped.
    bool CheckPass(const Pass& pass);

    rt::ui::CheckBox* ckbFIXERRORS;
    rt::ui::Label* lblInstruct;
    rt::ui::Label* lblTabelDesc;
    rt::ui::Label* lblRecordCounter;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    int intOrphans = 0;
    std::int32_t lngExamined = 0;
};
