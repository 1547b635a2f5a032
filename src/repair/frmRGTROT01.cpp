/*
 * Maintains the table of repair order types, each with a description, a mark-up and an internal
 * flag, on seven rows edited in place. The support table base runs the list and the saving; this
 * class supplies the cell texts, the checks and the tag of a new row. Each box is checked when it
 * is left, and checkFields repeats all the checks together. An added row needs prepareAdd to draw
 * its tag before writeRow stores it, and holdsInside looks for a duplicate type once more during
 * the save.
 */
#include "repair/frmRGTROT01.h"

#include "core/typednumber.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "print/frmqvPrint.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Seven rows starting at 450 reach down to the entry boxes at 2340, which leaves 270 for each row.
// Another row count means moving the boxes and the buttons below them.
constexpr int kROT01Rows = 7;
constexpr int kROT01RowTop = 450;
const QString kDuplicateType = QStringLiteral("Duplicate Repair Order Type Detected.");

}   // namespace

frmRGTROT01::frmRGTROT01()
    : SupportTable(QStringLiteral("frmRGTROT01"), QStringLiteral("ROTYPES"), QStringLiteral("ROTYPE"))
{
    setCaption(QStringLiteral("Repair Order Types"));
    setClientSize(6705, 3180);
    setBackColor(this, kGrey);

    Label* hType = addLabel(QStringLiteral("lblHROTYPE"), {375, 210, 855, 255}, QStringLiteral("R/O Type"));
    Label* hMarkup = addLabel(QStringLiteral("lblHMARKUP"), {4575, 210, 855, 255}, QStringLiteral("Mark Up"));
    Label* hInternal = addLabel(QStringLiteral("lblHISINTERNAL"), {5415, 210, 855, 255}, QStringLiteral("Internal?"));
    headings({addLabel(QStringLiteral("lblRowTop"), {180, 210, 210, 255}), hType,
              addLabel(QStringLiteral("LabelH2"), {1215, 210, 3375, 255}, QStringLiteral(" Description")), hMarkup,
              hInternal});
    for (Label* h : {hType, hMarkup, hInternal}) h->setTextAlign(vbCenter);

    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kROT01Rows, rowPlaces(180, 210, kROT01RowTop));
    lblROTYPE = addArray<Label>(QStringLiteral("lblROTYPE"), kROT01Rows, rowPlaces(375, 855, kROT01RowTop));
    lblROTNAME = addArray<Label>(QStringLiteral("lblROTNAME"), kROT01Rows, rowPlaces(1215, 3375, kROT01RowTop));
    lblMARKUP = addArray<Label>(QStringLiteral("lblMARKUP"), kROT01Rows, rowPlaces(4575, 855, kROT01RowTop));
    lblISINTERNAL = addArray<Label>(QStringLiteral("lblISINTERNAL"), kROT01Rows, rowPlaces(5415, 855, kROT01RowTop));
    cells(lblRowStart, kHeading);
    for (const auto& column : {lblROTYPE, lblROTNAME, lblMARKUP, lblISINTERNAL}) cells(column);
    for (const auto& column : {lblRowStart, lblROTYPE, lblMARKUP, lblISINTERNAL})
        for (Label* l : column) l->setTextAlign(vbCenter);

    txtROTYPE = addTextBox(QStringLiteral("txtROTYPE"), {375, 2340, 855, 285}, 3);
    txtROTNAME = addTextBox(QStringLiteral("txtROTNAME"), {1215, 2340, 3375, 285}, 20);
    txtMARKUP = addTextBox(QStringLiteral("txtMARKUP"), {4575, 2340, 855, 285}, 6);
    txtISINTERNAL = addTextBox(QStringLiteral("txtISINTERNAL"), {5415, 2340, 855, 285}, 1);
    for (TextBox* t : {txtROTYPE, txtROTNAME, txtMARKUP, txtISINTERNAL}) setBackColor(t, kEditColour);
    for (TextBox* t : {txtROTYPE, txtMARKUP, txtISINTERNAL}) t->setTextAlign(vbCenter);

    addNavigationStrip(6270, {210, 480, 765, 1050, 1545, 1815, 2085}, 240, 270, 495);

    addTableCommands(2580, {180, 930, 1650, 2460, 4965, 5805}, {645, 615, 705, 660, 735, 705});
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {180, 2460, 4020, 600});

    // The order of these calls gives the column numbers 1 to 4, which setColumnStored, CellText
    // and the fieldResult calls repeat.
    addColumn(lblROTYPE, QStringLiteral("ROTYPE"), txtROTYPE);
    addColumn(lblROTNAME, QStringLiteral("ROTNAME"), txtROTNAME);
    addColumn(lblMARKUP, QStringLiteral("MARKUP"), txtMARKUP);
    addColumn(lblISINTERNAL, QStringLiteral("ISINTERNAL"), txtISINTERNAL);
    // Text that is no number would be stored as 0; CheckMARKUP refuses it first.
    setColumnStored(3, [](const QString& text) {
        return Value::single(typedNumber(text, rt::db::FieldType::Single).value_or(0));
    });
    // Only a capital "Y" is stored as true. CheckISINTERNAL capitalises the box beforehand, so a
    // typed "y" counts as well.
    setColumnStored(4, [](const QString& text) { return Value(text == QLatin1String("Y")); });
    setRowStart(lblRowStart);
    setErrorBox(bwErrorBox1, kEditColour);
    onLostFocus(txtROTYPE, [this] { CheckROTYPE(); });
    onLostFocus(txtROTNAME, [this] { CheckROTNAME(); });
    onLostFocus(txtMARKUP, [this] { CheckMARKUP(); });
    onLostFocus(txtISINTERNAL, [this] { CheckISINTERNAL(); });
}

