/*
 * Edits, adds, shows or deletes one material line of a work order, with the record handling done
 * by MaterialLineWindow and its record_. The constructor builds the boxes, binds them to their
 * fields and hands over callbacks, through which a save runs the checks, takes a tag for a new
 * line, confirms the item and the cost codes, and writes what follows from the typed boxes. Two
 * tags steer the item: lngISNTAG is the line's present item and lngLoadISNTAG the one it was
 * loaded with, and a difference means a new item to store. On closing, lngRGTWOMTAG tells the
 * opener which line was worked on.
 */
#include "maint/frmRGTWO03B.h"

#include "maint/workorders.h"

#include "orderkinds/materiallines.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "customers/invsearch.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <algorithm>

using namespace rt::ui;
using namespace rt::kinds;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Endings of the cost code setting names: group 0 gives WOCOSTCODEA, group 2 WOCOSTCODEC.
const char* const kGroup[3] = {"A", "B", "C"};

}   // namespace

// The callbacks capture this while the base is still being built, when the labels and recordsets
// they use are not ready. They may therefore be stored by the base's constructor but not called
// from it.
frmRGTWO03B::frmRGTWO03B()
    : MaterialLineWindow(QStringLiteral("frmRGTWO03B"), Fields{kUNITFACT, kCOSTCODEA, kFDATE},
                         {.name =
                              [this](Recordset& rs) {
                                  return materialLineName(
                                      rs, rsINVENTORY, QStringLiteral("work order ") + lblRGTWONO->caption().trimmed());
                              },
                          .fill = [this](Recordset& rs) { ShowStoredLine(rs); },
                          .checks = [this](bool) { return LineChecked(); },
                          .prepareAdd = [this] { return TakeLineTag(); },
                          .writeRecord = [this](Recordset& rs, bool adding) { WriteLine(rs, adding); },
                          .saved = [this](bool adding) { LineSaved(adding); },
                          .reloaded = [this] { LineReloaded(); },
                          .holdsInside = [this](Recordset&) { return LineHolds(); }})
{
    setCaption(QStringLiteral("Equipment Maintenance Workorder - Material Line Item Data Entry"));
    setClientSize(9600, 7300);
    captionLabel(QStringLiteral("lblHRGTWONO"), {120, 120, 1800, 255}, QStringLiteral("Work Order No:"));
    lblRGTWONO = valueLabel(QStringLiteral("lblRGTWONO"), {2000, 120, 1500, 255});
    const char* rows[3][3] = {{"Equipment No:", "lblEQNO", "lblEQRNAME"},
                              {"Company Number:", "lblCONO", "lblCONAME"},
                              {"Job Number:", "lblJOBNO", "lblJOBNAME"}};
    // Addresses of the label members, so that the loop can set each of them.
    Label** values[3][2] = {{&lblEQNO, &lblEQRNAME}, {&lblCONO, &lblCONAME}, {&lblJOBNO, &lblJOBNAME}};
    for (int r = 0; r < 3; ++r) {
        const int y = 420 + 300 * r;
        // Adding 3 skips the "lbl" of the value's name, so the caption of "lblEQNO" is named
        // "lblHEQNO". The caption names matter, because captionLabel looks some of them up again
        // for the bindings.
        captionLabel(QStringLiteral("lblH") + QLatin1String(rows[r][1] + 3), {120, y, 1800, 255},
                     QString::fromLatin1(rows[r][0]));
        *values[r][0] = valueLabel(QString::fromLatin1(rows[r][1]), {2000, y, 1500, 255});
        *values[r][1] = valueLabel(QString::fromLatin1(rows[r][2]), {3600, y, 4500, 255});
    }

    // One y runs through all the row helpers, each moving it on to the next row, so the order of
    // these calls is the order on the window.
    int y = 1500;
    txtUPCCODE = fieldRow(QStringLiteral("txtUPCCODE"), QStringLiteral("UPC Code:"), 2000, 14, y);
    txtQTY = fieldRow(QStringLiteral("txtQTY"), QStringLiteral("Quantity:"), 1200, 10, y);
    txtUNIT = fieldRow(QStringLiteral("txtUNIT"), QStringLiteral("Unit of Measure:"), 700, 5, y);
    descriptionRow(y);
    txtUNITPRICE = fieldRow(QStringLiteral("txtUNITPRICE"), QStringLiteral("Unit Price:"), 1400, 12, y);
    txtUNITFACT = fieldRow(QStringLiteral("txtUNITFACT"), QStringLiteral("Unit Factor:"), 300, 1, y);
    amountLabel(y);
    costCodeRows(y);
    txtFDATE = fieldRow(QStringLiteral("txtFDATE"), QStringLiteral("Date:"), 1200, 10, y);
    commandRow({5600, 5600, 3800, 1000}, 6780, 4900, QStringLiteral("&Update"));
    cmdUPCCODESearch = searchButton(QStringLiteral("cmdUPCCODESearch"), txtUPCCODE);
    // The lookups are not in the tab order.
    for (QWidget* b : {static_cast<QWidget*>(cmdUPCCODESearch), static_cast<QWidget*>(cmdCCSearch[0]),
                       static_cast<QWidget*>(cmdCCSearch[1]), static_cast<QWidget*>(cmdCCSearch[2])})
        setTabStop(b, false);
    // Needs every box and button in the list to exist, including those made by descriptionRow,
    // costCodeRows and commandRow.
    setTabOrder({txtUPCCODE, txtQTY, txtUNIT, txtDESC, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1],
                 txtCOSTCODE[2], txtFDATE, cmdUpdateExit, cmdCancel, cmdUpdateStay});

    checkedField(txtUPCCODE, kUPCCODE, [this] { CheckUPCCODE(); });
    checkedField(txtQTY, kQTY, [this] { CheckQTY(); });
    // The unit and the description take any text, so they have a field number but no check.
    checkedField(txtUNIT, 3, {});
    checkedField(txtDESC, 10, {});
    checkedField(txtUNITPRICE, kUNITPRICE, [this] { CheckUNITPRICE(); });
    // The three cost codes have consecutive field numbers from kCOSTCODEA; g is captured by value
    // so that each box keeps its own group.
    for (int g = 0; g < 3; ++g) checkedField(txtCOSTCODE[g], kCOSTCODEA + g, [this, g] { CheckCOSTCODE(g); });
    checkedField(txtFDATE, kFDATE, [this] { CheckFDATE(); });
    // Kept for SearchUPCCODE, which puts this text back when the lookup is left without a choice,
    // since typing "?" has blanked the box by then.
    checks_->onEnter(txtUPCCODE, [this] { strUPCRestore = txtUPCCODE->text(); });
    // Set on every entry, so the special handling of the first key applies once per visit to the
    // box.
    checks_->onEnter(txtDESC, [this] { bolDescFirstKey = true; });
    wireLineWindow({txtQTY, txtUNIT, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2]});

    // The boxes and their fields, named as their captions read (the cost codes' follow the job).
    // The UPC code shows for the stored item, which its check or lookup changes; the quantity shows
    // in full when its pattern would round it, the price as a Single in its pattern (shownPrice). A
    // box left alone writes nothing.
    RecordBinding& fields = record_.binding();
    auto caption = [this](const char* name) { return captionLabel(name); };
    auto number = [](const QString& text) { return Value(quantityValue(text)); };
    // Bound without conversions, as the box shows a code while the field holds a tag:
    // ShowStoredLine fills the box and WriteLine stores the tag.
    fields.bind(RecordBinding::box(txtUPCCODE), QStringLiteral("ISNTAG"), caption("lblHUPCCODE"), {}, {});
    fields.bind(
        RecordBinding::box(txtQTY), QStringLiteral("QTY"), caption("lblHQTY"),
        [this](const Value& v) {
            // With whole quantities 12 shows as 12. Otherwise 2.5 fits the one-decimal pattern,
            // while 2.75 would be rounded by it and is shown in full.
            return bolWholeQty ? qvFormatNumber(Value(v.toDouble()), QStringLiteral("#######"))
                               : storedNumber(v.toDouble(), QStringLiteral("######.0"), 1);
        },
        number);
    fields.bind(RecordBinding::box(txtUNIT), QStringLiteral("UNIT"), caption("lblHUNIT"), RecordBinding::asText,
                [](const QString& text) { return Value(text.left(5)); });
    fields.bind(RecordBinding::box(txtDESC), QStringLiteral("Desc"), caption("lblHDESC"));
    fields.bind(
        RecordBinding::box(txtUNITPRICE), QStringLiteral("UNITPRICE"), caption("lblHUNITPRICE"),
        [](const Value& v) { return shownPrice(v.toDouble()); }, number);
    // The date stored is strFDATE as CheckFDATE left it, not the raw text of the box. The lambda
    // reads it when the value is asked for, so it gets the latest checked date.
    bindFactorCodesAndDate(fields, [this] { return Value(strFDATE); });
    declareFollowers(fields, {});

    // "?" or "/" typed first blanks the box and opens the inventory lookup.
    connect(txtUPCCODE, &QLineEdit::textEdited, this, [this] {
        if (!qvIsSearchRequest(txtUPCCODE->text(), bolLoaded)) return;
        // Blanked with spaces to the box's length of 14. Setting the text from code does not raise
        // textEdited, so this handler does not call itself.
        txtUPCCODE->setText(QString(14, u' '));
        SearchUPCCODE();
    });
    connect(cmdUPCCODESearch, &QPushButton::clicked, this, [this] { SearchUPCCODE(); });
    onKeyPress(txtUPCCODE, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    // Enter as the first key leaves the description; after another key it starts a new line.
    onKeyPress(txtDESC, [this](int& keyAscii) {
        if (!bolDescFirstKey) return;
        bolDescFirstKey = false;
        qvFilterKey(keyAscii, false, false);
    });
}

