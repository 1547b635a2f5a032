/*
 * Shows the customers in a scrolling list of sixteen rows and opens the windows that edit, view,
 * search and print them. The constructor builds the label columns and hands them, with the
 * buttons, to the ListWindow base, which loads and moves the list and calls back into the
 * overrides here. After the load the window takes a window tag, under which it notes the chosen
 * customer before opening the record window. When it is activated again, it reads that tag's
 * action and customer back and shows the row.
 */
#include "customers/frmRGTCUS1.h"

#include "customers/frmRGTCUS2.h"
#include "customers/frmRGTCUS3.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/keys.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Every column array is made with this count and top, so that index i is the same row in all of
// them.
constexpr int kRows = 16;
constexpr int kRowTop = 480;

}   // namespace

frmRGTCUS1::frmRGTCUS1() : ListWindow(QStringLiteral("frmRGTCUS1"))
{
    setCaption(QStringLiteral("Customers"));
    setClientSize(10590, 5520);
    setBackColor(this, kGrey);

    struct Heading {
        const char* name;
        int left;
        int width;
        const char* caption;
    };
    // The left and width values repeat those of the column arrays below; a column moved in one
    // place must be moved in both.
    static const Heading heads[] = {{"lblRowTop", 240, 210, ""},
                                    {"lblHEmpno", 435, 975, "Customer #"},
                                    {"lblHNAME", 1395, 3615, " Customer Name"},
                                    {"lblHCono", 4995, 1395, "Phone"},
                                    {"lblHJobno", 6375, 1395, "Fax"},
                                    {"lblHCrew", 7755, 2340, " Contact"}};
    for (const Heading& h : heads) {
        Label* l = addLabel(QString::fromLatin1(h.name), {h.left, 255, h.width, 240}, QString::fromLatin1(h.caption));
        headings({l});
        // A leading blank in the caption marks a left-aligned heading. The empty caption of the
        // first heading is not a blank, so it is centred as well.
        if (h.caption[0] != ' ') l->setTextAlign(vbCenter);
    }
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(240, 210, kRowTop));
    lblCUSNO = addArray<Label>(QStringLiteral("lblCUSNO"), kRows, rowPlaces(435, 975, kRowTop));
    lblNAME = addArray<Label>(QStringLiteral("lblNAME"), kRows, rowPlaces(1395, 3615, kRowTop));
    lblPHONE = addArray<Label>(QStringLiteral("lblPHONE"), kRows, rowPlaces(4995, 1395, kRowTop));
    lblFAX = addArray<Label>(QStringLiteral("lblFAX"), kRows, rowPlaces(6375, 1395, kRowTop));
    lblCONTACT = addArray<Label>(QStringLiteral("lblCONTACT"), kRows, rowPlaces(7755, 2340, kRowTop));
    cells(lblRowStart, kHeading);
    for (const auto* column : {&lblCUSNO, &lblNAME, &lblPHONE, &lblFAX, &lblCONTACT}) cells(*column);
    for (const auto* column : {&lblRowStart, &lblPHONE, &lblFAX})
        for (Label* l : *column) l->setTextAlign(vbCenter);

    addNavigationStrip(10095, {255, 540, 825, 1125, 3960, 4245, 4530}, 255, 285, 2835);

    struct Command {
        const char* name;
        const char* caption;
        const char* tip;
        int left;
    };
    // The order matters: the buttons are assigned to their members by index below, and index 6,
    // Exit, stands 15 higher than the rest.
    static const Command commands[] = {{"CmdAdd", "&Add", "Add a New Customer Record", 225},
                                       {"CmdEdit", "&Edit", "Edit Customer Record", 1065},
                                       {"CmdDelete", "&Delete", "Delete Customer Record", 1905},
                                       {"CmdView", "&View", "View Customer Information", 2745},
                                       {"CmdPrint", "&Print", "Print Customer Lists or Data Sheets", 3585},
                                       {"cmdSearch", "&Search", "Search by Customer Name", 4425},
                                       {"CmdExit", "E&xit", "", 9645}};
    CommandButton* buttons[7];
    for (int i = 0; i < 7; ++i) {
        const Command& c = commands[i];
        const int top = i == 6 ? 4950 : 4965;
        buttons[i] = addButton(QString::fromLatin1(c.name), {c.left, top, 732, 360}, QString::fromLatin1(c.caption));
        if (*c.tip) buttons[i]->setToolTip(QString::fromLatin1(c.tip));
    }
    CmdAdd = buttons[0];
    CmdEdit = buttons[1];
    CmdDelete = buttons[2];
    CmdView = buttons[3];
    CmdPrint = buttons[4];
    cmdSearch = buttons[5];
    CmdExit = buttons[6];

    // The order of these calls numbers the columns for CellText, counted from 1: phone is 3 and
    // fax is 4.
    addColumn(lblCUSNO, QStringLiteral("CUSNO"));
    addColumn(lblNAME, QStringLiteral("Name"));
    addColumn(lblPHONE, QStringLiteral("PHONE"));
    addColumn(lblFAX, QStringLiteral("FAX"));
    addColumn(lblCONTACT, QStringLiteral("CONTACT"));
    setRowStart(lblRowStart);
    setRecordTagField(QStringLiteral("CUSTAG"));
    // The base gets all the buttons, but view and search are connected here because their actions
    // belong to this window.
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, nullptr, CmdExit, {CmdView, cmdSearch});
    connect(CmdView, &QPushButton::clicked, this, &frmRGTCUS1::ViewListRecord);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRGTCUS1::cmdSearch_Click);
}

