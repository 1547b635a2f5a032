/*
 * Keeps a job's labor billing rates, one for each cost code, on rows that are edited in place. The
 * chosen company/job pair drives the rest: RangeChosen reloads the job's cost-code definition when
 * the pair changes, and storedCode uses that definition to give typed codes their stored form. A
 * typed code passes its field check first and is tested again by holdsInside during the save. Both
 * tests go through findCode, which leaves rsCCALIST standing on the found code so that its
 * description can be read next. OpenMore must have opened that list before a code can be sought.
 */
#include "repair/frmRGTROLBR01.h"

#include "core/qvformat.h"
#include "core/sharedtext.h"
#include "core/typednumber.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/lookups.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// The entry line begins where the rows end: from 1440 to 3600 there are 2160 units, 270 for each
// of eight rows. A change to one of these numbers has to be matched in the other.
constexpr int kROLBR01RowTop = 1440;
constexpr int kEditTop = 3600;
// Field numbers are column numbers: the rate box stands in the third column.
constexpr int kRateField = 3;

}   // namespace

frmRGTROLBR01::frmRGTROLBR01() : CodeTableWindow(QStringLiteral("frmRGTROLBR01"))
{
    setCaption(QStringLiteral("R/O Labor Billing Rates by Company/Job Number/Cost Code"));
    setLastRecordAboveEndRow(true);
    setClientSize(9090, 4410);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {210, 135, 7680, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    addHeader(QStringLiteral("lblRowTop"), 210, 1200, 210, QString(), true);
    lblHCOSTCODEA = addHeader(QStringLiteral("lblHCOSTCODEA"), 405, 1200, 1905, QStringLiteral("Cost Code"), true);
    addHeader(QStringLiteral("lblHCREWNAME"), 2295, 1200, 5280, QStringLiteral(" Description"), true);
    addHeader(QStringLiteral("lblHLABORRATE"), 7560, 1200, 1065, QStringLiteral("Labor Rate"), true);
    auto lblRowStart = addRowCells(QStringLiteral("lblRowStart"), 210, kROLBR01RowTop, 210, true);
    auto lblCOSTCODEA = addRowCells(QStringLiteral("lblCOSTCODEA"), 405, kROLBR01RowTop, 1905, false);
    auto lblDESCA = addRowCells(QStringLiteral("lblDESCA"), 2295, kROLBR01RowTop, 5280, false);
    auto lblLABORRATE = addRowCells(QStringLiteral("lblLABORRATE"), 7560, kROLBR01RowTop, 1065, false);
    for (Label* l : lblLABORRATE) l->setTextAlign(vbRightJustify);
    txtCOSTCODEA = addEditBox(QStringLiteral("txtCOSTCODEA"), 405, kEditTop, 1905, 15);
    txtLABORRATE = addEditBox(QStringLiteral("txtLABORRATE"), 7560, kEditTop, 1065, 6);
    cmdCCASearch = addButton(QStringLiteral("cmdCCASearch"), {2085, kEditTop + 15, 210, 255}, QStringLiteral("="));
    cmdCCASearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    setTabStop(cmdCCASearch, false);
    lblTDESCA = addLabel(QStringLiteral("lblTDESCA"), {2295, kEditTop, 5280, 285});
    lblTDESCA->setBorderStyle(1);
    setBackColor(lblTDESCA, RGB(192, 255, 255));
    addNavigationStrip(8640, {1200, 1485, 1770, 2070, 2760, 3045, 3330}, 240, 285, 675);

    auto* cmdAdd = addCommand(QStringLiteral("cmdAdd"), 405, 3720, QStringLiteral("&Add"));
    auto* cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1245, 3720, QStringLiteral("&Edit"));
    auto* cmdDelete = addCommand(QStringLiteral("cmdDelete"), 2085, 3720, QStringLiteral("&Delete"));
    auto* cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2925, 3720, QStringLiteral("&Print"));
    auto* cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3765, 3720, QStringLiteral("&Search"));
    auto* cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 7335, 3720, QStringLiteral("&Update"));
    auto* cmdExit = addCommand(QStringLiteral("cmdExit"), 8175, 3720, QStringLiteral("E&xit"));
    setFieldErrorBox(addErrorBox(QStringLiteral("bwErrorBox1"), {405, 3675, 5805, 600}));

    // The order of these calls sets the column numbers 1 to 3 that setColumnStored, CellText and
    // the field errors use.
    addColumn(lblCOSTCODEA, QStringLiteral("COSTCODEA"), txtCOSTCODEA);
    // The rates hold no description, so this column names the code's field and CellText looks the
    // text up. It has no box, so nothing is typed into it.
    addColumn(lblDESCA, QStringLiteral("COSTCODEA"));
    addColumn(lblLABORRATE, QStringLiteral("LABORRATE"), txtLABORRATE);
    // The code is saved in the same form the checks seek, otherwise a code that passed could be
    // stored under a different key.
    setColumnStored(1, [this](const QString& text) { return Value(storedCode(text)); });
    // Text that is no number would become 0 here; CheckLABORRATE refuses both such text and a zero
    // before a row is saved.
    setColumnStored(3, [](const QString& text) {
        return Value::single(typedNumber(text, rt::db::FieldType::Single).value_or(0));
    });
    setRowStart(lblRowStart);
    setBesideButton(cmdCCASearch);
    addEditRowControl(lblTDESCA);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setCodeTable(QStringLiteral("RGTROLBRATES"), QStringLiteral("RGTROLBRATES"), QStringLiteral("CVLRGT.MDB"));
    setSettingsOfModule(QStringLiteral("E"));
    setRowColours(RGB(255, 255, 0), kWhite);

    // The code is remembered on entry because a search typed into the box overwrites it;
    // LookupCOSTCODEA puts it back when the search is cancelled.
    onGotFocus(txtCOSTCODEA, [this] {
        strEnteredCode = txtCOSTCODEA->text();
        qvSelectAll(txtCOSTCODEA);
    });
    addFieldCheck(txtCOSTCODEA, [this] { CheckCOSTCODEA(); });
    addFieldCheck(txtLABORRATE, [this] { CheckLABORRATE(); });
    // A search starts as soon as the text becomes a request, without waiting for the box to be
    // left. The handler also runs on each setText, so bolLookups stays false until the code list
    // is open.
    connect(txtCOSTCODEA, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtCOSTCODEA->text(), bolLookups)) LookupCOSTCODEA();
    });
    connect(cmdCCASearch, &QPushButton::clicked, this, [this] { LookupCOSTCODEA(); });
}

