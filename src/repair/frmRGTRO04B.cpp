/*
 * Shows, edits, adds and deletes one material line of a repair order and keeps the inventory
 * posting in step with it. Leaving a box runs its check, which parses the text and keeps the
 * result in members such as lngISNTAG, sngWHOLESALE and dblUNITPRICE; the save takes tags, prices,
 * markup and date from those members, so the checks have to run before anything is written. The
 * record window drives load, save and delete through the callbacks given in the constructor.
 * Within a save, WriteLine must come before PostLine, which needs the former item that WriteLine
 * noted and the row as stored. Members with "Stored" or "Load" in their names hold the line as
 * last read or saved, and are compared with the current ones to find what changed.
 */
#include "repair/frmRGTRO04B.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "orderkinds/materiallines.h"
#include "repair/rostatus.h"

#include "customers/invsearch.h"
#include "equipment/zypverify.h"
#include "jobsite/sitesettings.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::kinds;
using rt::db::Error;
using rt::db::Value;

namespace {

// The decimals in these patterns agree with the count passed to storedNumber beside them, three
// for kPrice and two for kMarkup. Changing a pattern means changing those calls as well.
const QString kPrice = QStringLiteral("#########.000");
const QString kMarkup = QStringLiteral("###.00");
// Endings of the cost code setting names: index 1 gives "ROCOSTCODEB". PrepareNewLine reads these
// settings and LineSaved writes them, so both depend on the same order.
const char* const kGroup[3] = {"A", "B", "C"};
// Shared by the field checks and by LineHolds, so that a code found missing at the save is
// reported in the same words as one found missing on leaving the box.
const QString kMissingItem = QStringLiteral("Cannot Find Inventory Tag Number.");
const QString kMissingUPC = QStringLiteral("Cannot Find Above UPC Code.");
const QString kMissingPart = QStringLiteral("Cannot Find Above Stock Number.");
const QString kMissingLocation = QStringLiteral("Cannot Find Inventory Location Code: ");

QString formatted(double v, const QString& pattern) { return qvFormatNumber(Value(v), pattern); }

// A stored Single as the decimal it stands for (10.1, not 10.1000003815).
double singleShown(const Value& v) { return rt::db::singleDecimal(float(v.toDouble())); }

}   // namespace

