/*
 * Maintains the table that ties up to three cost codes to a cost object and a network activity
 * code, per module, company and job. OpenMore reads which cost-code group each item uses, and
 * LoadGroups turns that letter into the name, format and open code list for the job chosen.
 * Typing, checking, storing and printing all work from these items, so the groups must be loaded
 * for the current pair first. Codes are checked when a box is left, before a save and again inside
 * it.
 */
#include "costs/frmBQYXREF01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/lookups.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// EntryName tries these in this order when it names a row.
const char* const kItemFields[] = {"ITEMA", "ITEMB", "ITEMC"};

// Ending of the module's option fields in SYSSETTINGS. An unknown module gives an empty text, and
// OpenMore then reads no options at all.
QString moduleSuffix(const QString& id)
{
    if (id == QLatin1String("E")) return QStringLiteral("RGT");
    if (id == QLatin1String("L")) return QStringLiteral("CWL");
    if (id == QLatin1String("M")) return QStringLiteral("BNW");
    return QString();
}

}   // namespace

frmBQYXREF01::frmBQYXREF01() : CodeTableWindow(QStringLiteral("frmBQYXREF01"))
{
    setCaption(QStringLiteral("Electronic Invoicing Client Codes X-Ref Lookup Table"));
    setClientSize(9885, 5400);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {225, 120, 7830, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    const char* const letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        // The three group lines stand 330 apart, at 1170, 1500 and 1830.
        const int top = 1170 + 330 * i;
        addLabel(QStringLiteral("lblItem%1Group").arg(i + 1), {240, top, 1380, 255},
                 QStringLiteral("Item %1 CC Group:").arg(QString::fromLatin1(letters[i])));
        lblOPTION[i] = addLabel(QStringLiteral("lblBQYL%1OPTION").arg(i + 1), {1635, top, 225, 255});
        lblCCNAME[i] = addLabel(QStringLiteral("lblCCNAME%1").arg(i + 1), {1920, top, 1365, 255});
    }
    // One list column: its header, its row cells and the edit box below them, which share left
    // edge and width.
    struct Col {
        const char* header;
        const char* caption;
        const char* cells;
        const char* box;
        int left, width, max;
    };
    const Col cols[] = {
        {"lblHITEMA", "Item A Cost Code", "lblITEMA", "txtITEMA", 240, 1365, 15},
        {"lblHITEMB", "Item B Cost Code", "lblITEMB", "txtITEMB", 1590, 1365, 15},
        {"lblHITEMC", " Item C Cost Code", "lblITEMC", "txtITEMC", 2940, 1365, 15},
        {"lblHCOSTOBJECT", " Cost Object", "lblCOSTOBJECT", "txtCOSTOBJECT", 4290, 3330, 24},
        {"lblHNACODE", "Network Activity Code", "lblNACODE", "txtNACODE", 7605, 1770, 4},
    };
    // Runs parallel to cols: entry c is the table field that column c shows and its box edits. The
    // three items must stay first, since their position is also their index in items_ and txtITEM.
    const char* const fields[] = {"ITEMA", "ITEMB", "ITEMC", "COSTOBJECT", "NACODE"};
    for (int c = 0; c < 5; ++c) {
        const Col& d = cols[c];
        addHeader(QString::fromLatin1(d.header), d.left, 2280, d.width, QString::fromLatin1(d.caption), false);
        auto cells = addRowCells(QString::fromLatin1(d.cells), d.left, 2520, d.width, false);
        TextBox* box = addEditBox(QString::fromLatin1(d.box), d.left, 4680, d.width, d.max);
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        addColumn(cells, QString::fromLatin1(fields[c]), box);
        if (c < 3) txtITEM[c] = box;
    }
    // an item of no group stores nothing
    for (int i = 0; i < 3; ++i)
        setColumnStored(i + 1, [this, i](const QString& text) {
            // The item is looked up when a value is stored, not when the window is built, because
            // type and size change with the job. Columns count from 1, so item 0 is column 1.
            const Item& item = items_[i];
            return Value(item.grouped ? qvFormatColumn(text, item.type, item.size, false) : QString());
        });
    // Found by the names given in cols; a box renamed there must be renamed here too, or the
    // pointer is null.
    txtCOSTOBJECT = findChild<TextBox*>(QStringLiteral("txtCOSTOBJECT"));
    txtNACODE = findChild<TextBox*>(QStringLiteral("txtNACODE"));
    addNavigationStrip(9375, {2280, 2565, 2850, 3135, 3840, 4125, 4410}, 240, 285, 705);

    auto* cmdAdd = addCommand(QStringLiteral("cmdAdd"), 255, 4890, QStringLiteral("&Add"));
    auto* cmdEdit = addCommand(QStringLiteral("cmdEdit"), 945, 4890, QStringLiteral("&Edit"));
    auto* cmdDelete = addCommand(QStringLiteral("cmdDelete"), 1635, 4890, QStringLiteral("&Delete"));
    auto* cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2340, 4890, QStringLiteral("&Print"));
    auto* cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3015, 4890, QStringLiteral("&Search"));
    auto* cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 8175, 4890, QStringLiteral("&Update"));
    auto* cmdExit = addCommand(QStringLiteral("cmdExit"), 8955, 4890, QStringLiteral("E&xit"));
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 1);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setCodeTable(QStringLiteral("BQYXREF"), QStringLiteral("BQYXREF"));
    setSettingsOfModule();
    setRowColours(RGB(255, 255, 0), kWhite);
    for (int i = 0; i < 3; ++i) {
        onLostFocusWhileShown(txtITEM[i], [this, i] { ValidateItem(i); });
        // textChanged also fires when the program sets the text, so itemChanged is entered again
        // by its own setText calls.
        connect(txtITEM[i], &QLineEdit::textChanged, this, [this, i] { itemChanged(i); });
    }
}

