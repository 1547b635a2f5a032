// The menu bar of the main window: thirteen menus, their submenus and commands, in order, each
// under its control name. Commands are wired in commands.cpp; a command that nothing wires stays
// disabled.

#include "frmRGTMAIN.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

#include <vector>

namespace {

// One node of the menu tree. A node with an empty item list is a command, any other is a submenu,
// and nodes may nest to any depth. The text pointers refer to string literals, which live as long
// as the program, so the table owns no text.
struct Entry {
    // Becomes the Qt object name, by which menu() and menuItem() find the entry. The lookups
    // return the first match, so a name must appear only once in the whole table.
    const char* control;
    // The letter or digit after "&" is the keyboard mnemonic: "E&xit" answers to X, "&1 -
    // Equipment" to 1.
    const char* caption;
    std::vector<Entry> items;   // a submenu when not empty
};

// clang-format off
const std::vector<Entry>& menuBar()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The order here is the order on screen. Mnemonics on the bar are
    // distinct: Settin&gs uses G because S belongs to Support Tables, and Usage uses T because U
    // belongs to Utilities, while About has none. A new top-level menu needs a letter that is
    // still free. Within a menu the numbering runs from 1 to 9 and then goes on with A, B and so
    // forth.
    static const std::vector<Entry> bar = {
        {"miFile", "&File", {
            {"miSelectDB", "&1 - Select Job Site", {}},
            {"miDBPBrowse", "&2 - Browse Job Sites", {}},
            {"miRGTDLU", "&3 - Direct Downloads", {}},
            {"miExit", "E&xit", {}},
        }},
        {"miUsage", "Usage (&Time)", {
            {"miRGTET01", "&1 - Equipment Usage", {}},
            {"miIER", "&2 - Input Edit Reports", {
                {"miRGTIER1", "&1 - By Crew", {}},
                {"miRGTIER2", "&2 - By Equipment Number.", {}},
            }},
            {"miRGTEUSS", "&3 - Equipment Usage Summary Sheets", {}},
            {"miRGTRGT", "&4 - Equipment Time Sheets", {
                {"miRGTRGT01", "&1 - Daily - Preprinted (Blank)", {}},
                {"miRGTRGT02", "&2 - Daily with Usage/Distribution", {}},
                {"miRGTRGT03", "&3 - Weekly - Preprinted (Blank)", {}},
            }},
            {"miRGTWWS", "&5 - Weekly Summary Sheets", {
                {"miRGTWSS01A", "&1 - Weekly Summary Sheets - Internal", {}},
                {"miRGTWSS01B", "&2 - Weekly Summary Sheets - Client", {}},
                {"miRGTWSS02A", "&3 - Weekly Summary Sheets by Target List of Cost Codes - Internal", {}},
                {"miRGTWSS02B", "&4 - Weekly Summary Sheets by Target List of Cost Codes - Client", {}},
            }},
            {"miRGTDEU", "&6 - Daily Equipment Usage", {}},
            {"miRGTDDR", "&7 - Daily Deployment Report", {}},
            {"miRGTCS01", "&8 - Daily Crew Sheets", {}},
            {"miRGTETR", "&9 - Daily Usage by Equipment No.", {}},
        }},
        {"miMaint", "&Maintenance", {
            {"miRGTWO01", "&1 - Workorders", {}},
            {"miRGTRGT04", "&2 - Eq. Maintenance Timesheets", {}},
            {"miRGTPOLOG1", "&3 - Eq. Maintenance PO Log", {}},
            {"miRGTEQMH1", "&4 - Eq. Maintenance History", {}},
            {"miRGTWOR1", "&5 - Eq. Work Order Log by Company/Job No.", {}},
            {"miRGTWOR2", "&6 - Equipment Work Order Activity Reports", {
                {"miRGTWOR2A", "&1 - by Work Order Number", {}},
                {"miRGTWOR2B", "&2 - By Equipment Number", {}},
                {"miRGTWOR2C", "&3 - By Equipment Number - with Detail", {}},
            }},
            {"miRGTWOR3", "&7 - Eq. Work Order Activity w/Estimates", {}},
            {"miRGTWOR4", "&8 - Open Equipment Work Orders Report", {}},
            {"miRGTWOR5", "&9 - Equip. W/O Activity Allocation Report", {}},
        }},
        {"miRO", "Repair &Orders", {
            {"miRGTRO01", "&1 - Repair Orders", {}},
            {"miRGTROI01", "&2 - Repair Order Invoices", {}},
            {"miRGTROALR", "&3 - Repair Order Allocation Report", {}},
            {"miRGTROUNINV", "&4 - Print Uninvoiced Repair Orders by Customer", {}},
            {"miRGTROREV", "&5 - Repair Order Revenue Reports", {
                {"miRGTROREV01", "&1 - with Options", {}},
                {"miRGTROREV02", "&2 - All Items", {}},
            }},
            {"miRGTROCUSCOST", "&6 - Customer Repair Order Cost Reports", {
                {"miRGTROCUSCOST1", "&1 -  Detailed", {}},
                {"miRGTROCUSCOST2", "&2 - Summary", {}},
            }},
            {"miRGTROEARNINGSA", "&7 - Repair Order Earnings Report by Customer", {
                {"miRGTROEARNINGSA1", "&1 -  Detailed", {}},
                {"miRGTROEARNINGSA2", "&2 - Summary", {}},
            }},
            {"miRGTROEARNINGSB", "&8 - Repair Order Earnings Report ", {
                {"miRGTROEARNINGSB1", "&1 -  Detailed", {}},
                {"miRGTROEARNINGSB2", "&2 - Summary", {}},
            }},
            {"miRGTCUSV01", "&9 - Customer Vehicle List", {}},
            {"miRGTROLBR01", "&A - Labor Billing Rates", {}},
            {"miRGTROITEXT", "&B - Repair Order Invoice Addendum Text", {}},
            {"miRGTROALRD", "&C - Repair Order Allocation Report -  Labor Detail", {}},
            {"miRGTREMTEXT", "&D - Repair Order Invoice Remittance Text", {}},
        }},
        {"miRA", "Rental &Agreements", {
            {"miRGTRA01", "&1 - Rental Agreements", {}},
            {"miRGTRAI01", "&2 - Rental  Agreement Invoices", {}},
            {"miRGTRAUNINV", "&3 - Print Uninvoiced Rental Agreements by Customer", {}},
            {"miRGTRR01", "&4 - Rental Agreement Rates - Default", {}},
            {"miRGTCUSRR01", "&5 - Rental Agreement Rates - Customer", {}},
            {"miRGTRAEARNINGS", "&6 -Rental Agreement Earnings Report", {
                {"miRGTRAEARNINGSA", "&1 -  Detailed", {}},
                {"miRGTRAEARNINGSB", "&2 - Summary", {}},
            }},
            {"miRGTRATEXT", "&7 - Rental Agreement Addendum Text", {}},
        }},
        {"miEquipment", "&Equipment Tables", {
            {"miRGTEQU01", "&1 - Equipment", {}},
            {"miRGTCATB", "&2 - Category/Subcategory Codes", {}},
            {"miCrews", "&3 - Crews", {
                {"miCVLCRW01A", "&1 - Crews by Co/Job Number", {}},
                {"miCVLCRW01B", "&2 - Crew Number Defaults by Co", {}},
            }},
            {"miRGTFT01", "&4 - Fuel Types", {}},
            {"miRGTRC01", "&5 - Rate Codes", {}},
        }},
        {"miCostStructure", "&Cost Structure", {
            {"miCVLCO01", "&1 - Company Numbers", {}},
            {"miCVLJOB01", "&2 - Job Numbers", {}},
            {"miCWLCCG01A", "&3 - Group A Cost Codes", {}},
            {"miCWLCCG01B", "&4 - Group B Cost Codes", {}},
            {"miCWLCCG01C", "&5 - Group C Cost Codes", {}},
            {"miCVLUDS01", "&6 - User Defined CC Structures", {}},
            {"miBQYXREF01", "&7 - BQY X-Ref Table", {}},
        }},
        {"miSupport", "&Support Tables", {
            {"miRGTCUS1", "&1 - Customers", {}},
            {"miRGTSE01", "&2 - Shop Employees", {}},
            {"miCVLLOC01", "&3 - Locations", {}},
            {"miPE", "&4 - Period Ending Dates", {}},
            {"miCWLJC01", "&5 - Job Cost Constants", {}},
            {"miRGTROT01", "&6 - Repair Order Types", {}},
            {"miRGTTC01", "&7 - Labor Task Codes", {}},
        }},
        {"miReports", "&Reports", {
            {"miIJC", "&1 - Internal Job Cost Reports", {
                {"miRGTIJC1", "&1 - by Cost Codes", {}},
                {"miRGTIJC2", "&2 - by Equipment Number", {}},
                {"miRGTIJC4", "&4 - by Equipment Numberand Target List of Cost Codes", {}},
            }},
            {"miEBSS", "&2 - Equipment Billing Summary Sheets", {
                {"miRGTEBS01B", "&1 - by Cost Codes - Period Endings", {
                    {"miRGTEBS01BS", "Standard", {}},
                    {"miRGTEBS01BR", "Raw Data Dump", {}},
                }},
                {"miRGTEBS02B", "&2 - by Cost Codes - Date Range", {}},
                {"miRGTEBS03B", "&3 - by Client Codes", {}},
                {"miRGTEBS04B", "&4 - by Equipment Number", {}},
                {"miRGTEBS05B", "&5 - by Co/Job/Cost Code Group", {}},
                {"miRGTEBS06B", "&6 - by Equipment Number and Target List of Cost Codes", {}},
                {"miRGTEBS07B", "&7 - by Equipment Number with Invoice Codes", {}},
                {"miRGTEBS08", "&8 - by Equipment Number with Cost Codes", {}},
                {"miRGTEBS09", "&9 - by Target List of Cost Codes and CC Group", {}},
                {"miRGTEBS10", "&A - by Equipment Number with Cost Codes with PE Date", {}},
            }},
            {"miEUSS", "&3 - Equipment Usage Summary Sheets", {
                {"miRGTEBS01U", "&1 - by Cost Codes - Period Endings", {}},
                {"miRGTEBS02U", "&2 - by Cost Codes - Date Range", {}},
                {"miRGTEBS03U", "&3 - by Client Codes", {}},
                {"miRGTEBS04U", "&4 - by Equipment Number", {}},
                {"miRGTEBS05U", "&5 - by Co/Job/Cost Code Group", {}},
            }},
            {"miPrintEU01", "&4 - Equipment Usage by Equipment No.", {}},
            {"miRGTEAR1", "&5 - Equipment Activity Report", {}},
            {"miRGTRPTEUINT", "&6 - Internal Equipment Usage Report", {}},
            {"miRGTEUH01", "&7 - Equipment Usage Report by Multiple Job Numbers", {}},
            {"miRGTRPTEUNET", "&8 - Equipment Usage - Internal, Client and Net", {}},
        }},
        {"miUtilities", "&Utilities", {
            {"miDBUDDU", "&1 - DB Definition Update", {}},
            {"miUtilCCR", "&2 - Reformat Cost Code Fields", {}},
            {"miRGTUTILETREF", "&3 - Refresh Equipment Usage Table ", {}},
            {"miRGTUTILROREF", "&4 - Refresh Repair Order Totals ", {}},
            {"miRGTUTILCKET", "&5 - Check Equipment Usage Table for Errors", {}},
            {"miRGTUTILCKTAGS", "&6 - Check Tag Numbers", {}},
            {"miCVLDELJOBNO", "&7 - Delete Job Numbers", {}},
            {"miRGTUTILLOCKROL", "&8 - Lock/Unlock Repair Order Labor Items", {}},
            {"miRGTUTILMARKUP", "&9 - Update R/O Materials Mark Up by RO Type and As Of Date", {}},
            {"miRGTUTILFILLEQ", "&A - Fill Equipment List from Spreadsheet", {}},
            {"miRGTUTILCSREFORMAT", "&B - Reformat Category and Subcategory Codes", {}},
            {"miUTILRPE", "&C - Reset Period Ending Tags", {}},
            {"miRGTUtilCntrReset", "&D - Reset Repair Order and Rental Agreement Counters", {}},
            {"miUtilRCDMAIN", "&E - Repair and Compact Main Database", {}},
            {"miUtilRCDCVLRGT", "&F - Repair and Compact RGT Database", {}},
        }},
        {"miSettings", "Settin&gs", {
            {"miSYSSET", "&1 - Job Site Settings", {}},
            {"miNETSET", "&2 - Network Settings", {}},
            {"miUSERSET", "&3 - User Settings", {}},
        }},
        {"miWindow", "&Window", {
            {"miHorizontally", "Tile &Horizontally", {}},
            {"miVertical", "Tile &Vertically", {}},
            {"miCascade", "&Cascade", {}},
        }},
        {"miAbout", "About", {
            {"miHelpAbout", "&About Rigtally", {}},
        }},
    };
    return bar;
}
// clang-format on