// The callbacks capture this and use controls such as lblRGTRONO that exist only once the body
// below has run, so the base may store them during construction but must not call them yet.
frmRGTRO04B::frmRGTRO04B()
    : MaterialLineWindow(QStringLiteral("frmRGTRO04B"), Fields{kUNITFACT, kCOSTCODEA, kFDATE},
                         {.name =
                              [this](rt::db::Recordset& rs) {
                                  return materialLineName(
                                      rs, rsINVENTORY, QStringLiteral("repair order ") + lblRGTRONO->caption().trimmed());
                              },
                          .fill = [this](rt::db::Recordset& rs) { ShowStoredLine(rs); },
                          .checks = [this](bool) { return LineChecked(); },
                          .prepareAdd = [this] { return TakeLineTag(); },
                          .writeRecord = [this](rt::db::Recordset& rs, bool adding) { WriteLine(rs, adding); },
                          .writeDependents = [this](rt::db::Recordset& rs, bool adding) { PostLine(rs, adding); },
                          .saved = [this](bool adding) { LineSaved(adding); },
                          .reloaded = [this] { LineReloaded(); },
                          .deleteDependents = [this](rt::db::Recordset& rs) { UnpostLine(rs); },
                          .holdsInside = [this](rt::db::Recordset&) { return LineHolds(); }})
{
    setCaption(QStringLiteral("Repair Order - Material Line Item Data Entry"));
    setClientSize(9600, 7600);
    auto caption = [this](const char* name, const Tw& at, const char* text) {
        return captionLabel(QString::fromLatin1(name), at, QString::fromLatin1(text));
    };
    auto value = [this](const char* name, const Tw& at) { return valueLabel(QString::fromLatin1(name), at); };
    caption("lblHRGTRONO", {120, 120, 1800, 255}, "Repair  Order No:");
    lblRGTRONO = value("lblRGTRONO", {2000, 120, 1500, 255});
    caption("lblHRGTROTYPE", {3600, 120, 900, 255}, "Type:");
    lblRGTROTYPE = value("lblRGTROTYPE", {4560, 120, 700, 255});
    caption("lblHCUSNO", {120, 420, 1800, 255}, "Customer No:");
    lblCUSNO = value("lblCUSNO", {2000, 420, 1500, 255});
    lblCUSNAME = value("lblCUSNAME", {3600, 420, 4000, 255});
    caption("lblHROCONO", {120, 720, 1800, 255}, "Company Number:");
    lblROCONO = value("lblROCONO", {2000, 720, 700, 255});
    caption("lblHROJOBNO", {2800, 720, 1200, 255}, "Job Number:");
    lblROJOBNO = value("lblROJOBNO", {4060, 720, 1200, 255});
    caption("lblHROFDATE", {5400, 720, 700, 255}, "Date:");
    lblROFDATE = value("lblROFDATE", {6160, 720, 1200, 255});

    // The rows run downwards from here in the order of the calls. lblILCNAME at 1200 and
    // lblINACTIVE at 1560 are placed beside the first and second row by fixed numbers, so a row
    // put in above them means moving these too.
    int y = 1200;
    auto row = [&](const char* name, const char* text, int width, int maxLength) {
        return fieldRow(QString::fromLatin1(name), QString::fromLatin1(text), width, maxLength, y);
    };
    txtILCCODE = row("txtILCCODE", "Branch Code:", 450, 2);
    txtILCCODE->setToolTip(QStringLiteral("Enter a \"?\" or \"/\" for Look Up Table"));
    lblILCNAME = value("lblILCNAME", {2800, 1200, 4000, 285});
    txtUPCCODE = row("txtUPCCODE", "UPC Code:", 2000, 14);
    lblINACTIVE = addLabel(QStringLiteral("lblINACTIVE"), {4400, 1560, 2000, 285}, QStringLiteral("INACTIVE ITEM"));
    txtPARTNO = row("txtPARTNO", "Part Number:", 2400, 18);
    txtQTY = row("txtQTY", "Quantity:", 1200, 10);
    txtUNIT = row("txtUNIT", "Unit of Measure:", 700, 5);
    descriptionRow(y);
    txtWHOLESALE = row("txtWHOLESALE", "Wholesale Price:", 1400, 12);
    txtMARKUP = row("txtMARKUP", "MarkUp:", 800, 6);
    txtUNITPRICE = row("txtUNITPRICE", "Unit Price:", 1400, 12);
    txtUNITFACT = row("txtUNITFACT", "Unit Factor:", 300, 1);
    amountLabel(y);
    costCodeRows(y);
    txtFDATE = row("txtFDATE", "Inv. Trans. Date:", 1200, 10);
    commandRow({5600, 3800, 3800, 1000}, 7080, 5000, QStringLiteral("Update &Now"));
    cmdILCSearch = searchButton(QStringLiteral("cmdILCSearch"), txtILCCODE);
    cmdUPCCODESearch = searchButton(QStringLiteral("cmdUPCCODESearch"), txtUPCCODE);
    cmdPARTNOSearch = searchButton(QStringLiteral("cmdPARTNOSearch"), txtPARTNO);
    // The branch comes before both item boxes because an item code is looked up within lngILCTAG,
    // and CheckItem turns a code down while that tag is 0.
    setTabOrder({txtILCCODE, txtUPCCODE, txtPARTNO, txtQTY, txtUNIT, txtDESC, txtWHOLESALE, txtMARKUP, txtUNITPRICE,
                 txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2], txtFDATE, cmdUpdateExit, cmdCancel,
                 cmdUpdateStay});

    checkedField(txtUPCCODE, kUPCCODE, [this] { CheckUPCCODE(); });
    checkedField(txtILCCODE, kILCCODE, [this] { CheckILCCODE(); });
    checkedField(txtPARTNO, kPARTNO, [this] { CheckPARTNO(); });
    checkedField(txtQTY, kQTY, [this] { CheckQTY(); });
    // Unit and description are registered without a check of their own: no text typed there is
    // refused by this window, and the unit is cut to five characters when it is stored.
    checks_->addField(txtUNIT, 14);
    checks_->addField(txtDESC, 5);
    checkedField(txtWHOLESALE, kWHOLESALE, [this] { CheckWHOLESALE(); });
    checkedField(txtMARKUP, kMARKUP, [this] { CheckMARKUP(); });
    checkedField(txtUNITPRICE, kUNITPRICE, [this] { CheckUNITPRICE(); });
    // The three cost code fields need consecutive numbers, since the group is added to kCOSTCODEA
    // here and fieldControl subtracts it again. g is captured by value because the loop variable
    // is gone when the check runs.
    for (int g = 0; g < 3; ++g) checkedField(txtCOSTCODE[g], kCOSTCODEA + g, [this, g] { CheckCOSTCODE(g); });
    checkedField(txtFDATE, kFDATE, [this] { CheckFDATE(); });
    // The unit price that a changed one is compared with is the price shown on entry.
    checks_->onEnter(txtUNITPRICE,
                     [this] { dblPriceInForce = qvRound(double(qvSingle(quantityValue(txtUNITPRICE->text()))), 2); });
    // The entry texts are what a lookup puts back when it closes without a pick. By then the "?"
    // or "/" that opened it has replaced the text in the box, so it can't be read from there.
    checks_->onEnter(txtILCCODE, [this] { strEntryILCCODE = txtILCCODE->text(); });
    checks_->onEnter(txtUPCCODE, [this] { strEntryUPCCODE = txtUPCCODE->text(); });
    checks_->onEnter(txtPARTNO, [this] { strEntryPARTNO = txtPARTNO->text(); });
    wireLineWindow({txtQTY, txtUNIT, txtWHOLESALE, txtMARKUP, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0],
                    txtCOSTCODE[1], txtCOSTCODE[2]});
    // "?" or "/" typed first asks for the box's lookup; the UPC box is blanked first.
    auto request = [this](TextBox* box, int blanks, std::function<void()> search) {
        // textEdited fires for typing only, not for setText. The blanking below and the code a
        // lookup writes into the box therefore can't start a second search.
        connect(box, &QLineEdit::textEdited, this, [this, box, blanks, search] {
            if (!qvIsSearchRequest(box->text(), bolLoaded)) return;
            if (blanks > 0) box->setText(QString(blanks, u' '));
            search();
        });
    };
    request(txtILCCODE, 0, [this] { SearchILCCODE(); });
    request(txtUPCCODE, 14, [this] { SearchItem(txtUPCCODE); });
    request(txtPARTNO, 0, [this] { SearchItem(txtPARTNO); });
    connect(cmdILCSearch, &QPushButton::clicked, this, [this] { SearchILCCODE(); });
    connect(cmdUPCCODESearch, &QPushButton::clicked, this, [this] { SearchItem(txtUPCCODE); });
    connect(cmdPARTNOSearch, &QPushButton::clicked, this, [this] { SearchItem(txtPARTNO); });
    for (TextBox* box : {txtILCCODE, txtUPCCODE, txtPARTNO})
        onKeyPress(box, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });

    // The boxes and their fields, named as their captions read (the cost codes' follow the job).
    // Branch and item show as codes for the stored tags, which their checks and lookups change;
    // the numbers show in full where their pattern would round them (a price: where it would give
    // another Single, shownPrice); a box left alone writes nothing. What a number box stores is
    // what its check took from it.
    RecordBinding& fields = record_.binding();
    auto labelled = [this](const char* name) { return captionLabel(name); };
    // Both item boxes stand for the one ISNTAG, so neither it nor ILCTAG is given a conversion
    // between text and field. ShowItemBoxes turns the tags into codes, and WriteLine writes the
    // tags from lngILCTAG and lngISNTAG.
    fields.bind(RecordBinding::box(txtILCCODE), QStringLiteral("ILCTAG"), labelled("lblHILCCODE"), {}, {});
    fields.bind(RecordBinding::box(txtUPCCODE), QStringLiteral("ISNTAG"), labelled("lblHUPCCODE"), {}, {});
    fields.bind(RecordBinding::box(txtPARTNO), QStringLiteral("ISNTAG"), labelled("lblHPARTNO"), {}, {});
    // With whole quantities a stored 2.4 shows as 2, but as an untouched box writes nothing the
    // row keeps 2.4 until someone types. Otherwise 2.5 shows by the pattern, and 2.25, which one
    // decimal would round, shows in full.
    fields.bind(
        RecordBinding::box(txtQTY), QStringLiteral("QTY"), labelled("lblHQTY"),
        [this](const Value& v) {
            return bolWholeQty ? formatted(v.toDouble(), QStringLiteral("#######"))
                               : storedNumber(v.toDouble(), QStringLiteral("######.0"), 1);
        },
        [](const QString& text) { return Value(quantityValue(text)); });
    fields.bind(RecordBinding::box(txtUNIT), QStringLiteral("UNIT"), labelled("lblHUNIT"), RecordBinding::asText,
                [](const QString& text) { return Value(text.left(5)); });
    fields.bind(RecordBinding::box(txtDESC), QStringLiteral("Desc"), labelled("lblHDESC"));
    // The text is ignored when storing: wholesale, markup and unit price come from the members
    // that their checks set. A new path to the save that skipped LineChecked would write the
    // values of an earlier check.
    fields.bind(
        RecordBinding::box(txtWHOLESALE), QStringLiteral("WHOLESALE"), labelled("lblHWHOLESALE"),
        [](const Value& v) { return storedNumber(singleShown(v), kPrice, 3); },
        [this](const QString&) { return Value(sngWHOLESALE); });
    fields.bind(
        RecordBinding::box(txtMARKUP), QStringLiteral("MARKUP"), labelled("lblHMARKUP"),
        [](const Value& v) { return storedNumber(singleShown(v), kMarkup, 2); },
        [this](const QString&) { return Value(sngMARKUP); });
    fields.bind(
        RecordBinding::box(txtUNITPRICE), QStringLiteral("UNITPRICE"), labelled("lblHUNITPRICE"),
        [](const Value& v) { return shownPrice(v.toDouble()); },
        [this](const QString&) { return Value(dblUNITPRICE); });
    bindFactorCodesAndDate(fields, [this] { return Value(strFDATE); });
    // The price follows from wholesale and markup, the amount from quantity, price and factor: a
    // change of any of them by another user refuses the save, and the amount is written with
    // every save as the window computed it from what it shows.
    fields.computed(QStringLiteral("UNITPRICE"), labelled("lblHUNITPRICE"),
                    {QStringLiteral("WHOLESALE"), QStringLiteral("MARKUP")});
    declareFollowers(fields, [this] { return Value(dblAMOUNT); });
    // The save stamps the line after its Update.
    fields.keepLast({QStringLiteral("EDITNAME"), QStringLiteral("EDITDATE"), QStringLiteral("EDITTIME")});
}