bool frmBQYXREF01::OpenMore(const rt::db::Database& main)
{
    (void)main;
    // The module must be set before the window opens, as both the caption and the option fields
    // depend on it.
    const QString suffix = moduleSuffix(strMODULEID);
    if (!suffix.isEmpty()) {
        setCaption(caption().trimmed() + QStringLiteral(" - ") + moduleWord());
        rt::db::Workspace wks = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        Recordset rs = wks.openDatabase(strDATAPATH + QStringLiteral("\\CVLSYS.mdb"))
                           .openRecordset(QStringLiteral("SYSSETTINGS"));
        // For module "L" the first item reads BQYL1OPTIONCWL. An empty settings table leaves the
        // options empty, and the items then get no group.
        for (int i = 0; i < 3; ++i)
            items_[i].option =
                rs.eof() ? QString()
                         : qvNullCheck(rs[QStringLiteral("BQYL%1OPTION").arg(i + 1) + suffix]).toString().trimmed();
    }
    // The empty test is needed because contains answers true for an empty text. Just the first
    // item is required; the others may go without a group. The message does not stop the window
    // from opening.
    if (items_[0].option.isEmpty() || !QStringLiteral("ABC").contains(items_[0].option))
        MsgBox(QStringLiteral("Invoicing Option for Item A is Empty or Invalid.\r\n"
                              "At least one Cost Code Group Must be Selected.\r\n"
                              "Go To Settings > Job Site Settings and Set Up the Invoicing Options."),
               vbCritical, QStringLiteral("Invalid Invoicing Option"));
    // itemChanged hands this flag to the search-request test.
    bolLookups = true;
    return true;
}

QString frmBQYXREF01::moduleWord() const
{
    // Also used by the printed list, where a module of no known letter shows as question marks.
    if (strMODULEID == QLatin1String("E")) return QStringLiteral("Equipment");
    if (strMODULEID == QLatin1String("L")) return QStringLiteral("Labor");
    if (strMODULEID == QLatin1String("M")) return QStringLiteral("Materials");
    return QStringLiteral("????????");
}

KeyList frmBQYXREF01::ListRange(Recordset& rs)
{
    // The same three fields that writeRow fills on an add, so a new row falls inside the list on
    // show.
    return {{Value(strMODULEID), rs[QStringLiteral("MODULEID")]},
            {Value::integer(intCONO), rs[QStringLiteral("CONO")]},
            {Value(strJOBNO), rs[QStringLiteral("JOBNO")]}};
}

bool frmBQYXREF01::RangeChosen()
{
    // Every load of the list asks this first: the items follow the pair chosen.
    LoadGroups();
    // Company 0 stands for no pair chosen; LoadGroups has by then cleared the items.
    return intCONO != 0;
}