// The type itself falls through to the base. The mark-up has two decimals, so 12.5 reads "12.50",
// and the flag reads Y or N, the same letters its box accepts.
QString frmRGTROT01::CellText(int column, Recordset& rs)
{
    switch (column) {
    case 2: return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("ROTNAME")]).toString();
    case 3: return qvFormatNumber(qvNullCheck(rs[QStringLiteral("MARKUP")]), QStringLiteral("###.00"));
    case 4: return qvNullCheck(rs[QStringLiteral("ISINTERNAL")]).toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    default: return ListWindow::CellText(column, rs);
    }
}

// Mark-up and flag reuse their cell texts, so box and row agree. The description is read from the
// field instead, because its cell text begins with a blank that would end up in the box.
void frmRGTROT01::showRow(Recordset& rs)
{
    txtROTYPE->setText(qvNullCheck(rs[QStringLiteral("ROTYPE")]).toString());
    txtROTNAME->setText(qvNullCheck(rs[QStringLiteral("ROTNAME")]).toString());
    txtMARKUP->setText(CellText(3, rs));
    txtISINTERNAL->setText(CellText(4, rs));
}

// Each check ends here whatever its outcome: an empty message clears the error that an earlier try
// left on the field, so a corrected box loses its mark.
void frmRGTROT01::fieldResult(TextBox* box, int field, const QString& message)
{
    if (message.isEmpty())
        qvClearFieldError(bwErrorBox1, kEditColour, box, field);
    else
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, field, message);
}

void frmRGTROT01::CheckROTYPE()
{
    // Leaving a box while no row is being added or edited is not judged.
    if (editMode() == RecordMode::View) return;
    QString message;
    if (qvIsBlank(txtROTYPE->text())) {
        message = QStringLiteral("Blank Repair Order Type Detected.");
    } else {
        // Capitalised before the seek, so "abc" and "ABC" count as one type and the capitals are
        // what is saved.
        txtROTYPE->setText(txtROTYPE->text().toUpper());
        Recordset& rs = listRecordset();
        // This moves the list's own recordset, so its position cannot be relied on after the
        // check.
        rs.seek(QStringLiteral("="), {Value(txtROTYPE->text())});
        // An edited row finds itself under its unchanged type; only a match on a different record
        // is a duplicate.
        if (!rs.noMatch() && isAnotherRecord(rs.bookmark())) message = kDuplicateType;
    }
    fieldResult(txtROTYPE, 1, message);
}