bool frmRGTROLBR01::OpenMore(const rt::db::Database& main)
{
    (void)main;
    // The group-A codes in the rates' workspace: the save's transaction covers the code check's read.
    dbCodes = codeWorkspace().openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
    rsCCALIST = dbCodes.openRecordset(QStringLiteral("CCALIST"));
    rsCCALIST.setIndex(QStringLiteral("CCALIST"));
    // Set last, since a lookup places a bookmark on rsCCALIST and needs it open.
    bolLookups = true;
    return true;
}

void frmRGTROLBR01::Form_Unload(int& cancel)
{
    // The recordset goes before the database it was opened from, and both go before the base
    // unloads, because dbCodes was opened in the base's workspace.
    rsCCALIST = Recordset();
    dbCodes = rt::db::Database();
    CodeTableWindow::Form_Unload(cancel);
}

// Every load of the rows asks this first: the group-A definition follows the pair.
bool frmRGTROLBR01::RangeChosen()
{
    // pairCONO_ starts at -1, so the first call loads the definition even when the company is
    // still 0. With company 0 no pair is chosen and the answer is false.
    if (intCONO != pairCONO_ || strJOBNO != pairJOBNO_) LoadCoJobPair();
    return intCONO != 0;
}

void frmRGTROLBR01::LoadCoJobPair()
{
    // The pair is noted before the job is sought, so a job that cannot be found is reported once
    // and not again at every reload of the rows.
    pairCONO_ = intCONO;
    pairJOBNO_ = strJOBNO;
    // Cleared before the early returns below, so that the type and width of the previous job are
    // not applied to codes of this one.
    strCCNAMEA = kBlank;
    strCCTYPEA = kBlank;
    intCCSIZEA = 0;
    lblHCOSTCODEA->setCaption(QStringLiteral("Cost Code"));
    if (intCONO == 0) return;
    Recordset jobs = mainDatabase().openRecordset(QStringLiteral("JOBLIST"));
    // An empty result means no such job; otherwise the recordset stands on the job's row, which
    // the reads below rely on.
    if (qvSeek(jobs, QStringLiteral("JOBLIST"),
               {{Value::integer(intCONO), jobs[QStringLiteral("CONO")]}, {Value(strJOBNO), jobs[QStringLiteral("JOBNO")]}})
            .isEmpty()) {
        lblHCOSTCODEA->setCaption(QString());
        MsgBox(QStringLiteral("Cannot Find Job Number: ") + strJOBNO, vbCritical, QStringLiteral("Invalid Job NO."));
        return;
    }
    strCCNAMEA = qvNullCheck(jobs[QStringLiteral("CCNAMEA")]).toString().trimmed();
    strCCTYPEA = qvNullCheck(jobs[QStringLiteral("CCTYPEA")]).toString();
    intCCSIZEA = qvNullCheck(jobs[QStringLiteral("CCSIZEA")]).toInteger();
    lblHCOSTCODEA->setCaption(strCCNAMEA);
}

