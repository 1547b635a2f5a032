/*
 * Builds the controls of a material line window and supplies the checks, lookups and table
 * handling it runs on. The order of calls matters: the row builders and commandRow create the
 * boxes, wireLineWindow attaches checks and buttons to them, openLineTables opens the data, and
 * readJobAndSettings then loads the job's cost code formats that every cost code lookup depends
 * on. SetUpMode adapts the window to the update mode. A field check that fails leaves its message
 * in pending_, from where a later ShowPendingError moves it into bwErrorBox1, and SaveRefused
 * reads that box together with bolSaveFailed to decide whether the window may close.
 */
#include "orderkinds/materiallinewindow.h"

#include "orderkinds/materiallines.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/typednumber.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

namespace {

// Index g stands for the same cost code group in every array here; the letter completes control
// names, field names and table names, so g = 1 gives txtCOSTCODEB, DESCB and CCBLIST.
const char* const kMatLineGroup[3] = {"A", "B", "C"};

}   // namespace

MaterialLineWindow::MaterialLineWindow(const QString& name, const Fields& fields, rt::kinds::RecordWindow::Hooks hooks)
    : Form(name), fields_(fields), record_(*this, std::move(hooks))
{
}

MaterialLineWindow::~MaterialLineWindow() = default;

// ---- building -----------------------------------------------------------------------------------------

Label* MaterialLineWindow::captionLabel(const QString& name, const Tw& at, const QString& text)
{
    Label* l = addLabel(name, at, text);
    l->setTextAlign(vbRightJustify);
    return l;
}

Label* MaterialLineWindow::valueLabel(const QString& name, const Tw& at)
{
    Label* l = addLabel(name, at);
    l->setBorderStyle(1);
    return l;
}

// Adds a caption and its box at y and moves y on to the next row. The caption's name comes from
// the box's name without its three-letter prefix, so txtQTY gets lblHQTY; captionLabel(const
// char*) later finds it by that name, so renaming a box also changes the name to look up.
TextBox* MaterialLineWindow::fieldRow(const QString& name, const QString& caption, int width, int maxLength, int& y)
{
    captionLabel(QStringLiteral("lblH") + name.mid(3), {120, y, 1800, 255}, caption);
    TextBox* box = addTextBox(name, {2000, y, width, 285}, maxLength);
    y += 360;
    return box;
}

void MaterialLineWindow::descriptionRow(int& y)
{
    captionLabel(QStringLiteral("lblHDESC"), {120, y, 1800, 255}, QStringLiteral("Description:"));
    txtDESC = addMemoBox(QStringLiteral("txtDESC"), {2000, y, 6000, 700});
    txtDESC->setToolTip(QStringLiteral(
        "<Enter> key will exit this field until another character is typed, then <Enter> starts a new line"));
    y += 780;
}

// Sits on the row above y, since fieldRow has already advanced y by 360. Call it straight after
// the fieldRow it shares a line with; y itself does not move.
void MaterialLineWindow::amountLabel(int y)
{
    captionLabel(QStringLiteral("lblHDAmount"), {3600, y - 360, 1000, 255}, QStringLiteral("Amount:"));
    lblDAmount = valueLabel(QStringLiteral("lblDAmount"), {4660, y - 360, 1600, 285});
    lblDAmount->setTextAlign(vbRightJustify);
}

void MaterialLineWindow::costCodeRows(int& y)
{
    for (int g = 0; g < 3; ++g) {
        const QString n = QString::fromLatin1(kMatLineGroup[g]);
        // The caption stays empty until readJobAndSettings knows the job's name for the group.
        lblCC[g] = captionLabel(QStringLiteral("lblCC") + n, {120, y, 1800, 255}, QString());
        txtCOSTCODE[g] = addTextBox(QStringLiteral("txtCOSTCODE") + n, {2000, y, 1800, 285}, 15);
        lblDESC[g] = valueLabel(QStringLiteral("lblDESC") + n, {4140, y, 4000, 285});
        cmdCCSearch[g] = searchButton(QStringLiteral("cmdCC") + n + QStringLiteral("Search"), txtCOSTCODE[g]);
        y += 360;
    }
}

