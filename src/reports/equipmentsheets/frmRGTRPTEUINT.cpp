/*
 * Asks for a company, a job and a date range and runs one of two usage reports on them. Both
 * windows share this code: bolNet, fixed at construction, picks the page orientation and the
 * report call. SelectorValid tests the entries, CheckSelection turns the dates into periods, and
 * RunSheet starts the report.
 */
#include "reports/equipmentsheets/frmRGTRPTEUINT.h"

#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;

frmRGTRPTEUINT::frmRGTRPTEUINT(QWidget* parent)
    : frmRGTRPTEUINT(QStringLiteral("frmRGTRPTEUINT"), QStringLiteral("Internal Equipment Usage Report"), false, parent)
{
}

frmRGTRPTEUNET::frmRGTRPTEUNET(QWidget* parent)
    : frmRGTRPTEUINT(QStringLiteral("frmRGTRPTEUNET"), QStringLiteral("Equipment Usage Report - Internal/Client/Net"),
                     true, parent)
{
}

frmRGTRPTEUINT::frmRGTRPTEUINT(const QString& name, const QString& caption, bool net, QWidget* parent)
    : SummaryWindow(name, QString(), parent), bolNet(net)
{
    setCaption(caption);
    setClientSize(11040, 8700);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    addReportControls({120, 1860, 10800, 6060}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptDateRange(bwCoJobDateRange1);
    setTabOrder({bwCoJobDateRange1, cmdBegin, CmdExit});
}

void frmRGTRPTEUINT::Report_Load()
{
    // Set ahead of the base load, so the orientation is already in place when that load runs.
    strOrientation = bolNet ? QStringLiteral("L") : QStringLiteral("P");
    SummaryWindow::Report_Load();
}

// The dates are tested only once company and job have passed, as && stops at the first failure.
bool frmRGTRPTEUINT::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTRPTEUINT::selector() const { return bwCoJobDateRange1; }

void frmRGTRPTEUINT::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
}

bool frmRGTRPTEUINT::CheckSelection()
{
    QString message;
    // On failure the message filled in here is shown as it stands and the selector gets the focus.
    if (periodsOfDates(message)) return true;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void frmRGTRPTEUINT::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
}

bool frmRGTRPTEUINT::RunSheet()
{
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    // Set after equipmentSelection(), so these three override whatever it filled in, for both
    // reports alike.
    sel.inHouse = true;
    sel.dayTiers = false;
    sel.workbook = false;
    return bolNet ? equipmentSheets().netUsage(sources, sel) : equipmentSheets().internalUsage(sources, sel);
}