// Turns a field number into its box. The cost codes are consecutive, so the number less kCOSTCODEA
// is the index, 0 to 2. The unit and the description have no check to report an error and give
// null.
QWidget* frmRGTWO03B::fieldControl(int number) const
{
    switch (number) {
    case kUPCCODE: return txtUPCCODE;
    case kQTY: return txtQTY;
    case kUNITPRICE: return txtUNITPRICE;
    case kUNITFACT: return txtUNITFACT;
    case kCOSTCODEA:
    case kCOSTCODEA + 1:
    case kCOSTCODEA + 2: return txtCOSTCODE[number - kCOSTCODEA];
    case kFDATE: return txtFDATE;
    default: return nullptr;
    }
}

// ---- load, unload -----------------------------------------------------------------------------------

void frmRGTWO03B::Form_Load()
{
    bolDBOpened = false;
    // Stays false until the load has finished; SaveMaterialLine does nothing but deletes before
    // then.
    bolLoaded = false;
    try {
        // The tables come first, as the settings, the inventory and the line itself are read from
        // them.
        openLineTables(QStringLiteral("RGTWOMAT"));
        readJobAndSettings();
        SetUpMode(QStringLiteral("Equipment Maintenance Work Order - Materials"), {cmdUPCCODESearch});
        if (record_.deleting()) {
            // As narrow as Cancel, its right edge kept.
            const int right = rt::ui::left(cmdUpdateExit) + rt::ui::width(cmdUpdateExit);
            rt::ui::move(cmdUpdateExit, right - rt::ui::width(cmdCancel), rt::ui::top(cmdUpdateExit),
                         rt::ui::width(cmdCancel), rt::ui::height(cmdUpdateExit));
        }
        // With no changes allowed, Cancel comes first in the tab order, ahead of the boxes, and
        // the Update button that keeps the window open is not in the list.
        if (!bolChangesAllowed)
            setTabOrder({cmdCancel, cmdUpdateExit, txtUPCCODE, txtQTY, txtUNIT, txtDESC, txtUNITPRICE, txtUNITFACT,
                         txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2], txtFDATE});
        // The recordset and the document are given to record_ before it starts or loads a line.
        record_.setRecordset(&rsLines);
        record_.setDocument(RecordEdit::documentOf(dbRGT, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOTAG"),
                                                   lngRGTWOTAG, QStringLiteral("RGTWONO"), QStringLiteral("Work Order")));
        if (record_.adding()) {
            PrepareNewLine();
            txtUPCCODE->setText(QString(14, u' '));
            // PrepareNewLine has just set lngISNTAG to zero, so the first item found counts as a
            // change and CheckUPCCODE fills in its unit, description and price.
            lngLoadISNTAG = lngISNTAG;
            showCostCodes();
            record_.startAdd();
        } else {
            record_.load(strWOMBookmark);
        }
        // Reached only when every step above has succeeded; after an error the flag stays false
        // and nothing typed can be saved.
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTWO03B::ShowStoredLine(Recordset& rs)
{
    auto f = [&rs](const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]); };
    // Both tags start equal, which stands for an unchanged item. Only a code that is typed or
    // looked up makes them differ.
    lngISNTAG = lngLoadISNTAG = f("ISNTAG").toLong();
    dblAMOUNT = f("AMOUNT").toDouble();
    lblDAmount->setCaption(qvFormatNumber(Value(dblAMOUNT), QStringLiteral("##,###,###.00")));
    // The dates stand as stored until the date box is checked.
    strFDATE = f("FDATE").toString();
    strLDATE = f("LDATE").toString();
    txtUPCCODE->setText(QString(14, u' '));
    // A tag of zero means the line has no item. The box also stays blank when the inventory no
    // longer holds the item, but lngISNTAG keeps the tag, and since the checks pass over a blank
    // code the line keeps its item.
    if (lngISNTAG != 0) {
        // The index is set again before each seek, because upcFound puts the same recordset on the
        // UPC code index.
        rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
        rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
        if (!rsINVENTORY.noMatch()) txtUPCCODE->setText(qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString());
    }
    showCostCodes();
}