void MaterialLineWindow::commandRow(const Tw& errors, int top, int left, const QString& stayCaption)
{
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), errors);
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {left, top, 1500, 375},
                              QStringLiteral("&Update and Exit"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {left + 1600, top, 1200, 375}, QStringLiteral("E&xit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {left + 2900, top, 1500, 375}, stayCaption);
}

// Placed from the box's own position, so the box must have its final geometry first. For a cost
// code box at 2000 and 1800 wide the button starts at 3830 and ends at 4100, just before the
// description label at 4140.
CommandButton* MaterialLineWindow::searchButton(const QString& name, TextBox* box)
{
    CommandButton* b =
        addButton(name, {rt::ui::left(box) + rt::ui::width(box) + 30, rt::ui::top(box), 270, 285}, QStringLiteral("="));
    b->setToolTip(QStringLiteral("Click to Display Search Window"));
    return b;
}

// The first call creates pending_ and checks_, and pending_ is handed bwErrorBox1 at that moment,
// so commandRow must have run before any field is registered.
void MaterialLineWindow::checkedField(QWidget* box, int number, std::function<void()> check)
{
    if (!checks_) {
        pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                       [this](int n) { return fieldControl(n); });
        checks_ = new FieldChecks(*this);
    }
    checks_->addField(box, number, [this, check] {
        // An error still waiting from an earlier check is shown before this check can set its own.
        // The answer is true whatever the check finds; a failure travels through pending_ instead.
        pending_->ShowPendingError();
        if (check) check();
        return true;
    });
}