void frmRGTCUS1::Form_Load()
{
    // The list runs in the order of the CUSNAME index. A window tag is taken only when the load
    // succeeded, as nothing can be handed back to a list that is not there.
    if (LoadListWindow(QStringLiteral("wksCVLRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.MDB"),
                       QStringLiteral("CUSTOMERS"), QStringLiteral("CUSNAME"), CmdExit))
        intListWINTAG = qvSetWINTAG(strUSERPATH);
}

void frmRGTCUS1::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
}

QString frmRGTCUS1::CellText(int column, Recordset& rs)
{
    const QString text = ListWindow::CellText(column, rs);
    // Number, name and contact stand one blank in from the cell's edge.
    return column == 3 || column == 4 ? text : QStringLiteral(" ") + text;
}

bool frmRGTCUS1::ListKey(int keyCode, int shift)
{
    (void)shift;
    // Space does the same as V. True reports the key as used, false leaves it to the caller.
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV:
        ViewListRecord();
        return true;
    case vbKeyS:
        cmdSearch_Click();
        return true;
    default:
        return false;
    }
}

bool frmRGTCUS1::OpenRecordEditor(const QString& mode, const QString& bookmark)
{
    // The chosen customer is noted under this list's window tag first. When that gives 0, no
    // window is opened, the focus goes back to the list and the caller learns of it by false.
    if (qvSetHOTTAG(strUSERPATH, intListWINTAG, hotTag()) == 0) {
        focusHolder();
        return false;
    }
    auto* record = new frmRGTCUS2();
    record->strDATAPATH = strDATAPATH;
    record->strUSERPATH = strUSERPATH;
    record->strUSERNAME = strUSERNAME;
    record->strMODULEID = strMODULEID;
    record->lngDBTAG = lngDBTAG;
    record->lngUSERTAG = lngUSERTAG;
    record->lngSESSION = lngSESSION;
    record->strUpdateMode = mode;
    record->strCUSBookmark = bookmark;
    record->lngCUSTAG = hotTag();
    // The record window gets the list's own tag, the one Form_Activate reads when the user
    // returns.
    record->intWINTAG = intListWINTAG;
    record->showChild(false);
    centreOnMain(record, lngMAINHeight, lngMAINWidth);
    return true;
}

void frmRGTCUS1::cmdSearch_Click()
{
    // A search would move the list away from the current record, so it is refused during an add,
    // edit or delete, and before the list is loaded.
    if (editMode() != RecordMode::View || !listLoaded()) return;
    const QString found = cvlRGTCUSSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        // The found customer becomes the current record in row 0, and the reload then fills the
        // list from there. A cancelled search leaves the list as it was.
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

void frmRGTCUS1::PrintList()
{
    auto* print = new frmRGTCUS3();
    print->strDATAPATH = strDATAPATH;
    // The print window starts with the customer the list stands on.
    print->strCUSBookmark = currentBookmark();
    print->showChild(false);
}

void frmRGTCUS1::Form_Activate()
{
    // The first activation belongs to the opening of the window, when no record window can have
    // handed anything back. The flag is set before the base runs, so a repeated activation counts
    // as a later one.
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    if (first || !listLoaded()) return;
    // A customer that is gone gives way to the first in name order.
    if (qvGetWINACTION(strUSERPATH, intListWINTAG) == 1)
        ShowHandedBack(qvGetHOTTAG(strUSERPATH, intListWINTAG), nextBookmark(), QStringLiteral("CUSTAG"),
                       QStringLiteral("CUSNAME"));
    focusHolder();
}
