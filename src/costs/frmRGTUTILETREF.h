#pragma once
// "Refresh Equipment Usage Database": gives every usage line (ETLIST of "CVLRGT.mdb") the tag of
// the period its date belongs to (cvlPeriodOfDate). The opener sets strDATAPATH and shows the
// window modally.
//
// Each line without a period (or without a valid date) keeps its tag and is reported with its
// tag; the user may quit there. A run that met any such line ends with "Refresh INCOMPLETE",
// whether the user quit or went on; only a run in which every line found its period reports
// "Refresh Finished". The window cannot be closed during a run.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTUTILETREF : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTUTILETREF();

    QString strDATAPATH;   // in

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void cmdBegin_Click();

    rt::ui::Label* lblNotice;
    rt::ui::Label* lblHDBNAME;
    rt::ui::Label* lblDBName;
    rt::ui::Label* lblHStatus;
    rt::ui::Label* lblStatus;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksCVLRGT;
    rt::db::Workspace wksMAIN;
    rt::db::Recordset rsETLIST;
    rt::db::Recordset rsPELIST;
    bool bolLoaded = false;
    bool bolRunning = false;
};