// Fills the boxes with a new line's starting values: blanks to each box's length, the work order's
// start date, and the cost codes that LineSaved stored at the last save.
void frmRGTWO03B::PrepareNewLine()
{
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("WOCOSTCODE") + QLatin1String(kGroup[g])).toString());
    // No item yet; a line may also be saved this way, as a blank UPC code is accepted.
    lngISNTAG = 0;
    txtQTY->setText(QString(10, u' '));
    txtUNIT->setText(QString(5, u' '));
    txtDESC->setText(QString());
    txtUNITPRICE->setText(QString(12, u' '));
    txtUNITFACT->setText(kBlank);
    lblDAmount->setCaption(QString(12, u' '));
    txtFDATE->setText(strWOFSTART);
}

// Closing reports lngRGTWOMTAG to the opener through intWINTAG, so LineSaved and DeleteLine must
// have set it by then. The tables are released afterwards.
void frmRGTWO03B::Form_Unload(int& cancel)
{
    (void)cancel;
    (void)qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTWOMTAG);
    releaseLineTables();
}

// ---- entering fields and the checks -------------------------------------------------------------------

void frmRGTWO03B::CheckUPCCODE()
{
    // A blank code keeps the line's item.
    if (qvIsSearchRequest(txtUPCCODE->text(), bolLoaded) || qvIsBlank(txtUPCCODE->text())) return;
    // Codes are sought in capitals, here and in LineHolds, so that both look for the same text.
    const QString code = txtUPCCODE->text().toUpper();
    txtUPCCODE->setText(code);
    if (!upcFound(code)) {
        // The line's item tag is left as it was; the pending error is what stops the save.
        pending_->SetPendingError(kUPCCODE, QStringLiteral("Cannot Find Above UPC Code."));
        return;
    }
    // Reads the row on which upcFound has just left rsINVENTORY, so no other seek may come between
    // the two.
    auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
    lngISNTAG = f("ISNTAG").toLong();
    // Only an item other than the loaded one brings its own unit, description and price. With item
    // 52 loaded, checking its code again leaves the stored price alone, while a code that leads to
    // item 60 replaces it.
    if (lngISNTAG != lngLoadISNTAG) {
        txtUNIT->setText(f("UOM").toString());
        txtDESC->setText(f("Desc").toString());
        txtUNITPRICE->setText(qvFormatNumber(f("RETAIL"), QStringLiteral("#########.00")));
    }
    clearError(txtUPCCODE, kUPCCODE);
}