void frmBQYXREF01::LoadGroups()
{
    // The list is reloaded far more often than the pair changes; the same pair keeps its open code
    // lists.
    if (intCONO == groupsCONO_ && strJOBNO == groupsJOBNO_) return;
    groupsCONO_ = intCONO;
    groupsJOBNO_ = strJOBNO;
    // Everything is cleared before the early returns below, so that no company or an unknown job
    // leaves the items without a group rather than with those of the job before.
    for (int i = 0; i < 3; ++i) {
        Item& item = items_[i];
        item.grouped = false;
        item.list = Recordset();
        item.name = QStringLiteral("<none>");
        item.type.clear();
        item.size = 0;
        lblOPTION[i]->setCaption(QString());
        lblCCNAME[i]->setCaption(QString());
    }
    if (intCONO == 0) return;
    Recordset jobs = mainDatabase().openRecordset(QStringLiteral("JOBLIST"));
    if (qvSeek(jobs, QStringLiteral("JOBLIST"),
               {{Value::integer(intCONO), jobs[QStringLiteral("CONO")]}, {Value(strJOBNO), jobs[QStringLiteral("JOBNO")]}})
            .isEmpty())
        return;
    for (int i = 0; i < 3; ++i) {
        Item& item = items_[i];
        lblOPTION[i]->setCaption(item.option);
        if (!item.option.isEmpty() && QStringLiteral("ABC").contains(item.option)) {
            const QString g = item.option;
            item.name = qvNullCheck(jobs[QStringLiteral("CCNAME") + g]).toString();
            item.type = qvNullCheck(jobs[QStringLiteral("CCTYPE") + g]).toString();
            item.size = qvNullCheck(jobs[QStringLiteral("CCSIZE") + g]).toInteger();
            item.list = mainDatabase().openRecordset(QStringLiteral("CC") + g + QStringLiteral("LIST"));
            item.list.setIndex(QStringLiteral("CC") + g + QStringLiteral("LIST"));
            // Set last: if a read or an open above throws, the item stays without a group and its
            // half-filled list is not used.
            item.grouped = true;
        }
        lblCCNAME[i]->setCaption(item.name);
    }
}

// Runs at each change of an item box. It keeps a box without a group blank and turns a search
// request into a lookup; other text is left as typed.
void frmBQYXREF01::itemChanged(int i)
{
    TextBox* box = txtITEM[i];
    if (!items_[i].grouped) {
        // An item without a group holds nothing.
        const QString blanks(box->maxLength(), u' ');
        // The comparison ends the recursion: setText comes back here through textChanged, and the
        // second pass finds the blanks in place.
        if (box->text() != blanks) box->setText(blanks);
        return;
    }
    if (!qvIsSearchRequest(box->text(), bolLookups)) return;
    // The request is wiped before the lookup opens, so it does not stand in the box as a code
    // meanwhile.
    box->setText(QString(box->maxLength(), u' '));
    const QString g = items_[i].option;
    QString found;
    if (g == QLatin1String("A"))
        found = cvlCCASearch(strDATAPATH, intCONO, strJOBNO, items_[i].name);
    else if (g == QLatin1String("B"))
        found = cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, items_[i].name);
    else
        found = cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, items_[i].name);
    // A lookup left without a choice answers a blank, not an empty text, hence the blank test.
    // Otherwise the answer is a bookmark, and the code is read from that row of the item's own
    // list.
    if (qvIsNotBlank(found)) {
        items_[i].list.setBookmark(found);
        box->setText(qvNullCheck(items_[i].list[QStringLiteral("COSTCODE") + g]).toString());
    } else {
        // Puts back the last code that passed ValidateItem, not what was typed since.
        box->setText(items_[i].accepted);
    }
}

bool frmBQYXREF01::ValidateItem(int i)
{
    TextBox* box = txtITEM[i];
    Item& item = items_[i];
    // A blank item is allowed, and one without a group has no list to search.
    if (qvIsBlank(box->text()) || !item.grouped) return true;
    // Must come before the search: itemMissing takes the box text as it stands, and that has to be
    // in the form the list stores.
    box->setText(qvFormatColumn(box->text(), item.type, item.size, false));
    if (rt::core::refused(itemMissing(i, false))) return false;
    // Reached only when the code was found, so accepted never holds a refused one.
    item.accepted = box->text();
    return true;
}

