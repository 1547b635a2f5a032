/*
 * Sets out the window for the locations of one company/job and supplies the steps in which it
 * differs from the shared code-table grid. The constructor lays out the controls and registers two
 * columns; their numbers, 1 for the code and 2 for the description, are the ones the field checks
 * report under. An add depends on order: prepareAdd leaves a fresh tag in lngNewTag, and writeRow
 * then stores that tag with the company and job. The pair chosen in the selector also limits the
 * search and the printed list.
 */
#include "frmCVLLOC01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "print/frmqvPrint.h"
#include "search/lookups.h"
#include "search/selectors.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

frmCVLLOC01::frmCVLLOC01() : CodeTableWindow(QStringLiteral("frmCVLLOC01"))
{
    setCaption(QStringLiteral("Locations"));
    setClientSize(7380, 4320);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {210, 90, 6960, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    lblHLOCATION = addHeader(QStringLiteral("lblHLOCATION"), 210, 1125, 1335, QStringLiteral("Location"), true);
    lblHLOCNAME = addHeader(QStringLiteral("lblHLOCNAME"), 1530, 1125, 5400, QStringLiteral(" Description"), false);
    lblLOCATION = addRowCells(QStringLiteral("lblLOCATION"), 210, 1365, 1335, true);
    lblLOCNAME = addRowCells(QStringLiteral("lblLOCNAME"), 1530, 1365, 5400, false);
    txtLOCATION = addEditBox(QStringLiteral("txtLOCATION"), 210, 3525, 1335, 2);
    txtLOCNAME = addEditBox(QStringLiteral("txtLOCNAME"), 1530, 3525, 5400, 50);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {210, 3600, 5460, 600});
    addNavigationStrip(6930, {1125, 1410, 1695, 1980, 2685, 2970, 3255}, 240, 285, 705);

    cmdAdd = addCommand(QStringLiteral("cmdAdd"), 210, 3630, QStringLiteral("&Add"));
    cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1050, 3630, QStringLiteral("&Edit"));
    cmdDelete = addCommand(QStringLiteral("cmdDelete"), 1890, 3630, QStringLiteral("&Delete"));
    cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2730, 3630, QStringLiteral("&Print"));
    cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3570, 3630, QStringLiteral("&Search"));
    cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 5580, 3630, QStringLiteral("&Update"));
    cmdExit = addCommand(QStringLiteral("cmdExit"), 6435, 3630, QStringLiteral("E&xit"));

    addColumn(lblLOCATION, QStringLiteral("Location"), txtLOCATION);
    addColumn(lblLOCNAME, QStringLiteral("LOCNAME"), txtLOCNAME);
    // The code box holds text but the column is stored as a number, so its text goes through qvVal
    // first: "07" is stored as 7.
    setColumnStored(1, [](const QString& text) { return Value::integer(int(qvVal(text))); });
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setFieldErrorBox(bwErrorBox1);
    setCodeTable(QStringLiteral("LOCLIST"), QStringLiteral("LOCLIST"));
    addFieldCheck(txtLOCATION, [this] { CheckLOCATION(); });
    addFieldCheck(txtLOCNAME, [this] { CheckLOCNAME(); });
}

QString frmCVLLOC01::CellText(int column, Recordset& rs)
{
    // The code goes through numberText here as in showRow, so the grid and the edit box show a
    // location number in the same form.
    if (column == 1) return numberText(rs[QStringLiteral("Location")]);
    return CodeTableWindow::CellText(column, rs);
}

void frmCVLLOC01::showRow(Recordset& rs)
{
    txtLOCATION->setText(numberText(rs[QStringLiteral("Location")]));
    txtLOCNAME->setText(qvNullCheck(rs[QStringLiteral("LOCNAME")]).toString());
}