// The index lets two rows share a type: the check holds again inside the save.
std::optional<rt::core::Refusal> frmRGTROT01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // Takes the same capitals as CheckROTYPE, so both tests seek the same key.
    const Value type(txtROTYPE->text().toUpper());
    // The key is built on the probe recordset handed to the lambda, which is why rs goes unused.
    return duplicateInside(
        action, txtROTYPE, QStringLiteral("ROTYPE"),
        [&](Recordset& probe) { return KeyList{KeyPair(type, probe[QStringLiteral("ROTYPE")])}; },
        kDuplicateType);
}

void frmRGTROT01::CheckROTNAME()
{
    if (editMode() == RecordMode::View) return;
    fieldResult(txtROTNAME, 2,
                qvIsBlank(txtROTNAME->text()) ? QStringLiteral("Repair Order Type Description is Blank.") : QString());
}

void frmRGTROT01::CheckMARKUP()
{
    if (editMode() == RecordMode::View) return;
    const auto markup = typedNumber(txtMARKUP->text(), rt::db::FieldType::Single);
    // Unreadable text is sorted out first, since there is no number to compare without it. The
    // limit itself is allowed: 100 passes and 100.01 is refused.
    fieldResult(txtMARKUP, 3,
                !markup                   ? invalidNumberMessage(txtMARKUP->text())
                : float(*markup) > 100.0F ? QStringLiteral("Mark Up is Greater than 100.")
                                          : QString());
}

void frmRGTROT01::CheckISINTERNAL()
{
    if (editMode() == RecordMode::View) return;
    QString message;
    if (qvIsBlank(txtISINTERNAL->text())) {
        message = QStringLiteral("Blank 'Internal?' Option Detected.");
    } else {
        txtISINTERNAL->setText(txtISINTERNAL->text().toUpper());
        // Compared after capitalising, so "n" passes as "N" and any other letter is refused.
        if (txtISINTERNAL->text() != QLatin1String("Y") && txtISINTERNAL->text() != QLatin1String("N"))
            message = QStringLiteral("Internal Option Must Be 'Y/N'.");
    }
    fieldResult(txtISINTERNAL, 4, message);
}

// Boxes never entered are judged too, so no row is written unchecked.
void frmRGTROT01::checkFields()
{
    // All four run even when an early one fails, so every wrong box is found in one pass.
    CheckROTYPE();
    CheckROTNAME();
    CheckMARKUP();
    CheckISINTERNAL();
}

// Draws the new row's tag and holds it in newTag_ for writeRow. A tag of 0 means none was
// obtained, and the result is then false.
bool frmRGTROT01::prepareAdd()
{
    newTag_ = qvGetNewTag(strDATAPATH, QStringLiteral("ROTTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    return newTag_ != 0;
}

void frmRGTROT01::writeRow(Recordset& rs, bool adding)
{
    // Only a new row gets a tag; an edit keeps its own, so renaming a type does not change the
    // number it is known by.
    if (adding) rs[QStringLiteral("ROTTAG")].setValue(Value::longValue(newTag_));
    // the boxes, as bound (a box left as loaded writes nothing: a mark-up shown rounded keeps its
    // digits)
    SupportTable::writeRow(rs, adding);
}

// Names the type from the stored record and not from the boxes, so the question shows what will
// really be deleted.
QString frmRGTROT01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Repair Order Type ") + qvNullCheck(rs[QStringLiteral("ROTYPE")]).toString() +
           QStringLiteral(" - ") + qvNullCheck(rs[QStringLiteral("ROTNAME")]).toString().trimmed() +
           QStringLiteral("?");
}

void frmRGTROT01::PrintList()
{
    // The piped lists hold one entry for each column in the same order: MARKUP goes with N###.00,
    // 6 and 1400. No range is given, so the whole table is printed.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("ROTYPES"), QStringLiteral("ROTYPE"),
            QStringLiteral("Print Repair Order Types"), QStringLiteral("Repair Order Types"),
            QStringLiteral("Rigtally"), QStringLiteral("ROTYPE|ROTNAME|MARKUP|ISINTERNAL"),
            QStringLiteral("C|C|N###.00|B"), QStringLiteral("3|40|6|1"),
            QStringLiteral("R/O Type|Description|Mark Up|Internal?"), QStringLiteral("1400|4000|1400|1000"),
            QStringLiteral("-^|-|-^|+^"), QString(), QString());
}
