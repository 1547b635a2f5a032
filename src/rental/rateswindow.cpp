/*
 * Lists and edits the eight rental rates kept per equipment for one company and job, in one of two
 * forms chosen by kind_.customer. The default form lists the equipment and shows beside each its
 * default rates, which are saved and deleted through defaults_; the customer form lists one
 * customer's own rate records, which the base grid window saves through writeRow. The company, job
 * and customer members form the key for the look-ups, so they must be set before LoadRates
 * rebuilds the list. The find methods answer yes or no and leave their recordset on the record
 * found, where the caller reads its fields before the next look-up. An equipment number is checked
 * as its box is left, again at Update, and once more inside the save.
 */
#include "rental/rateswindow.h"

#include "rental/frmRGTCUSRR02.h"
#include "rental/frmRGTCUSRR03.h"
#include "rental/frmRGTRR02.h"
#include "rental/frmRGTRR03.h"

#include "equipment/equipment.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "kinds/looks.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "search/selectors.h"
#include "print/docblocks.h"
#include "platform/db/characters.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::rental;
using rt::print::field;

namespace {

// The list rows start at the first top and the edit row's controls are created at the park top,
// below them. The rate columns start at 1635 and lie 1095 apart, so the eighth begins at 1635 + 7
// * 1095 = 9300.
constexpr int kRatesRowTop = 2205;
constexpr int kRatesParkTop = 5550;
constexpr int kRatesRateLeft = 1635;
constexpr int kRatesRateStep = 1095;
constexpr int kGreyLabel = RGB(224, 224, 224);

}   // namespace

