/*
 * Runs the equipment-number summary over a range of dates, at client or in-house rates. The flag
 * bolInHouseRate switches the wording of the caption and of the workbook name. CheckSelection
 * turns the dates into period endings before RunSheet hands the selection to byEquipment().
 */
#include "reports/equipmentsheets/frmRGTEBS04.h"

#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS04::frmRGTEBS04(QWidget* parent)
    : SummaryWindow(QStringLiteral("frmRGTEBS04"), QStringLiteral("EBSBUFFER"), parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets by Equipment Number"));
    setClientSize(11040, 8700);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    // The name is built when asked for, not here, because the rate flag may be set after
    // construction.
    addWorkbookChoice(5820, 1860, [this] { return reportTitle() + QStringLiteral(".xls"); });
    lblNONREIM = addLabel(QStringLiteral("lblNONREIM"), {120, 1900, 5400, 255},
                          QStringLiteral("This Report Compiles Reimbusible Cost Only"));
    addReportControls({120, 3060, 10800, 4860}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptDateRange(bwCoJobDateRange1);
    setTabOrder({bwCoJobDateRange1, ckbCreateExcel, cmdBegin, CmdExit});
}

// With bolInHouseRate set the result is "Equipment Usage Summary Sheet by Equipment Number",
// otherwise "Billing" replaces "Usage".
QString frmRGTEBS04::reportTitle() const
{
    return QStringLiteral("Equipment ") + (bolInHouseRate ? QStringLiteral("Usage") : QStringLiteral("Billing")) +
           QStringLiteral(" Summary Sheet by Equipment Number");
}

void frmRGTEBS04::Report_Load()
{
    // The constructor has already set the billing caption, so the usage window replaces it on
    // load.
    if (bolInHouseRate) setCaption(QStringLiteral("Equipment Usage Summary Sheets by Equipment Number"));
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
}

bool frmRGTEBS04::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTEBS04::selector() const { return bwCoJobDateRange1; }

void frmRGTEBS04::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    setWorkbookChoice(setting("RGTMAKEEXCELEBS04").toInteger());
}

// Refuses the run when the dates cannot be taken to period endings; periodsOfDates() supplies the
// reason shown, and focus returns to the dates.
bool frmRGTEBS04::CheckSelection()
{
    QString message;
    if (periodsOfDates(message)) return true;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void frmRGTEBS04::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveSetting("RGTMAKEEXCELEBS04", Value::integer(intCreateExcel));
}

// Nothing is added to the common selection, hence the const.
bool frmRGTEBS04::RunSheet()
{
    rt::reports::EquipmentSources sources = equipmentSources();
    const rt::reports::EquipmentSelection sel = equipmentSelection();
    return equipmentSheets().byEquipment(sources, sel);
}
