/*
 * Lists equipment usage over a range of period endings, optionally narrowed by a cost-code filter
 * from UDSLIST. Ticking the filter box looks up the remembered code, and the picker can replace
 * it; both leave the filter's tag in lngUDSTAG and its group letters in strUDSGroup. RunSheet
 * passes these on together with the captions of the filter labels and the three level tables. The
 * recordset rsUDSLIST is shared by both ways of choosing, and showFilter reads whichever row the
 * last seek left it on.
 */
#include "reports/equipmentsheets/frmRGTEAR1.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "reports/filters/frmCVLSELUDS.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

frmRGTEAR1::frmRGTEAR1(QWidget* parent)
    : SummaryWindow(QStringLiteral("frmRGTEAR1"), QStringLiteral("RGTACTIVITYBUF"), parent)
{
    setCaption(QStringLiteral("Equipment Activity Report"));
    setClientSize(11040, 8700);
    bwCoJobPERange1 = add<bwCoJobPERange>(QStringLiteral("bwCoJobPERange1"), {120, 60, 8700, 1680});
    ckbUseUDSFilter = addCheckBox(QStringLiteral("ckbUseUDSFilter"), {120, 1860, 2400, 285},
                                  QStringLiteral("Use UDS &Filter"));
    cmdSelectUDS = addButton(QStringLiteral("cmdSelectUDS"), {2640, 1815, 2000, 375}, QStringLiteral("Select &UDS Code"));
    lblHUDSCODE = addLabel(QStringLiteral("lblHUDSCODE"), {4800, 1860, 1000, 255}, QStringLiteral("UDS Code:"));
    lblUDSCODE = addLabel(QStringLiteral("lblUDSCODE"), {5880, 1860, 900, 255});
    lblUDSNAME = addLabel(QStringLiteral("lblUDSNAME"), {6900, 1860, 4000, 255});
    // The filter controls stay hidden until the filter box is ticked.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSelectUDS, lblHUDSCODE, lblUDSCODE, lblUDSNAME}) w->hide();
    addReportControls({120, 2340, 10800, 5580}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptPERange(bwCoJobPERange1);
    connect(ckbUseUDSFilter, &QCheckBox::clicked, this, [this] { ckbUseUDSFilter_Click(); });
    onKeyPress(ckbUseUDSFilter, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdSelectUDS, &QPushButton::clicked, this, [this] { cmdSelectUDS_Click(); });
    setTabOrder({bwCoJobPERange1, ckbUseUDSFilter, cmdSelectUDS, cmdBegin, CmdExit});
}

void frmRGTEAR1::Report_Load()
{
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
    // When the base load does not succeed, the filter tables are not opened.
    if (!bolLoaded) return;
    rsUDSLIST = dbMAIN.openRecordset(QStringLiteral("UDSLIST"));
    rsUDSLEVEL1 = dbMAIN.openRecordset(QStringLiteral("UDSLEVEL1"));
    rsUDSLEVEL2 = dbMAIN.openRecordset(QStringLiteral("UDSLEVEL2"));
    rsUDSLEVEL3 = dbMAIN.openRecordset(QStringLiteral("UDSLEVEL3"));
}

void frmRGTEAR1::Report_Unload()
{
    for (rt::db::Recordset* rs : {&rsUDSLIST, &rsUDSLEVEL1, &rsUDSLEVEL2, &rsUDSLEVEL3}) *rs = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

void frmRGTEAR1::Report_AfterResize() { cmdSelectUDS->hide(); }

bool frmRGTEAR1::SelectorValid() { return bwCoJobPERange1->CoJobValid() && bwCoJobPERange1->PEValid(); }

QWidget* frmRGTEAR1::selector() const { return bwCoJobPERange1; }

void frmRGTEAR1::ReadSettings()
{
    readCommonSettings();
    readPESettings(bwCoJobPERange1);
}

// Each name starts as a placeholder and is replaced only if the job is found and its own name is
// not blank: with CCNAMEB blank, the second stays "Group B (empty)". The period dates are read
// whether or not the job was found.
void frmRGTEAR1::ReadJob()
{
    strCCName = {QStringLiteral("Group A (empty)"), QStringLiteral("Group B (empty)"), QStringLiteral("Group C (empty)")};
    if (readNames().job) {
        static const char* const names[3] = {"CCNAMEA", "CCNAMEB", "CCNAMEC"};
        for (size_t i = 0; i < 3; ++i)
            if (qvIsNotBlank(jobText(names[i]))) strCCName[i] = jobText(names[i]).trimmed();
    }
    readPEDates();
}

void frmRGTEAR1::SaveSettings()
{
    saveCommonSettings();
    savePESettings();
}

// Needs rsUDSLIST to stand on the filter's row when found is true. Otherwise the group letters are
// emptied too, so those of an earlier filter do not linger.
void frmRGTEAR1::showFilter(bool found)
{
    if (found) {
        lblUDSCODE->setCaption(qvNullCheck(rsUDSLIST[QStringLiteral("UDSCODE")]).toString());
        lblUDSNAME->setCaption(qvNullCheck(rsUDSLIST[QStringLiteral("UDSNAME")]).toString());
        static const char* const letters[3] = {"CCGL1", "CCGL2", "CCGL3"};
        for (size_t i = 0; i < 3; ++i)
            strUDSGroup[i] = qvNullCheck(rsUDSLIST[QString::fromLatin1(letters[i])]).toString();
        return;
    }
    lblUDSCODE->setCaption(qvRepeatStr(QStringLiteral("?"), 6));
    lblUDSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
    strUDSGroup = {};
}

// Works for ticking and unticking alike: the tag is zeroed first, and only a remembered code that
// is found sets it again. Unticking thus drops the filter, and ticking again goes back to the
// remembered code, not to the last one picked.
void frmRGTEAR1::ckbUseUDSFilter_Click()
{
    lngUDSTAG = 0;
    const bool use = ckbUseUDSFilter->value() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblUDSCODE, lblUDSNAME, lblHUDSCODE, cmdSelectUDS})
        w->setVisible(use);
    if (!use) {
        cmdBegin->setFocus();
        return;
    }
    const QString code = setting("UDSCODE").toString();
    if (qvIsBlank(code)) {
        lblUDSCODE->setCaption(QString(6, QLatin1Char(' ')));
        lblUDSNAME->setCaption(QString(30, QLatin1Char(' ')));
        strUDSGroup = {};
    } else {
        // The filter code is sought under the current company and job, in the order of the index.
        const KeyList keys{{Value::integer(intRptCONO), rsUDSLIST[QStringLiteral("CONO")]},
                           {Value(strRptJOBNO), rsUDSLIST[QStringLiteral("JOBNO")]},
                           {Value(code), rsUDSLIST[QStringLiteral("UDSCODE")]}};
        const bool found = qvIsNotBlank(qvSeek(rsUDSLIST, QStringLiteral("UDSLIST"), keys));
        // A remembered code no longer found leaves no filter: the run then lists every line.
        if (found) lngUDSTAG = qvNullCheck(rsUDSLIST[QStringLiteral("UDSTAG")]).toLong();
        showFilter(found);
    }
    cmdSelectUDS->setFocus();
}

