#pragma once
// "Refresh Repair Order Totals": recomputes LABOR, PARTS, Subtotal and TOTAL of every repair order
// of "CVLRGT.mdb" that is on no invoice, by the rules the labor and parts windows store them with
// (laborTotal, partsTotal); orders on an invoice stay as they are. The opener sets strDATAPATH and
// shows the window modally. The run cannot be interrupted, and the window cannot be closed while
// it lasts.

#include "kinds/refreshwindow.h"

#include "platform/db/engine.h"

class frmRGTUTILROREF : public RefreshWindow {
    Q_OBJECT
public:
    frmRGTUTILROREF();

protected:
    void OpenTables() override;
    void CloseTables() override;
    void Refresh() override;

private:
    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsRGTROLIST;
    rt::db::Recordset rsRGTROLAB;
    rt::db::Recordset rsRGTROMAT;
};