void frmRGTWO03B::CheckQTY()
{
    if (!CheckNumberField(txtQTY, kQTY)) return;
    clearError(txtQTY, kQTY);
    const double qty = quantityValue(txtQTY->text());
    // With whole quantities 2.6 becomes 3, and the box shows it. Zero is left as typed, since a
    // pattern of # signs alone has no digit to show for it.
    if (bolWholeQty && qty != 0) txtQTY->setText(qvFormatNumber(Value(qvRound(qty, 0)), QStringLiteral("#######")));
    // Without a price there is nothing to multiply; the amount then waits for CheckUNITPRICE.
    if (qvIsNotBlank(txtUNITPRICE->text())) CalcAmount();
}

void frmRGTWO03B::CheckUNITPRICE()
{
    if (!CheckNumberField(txtUNITPRICE, kUNITPRICE)) return;
    clearError(txtUNITPRICE, kUNITPRICE);
    CalcAmount();
}

void frmRGTWO03B::CheckCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    // A blank code is accepted as it stands; an error noted before stays until a code passes.
    if (qvIsSearchRequest(box->text(), bolLoaded) || qvIsBlank(box->text())) return;
    // Formatted before the lookup, so the box, the description and any error message all use the
    // same form of the code.
    const QString code = formattedCostCode(g);
    box->setText(code);
    const std::optional<QString> description = costCodeDescription(g, code);
    // Runs before the test for a missing code, so the description of an earlier code does not stay
    // beside one that was not found.
    lblDESC[g]->setCaption(description.value_or(kBlank));
    if (!description) {
        pending_->SetPendingError(kCOSTCODEA + g, missingCostCode(g, code));
        return;
    }
    clearError(box, kCOSTCODEA + g);
}

