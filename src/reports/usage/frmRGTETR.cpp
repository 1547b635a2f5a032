/*
 * Lets the user pick a range of equipment and dates, checks it, and prints each item's usage lines
 * day by day with a total. A field is checked when the focus moves on from it, the four together
 * when Begin gets the focus, and Report_Validate stops the run while bolValid is false. The checks
 * leave the item tags that PrintDailyUsage starts and ends at. Report_Run must hold the claim on
 * the totals table and empty it before printing, because the printing adds one record for each
 * item with lines.
 */
#include "reports/usage/frmRGTETR.h"

#include "core/cvlfunctions.h"
#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/boxtable.h"
#include "print/qvprint.h"
#include "search/lookups.h"
#include "platform/db/characters.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
const QString kETRTitle = QStringLiteral("Daily Usage by Equipment Number");
const QString kTotals = QStringLiteral("EUTOTALS");
constexpr int kETRPageLimit = 14500;
}   // namespace

frmRGTETR::frmRGTETR(QWidget* parent) : ReportForm(QStringLiteral("frmRGTETR"), parent)
{
    setCaption(kETRTitle);
    setClientSize(9720, 6840);
    addLabel(QStringLiteral("lblBEQNO"), {120, 150, 2200, 255}, QStringLiteral("First Equipment Number:"));
    txtBEQNO = addTextBox(QStringLiteral("txtBEQNO"), {2400, 120, 1500, 300}, 12);
    cmdBEQUSearch = addButton(QStringLiteral("cmdBEQUSearch"), {3960, 120, 300, 300}, QStringLiteral("="));
    lblBRNAME = addLabel(QStringLiteral("lblBRNAME"), {4380, 150, 5200, 255});
    addLabel(QStringLiteral("lblEEQNO"), {120, 540, 2200, 255}, QStringLiteral("Last Equipment Number:"));
    txtEEQNO = addTextBox(QStringLiteral("txtEEQNO"), {2400, 510, 1500, 300}, 12);
    cmdEEQUSearch = addButton(QStringLiteral("cmdEEQUSearch"), {3960, 510, 300, 300}, QStringLiteral("="));
    lblERNAME = addLabel(QStringLiteral("lblERNAME"), {4380, 540, 5200, 255});
    addLabel(QStringLiteral("lblHYTDPE"), {120, 930, 2200, 255}, QStringLiteral("Beginning Date:"));
    txtBDATE = addTextBox(QStringLiteral("txtBDATE"), {2400, 900, 1200, 300}, 10);
    lblBTDATE = addLabel(QStringLiteral("lblBTDATE"), {3700, 930, 5800, 255});
    addLabel(QStringLiteral("lblHPRDPE"), {120, 1320, 2200, 255}, QStringLiteral("Ending Date:"));
    txtEDATE = addTextBox(QStringLiteral("txtEDATE"), {2400, 1290, 1200, 300}, 10);
    lblETDATE = addLabel(QStringLiteral("lblETDATE"), {3700, 1320, 5800, 255});
    addReportControls({120, 1740, 9480, 4410}, {120, 6300, 4605, 255}, {7800, 6300, 885, 375}, {8800, 6300, 795, 375});
    setTabOrder({txtBEQNO, cmdBEQUSearch, txtEEQNO, cmdEEQUSearch, txtBDATE, txtEDATE, cmdBegin, CmdExit});

    // Each field reports only that it was entered; enterField then checks the field that was left,
    // which intCurrentField still names at that moment.
    onGotFocus(txtBEQNO, [this] { enterField(FirstEquipment); });
    onGotFocus(txtEEQNO, [this] { enterField(LastEquipment); });
    onGotFocus(txtBDATE, [this] { enterField(BeginDate); });
    onGotFocus(txtEDATE, [this] { enterField(EndDate); });
    onGotFocus(cmdBegin, [this] { cmdBegin_GotFocus(); });
    for (TextBox* t : {txtBEQNO, txtEEQNO}) {
        onKeyPress(t, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
        connect(t, &QLineEdit::textChanged, this, [this, t] {
            // The handler runs on each change of the text, also when code sets it, so bolSearch is
            // handed over to tell whether a search may open. Report_Load keeps it false while it
            // fills the boxes.
            if (qvIsSearchRequest(t->text(), bolSearch)) SearchEquipment(t == txtBEQNO);
        });
    }
    onKeyPress(txtBDATE, [this](int& keyAscii) { dateKey(txtBDATE, lblBTDATE, keyAscii); });
    onKeyPress(txtEDATE, [this](int& keyAscii) { dateKey(txtEDATE, lblETDATE, keyAscii); });
    connect(cmdBEQUSearch, &QPushButton::clicked, this, [this] { SearchEquipment(true); });
    connect(cmdEEQUSearch, &QPushButton::clicked, this, [this] { SearchEquipment(false); });
}

// ---- load and unload ---------------------------------------------------------------------------------

void frmRGTETR::Report_Load()
{
    bolLoaded = false;
    bolSearch = false;
    bolValid = true;
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
    rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("Equipment"));
    rsETLIST = dbCVLRGT.openRecordset(QStringLiteral("ETLIST"));
    rsCATCODES = dbCVLRGT.openRecordset(QStringLiteral("CATCODES"));
    rsSUBCATS = dbCVLRGT.openRecordset(QStringLiteral("SUBCATS"));
    rsSCRATES = dbCVLRGT.openRecordset(QStringLiteral("SCRATES"));
    rsSCRDETAIL = dbCVLRGT.openRecordset(QStringLiteral("SCRDETAIL"));
    // No frame for its writes: the user's own totals (EUTOTALS.mdb), which no other user shares.
    // The totals' own database is made here when the user folder lacks it (or its table).
    const QString totals = rt::paths::resolve(rt::paths::join(strUSERPATH, QStringLiteral("EUTOTALS.mdb")));
    rt::schema::createDatabase(totals, kTotals);
    wksEUTOTALS = rt::db::Workspace::create(QStringLiteral("wksEUTOTALS"));
    dbEUTOTALS = wksEUTOTALS.openDatabase(totals);
    rsEUTOTALS = dbEUTOTALS.openRecordset(kTotals);
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

    auto remembered = [this](const char* key) {
        return cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key))
            .toDate()
            .date()
            .toString(QStringLiteral("MM/dd/yyyy"));
    };
    // The remembered dates are only written into the boxes here. Their long form and their period
    // are found by checkDate, once the field is checked.
    txtBDATE->setText(remembered("BDATE"));
    txtEDATE->setText(remembered("EDATE"));
    // With an empty Equipment table both boxes keep these 12 spaces, and no item tag is set.
    txtBEQNO->setText(QString(12, QLatin1Char(' ')));
    txtEEQNO->setText(QString(12, QLatin1Char(' ')));
    intCurrentField = None;
    // The EQNO index decides which records count as first and last, so it is set before the moves.
    // The two defaults together span the whole table.
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (!(rsEQUIPMENT.bof() && rsEQUIPMENT.eof())) {
        rsEQUIPMENT.moveFirst();
        txtBEQNO->setText(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
        lblBRNAME->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
        lngBEQTAG = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        rsEQUIPMENT.moveLast();
        txtEEQNO->setText(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
        lblERNAME->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
        lngEEQTAG = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
    }
    bolValid = true;
    // Set at the end of the load, since Report_Unload closes the databases and workspaces only
    // when this is true.
    bolLoaded = true;
    bolSearch = true;
}

void frmRGTETR::Report_Unload()
{
    claim_.release();
    // The recordsets are dropped before the databases they were opened from are closed, and each
    // database before its workspace.
    for (rt::db::Recordset* rs : {&rsPELIST, &rsEQUIPMENT, &rsETLIST, &rsCATCODES, &rsSUBCATS, &rsSCRATES,
                                  &rsSCRDETAIL, &rsEUTOTALS, &rsRGTSETTINGS})
        *rs = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbEUTOTALS.close();
        wksEUTOTALS.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

// The search buttons belong to the selection, which is over once a report is shown.
void frmRGTETR::Report_AfterResize()
{
    cmdBEQUSearch->hide();
    cmdEEQUSearch->hide();
}

// ---- the fields --------------------------------------------------------------------------------------

void frmRGTETR::enterField(Field f)
{
    // The ending date differs from the other fields: it becomes the current field only when the
    // check of the field left has passed. Until then intCurrentField keeps naming the earlier
    // field, so the next entry here checks that one again.
    if (f == EndDate) {
        // The ending date is entered only past a valid field.
        if (intCurrentField != EndDate) CheckField();
        if (bolValid) intCurrentField = EndDate;
    } else {
        // While bolValid is false no check is made here. A failed equipment check puts the focus
        // back into its box, which leads here again, and a second check would show the same
        // message twice.
        if (intCurrentField != f && bolValid) CheckField();
        intCurrentField = f;
    }
    TextBox* const boxes[] = {nullptr, txtBEQNO, txtEEQNO, txtBDATE, txtEDATE};
    qvSelectAll(boxes[f]);
}

// All four fields are checked again in order, whether or not the user visited them, so a range
// left at its defaults also gets its tags and date keys. The first failure ends the loop and
// leaves intCurrentField on the field at fault. Nothing is checked during a run or after it.
void frmRGTETR::cmdBegin_GotFocus()
{
    if (bolRunning || bolFinished) return;
    for (Field f : {FirstEquipment, LastEquipment, BeginDate, EndDate}) {
        intCurrentField = f;
        CheckField();
        if (!bolValid) return;
    }
}

void frmRGTETR::CheckField()
{
    // Once the fields are hidden there is nothing left to correct, so bolValid keeps its last
    // value.
    if (txtBDATE->isHidden()) return;
    // Each check starts afresh from true, and the single checks only ever set the flag to false.
    // That is why cmdBegin_GotFocus has to look at it after every field.
    bolValid = true;
    switch (intCurrentField) {
    case FirstEquipment: CheckBEQNO(); break;
    case LastEquipment: CheckEEQNO(); break;
    case BeginDate: CheckBDATE(); break;
    case EndDate: CheckEDATE(); break;
    case None: break;
    }
}

// Writes the tag only when the item is found. After a failure the tag still holds the item found
// before, so callers must go by the result or by bolValid, not by the tag.
bool frmRGTETR::checkEquipment(TextBox* txt, Label* name, std::int32_t& tag)
{
    if (qvIsBlank(txt->text())) {
        MsgBox(QStringLiteral("Blank Equipment Number Detected."), vbCritical,
               QStringLiteral("Missing Equipment Number"));
        // The flag goes false before the focus moves, because enterField, run by that focus, makes
        // its check only while the flag is true.
        bolValid = false;
        txt->setFocus();
        return false;
    }
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    // The typed number is trimmed and cut to 12 characters, the same length the box allows, before
    // it is sought as an exact match.
    rsEQUIPMENT.seek(QStringLiteral("="), {Value(rt::db::leftCharacters(txt->text().trimmed(), 12))});
    if (!rsEQUIPMENT.noMatch()) {
        tag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        name->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
        return true;
    }
    MsgBox(QStringLiteral("Cannot Find Equipment Number: ") + txt->text().trimmed(), vbCritical,
           QStringLiteral("Invalid Equipment Number"));
    name->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
    bolValid = false;
    txt->setFocus();
    return false;
}

void frmRGTETR::CheckBEQNO() { checkEquipment(txtBEQNO, lblBRNAME, lngBEQTAG); }

void frmRGTETR::CheckEEQNO()
{
    if (!checkEquipment(txtEEQNO, lblERNAME, lngEEQTAG)) return;
    // The numbers are compared as text, not by value: a first number of "9" and a last number of
    // "10" are refused, because "1" sorts before "9". The order matters since PrintDailyUsage only
    // moves forward from the first item and stops at the tag of the last. Equal numbers pass and
    // give a single item.
    if (!qvIsBlank(txtBEQNO->text()) && txtEEQNO->text() < txtBEQNO->text()) {
        MsgBox(QStringLiteral("Equipment Numbers Selected Are Out of Sequence."), vbCritical, QStringLiteral("Error"));
        bolValid = false;
    }
}

std::int16_t frmRGTETR::checkDate(TextBox* txt, Label* longDate, const QString& invalidText,
                                  const QString& missingText, const QString& missingTitle)
{
    const QString date = qvFormatDate(txt->text());
    if (qvIsBlank(date)) {
        MsgBox(invalidText + txt->text().trimmed(), vbCritical, QStringLiteral("Invalid Date"));
        bolValid = false;
        return 0;
    }
    // The normalised date goes back into the box before the period is looked up, because the
    // callers build their date key from the box, and the message for a missing period quotes it.
    txt->setText(date);
    longDate->setCaption(qvFormatLongDate(date));
    // A date belongs to a period ending on it or on one of the six days after it.
    const std::int16_t tag = cvlPeriodOfDate(rsPELIST, date, 7);
    if (tag == 0) {
        MsgBox(missingText + txt->text().trimmed(), vbCritical, missingTitle);
        bolValid = false;
    }
    return tag;
}

void frmRGTETR::CheckBDATE()
{
    // A tag of 0 stands for a date without an accepted check, and Report_Validate checks such a
    // date again. The printing itself works from the two dates and does not use the period tags.
    intBPETAG = 0;
    intBPETAG = checkDate(txtBDATE, lblBTDATE, QStringLiteral("Invalid Beginning Date: "),
                          QStringLiteral("Cannot Find a Period Ending Entry for Beginning Date: "),
                          QStringLiteral("No Period Ending Found"));
    // The key is renewed only for an accepted date. After a refusal it still holds the earlier
    // one, so it means something only while intBPETAG is not 0.
    if (intBPETAG != 0) strBDateKey = qvMakeDateKey(txtBDATE->text());
}

void frmRGTETR::CheckEDATE()
{
    intEPETAG = 0;
    intEPETAG = checkDate(txtEDATE, lblETDATE, QStringLiteral("Invalid Ending Date: "),
                          QStringLiteral("Cannot Find a Period Ending Entry for Ending Date: "),
                          QStringLiteral("Item Not Found"));
    if (intEPETAG == 0) return;
    strEDateKey = qvMakeDateKey(txtEDATE->text());
    // Equal keys pass, which gives a report of one day. When the dates are out of order intEPETAG
    // stays set, and only bolValid tells of the failure.
    if (strBDateKey > strEDateKey) {
        MsgBox(QStringLiteral("Beginning Date is Greater Than Ending Date\n(Dates Are Out of Sequence)."), vbCritical,
               QStringLiteral("Error"));
        bolValid = false;
    }
}

void frmRGTETR::dateKey(TextBox* txt, Label* longDate, int& keyAscii)
{
    // A blank result means the key was not one of the stepping keys, and it then goes through the
    // ordinary filter. For a stepping key the code is set to 0 after the new date is in the box,
    // so that the character itself is not typed into it.
    const QString stepped = qvApplyDateKey(keyAscii, txt->text());
    if (!qvIsBlank(stepped)) {
        txt->setText(stepped);
        longDate->setCaption(qvFormatLongDate(stepped));
        keyAscii = 0;
        return;
    }
    qvFilterKey(keyAscii, false, false);
}

void frmRGTETR::SearchEquipment(bool first)
{
    const QString found = cvlRGTEQNOSearch(strDATAPATH);
    TextBox* txt = first ? txtBEQNO : txtEEQNO;
    // The search hands back a bookmark into the equipment records, not a number. A blank one
    // leaves box and description as they were. The item's tag is not taken here; checkEquipment
    // sets it when the field is checked.
    if (qvIsNotBlank(found)) {
        rsEQUIPMENT.setBookmark(found);
        txt->setText(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
        (first ? lblBRNAME : lblERNAME)->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
    }
    txt->setFocus();
}

// ---- Begin -------------------------------------------------------------------------------------------

bool frmRGTETR::Report_Validate()
{
    if (!bolValid) {
        txtBEQNO->setFocus();
        return false;
    }
    // Only dates that still lack an accepted period are checked here, the beginning first, because
    // CheckEDATE compares its key with the one CheckBDATE leaves.
    if (intBPETAG == 0) CheckBDATE();
    // A refused beginning date is not passed over by an ending date that checks well.
    if (bolValid && intEPETAG == 0) CheckEDATE();
    if (!bolValid) {
        txtBDATE->setFocus();
        return false;
    }
    // The dates are remembered only after every check has passed, so a refused date never replaces
    // the stored one.
    for (auto [key, box] : {std::pair{"BDATE", txtBDATE}, std::pair{"EDATE", txtEDATE}})
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key),
                          Value(rt::db::DateTime::fromDate(qvDateFromText(box->text()))));
    bolContinue = true;
    return true;
}

void frmRGTETR::Report_Run()
{
    // Another run filling the user's totals keeps this one from starting.
    if (!claim_.claimOrTell(strUSERPATH, kTotals)) return;
    // Gives the claim back on every way out of the run, including the early returns below, so that
    // a later run is not refused because of this one.
    struct Release {
        WorkTableClaim& claim;
        ~Release() { claim.release(); }
    } release{claim_};
    if (!rsEUTOTALS.isOpen()) rsEUTOTALS = dbEUTOTALS.openRecordset(kTotals);
    // The table is emptied first so that totals of an earlier run do not mix with the new ones,
    // and the recordset is opened again afterwards for the adding. If the emptying fails, nothing
    // is printed.
    if (!qvZap(strUSERPATH, QStringLiteral("EUTOTALS.mdb"), rsEUTOTALS)) return;
    rsEUTOTALS = dbEUTOTALS.openRecordset(kTotals);
    if (!startDocument()) return;
    PrintDailyUsage();
    endDocument();
}

void frmRGTETR::PrintDailyUsage()
{
    auto& v = *VSPrinter;
    const QDate first = qvDateFromText(txtBDATE->text());
    const QDate last = qvDateFromText(txtEDATE->text());
    const QString fromTo = QStringLiteral("From: ") + first.toString(QStringLiteral("MM/dd/yyyy")) +
                           QStringLiteral(" To:  ") + last.toString(QStringLiteral("MM/dd/yyyy"));
    for (TextBox* t : {txtBEQNO, txtEEQNO, txtBDATE, txtEDATE}) t->setEnabled(false);
    cmdBEQUSearch->hide();
    cmdEEQUSearch->hide();
    lblProcess->setCaption(QStringLiteral("Printing Report..."));

    // The first item is found by its tag, but the walk has to follow the equipment numbers. The
    // bookmark carries the position over the change of index; without it the walk would not be
    // sure to start at the chosen item.
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(lngBEQTAG)});
    // If the item is gone since it was checked, no line is printed and the totals table stays
    // empty.
    if (rsEQUIPMENT.noMatch()) return;
    const QString start = rsEQUIPMENT.bookmark();
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    rsEQUIPMENT.setBookmark(start);

    // The item whose pages are printed, each item counting its pages from 1.
    struct Item {
        QString eqNo, name, serial, catCode, catName, subCode, subName;
        int page = 1;
    } item;
    BoxTable table(
        v,
        {{1500, BoxColumn::Centre},
         {600, BoxColumn::Centre},
         {600, BoxColumn::Centre},
         {600, BoxColumn::Centre},
         {2000, BoxColumn::Left},
         {2000, BoxColumn::Left},
         {2000, BoxColumn::Left},
         {1200, BoxColumn::Right}},
        [&](BoxTable& t, bool) {
            // The page number is used and then raised, so an item's first page shows 1 and its
            // next one 2. The heading function reads item by reference, and therefore prints
            // whatever item holds at the time a page is started.
            qvPrintFooter(v, QStringLiteral("Rigtally"), kETRTitle, true, true, true, item.page++);
            v.setTextAlign(rt::report::taCenterTop);
            v.setFontName(QStringLiteral("Times New Roman"));
            v.setFontSize(18);
            v.setFontBold(true);
            v.setCurrentX(v.MarginLeft());
            v.setCurrentY(600);
            v.Text(kETRTitle);
            v.setFontBold(false);
            v.setTextAlign(rt::report::taLeftTop);
            v.setFontName(QStringLiteral("Arial"));
            v.setFontSize(12);
            // Each label ends at one place, its value following it.
            auto line = [&](int top, const QString& label, const QString& value) {
                // A label 1400 wide starts 1400 right of the margin and ends at 2800, and so does
                // every other label, whatever its width. The width depends on the font, so the
                // font is set before the labels are measured.
                v.setCurrentX(v.MarginLeft() + 300 + 2500 - qvRoundWhole(v.TextWidth(label)));
                v.setCurrentY(top);
                v.Text(label + value);
            };
            line(1300, QStringLiteral("Equipment Number: "), item.eqNo.trimmed() + QStringLiteral("    ") + item.name);
            line(1600, QStringLiteral("Serial Number: "), item.serial);
            line(1900, QStringLiteral("Category: "), item.catCode.trimmed() + QStringLiteral("  ") + item.catName);
            line(2200, QStringLiteral("Subcategory: "), item.subCode.trimmed() + QStringLiteral("  ") + item.subName);
            v.setFontSize(8);
            v.setCurrentX(v.MarginLeft() + 300);
            v.setCurrentY(2700);
            v.Text(fromTo);
            t.y = 2700 + 240;
            t.headingRow({QStringLiteral("Date"), QStringLiteral("Co. #"), QStringLiteral("Job #"),
                          QStringLiteral("Crew"), QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                          QStringLiteral("Group C Cost Code"), QStringLiteral("Hours")},
                         {});
        });
    table.style = BoxTable::Framed;
    table.left = v.MarginLeft() + 300;
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    auto text = [](const rt::db::Recordset& rs, const char* f) {
        return qvNullCheck(rs[QString::fromLatin1(f)]).toString();
    };

    for (;;) {
        double hours = 0;
        bool any = false;
        // The break and the page count come before the new item's details are read, and those
        // details must be complete before its first row, since the page heading shows them. An
        // item without usage lines writes no row at all.
        table.breakPage();
        item.page = 1;
        const std::int32_t tag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
        const std::int16_t catTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("CATTAG")]).toInteger();
        const std::int16_t scTag = qvNullCheck(rsEQUIPMENT[QStringLiteral("SCTAG")]).toInteger();
        item.eqNo = text(rsEQUIPMENT, "EQNO");
        item.name = text(rsEQUIPMENT, "RNAME");
        item.serial = text(rsEQUIPMENT, "SERIALNO");
        lblProcess->setCaption(item.eqNo.trimmed() + QLatin1Char(' ') + item.name);
        const bool cat = qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"),
                                             {{Value::integer(catTag), rsCATCODES[QStringLiteral("CATTAG")]}}));
        item.catCode = cat ? text(rsCATCODES, "CATCODE") : QStringLiteral(" ");
        // A category that is not found does not hold up the item: its code is left blank and 30
        // question marks stand for the name. The subcategory is treated the same way.
        item.catName = cat ? text(rsCATCODES, "CATNAME") : qvRepeatStr(QStringLiteral("?"), 30);
        const bool sub = qvIsNotBlank(
            qvSeek(rsSUBCATS, QStringLiteral("SCTAG"), {{Value::integer(scTag), rsSUBCATS[QStringLiteral("SCTAG")]}}));
        item.subCode = sub ? text(rsSUBCATS, "SUBCAT") : QStringLiteral(" ");
        item.subName = sub ? text(rsSUBCATS, "SCNAME") : qvRepeatStr(QStringLiteral("?"), 30);

        // Each day is sought by itself under item and date, which brings the lines out in date
        // order. Both ends of the range are included: from the 1st to the 3rd makes three seeks.
        for (QDate day = first; day <= last && bolContinue; day = day.addDays(1)) {
            const KeyList keys{{Value::longValue(tag), rsETLIST[QStringLiteral("EQTAG")]},
                               {Value(day.toString(QStringLiteral("yyyyMMdd"))), rsETLIST[QStringLiteral("LDATE")]}};
            if (qvIsNotBlank(qvSeek(rsETLIST, QStringLiteral("ETEQUDATE"), keys))) {
                any = true;
                while (qvInbounds(rsETLIST, keys)) {
                    // Each line's hours go through single precision, for the sum as well as for
                    // the printed cell, while the item's sum is kept in double.
                    const float et = float(qvNullCheck(rsETLIST[QStringLiteral("ET")]).toDouble());
                    hours += et;
                    table.row(
                        {text(rsETLIST, "FDATE"), qvPadInt(qvNullCheck(rsETLIST[QStringLiteral("CONO")]).toInteger(), 2),
                         text(rsETLIST, "JOBNO"), qvPadInt(qvNullCheck(rsETLIST[QStringLiteral("CREW")]).toInteger(), 3),
                         text(rsETLIST, "COSTCODEA"), text(rsETLIST, "COSTCODEB"), text(rsETLIST, "COSTCODEC"),
                         qvFormatNonZero(Value::single(et), QStringLiteral("###,###.0"), false)},
                        kETRPageLimit);
                    rsETLIST.moveNext();
                    if (!nextRow()) break;
                }
            }
            // Called once more for every day, with or without lines, so a long stretch of days
            // without usage can also be stopped. Its result is not needed here, because the loop
            // tests bolContinue.
            nextRow();
        }
        // An item with lines has its total, also when the run stopped in it.
        if (any) {
            std::vector<BoxCell> cells(8, BoxCell(QStringLiteral(" ")));
            cells[6] = BoxCell(QStringLiteral("Total Hours: "), true);
            cells[7] = BoxCell(qvFormatNonZero(Value(hours), QStringLiteral("###,###.0"), false), true);
            table.row(cells, 0);
            // The record is written along with the total row, so the table lists just the items
            // that have lines, even when their hours sum to 0. After a stop, HOURS holds only the
            // lines printed up to then.
            rsEUTOTALS.addNew();
            rsEUTOTALS[QStringLiteral("EQTAG")].setValue(Value::longValue(tag));
            rsEUTOTALS[QStringLiteral("EQNO")].setValue(item.eqNo);
            rsEUTOTALS[QStringLiteral("RNAME")].setValue(item.name);
            rsEUTOTALS[QStringLiteral("SERIALNO")].setValue(item.serial);
            rsEUTOTALS[QStringLiteral("HOURS")].setValue(Value(hours));
            rsEUTOTALS.update();
        }
        // The test comes after the item has been printed, so the last item is part of the report,
        // and a range of one item ends here on the first pass. If the last item is not met, the
        // end of the table ends the walk.
        if (!bolContinue || tag == lngEEQTAG) break;
        rsEQUIPMENT.moveNext();
        if (rsEQUIPMENT.eof() || !nextRow()) break;
    }
}