// Answers the refusal instead of showing it, so the same check serves outside a save and inside
// its transaction, where no box may open. An empty answer means the code holds. The box goes along
// in the refusal.
std::optional<rt::core::Refusal> frmBQYXREF01::itemMissing(int i, bool inside)
{
    TextBox* box = txtITEM[i];
    Item& item = items_[i];
    // Tested here again because holdsInside calls this without going through ValidateItem.
    if (qvIsBlank(box->text()) || !item.grouped) return std::nullopt;
    const QString code = box->text();
    const QString g = item.option;
    const QString index = QStringLiteral("CC") + g + QStringLiteral("LIST");
    // Company and job are part of the key: a code that exists just under another job counts as
    // missing.
    const KeyList keys{{Value::integer(intCONO), item.list[QStringLiteral("CONO")]},
                       {Value(strJOBNO), item.list[QStringLiteral("JOBNO")]},
                       {Value(code), item.list[QStringLiteral("COSTCODE") + g]}};
    if (!qvSeekInside(item.list, index, keys, inside).isEmpty()) return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Cannot Find ") + item.name.trimmed() + QStringLiteral(": ") + code.trimmed(),
                             vbCritical, QStringLiteral("Invalid Cost Code"), box};
}

// The items' codes hold inside the save: another user may have deleted one from its group since
// the check found it.
std::optional<rt::core::Refusal> frmBQYXREF01::holdsInside(Recordset& rs, RecordMode action)
{
    if (std::optional<rt::core::Refusal> duplicate = CodeTableWindow::holdsInside(rs, action)) return duplicate;
    // A row going away needs no valid codes, so one whose code has left its group can still be
    // deleted.
    if (action == RecordMode::Delete) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        // An edit rechecks the item boxes the user typed in, the ones it will write; an add
        // rechecks all three.
        if (action == RecordMode::Edit && !entryBinding().typed(txtITEM[i])) continue;
        if (std::optional<rt::core::Refusal> missing = itemMissing(i, true)) return missing;
    }
    return std::nullopt;
}

bool frmBQYXREF01::validate()
{
    // Stops at the first item that fails, so the user gets one refusal at a time.
    for (int i = 0; i < 3; ++i)
        if (!ValidateItem(i)) return false;
    return true;
}

void frmBQYXREF01::writeRow(Recordset& rs, bool adding)
{
    // These fields place the row in its list and have no box, so an add must fill them here; an
    // edit keeps them.
    if (adding) {
        rs[QStringLiteral("MODULEID")].setValue(Value(strMODULEID));
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    }
    // the boxes, as bound: an Edit writes only those the user changed
    CodeTableWindow::writeRow(rs, adding);
}

QString frmBQYXREF01::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete this Item?");
}

QString frmBQYXREF01::EntryName(Recordset& rs)
{
    // The row is known by its cost codes, or by its cost object when it names none.
    QStringList codes;
    // Blank items are skipped: "100", blank and "300" give "100 / 300".
    for (const char* f : kItemFields) {
        const QString code = qvNullCheck(rs[QString::fromLatin1(f)]).toString().trimmed();
        if (!code.isEmpty()) codes << code;
    }
    if (!codes.isEmpty())
        return QStringLiteral("The cross-reference of cost codes %1").arg(codes.join(QStringLiteral(" / ")));
    return QStringLiteral("The cross-reference of cost object %1")
        .arg(qvNullCheck(rs[QStringLiteral("COSTOBJECT")]).toString().trimmed());
}

QString frmBQYXREF01::FindRecord()
{
    return cvlBQYXREFSearch(strDATAPATH, strMODULEID, intCONO, strJOBNO);
}

void frmBQYXREF01::PrintList()
{
    qvPrint(strDATAPATH, QStringLiteral("MAIN.mdb"), QStringLiteral("BQYXREF"), QStringLiteral("BQYXREF"),
            QStringLiteral("Print BQY X-Ref Table Contents"),
            QStringLiteral("BQY X-Ref Table Contents - ") + moduleWord(), moduleWord(),
            QStringLiteral("ITEMA|ITEMB|ITEMC|COSTOBJECT|NACODE"), QStringLiteral("C|C"), QStringLiteral("15|15"),
            items_[0].name + QStringLiteral("|") + items_[1].name + QStringLiteral("|") + items_[2].name +
                QStringLiteral("|Cost Object|N/A Code"),
            QStringLiteral("1600|1600|1600|4000|1200"), QStringLiteral("-|-|-|-|-^"), strCONAME,
            trimBlanks(strJOBNO) + kBlank + strJOBNAME, false, Value(strMODULEID), QStringLiteral("MODULEID"),
            Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}