void frmCVLLOC01::CheckLOCATION()
{
    // The lambda turns the text into a code or refuses it. " 7 " is trimmed and gives 7; "12.5"
    // fails because its floor is 12; 0 and 100 fall outside the range. The range is tested before
    // the conversion to int, so a very long number cannot overflow it.
    checkNumberCode(
        txtLOCATION, 1, QStringLiteral("Location"),
        [](const QString& text, int& code) {
            const double value = qvVal(text.trimmed());
            if (value != std::floor(value) || value < 1 || value > 99) return false;
            code = int(value);
            return true;
        },
        QStringLiteral("Blank Location Code Detected."), QStringLiteral("Location Code must be a Number (1 - 99)."),
        QStringLiteral("Duplicate Location Code Detected.\r\nThe Location Code you have entered\r\n"
                       "already exists for the above Company/Job Pair."));
}

void frmCVLLOC01::CheckLOCNAME()
{
    // Both outcomes are reported under column 2, so a corrected description replaces the earlier
    // error with a pass.
    if (qvIsBlank(txtLOCNAME->text()))
        fieldError(txtLOCNAME, 2, QStringLiteral("Blank Description Detected."));
    else
        fieldPassed(txtLOCNAME, 2);
}

bool frmCVLLOC01::prepareAdd()
{
    // Tag 0 is what crews read as no location: a location without a tag of its own is not added.
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("LOCTAG"));
    // The tag stays in lngNewTag until writeRow stores it. On a refusal the cursor goes back to
    // the code box.
    if (lngNewTag != 0) return true;
    MsgBox(QStringLiteral("No New Location Tag Could be Obtained.\r\nThe Location was not Added."), vbCritical,
           QStringLiteral("Cannot Update"));
    txtLOCATION->setFocus();
    return false;
}

void frmCVLLOC01::writeRow(Recordset& rs, bool adding)
{
    // These three fields have no box on the window, so the bound write below does not fill them.
    // An Edit leaves them alone, which keeps the tag and the company/job of an existing row fixed.
    if (adding) {
        rs[QStringLiteral("LOCTAG")].setValue(Value::longValue(lngNewTag));
        rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
        rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    }
    // the boxes, as bound: an Edit writes only those the user changed
    CodeTableWindow::writeRow(rs, adding);
}

QString frmCVLLOC01::deleteQuestion(Recordset& rs)
{
    // For code 7 named "Shop" this reads: OK to Delete Location Code 7 Shop?
    return QStringLiteral("OK to Delete Location Code ") + numberText(rs[QStringLiteral("Location")]) +
           QStringLiteral(" ") + trimBlanks(qvNullCheck(rs[QStringLiteral("LOCNAME")]).toString()) +
           QStringLiteral("?");
}

QString frmCVLLOC01::EntryName(Recordset& rs)
{
    return QStringLiteral("Location %1").arg(numberText(rs[QStringLiteral("Location")]));
}

QString frmCVLLOC01::FindRecord()
{
    return cvlLOCSearch(strDATAPATH, intCONO, strJOBNO);
}

void frmCVLLOC01::PrintList()
{
    // The texts divided by "|" run in parallel, one entry for each printed column: LOCATION goes
    // with N##, 2, Location, 1000 and -^. A column added to one of them needs an entry in the
    // others. The last four arguments pair the company and job values with their fields.
    qvPrint(strDATAPATH, QStringLiteral("MAIN.MDB"), QStringLiteral("LOCLIST"), QStringLiteral("LOCLIST"),
            QStringLiteral("Print Locations"), QStringLiteral("List of Locations"), QStringLiteral("Crewlark"),
            QStringLiteral("LOCATION|LOCNAME"), QStringLiteral("N##|C"), QStringLiteral("2|30"),
            QStringLiteral("Location|Description"), QStringLiteral("1000|4000"), QStringLiteral("-^|-"), strCONAME,
            trimBlanks(strJOBNO) + QStringLiteral(" ") + strJOBNAME, false, Value::integer(intCONO),
            QStringLiteral("CONO"), Value(strJOBNO), QStringLiteral("JOBNO"));
}