// The callbacks given to defaults_ read lblDEQNO, which is built for the default window alone. The
// customer window gives defaults_ a recordset at load but never starts an edit, update or delete
// with it.
RentalRatesWindow::RentalRatesWindow(const QString& name, const RateKind& kind)
    : RentalGridWindow(name, 12, kind, 2), kind_(kind),
      defaults_(*this,
                {.name =
                     [this](Recordset&) {
                         return QStringLiteral("The default rates of equipment ") + lblDEQNO->caption().trimmed();
                     },
                 .prepareAdd =
                     [this] {
                         // The new record's tag is drawn before anything is written. A tag of zero
                         // means none was obtained: the add stops there and the focus goes back to
                         // the first rate box.
                         lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("RATETAG"), QStringLiteral("CVLRGT"),
                                                 QStringLiteral("RGTTAGS"), 0);
                         if (lngNewTag != 0) return true;
                         rateBox(0)->setFocus();
                         return false;
                     },
                 .writeRecord =
                     [this](Recordset& rs, bool adding) {
                         // The key fields are written once, when the record is made. An edit
                         // leaves them as stored, so the record keeps its RATETAG, by which its
                         // rate changes are found.
                         if (!adding) return;
                         rs[QStringLiteral("RATETAG")].setValue(Value::longValue(lngNewTag));
                         rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
                         rs[QStringLiteral("JOBNO")].setValue(strJOBNO);
                         rs[QStringLiteral("EQTAG")].setValue(Value::longValue(lngEQTAG));
                     }})
{
    setCaption(QStringLiteral("Rental Agreement Rates - ") + kind.suffix);
    setClientSize(10800, 6780);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {150, 90, 8000, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    // These controls exist in the customer window only. Code that runs for both kinds has to test
    // the kind or the pointer before it touches them, as RowPainted does with txtCUSNO.
    if (kind.customer) {
        lblHCUSNO = addLabel(QStringLiteral("lblHCUSNO"), {150, 1065, 900, 255}, QStringLiteral("Customer:"));
        txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {1080, 1050, 1000, 285}, 7);
        setBackColor(txtCUSNO, kWhite);
        cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {2100, 1050, 300, 285}, QStringLiteral("="));
        setTabStop(cmdCUSSearch, false);
        lblCUSNAME = addLabel(QStringLiteral("lblCUSNAME"), {2460, 1065, 5000, 255}, QString());
    }
    addLabel(QStringLiteral("lblHRNAME"), {150, 1395, 1100, 255}, QStringLiteral("Description:"));
    lblRNAME = addLabel(QStringLiteral("lblRNAME"), {1275, 1380, 5500, 285}, kBlank);
    lblRNAME->setBorderStyle(1);
    setBackColor(lblRNAME, kGreyLabel);

    rt::ui::move(addHeader(QStringLiteral("lblRowTop"), 150, 1710, 210, QString(), true), 150, 1710, 210, 480);
    rt::ui::move(addHeader(QStringLiteral("lblHEQNO"), 345, 1710, 1305, QStringLiteral("Equipment Number"), true), 345,
                 1710, 1305, 480);
    addMarkerColumn(150, kRatesRowTop);
    lblEQNO = addRowCells(QStringLiteral("lblEQNO"), 345, kRatesRowTop, 1305, false);
    addRateColumns(kRatesRateLeft, 1710, kRatesRowTop, kRatesParkTop);
    if (kind.customer) {
        // The customer window takes a typed equipment number, since a new record may be for any
        // equipment. In the default window the equipment is fixed by the browse bar, so its number
        // is a label in the edit row.
        txtEQNO = addEditBox(QStringLiteral("txtEQNO"), 345, kRatesParkTop, 1305, 12);
    } else {
        lblDEQNO = addLabel(QStringLiteral("lblDEQNO"), {345, kRatesParkTop, 1305, 285}, kBlank);
        lblDEQNO->setBorderStyle(1);
        setBackColor(lblDEQNO, kWhite);
        addEditRowControl(lblDEQNO);
    }
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {150, 5520, 6000, 630});
    // The strip's left edge works out at 1635 + 1095 * 7 + 1110 = 10410, just right of the last
    // rate column and inside the 10800 wide client area.
    addNavigationStrip(kRatesRateLeft + kRatesRateStep * 7 + 1110, {1710, 1995, 2280, 2565, 4590, 4875, 5160}, 240, 285,
                       2025);

    CmdAdd = addButton(QStringLiteral("CmdAdd"), {150, 6240, 700, 375}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {900, 6240, 700, 375}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1650, 6240, 700, 375}, QStringLiteral("&Delete"));
    CmdPrint = addButton(QStringLiteral("CmdPrint"), {2400, 6240, 700, 375}, QStringLiteral("&Print"));
    QList<QWidget*> extra;
    int left = 3150;
    if (!kind.customer) {
        cmdSearch = addButton(QStringLiteral("cmdSearch"), {left, 6240, 700, 375}, QStringLiteral("&Search"));
        extra << cmdSearch;
        left += 750;
    }
    cmdEQRDetail = addButton(QStringLiteral("cmdEQRDetail"), {left, 6240, 1300, 375}, QStringLiteral("&Rate Changes"));
    extra << cmdEQRDetail;
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {9000, 6240, 800, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {9850, 6240, 800, 375}, QStringLiteral("E&xit"));

    addColumn(lblEQNO, QStringLiteral("EQNO"), txtEQNO);
    // the equipment's box writes its tag (writeRow), not the number it shows
    setColumnStored(1, {});
    // The rates take columns 2 to 9, after the equipment number in column 1. CellText counts on
    // this when it subtracts 2 to get the rate's index.
    addRateListColumns(2);
    auto rateShown = [](const Value& v) { return showRentalRate(float(v.toDouble())); };
    auto rateStored = [](const QString& t) { return Value::single(readRentalRate(t)); };
    if (kind.customer) {
        // the equipment the row's number names
        entryBinding().reads(QStringLiteral("EQTAG"),
                             RecordBinding::captionOf(control<Label>(QStringLiteral("lblHEQNO"))));
    } else {
        // The default window's list runs over the equipment, which does not hold these rates. The
        // eight rate boxes are therefore bound a second time, to the rate record that defaults_
        // saves.
        for (int k = 0; k < 8; ++k)
            defaults_.binding().bind(
                RecordBinding::box(rateBox(k)), kRateFields[size_t(k)],
                RecordBinding::captionOf(control<Label>(QStringLiteral("lblH") + kRateFields[size_t(k)])), rateShown,
                rateStored);
    }
    // The default window's equipment numbers take no clicks: a click there neither moves the bar
    // nor starts an edit, which begins in a rate box.
    if (!kind.customer)
        for (Label* l : lblEQNO) disconnect(l, &Label::clicked, this, nullptr);
    // The buttons gathered in `extra` differ by kind: Search and Rate Changes in the default
    // window, Rate Changes alone in the customer window, where it moves left into Search's place.
    setCommands(CmdAdd, CmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit, extra);
    setMarkers(QString(), QString(), 1);
    setNoRecordBox(!kind.customer);
    setFieldErrorBox(bwErrorBox1);
    setRangeSelector(
        bwCoJobNumber1, [this](bool on) { bwCoJobNumber1->setActive(on); }, [this] { PairChosen(); });

    if (kind.customer) {
        onLostFocus(txtEQNO, [this] { CheckEQNO(); });
        // Each change of the text withdraws the earlier check, so a number altered after CheckEQNO
        // cannot be saved with the old tag. Code that sets the text itself must therefore set
        // bolEQChecked afterwards. The bolLoaded test keeps a search from opening while the window
        // is still loading.
        connect(txtEQNO, &QLineEdit::textChanged, this, [this] {
            bolEQChecked = false;
            if (bolLoaded && qvIsSearchRequest(txtEQNO->text(), true)) SearchEQNO();
        });
        onGotFocus(txtCUSNO, [this] { txtCUSNO_GotFocus(); });
        onLostFocus(txtCUSNO, [this] { txtCUSNO_LostFocus(); });
        onKeyPress(txtCUSNO, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        connect(txtCUSNO, &QLineEdit::textChanged, this, [this] {
            if (bolLoaded && qvIsSearchRequest(txtCUSNO->text(), true)) SearchCUSNO();
        });
        // The button does nothing during an add or edit: the customer is part of the key of the
        // row being saved and must not change under it.
        connect(cmdCUSSearch, &QPushButton::clicked, this, [this] {
            if (editMode() == RecordMode::View) SearchCUSNO();
        });
    } else {
        connect(cmdSearch, &QPushButton::clicked, this, &RentalRatesWindow::cmdSearch_Click);
    }
    connect(cmdEQRDetail, &QPushButton::clicked, this, &RentalRatesWindow::cmdEQRDetail_Click);
}

// ---- load and unload ----------------------------------------------------------------------------