// The check, the save and the test inside the save all take their code from here, so they compare
// the same text. The result depends on the current pair, so LoadCoJobPair must have run for it.
QString frmRGTROLBR01::storedCode(const QString& text) const
{
    return qvFormatColumn(text, strCCTYPEA, intCCSIZEA, false);
}

// Seeks by company, job and code together, as the same code may stand under several jobs. The code
// must already be in its stored form. On success rsCCALIST is left on the row, and callers read
// further fields from it.
bool frmRGTROLBR01::findCode(const QString& code, QString& description)
{
    const QString found = qvSeek(rsCCALIST, QStringLiteral("CCALIST"),
                                 {{Value::integer(intCONO), rsCCALIST[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsCCALIST[QStringLiteral("JOBNO")]},
                                  {Value(code), rsCCALIST[QStringLiteral("COSTCODEA")]}});
    // On a miss the caller's description is left untouched, so the return value has to be tested
    // before it is used.
    if (found.isEmpty()) return false;
    description = qvNullCheck(rsCCALIST[QStringLiteral("DESCA")]).toString();
    return true;
}

// The added blanks keep text off the cell's edge: in front for the left-aligned columns, behind
// for the right-aligned rate. A code that is no longer on the job's list still shows its row, with
// question marks as the description.
QString frmRGTROLBR01::CellText(int column, Recordset& rs)
{
    const QString code = qvNullCheck(rs[QStringLiteral("COSTCODEA")]).toString();
    switch (column) {
    case 1: return kBlank + code.trimmed();
    case 2: {
        QString description;
        return kBlank + (findCode(code, description) ? description : qvRepeatStr(QStringLiteral("?"), 20));
    }
    default:
        return qvFormatNumber(qvNullCheck(rs[QStringLiteral("LABORRATE")]), QStringLiteral("####.00")) + kBlank;
    }
}

void frmRGTROLBR01::showNewRow()
{
    lblTDESCA->setCaption(QString(10, u' '));
}

void frmRGTROLBR01::showRow(Recordset& rs)
{
    const QString code = qvNullCheck(rs[QStringLiteral("COSTCODEA")]).toString();
    txtCOSTCODEA->setText(code);
    QString description;
    lblTDESCA->setCaption(findCode(code, description) ? description : qvRepeatStr(QStringLiteral("?"), 15));
    // The box shows three decimals where the row shows two: a rate of 45.128 is listed as 45.13
    // but edited as 45.128.
    txtLABORRATE->setText(qvFormatNumber(qvNullCheck(rs[QStringLiteral("LABORRATE")]), QStringLiteral("####.000")));
}

void frmRGTROLBR01::LookupCOSTCODEA()
{
    // The box is hidden while no row is being entered, and then there is nothing to look up for.
    if (!txtCOSTCODEA->isVisible()) return;
    const QString found = cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAMEA);
    // A cancelled search restores the code remembered on entry, which also removes the search
    // character from the box.
    if (qvIsBlank(found)) {
        txtCOSTCODEA->setText(strEnteredCode);
        return;
    }
    rsCCALIST.setBookmark(found);
    txtCOSTCODEA->setText(qvNullCheck(rsCCALIST[QStringLiteral("COSTCODEA")]).toString());
    lblTDESCA->setCaption(qvNullCheck(rsCCALIST[QStringLiteral("DESCA")]).toString());
    // The chosen code becomes the one that a later cancelled search goes back to.
    strEnteredCode = txtCOSTCODEA->text();
}

void frmRGTROLBR01::CheckCOSTCODEA()
{
    // A search request is not yet a code, so it is left for the lookup and draws no error.
    if (!txtCOSTCODEA->isVisible() || qvIsSearchRequest(txtCOSTCODEA->text(), bolLookups)) return;
    if (qvIsBlank(txtCOSTCODEA->text())) {
        fieldError(txtCOSTCODEA, 1, QStringLiteral("Cost Code is Empty."));
        return;
    }
    const QString code = storedCode(txtCOSTCODEA->text());
    // The box takes the stored form before the code is sought, so the user sees exactly what will
    // be saved.
    txtCOSTCODEA->setText(code);
    if (const QString refusal = codeRefusal(code); !refusal.isEmpty()) {
        lblTDESCA->setCaption(qvRepeatStr(QStringLiteral("?"), 15));
        fieldError(txtCOSTCODEA, 1, refusal);
        return;
    }
    // Reads the row that findCode, called through codeRefusal, has just reached; rsCCALIST must
    // not be moved in between.
    lblTDESCA->setCaption(qvNullCheck(rsCCALIST[QStringLiteral("DESCA")]).toString());
    checkNoDuplicate(txtCOSTCODEA, 1, QStringLiteral("COSTCODEA"), Value(code),
                     QStringLiteral("Duplicate Cost Code Detected.\r\nThe Cost Code you have entered\r\n"
                                    "already exists for this Company/Job Number Pair."));
}