// Needs all boxes and command buttons to exist. The handlers read bolLoaded, bolChangesAllowed and
// bolUpperCase when they run, so these may still be set after the wiring.
void MaterialLineWindow::wireLineWindow(std::initializer_list<TextBox*> upperCase)
{
    checkedField(txtUNITFACT, fields_.unitFact, [this] { CheckUNITFACT(); });
    checks_->setBeforeEnter([this](QWidget*) { pending_->ShowPendingError(); });
    // An error the left box's check found shows as this box is entered.
    checks_->setAfterEnter([this](QWidget* box) {
        pending_->ShowPendingError();
        EnterField(box);
    });
    checks_->setUpdateButton(cmdUpdateExit, [this] { return bolChangesAllowed; });
    checks_->setActive([this] { return bolLoaded; });
    for (int g = 0; g < 3; ++g) {
        TextBox* box = txtCOSTCODE[g];
        // "?" or "/" typed first blanks the box and opens its lookup.
        connect(box, &QLineEdit::textEdited, this, [this, box, g] {
            if (!qvIsSearchRequest(box->text(), bolLoaded)) return;
            // Qt emits textEdited for the user's typing only, so blanking the box here does not
            // call this handler again.
            box->setText(QString(15, u' '));
            SearchCOSTCODE(g);
        });
        connect(cmdCCSearch[g], &QPushButton::clicked, this, [this, g] { SearchCOSTCODE(g); });
    }
    for (TextBox* box : upperCase)
        onKeyPress(box, [this](int& keyAscii) { qvFilterKey(keyAscii, bolUpperCase, false); });
    onKeyPress(txtFDATE, [this](int& keyAscii) {
        // A key that qvApplyDateKey turns into a date replaces the whole text, and clearing
        // keyAscii keeps the key itself from being typed into the new date. Other keys go through
        // the ordinary filter.
        const QString date = qvApplyDateKey(keyAscii, txtFDATE->text());
        if (qvIsNotBlank(date)) {
            txtFDATE->setText(date);
            keyAscii = 0;
            return;
        }
        qvFilterKey(keyAscii, false, false);
    });
    // A failure's box names the button the user clicked.
    connect(cmdUpdateStay, &QPushButton::clicked, this, [this] {
        record_.setHandler(QStringLiteral("cmdUpdateStay_Click()"));
        // Cleared before each save, because SaveRefused would otherwise still count the failure of
        // an earlier attempt.
        bolSaveFailed = false;
        SaveLine();
        cmdCancel->setFocus();
    });
    connect(cmdUpdateExit, &QPushButton::clicked, this, [this] {
        // A delete skips the field checks, and afterwards only bolSaveFailed or a refusal inside
        // the write keeps the window open; a field error still listed in the box does not count
        // for it.
        const bool deleting = record_.deleting();
        if (!deleting && !checks_->confirmUpdate()) return;
        record_.setHandler(QStringLiteral("cmdUpdateExit_Click()"));
        bolSaveFailed = false;
        SaveLine();
        // A check refused inside the write, a delete's too: nothing was written, and the window
        // stays on the line as stored.
        if (record_.refusedInside() || (deleting ? bolSaveFailed : SaveRefused()))
            cmdCancel->setFocus();
        else
            unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &MaterialLineWindow::cmdCancel_Click);
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
}

bool MaterialLineWindow::SaveRefused() const { return bwErrorBox1->HasErrors() || bolSaveFailed; }

// ---- load and unload ----------------------------------------------------------------------------------

void MaterialLineWindow::openLineTables(const QString& lineTable)
{
    auto open = [](rt::db::Workspace& w, rt::db::Database& d, const char* name, const QString& path) {
        rt::kinds::openOwnDatabase(w, d, QString::fromLatin1(name), path);
    };
    // The lines, the job tables and the inventory share the workspace wksRGT, so one transaction
    // of it can cover a line and its inventory posting. Settings live in workspaces of their own,
    // outside that transaction.
    open(wksRGT, dbRGT, "wksRGT", strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
    dbMAIN = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
    dbBNW = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
    open(wksSYS, dbSYS, "wksSYS", strDATAPATH + QStringLiteral("\\CVLSYS.mdb"));
    open(wksUSER, dbUSER, "wksUSER", strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
    bolDBOpened = true;
    rsLines = dbRGT.openRecordset(lineTable);
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    for (int g = 0; g < 3; ++g)
        rsCC[g] = dbMAIN.openRecordset(QStringLiteral("CC") + QLatin1String(kMatLineGroup[g]) + QStringLiteral("LIST"));
    rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
    rsSYSSETTINGS = dbSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
    bwErrorBox1->setVisible(false);
    // Taken from the quantity box before any check has coloured it; clearError and cmdCancel_Click
    // restore boxes to this colour, so read it before the first error.
    lngNormalColor = backColor(txtQTY);
}

// Lets go in the order of dependence: recordsets, then databases, then workspaces. The isOpen test
// makes a second call harmless for workspaces already closed.
void MaterialLineWindow::releaseLineTables()
{
    rsLines = rsJOBLIST = rsINVENTORY = rsSYSSETTINGS = rsRGTSETTINGS = rt::db::Recordset();
    for (auto& rs : rsCC) rs = rt::db::Recordset();
    dbRGT = dbMAIN = dbBNW = dbSYS = dbUSER = rt::db::Database();
    if (bolDBOpened)
        for (rt::db::Workspace* w : {&wksRGT, &wksSYS, &wksUSER})
            if (w->isOpen()) w->close();
}

void MaterialLineWindow::readJobAndSettings()
{
    // Without a job bookmark the job's number, names and formats keep their present values, and
    // groups without a name are captioned N/A below.
    if (qvIsNotBlank(strJobBookmark)) {
        rsJOBLIST.setBookmark(strJobBookmark);
        intCONO = qvNullCheck(rsJOBLIST[QStringLiteral("CONO")]).toInteger();
        strJOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
        for (int g = 0; g < 3; ++g) {
            const QString n = QLatin1String(kMatLineGroup[g]);
            strCCNAME[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + n]).toString();
            strCCTYPE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + n]).toString();
            intCCSIZE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + n]).toInteger();
        }
    }
    for (int g = 0; g < 3; ++g)
        lblCC[g]->setCaption(qvIsBlank(strCCNAME[g]) ? QStringLiteral("N/A") : strCCNAME[g].trimmed() + QLatin1Char(':'));
    // With no settings row both flags stay as they were.
    if (rsSYSSETTINGS.recordCount() > 0) {
        rsSYSSETTINGS.moveFirst();
        bolWholeQty = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWNODECIMAL")]).toLong() == 1;
        bolUpperCase = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWUCASEONLY")]).toLong() == 1;
    }
}