void RentalRatesWindow::Form_Load()
{
    // bolLoaded is set as the last step. If any table fails to open, the error is shown and the
    // flag stays false, so Form_Unload does not store a customer that was never read.
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rt::db::Database main = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
        rsCOLIST = main.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = main.openRecordset(QStringLiteral("JOBLIST"));
        rt::db::Database& rgt = openModuleDatabase();
        rsEQUIPMENT = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
        rsRates = rgt.openRecordset(QStringLiteral("RGTRARDBLIST"));
        rsRates.setIndex(QStringLiteral("RGTRARDBLIST"));
        defaults_.setRecordset(&rsRates);
        // The equipment had no rates when its edit began (an add): another user's stored since are
        // not written over.
        defaults_.refuseTakenKey(QStringLiteral("RGTRARDBLIST"), [this] {
            return rt::core::Refusal{
                QStringLiteral("The default rates of equipment ") + lblDEQNO->caption().trimmed() +
                    QStringLiteral(" were added by another user since you began typing them.") + kCRLF + kCRLF +
                    QStringLiteral("Nothing was saved: cancel to see their rates, then edit them."),
                vbExclamation, QStringLiteral("Changed by Another User"), rateBox(0)};
        });
        if (kind_.customer) {
            rsCUSTOMERS = rgt.openRecordset(QStringLiteral("CUSTOMERS"));
            // A second recordset over the customer rates, apart from the list's own. RowPainted
            // and twinRefusal move it about while the list keeps its place.
            rsTwins = rgt.openRecordset(QStringLiteral("RGTRARCBLIST"));
        }
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        rt::db::Database user = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        rsSettings = user.openRecordset(QStringLiteral("RGTSETTINGS"));
        // The pair and its saved copy start out equal, so PairChosen writes the settings only
        // after a real change.
        intCONO = intSavedCONO = cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("CONOPAIR")).toInteger();
        strJOBNO = strSavedJOBNO = cvlSiteJobNumber(
            strDATAPATH, cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("JOBNOPAIR")).toString());
        bwCoJobNumber1->setDataPath(strDATAPATH);
        bwCoJobNumber1->setSelectedCONO(intCONO);
        bwCoJobNumber1->setSelectedJOBNO(strJOBNO);
        if (kind_.customer) {
            // The stored customer has three outcomes: tag 0 asks for a customer, a tag that is
            // found shows number and name, and a tag whose customer is gone shows twenty question
            // marks.
            lngCUSTAG = cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("RGTCUSTAG")).toLong();
            if (lngCUSTAG == 0) {
                lblCUSNAME->setCaption(QStringLiteral("Select a Customer"));
            } else if (qvIsNotBlank(qvSeek(rsCUSTOMERS, QStringLiteral("CUSTAG"),
                                           {{Value::longValue(lngCUSTAG), rsCUSTOMERS[QStringLiteral("CUSTAG")]}}))) {
                strCUSNO = field(rsCUSTOMERS, "CUSNO").trimmed();
                txtCUSNO->setText(strCUSNO);
                lblCUSNAME->setCaption(field(rsCUSTOMERS, "Name"));
            } else {
                lblCUSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
            }
        }
        // The default window lists the equipment, the customer window its rate records.
        if (kind_.customer)
            LoadListWindow(rgt, kind_.rateTable, QStringLiteral("RGTRARCBLIST"));
        else
            LoadListWindow(rgt, QStringLiteral("EQUIPMENT"), QStringLiteral("EQNO"));
        // The names and rows are loaded only now, as they need the pair and customer restored
        // above and the list recordset that LoadListWindow has just been given.
        LoadRates();
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void RentalRatesWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // The pair is stored whenever it changes, but the customer only here, on the way out. A zero
    // tag is stored too, and the next load then asks for a customer.
    if (bolLoaded && kind_.customer)
        cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("RGTCUSTAG"), Value::longValue(lngCUSTAG));
    // The recordsets are let go before the databases and workspaces they were opened from are
    // closed. Those the default window never opened are simply emptied again.
    for (Recordset* rs : {&rsCOLIST, &rsJOBLIST, &rsSettings, &rsEQUIPMENT, &rsRates, &rsCUSTOMERS, &rsTwins})
        *rs = Recordset();
    closeModuleDatabase();
    wksMAIN.close();
    wksUSER.close();
    bolLoaded = false;
}

// ---- the list ----------------------------------------------------------------------------------------

KeyList RentalRatesWindow::ListRange(Recordset& rs)
{
    // An empty key list sets no limits, so the default window shows every equipment, with or
    // without rates. The customer window keeps to the rows that match company, job and customer
    // alike.
    if (!kind_.customer) return {};
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]},
            {strJOBNO, rs[QStringLiteral("JOBNO")]},
            {Value::longValue(lngCUSTAG), rs[QStringLiteral("CUSTAG")]}};
}

void RentalRatesWindow::LoadRates()
{
    // Both names are cleared first, so a failed look-up cannot leave the previous pair's names on
    // a printout. The job is looked up only once its company is found; company 0 skips both.
    strCONAME = strJOBNAME = kBlank;
    if (intCONO != 0 && qvIsNotBlank(qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                            {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}}))) {
        strCONAME = field(rsCOLIST, "CONAME");
        if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                 {strJOBNO, rsJOBLIST[QStringLiteral("JOBNO")]}})))
            strJOBNAME = field(rsJOBLIST, "JOBNAME");
    }
    LoadList();
}

