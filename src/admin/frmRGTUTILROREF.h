#pragma once
// "Refresh Repair Order Totals": recomputes LABOR, PARTS, Subtotal and TOTAL of every repair order
// of "CVLRGT.mdb" that is on no invoice, by the rules the labor and parts windows store them with
// (laborTotal, partsTotal); orders on an invoice stay as they are. The opener sets strDATAPATH and
// shows the window modally. The run cannot be interrupted, and the window cannot be closed while
// it lasts.
//
// Each order is one write (rt::core::runUtilityWrite) that judges it as it stands then: its
// invoice tag and the lines its totals are made of are read inside it; an order another user
// deleted meanwhile is passed over. An invoice tag that does not read leaves the order unknown:
// nothing of it is written, the run stops there and says so in its own words (the orders before
// it keep their new totals). The window yields once an order, before its write.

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
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsRGTROLIST;
    rt::db::Recordset rsRGTROLAB;
    rt::db::Recordset rsRGTROMAT;
};
