#pragma once
// "Print Repair Orders with Fully Burdened Labor Column": the repair orders for the contractor's
// own use, opened and run as "Print Repair Orders" (one order or every tagged order; never the
// print buffer). Each order is the printed repair order titled "INTERNAL COSTS REPAIR ORDER",
// without logo, company address, comments, retain/discard row and authorization text, with a
// labor table of every labor line at its burdened cost (hours by kind, pay rate, wages, other
// costs and total) and totals that take the burdened labor in place of the billed labor.
//
// The window opens "MAIN.mdb", "CVLRGT.mdb" and "CVLBNW.mdb" of the job site as it loads and keeps
// them until it unloads. The warnings of missing job cost constants, position codes and
// compensation codes can each be silenced with a No; that holds until the window closes.

#include "repair/frmRGTRO05.h"

#include "equipment/laborburden.h"
#include "platform/db/engine.h"

class frmRGTRO11 : public frmRGTRO05 {
    Q_OBJECT
public:
    frmRGTRO11();

    // Draws the order at `bookmark` on the open document through the window's open tables,
    // starting with a new page when the window's new-page flag is set.
    void PrintInternalRepairOrder(const QString& bookmark);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void printOrder(const QString& bookmark) override { PrintInternalRepairOrder(bookmark); }
    bool printsBuffer() const override { return false; }

private:
    rt::equipment::BurdenWarnings warnings;
    rt::db::Workspace wksMAIN, wksCVLRGT, wksBNW;
    rt::db::Recordset rsCOLIST, rsJCLIST, rsJOBLIST, rsPCLIST, rsCCLIST, rsCCUNION, rsTIMECODES, rsWCLIST,
        rsWCRATES, rsCUSTOMERS, rsRGTROLIST, rsRGTROMAT, rsRGTROLAB, rsROTYPES, rsINVENTORY;
};