void RentalRatesWindow::PairChosen()
{
    // An invalid choice leaves the members as they were, so the comparison below finds no change
    // and returns without saving or reloading.
    if (bwCoJobNumber1->CoJobValid()) {
        intCONO = bwCoJobNumber1->SelectedCONO();
        strJOBNO = bwCoJobNumber1->SelectedJOBNO();
    }
    if (intCONO == intSavedCONO && strJOBNO == strSavedJOBNO) return;
    cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("CONOPAIR"), Value::integer(intCONO));
    cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("JOBNOPAIR"), strJOBNO);
    // The saved copies are brought up to date before the reload, so they match the stored settings
    // even when LoadRates fails and the catch falls back on ReloadList.
    intSavedCONO = intCONO;
    strSavedJOBNO = strJOBNO;
    try {
        LoadRates();
    } catch (const Error&) {
        ReloadList();
    }
}

// On success rsEQUIPMENT stands on the equipment, and callers read EQNO or RNAME from it straight
// away. On false its fields must not be read. It is not the list's recordset, so the list does not
// move.
bool RentalRatesWindow::findEquipment(std::int32_t eqTag)
{
    return qvIsNotBlank(qvSeek(rsEQUIPMENT, QStringLiteral("EQTAG"),
                               {{Value::longValue(eqTag), rsEQUIPMENT[QStringLiteral("EQTAG")]}}));
}

// Looks for the equipment's default rates under the current company and job, and leaves rsRates on
// them. The same equipment can have rates for one job and none for another, so the answer holds
// only until the pair changes.
bool RentalRatesWindow::findDefaultRates(std::int32_t eqTag)
{
    return qvIsNotBlank(qvSeek(rsRates, QStringLiteral("RGTRARDBLIST"),
                               {{Value::longValue(eqTag), rsRates[QStringLiteral("EQTAG")]},
                                {Value::integer(intCONO), rsRates[QStringLiteral("CONO")]},
                                {strJOBNO, rsRates[QStringLiteral("JOBNO")]}}));
}

QString RentalRatesWindow::CellText(int column, Recordset& rs)
{
    // Column 1 has to be asked for before the row's other columns. In the default window it looks
    // the rate record up once and keeps the eight rates in rowRates_, from which the rate columns
    // are then served without a seek of their own.
    if (column == 1) {
        const std::int32_t eqTag = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
        if (!kind_.customer) {
            rowHasRates_ = findDefaultRates(eqTag);
            for (int k = 0; k < 8; ++k)
                rowRates_[size_t(k)] = rowHasRates_ ? float(qvNullCheck(rsRates[kRateFields[size_t(k)]]).toDouble())
                                                    : 0.0f;
            return kBlank + field(rs, "EQNO");
        }
        return findEquipment(eqTag) ? kBlank + field(rsEQUIPMENT, "EQNO") : QStringLiteral(" ???????");
    }
    // Column 2 is rate 0 and column 9 is rate 7. In the default window an equipment without a rate
    // record gets blank cells, whereas a record holding a zero rate goes through showRentalRate.
    const int k = column - 2;
    if (!kind_.customer)
        return rowHasRates_ ? showRentalRate(rowRates_[size_t(k)]) + kBlank : kBlank;
    return showRentalRate(float(qvNullCheck(rs[kRateFields[size_t(k)]]).toDouble())) + kBlank;
}

// The description line follows the browse bar; the list's own recordset is left where it is.
void RentalRatesWindow::RowPainted(int row, bool onBar)
{
    (void)row;
    // Only the row under the bar sets the description, and only in View mode. During an edit
    // CheckEQNO writes the same label for the equipment typed, and a repaint must not overwrite
    // that.
    if (!onBar || editMode() != RecordMode::View) return;
    if (txtCUSNO) setBackColor(txtCUSNO, kWhite);
    QString text = kBlank;
    const QString bar = currentBookmark();
    try {
        if (qvIsNotBlank(bar)) {
            // The bar's bookmark belongs to a different table in each window. In the default
            // window it leads straight to the equipment; in the customer window it leads to a rate
            // record, whose EQTAG then finds the equipment.
            if (!kind_.customer) {
                rsEQUIPMENT.setBookmark(bar);
                text = field(rsEQUIPMENT, "RNAME");
            } else {
                rsTwins.setBookmark(bar);
                text = findEquipment(qvNullCheck(rsTwins[QStringLiteral("EQTAG")]).toLong())
                           ? field(rsEQUIPMENT, "RNAME")
                           : qvRepeatStr(QStringLiteral("?"), 20);
            }
        }
    } catch (const Error&) {
        // An error here only blanks the description. This runs as part of painting a row, where a
        // message box could bring on another paint.
        text = kBlank;
    }
    lblRNAME->setCaption(text);
}

bool RentalRatesWindow::ListKey(int keyCode, int shift)
{
    // Space opens the rate changes in both windows. S starts a search in the default window only;
    // in the customer window it goes on to the grid like any other key.
    if (keyCode == vbKeySpace) {
        cmdEQRDetail_Click();
        return true;
    }
    if (keyCode == vbKeyS && !kind_.customer) {
        cmdSearch_Click();
        return true;
    }
    return InGridWindow::ListKey(keyCode, shift);
}