void frmRGTWO03B::CheckFDATE()
{
    if (qvIsBlank(txtFDATE->text())) {
        // A blank date is stored blank, not as the date of an earlier save.
        strFDATE.clear();
        strLDATE.clear();
        clearError(txtFDATE, kFDATE);
        return;
    }
    // A blank result means the text could not be read as a date. The two stored strings then keep
    // their earlier values, and the pending error holds back the save.
    const QString date = qvFormatDate(txtFDATE->text());
    if (qvIsBlank(date)) {
        pending_->SetPendingError(kFDATE, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return;
    }
    strFDATE = date;
    // The date is kept twice, as text and as a key, and the two must change together: the binding
    // stores strFDATE, and WriteLine stores strLDATE.
    strLDATE = qvMakeDateKey(date);
    txtFDATE->setText(date);
    clearError(txtFDATE, kFDATE);
}

// ---- the save ----------------------------------------------------------------------------------------

void frmRGTWO03B::SaveMaterialLine()
{
    // Cleared at the start so that the failure of an earlier attempt is not taken for this one's.
    bolSaveFailed = false;
    // Asked before bolChangesAllowed, so deleting does not depend on that flag.
    if (record_.deleting()) {
        DeleteLine();
        return;
    }
    if (!bolChangesAllowed || !bolLoaded) return;
    using Outcome = rt::kinds::RecordWindow::Outcome;
    const Outcome done = record_.update();
    // A line that another user changed or deleted counts as a failed save here, whereas DeleteLine
    // takes a line already gone as the result it wanted.
    bolSaveFailed = done == Outcome::Failed || done == Outcome::Changed || done == Outcome::Gone;
}

bool frmRGTWO03B::LineChecked()
{
    // A field's error refuses the save with the error list (the record window's).
    runChecks({[this] { CheckUPCCODE(); }, [this] { CheckQTY(); }, [this] { CheckUNITPRICE(); },
               [this] { CheckUNITFACT(); }, [this] { CheckCOSTCODE(0); }, [this] { CheckCOSTCODE(1); },
               [this] { CheckCOSTCODE(2); }, [this] { CheckFDATE(); }});
    return true;
}

// A successful seek leaves rsINVENTORY on the item, and CheckUPCCODE and LineHolds read its fields
// from there.
bool frmRGTWO03B::upcFound(const QString& code)
{
    // Any location's item: the work order has no branch.
    rsINVENTORY.setIndex(QStringLiteral("INVUPC"));
    rsINVENTORY.seek(QStringLiteral("="), {Value(code)});
    return !rsINVENTORY.noMatch();
}

std::optional<rt::core::Refusal> frmRGTWO03B::LineHolds()
{
    // A line may be deleted whatever has become of its item or cost codes.
    if (record_.deleting()) return std::nullopt;
    // The item the UPC code's check found is the one the code names as the line lands: another
    // user may have deleted it, or given the code to another item, since.
    const QString code = txtUPCCODE->text().toUpper();
    // The tests run from left to right, so the tag is read only after upcFound has found a row. If
    // the check found item 60 and the code now leads to item 75, the save is refused. A blank code
    // passes, as it does in CheckUPCCODE.
    if (qvIsNotBlank(code) && !qvIsSearchRequest(code, bolLoaded) &&
        (!upcFound(code) || qvNullCheck(rsINVENTORY[QStringLiteral("ISNTAG")]).toLong() != lngISNTAG))
        return rt::core::fieldRefusal(QStringLiteral("Cannot Find Above UPC Code."), txtUPCCODE);
    return costCodesHold();
}

bool frmRGTWO03B::TakeLineTag()
{
    // The tag is taken before the record is written and kept in lngNewTag for WriteLine and
    // LineSaved.
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTWOMTAG"), QStringLiteral("CVLRGT"),
                            QStringLiteral("RGTTAGS"), lngUSERTAG);
    // No tag, no line: the allocation has shown its own message.
    return lngNewTag != 0;
}

