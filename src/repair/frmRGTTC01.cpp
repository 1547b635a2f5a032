#include "repair/frmRGTTC01.h"

#include "costs/jobs_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::costs;

namespace {

constexpr int kRows = 7;
constexpr int kRowTop = 480;

}  // namespace

frmRGTTC01::frmRGTTC01() : SupportTable(QStringLiteral("frmRGTTC01"), QStringLiteral("TASKCODES"), QStringLiteral("TASKCODE"))
{
    setCaption(QStringLiteral("Repair Order Labor Task Codes"));
    setClientSize(6690, 3180);
    setBackColor(this, kGrey);

    Label* hCode = addLabel(QStringLiteral("lblHTASKCODE"), {315, 240, 855, 255}, QStringLiteral("Task Code"));
    hCode->setTextAlign(vbCenter);
    headings({addLabel(QStringLiteral("lblRowTop"), {120, 240, 210, 255}), hCode,
              addLabel(QStringLiteral("LabelH2"), {1155, 240, 5085, 255}, QStringLiteral(" Description"))});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRows, rowPlaces(120, 210, kRowTop));
    lblTASKCODE = addArray<Label>(QStringLiteral("lblTASKCODE"), kRows, rowPlaces(315, 855, kRowTop));
    lblTASKNAME = addArray<Label>(QStringLiteral("lblTASKNAME"), kRows, rowPlaces(1155, 5085, kRowTop));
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
    setRowStart(lblRowStart);
    onGotFocus(txtTASKCODE, [this] {
        boxEntered(1);
        qvSelectAll(txtTASKCODE);
    });
    onGotFocus(txtTASKNAME, [this] {
        boxEntered(2);
        qvSelectAll(txtTASKNAME);
    });
}

std::int16_t frmRGTTC01::TaskCodeValue(const QString& text)
{
    const double value = std::nearbyint(qvVal(text));   // halves to the even neighbour
    if (!std::isfinite(value) || value < -32768.0 || value > 32767.0) return 0;
    return std::int16_t(value);
}

QString frmRGTTC01::CellText(int column, Recordset& rs)
{
    if (column == 1) return qvPadInt(qvNullCheck(rs[QStringLiteral("TASKCODE")]).toInteger(), 3);
    return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString();
}

void frmRGTTC01::FillEditBoxes(Recordset& rs)
{
    txtTASKCODE->setText(CellText(1, rs));
    txtTASKNAME->setText(qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString());
}

void frmRGTTC01::EditCommandsShown(bool editing)
{
    (void)editing;
    intCurField = 0;
    bolFieldsValid = true;
}

// Entering a box judges the box left before; a failure keeps naming that box.
void frmRGTTC01::boxEntered(int field)
{
    if (intCurField != field) CheckLeftField();
    if (bolFieldsValid) intCurField = field;
}

void frmRGTTC01::CheckLeftField()
{
    if (editMode() == QLatin1String(" ") || txtTASKCODE->isHidden()) return;
    runCheck(intCurField);
    if (bolFieldsValid) intCurField = 0;
}

void frmRGTTC01::runCheck(int field)
{
    bolFieldsValid = true;
    if (field == 1) CheckTASKCODE();
    if (field == 2) CheckTASKNAME();
}

void frmRGTTC01::refuse(TextBox* box, int field, const QString& message)
{
    bolFieldsValid = false;
    intCurField = field;
    MsgBox(message, vbCritical | vbOKOnly, QStringLiteral("Cannot Update Record"));
    box->setFocus();
}

void frmRGTTC01::CheckTASKCODE()
{
    const std::int16_t code = TaskCodeValue(txtTASKCODE->text());
    if (code == 0) {
        refuse(txtTASKCODE, 1, QStringLiteral("Zero Task Code Detected."));
        return;
    }
    Recordset& rs = listRecordset();
    rs.seek(QStringLiteral("="), {Value::integer(code)});
    if (!rs.noMatch() && (editMode() == QLatin1String("A") || rs.bookmark() != currentBookmark()))
        refuse(txtTASKCODE, 1,
               QStringLiteral("Duplicate Task Code Detected.\r\nThe Code you have entered\r\nalready exists in "
                              "another record."));
}

void frmRGTTC01::CheckTASKNAME()
{
    if (qvIsBlank(txtTASKNAME->text())) refuse(txtTASKNAME, 2, QStringLiteral("Task Code Description is Blank."));
}

// Update judges every box, in field order, so that no row is written unchecked.
void frmRGTTC01::RecheckFields()
{
    if (editMode() == QLatin1String(" ")) return;
    for (int field = 1; field <= 2; ++field) {
        runCheck(field);
        if (!bolFieldsValid) return;
    }
    intCurField = 0;
}

void frmRGTTC01::WriteRow(Recordset& rs, bool adding)
{
    (void)adding;
    rs[QStringLiteral("TASKCODE")].setValue(Value::integer(TaskCodeValue(txtTASKCODE->text())));
    rs[QStringLiteral("TASKNAME")].setValue(txtTASKNAME->text());
}

QString frmRGTTC01::DeleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Task Code ") + CellText(1, rs).trimmed() + QStringLiteral(" - ") +
           qvNullCheck(rs[QStringLiteral("TASKNAME")]).toString().trimmed() + QStringLiteral("?");
}

void frmRGTTC01::PrintList()
{
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("TASKCODES"), QStringLiteral("TASKCODE"),
            QStringLiteral("Print Labor Task Codes"), QStringLiteral("Labor Task Codes"), QStringLiteral("Rigtally"),
            QStringLiteral("TASKCODE|TASKNAME"), QStringLiteral("N###|C"), QStringLiteral("3|50"),
            QStringLiteral("Task Code|Description"), QStringLiteral("1600|6000"), QStringLiteral("-^|-"), QString(),
            QString());
}