// ---- guards ------------------------------------------------------------------------------------------

bool RentalRatesWindow::DefaultGuard()
{
    // The pair is checked before the bar, because the rates of the equipment under the bar can be
    // found only with a valid company and job.
    if (!cvlCheckCoJobPair(*bwCoJobNumber1)) return false;
    if (qvIsBlank(currentBookmark())) {
        MsgBox(QStringLiteral("Highlighted Browse Bar Must be on a Current Record to Continue."), vbInformation,
               QStringLiteral("No Active Record."));
        return false;
    }
    return true;
}

bool RentalRatesWindow::CustomerGuard()
{
    if (!cvlCheckCoJobPair(*bwCoJobNumber1)) return false;
    // Unlike DefaultGuard this asks for no record under the bar, because a customer's first rates
    // are added while the list is still empty.
    if (lngCUSTAG == 0) {
        MsgBox(QStringLiteral("Select a Valid Customer to Continue."), vbInformation, QStringLiteral("Error"));
        return false;
    }
    return true;
}

bool RentalRatesWindow::mayBegin(RecordMode action)
{
    // False does not always mean refused: for the default window's Add and Delete the work has
    // been handed to ListEdit or DeleteDefaultRates by then, and the ordinary action must not
    // follow. Only Edit passes through with true.
    if (kind_.customer) return CustomerGuard();
    if (!DefaultGuard()) return false;
    // The default window edits the browse-bar equipment's rates in place: Add is Edit, and Delete
    // removes the rate record, never the equipment.
    if (action == RecordMode::Add) {
        ListEdit();
        return false;
    }
    if (action == RecordMode::Delete) {
        DeleteDefaultRates();
        return false;
    }
    return true;
}

// ---- the edit row --------------------------------------------------------------------------------------

void RentalRatesWindow::showNewRow()
{
    // With no tag and no check, validate refuses the new row until CheckEQNO has found an
    // equipment.
    lngEQTAG = 0;
    bolEQChecked = false;
}

void RentalRatesWindow::showRow(Recordset& rs)
{
    lngEQTAG = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
    if (!kind_.customer) {
        // The label is set first because the messages of defaults_ name the equipment by this
        // caption. The mode then follows the look-up: rates found are loaded for an edit, and none
        // found starts an add for the same equipment.
        lblDEQNO->setCaption(field(rs, "EQNO"));
        // an equipment without rates gets its record at the first Update
        if (findDefaultRates(lngEQTAG)) {
            defaults_.setMode(rt::kinds::RecordMode::Edit);
            defaults_.load(rsRates.bookmark());
        } else {
            for (int k = 0; k < 8; ++k) rateBox(k)->setText(QString(10, u' '));
            defaults_.setMode(rt::kinds::RecordMode::Add);
            defaults_.startAdd();
        }
        return;
    }
    for (int k = 0; k < 8; ++k)
        rateBox(k)->setText(showRentalRate(float(qvNullCheck(rs[kRateFields[size_t(k)]]).toDouble())));
    // Setting the text clears bolEQChecked through the box's textChanged handler, so the flag is
    // set after it. An equipment that no longer exists leaves the box blank and the flag false.
    const bool found = findEquipment(lngEQTAG);
    txtEQNO->setText(found ? field(rsEQUIPMENT, "EQNO") : QString(12, u' '));
    bolEQChecked = found;
}

void RentalRatesWindow::CheckEQNO()
{
    // Nothing is checked while the box is hidden, as it is outside an edit, or while its text is a
    // search request, which SearchEQNO deals with.
    if (!txtEQNO->isVisible() || qvIsSearchRequest(txtEQNO->text(), bolLoaded)) return;
    if (qvIsBlank(txtEQNO->text())) {
        fieldError(txtEQNO, 1, QStringLiteral("Equipment Number is Empty"));
        lblRNAME->setCaption(kBlank);
        return;
    }
    // The number is fitted to the 12 characters of the field and put back before the seek. That
    // setText can clear bolEQChecked, so it has to come before the flag is set below.
    const QString key = rt::db::fittedCharacters(txtEQNO->text(), 12);
    txtEQNO->setText(key);
    // The equipment number is found without regard to letter case or trailing blanks.
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    // The seek depends on the EQNO index being chosen just above each time, because findEquipment
    // uses the same recordset by EQTAG.
    rsEQUIPMENT.seek(QStringLiteral("="), {Value(key)});
    if (rsEQUIPMENT.noMatch()) {
        fieldError(txtEQNO, 1, QStringLiteral("Cannot Find Equipment Number: ") + key);
        lblRNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
        return;
    }
    lngEQTAG = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
    // The flag says only that the equipment exists. If its default rates are missing, the field
    // error is shown below but the flag stays true; equipmentRefusal, called from holdsInside, is
    // what turns such a row down at the save.
    bolEQChecked = true;
    lblRNAME->setCaption(field(rsEQUIPMENT, "RNAME"));
    std::array<float, 8> typed{};
    for (int k = 0; k < 8; ++k) typed[size_t(k)] = readRentalRate(rateBox(k)->text());
    if (!findDefaultRates(lngEQTAG)) {
        fieldError(txtEQNO, 1, QStringLiteral("Cannot Find Any Default Rates"));
        return;
    }
    // Only rates that read as zero are filled from the defaults. With 0 and 25 typed in the first
    // two boxes and defaults of 10 and 20, the boxes end up with 10 and 25. A zero typed on
    // purpose counts as not typed.
    for (int k = 0; k < 8; ++k)
        if (typed[size_t(k)] == 0.0f)
            rateBox(k)->setText(showRentalRate(float(qvNullCheck(rsRates[kRateFields[size_t(k)]]).toDouble())));
    fieldPassed(txtEQNO, 1);
}