QString frmRGTROLBR01::codeRefusal(const QString& code)
{
    QString description;
    if (findCode(code, description)) return {};
    return QStringLiteral("Cannot Find ") + strCCNAMEA + QStringLiteral(": ") + code;
}

// The code the check found holds when the rate lands: another user may have taken it off the
// group's list since (the list is the company file's, read as it stands at the save).
std::optional<rt::core::Refusal> frmRGTROLBR01::holdsInside(Recordset& rs, RecordMode action)
{
    // The base's duplicate test comes first, and its refusal stands alone.
    if (auto duplicate = CodeTableWindow::holdsInside(rs, action)) return duplicate;
    // A delete needs no valid code, and an edit that leaves the code alone may keep one that has
    // since left the list, so its rate can still be changed.
    if (action == RecordMode::Delete || (action == RecordMode::Edit && !entryBinding().typed(txtCOSTCODEA)))
        return std::nullopt;
    const QString refusal = codeRefusal(storedCode(txtCOSTCODEA->text()));
    if (refusal.isEmpty()) return std::nullopt;
    // The error is shown at the box as well as returned, so the user sees which entry stopped the
    // save.
    fieldError(txtCOSTCODEA, 1, refusal);
    return rt::core::fieldRefusal(refusal, txtCOSTCODEA);
}

void frmRGTROLBR01::CheckLABORRATE()
{
    if (!txtLABORRATE->isVisible()) return;
    const auto typed = typedNumber(txtLABORRATE->text(), rt::db::FieldType::Single);
    if (!typed) {
        fieldError(txtLABORRATE, kRateField, invalidNumberMessage(txtLABORRATE->text()));
        return;
    }
    // Tested as the Single that the column stores, so a value that falls to 0 in that type is
    // refused as zero. A negative rate passes.
    const float rate = float(*typed);
    if (rate == 0.0F) {
        fieldError(txtLABORRATE, kRateField, QStringLiteral("Labor Rate is Zero."));
        return;
    }
    // The save reads the box, so digits beyond the third decimal are given up here: 5.1284 becomes
    // 5.128.
    txtLABORRATE->setText(qvFormatNumber(Value::single(rate), QStringLiteral("####.000")));
    fieldPassed(txtLABORRATE, kRateField);
}

void frmRGTROLBR01::writeRow(Recordset& rs, bool adding)
{
    // The company and job are the list's range, the row's own; the boxes as bound (a box left as
    // loaded writes nothing: a rate shown rounded keeps its digits).
    if (adding) {
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    }
    CodeTableWindow::writeRow(rs, adding);
}

QString frmRGTROLBR01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Labor Billing Rate: ") +
           qvFormatNumber(qvNullCheck(rs[QStringLiteral("LABORRATE")]), QStringLiteral("####.00")) +
           QStringLiteral(" for Cost Code: ") + qvNullCheck(rs[QStringLiteral("COSTCODEA")]).toString().trimmed() +
           QStringLiteral("?");
}

QString frmRGTROLBR01::FindRecord()
{
    return cvlRGTROLBRATESSearch(strDATAPATH, intCONO, strJOBNO);
}

// The piped lists run in parallel, one entry for each printed column: COSTCODEA goes with C, 15
// and 2000. A column added to one must be added to all. The closing arguments limit the print to
// the chosen pair.
void frmRGTROLBR01::PrintList()
{
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("RGTROLBRATES"), QStringLiteral("RGTROLBRATES"),
            QStringLiteral("Print R/O Labor Billing Rates"), QStringLiteral("R/O Labor Billing Rates"),
            QStringLiteral("Rigtally"), QStringLiteral("COSTCODEA|LABORRATE"), QStringLiteral("C|N####.000"),
            QStringLiteral("15|8"), QStringLiteral("Cost Code|Labor Rate"), QStringLiteral("2000|2000"),
            QStringLiteral("^-|-"), strCONAME, trimBlanks(strJOBNO) + QStringLiteral(" - ") + strJOBNAME, false,
            Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}