void MaterialLineWindow::SetUpMode(const QString& caption, std::initializer_list<QWidget*> lookups)
{
    // The mode goes in first because changesAllowed is asked of record_ afterwards; strUpdateMode
    // must be set before this call.
    record_.setMode(strUpdateMode);
    record_.setExitButton(cmdCancel);
    record_.setErrorBox(bwErrorBox1, [this](int number) {
        QWidget* field = fieldControl(number);
        // An error number that belongs to no control leads to the quantity box.
        return field ? field : txtQTY;
    });
    bolChangesAllowed = record_.changesAllowed();
    record_.setLooks(rt::kinds::modeLooks(caption + QStringLiteral(" Line Item"), cmdUpdateExit->caption()),
                     cmdUpdateExit, cmdCancel);
    record_.showLooks();
    cmdUpdateStay->setVisible(bolChangesAllowed);
    for (QWidget* b : lookups) b->setVisible(bolChangesAllowed);
    for (CommandButton* b : cmdCCSearch) b->setVisible(bolChangesAllowed);
    if (!bolChangesAllowed) cmdCancel->setFocus();
}

// Seeks the code under the current job and reads the description from the row the seek leaves
// rsCC[g] on. Nothing means the code does not exist, whereas a code stored without a description
// answers an empty text; callers must keep the two apart.
std::optional<QString> MaterialLineWindow::costCodeDescription(int g, const QString& code)
{
    const QString n = QLatin1String(kMatLineGroup[g]);
    const QString found = qvSeek(rsCC[g], QStringLiteral("CC") + n + QStringLiteral("LIST"),
                                 {{Value::integer(intCONO), rsCC[g][QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsCC[g][QStringLiteral("JOBNO")]},
                                  {Value(code), rsCC[g][QStringLiteral("COSTCODE") + n]}});
    if (qvIsBlank(found)) return std::nullopt;
    return qvNullCheck(rsCC[g][QStringLiteral("DESC") + n]).toString();
}

// The one form of a code used for seeking, showing and storing, so a code that passed its lookup
// is stored exactly as it was found. It depends on the type and size read by readJobAndSettings.
QString MaterialLineWindow::formattedCostCode(int g) const
{
    return qvFormatColumn(txtCOSTCODE[g]->text(), strCCTYPE[g], intCCSIZE[g], false);
}

QString MaterialLineWindow::missingCostCode(int g, const QString& code) const
{
    return QStringLiteral("Cannot Find ") + strCCNAME[g].trimmed() + QStringLiteral(": ") + code.trimmed();
}

// Looks the codes up afresh rather than relying on the descriptions on screen. Blank codes pass,
// and the first missing one in the order A, B, C is refused with its box.
std::optional<rt::core::Refusal> MaterialLineWindow::costCodesHold()
{
    for (int g = 0; g < 3; ++g) {
        const QString code = formattedCostCode(g);
        if (qvIsNotBlank(code) && !costCodeDescription(g, code))
            return rt::core::fieldRefusal(missingCostCode(g, code), txtCOSTCODE[g]);
    }
    return std::nullopt;
}

// The name must match one given by fieldRow, descriptionRow or amountLabel, such as lblHFDATE for
// txtFDATE.
RecordBinding::Label MaterialLineWindow::captionLabel(const char* name) const
{
    return RecordBinding::captionOf(findChild<Label*>(QString::fromLatin1(name)));
}

void MaterialLineWindow::bindFactorCodesAndDate(RecordBinding& fields, const std::function<Value()>& date)
{
    static const char* const group[3] = {"A", "B", "C"};
    fields.bind(RecordBinding::box(txtUNITFACT), QStringLiteral("UNITFACT"), captionLabel("lblHUNITFACT"),
                RecordBinding::asText, [](const QString& text) { return Value(text.left(1)); });
    for (int g = 0; g < 3; ++g)
        fields.bind(RecordBinding::box(txtCOSTCODE[g]), QStringLiteral("COSTCODE") + QLatin1String(group[g]),
                    RecordBinding::captionOf(lblCC[g]), RecordBinding::asText,
                    [this, g](const QString&) { return Value(formattedCostCode(g)); });
    fields.bind(RecordBinding::box(txtFDATE), QStringLiteral("FDATE"), captionLabel("lblHFDATE"), RecordBinding::asText,
                [date](const QString&) { return date(); });
}

// Names the stored fields that follow from others: a change of QTY, UNITPRICE or UNITFACT carries
// AMOUNT with it. SHORTDESC and LDATE have no box of their own and borrow the caption of the field
// they are derived from.
void MaterialLineWindow::declareFollowers(RecordBinding& fields, const std::function<Value()>& amount)
{
    fields.computed(QStringLiteral("AMOUNT"), captionLabel("lblHDAmount"),
                    {QStringLiteral("QTY"), QStringLiteral("UNITPRICE"), QStringLiteral("UNITFACT")}, amount);
    fields.computed(QStringLiteral("SHORTDESC"), captionLabel("lblHDESC"), {QStringLiteral("Desc")});
    fields.computed(QStringLiteral("LDATE"), captionLabel("lblHFDATE"), {QStringLiteral("FDATE")});
}

void MaterialLineWindow::showCostCodes()
{
    for (int g = 0; g < 3; ++g) {
        if (qvIsBlank(txtCOSTCODE[g]->text())) continue;
        // Formatted first, since the lookup on the next line reads the box. A code that is not
        // found shows 30 question marks instead of raising an error.
        txtCOSTCODE[g]->setText(formattedCostCode(g));
        lblDESC[g]->setCaption(costCodeDescription(g, txtCOSTCODE[g]->text()).value_or(QString(30, u'?')));
    }
}

// ---- the shared checks ------------------------------------------------------------------------------

bool MaterialLineWindow::EnterField(QWidget* box)
{
    // The description keeps its cursor where the click put it.
    if (bolChangesAllowed && box == txtDESC) return true;
    return record_.enter(box);
}

void MaterialLineWindow::CheckUNITFACT()
{
    const QString factor = rt::kinds::storedUnitFactor(txtUNITFACT->text());
    txtUNITFACT->setText(factor);
    static const QStringList accepted{QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("g"),
                                      QStringLiteral("c"), QStringLiteral("m"), kBlank};
    // Set before CalcAmount, which returns at once while the flag is up, so an invalid factor
    // leaves the last amount on display. The field's error is cleared only on the path where the
    // factor was accepted.
    bolFactorInvalid = !accepted.contains(factor);
    if (bolFactorInvalid) {
        pending_->SetPendingError(fields_.unitFact,
                                  QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."));
        return;
    }
    CalcAmount();
    clearError(txtUNITFACT, fields_.unitFact);
}

// Recomputes the amount from the text of the boxes. For example, 24 at 3.50 with factor "d" is two
// dozen, so dblAMOUNT becomes 7. With no mode set, or on a delete, it is 0 and the label is left
// alone.
void MaterialLineWindow::CalcAmount()
{
    if (bolFactorInvalid) return;
    if (qvIsBlank(strUpdateMode) || record_.deleting()) {
        dblAMOUNT = 0;
        return;
    }
    const double price = rt::kinds::quantityValue(txtUNITPRICE->text());
    const double qty = rt::kinds::quantityValue(txtQTY->text());
    txtUNITFACT->setText(txtUNITFACT->text().toLower());
    const std::optional<double> amount = rt::kinds::factorAmount(price, qty, txtUNITFACT->text(), true);
    // Reached for a factor that CheckUNITFACT has not flagged yet; the amount then counts as 0.
    if (!amount)
        MsgBox(QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."), vbOKOnly | vbCritical,
               QStringLiteral("Invalid Unit Factor"));
    dblAMOUNT = amount.value_or(0.0);
    lblDAmount->setCaption(rt::kinds::amountText(dblAMOUNT));
}

void MaterialLineWindow::SearchCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    const QString found = g == 0   ? cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[0])
                          : g == 1 ? cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[1])
                                   : cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[2]);
    try {
        if (qvIsBlank(found)) {
            // The user chose nothing. Typing "?" has already blanked the box, so the last
            // remembered code is put back.
            box->setText(strCCRestore[g]);
        } else {
            rsCC[g].setBookmark(found);
            box->setText(qvNullCheck(rsCC[g][QStringLiteral("COSTCODE") + QLatin1String(kMatLineGroup[g])]).toString());
            strCCRestore[g] = box->text();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchCOSTCODE") + QLatin1String(kMatLineGroup[g]),
                    QString::number(e.number), e.description);
    }
    box->setFocus();
}