void RentalRatesWindow::SearchEQNO()
{
    const QString bookmark = cvlRGTEQNOSearch(strDATAPATH);
    // The number found is only put in the box; its tag is not taken here. As the focus returns to
    // the box, CheckEQNO runs when it is next left and sets the tag, description and rates.
    if (qvIsNotBlank(bookmark) && qvGoToBookmark(rsEQUIPMENT, bookmark))
        txtEQNO->setText(field(rsEQUIPMENT, "EQNO"));
    txtEQNO->setFocus();
}

// ---- the customer ----------------------------------------------------------------------------------------

void RentalRatesWindow::txtCUSNO_GotFocus()
{
    // While a customer number is typed the old customer's rows are blanked, so they are not taken
    // for the new one's. Key preview goes off so that the keys reach the box and not the list;
    // txtCUSNO_LostFocus turns it on again.
    if (editMode() != RecordMode::View) return;
    setKeyPreview(false);
    for (int r = 0; r < lblEQNO.count(); ++r) {
        lblEQNO[r]->setCaption(kBlank);
        for (const auto& cells : lblRates) cells[r]->setCaption(kBlank);
    }
    qvSelectAll(txtCUSNO);
}

void RentalRatesWindow::txtCUSNO_LostFocus()
{
    if (editMode() != RecordMode::View || qvIsSearchRequest(txtCUSNO->text(), bolLoaded)) return;
    setKeyPreview(true);
    // The customer must be settled before LoadRates, because ListRange builds the list's limits
    // from lngCUSTAG.
    CheckCUSNO();
    try {
        LoadRates();
    } catch (const Error&) {
        ReloadList();
    }
    focusHolder();
}

void RentalRatesWindow::CheckCUSNO()
{
    const QString text = txtCUSNO->text();
    // A blank box is no error: the customer chosen before stays in force, and the caller lists
    // that customer's rates again.
    if (qvIsSearchRequest(text, bolLoaded) || qvIsBlank(text)) return;
    strCUSNO = text.toUpper();
    txtCUSNO->setText(strCUSNO);
    if (rt::equipment::seekEqual(rsCUSTOMERS, QStringLiteral("CUSNO"), {Value(strCUSNO)}).isEmpty()) {
        lblCUSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
        MsgBox(QStringLiteral("Cannot Find Above Customer Number."), vbCritical,
               QStringLiteral("Invalid Customer Number"));
        // The zero tag makes CustomerGuard refuse to begin any action until a valid customer is
        // chosen.
        lngCUSTAG = 0;
        return;
    }
    lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    lblCUSNAME->setCaption(field(rsCUSTOMERS, "Name"));
}

void RentalRatesWindow::SearchCUSNO()
{
    const QString bookmark = cvlRGTCUSSearch(strDATAPATH);
    if (qvIsNotBlank(bookmark) && qvGoToBookmark(rsCUSTOMERS, bookmark)) {
        lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
        strCUSNO = strLastSearchCUSNO = field(rsCUSTOMERS, "CUSNO").trimmed();
        txtCUSNO->setText(strCUSNO);
        CheckCUSNO();
    } else {
        // When the search ends without a customer, the number from the last successful search
        // replaces the text, so the search request does not stay in the box. lngCUSTAG is left as
        // it was.
        txtCUSNO->setText(strLastSearchCUSNO);
    }
    txtCUSNO->setFocus();
}

// ---- Update ----------------------------------------------------------------------------------------------

bool RentalRatesWindow::validate()
{
    // False is returned here even after a successful save. defaults_.update has stored the rates
    // by then, and true would let the base go on to save the list's own row, which is an equipment
    // record.
    if (!kind_.customer) {
        // The default window saves the rate record of the equipment being edited, not the list's
        // row: the edit ends once it is stored, and stays open with the typing otherwise.
        if (defaults_.update() == rt::kinds::RecordWindow::Outcome::Done) {
            ListCancel();
            ReloadList();
        }
        return false;
    }
    // A customer record needs an equipment that its box has checked, and only one record per
    // customer, company, job and equipment: the fee reads one.
    QString message;
    // The tag alone is not enough: after a change of the text lngEQTAG still holds the previous
    // equipment, and only bolEQChecked shows that it no longer belongs to the number in the box.
    if (!bolEQChecked || lngEQTAG == 0 || qvIsSearchRequest(txtEQNO->text(), true))
        message = qvIsBlank(txtEQNO->text()) ? QStringLiteral("Equipment Number is Empty")
                                             : QStringLiteral("Cannot Find Equipment Number: ") + txtEQNO->text();
    else
        message = twinRefusal(editMode() == RecordMode::Add ? kBlank : currentBookmark());
    if (message.isEmpty()) return true;
    fieldError(txtEQNO, 1, message);
    refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Update"), txtEQNO);
    return false;
}