void addEntries(QMenu* menu, const std::vector<Entry>& entries)
{
    // Walks the entries in table order and calls itself for each submenu, so a whole branch is
    // finished before the next sibling is added. For "miRGTEBS01BS" the calls go from the items of
    // miReports to those of miEBSS and then to those of miRGTEBS01B, where the command is created.
    for (const Entry& e : entries) {
        const QString name = QString::fromLatin1(e.control);
        const QString caption = QString::fromLatin1(e.caption);
        if (!e.items.empty()) {
            // The new submenu is a child object of its parent menu. That ownership frees it with
            // the bar and also lets the recursive searches in menu() and menuItem() reach it.
            QMenu* sub = menu->addMenu(caption);
            sub->setObjectName(name);
            // A submenu is represented in its parent by a separate action. Giving that action the
            // same name lets menuItem() answer for submenus as well as commands, for instance to
            // disable a whole branch.
            sub->menuAction()->setObjectName(name);
            addEntries(sub, e.items);
        } else {
            QAction* a = menu->addAction(caption);
            a->setObjectName(name);
            a->setEnabled(false);   // until a command is wired to it
        }
    }
}

}   // namespace

// Turns the table into live menus. It has to run before any use of menu() or menuItem(), because
// those search the created objects and not the table. The MDI area may be set later, but it must
// exist by the time the Window menu is first opened, as fillWindowList() reads it.
void frmRGTMAIN::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar, where the font set below would not apply.
    bar->setNativeMenuBar(false);
    // The drop-downs are windows of their own and take the menu font; the bar takes the same.
    bar->setFont(QApplication::font("QMenu"));
    // The leading "::" selects the table function of this file. Without it the name would resolve
    // to the inherited QMainWindow::menuBar(), which returns the widget.
    for (const Entry& top : ::menuBar()) {
        QMenu* m = bar->addMenu(QString::fromLatin1(top.caption));
        m->setObjectName(QString::fromLatin1(top.control));
        m->menuAction()->setObjectName(QString::fromLatin1(top.control));
        addEntries(m, top.items);
    }
    // Found by its control name, so "miWindow" must stay in the table: otherwise this pointer is
    // null, and both the connection below and fillWindowList() depend on it.
    windowMenu_ = menu(QStringLiteral("miWindow"));
    // The window list is rebuilt each time the menu is about to open, so nothing has to keep it up
    // to date when child windows open, close or change their titles.
    connect(windowMenu_, &QMenu::aboutToShow, this, &frmRGTMAIN::fillWindowList);
}