// A declined cross reference leaves no field error behind, so the base's test alone would let the
// save go on. bolDidEvoOK carries that answer from LineChecked to here.
bool frmRGTRO04B::SaveRefused() const { return MaterialLineWindow::SaveRefused() || !bolDidEvoOK; }

// Turns a check's number back into the box it belongs to. A number that is not listed gives null,
// so a field added with its own check needs a case here as well.
QWidget* frmRGTRO04B::fieldControl(int number) const
{
    switch (number) {
    case kUPCCODE: return txtUPCCODE;
    case kILCCODE: return txtILCCODE;
    case kPARTNO: return txtPARTNO;
    case kQTY: return txtQTY;
    case kWHOLESALE: return txtWHOLESALE;
    case kMARKUP: return txtMARKUP;
    case kUNITPRICE: return txtUNITPRICE;
    case kUNITFACT: return txtUNITFACT;
    case kCOSTCODEA:
    case kCOSTCODEB:
    case kCOSTCODEC: return txtCOSTCODE[number - kCOSTCODEA];
    case kFDATE: return txtFDATE;
    default: return nullptr;
    }
}

void frmRGTRO04B::Form_Load()
{
    // bolLoaded turns true only at the end of a load that went through. Until then, and after a
    // failed load, UpdateMaterialLine does no add or edit, and the search request tests are told
    // that the window is not ready.
    bolDBOpened = false;
    bolLoaded = false;
    lblINACTIVE->setVisible(false);
    try {
        openLineTables(QStringLiteral("RGTROMAT"));
        // Set even when no cross reference is in use, as SaveRefused reads it for every line.
        bolDidEvoOK = true;
        if (bolDIDEVOXREF) {
            // In the line's workspace: the save judges the cross reference again under its
            // transaction, so another user's delete of the row waits for the commit.
            CrossReferenceFile file = cvlOpenCrossReference(wksRGT, strZYPPATH, lngPROJTAG);
            rsZYPCCXREF = std::move(file.zypccxref);
            strPROJCODE = file.projCode;
            strPROJNAME = file.projName;
            strSITETYPETEXT = cvlSiteTypeText(intSITETYPE);
        }
        rsILCLIST = dbBNW.openRecordset(QStringLiteral("ILCLIST"));
        readJobAndSettings();
        SetUpMode(QStringLiteral("Repair Order - Materials"), {cmdILCSearch, cmdUPCCODESearch, cmdPARTNOSearch});
        // The record object works on the window's own rsLines, given by address. It needs this
        // recordset and the order's document before startAdd or load below.
        record_.setRecordset(&rsLines);
        record_.setDocument(RecordEdit::documentOf(dbRGT, QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"),
                                                   lngRGTROTAG, QStringLiteral("RGTRONO"),
                                                   QStringLiteral("Repair Order")));
        // PrepareNewLine sets only the branch tag, from the settings; ShowItemBoxes then turns it
        // into the branch code and name and shows the cost codes. In the other case load reaches
        // ShowStoredLine through the fill callback, which calls ShowItemBoxes itself.
        if (record_.adding()) {
            PrepareNewLine();
            ShowItemBoxes();
            record_.startAdd();
        } else {
            record_.load(strROMBookmark);
        }
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRO04B::ShowStoredLine(rt::db::Recordset& rs)
{
    auto f = [&rs](const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]); };
    // Each tag and the quantity are kept twice, as current value and as stored value. The checks
    // and lookups change only the first; WriteLine compares the two tags to decide what to write,
    // and stockRefusal uses the stored item and quantity.
    lngILCTAG = lngLoadILCTAG = f("ILCTAG").toLong();
    lngISNTAG = lngStoredISNTAG = f("ISNTAG").toLong();
    dblQTY = dblStoredQTY = f("QTY").toDouble();
    // Only the working quantity is rounded. A stored 2.6 gives dblQTY 3 while dblStoredQTY stays
    // 2.6, because 2.6 is what the line drew from stock.
    if (bolWholeQty) dblQTY = qvRound(dblQTY, 0);
    sngWHOLESALE = float(f("WHOLESALE").toDouble());
    sngMARKUP = float(f("MARKUP").toDouble());
    dblUNITPRICE = f("UNITPRICE").toDouble();
    dblAMOUNT = f("AMOUNT").toDouble();
    lblDAmount->setCaption(formatted(dblAMOUNT, QStringLiteral("##,###,###.00")));
    strFDATE = f("FDATE").toString();
    // The codes of the line shown before have to go first: ShowItemBoxes pads only blank boxes and
    // writes no codes when the item is not found, so the former item's codes would otherwise stay
    // beside this line's figures.
    txtILCCODE->setText(QString());
    txtUPCCODE->setText(QString());
    txtPARTNO->setText(QString());
    lblINACTIVE->setVisible(false);
    ShowItemBoxes();
}