// Returns a refusal if another record has the same company, job, customer and equipment, or an
// empty text if none has. `own` is the bookmark of the record being edited, which must not count
// against itself; with a blank `own` the first match refuses.
QString RentalRatesWindow::twinRefusal(const QString& own)
{
    const KeyList keys{{Value::integer(intCONO), rsTwins[QStringLiteral("CONO")]},
                       {strJOBNO, rsTwins[QStringLiteral("JOBNO")]},
                       {Value::longValue(lngCUSTAG), rsTwins[QStringLiteral("CUSTAG")]},
                       {Value::longValue(lngEQTAG), rsTwins[QStringLiteral("EQTAG")]}};
    if (qvIsNotBlank(qvSeek(rsTwins, QStringLiteral("RGTRARCBEQTAG"), keys))) {
        // The walk goes on past the record's own entry, because a second one may follow it. If the
        // record itself and another share the four keys, the first is skipped and the second gives
        // the refusal.
        for (; qvInbounds(rsTwins, keys); rsTwins.moveNext())
            if (rsTwins.bookmark() != own)
                return QStringLiteral("Customer Rates Already Exist for Equipment Number: ") + txtEQNO->text().trimmed();
    }
    return {};
}

bool RentalRatesWindow::prepareAdd()
{
    // As for the default rates, the tag is drawn before the record is made, and zero stops the
    // add. Here the focus goes to the equipment number.
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("RATETAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"),
                            0);
    if (lngNewTag != 0) return true;
    txtEQNO->setFocus();
    return false;
}

void RentalRatesWindow::writeRow(Recordset& rs, bool adding)
{
    if (adding) {
        // The clock is read once and both parts of EDT come from that value. Two readings could
        // fall on either side of midnight and join one day's date to the next day's time.
        const QDateTime now = rt::ui::now();
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(strJOBNO);
        rs[QStringLiteral("CUSTAG")].setValue(Value::longValue(lngCUSTAG));
        rs[QStringLiteral("EDT")].setValue(qvMakeDateKey(now.date().toString(QStringLiteral("MM/dd/yyyy"))) +
                                           now.time().toString(QStringLiteral("h:mm:ss AP")));
        rs[QStringLiteral("RATETAG")].setValue(Value::longValue(lngNewTag));
    }
    // what is left as loaded writes nothing: the equipment's tag, and the rates as bound
    if (adding || entryBinding().typed(txtEQNO)) rs[QStringLiteral("EQTAG")].setValue(Value::longValue(lngEQTAG));
    // The base writes the rates through the column bindings. The equipment column is bound to
    // store nothing, which is why the tag had to be set by hand above.
    RentalGridWindow::writeRow(rs, adding);
}

// The equipment's checks judged again under the save's write lock, where another user may have
// deleted the equipment or its default rates, or stored the customer's record of it, since they
// ran; refused in their words, the message filed as they file it.
std::optional<rt::core::Refusal> RentalRatesWindow::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // The default window is covered by the taken-key refusal that Form_Load gives defaults_, and a
    // delete needs neither an equipment nor an unused key.
    if (!kind_.customer || action == RecordMode::Delete) return std::nullopt;
    QString message;
    // The equipment is judged again only if this save writes its tag. A change to the rates alone
    // can thus still be saved after the equipment or its default rates have been deleted.
    if (action == RecordMode::Add || entryBinding().typed(txtEQNO)) message = equipmentRefusal();
    if (message.isEmpty()) message = twinRefusal(currentBookmark());
    if (message.isEmpty()) return std::nullopt;
    fieldError(txtEQNO, 1, message);
    return rt::core::fieldRefusal(message, txtEQNO);
}

QString RentalRatesWindow::equipmentRefusal()
{
    // The equipment is tested first, so a deleted one is reported as such and not as lacking
    // default rates. The wording matches CheckEQNO.
    if (!findEquipment(lngEQTAG)) return QStringLiteral("Cannot Find Equipment Number: ") + txtEQNO->text();
    if (!findDefaultRates(lngEQTAG)) return QStringLiteral("Cannot Find Any Default Rates");
    return {};
}

// ---- Delete, Search, Rate Changes, Print -------------------------------------------------------------------

QString RentalRatesWindow::EntryName(Recordset& rs)
{
    // the customer window's own rows; the default window saves the rates it shows itself
    const std::int32_t eqTag = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
    // The record may outlive its equipment, so a general phrase stands in when there is no number
    // to name.
    if (!findEquipment(eqTag)) return QStringLiteral("These customer rates");
    return QStringLiteral("The customer rates of equipment ") + field(rsEQUIPMENT, "EQNO").trimmed();
}

QString RentalRatesWindow::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Rates?");
}

