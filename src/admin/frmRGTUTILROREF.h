#pragma once
// "Refresh Repair Order Totals": recomputes LABOR, PARTS, Subtotal and TOTAL of every repair order
// of "CVLRGT.mdb" that is on no invoice, by the rules the labor and parts windows store them with
// (laborTotal, partsTotal); orders on an invoice stay as they are. The opener sets strDATAPATH and
// shows the window modally. The run cannot be interrupted, and the window cannot be closed while
// it lasts.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTUTILROREF : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTUTILROREF();

    QString strDATAPATH;   // in

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void cmdBegin_Click();

    rt::ui::Label* lblNotice;
    rt::ui::Label* lblDBNAME;
    rt::ui::Label* lblHStatus;
    rt::ui::Label* lblStatus;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsRGTROLIST;
    rt::db::Recordset rsRGTROLAB;
    rt::db::Recordset rsRGTROMAT;
    bool bolOpened = false;
    bool bolRunning = false;
};