void frmRGTRO04B::ShowItemBoxes()
{
    if (qvIsBlank(txtUPCCODE->text())) txtUPCCODE->setText(QString(14, u' '));
    if (qvIsBlank(txtILCCODE->text())) txtILCCODE->setText(QString(2, u' '));
    if (qvIsBlank(txtPARTNO->text())) txtPARTNO->setText(QString(18, u' '));
    if (lngILCTAG > 0) {
        rsILCLIST.setIndex(QStringLiteral("ILCTAG"));
        rsILCLIST.seek(QStringLiteral("="), {Value::longValue(lngILCTAG)});
        if (rsILCLIST.noMatch()) {
            // A branch tag without a row shows as question marks while lngILCTAG keeps its value.
            // An item tag without a row leaves both code boxes blank instead.
            txtILCCODE->setText(QStringLiteral("??"));
            lblILCNAME->setCaption(QString(20, u'?'));
        } else {
            txtILCCODE->setText(qvNullCheck(rsILCLIST[QStringLiteral("ILCCODE")]).toString());
            lblILCNAME->setCaption(qvNullCheck(rsILCLIST[QStringLiteral("ILCNAME")]).toString());
        }
    }
    // Marks the line's item as already filled in. The save checks the UPC code and part number
    // again even if nobody touched them; without this mark CheckItem would see a new item and
    // FillItem would replace the line's own unit, description and prices with the inventory's.
    lngLastISNTAG = lngISNTAG;
    if (lngISNTAG != 0) {
        rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
        rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
        if (!rsINVENTORY.noMatch()) {
            txtUPCCODE->setText(qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString());
            txtPARTNO->setText(qvNullCheck(rsINVENTORY[QStringLiteral("PARTNO")]).toString());
            lblINACTIVE->setVisible(qvNullCheck(rsINVENTORY[QStringLiteral("INACTIVE")]).toBool());
        }
    }
    showCostCodes();
}

void frmRGTRO04B::PrepareNewLine()
{
    // A new line starts with the cost codes of the line last saved and the branch last accepted,
    // which LineSaved and CheckILCCODE leave in the settings. The markup comes from the order,
    // through sngROTMARKUP.
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QLatin1String(kGroup[g])).toString());
    lngILCTAG = std::int32_t(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ILCTAG")).toLong());
    // A new line has drawn nothing yet, so the stored item and quantity are 0 and the stock check
    // finds no earlier quantity to allow for.
    lngISNTAG = lngStoredISNTAG = 0;
    dblStoredQTY = 0;
    txtUPCCODE->setText(QString(14, u' '));
    txtPARTNO->setText(QString(18, u' '));
    txtQTY->setText(QString(10, u' '));
    txtUNIT->setText(QString(5, u' '));
    txtDESC->setText(QString());
    txtWHOLESALE->setText(QString(12, u' '));
    txtUNITPRICE->setText(QString(12, u' '));
    txtUNITFACT->setText(QStringLiteral(" "));
    sngMARKUP = sngROTMARKUP;
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    lblDAmount->setCaption(QString(12, u' '));
    txtFDATE->setText(now().toString(QStringLiteral("MM/dd/yyyy")));
}

void frmRGTRO04B::CheckILCCODE()
{
    if (qvIsSearchRequest(txtILCCODE->text(), bolLoaded)) {
        clearError(txtILCCODE, kILCCODE);
        return;
    }
    // Without a branch there can be no item, as items are found within one. With lngISNTAG at 0,
    // CheckQTY and LineHolds leave out the stock test and the line stands without an item.
    if (qvIsBlank(txtILCCODE->text())) {
        txtPARTNO->setText(QString(18, u' '));
        lngILCTAG = 0;
        lngISNTAG = 0;
        clearError(txtILCCODE, kILCCODE);
        return;
    }
    const QString code = txtILCCODE->text().toUpper();
    txtILCCODE->setText(code);
    // An unknown branch sets the tag to 0, so an item code checked after it is refused too, for
    // want of a branch, and is not looked up in the branch that was there before.
    if (!locationFound(code)) {
        lngILCTAG = 0;
        lblILCNAME->setCaption(QString(20, u'?'));
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtILCCODE, kILCCODE,
                         kMissingLocation + code);
        return;
    }
    // locationFound leaves rsILCLIST on the row it found, and the tag and name are read from that
    // row. No other seek on rsILCLIST may come between.
    lngILCTAG = qvNullCheck(rsILCLIST[QStringLiteral("ILCTAG")]).toLong();
    lblILCNAME->setCaption(qvNullCheck(rsILCLIST[QStringLiteral("ILCNAME")]).toString());
    // The branch is remembered as soon as it passes, not at the save, so it becomes the next new
    // line's branch even if this line is cancelled.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ILCTAG"), Value::longValue(lngILCTAG));
    clearError(txtILCCODE, kILCCODE);
}

void frmRGTRO04B::CheckUPCCODE()
{
    CheckItem(txtUPCCODE, kUPCCODE, QStringLiteral("INVUPCCODE"),
              QStringLiteral("Cannot Verify UPC Code with Blank ILC."), kMissingUPC);
}

void frmRGTRO04B::CheckPARTNO()
{
    CheckItem(txtPARTNO, kPARTNO, QStringLiteral("INVPARTNO"),
              QStringLiteral("Cannot Verify Part Number with Blank ILC."), kMissingPart);
}

// Does the work for both item boxes, which differ in the index searched, the messages and what a
// blank means. A code that is found sets lngISNTAG, and FillItem then writes both boxes, so the
// UPC code and part number come to show the same item.
void frmRGTRO04B::CheckItem(TextBox* box, int field, const QString& index, const QString& emptyText,
                            const QString& missingText)
{
    if (qvIsSearchRequest(box->text(), bolLoaded)) {
        clearError(box, field);
        return;
    }
    if (qvIsBlank(box->text())) {
        // Blanking the part number takes the item off the line. Blanking the UPC code does not,
        // since an item can be known by its part number alone.
        if (box == txtPARTNO) lngISNTAG = 0;
        clearError(box, field);
        return;
    }
    if (lngILCTAG == 0) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, field,
                         QStringLiteral("Inventory Location Code is Empty. \r\n") + emptyText);
        return;
    }
    const QString code = box->text().toUpper();
    box->setText(code);
    if (!itemFound(index, code)) {
        // lngISNTAG still holds the former item here. The pending error is what keeps the line
        // from being saved with that item under a code that was not found.
        pending_->SetPendingError(field, missingText);
        return;
    }
    lngISNTAG = qvNullCheck(rsINVENTORY[QStringLiteral("ISNTAG")]).toLong();
    // Only a change of item fills the boxes. If item 120 is on the line with a description typed
    // over, checking its code again finds 120 in lngLastISNTAG and leaves the typing alone.
    if (lngISNTAG != lngLastISNTAG) {
        FillItem();
        lngLastISNTAG = lngISNTAG;
    }
    clearError(box, field);
}

