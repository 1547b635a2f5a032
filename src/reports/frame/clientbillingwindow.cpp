/*
 * Turns a checked company, job and date range into the sources and selection of a ClientBilling
 * run, and saves that run's workbook once the document has ended. The names, groups and period
 * endings read before the run are members, which clientSources() and clientSelection() copy into
 * plain structures. clientBilling() creates the object that a run works with, and AfterDocument()
 * finishes and drops it. bolContinue links the two sides: a refused selection clears it, and the
 * running report polls it to learn whether to stop.
 */
#include "reports/frame/clientbillingwindow.h"

#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

ClientBillingWindow::ClientBillingWindow(const QString& name, const QString& workTable, const QString& workbook,
                                         QWidget* parent)
    : SummaryWindow(name, workTable, parent), workbook_(workbook)
{
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    adoptDateRange(bwCoJobDateRange1);
}

void ClientBillingWindow::addChoiceAndNote(int workbookLeft, int workbookTop, const Tw& note)
{
    addWorkbookChoice(
        workbookLeft, workbookTop, [this] { return workbook_; }, false);
    lblNote = addLabel(QStringLiteral("lblNote"), note,
                       QStringLiteral("Note: This Report Processes Reimbursible Cost Codes Only"));
}

void ClientBillingWindow::Report_Load()
{
    strOrientation = QStringLiteral("L");
    VSPrinter->setPaperSize(5);
    SummaryWindow::Report_Load();
    rsRATECODES = dbCVLRGT.openRecordset(QStringLiteral("RATECODES"));
}

void ClientBillingWindow::Report_Unload()
{
    // Released before the base unload, the reverse of the order in Report_Load().
    rsRATECODES = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

// The dates are checked only once the company and job have passed.
bool ClientBillingWindow::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* ClientBillingWindow::selector() const { return bwCoJobDateRange1; }

bool ClientBillingWindow::readClientJob()
{
    strRptCONAME = QStringLiteral(" ");
    strRptJOBNAME = QStringLiteral(" ");
    const JobFound found = readNames(QStringLiteral("Company Not Found"),
                                     QStringLiteral("Cannot Find Job Number ") + strRptJOBNO);
    strRptCONAME = strRptCONAME.trimmed();
    // The groups are taken only from a job that was found, while the dates are normalised either
    // way.
    if (found.job) takeGroups();
    normaliseDates();
    return found.job;
}

void ClientBillingWindow::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    setWorkbookChoice(setting("RGTEBS07MAKEEXCEL").toInteger());
}

bool ClientBillingWindow::CheckSelection()
{
    QString message;
    // A true result means every date has its period ending; otherwise `message` holds the text for
    // the box.
    if (periodsOfDates(message)) return true;
    bolContinue = false;
    MsgBox(message, vbCritical, QStringLiteral("Error"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void ClientBillingWindow::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveSetting("RGTEBS07MAKEEXCEL", Value::integer(intCreateExcel));
}

void ClientBillingWindow::Report_AfterResize()
{
    if (bolRunning || bolFinished) ckbCreateExcel->setEnabled(false);
}

rt::reports::ClientSources ClientBillingWindow::clientSources()
{
    rt::reports::ClientSources s;
    // Assigning through the base reference fills just the inherited part, so the two recordsets
    // added by ClientSources follow by hand.
    static_cast<rt::reports::EquipmentSources&>(s) = equipmentSources();
    s.RATECODES = rsRATECODES;
    s.PELIST = rsPELIST;
    return s;
}

rt::reports::ClientSelection ClientBillingWindow::clientSelection() const
{
    rt::reports::ClientSelection sel;
    static_cast<rt::reports::EquipmentSelection&>(sel) = equipmentSelection();
    // These must come after the base assignment, which would overwrite them.
    sel.inHouse = false;
    sel.dayTiers = false;
    sel.ccName = strCCName;
    sel.ccType = strCCType;
    sel.ccSize = intCCSize;
    return sel;
}

rt::reports::ClientBilling& ClientBillingWindow::clientBilling()
{
    ckbCreateExcel->setEnabled(false);
    // Replaces the object of an earlier run. bolWarningsOff is handed over by reference, so a
    // silenced question stays silenced in the window's next run.
    billing_ = std::make_unique<rt::reports::ClientBilling>(
        *VSPrinter, [this] { stepProgress(); },
        [this] {
            doEvents();
            return bolContinue;
        },
        bolWarningsOff);
    return *billing_;
}

void ClientBillingWindow::AfterDocument()
{
    // Nothing to save when the run ended before clientBilling() was called.
    if (!billing_) return;
    // The title is read while the object still exists; the reset below makes a second call do
    // nothing.
    strSheetTitle = billing_->title();
    saveWorkbookOf(*billing_);
    billing_.reset();
}
