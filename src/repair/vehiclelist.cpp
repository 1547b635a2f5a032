/*
 * Builds and runs a list of one customer's vehicles that is edited in place. The deriving window
 * names the customer through CustomerTag(), which limits the rows, keys the VIN check and is
 * stamped on new records. Opening gives one database to two recordsets: the visible list, and
 * rsVIN for looking up a typed VIN. The VIN is judged when its box loses focus, again through
 * checkFields(), and once more in holdsInside(). A search hands back a bookmark, which becomes the
 * new top of the list.
 */
#include "repair/vehiclelist.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/error.h"
#include "platform/ui/errorbox.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kVehiclesRows = 7;
// Counted from 1, as the column and field-error calls here take it; kFields and boxes_ count from
// 0, so the VIN box is boxes_[kVinField - 1], that is boxes_[1].
constexpr int kVinField = 2;
const char* const kFields[] = {"UNITNO", "VIN", "MODELYEAR", "MAKE", "MODEL", "BLANKETPO"};
const QString kDuplicateVin = QStringLiteral("Duplicate VIN Number Detected in Customer Vehicle List.");

}   // namespace

VehicleList::VehicleList(const QString& name) : ListWindow(name)
{
    setCaption(QStringLiteral("Customer's Vehicle List"));
    setLastRecordAboveEndRow(true);
    setClientSize(12915, 3690);
    setBackColor(this, kGrey);

    lblHCUSNAME = addLabel(QStringLiteral("lblHCUSNAME"), {180, 120, 750, 255}, QStringLiteral("Customer:"));
    setBackColor(lblHCUSNAME, kEditColour);
    lblCUSNAME = addLabel(QStringLiteral("lblCUSNAME"), {2715, 120, 6075, 255});
    lblCUSNAME->setBorderStyle(1);
    setBackColor(lblCUSNAME, kHeading);

    const struct {
        const char* header;
        const char* caption;
        int left, width, max;
    } cols[] = {{"lblHUNITNO", " Unit Number", 390, 1350, 10},
                {"lblHVIN", " VIN", 1725, 2445, 17},
                {"lblHDesc", "Year", 4155, 600, 4},
                {"lblHMAKE", " Make", 4740, 2100, 14},
                {"lblHMODEL", " Model", 6825, 3585, 40},
                {"lblHBLANKETPO", " Blanket PO Number", 10395, 2070, 20}};
    // Rows step by 300 but are 315 high, so neighbours overlap by 15. Row 0 stands at 825 and row
    // 6 at 2625; the entry boxes at 2925 take the place an eighth row would have (825 + 300 * 7).
    auto rowPlace = [](int left, int width) { return [=](int r) { return Tw{left, 825 + 300 * r, width, 315}; }; };
    Label* corner = addLabel(QStringLiteral("lblRowTop"), {195, 555, 210, 285});
    headings({corner});
    auto lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kVehiclesRows, rowPlace(195, 210));
    cells(lblRowStart, kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    for (int c = 0; c < 6; ++c) {
        // cols and kFields run in parallel: entry c of both describes the same column, so a column
        // must be added or moved in both.
        const auto& d = cols[c];
        const QString field = QString::fromLatin1(kFields[c]);
        Label* header = addLabel(QString::fromLatin1(d.header), {d.left, 555, d.width, 285},
                                 QString::fromLatin1(d.caption));
        headings({header});
        auto cellLabels = addArray<Label>(QStringLiteral("lbl") + field, kVehiclesRows, rowPlace(d.left, d.width));
        cells(cellLabels);
        TextBox* box = addTextBox(QStringLiteral("txt") + field, {d.left, 2925, d.width, 315}, d.max);
        setBackColor(box, kEditColour);
        // Column 2 is MODELYEAR, the one column whose heading, cells and box are centred.
        if (c == 2) {
            header->setTextAlign(vbCenter);
            for (Label* l : cellLabels) l->setTextAlign(vbCenter);
            box->setTextAlign(vbCenter);
        }
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        addColumn(cellLabels, field, box);
        boxes_[c] = box;
    }
    // The VIN is stored upper-cased because both duplicate checks compare the upper-cased text:
    // "1abc" is written as "1ABC" and looked up as "1ABC".
    setColumnStored(kVinField, [](const QString& text) { return Value(text.toUpper()); });
    setRowStart(lblRowStart);
    addNavigationStrip(12540, {555, 840, 1125, 1410, 2085, 2370, 2655}, 240, 285, 675);

    const int top = 3270;
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {390, top, 735, 360}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1230, top, 735, 360}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {2070, top, 735, 360}, QStringLiteral("&Delete"));
    cmdSearchUNITNO = addButton(QStringLiteral("cmdSearchUNITNO"), {4800, top, 2100, 360},
                                QStringLiteral("&Search by Unit Number"));
    cmdSearchVIN = addButton(QStringLiteral("cmdSearchVIN"), {7005, top, 1695, 360}, QStringLiteral("Search by &VIN"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {10965, top, 735, 360}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {11805, top, 735, 360}, QStringLiteral("E&xit"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {390, 3000, 5805, 600});

    setErrorBox(bwErrorBox1, kEditColour);
    setRowColours(RGB(255, 255, 0), kWhite);
    setReloadOnActivate(true);
    // The VIN is judged in the list of the vehicle's customer: another user's move of the vehicle
    // to another customer refuses the save.
    entryBinding().reads(QStringLiteral("CUSTAG"), RecordBinding::captionOf(lblHCUSNAME));
    onLostFocus(boxes_[kVinField - 1], [this] { CheckVIN(); });
    connect(cmdSearchUNITNO, &QPushButton::clicked, this, [this] { searchVehicles(false); });
    connect(cmdSearchVIN, &QPushButton::clicked, this, [this] { searchVehicles(true); });
}

void VehicleList::setVehicleCommands(const QList<CommandButton*>& extra)
{
    // The two searches start from the list's current state, and searchVehicles() does nothing
    // outside View mode, so they are hidden along with the window's own extra buttons.
    QList<QWidget*> hidden{cmdSearchUNITNO, cmdSearchVIN};
    for (CommandButton* b : extra) hidden << b;
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit, hidden);
}