void RentalRatesWindow::DeleteDefaultRates()
{
    try {
        // The list's recordset may stand on any row after painting, so it is put on the bar's
        // record before its EQTAG is read.
        listRecordset().setBookmark(currentBookmark());
        if (!findDefaultRates(qvNullCheck(listRecordset()[QStringLiteral("EQTAG")]).toLong())) {
            MsgBox(QStringLiteral("No Rates to Delete"), vbInformation, QStringLiteral("No Rates"));
        } else {
            // The rates go only as the user confirms them: another user's change or delete of them
            // while the question is up is told, and theirs stands.
            lblDEQNO->setCaption(field(listRecordset(), "EQNO"));
            // The caption set just above gives the messages their equipment number. The record is
            // loaded before the question is asked, so that remove can compare it with what is
            // stored once the user answers; View mode is restored whatever the outcome.
            defaults_.setMode(rt::kinds::RecordMode::Delete);
            defaults_.load(rsRates.bookmark());
            const auto done = defaults_.remove(QStringLiteral("OK to Delete These Rates?"),
                                               QStringLiteral("Confirm Delete"), vbOKCancel | vbQuestion);
            defaults_.setMode(rt::kinds::RecordMode::View);
            // The equipment stays in the list and only its rates go, so the rows are filled again
            // in place. After a cancel there is nothing to repaint.
            if (done != rt::kinds::RecordWindow::Outcome::Cancelled) FillRows();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": CmdDelete_Click()"), QString::number(e.number), e.description);
        ReloadList();
    }
    focusHolder();
}

void RentalRatesWindow::cmdSearch_Click()
{
    if (editMode() != RecordMode::View) return;
    const QString bookmark = cvlRGTEQNOSearch(strDATAPATH);
    if (qvIsNotBlank(bookmark) && RangeChosen()) {
        // The found equipment is made the current record on the first row before ReloadList runs,
        // since the reload works from that bookmark and row.
        setCurrentBookmark(bookmark);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

void RentalRatesWindow::cmdEQRDetail_Click()
{
    if (editMode() != RecordMode::View) return;
    const QString bar = currentBookmark();
    if (qvIsBlank(bar)) {
        focusHolder();
        return;
    }
    // Stays null until the record look-ups have succeeded, so the catch can delete it whether the
    // error came before or after the window was made; deleting null does nothing.
    RateChangesWindow* w = nullptr;
    try {
        Recordset& rs = listRecordset();
        rs.setBookmark(bar);
        const std::int32_t eqTag = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
        QString eqno, rname, rateBookmark;
        std::int32_t rateTag = 0;
        if (!kind_.customer) {
            eqno = field(rs, "EQNO");
            rname = field(rs, "RNAME");
            // Rate changes hang on a rate record's tag, so an equipment without default rates has
            // nothing to open and the user is told so.
            if (!findDefaultRates(eqTag)) {
                MsgBox(QStringLiteral("Cannot Find any Rates for Equipment Number"), vbCritical, QStringLiteral("Error"));
                focusHolder();
                return;
            }
            rateBookmark = rsRates.bookmark();
            rateTag = qvNullCheck(rsRates[QStringLiteral("RATETAG")]).toLong();
            w = new frmRGTRR02();
        } else {
            // Here the row under the bar is the rate record itself, so its bookmark and tag are
            // passed on directly. A missing equipment only turns the number and name into question
            // marks; the window still opens.
            rateBookmark = bar;
            rateTag = qvNullCheck(rs[QStringLiteral("RATETAG")]).toLong();
            const bool found = findEquipment(eqTag);
            eqno = found ? field(rsEQUIPMENT, "EQNO") : qvRepeatStr(QStringLiteral("?"), 12);
            rname = found ? field(rsEQUIPMENT, "RNAME") : qvRepeatStr(QStringLiteral("?"), 20);
            auto* c = new frmRGTCUSRR02();
            c->strCUSNO = txtCUSNO->text();
            c->strCUSNAME = lblCUSNAME->caption();
            w = c;
        }
        w->strDATAPATH = strDATAPATH;
        w->strUSERPATH = strUSERPATH;
        w->strMODULEID = strMODULEID;
        w->strUSERNAME = strUSERNAME;
        w->lngDBTAG = lngDBTAG;
        w->strRRBookmark = rateBookmark;
        w->lngRATETAG = rateTag;
        w->strCONO = QString::number(intCONO);
        w->strCONAME = strCONAME;
        w->strJOBNO = strJOBNO;
        w->strJOBNAME = strJOBNAME;
        w->strEQNO = eqno;
        w->strRNAME = rname;
    } catch (const Error& e) {
        delete w;
        qvShowError(name() + QStringLiteral(": cmdEQRDetail_Click()"), QString::number(e.number), e.description);
        return;
    }
    // Every member is filled in before the window is shown. Showing it lies outside the try, so
    // the catch can only delete a window that has not been displayed.
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void RentalRatesWindow::PrintList()
{
    // The cast gives both arms of the conditional one common type, as two unrelated derived
    // pointers would not convert to each other. The customer tag is handed over for both kinds,
    // though only the customer printout selects by it.
    RateReportWindow* w = kind_.customer ? static_cast<RateReportWindow*>(new frmRGTCUSRR03()) : new frmRGTRR03();
    w->strDATAPATH = strDATAPATH;
    w->strMODULEID = strMODULEID;
    w->strUSERNAME = strUSERNAME;
    w->intCONO = intCONO;
    w->lngCUSTAG = lngCUSTAG;
    w->strCONAME = strCONAME;
    w->strJOBNO = strJOBNO;
    w->strJOBNAME = strJOBNAME;
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}