void frmRGTRO04B::FillItem()
{
    auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
    bolInactive = f("INACTIVE").toBool();
    lblINACTIVE->setVisible(bolInactive);
    txtUPCCODE->setText(f("UPCCODE").toString());
    txtPARTNO->setText(f("PARTNO").toString());
    txtUNIT->setText(f("UOM").toString());
    txtDESC->setText(f("Desc").toString());
    // The order's markup is taken here, not the item's own, so picking another item also replaces
    // a markup typed for the former one.
    sngMARKUP = sngROTMARKUP;
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    sngWHOLESALE = float(f("WHOLESALE").toDouble());
    sngRETAIL = float(f("RETAIL").toDouble());
    txtWHOLESALE->setText(formatted(sngWHOLESALE, kPrice));
    // With wholesale 8 and retail 12, a markup of 0 gives 8 and any other markup gives 12; with
    // wholesale 0 the price is 12 either way. This is a starting price: where there is both a
    // wholesale and a markup, CheckMARKUP puts the computed price in its place.
    dblUNITPRICE = sngMARKUP != 0 ? sngRETAIL : sngWHOLESALE != 0 ? sngWHOLESALE
                                                                  : sngRETAIL;
    txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
}

void frmRGTRO04B::CheckQTY()
{
    if (!CheckNumberField(txtQTY, kQTY)) return;
    dblQTY = quantityValue(txtQTY->text());
    if (bolWholeQty && dblQTY != 0) txtQTY->setText(formatted(qvRound(dblQTY, 0), QStringLiteral("#######")));
    // The item is read again at each check so that its stock and inactive mark are current.
    // lineItemFound has to come before stockRefusal, which reads AVAILABLE from the row that
    // rsINVENTORY stands on.
    if (lngISNTAG != 0) {
        if (!lineItemFound()) {
            pending_->SetPendingError(kQTY, kMissingItem);
            return;
        }
        bolInactive = qvNullCheck(rsINVENTORY[QStringLiteral("INACTIVE")]).toBool();
        lblINACTIVE->setVisible(bolInactive);
        if (const QString refusal = stockRefusal(); !refusal.isEmpty()) {
            pending_->SetPendingError(kQTY, refusal);
            return;
        }
    }
    clearError(txtQTY, kQTY);
    // On a new line the quantity is usually typed before there is a price. The amount then waits
    // for CheckUNITPRICE, which computes it.
    if (qvIsNotBlank(txtUNITPRICE->text())) CalcAmount();
}

void frmRGTRO04B::CheckWHOLESALE()
{
    if (!CheckNumberField(txtWHOLESALE, kWHOLESALE)) return;
    sngWHOLESALE = qvSingle(quantityValue(txtWHOLESALE->text()));
    // in full where the pattern would round it: the box shows what is stored
    txtWHOLESALE->setText(storedNumber(rt::db::singleDecimal(sngWHOLESALE), kPrice, 3));
    clearError(txtWHOLESALE, kWHOLESALE);
}

// saving is true only when LineChecked calls this. On leaving the box a markup of 0 brings the
// price back to the one worked out from wholesale; during a save the same 0 leaves the typed price
// standing for CheckUNITPRICE to take.
void frmRGTRO04B::CheckMARKUP(bool saving)
{
    if (!CheckNumberField(txtMARKUP, kMARKUP)) return;
    sngMARKUP = qvSingle(quantityValue(txtMARKUP->text()));
    // A refused markup returns before the price is computed, so the unit price and dblPriceInForce
    // stay as they were and the box keeps the typing for correction.
    const QString refusal = markupRefusal(sngMARKUP);
    if (!refusal.isEmpty()) {
        pending_->SetPendingError(kMARKUP, refusal);
        return;
    }
    txtMARKUP->setText(storedNumber(rt::db::singleDecimal(sngMARKUP), kMarkup, 2));
    // Without a markup the price typed stands; the save must not put the wholesale back over it.
    if (sngWHOLESALE != 0 && !(saving && sngMARKUP == 0)) {
        dblUNITPRICE = markupUnitPrice(sngWHOLESALE, sngMARKUP);
        txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
        // The computed price becomes the price in force. CheckUNITPRICE runs next in a save and
        // would otherwise take the new figure for a price typed against a markup and refuse it.
        dblPriceInForce = dblUNITPRICE;
    }
    clearError(txtMARKUP, kMARKUP);
}

void frmRGTRO04B::CheckUNITPRICE()
{
    if (!CheckNumberField(txtUNITPRICE, kUNITPRICE)) return;
    dblUNITPRICE = storedUnitPrice(quantityValue(txtUNITPRICE->text()));
    txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
    // While there is a markup the price belongs to it. With 12.5 in force and a markup of 25,
    // typing 13 puts 12.500 back in the box and reports the error; with a markup of 0 the 13 would
    // stand. The amount is not computed from a refused price.
    if (unitPriceRefused(dblUNITPRICE, dblPriceInForce, sngMARKUP)) {
        txtUNITPRICE->setText(formatted(dblPriceInForce, kPrice));
        pending_->SetPendingError(
            kUNITPRICE, QStringLiteral("Invalid Unit Price. Cannot Change Unit Price Unless Mark Up is Zero."));
        return;
    }
    CalcAmount();
    clearError(txtUNITPRICE, kUNITPRICE);
}

