/*
 * Adds an order type field and a target status to the revenue report and prints the orders that
 * match both. LoadSelection fills the controls and sets bolTypeLoaded last; until then the type
 * field and the status button are held off. The chosen type and status become the last two parts
 * of the key given to walkOrders, so only the date is left to test for each order. RunStarted
 * locks both controls before they can drift from what is being printed.
 */
#include "reports/repairorders/frmRGTROREV01.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "repair/frmRGTRO07.h"
#include "reports/repairorders/repairtypefield.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

frmRGTROREV01::frmRGTROREV01()
    : RevenueReport(QStringLiteral("frmRGTROREV01"), QStringLiteral("Repair Order Revenue Report with Options"),
                    {1000, 1200, 1200, 800, 1000, 3800, 1600, 1400, 1400, 1400}, 2100)
{
    addLabel(QStringLiteral("lblHROTYPE"), {120, 1650, 900, 255}, QStringLiteral("R/O Type:"));
    auto* box = addTextBox(QStringLiteral("txtROTYPE"), {1080, 1620, 600, 285}, 3);
    // The path and the loaded flag are passed as functions, so the field reads their values at the
    // time of use and not those at construction.
    type_ = new RepairTypeField(
        *this, box, addButton(QStringLiteral("cmdROTYPESearch"), {1710, 1620, 285, 285}, QStringLiteral("=")),
        addLabel(QStringLiteral("lblROTNAME"), {2080, 1635, 3000, 255}),
        [this] { return strDATAPATH; }, [this] { return bolTypeLoaded; });
    // A blank code is told; the focus goes where the user sent it.
    type_->setBlankRefocuses(false);
    onGotFocus(box, [this] { type_->entered(); });
    onLostFocus(box, [this] { type_->CheckROTYPE(); });
    addLabel(QStringLiteral("Label1"), {5300, 1650, 1500, 255}, QStringLiteral("Target R/O Status:"));
    lblTARGETROSTATUS = addLabel(QStringLiteral("lblTARGETROSTATUS"), {6850, 1620, 1500, 285});
    lblTARGETROSTATUS->setBorderStyle(1);
    setBackColor(lblTARGETROSTATUS, RGB(255, 255, 192));
    cmdStatus = addButton(QStringLiteral("cmdStatus"), {8500, 1575, 1500, 375}, QStringLiteral("&Select Status"));
    cmdStatus->setToolTip(QStringLiteral("Change R/O Status"));
    connect(cmdStatus, &QPushButton::clicked, this, [this] { cmdStatus_Click(); });
    setTabOrder({bwCoJobDateRange1, box, cmdStatus, cmdBegin, CmdExit});
}

void frmRGTROREV01::LoadSelection()
{
    type_->setTable(rsROTYPES);
    intUSESTATUSCOLORS = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS")).toInteger();
    strTargetStatus = QStringLiteral("Uninvoiced");
    lblTARGETROSTATUS->setCaption(strTargetStatus);
    ShowStatusColor();
    // The box is blanked while bolTypeLoaded is still false, so that this change is not taken for
    // the user's entry.
    type_->box()->setText(QStringLiteral("   "));
    bolTypeLoaded = true;
}

void frmRGTROREV01::Report_Unload()
{
    // The flag goes down before the table is closed, so that no type lookup is let through to a
    // closed table.
    bolTypeLoaded = false;
    type_->closeTable();
    RevenueReport::Report_Unload();
}

void frmRGTROREV01::ShowStatusColor()
{
    if (intUSESTATUSCOLORS != 1 || qvIsBlank(strTargetStatus)) return;
    // A name that is not among the chooser's statuses gives a negative index and leaves the
    // label's colour alone.
    const int index = frmRGTRO07::statusIndex(strTargetStatus);
    if (index >= 0) setBackColor(lblTARGETROSTATUS, frmRGTRO07::statusColour(index));
}

void frmRGTROREV01::cmdStatus_Click()
{
    if (!bolTypeLoaded || bolRunning || bolFinished) return;
    frmRGTRO07 chooser;
    // The chooser needs a valid position: an unknown status, index -1 for instance, opens it on
    // the first one, 0.
    chooser.intSTATUS = std::int16_t(qMax(0, frmRGTRO07::statusIndex(strTargetStatus)));
    chooser.intUSESTATUSCOLORS = intUSESTATUSCOLORS;
    chooser.showModal();
    // Leaving the chooser without accepting returns before anything is taken over, so the status,
    // the colour choice and the saved setting all stay as they were.
    if (!chooser.bolGoForIt) return;
    intUSESTATUSCOLORS = chooser.intUSESTATUSCOLORS;
    // Saved under the same name and tag that LoadSelection reads, so the choice holds the next
    // time the window is opened.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"), Value::integer(intUSESTATUSCOLORS));
    strTargetStatus = frmRGTRO07::statusName(chooser.intSTATUS);
    lblTARGETROSTATUS->setCaption(strTargetStatus);
    ShowStatusColor();
}

bool frmRGTROREV01::CheckSelection()
{
    // Without an accepted type Begin does nothing.
    return type_->tag() != 0;
}

void frmRGTROREV01::RunStarted()
{
    // They stay disabled: a window runs its report once.
    type_->box()->setEnabled(false);
    type_->button()->setEnabled(false);
    cmdStatus->setEnabled(false);
}

void frmRGTROREV01::RunReport()
{
    const QString code = type_->code();
    // The order of the key values matters: company, job, type, status. Orders outside the dates
    // are passed over but still reach yieldRow(), whose result decides whether the walk goes on.
    walkOrders({Value::integer(intCONO), Value(strJOBNO), Value::longValue(type_->tag()), Value(strTargetStatus)},
               [&](const Order& o) {
                   if (o.inRange) {
                       PrintRevenueLine(code, strTargetStatus, o.date, o.number, o.cusNo, o.cusName, o.po, o.labor,
                                        o.parts, o.total, false);
                       addToTotals(o);
                   }
                   return yieldRow();
               });
}