// Runs every check, even after one fails, and shows each error before the next check can set its
// own. True means errors exist, including any that were in the box beforehand.
bool MaterialLineWindow::runChecks(std::initializer_list<std::function<void()>> checks)
{
    for (const auto& check : checks) {
        check();
        pending_->ShowPendingError();
    }
    return bwErrorBox1->HasErrors();
}

// Only queues the error; it appears at the next ShowPendingError. A valid number does not clear an
// older error, which is left to the caller.
bool MaterialLineWindow::CheckNumberField(TextBox* box, int field)
{
    if (typedNumber(box->text(), rt::db::FieldType::Double)) return true;
    pending_->SetPendingError(field, invalidNumberMessage(box->text()));
    return false;
}

void MaterialLineWindow::clearError(QWidget* box, int field)
{
    qvClearFieldError(bwErrorBox1, lngNormalColor, box, field);
}

// Shows a value by the pattern only when that hides no digits. With two decimals, 2.125 differs
// from its rounded value, so it is written with 15 decimals and stripped of trailing zeros, giving
// "2.125".
QString MaterialLineWindow::storedNumber(double v, const QString& pattern, int decimals)
{
    if (qvRound(v, decimals) == v) return qvFormatNumber(Value(v), pattern);
    QString text = QString::number(v, 'f', 15);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

QString MaterialLineWindow::shownPrice(double v)
{
    static const QString kPricePattern = QStringLiteral("#########.000");
    // Compared in single precision because prices are held that way. A stored 15.8199996948 rounds
    // to 15.82, which is the same Single, so it shows as 15.820; compared as doubles the two would
    // differ and the long digits would appear. A price of 15.8125 fails the test and keeps its
    // fourth decimal.
    if (qvSingle(qvRound(v, 3)) == qvSingle(v)) return qvFormatNumber(Value(v), kPricePattern);
    return storedNumber(v, kPricePattern, 3);
}

void MaterialLineWindow::cmdCancel_Click()
{
    // Events still waiting run first, so any error they put in the box is cleared below.
    doEvents();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    // Discards a queued error so that it cannot surface while the window unloads.
    pending_->Drop();
    unload();
}
