/*
 * Sets up a two-column table editor and supplies the parts its base class calls back for: cell
 * text, field checks, the check inside the save, the delete question and the printout. A typed
 * code goes through one conversion to a 16-bit number wherever it is checked, compared or stored.
 * The duplicate test runs twice, first when the box is checked and again within the save.
 */
#include "repair/frmRGTTC01.h"

#include "core/typednumber.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

constexpr int kTC01Rows = 7;
const QString kDuplicateTaskCode =
    QStringLiteral("Duplicate Task Code Detected.\r\nThe Code you have entered\r\nalready exists in another record.");
constexpr int kTC01RowTop = 480;

}   // namespace

frmRGTTC01::frmRGTTC01()
    : SupportTable(QStringLiteral("frmRGTTC01"), QStringLiteral("TASKCODES"), QStringLiteral("TASKCODE"))
{
    setCaption(QStringLiteral("Repair Order Labor Task Codes"));
    setClientSize(6690, 3180);
    setBackColor(this, kGrey);

    Label* hCode = addLabel(QStringLiteral("lblHTASKCODE"), {315, 240, 855, 255}, QStringLiteral("Task Code"));
    hCode->setTextAlign(vbCenter);
    headings({addLabel(QStringLiteral("lblRowTop"), {120, 240, 210, 255}), hCode,
              addLabel(QStringLiteral("LabelH2"), {1155, 240, 5085, 255}, QStringLiteral(" Description"))});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kTC01Rows, rowPlaces(120, 210, kTC01RowTop));
    lblTASKCODE = addArray<Label>(QStringLiteral("lblTASKCODE"), kTC01Rows, rowPlaces(315, 855, kTC01RowTop));
    lblTASKNAME = addArray<Label>(QStringLiteral("lblTASKNAME"), kTC01Rows, rowPlaces(1155, 5085, kTC01RowTop));
    cells(lblRowStart, kHeading);
    cells(lblTASKCODE);
    cells(lblTASKNAME);
    for (const auto& column : {lblRowStart, lblTASKCODE})
        for (Label* l : column) l->setTextAlign(vbCenter);

    txtTASKCODE = addTextBox(QStringLiteral("txtTASKCODE"), {315, 2370, 855, 285}, 3);
    txtTASKNAME = addTextBox(QStringLiteral("txtTASKNAME"), {1155, 2370, 5085, 285}, 50);
    txtTASKCODE->setTextAlign(vbCenter);
    for (TextBox* t : {txtTASKCODE, txtTASKNAME}) setBackColor(t, kEditColour);

    addNavigationStrip(6240, {240, 510, 795, 1080, 1575, 1845, 2115}, 240, 270, 495);

    addTableCommands(2610, {315, 1065, 1785, 2595, 4935, 5775}, {645, 615, 705, 660, 735, 705});

    addColumn(lblTASKCODE, QStringLiteral("TASKCODE"), txtTASKCODE);
    addColumn(lblTASKNAME, QStringLiteral("TASKNAME"), txtTASKNAME);
    // The column is stored through the same conversion that the checks use, so the number tested
    // for duplicates is the number written.
    setColumnStored(1, [](const QString& text) { return Value::integer(TaskCodeValue(text)); });
    setRowStart(lblRowStart);
    setFieldChecks([this](int column) { return column == 1 ? CheckTASKCODE() : CheckTASKNAME(); });
}

// Folds text that yields no number into 0. That is usable as a failure value because CheckTASKCODE
// refuses a real 0 as well.
std::int16_t frmRGTTC01::TaskCodeValue(const QString& text)
{
    return typedInteger(text).value_or(0);
}

QString frmRGTTC01::CellText(int column, Recordset& rs)
{
    if (column == 1) return qvPadInt(qvNullCheck(rs[QStringLiteral("TASKCODE")]).toInteger(), 3);
    // The leading blank is for the list cell only; showRow reads the field directly so that the
    // blank does not get into the edit box and from there into the table.
    return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString();
}

void frmRGTTC01::showRow(Recordset& rs)
{
    txtTASKCODE->setText(CellText(1, rs));
    txtTASKNAME->setText(qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString());
}

// Returns false on every call, so a check can report, move the focus and fail in one return
// statement.
bool frmRGTTC01::refuse(TextBox* box, const QString& message)
{
    MsgBox(message, vbCritical | vbOKOnly, QStringLiteral("Cannot Update Record"));
    box->setFocus();
    return false;
}

bool frmRGTTC01::CheckTASKCODE()
{
    // Parsing is tested before the value: TaskCodeValue gives 0 for unreadable text too, which
    // would bring up the zero message instead of the invalid number one.
    if (!typedInteger(txtTASKCODE->text()))
        return refuse(txtTASKCODE, invalidNumberMessage(txtTASKCODE->text()));
    const std::int16_t code = TaskCodeValue(txtTASKCODE->text());
    if (code == 0) return refuse(txtTASKCODE, QStringLiteral("Zero Task Code Detected."));
    Recordset& rs = listRecordset();
    rs.seek(QStringLiteral("="), {Value::integer(code)});
    // A hit on the record being edited is no duplicate, so saving code 12 over its own row passes.
    // The seek moves the list's own recordset, so its position cannot be relied on after this
    // check.
    if (!rs.noMatch() && isAnotherRecord(rs.bookmark())) return refuse(txtTASKCODE, kDuplicateTaskCode);
    return true;
}

// The index lets two rows share a code: the check holds again inside the save, in its own box.
std::optional<rt::core::Refusal> frmRGTTC01::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    const Value code = Value::integer(TaskCodeValue(txtTASKCODE->text()));
    std::optional<rt::core::Refusal> refusal = duplicateInside(
        action, txtTASKCODE, QStringLiteral("TASKCODE"),
        [&](Recordset& probe) { return KeyList{KeyPair(code, probe[QStringLiteral("TASKCODE")])}; }, kDuplicateTaskCode);
    // The refusal gets the same text and title that refuse shows, so a duplicate found inside the
    // save reads like one found in the box.
    if (refusal) {
        refusal->text = kDuplicateTaskCode;
        refusal->title = QStringLiteral("Cannot Update Record");
    }
    return refusal;
}

bool frmRGTTC01::CheckTASKNAME()
{
    if (qvIsBlank(txtTASKNAME->text())) return refuse(txtTASKNAME, QStringLiteral("Task Code Description is Blank."));
    return true;
}

QString frmRGTTC01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Task Code ") + CellText(1, rs).trimmed() + QStringLiteral(" - ") +
           qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString().trimmed() + QStringLiteral("?");
}

void frmRGTTC01::PrintList()
{
    // The piped lists run in parallel, one entry for each field: TASKNAME pairs with C, 50,
    // Description, 6000 and the last alignment mark. A new column needs an entry in every list.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("TASKCODES"), QStringLiteral("TASKCODE"),
            QStringLiteral("Print Labor Task Codes"), QStringLiteral("Labor Task Codes"), QStringLiteral("Rigtally"),
            QStringLiteral("TASKCODE|TASKNAME"), QStringLiteral("N###|C"), QStringLiteral("3|50"),
            QStringLiteral("Task Code|Description"), QStringLiteral("1600|6000"), QStringLiteral("-^|-"), QString(),
            QString());
}
