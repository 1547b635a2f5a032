#pragma once
// What the work-order windows share: the captions the register hands its child windows, the
// "Work Order Information" frame of the estimates and remarks windows, and the materials cost of
// a work order.

#include "platform/db/engine.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <functional>

// The captions of the register's current row and details, as a child window shows them.
struct WorkOrderCaptions {
    QString rgtwono, eqno, eqrname, cono, coname, jobno, jobname, fstart, fstop, remarks;
};

// How the messages of a save that another user's change refused name work order `number`.
QString workOrderName(const QString& number);

// A window of one work order (the bookmark of its RGTWOLIST row): the frame "Work Order
// Information" with the work order's number, equipment, company, job, dates and, when asked, its
// remarks, in grey cells the window never changes.
class WorkOrderChild : public rt::ui::Form {
    Q_OBJECT
public:
    QString strDATAPATH;
    QString strRGTWONOBookmark;

    // The header cells from the register's row.
    void setCaptions(const WorkOrderCaptions& c);

protected:
    // The frame at the top of the window, `width` twips wide; frameBottom is its bottom.
    WorkOrderChild(const QString& name, const QString& caption, int width, bool withRemarks);

    rt::ui::Label* lblRGTWONO = nullptr;
    rt::ui::Label* lblEQNO = nullptr;
    rt::ui::Label* lblEQRNAME = nullptr;
    rt::ui::Label* lblCONO = nullptr;
    rt::ui::Label* lblCONAME = nullptr;
    rt::ui::Label* lblJOBNO = nullptr;
    rt::ui::Label* lblJOBNAME = nullptr;
    rt::ui::Label* lblFSTART = nullptr;
    rt::ui::Label* lblFSTOP = nullptr;
    rt::ui::Label* lblREMARKS = nullptr;   // null without the remarks row
    int frameBottom = 0;
};

// The materials cost of work order `woTag`: the AMOUNT of each of its typed lines (RGTWOMAT, POTAG
// 0) and, once for each purchase order its lines were taken from, that order's AMOUNT in POLIST
// (an order uploaded as several lines counts once). An order POLIST lacks shows "Missing PO" and
// adds nothing. `step` runs after each line and answers false to stop the walk (the total is then
// incomplete). Engine failures reach the caller as rt::db::Error.
double workOrderMaterials(rt::db::Recordset& RGTWOMAT, rt::db::Recordset& POLIST, std::int32_t woTag,
                          const std::function<bool()>& step);

// The materials of a work order within a range of dates, for the activity reports: a typed line
// counts by its own LDATE, a line taken from a purchase order by the order's LDATE and AMOUNT,
// each order once (the same rule as above). Keys are "yyyymmdd", both ends included; empty keys
// take every line. `woNumber` is named in the "Missing PO" box, shown for each line whose order
// POLIST lacks; such a line adds nothing and marks no activity.
struct MaterialsInRange {
    double amount = 0;
    bool activity = false;   // a line or order dated within the range counted
};
MaterialsInRange workOrderMaterials(rt::db::Recordset& RGTWOMAT, rt::db::Recordset& POLIST, std::int32_t woTag,
                                    const QString& beginKey, const QString& endKey, const QString& woNumber,
                                    const std::function<bool()>& step);