void frmRGTRO04B::CheckCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    const int field = kCOSTCODEA + g;
    if (qvIsSearchRequest(box->text(), bolLoaded)) {
        clearError(box, field);
        return;
    }
    // A group without a name in strCCNAME takes no code: whatever is in its box is wiped, without
    // an error. In a named group a blank box is accepted, and only its description is cleared.
    if (qvIsBlank(strCCNAME[g])) {
        lblDESC[g]->setCaption(QStringLiteral(" "));
        box->setText(QString(15, u' '));
    } else if (qvIsBlank(box->text())) {
        lblDESC[g]->setCaption(QStringLiteral(" "));
    } else {
        const QString code = formattedCostCode(g);
        box->setText(code);
        // No value means that the code is unknown; a description that is merely empty still counts
        // as found. The label is set before the error is raised, so an unknown code never stands
        // beside the description of the one before.
        const std::optional<QString> description = costCodeDescription(g, code);
        lblDESC[g]->setCaption(description.value_or(QStringLiteral(" ")));
        if (!description) {
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, field, missingCostCode(g, code));
            return;
        }
    }
    clearError(box, field);
}

void frmRGTRO04B::CheckFDATE()
{
    if (qvIsBlank(txtFDATE->text())) return;
    const QString date = qvFormatDate(txtFDATE->text());
    if (qvIsBlank(date)) {
        pending_->SetPendingError(kFDATE, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return;
    }
    // strFDATE changes only for a valid date, since both the stored FDATE and the LDATE key made
    // in WriteLine come from it and not from the box.
    strFDATE = date;
    txtFDATE->setText(date);
    clearError(txtFDATE, kFDATE);
}

void frmRGTRO04B::UpdateMaterialLine()
{
    if (record_.deleting()) {
        DeleteLine();
        return;
    }
    if (!bolChangesAllowed || !bolLoaded) return;
    // The update may find that another user changed the row and load it afresh, which runs
    // ShowStoredLine and overwrites these tags. The copies let LineReloaded give a typed branch or
    // item its tag back.
    lngTypedILCTAG = lngILCTAG;
    lngTypedISNTAG = lngISNTAG;
    lngTypedLastISNTAG = lngLastISNTAG;
    using Outcome = rt::kinds::RecordWindow::Outcome;
    const Outcome done = record_.update();
    // Only these three outcomes count as a failed save; any other leaves the flag false.
    bolSaveFailed = done == Outcome::Failed || done == Outcome::Changed || done == Outcome::Gone;
}

// Returns true when a field has an error, false when none has, which includes a declined cross
// reference. The order matters: CheckMARKUP works out the price from the wholesale just parsed,
// and CheckUNITPRICE judges the price that CheckMARKUP left.
bool frmRGTRO04B::LineChecked()
{
    // A field's error refuses the save with the error list (the record window's): the posting's
    // checks wait for a line without one.
    if (runChecks({[this] { CheckUPCCODE(); }, [this] { CheckILCCODE(); }, [this] { CheckPARTNO(); },
                   [this] { CheckQTY(); }, [this] { CheckWHOLESALE(); }, [this] { CheckMARKUP(true); },
                   [this] { CheckUNITPRICE(); }, [this] { CheckUNITFACT(); }, [this] { CheckCOSTCODE(0); },
                   [this] { CheckCOSTCODE(1); }, [this] { CheckCOSTCODE(2); }, [this] { CheckFDATE(); }}))
        return true;
    // Reset for each save, because an earlier one may have been declined and the user may have
    // changed the codes since.
    bolDidEvoOK = true;
    if (bolDIDEVOXREF) {
        const QString codes[3] = {formattedCostCode(0), formattedCostCode(1), formattedCostCode(2)};
        // A declined check was its own message: nothing is posted or written.
        bolDidEvoOK = DidEvoVerified(codes);
        if (!bolDidEvoOK) return false;
    }
    return true;
}

bool frmRGTRO04B::TakeLineTag()
{
    lngRGTROMTAG = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROMTAG"), QStringLiteral("CVLRGT"),
                               QStringLiteral("RGTTAGS"), lngUSERTAG);
    // No tag, no line: the allocation has shown its own message.
    return lngRGTROMTAG != 0;
}

// The row's item is noted before ISNTAG is overwritten below. If a line goes from item 120 to 135,
// PostLine gets 120 from lngHeldISNTAG and 135 from the row, and can so put both stocks right;
// noted any later, the 120 would be lost.
void frmRGTRO04B::WriteLine(rt::db::Recordset& rs, bool adding)
{
    // The item the row holds as this save finds it: the posting moves the line's stock from it.
    lngHeldISNTAG = adding ? 0 : qvNullCheck(rs[QStringLiteral("ISNTAG")]).toLong();
    // The line's own tag and the tag of its order are set once, when the line is made. An edit
    // leaves both alone.
    if (adding) {
        rs[QStringLiteral("RGTROMTAG")].setValue(Value::longValue(lngRGTROMTAG));
        rs[QStringLiteral("RGTROTAG")].setValue(Value::longValue(lngRGTROTAG));
    }
    // A branch or item typed or picked; what follows from a box is written with it.
    if (adding || lngILCTAG != lngLoadILCTAG) rs[QStringLiteral("ILCTAG")].setValue(Value::longValue(lngILCTAG));
    if (adding || lngISNTAG != lngStoredISNTAG) rs[QStringLiteral("ISNTAG")].setValue(Value::longValue(lngISNTAG));
    const RecordBinding& fields = record_.binding();
    if (adding || fields.typed(txtDESC))
        rs[QStringLiteral("SHORTDESC")].setValue(Value(shortDescription(txtDESC->text())));
    if (adding || fields.typed(txtFDATE))
        rs[QStringLiteral("LDATE")].setValue(Value(qvMakeDateKey(strFDATE, 0, QString())));
}

void frmRGTRO04B::PostLine(rt::db::Recordset& rs, bool adding)
{
    // After an Update the recordset need not stand on the row just written, above all after an
    // add. Going to its lastModified bookmark makes sure the posting and the save stamp work on
    // this line.
    strSavedBookmark = rs.lastModified();
    rs.setBookmark(strSavedBookmark);
    rt::db::Recordset inventory = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
    rt::db::Recordset invtrans = dbBNW.openRecordset(QStringLiteral("INVTRANS"));
    // The posting follows the line as stored now, with what another user changed in it meanwhile;
    // a refused posting undoes the line too.
    const QString refusal = postMaterialLine(inventory, invtrans, rs, lngHeldISNTAG);
    if (!refusal.isEmpty()) throw Error(rt::db::errc::CouldNotUpdate, refusal);
    cvlSetSaveInfo(rs, strSavedBookmark, strUSERNAME, adding);
}

