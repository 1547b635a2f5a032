/*
 * Supplies the crew number and description handling that the crew windows share on top of
 * CodeTableWindow. A window calls setCrewColumns once its controls exist; that keeps the two boxes
 * and registers the columns, the checks and the conversion to a stored number. The base class then
 * shows, checks and writes rows through the overrides here. The range of a list is the window's
 * current company and job number.
 */
#include "crews.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "jobsite/sitesettings.h"
#include "print/frmqvPrint.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

void CrewTableWindow::setCrewColumns(const ControlArray<Label>& crews, TextBox* crewBox,
                                     const ControlArray<Label>& names, TextBox* nameBox)
{
    // The checks and showRow use these pointers without a null test, so this must run before a row
    // is shown or checked.
    crewBox_ = crewBox;
    nameBox_ = nameBox;
    addColumn(crews, QStringLiteral("CREW"), crewBox);
    addColumn(names, QStringLiteral("CREWNAME"), nameBox);
    // readNumber leaves its result alone when it fails, so text outside the range comes out as 0
    // here; telling the user is the work of CheckCREW.
    setColumnStored(1, [](const QString& text) {
        int crew = 0;
        readNumber(text, crew);
        return Value::integer(crew);
    });
    setCodeTable(QStringLiteral("CREWLIST"), QStringLiteral("CREWLIST"));
    addFieldCheck(crewBox, [this] { CheckCREW(); });
    addFieldCheck(nameBox, [this] { CheckCREWNAME(); });
}

bool CrewTableWindow::readNumber(const QString& text, int& number)
{
    // The range is tested after rounding: "32767.4" becomes 32767 and passes, "32767.5" becomes
    // 32768 and fails. Infinity and NaN are turned away before the conversion to int, which is
    // undefined for them.
    const double value = std::nearbyint(qvVal(text.trimmed()));
    if (!std::isfinite(value) || value < -32768 || value > 32767) return false;
    number = int(value);
    return true;
}

bool CrewTableWindow::readBlankJobNumber(QString& blankJobNo)
{
    const int width = cvlGetJOBNOSIZE(strDATAPATH);
    // Without a known width no blank job number can be built, and blankJobNo stays as it was.
    if (width <= 0) return false;
    blankJobNo = qvFormatColumn(QString(8, u' '), cvlGetJOBNOTYPE(strDATAPATH), width, false);
    return true;
}

void CrewTableWindow::CheckCREW()
{
    // The check is given the same readNumber that converts the stored value, so both agree on
    // which number a text means.
    checkNumberCode(crewBox_, 1, QStringLiteral("CREW"), &CrewTableWindow::readNumber,
                    QStringLiteral("Blank Crew Number Detected."),
                    QStringLiteral("Crew Number must be a Number (-32768 - 32767)."),
                    QStringLiteral("Duplicate Crew Number Detected.\r\nThe Crew Number you have entered\r\n"
                                   "already exists for Company Number."));
}

void CrewTableWindow::CheckCREWNAME()
{
    if (qvIsBlank(nameBox_->text()))
        fieldError(nameBox_, 2, QStringLiteral("Blank Description Detected."));
    else
        fieldPassed(nameBox_, 2);
}

QString CrewTableWindow::CellText(int column, Recordset& rs)
{
    if (column == 1) return numberText(rs[QStringLiteral("CREW")]);
    return CodeTableWindow::CellText(column, rs);
}

void CrewTableWindow::showRow(Recordset& rs)
{
    crewBox_->setText(numberText(rs[QStringLiteral("CREW")]));
    nameBox_->setText(qvNullCheck(rs[QStringLiteral("CREWNAME")]).toString());
}

void CrewTableWindow::writeRow(Recordset& rs, bool adding)
{
    // Company and job number place the row in its list; an edit leaves them alone, so a row never
    // moves to another job this way.
    if (adding) {
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    }
    // the boxes, as bound: an Edit writes only those the user changed
    CodeTableWindow::writeRow(rs, adding);
}

QString CrewTableWindow::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Crew Number: ") +
           trimBlanks(qvPadInt(qvNullCheck(rs[QStringLiteral("CREW")]).toInteger(), 4)) + QStringLiteral(" ") +
           trimBlanks(qvNullCheck(rs[QStringLiteral("CREWNAME")]).toString()) + QStringLiteral("?");
}

QString CrewTableWindow::EntryName(Recordset& rs)
{
    return QStringLiteral("Crew %1").arg(numberText(rs[QStringLiteral("CREW")]));
}

void CrewTableWindow::printCrews(const QString& reportTitle, const QString& jobText)
{
    // The value and field pairs at the end name the company and job number whose crews are wanted.
    qvPrint(strDATAPATH, QStringLiteral("MAIN.MDB"), QStringLiteral("CREWLIST"), QStringLiteral("CREWLIST"),
            QStringLiteral("Print List of Crews"), reportTitle, QStringLiteral("Crewlark"),
            QStringLiteral("CREW|CREWNAME"), QStringLiteral("N###|C"), QStringLiteral("3|30"),
            QStringLiteral("Crew|Description"), QStringLiteral("800|3000"), QStringLiteral("-^|-"), strCONAME, jobText,
            false, Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}
