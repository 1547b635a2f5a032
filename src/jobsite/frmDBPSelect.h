#pragma once
// The job-site chooser "Job Sites": the names of the job-site list, one of which the user picks.
//
// The opener sets strDATAPATH to the current job-site folder, shows the dialog modally and reads
// strDATAPATH back: the folder of the chosen job site, or the value given in when the user
// cancelled or the chosen site has gone from the list meanwhile. The dialog writes nothing.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmDBPSelect : public rt::ui::Form {
    Q_OBJECT
public:
    frmDBPSelect();

    QString strDATAPATH;   // in and out

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload(int& cancel) override;

private:
    void SelectJobSite();

    rt::ui::ListBox* lstPATHNAME;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;

    rt::db::Workspace wksPATH;
    rt::db::Recordset rsPATHS;
};