void frmRGTRO04B::LineSaved(bool adding)
{
    if (adding) {
        // Bookmark and mode change together, so that the next Update Now edits this row and does
        // not add a second line.
        strROMBookmark = strSavedBookmark;
        strUpdateMode = QStringLiteral("E");
        // The window stays on the line it added, which a further update edits as it was saved.
        try {
            record_.editAdded(strROMBookmark);
        } catch (const Error& e) {
            // The line is already stored at this point, so an error in going back to it is only
            // shown and does not make the save a failed one.
            qvShowError(name() + QStringLiteral(" UpdateMaterialLine"), QString::number(e.number), e.description);
        }
    }
    // What was just saved becomes the stored state. If 5 is saved and then changed to 8 in the
    // same window, the second stock check must know that 5 are already drawn; with the old values
    // it would judge the line as it was before the first save.
    lngStoredISNTAG = lngISNTAG;
    lngLoadILCTAG = lngILCTAG;
    dblStoredQTY = quantityValue(txtQTY->text());
    // Done after an edit as well as after an add, so the next new line starts with the codes of
    // whichever line was saved last.
    for (int g = 0; g < 3; ++g)
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QLatin1String(kGroup[g]),
                          Value(formattedCostCode(g)));
}

void frmRGTRO04B::LineReloaded()
{
    // The boxes show the line as another user stored it beside the typing. A branch or item typed
    // stands for what it stood for; the numbers are taken from what the boxes show, the price
    // computed again from wholesale and markup (as the save's check does) and the amount after it.
    const RecordBinding& fields = record_.binding();
    // The reload has put the stored row's tags into the members. Only a box the user typed in gets
    // the typed tag back; otherwise the other user's branch or item stands.
    if (fields.typed(txtILCCODE)) lngILCTAG = lngTypedILCTAG;
    // lngLastISNTAG goes back together with lngISNTAG. Restoring one alone would make the next
    // item check see a new item and fill the boxes over the typing.
    if (fields.typed(txtUPCCODE) || fields.typed(txtPARTNO)) {
        lngISNTAG = lngTypedISNTAG;
        lngLastISNTAG = lngTypedLastISNTAG;
    }
    dblQTY = quantityValue(txtQTY->text());
    sngWHOLESALE = qvSingle(quantityValue(txtWHOLESALE->text()));
    sngMARKUP = qvSingle(quantityValue(txtMARKUP->text()));
    dblUNITPRICE = quantityValue(txtUNITPRICE->text());
    if (sngWHOLESALE != 0 && sngMARKUP != 0) {
        dblUNITPRICE = markupUnitPrice(sngWHOLESALE, sngMARKUP);
        txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
    }
    // Keeps CheckUNITPRICE at the next save from refusing, as a change made against a markup, a
    // price that came with the reload.
    dblPriceInForce = dblUNITPRICE;
    CheckUNITFACT();
}

void frmRGTRO04B::DeleteLine()
{
    using Outcome = rt::kinds::RecordWindow::Outcome;
    const Outcome done = record_.remove(QStringLiteral("OK to Delete this Material Line Item?"),
                                        QStringLiteral("Confirm Delete"), vbYesNo);
    // Deleted, or by another user meanwhile: the opener shows it gone. A refusal keeps the window
    // on the line, as stored.
    if (done == Outcome::Done || done == Outcome::Gone) lngRGTROMTAG = -1;
    bolSaveFailed = done == Outcome::Changed || done == Outcome::Failed;
}

// Gives no refusal when the order's row is not found, as there is then no status to judge.
std::optional<rt::core::Refusal> frmRGTRO04B::orderStatusRefusal()
{
    // The order's status as stored when the line lands: the materials window let the line's Add,
    // Edit or Delete go on on the status it showed, and another user may have closed the order since.
    rt::db::Recordset orders = dbRGT.openRecordset(QStringLiteral("RGTROLIST"));
    if (qvSeekValue(orders, QStringLiteral("RGTROTAG"),
                    {{Value::longValue(lngRGTROTAG), orders[QStringLiteral("RGTROTAG")]}})
            .isEmpty())
        return std::nullopt;
    return rt::repair::lockedStatusRefusal(qvNullCheck(orders[QStringLiteral("ROSTATUS")]).toString());
}

// The index is set before every seek because ShowItemBoxes searches the same recordset by ILCTAG.
// On success the row stays current for the caller to read.
bool frmRGTRO04B::locationFound(const QString& code)
{
    rsILCLIST.setIndex(QStringLiteral("ILCCODE"));
    rsILCLIST.seek(QStringLiteral("="), {Value(code)});
    return !rsILCLIST.noMatch();
}

// Both item indexes are searched by branch tag first and code second, so the values must be given
// in that order. A code is found only within the branch in lngILCTAG.
bool frmRGTRO04B::itemFound(const QString& index, const QString& code)
{
    rsINVENTORY.setIndex(index);
    rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngILCTAG), Value(code)});
    return !rsINVENTORY.noMatch();
}

bool frmRGTRO04B::lineItemFound()
{
    rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
    rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
    return !rsINVENTORY.noMatch();
}

// Needs rsINVENTORY on the line's item, so each caller runs lineItemFound first. If a line with 5
// stored is changed to 8 of the same item, 5 of them are already out of AVAILABLE; if it is
// changed to 8 of another item, none are.
QString frmRGTRO04B::stockRefusal()
{
    sngAVAILABLE = float(qvNullCheck(rsINVENTORY[QStringLiteral("AVAILABLE")]).toDouble());
    // The stored quantity was drawn from the stored item only.
    return quantityRefusal(dblQTY, dblStoredQTY, lngISNTAG == lngStoredISNTAG, sngAVAILABLE);
}

