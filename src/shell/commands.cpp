// The menu commands: each wired command opens its window as the menus say. A command whose
// window does not exist yet stays disabled. A window is wired by including its header and adding
// one line under its menu, with its instance kind, display kind and groups (opener.h):
//
//   on("miRGTFT01", [this] { openChild<frmRGTFT01, R>(*this); });
//   on("miRGTEBS01BR", [this] {
//       openChild<frmRGTEBS01, R>(*this, [](frmRGTEBS01& w) { w.strREPORTTYPE = "R"; w.bolInHouseRate = false; });
//   });

#include "frmAboutView.h"
#include "frmRGTMAIN.h"
#include "opener.h"

#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/arrange.h"
#include "platform/ui/seams.h"

#include <QAction>

#include "jobsite/frmCVLSYS.h"
#include "jobsite/frmDBPBrowse.h"
#include "jobsite/frmDBPSelect.h"
#include "jobsite/frmUtilRCD.h"
#include "net/frmNETSET.h"
#include "net/frmUSERSET.h"
#include "costs/frmCVLCRW01A.h"
#include "costs/frmCVLCRW01B.h"
#include "costs/frmCVLLOC01.h"
#include "costs/frmCVLCO01.h"
#include "costs/frmCVLJOB01.h"
#include "costs/frmBQYXREF01.h"
#include "costs/frmCWLCCG01.h"
#include "costs/frmPEBrowse.h"
#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "admin/codereformat.h"
#include "admin/frmRGTUTILCKET.h"
#include "admin/frmCVLDELJOBNO.h"
#include "admin/frmDBUDDU.h"
#include "admin/frmRGTUTILCKTAGS.h"
#include "admin/frmRGTUTILFILLEQ.h"
#include "admin/frmRGTUTILLOCKROL.h"
#include "admin/frmRGTUTILMARKUP.h"
#include "admin/frmRGTUtilCntrReset.h"
#include "admin/frmRGTUTILROREF.h"
#include "costs/frmCWLJC01.h"
#include "equipment/frmRGTEQU01.h"
#include "equipment/frmRGTDL01.h"
#include "equipment/frmRGTET01.h"
#include "rental/frmRGTCUSRR01.h"
#include "rental/frmRGTRA01.h"
#include "rental/frmRGTRATEXT01.h"
#include "rental/frmRGTRAI01.h"
#include "rental/frmRGTRR01.h"
#include "customers/frmRGTCUS1.h"
#include "customers/frmRGTSE01.h"
#include "repair/frmRGTROT01.h"
#include "repair/frmRGTTC01.h"
#include "repair/frmRGTCUSV01.h"
#include "repair/frmRGTROLBR01.h"
#include "repair/frmRGTRO01.h"
#include "repair/frmRGTREMTEXT01.h"
#include "repair/frmRGTROITEXT01.h"
#include "repair/frmRGTROI01.h"
#include "maint/frmRGTWO01.h"
#include "equipment/frmRGTCC01.h"
#include "equipment/frmRGTFT01.h"
#include "equipment/frmRGTRC01.h"
#include "reports/billing/frmRGTEBS01.h"
#include "reports/repairorders/frmRGTROCUSCOST.h"
#include "reports/repairorders/frmRGTROREV01.h"
#include "reports/repairorders/frmRGTROREV02.h"
#include "reports/repairorders/frmRGTROUNINV.h"
#include "reports/billing/frmRGTEBS02.h"
#include "reports/filters/frmCVLUDS01.h"
#include "reports/equipmentsheets/frmRGTEBS04.h"
#include "reports/equipmentsheets/frmRGTEAR1.h"
#include "reports/equipmentsheets/frmRGTEU01.h"
#include "reports/billing/frmRGTIJC1.h"
#include "reports/repairorders/frmRGTROALR.h"
#include "reports/repairorders/frmRGTROALRD.h"
#include "reports/repairorders/frmRGTROEARNINGSA.h"
#include "reports/repairorders/frmRGTROEARNINGSB.h"
#include "reports/rentalagreements/frmRGTRAEARNINGS.h"
#include "reports/rentalagreements/frmRGTRAUNINV.h"
#include "reports/maintenance/frmRGTEQMH1.h"
#include "reports/maintenance/frmRGTPOLOG1.h"
#include "reports/maintenance/frmRGTWOR1.h"
#include "reports/maintenance/frmRGTWOR2A.h"
#include "reports/maintenance/frmRGTWOR2B.h"
#include "reports/maintenance/frmRGTWOR2C.h"
#include "reports/maintenance/frmRGTWOR3.h"
#include "reports/maintenance/frmRGTWOR4.h"
#include "reports/maintenance/frmRGTWOR5.h"
#include "reports/equipmentsheets/frmRGTIJC2.h"
#include "reports/equipmentsheets/frmRGTEUH01.h"
#include "reports/equipmentsheets/frmRGTRPTEUINT.h"
#include "reports/equipmentsheets/frmRGTEBS05.h"
#include "reports/equipmentsheets/frmRGTEBS06.h"
#include "reports/billing/frmRGTEBS07.h"
#include "reports/billing/frmRGTEBS08.h"
#include "reports/equipmentsheets/frmRGTEBS09.h"
#include "reports/usage/frmRGTDEU.h"
#include "reports/usage/frmRGTEUSS.h"
#include "reports/usage/frmRGTCS01.h"
#include "reports/usage/frmRGTIER1.h"
#include "reports/usage/frmRGTIER2.h"
#include "reports/usage/frmRGTDDR.h"
#include "reports/usage/frmRGTETR.h"
#include "reports/timesheets/frmRGTRGT01.h"
#include "reports/timesheets/frmRGTRGT02.h"
#include "reports/timesheets/frmRGTRGT03.h"
#include "reports/maintenance/frmRGTRGT04.h"
#include "reports/timesheets/frmRGTWSS01.h"
#include "reports/timesheets/frmRGTWSS02.h"
#include "reports/billing/frmRGTEBS10.h"