// The picker gets its context through its fields before it is shown, and its answer is read from
// lngUDSTAG after it closes.
void frmRGTEAR1::cmdSelectUDS_Click()
{
    frmCVLSELUDS picker;
    picker.strDATAPATH = strDATAPATH;
    picker.strUSERPATH = strUSERPATH;
    picker.strUSERNAME = strUSERNAME;
    picker.strMODULEID = strMODULEID;
    picker.lngDBTAG = lngDBTAG;
    picker.intCONO = intRptCONO;
    picker.strCONO = qvPadInt(intRptCONO, 2);
    picker.strCONAME = strRptCONAME;
    picker.strJOBNAME = strRptJOBNAME;
    picker.strJOBNO = strRptJOBNO;
    picker.showModal();
    // A tag of 0 means nothing was picked; the filter chosen before and its labels then stay as
    // they are.
    if (picker.lngUDSTAG != 0) {
        lngUDSTAG = picker.lngUDSTAG;
        // The tag alone is the key here, on the index UDSTAG. The seek runs before showFilter is
        // entered and places the recordset on the row it reads.
        showFilter(qvIsNotBlank(qvSeek(rsUDSLIST, QStringLiteral("UDSTAG"),
                                       {{Value::longValue(lngUDSTAG), rsUDSLIST[QStringLiteral("UDSTAG")]}})));
    }
    cmdBegin->setFocus();
}

// Starts from the common equipment selection and adapts it to this report.
bool frmRGTEAR1::RunSheet()
{
    cmdSelectUDS->hide();
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    // This window offers no equipment range and no workbook, so these parts of the selection are
    // reset.
    sel.beginKey.clear();
    sel.endKey.clear();
    sel.workbook = false;
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    sel.filterTag = lngUDSTAG;
    sel.filterGroups = strUDSGroup;
    // Code and name come from the labels, so the report shows the filter as the window does,
    // question marks included.
    sel.filterCode = lblUDSCODE->caption();
    sel.filterName = lblUDSNAME->caption();
    // The selection holds pointers to this window's own recordsets, which must stay open until
    // activity() returns; Report_Unload empties them.
    sel.filterLevels[0] = &rsUDSLEVEL1;
    sel.filterLevels[1] = &rsUDSLEVEL2;
    sel.filterLevels[2] = &rsUDSLEVEL3;
    sel.groupNames = strCCName;
    return equipmentSheets().activity(sources, sel);
}