// Repeats the tests of the checks against the tables as they are at the save and returns the first
// refusal. It changes no box and no tag, so after a refusal the window still holds what the user
// entered.
std::optional<rt::core::Refusal> frmRGTRO04B::LineHolds()
{
    if (auto locked = orderStatusRefusal()) return locked;
    // A delete depends on the order's status alone: a line whose item or branch is gone can still
    // be removed.
    if (record_.deleting()) return std::nullopt;
    // In the checks' order, on what they found: another user may have deleted the branch or the
    // item, given its code to no item, or drawn its stock since.
    auto code = [this](TextBox* box) {
        // A box still holding a search request counts as blank here, just as the field checks pass
        // it over, so the "?" is not looked up as a code.
        const QString text = box->text().toUpper();
        return qvIsSearchRequest(text, bolLoaded) ? QString() : text;
    };
    const QString upc = code(txtUPCCODE), branch = code(txtILCCODE), part = code(txtPARTNO);
    if (lngILCTAG != 0 && qvIsNotBlank(upc) && !itemFound(QStringLiteral("INVUPCCODE"), upc))
        return rt::core::fieldRefusal(kMissingUPC, txtUPCCODE);
    if (qvIsNotBlank(branch) && !locationFound(branch))
        return rt::core::fieldRefusal(kMissingLocation + branch, txtILCCODE);
    if (lngILCTAG != 0 && qvIsNotBlank(part) && !itemFound(QStringLiteral("INVPARTNO"), part))
        return rt::core::fieldRefusal(kMissingPart, txtPARTNO);
    if (lngISNTAG != 0) {
        if (!lineItemFound()) return rt::core::fieldRefusal(kMissingItem, txtQTY);
        if (const QString refusal = stockRefusal(); !refusal.isEmpty()) return rt::core::fieldRefusal(refusal, txtQTY);
    }
    if (auto code = costCodesHold()) return code;
    // The combination the cross-reference check passed, or the user added, is still listed.
    if (!bolDIDEVOXREF) return std::nullopt;
    return cvlZYPCCXREFHolds(lngPROJTAG, intSITETYPE, intCONO, strJOBNO, formattedCostCode(0), formattedCostCode(1),
                             formattedCostCode(2), strCCNAME[0], strCCNAME[1], strCCNAME[2], rsZYPCCXREF);
}

void frmRGTRO04B::UnpostLine(rt::db::Recordset& rs)
{
    // The posting goes with the line, in its transaction; a refused removal keeps both.
    rt::db::Recordset inventory = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
    rt::db::Recordset invtrans = dbBNW.openRecordset(QStringLiteral("INVTRANS"));
    const QString refusal = unpostMaterialLine(inventory, invtrans, dbBNW, rs);
    if (!refusal.isEmpty()) throw Error(rt::db::errc::CouldNotUpdate, refusal);
}

// Hands lngRGTROMTAG back through the window tag, which tells the opener which line was worked on,
// or with the -1 that DeleteLine sets, that the line is gone. The tag must therefore hold its
// final value before the window closes.
void frmRGTRO04B::Form_Unload(int& cancel)
{
    (void)cancel;
    (void)qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTROMTAG);
    // The recordsets that only this window opens are let go before the base releases the tables it
    // shares.
    rsILCLIST = rsZYPCCXREF = rt::db::Recordset();
    releaseLineTables();
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTRO04B::SearchILCCODE()
{
    const QString found = cvlBNWILCLISTSearch(strDATAPATH);
    try {
        if (qvIsBlank(found)) {
            txtILCCODE->setText(strEntryILCCODE);
        } else {
            rsILCLIST.setBookmark(found);
            // Takes the tag straight from the picked row. The branch name and the remembered
            // setting follow when CheckILCCODE runs on the code now in the box.
            lngILCTAG = qvNullCheck(rsILCLIST[QStringLiteral("ILCTAG")]).toLong();
            txtILCCODE->setText(qvNullCheck(rsILCLIST[QStringLiteral("ILCCODE")]).toString());
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchILCCODE"), QString::number(e.number), e.description);
    }
    txtILCCODE->setFocus();
}

void frmRGTRO04B::SearchItem(TextBox* box)
{
    const bool upc = box == txtUPCCODE;
    // A reference, so that a pick below also updates the entry text of the box being searched. A
    // second lookup closed without a pick, with the box never left, then returns to the item
    // picked first.
    QString& entry = upc ? strEntryUPCCODE : strEntryPARTNO;
    const QString found = cvlBNWINVSearch(strDATAPATH, 0, lngILCTAG, 0, 0);
    try {
        if (qvIsBlank(found)) {
            box->setText(entry);
            box->setFocus();
            return;
        }
        rsINVENTORY.setBookmark(found);
        auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
        // lngISNTAG changes here but lngLastISNTAG does not. That difference is what makes the
        // check called below, or the branch for an item without a code, fill in the new item's
        // details.
        lngISNTAG = f("ISNTAG").toLong();
        bolInactive = f("INACTIVE").toBool();
        lblINACTIVE->setVisible(bolInactive);
        const QString code = f(upc ? "UPCCODE" : "PARTNO").toString();
        if (qvIsNotBlank(code)) {
            box->setText(code);
            entry = code;
            if (upc)
                CheckUPCCODE();
            else
                CheckPARTNO();
        } else {
            // An item without a code of the kind searched is taken as it stands; the checks take
            // the boxes' prices when they run.
            if (lngISNTAG != lngLastISNTAG) {
                txtUPCCODE->setText(f("UPCCODE").toString());
                txtPARTNO->setText(f("PARTNO").toString());
                txtUNIT->setText(f("UOM").toString());
                txtDESC->setText(f("Desc").toString());
                txtWHOLESALE->setText(formatted(f("WHOLESALE").toDouble(), QStringLiteral("#########.00")));
                // Here the item's own markup stands in when the order has none: an order markup of
                // 15 gives 15, while 0 with an item markup of 30 gives 30.
                sngMARKUP = sngROTMARKUP != 0 ? sngROTMARKUP : float(f("MARKUP").toDouble());
                txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
                txtUNITPRICE->setText(formatted(f("RETAIL").toDouble(), QStringLiteral("#########.00")));
                lngLastISNTAG = lngISNTAG;
            }
            if (upc)
                MsgBox(QStringLiteral("Warning - This item does not have a UPC Code."), vbOKOnly | vbInformation,
                       QStringLiteral("No UPC Code"));
            else
                MsgBox(QStringLiteral("Warning - This item does not have a Stock Number."), vbOKOnly | vbInformation,
                       QStringLiteral("No Stock Number"));
        }
    } catch (const Error& e) {
        qvShowError(name() + (upc ? QStringLiteral(" SearchUPCCODE") : QStringLiteral(" SearchPARTNO")),
                    QString::number(e.number), e.description);
    }
    box->setFocus();
}

// Asks whether the job's cost code combination is listed in the cross reference. An error is shown
// and counts as a refusal, so a combination that could not be checked is not saved.
bool frmRGTRO04B::DidEvoVerified(const QString codes[3])
{
    try {
        return cvlZYPCCXREFVerify(lngPROJTAG, intSITETYPE, intCONO, strJOBNO, codes[0], codes[1], codes[2],
                                  strCCNAME[0], strCCNAME[1], strCCNAME[2], rsCC[0], rsCC[1], rsCC[2], rsZYPCCXREF,
                                  strPROJCODE, strPROJNAME, strSITETYPETEXT, lngMAINHeight, lngMAINWidth);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" UpdateMaterialLine"), QString::number(e.number), e.description);
        return false;
    }
}
