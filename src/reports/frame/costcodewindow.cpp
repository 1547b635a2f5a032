/*
 * Fills the three level boxes with the job's cost-code groups, turns the choices into one letter
 * per level and runs the cost-code summary on them. strLevelGroup carries the letters through:
 * readLevelSettings loads it, ReadJob preselects the boxes from it, CheckSelection overwrites it
 * from the boxes, and RunSheet passes it to the summary. The settings must therefore be read
 * before ReadJob, and CheckSelection must pass before RunSheet. The summary object outlives
 * RunSheet because AfterDocument still saves its workbook.
 */
#include "reports/frame/costcodewindow.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/selectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kCostCodeWindowNone = QStringLiteral("(none)");
const QString kCostCodeWindowBuffer = QStringLiteral("RGTIJC1BUF");
const char* const kLevelKeys[3] = {"RGTIJC1OPT1", "RGTIJC1OPT2", "RGTIJC1OPT3"};
}   // namespace

CostCodeSummaryWindow::CostCodeSummaryWindow(const QString& name, QWidget* parent)
    : SummaryWindow(name, kCostCodeWindowBuffer, parent)
{
    setClientSize(11040, 8700);
    Frame1 = addFrame(QStringLiteral("Frame1"), {120, 1800, 5520, 1500}, QStringLiteral("Cost Code Groups"));
    for (int i = 0; i < 3; ++i) {
        static const char* const labels[3] = {"lblCL1CCG", "lblCL2CCG", "lblCL3CCG"};
        static const char* const boxes[3] = {"cboL1CCG", "cboL2CCG", "cboL3CCG"};
        lblCLCCG[size_t(i)] = addLabel(QString::fromLatin1(labels[i]), {120, 300 + 390 * i, 900, 285},
                                       QStringLiteral("Level %1:").arg(i + 1), Frame1);
        ComboBox* box = addComboBox(QString::fromLatin1(boxes[i]), {1080, 270 + 390 * i, 4260, 315}, 0, Frame1);
        box->setToolTip(QStringLiteral("Click Down Arrow to Display List of Choices"));
        cboLCCG[size_t(i)] = box;
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    addReportControls({120, 3420, 10800, 4500}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375},
                      {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
}

CostCodeSummaryWindow::~CostCodeSummaryWindow() = default;

void CostCodeSummaryWindow::readLevelSettings()
{
    for (int i = 0; i < 3; ++i) strLevelGroup[size_t(i)] = setting(kLevelKeys[i]).toString();
}

// A level left at "(none)" is saved as a single space, the form CheckSelection gives it. That
// matches no entry in ReadJob, so the box shows "(none)" again.
void CostCodeSummaryWindow::saveLevelSettings()
{
    for (int i = 0; i < 3; ++i) saveSetting(kLevelKeys[i], Value(strLevelGroup[size_t(i)]));
}

void CostCodeSummaryWindow::ReadJob()
{
    // These captions stand when the job is not found, so the boxes still offer all three groups.
    strCCName = {QStringLiteral("CC Group A"), QStringLiteral("CC Group B"), QStringLiteral("CC Group C")};
    const JobFound found = readNames();
    if (!found.company && !ReadsMethodFlag()) strRptJOBNAME = QStringLiteral(" ");
    if (found.job) {
        static const char* const names[3] = {"CCNAMEA", "CCNAMEB", "CCNAMEC"};
        for (int i = 0; i < 3; ++i) strCCName[size_t(i)] = jobText(names[i]);
        // Without a found job the flag keeps the value it had before.
        if (ReadsMethodFlag()) bolUseMethod2 = qvNullCheck(rsJOBLIST[QStringLiteral("RGTUSEMETHOD2")]).toBool();
    }
    for (int level = 0; level < 3; ++level) {
        ComboBox* box = cboLCCG[size_t(level)];
        // ReadJob fills the boxes from scratch; without the clear a second call would list each
        // group twice.
        box->clear();
        box->addItem(kCostCodeWindowNone);
        box->addItem(QStringLiteral("A - ") + strCCName[0]);
        box->addItem(QStringLiteral("B - ") + strCCName[1]);
        box->addItem(QStringLiteral("C - ") + strCCName[2]);
        // "(none)" is set first and stays unless the remembered letter equals the first character
        // of an entry: "B" picks the "B - " entry, a space picks nothing.
        box->setText(kCostCodeWindowNone);
        for (int i = 0; i < box->listCount(); ++i)
            if (box->list(i).left(1) == strLevelGroup[size_t(level)]) box->setText(box->list(i));
    }
    LoadRangeInfo();
}

// ---- Begin -------------------------------------------------------------------------------------------

bool CostCodeSummaryWindow::CheckSelection()
{
    // A refused range returns before the boxes are read, so strLevelGroup is still unchanged then.
    if (!CheckRange()) return false;
    for (int i = 0; i < 3; ++i) {
        // The first character of the entry is the group letter: "B - Labor" gives "B", while
        // "(none)" or an empty box gives a space, the mark for an unused level. The letters are
        // stored before the checks below, so a refused selection has already replaced the old
        // ones.
        QString letter = cboLCCG[size_t(i)]->text().left(1);
        if (letter.isEmpty() || letter == QLatin1String("(")) letter = QStringLiteral(" ");
        strLevelGroup[size_t(i)] = letter;
    }
    if (qvIsBlank(strLevelGroup[0])) {
        MsgBox(QStringLiteral("You have not selected a Cost Code for Level 1.\r\nCannot Print Report."), vbCritical,
               QStringLiteral("Level 1 Cost Code Undefined."));
        cboLCCG[0]->setFocus();
        return false;
    }
    // Levels must be filled without a gap: A, blank, C is refused, while A, C, blank passes.
    if (qvIsNotBlank(strLevelGroup[2]) && qvIsBlank(strLevelGroup[1])) {
        MsgBox(QStringLiteral("You have a Level 3 Cost Code Defined but \r\nYou Have Not Selected a Level 2 Cost "
                              "Code.\r\nCannot Print Report."),
               vbCritical, QStringLiteral("Level 2 Cost Code Undefined."));
        cboLCCG[0]->setFocus();
        return false;
    }
    // One group on two levels would total every code twice over, once per level.
    for (int i = 1; i < 3; ++i) {
        if (qvIsBlank(strLevelGroup[size_t(i)])) continue;
        // Each level is compared with those above it. With A, B, A the third level (i = 2) meets
        // the first (j = 0), and the message names Level 1 and Level 3. Only the lower level needs
        // the blank test, since a blank upper level never equals a filled one.
        for (int j = 0; j < i; ++j) {
            if (strLevelGroup[size_t(i)] != strLevelGroup[size_t(j)]) continue;
            MsgBox(QStringLiteral(
                       "You have selected the same Cost Code Group for Level %1 and Level %2.\r\nCannot Print Report.")
                       .arg(j + 1)
                       .arg(i + 1),
                   vbCritical, QStringLiteral("Cost Code Group Selected Twice."));
            cboLCCG[size_t(i)]->setFocus();
            return false;
        }
    }
    return true;
}

bool CostCodeSummaryWindow::RunSheet()
{
    rt::reports::Sources sources;
    sources.userWorkspace = wksUSER;
    sources.rgtWorkspace = wksCVLRGT;
    sources.mainWorkspace = wksMAIN;
    sources.user = dbUSER;
    sources.userFolder = strUSERPATH;
    sources.ETLIST = rsETLIST;
    sources.SUBCATS = rsSUBCATS;
    sources.SCRATES = rsSCRATES;
    sources.SCRDETAIL = rsSCRDETAIL;
    sources.CCALIST = rsCCALIST;
    sources.CCBLIST = rsCCBLIST;
    sources.CCCLIST = rsCCCLIST;
    rt::reports::Selection sel;
    sel.cono = intRptCONO;
    sel.jobNo = strRptJOBNO;
    sel.firstPETag = intRptFPETAG;
    sel.lastPETag = intRptLPETAG;
    sel.groups = strLevelGroup;
    sel.groupNames = strCCName;
    sel.coName = strRptCONAME;
    sel.jobName = strRptJOBNAME;
    FillSelection(sel);

    // The summary calls back into this window for progress and for leave to go on. The second
    // callback handles waiting events before it reads bolContinue, so a stop asked for during the
    // run is seen at that very call.
    summary_ = std::make_unique<rt::reports::CostCodeSummary>(
        *VSPrinter, [this] { stepProgress(); },
        [this] {
            doEvents();
            return bolContinue;
        });
    // A run stopped by a rate question or a work table that cannot be emptied ends as stopped.
    const bool done = summary_->run(sources, sel, SheetVariant());
    strSheetTitle = summary_->sheetTitle();
    return done;
}

void CostCodeSummaryWindow::AfterDocument()
{
    // Without a run there is no summary and nothing to save. The reset after saving keeps a later
    // call from writing the same summary again.
    if (!summary_) return;
    saveWorkbookOf(*summary_);
    summary_.reset();
}