bool VehicleList::openVehicles()
{
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        // Set only when workspace and database are both open, and before the recordsets, so
        // closeVehicles() still closes the pair if opening a recordset or the list fails.
        opened_ = true;
        rsVIN = dbCVLRGT.openRecordset(QStringLiteral("RGTROVLIST"));
        // This index is keyed by customer, then VIN; the seek in CheckVIN() must give its values
        // in that order.
        rsVIN.setIndex(QStringLiteral("RGTROVCUSTAG"));
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTROVLIST"), QStringLiteral("RGTROVUNITNO"));
    } catch (const rt::db::Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        return false;
    }
    return true;
}

void VehicleList::closeVehicles()
{
    // Both recordsets are let go before the database they came from is closed.
    rsVIN = Recordset();
    closeList();
    // A call after a failed open, or a second call, ends here and closes nothing twice.
    if (!opened_) return;
    opened_ = false;
    dbCVLRGT.close();
    wksCVLRGT.close();
}

KeyList VehicleList::ListRange(Recordset& rs)
{
    // A single key pair bounds the list: a row belongs to it while its CUSTAG equals the
    // customer's tag.
    return {{Value::longValue(CustomerTag()), rs[QStringLiteral("CUSTAG")]}};
}

QString VehicleList::CellText(int column, Recordset& rs)
{
    return QStringLiteral(" ") + ListWindow::CellText(column, rs);
}

// The VIN is looked up on a recordset of its own, so the rows keep their unit-number order.
void VehicleList::CheckVIN()
{
    TextBox* box = boxes_[kVinField - 1];
    // Leaving the box also raises this check when no row is being edited; there is then no entry
    // to judge.
    if (editMode() == RecordMode::View || box->isHidden()) return;
    QString message;
    if (qvIsBlank(box->text())) {
        message = QStringLiteral("VIN Number is Empty.");
    } else {
        // A new vehicle is checked against the window's customer, an edited one against the
        // customer its row was loaded with.
        rsVIN.seek(QStringLiteral("="), {Value::longValue(editMode() == RecordMode::Add ? CustomerTag() : rowCustomer_),
                                         Value(box->text().toUpper())});
        // An edited vehicle whose VIN is unchanged finds its own record, which must not count as a
        // duplicate.
        if (!rsVIN.noMatch() && isAnotherRecord(rsVIN.bookmark())) message = kDuplicateVin;
    }
    // An accepted VIN also clears the error left by an earlier attempt, so the box does not stay
    // marked.
    if (message.isEmpty())
        qvClearFieldError(bwErrorBox1, kEditColour, box, kVinField);
    else
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, kVinField, message);
}

// The index lets two vehicles of a customer share a VIN: the check holds again inside the save.
std::optional<rt::core::Refusal> VehicleList::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    TextBox* box = boxes_[kVinField - 1];
    const Value customer = Value::longValue(action == RecordMode::Add ? CustomerTag() : rowCustomer_);
    const Value vin(box->text().toUpper());
    // The key pairs follow the index order, customer then VIN, and the message is the one
    // CheckVIN() shows, so the user reads the same text from either check.
    return duplicateInside(
        action, box, QStringLiteral("RGTROVCUSTAG"),
        [&](Recordset& probe) {
            return KeyList{KeyPair(customer, probe[QStringLiteral("CUSTAG")]),
                           KeyPair(vin, probe[QStringLiteral("VIN")])};
        },
        kDuplicateVin);
}

// An edited vehicle's VIN is judged in the list of its customer as loaded (the save refuses when
// another user moved it since).
void VehicleList::showRow(Recordset& rs)
{
    // Remembered while the record is at hand, because CheckVIN() and holdsInside() run later and
    // need the customer as loaded.
    rowCustomer_ = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    ListWindow::showRow(rs);
}

// A VIN box never entered is judged too: no vehicle is written without a VIN.
void VehicleList::checkFields() { CheckVIN(); }

bool VehicleList::prepareAdd()
{
    newTag_ = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROVTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"),
                          0);
    // A tag of 0 means none was drawn; returning false gives up the add before writeRow() could
    // store it.
    return newTag_ != 0;
}

void VehicleList::writeRow(Recordset& rs, bool adding)
{
    // Customer and tag are set only on a new record; an edit leaves both alone, so a vehicle keeps
    // its identity and owner.
    if (adding) {
        rs[QStringLiteral("CUSTAG")].setValue(Value::longValue(CustomerTag()));
        rs[QStringLiteral("RGTROVTAG")].setValue(Value::longValue(newTag_));
    }
    // the boxes, as bound: a box left as loaded writes nothing
    ListWindow::writeRow(rs, adding);
}

QString VehicleList::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Unit Number: ") +
           qvNullCheck(rs[QStringLiteral("UNITNO")]).toString().trimmed() + QStringLiteral("?");
}

void VehicleList::searchVehicles(bool byVin)
{
    if (editMode() != RecordMode::View) return;
    const QString found = byVin ? cvlRGTROVVINSearch(strDATAPATH, CustomerText(), CustomerTag())
                                : cvlRGTROVUNITNOSearch(strDATAPATH, CustomerText(), CustomerTag());
    // A blank result leaves the list where it was; otherwise the found vehicle becomes row 0, and
    // the position must be set before the reload that draws from it.
    if (qvIsNotBlank(found)) {
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}
