#include "reports/equipmentsheets/frmRGTEUH01.h"

#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kTemplate = QStringLiteral("CVLEUH.mdb");
const QString kHistoryTable = QStringLiteral("Equipment_Usage_History");
}   // namespace

frmRGTEUH01::frmRGTEUH01(QWidget* parent) : SummaryWindow(QStringLiteral("frmRGTEUH01"), QString(), parent)
{
    setCaption(QStringLiteral("Equipment Usage History by Multiple Job Numbers"));
    setClientSize(11040, 8700);
    bwCoJobListPERange1 = add<bwCoJobListPERange>(QStringLiteral("bwCoJobListPERange1"), {120, 60, 10800, 2400});
    lblHEWHFNAME = addLabel(QStringLiteral("lblHEWHFNAME"), {120, 2580, 4000, 255},
                            QStringLiteral("Equipment Usage History Database File Name:"));
    txtEUHFNAME = addTextBox(QStringLiteral("txtEUHFNAME"), {4200, 2520, 3600, 315}, 30);
    addReportControls({120, 2940, 10800, 4980}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    cmdPrintSetup = addButton(QStringLiteral("cmdPrintSetup"), {7275, 8040, 1095, 375}, QStringLiteral("&Print Setup"));
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8340, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptPERange(bwCoJobListPERange1);
    onGotFocus(txtEUHFNAME, [this] { qvSelectAll(txtEUHFNAME); });
    onKeyPress(txtEUHFNAME, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdPrintSetup, &QPushButton::clicked, this, [this] { printDialog(&printer_); });
    setTabOrder({txtEUHFNAME, cmdBegin, CmdExit, bwCoJobListPERange1, VSPrinter, cmdPrintSetup});
}

void frmRGTEUH01::Report_Load()
{
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
    if (!bolLoaded) return;
    rsTJLIST = dbMAIN.openRecordset(QStringLiteral("TJLIST"));
}

void frmRGTEUH01::Report_Unload()
{
    rsTJLIST = rt::db::Recordset();
    historyClaim_.release();
    SummaryWindow::Report_Unload();
}

QWidget* frmRGTEUH01::selector() const { return bwCoJobListPERange1; }

void frmRGTEUH01::ReadSettings()
{
    strEUHFNAME = setting("EUHFNAME").toString();
    txtEUHFNAME->setText(strEUHFNAME);
    readPESettings(bwCoJobListPERange1);
}

// The heading has no company or job of its own: only the dates of the range.
void frmRGTEUH01::ReadJob() { readPEDates(); }

bool frmRGTEUH01::CheckEUHFNAME()
{
    auto refuse = [this](const QString& text) {
        MsgBox(text, vbCritical, QStringLiteral("Invalid File Name"));
        txtEUHFNAME->setFocus();
        return false;
    };
    if (qvIsBlank(txtEUHFNAME->text())) return refuse(QStringLiteral("Blank Database File Name Detected."));
    QString name = txtEUHFNAME->text().trimmed();
    if (qvHasBadFileChar(name))
        return refuse(QStringLiteral("Invalid Character: ") + qvFindBadFileChar(name) +
                      QStringLiteral(" Detected in Database File Name."));
    if (!name.toUpper().contains(QLatin1String(".MDB"))) name += QStringLiteral(".mdb");
    // The user folder holds the system's own databases; an export must never be written over one.
    for (const char* own : {"CVLUSER.MDB", "CVLEUH.MDB", "EUTOTALS.MDB"})
        if (name.toUpper() == QLatin1String(own))
            return refuse(QStringLiteral("Database File Name ") + name +
                          QStringLiteral(" Belongs to the System. Please Choose Another Name."));
    strEUHFNAME = name;
    txtEUHFNAME->setText(name);
    return true;
}

bool frmRGTEUH01::CheckSelection()
{
    if (!bwCoJobListPERange1->PEValid() || !bwCoJobListPERange1->ListValid()) {
        MsgBox(QStringLiteral(
                   "Invalid Period Ending Date Detected or \r\nUnfinished Data Entry in Company/Job Number List."),
               vbCritical, QStringLiteral("Error Detected"));
        bwCoJobListPERange1->setFocus();
        return false;
    }
    if (!CheckEUHFNAME()) return false;
    strTargetPath = rt::paths::join(strUSERPATH, strEUHFNAME);
    // Yes deletes nothing here: the file is replaced only when the fresh copy has been made.
    if (fileExists(strTargetPath) &&
        MsgBox(QStringLiteral("Equipment Usage History Database File Exists.\r\n\r\nOK to Overwrite this File?"),
               vbQuestion | vbYesNo, QStringLiteral("Confirm Overwrite")) != vbYes) {
        txtEUHFNAME->setFocus();
        return false;
    }
    return true;
}

void frmRGTEUH01::SaveSettings()
{
    savePESettings();
    saveSetting("EUHFNAME", Value(strEUHFNAME));
}

bool frmRGTEUH01::RunSheet()
{
    // The template's table is the work copy of every such run of this user folder.
    if (!historyClaim_.claimOrTell(strUSERPATH, kHistoryTable)) return false;
    const QString templatePath = rt::paths::join(strUSERPATH, kTemplate);
    if (!fileExists(templatePath)) {
        MsgBox(QStringLiteral("Cannot Find the Template Database: ") + templatePath, vbCritical,
               QStringLiteral("Cannot Continue"));
        return false;
    }
    // The export is made under a name of its own beside the chosen file and takes the chosen name
    // only once it is whole: a fill that fails or is stopped leaves the previous export as it was.
    const QString fillName = QStringLiteral(".") + strEUHFNAME + QStringLiteral(".filling");
    const QString fillPath = rt::paths::join(strUSERPATH, fillName);
    struct Leftover {
        const QString& path;
        ~Leftover()
        {
            if (fileExists(path)) deleteFile(path);
        }
    } leftover{fillPath};
    if (!copyFile(templatePath, fillPath)) {
        MsgBox(QStringLiteral("Cannot Copy the Template Database to: ") + strTargetPath, vbCritical,
               QStringLiteral("Cannot Continue"));
        return false;
    }
    if (!MakeHistory(fillName)) return false;
    if (!replaceFile(fillPath, strTargetPath)) {
        MsgBox(QStringLiteral("Cannot Write the Equipment Usage History Database: ") + strTargetPath, vbCritical,
               QStringLiteral("Cannot Continue"));
        return false;
    }
    return true;
}

bool frmRGTEUH01::MakeHistory(const QString& exportFile)
{
    const QString exportPath = rt::paths::join(strUSERPATH, exportFile);
    rt::reports::HistoryTables h;
    h.TJLIST = rsTJLIST;
    h.COLIST = rsCOLIST;
    h.workWorkspace = rt::db::Workspace::create(QStringLiteral("wksEUH"));
    h.work = h.workWorkspace.openDatabase(rt::paths::join(strUSERPATH, kTemplate));
    h.exportWorkspace = rt::db::Workspace::create(QStringLiteral("wksNEW"));
    h.exported = h.exportWorkspace.openDatabase(exportPath);
    h.workFile = kTemplate;
    h.exportFile = exportFile;
    struct Close {
        rt::reports::HistoryTables& h;
        ~Close()
        {
            h.work.close();
            h.workWorkspace.close();
            h.exported.close();
            h.exportWorkspace.close();
        }
    } close{h};
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    sel.beginKey.clear();
    sel.endKey.clear();
    sel.workbook = false;
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    return equipmentSheets().usageHistory(sources, sel, h);
}

void frmRGTEUH01::AfterDocument() { historyClaim_.release(); }
