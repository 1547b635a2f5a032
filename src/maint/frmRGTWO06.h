#pragma once
// "Equipment Maintenance Workorder - Remarks": the free-text remarks (WOMEMO) of one work order.
//
// Contract:
// - The box shows the stored remarks (one blank for none); Update writes the box as typed, line
//   breaks and blanks included, and an emptied box (or one of blanks only) as empty remarks, then
//   closes; Exit closes writing nothing. No lock is taken, no stamp written.
// - A failed write is shown ("Error During Processing") and the window stays open.
// - Remarks left as loaded are not written. The save is judged against the remarks as the window
//   loaded them: remarks that another user changed meanwhile, or a work order deleted meanwhile,
//   refuse it with its message, the typing kept; a second Update writes the box over the other
//   user's remarks.

#include "maint/workorders.h"

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

class frmRGTWO06 : public WorkOrderChild {
    Q_OBJECT
public:
    frmRGTWO06();
    ~frmRGTWO06() override;

    void cmdUpdate_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    rt::ui::MemoBox* txtREMARKS = nullptr;
    rt::ui::CommandButton* cmdUpdate = nullptr;
    rt::ui::CommandButton* CmdExit = nullptr;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsWO;
    rt::kinds::RecordWindow record_;
};
