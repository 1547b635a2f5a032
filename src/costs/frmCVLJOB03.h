#pragma once
// "Job Number Settings": the options of a job that other parts of the system read from its
// JOBLIST row: fifteen switches, the overtime limit, the clone day, the crew-sheet texts and the
// default job cost constant (kept in single precision). The switches and the clone day can be
// saved as the user's defaults and filled from them. A stored clone day outside 0 to 2 loads with
// no day chosen and is left as it was unless the user chooses one. Update writes only what the
// user changed (a hidden overtime limit stays as stored).

#include "costs/jobwindow.h"

#include <QList>
#include <cstdint>

class frmCVLJOB03 : public JobWindow {
    Q_OBJECT
public:
    frmCVLJOB03();

protected:
    void LoadJob(rt::db::Recordset& job) override;
    void FocusFirstField() override;
    void JobReloaded() override { showLimit(false); }
    bool ValidateJob() override;

private:
    void showCloneDay(int day);
    void showLimit(bool focus);
    void writeSwitches(rt::db::Recordset& rs);
    void readSwitches(rt::db::Recordset& rs);
    void cmdSetDefaB_Click();
    void cmdLoadDefaB_Click();

    rt::ui::TextBox* txtTAXCOST;
    rt::ui::TextBox* txtCOCSTEXT;
    rt::ui::TextBox* txtCLCSTEXT;
    QList<rt::ui::CheckBox*> switches_;   // in the order of their fields
    rt::ui::CheckBox* ckbCHECKOTHRS;
    rt::ui::CheckBox* ckbRGTUSEMETHOD2;
    rt::ui::TextBox* txtOTHRSLIMIT;
    rt::ui::Label* lblOTHRSLIMIT;
    rt::ui::ControlArray<rt::ui::OptionButton> optCloneDOW;
    std::int16_t intCloneDay = 0;
    bool bolLoadFinished = false;
};