QMenu* frmRGTMAIN::menu(const QString& name) const
{
    // The search covers all levels below the bar and compares names exactly, including case. Only
    // menus are considered, so menu("miExit") gives null although the command exists; callers must
    // allow for null.
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        if (m->objectName() == name) return m;
    return nullptr;
}

QAction* frmRGTMAIN::menuItem(const QString& name) const
{
    // Covers commands and the actions that stand for menus, so both menuItem("miExit") and
    // menuItem("miFile") find something. The entries of the open-window list carry no object name
    // and are therefore not found by a control name.
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

void frmRGTMAIN::fillWindowList()
{
    // Below the three commands: the open child windows by caption, the active one marked.
    for (QAction* a : windowList_) {
        // Removing an action only takes it off the menu; the menu still owns the object, so
        // without the deletion old entries would pile up at each opening. Deletion waits for the
        // event loop, so an action whose signal is still being delivered is not destroyed under
        // it.
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    // Cleared at once, since the pointers are about to become invalid.
    windowList_.clear();
    // The default order is that of creation, not of last use, so activating another window does
    // not renumber the list. If the first of three windows is closed, the second becomes number 1
    // at the next opening.
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    // Null when no child window is active; then no entry is ticked.
    QMdiSubWindow* active = mdi_->activeSubWindow();
    int n = 0;
    for (QMdiSubWindow* s : subs) {
        // The title of the form inside is preferred; the frame's own title is used only when the
        // frame holds no widget.
        QWidget* w = s->widget();
        const QString caption = w ? w->windowTitle() : s->windowTitle();
        // Both texts are filled in by a single call, so a caption that happens to contain "%1" is
        // not substituted again. Only the first digit is the mnemonic: the tenth window appears as
        // "10" and shares the key 1 with the first.
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(QString::number(++n), caption));
        // A tick is shown only on a checkable action. Choosing an entry toggles its tick, but the
        // next opening sets it afresh from the active window.
        a->setCheckable(true);
        a->setChecked(s == active);
        // The entry can outlive its window, as the list is not refreshed until the menu opens
        // again. The guarded pointer turns null when the window is destroyed, and the handler then
        // does nothing.
        QPointer<QMdiSubWindow> target(s);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdi_->setActiveSubWindow(target);
        });
        // Remembered so that the next rebuild removes exactly these entries and leaves the fixed
        // commands in place.
        windowList_ << a;
    }
}
