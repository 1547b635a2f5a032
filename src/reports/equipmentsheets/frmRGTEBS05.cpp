#include "reports/equipmentsheets/frmRGTEBS05.h"

#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS05::frmRGTEBS05(QWidget* parent)
    : CodeRangeWindow(QStringLiteral("frmRGTEBS05"), QStringLiteral("EBSBUFFER"), QStringLiteral("ABC"), false,
                      {120, 1800, 3600, 1320}, 3240, parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets by Costcode Group"));
    setClientSize(11040, 9600);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    Frame2 = addFrame(QStringLiteral("Frame2"), {3840, 1800, 2400, 1000});
    optRGTEBS0 = addArray<OptionButton>(
        QStringLiteral("optRGTEBS0"), 2, [](int i) { return Tw{120, 240 + 330 * i, 2200, 285}; }, Frame2);
    optRGTEBS0[0]->setCaption(QStringLiteral("Subtotal by Equip. #"));
    optRGTEBS0[1]->setCaption(QStringLiteral("Subtotal by Date"));
    for (int i = 0; i < 2; ++i)
        onKeyPress(optRGTEBS0[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    addWorkbookChoice(6420, 1860, [this] { return reportTitle() + QStringLiteral(".xls"); });
    addReportControls({120, 4080, 10800, 4740}, {120, 9240, 7000, 255}, {8520, 8940, 1095, 375}, {9765, 8940, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8940, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptDateRange(bwCoJobDateRange1);
    onGotFocus(cmdBegin, [this] { CheckRangeOnBegin(); });
    setTabOrder({bwCoJobDateRange1, optCCGROUP[0], optCCGROUP[1], optCCGROUP[2], optRGTEBS0[0], optRGTEBS0[1],
                 txtBCOSTCODE, cmdCCSearchB, txtECOSTCODE, cmdCCSearchE, ckbCreateExcel, cmdBegin, CmdExit});
}

QString frmRGTEBS05::reportTitle() const
{
    return QStringLiteral("Equipment ") + (bolInHouseRate ? QStringLiteral("Usage") : QStringLiteral("Billing")) +
           QStringLiteral(" Summary Sheet by Costcode Group");
}

void frmRGTEBS05::Report_Load()
{
    if (bolInHouseRate) setCaption(QStringLiteral("Equipment Usage Summary Sheets by Costcode Group"));
    strOrientation = QStringLiteral("L");
    bolLookups = false;
    SummaryWindow::Report_Load();
    bolLookups = bolLoaded;
}

bool frmRGTEBS05::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTEBS05::selector() const { return bwCoJobDateRange1; }

void frmRGTEBS05::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    intSubtotal = setting("EBSOPTION").toInteger();
    intGroup = setting("EBS7CCGROUP").toInteger();
    intPendingBox = 0;
    defaultGroups();
    for (int i = 0; i < 2; ++i) optRGTEBS0[i]->setValue(i == intSubtotal);
    for (int i = 0; i < 3; ++i) optCCGROUP[i]->setValue(i == intGroup);
    setWorkbookChoice(setting("RGTMAKEEXCELEBS04").toInteger());
}

void frmRGTEBS05::ReadJob()
{
    defaultGroups();
    captionGroups(false);
    bolUseMethod2 = false;
    const JobFound found = readNames();
    if (!found.company)
        strCCName = {QStringLiteral("CC Group A"), QStringLiteral("CC Group B"), QStringLiteral("CC Group C")};
    if (found.job) {
        bolUseMethod2 = qvNullCheck(rsJOBLIST[QStringLiteral("RGTUSEMETHOD2")]).toBool();
        intSubtotal = 0;
        for (int i = 0; i < 2; ++i) {
            optRGTEBS0[i]->setVisible(!bolUseMethod2);
            optRGTEBS0[i]->setValue(i == 0);
        }
        takeGroups();
        captionGroups(true);
    }
    OpenCodeGroup();
}

// Begin enters with the outcome of the code checks made as it took the focus.
bool frmRGTEBS05::Report_Validate()
{
    if (bolUseMethod2) {
        intSubtotal = 0;
    } else {
        intSubtotal = optRGTEBS0[0]->value() ? 0 : optRGTEBS0[1]->value() ? 1
                                                                          : -1;
        if (intSubtotal < 0) {
            MsgBox(QStringLiteral("You have not selected a Subtotal Option\r\nCannot Print Report Until a Subtotal Option is "
                                  "Selected."),
                   vbCritical, QStringLiteral("No Subtotal Option"));
            optRGTEBS0[0]->setFocus();
            return false;
        }
    }
    QString message = strMessage;
    if (!SelectorValid()) {
        message = selectionRefusal(bwCoJobDateRange1,
                                   QStringLiteral("Errors Detected. Invalid Company #, Job # or Dates."));
    } else {
        QString dates;
        const bool checked = bolContinue;
        if (!periodsOfDates(dates) && (checked || dates.contains(QLatin1String("Beginning")))) message = dates;
        else if (checked) message.clear();
        bolContinue = checked && message.isEmpty();
        if (bolContinue) {
            SaveSettings();
            return true;
        }
    }
    bolContinue = false;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void frmRGTEBS05::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveSetting("EBSOPTION", Value::integer(intSubtotal));
    saveSetting("EBS7CCGROUP", Value::integer(intGroup));
    saveSetting("RGTMAKEEXCELEBS04", Value::integer(intCreateExcel));
}

bool frmRGTEBS05::RunSheet()
{
    freezeRange();
    for (int i = 0; i < 2; ++i) optRGTEBS0[i]->setEnabled(false);
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    sel.group = strGroup;
    sel.groupName = strCCName[size_t(strGroup.at(0).unicode() - 'A')];
    sel.beginCode = strBCode;
    sel.endCode = strECode;
    sel.byDate = intSubtotal == 1;
    return equipmentSheets().byCodeGroup(sources, sel);
}