void frmRGTWO03B::WriteLine(Recordset& rs, bool adding)
{
    // The line's own tag and its work order are written once, on adding; an edit leaves both as
    // they are.
    if (adding) {
        rs[QStringLiteral("RGTWOMTAG")].setValue(Value::longValue(lngNewTag));
        rs[QStringLiteral("RGTWOTAG")].setValue(Value::longValue(lngRGTWOTAG));
    }
    // An item typed or picked; what follows from a box is written with it: the amount with its
    // quantity, price or factor.
    if (adding || lngISNTAG != lngLoadISNTAG) rs[QStringLiteral("ISNTAG")].setValue(Value::longValue(lngISNTAG));
    const RecordBinding& fields = record_.binding();
    // True for every group of boxes on a new line, and on an edit when at least one box of the
    // group was typed in, so derived fields are not rewritten without cause.
    auto typed = [&](std::initializer_list<QWidget*> boxes) {
        return adding || std::any_of(boxes.begin(), boxes.end(), [&](QWidget* b) { return fields.typed(b); });
    };
    // One typed box is enough: with only the quantity changed from 2 to 3, the stored amount must
    // change too.
    if (typed({txtQTY, txtUNITPRICE, txtUNITFACT})) rs[QStringLiteral("AMOUNT")].setValue(Value(dblAMOUNT));
    // The short description is derived from the full one, so it is written only along with it.
    if (typed({txtDESC})) rs[QStringLiteral("SHORTDESC")].setValue(Value(shortDescription(txtDESC->text())));
    // The key goes with the date box, so that FDATE and LDATE do not drift apart.
    if (typed({txtFDATE})) rs[QStringLiteral("LDATE")].setValue(Value(strLDATE));
}

void frmRGTWO03B::LineSaved(bool adding)
{
    // From here on the window stands for the stored line, and closing reports the new tag to the
    // opener.
    if (adding) lngRGTWOMTAG = lngNewTag;
    // Remembers the codes after an edit as well as an add. A line saved with a blank code makes
    // the next new line start from that value as well.
    for (int g = 0; g < 3; ++g)
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("WOCOSTCODE") + QLatin1String(kGroup[g]),
                          Value(formattedCostCode(g)));
}

void frmRGTWO03B::LineReloaded()
{
    // The boxes show the line as another user stored it beside the typing: the amount follows
    // what they show.
    CheckUNITFACT();
}

void frmRGTWO03B::DeleteLine()
{
    using Outcome = rt::kinds::RecordWindow::Outcome;
    // The outcome covers the answer as well as the deletion; one that is neither done, gone,
    // changed nor failed sets neither the tag nor the failure flag.
    const Outcome done = record_.remove(QStringLiteral("OK to Delete this Material Line Item?"),
                                        QStringLiteral("Confirm Delete"), vbYesNo);
    // Deleted, or by another user meanwhile: the opener shows it gone. A refusal keeps the window
    // on the line, as stored.
    if (done == Outcome::Done || done == Outcome::Gone) lngRGTWOMTAG = -1;
    bolSaveFailed = done == Outcome::Changed || done == Outcome::Failed;
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTWO03B::SearchUPCCODE()
{
    // Gives the bookmark of the chosen item, or a blank when none was chosen.
    const QString found = cvlBNWINVSearch(strDATAPATH, 0, 0, 0, 0);
    try {
        if (qvIsBlank(found)) {
            // Goes back to the text the box had on entry, or to the code of the last successful
            // lookup since.
            txtUPCCODE->setText(strUPCRestore);
        } else {
            rsINVENTORY.setBookmark(found);
            // Taken before the code is looked at, so an item without a UPC code is noted as well.
            lngISNTAG = qvNullCheck(rsINVENTORY[QStringLiteral("ISNTAG")]).toLong();
            const QString code = qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString();
            if (qvIsBlank(code)) {
                MsgBox(QStringLiteral("Warning - This item does not have a UPC Code."), vbOKOnly | vbInformation,
                       QStringLiteral("No UPC Code"));
            } else {
                txtUPCCODE->setText(code);
                // A later lookup left without a choice now returns to this code and not to the one
                // before it.
                strUPCRestore = code;
                // Runs the same check as typing the code would, so the item's unit, description
                // and price come in and an earlier error is cleared.
                CheckUPCCODE();
            }
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchUPCCODE"), QString::number(e.number), e.description);
    }
    // Reached after a choice, no choice or an error alike, since the lookup had taken the focus
    // from the box.
    txtUPCCODE->setFocus();
}