using namespace rt::shell;

namespace {
const QString kCopyRight = QStringLiteral("Copyright \u00a9 Corvelle Software Group. All rights reserved.");
}

// Connects the menu items to the windows they open. The handlers capture the main window and read
// members such as strDATAPATH when the command is chosen, not now, so a window opened after a
// change of job site gets the new folder. The menu must be built before this runs, because items
// are looked up by name. It is meant for a single call: a second one would connect the handlers
// again, and one choice would then run its command twice.
void frmRGTMAIN::wireCommands()
{
    // Takes the item's control name and the action to run. The name has to match a menu item
    // exactly; in a debug build the assertion stops at a name that finds none. Wiring a command
    // through this helper gives it the enabling and the failure handling together, so a direct
    // connect elsewhere would have to supply both.
    auto on = [this](const char* control, std::function<void()> fn) {
        QAction* a = menuItem(QString::fromLatin1(control));
        Q_ASSERT(a);
        a->setEnabled(true);
        // A copy owned by the handler, used to tell which command failed: a failure in miExit is
        // reported under "frmRGTMAIN miExit".
        const QString name = QString::fromLatin1(control);
        // Passing the main window as the context object ends the connection when that window is
        // destroyed, so the captured pointer is not used after it.
        connect(a, &QAction::triggered, this, [fn = std::move(fn), name] {
            // A failure that no window handled itself is shown, never allowed to end the program.
            rt::ui::guard(QStringLiteral("frmRGTMAIN ") + name, fn);
        });
    };

    // ---- File
    // A fresh chooser for every choice; cancelling hands back the current folder, which is then
    // stored and read again like any choice.
    on("miSelectDB", [this] {
        // Two functions go with the chooser: the first gives it the current folder to start from,
        // the second takes the folder it ends with and passes it to changeJobSite. Both read the
        // same field, strDATAPATH, so the window has to leave it untouched on a cancel for the
        // current folder to come back.
        openModal<frmDBPSelect, None>(
            *this, false, true, [this](frmDBPSelect& w) { w.strDATAPATH = strDATAPATH; },
            [this](frmDBPSelect& w) { changeJobSite(w.strDATAPATH); });
    });
    on("miDBPBrowse", [this] {
        // The slot in singles_ is named after the window class. The lookup creates an empty slot
        // at first use. Two window classes must not share a name here, or one would be found in
        // the other's place.
        openSingleChild<frmDBPBrowse, M>(*this, singles_[QStringLiteral("frmDBPBrowse")],
                                         [this](frmDBPBrowse& w) { w.strMODULEID = strMODULEID; });
    });
    // Menu name and window class do not match letter for letter: miRGTDLU opens frmRGTDL01. Search
    // for the menu name when tracing a command, not for the window's.
    on("miRGTDLU",
       [this] { openChild<frmRGTDL01, None>(*this, [this](frmRGTDL01& w) { w.strDATAPATH = strDATAPATH; }); });
    on("miExit", [this] { miExit_Click(); });

    // ---- Cost Structure
    on("miCVLCO01", [this] {
        // This window is given the folder, the user path and the module explicitly. The function
        // runs on the window object itself, so a further value it needs is added as one more
        // assignment here.
        openChild<frmCVLCO01, M>(*this, [this](frmCVLCO01& w) {
            w.strDATAPATH = strDATAPATH;
            w.strUSERPATH = strUSERPATH;
            w.strMODULEID = strMODULEID;
        });
    });
    on("miCVLJOB01", [this] { openChild<frmCVLJOB01, R | M>(*this); });
    // Three commands share one window class, and strGroupID alone separates them. The letter in
    // the command's name and the letter assigned must agree; a mismatch compiles and opens the
    // wrong group.
    on("miCWLCCG01A", [this] { openChild<frmCWLCCG01, R | M>(*this, [](frmCWLCCG01& w) { w.strGroupID = "A"; }); });
    on("miCWLCCG01B", [this] { openChild<frmCWLCCG01, R | M>(*this, [](frmCWLCCG01& w) { w.strGroupID = "B"; }); });
    on("miCWLCCG01C", [this] { openChild<frmCWLCCG01, R | M>(*this, [](frmCWLCCG01& w) { w.strGroupID = "C"; }); });
    on("miBQYXREF01", [this] { openChild<frmBQYXREF01, R>(*this); });
    on("miCVLUDS01", [this] { openChild<frmCVLUDS01, R | M>(*this); });

    // ---- Support Tables: job cost constants
    on("miCWLJC01", [this] { openChild<frmCWLJC01, R>(*this); });

    // ---- Equipment Tables
    on("miCVLCRW01A", [this] { openChild<frmCVLCRW01A, R>(*this); });
    on("miCVLCRW01B", [this] { openChild<frmCVLCRW01B, R>(*this); });
    on("miRGTEQU01", [this] {
        // The folder and the user path are assigned here, but no module, unlike frmCVLCO01 above.
        openChild<frmRGTEQU01, M>(*this, [this](frmRGTEQU01& w) {
            w.strDATAPATH = strDATAPATH;
            w.strUSERPATH = strUSERPATH;
        });
    });
    on("miRGTET01", [this] { openChild<frmRGTET01, R | Z | M>(*this); });
    on("miRGTDEU", [this] { openChild<frmRGTDEU, R>(*this); });
    on("miRGTEUSS", [this] { openChild<frmRGTEUSS, R>(*this); });
    on("miRGTCS01", [this] { openChild<frmRGTCS01, R>(*this); });
    on("miRGTIER1", [this] { openChild<frmRGTIER1, R>(*this); });
    on("miRGTIER2", [this] { openChild<frmRGTIER2, R>(*this); });
    on("miRGTDDR", [this] { openChild<frmRGTDDR, R>(*this); });
    on("miRGTETR", [this] { openChild<frmRGTETR, R>(*this); });
    on("miRGTRGT01", [this] { openChild<frmRGTRGT01, R>(*this); });
    on("miRGTRGT02", [this] { openChild<frmRGTRGT02, R>(*this); });
    on("miRGTRGT03", [this] { openChild<frmRGTRGT03, R>(*this); });
    // The A and B commands of this window differ by strMode alone, "I" for A and "C" for B. The
    // pair for frmRGTWSS02 below uses the same letters in the same way, so a change to the codes
    // has to be made in both windows and in all four lines.
    on("miRGTWSS01A",
       [this] { openChild<frmRGTWSS01, R>(*this, [](frmRGTWSS01& w) { w.strMode = QStringLiteral("I"); }); });
    on("miRGTWSS01B",
       [this] { openChild<frmRGTWSS01, R>(*this, [](frmRGTWSS01& w) { w.strMode = QStringLiteral("C"); }); });
    on("miRGTWSS02A",
       [this] { openChild<frmRGTWSS02, R | M>(*this, [](frmRGTWSS02& w) { w.strMode = QStringLiteral("I"); }); });
    on("miRGTWSS02B",
       [this] { openChild<frmRGTWSS02, R | M>(*this, [](frmRGTWSS02& w) { w.strMode = QStringLiteral("C"); }); });
    // Another name that differs from its window: miRGTCATB opens frmRGTCC01.
    on("miRGTCATB", [this] { openChild<frmRGTCC01, R | M>(*this); });
    on("miRGTFT01", [this] { openChild<frmRGTFT01, R>(*this); });
    on("miRGTRC01", [this] { openChild<frmRGTRC01, R>(*this); });

    // ---- Support Tables
    on("miCVLLOC01", [this] { openChild<frmCVLLOC01, R>(*this); });
    on("miRGTCUS1", [this] { openChild<frmRGTCUS1, R | U | M>(*this); });
    // The folder is the one value assigned for this window and for the two that follow.
    on("miRGTSE01",
       [this] { openChild<frmRGTSE01, None>(*this, [this](frmRGTSE01& w) { w.strDATAPATH = strDATAPATH; }); });
    on("miRGTROT01",
       [this] { openChild<frmRGTROT01, None>(*this, [this](frmRGTROT01& w) { w.strDATAPATH = strDATAPATH; }); });
    on("miRGTTC01",
       [this] { openChild<frmRGTTC01, None>(*this, [this](frmRGTTC01& w) { w.strDATAPATH = strDATAPATH; }); });

    // ---- Rental Agreements
    on("miRGTRAI01", [this] { openChild<frmRGTRAI01, R | M>(*this); });
    on("miRGTRR01", [this] { openChild<frmRGTRR01, R | M>(*this); });
    on("miRGTRA01", [this] { openChild<frmRGTRA01, R | U | M>(*this); });
    on("miRGTCUSRR01", [this] { openChild<frmRGTCUSRR01, R | M>(*this); });
    // The text windows for rental agreements and repair orders, here and at miRGTROITEXT and
    // miRGTREMTEXT, are opened with T as their sole argument after the class.
    on("miRGTRATEXT", [this] { openChild<frmRGTRATEXT01, T>(*this); });

    // ---- Repair Orders
    on("miRGTCUSV01", [this] { openChild<frmRGTCUSV01, R>(*this); });
    on("miRGTROLBR01", [this] { openChild<frmRGTROLBR01, R>(*this); });
    on("miRGTRO01", [this] { openChild<frmRGTRO01, R | Z | U | M>(*this); });
    on("miRGTROITEXT", [this] { openChild<frmRGTROITEXT01, T>(*this); });
    on("miRGTREMTEXT", [this] { openChild<frmRGTREMTEXT01, T>(*this); });
    on("miRGTROI01", [this] { openChild<frmRGTROI01, R | U | M>(*this); });
    // Uses a slot in singles_ but needs no setup function, so no value is assigned to the window
    // here.
    on("miRGTROUNINV",
       [this] { openSingleChild<frmRGTROUNINV, R | U | M>(*this, singles_[QStringLiteral("frmRGTROUNINV")]); });
    on("miRGTROREV01", [this] { openChild<frmRGTROREV01, R>(*this); });
    on("miRGTROREV02", [this] { openChild<frmRGTROREV02, R>(*this); });
    // Both cost commands state bolSummaryMode outright, false here and true below, so neither
    // depends on the value the window class starts with.
    on("miRGTROCUSCOST1",
       [this] { openChild<frmRGTROCUSCOST, R>(*this, [](frmRGTROCUSCOST& w) { w.bolSummaryMode = false; }); });
    on("miRGTROCUSCOST2",
       [this] { openChild<frmRGTROCUSCOST, R>(*this, [](frmRGTROCUSCOST& w) { w.bolSummaryMode = true; }); });

    // ---- Maintenance
    on("miRGTRGT04", [this] { openChild<frmRGTRGT04, R>(*this); });
    on("miRGTWO01", [this] { openChild<frmRGTWO01, R | U | M>(*this); });
    on("miRGTPOLOG1", [this] { openChild<frmRGTPOLOG1, R>(*this); });
    // The one window of this menu that has its folder assigned here.
    on("miRGTEQMH1",
       [this] { openChild<frmRGTEQMH1, None>(*this, [this](frmRGTEQMH1& w) { w.strDATAPATH = strDATAPATH; }); });
    on("miRGTWOR1", [this] { openChild<frmRGTWOR1, R>(*this); });
    on("miRGTWOR2A", [this] { openChild<frmRGTWOR2A, R>(*this); });
    on("miRGTWOR2B", [this] { openChild<frmRGTWOR2B, R>(*this); });
    on("miRGTWOR2C", [this] { openChild<frmRGTWOR2C, R>(*this); });
    on("miRGTWOR3", [this] { openChild<frmRGTWOR3, R>(*this); });
    on("miRGTWOR4", [this] { openChild<frmRGTWOR4, R>(*this); });
    on("miRGTWOR5", [this] { openChild<frmRGTWOR5, R>(*this); });

    on("miPE", [this] { openChild<frmPEBrowse, None>(*this, [this](frmPEBrowse& w) { w.strDATAPATH = strDATAPATH; }); });

    // ---- Utilities
    auto repairAndCompact = [this](const QString& oldDb, const QString& newDb, const QString& bakDb,
                                   const QString& description) {
        // Shared by the two repair commands. The four texts are captured by value, so the function
        // holds its own copies. The main window is named separately as this, because C++20
        // deprecates capturing it silently through [=]. File names come without a path; the folder
        // travels in strDATAPATH, so the repair works on the site that is current when the command
        // is chosen.
        openModal<frmUtilRCD, None>(*this, false, false, [=, this](frmUtilRCD& w) {
            w.strDATAPATH = strDATAPATH;
            w.strOLDDBText = oldDb;
            w.strNEWDBText = newDb;
            w.strBAKDBText = bakDb;
            w.strDBDESC = description;
        });
    };
    // The helper is captured by value because it is a local of wireCommands, which has returned
    // long before the command is chosen; a reference would dangle.
    on("miUtilRCDMAIN", [repairAndCompact] {
        // The order is the database, its new file, its backup, then the description. All four have
        // the same type, so the compiler does not notice a swap.
        repairAndCompact(QStringLiteral("MAIN.mdb"), QStringLiteral("MAINNEW.mdb"), QStringLiteral("MAINBKUP.mdb"),
                         QStringLiteral("This Database Contains Company, Job Number, Cost Codes, etc."));
    });
    on("miRGTUTILETREF", [this] {
        openModal<frmRGTUTILETREF, None>(*this, true, true, [this](frmRGTUTILETREF& w) { w.strDATAPATH = strDATAPATH; });
    });
    on("miUTILRPE", [this] {
        openModal<frmUtilRPE, None>(*this, true, false, [this](frmUtilRPE& w) { w.strDATAPATH = strDATAPATH; });
    });
    on("miUtilCCR", [this] {
        openModal<frmUtilCCR, None>(*this, false, true, [this](frmUtilCCR& w) {
            w.strDATAPATH = strDATAPATH;
            // The site name is added to the title the window already has, with a blank between: a
            // title "Reformat" at a site "North" would become "Reformat North".
            w.setCaption(w.windowTitle() + QStringLiteral(" ") + strSITENAME);
        });
    });
    on("miRGTUTILCKET", [this] {
        // Of the utilities, this is the one that is also given the user name.
        openModal<frmRGTUTILCKET, None>(*this, false, true, [this](frmRGTUTILCKET& w) {
            w.strDATAPATH = strDATAPATH;
            w.strUSERPATH = strUSERPATH;
            w.strUSERNAME = strUSERNAME;
            w.strMODULEID = strMODULEID;
        });
    });
    on("miRGTUTILCSREFORMAT", [this] {
        // Opened as a child window with a slot rather than modally like its neighbours, so its
        // slot name must stay distinct from the others in singles_.
        openSingleChild<frmRGTUTILCSREFORMAT, None>(*this, singles_[QStringLiteral("frmRGTUTILCSREFORMAT")],
                                                    [this](frmRGTUTILCSREFORMAT& w) { w.strDATAPATH = strDATAPATH; });
    });
    on("miRGTUTILROREF", [this] {
        openModal<frmRGTUTILROREF, None>(*this, true, true, [this](frmRGTUTILROREF& w) { w.strDATAPATH = strDATAPATH; });
    });
    on("miDBUDDU", [this] {
        // Gets folder, user path and module. The tag check below takes the same three, so a new
        // value common to both has to be added twice.
        openModal<frmDBUDDU, None>(*this, false, true, [this](frmDBUDDU& w) {
            w.strDATAPATH = strDATAPATH;
            w.strUSERPATH = strUSERPATH;
            w.strMODULEID = strMODULEID;
        });
    });
    on("miRGTUTILCKTAGS", [this] {
        openModal<frmRGTUTILCKTAGS, None>(*this, false, true, [this](frmRGTUTILCKTAGS& w) {
            w.strDATAPATH = strDATAPATH;
            w.strUSERPATH = strUSERPATH;
            w.strMODULEID = strMODULEID;
        });
    });
    on("miRGTUTILFILLEQ", [this] {
        // Needs the user path as well as the folder, and so does the job deletion that follows;
        // both keep a slot under their own class name.
        openSingleChild<frmRGTUTILFILLEQ, None>(*this, singles_[QStringLiteral("frmRGTUTILFILLEQ")],
                                                [this](frmRGTUTILFILLEQ& w) {
                                                    w.strDATAPATH = strDATAPATH;
                                                    w.strUSERPATH = strUSERPATH;
                                                });
    });
    on("miCVLDELJOBNO", [this] {
        openSingleChild<frmCVLDELJOBNO, None>(*this, singles_[QStringLiteral("frmCVLDELJOBNO")],
                                              [this](frmCVLDELJOBNO& w) {
                                                  w.strDATAPATH = strDATAPATH;
                                                  w.strUSERPATH = strUSERPATH;
                                              });
    });
    on("miRGTUTILLOCKROL",
       [this] { openSingleChild<frmRGTUTILLOCKROL, R>(*this, singles_[QStringLiteral("frmRGTUTILLOCKROL")]); });
    on("miRGTUTILMARKUP",
       [this] { openSingleChild<frmRGTUTILMARKUP, R>(*this, singles_[QStringLiteral("frmRGTUTILMARKUP")]); });
    on("miRGTUtilCntrReset", [this] {
        openModal<frmRGTUtilCntrReset, None>(*this, false, false,
                                             [this](frmRGTUtilCntrReset& w) { w.strDATAPATH = strDATAPATH; });
    });
    on("miUtilRCDCVLRGT", [repairAndCompact] {
        // Same order of arguments as for MAIN.mdb, here with the module's own database.
        repairAndCompact(QStringLiteral("CVLRGT.mdb"), QStringLiteral("CVLRGTNEW.mdb"), QStringLiteral("CVLRGTBKUP.mdb"),
                         QStringLiteral("This Database Contains the Tables Specific to the Rigtally Module."));
    });

    // ---- Reports: summary sheets by cost codes, by equipment, by cost-code group and by target list.
    // The two client-code summaries stay unwired, and so disabled, until their windows exist.
    on("miRGTEBS01BS", [this] { openChild<frmRGTEBS01, R>(*this, [](frmRGTEBS01& w) { w.strREPORTTYPE = "S"; }); });
    // The partner of the command above: one window class, with "S" or "R" in strREPORTTYPE
    // deciding which report it makes.
    on("miRGTEBS01BR", [this] { openChild<frmRGTEBS01, R>(*this, [](frmRGTEBS01& w) { w.strREPORTTYPE = "R"; }); });
    on("miRGTEBS02B", [this] { openChild<frmRGTEBS02, R>(*this); });
    // The commands of this group that end in U set bolInHouseRate to true, while their
    // counterparts leave it as the window class starts it. Changing that default in a class would
    // therefore change the other menu entries too. This command also leaves strREPORTTYPE at its
    // starting value.
    on("miRGTEBS01U", [this] { openChild<frmRGTEBS01, R>(*this, [](frmRGTEBS01& w) { w.bolInHouseRate = true; }); });
    on("miRGTEBS02U", [this] { openChild<frmRGTEBS02, R>(*this, [](frmRGTEBS02& w) { w.bolInHouseRate = true; }); });
    on("miRGTEBS04B", [this] { openChild<frmRGTEBS04, R>(*this); });
    on("miRGTEBS04U", [this] { openChild<frmRGTEBS04, R>(*this, [](frmRGTEBS04& w) { w.bolInHouseRate = true; }); });
    on("miRGTEBS05B", [this] { openChild<frmRGTEBS05, R>(*this); });
    on("miRGTEBS05U", [this] { openChild<frmRGTEBS05, R>(*this, [](frmRGTEBS05& w) { w.bolInHouseRate = true; }); });
    on("miRGTEBS06B", [this] { openChild<frmRGTEBS06, R | M>(*this); });
    on("miRGTEBS09", [this] { openChild<frmRGTEBS09, R | M>(*this); });
    on("miRGTIJC1", [this] { openChild<frmRGTIJC1, R>(*this); });
    on("miRGTROALR", [this] { openChild<frmRGTROALR, R>(*this); });
    on("miRGTROALRD", [this] { openChild<frmRGTROALRD, R>(*this); });
    // The plain variant relies on the class's own starting value of bolSummaryMode, and the second
    // one sets it to true. That differs from the customer cost commands, which assign both values.
    on("miRGTROEARNINGSA1", [this] { openChild<frmRGTROEARNINGSA, R>(*this); });
    // With auto& the window type comes from the template argument, so the same function text
    // serves the three earnings windows.
    on("miRGTROEARNINGSA2", [this] { openChild<frmRGTROEARNINGSA, R>(*this, [](auto& w) { w.bolSummaryMode = true; }); });
    on("miRGTROEARNINGSB1", [this] { openChild<frmRGTROEARNINGSB, R>(*this); });
    on("miRGTROEARNINGSB2", [this] { openChild<frmRGTROEARNINGSB, R>(*this, [](auto& w) { w.bolSummaryMode = true; }); });
    // Like frmRGTROUNINV, this window goes through a slot in singles_ instead of a plain
    // openChild.
    on("miRGTRAUNINV",
       [this] { openSingleChild<frmRGTRAUNINV, R | U | M>(*this, singles_[QStringLiteral("frmRGTRAUNINV")]); });
    on("miRGTRAEARNINGSA", [this] { openChild<frmRGTRAEARNINGS, R>(*this); });
    on("miRGTRAEARNINGSB", [this] { openChild<frmRGTRAEARNINGS, R>(*this, [](auto& w) { w.bolSummaryMode = true; }); });
    on("miRGTIJC2", [this] { openChild<frmRGTIJC2, R>(*this); });
    // frmRGTIJC4 has no include under its own name; its declaration arrives with one of the other
    // headers. Removing an include that looks unneeded can break this line, and the same holds for
    // frmRGTRPTEUNET below.
    on("miRGTIJC4", [this] { openChild<frmRGTIJC4, R | M>(*this); });
    on("miPrintEU01", [this] { openChild<frmRGTEU01, R>(*this); });
    on("miRGTRPTEUINT", [this] { openChild<frmRGTRPTEUINT, R>(*this); });
    on("miRGTRPTEUNET", [this] { openChild<frmRGTRPTEUNET, R>(*this); });
    on("miRGTEAR1", [this] { openChild<frmRGTEAR1, R>(*this); });
    on("miRGTEUH01", [this] { openChild<frmRGTEUH01, R>(*this); });
    // The client-invoicing summaries are not handed the user name.
    on("miRGTEBS07B", [this] { openChild<frmRGTEBS07, R | M>(*this, [](frmRGTEBS07& w) { w.strUSERNAME.clear(); }); });
    // Clears the name as the command before it does. A further client-invoicing window needs the
    // same line, since leaving it out causes no error.
    on("miRGTEBS08", [this] { openChild<frmRGTEBS08, R | M>(*this, [](frmRGTEBS08& w) { w.strUSERNAME.clear(); }); });
    on("miRGTEBS10", [this] { openChild<frmRGTEBS10, R | M>(*this, [](frmRGTEBS10& w) { w.strUSERNAME.clear(); }); });

    // ---- Settings
    // The window hands back the DidEvo folder and switch; the site's settings are then read again
    // and what they say replaces them.
    on("miSYSSET", [this] {
        openModal<frmCVLSYS, None>(
            *this, true, false,
            [this](frmCVLSYS& w) {
                w.strDATAPATH = strDATAPATH;
                w.strZYPPATH = strZYPPATH;
                w.strMODULEID = strMODULEID;
                // The site name follows the caption directly, so a separating blank has to be part
                // of the caption itself.
                w.setCaption(w.caption() + strSITENAME);
            },
            [this](frmCVLSYS& w) {
                // Taken from the window as an interim value; the reading of the site's settings
                // below has the last word.
                strZYPPATH = w.strZYPPATH;
                bolDIDEVOXREF = w.bolDIDEVOXREF;
            });
        // Stands after the openModal call and outside its functions, so that it follows the
        // handing back. Done earlier, the window's values would overwrite those just read. The
        // text names the place, in the form the command handler uses.
        readSiteSettingsAgain(QStringLiteral("frmRGTMAIN miSYSSET"));
    });
    on("miNETSET", [this] {
        // The module is a fixed "RGT" here, not the main window's strMODULEID, so the function
        // captures nothing.
        openModal<frmNETSET, None>(*this, false, false, [](frmNETSET& w) { w.strMODULEID = QStringLiteral("RGT"); });
    });
    on("miUSERSET", [this] {
        openModal<frmUSERSET, None>(
            *this, false, false, [this](frmUSERSET& w) { w.lngUSERTAG = lngUSERTAG; },
            [this](frmUSERSET& w) {
                // Without the window's confirmation nothing is taken over, and the previous user
                // path and private folder remain in force.
                if (!w.bolPATHISOK) return;
                strUSERPATH = w.strUSERPATH;
                // Comes after the assignment, because the new path is read from strUSERPATH. Main
                // window and database layer then agree on the folder; changing one without the
                // other would separate them.
                rt::db::setPrivateFolders({strUSERPATH});
            });
    });

    // ---- Window
    on("miHorizontally", [this] { tileHorizontally(); });
    on("miVertical", [this] { tileVertically(); });
    // Cascading is a free function that is handed the MDI area, while the two tilings are members
    // of the main window.
    on("miCascade", [this] { rt::ui::cascade(mdi_); });

    // ---- About
    on("miHelpAbout", [this] {
        // The slot is a QPointer, which turns null by itself when the window it points to is
        // destroyed, so a closed and deleted About window leaves no dangling pointer behind.
        QPointer<rt::ui::Form>& slot = singles_[QStringLiteral("frmAboutView")];
        openKeptModal<frmAboutView, None>(*this, slot, false, [this](frmAboutView& w) {
            w.strDATAPATH = strDATAPATH;
            w.strMODULEID = strMODULEID;
            w.strCopyRight = kCopyRight;
            w.setCaption(QStringLiteral("About Rigtally"));
            // The labels are reached through the window's own pointers, so its controls must have
            // been built by the time this function runs.
            w.lblModuleName->setCaption(QStringLiteral("Rigtally"));
            // The version shown is the main window's strVERSION, so it is not kept a second time
            // in the About window.
            w.lblVersionNumber->setCaption(strVERSION);
        });
    });
}
