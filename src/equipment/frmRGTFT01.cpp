/*
 * Maintains the fuel types of one company and job pair, supplying CodeTableWindow with the
 * controls, checks and wording this table needs. The constructor builds the window and registers
 * its columns, commands and field checks with the base class. The checks normalise and test what
 * is typed; prepareAdd then draws a tag into intNewTag, which writeRow stores in the new row, so
 * an add has to pass through prepareAdd first. The members intCONO and strJOBNO limit the search
 * and the printout to the pair and are stamped on each row written.
 */
#include "frmRGTFT01.h"

#include "equipment/classtags.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "print/frmqvPrint.h"
#include "search/lookups.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

frmRGTFT01::frmRGTFT01() : CodeTableWindow(QStringLiteral("frmRGTFT01"))
{
    setCaption(QStringLiteral("Fuel Types"));
    setClientSize(7560, 4425);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {180, 120, 7155, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    lblRowTop = addHeader(QStringLiteral("lblRowTop"), 180, 1230, 210, QString(), true);
    lblHFUELTYPE = addHeader(QStringLiteral("lblHFUELTYPE"), 375, 1230, 1260, QStringLiteral("Fuel Type"), true);
    lblHFTDESC = addHeader(QStringLiteral("lblHFTDESC"), 1620, 1230, 5505, QStringLiteral(" Description"), false);
    lblRowStart = addRowCells(QStringLiteral("lblRowStart"), 180, 1470, 210, true);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    lblFUELTYPE = addRowCells(QStringLiteral("lblFUELTYPE"), 375, 1470, 1260, true);
    lblFTDESC = addRowCells(QStringLiteral("lblFTDESC"), 1620, 1470, 5505, false);
    txtFUELTYPE = addEditBox(QStringLiteral("txtFUELTYPE"), 375, 3630, 1260, 2);
    txtFTDESC = addEditBox(QStringLiteral("txtFTDESC"), 1620, 3630, 5505, 50);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {375, 3690, 4425, 600});
    addNavigationStrip(7125, {1230, 1515, 1800, 2085, 2790, 3075, 3360}, 240, 285, 705);

    cmdAdd = addCommand(QStringLiteral("cmdAdd"), 375, 3780, QStringLiteral("&Add"));
    cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1065, 3780, QStringLiteral("&Edit"));
    cmdDelete = addCommand(QStringLiteral("cmdDelete"), 1755, 3780, QStringLiteral("&Delete"));
    cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2460, 3780, QStringLiteral("&Print"));
    cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3135, 3780, QStringLiteral("&Search"));
    cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 6000, 3780, QStringLiteral("&Update"));
    cmdExit = addCommand(QStringLiteral("cmdExit"), 6780, 3780, QStringLiteral("E&xit"));
    for (CommandButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdSearch}) setWidth(b, 660);

    // The numbers 1 and 2 that the field checks pass to fieldError and fieldPassed follow the
    // order of these two calls, so a column put in between means renumbering the checks.
    addColumn(lblFUELTYPE, QStringLiteral("FUELTYPE"), txtFUELTYPE);
    addColumn(lblFTDESC, QStringLiteral("FTDESC"), txtFTDESC);
    setRowStart(lblRowStart);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setFieldErrorBox(bwErrorBox1);
    setSettingsOfModule(QStringLiteral("E"));
    setCodeTable(QStringLiteral("FUELTYPES"), QStringLiteral("FUELTYPES"), QStringLiteral("CVLRGT.MDB"));
    addFieldCheck(txtFUELTYPE, [this] { CheckFUELTYPE(); });
    addFieldCheck(txtFTDESC, [this] { CheckFTDESC(); });
    // The code's duplicate check reads the fuel type's company and job.
    entryBinding().reads(QStringLiteral("CONO"), RecordBinding::label(QStringLiteral("Company")));
    entryBinding().reads(QStringLiteral("JOBNO"), RecordBinding::label(QStringLiteral("Job Number")));
}

bool frmRGTFT01::ListKey(int keyCode, int shift)
{
    // The Delete key acts on a record only; "D" always asks (and is refused on the end row).
    if (keyCode == vbKeyDelete) {
        // With no current record the bookmark is blank and nothing is deleted, yet the key still
        // counts as handled, so the base class does not act on it.
        if (qvIsNotBlank(currentBookmark())) ListDelete();
        return true;
    }
    return CodeTableWindow::ListKey(keyCode, shift);
}

void frmRGTFT01::CheckFUELTYPE()
{
    if (qvIsBlank(txtFUELTYPE->text())) {
        fieldError(txtFUELTYPE, 1, QStringLiteral("Blank Fuel Type Code Detected."));
        return;
    }
    // Upper-casing comes before the duplicate check, so the code compared is the one that will be
    // stored: "d" is looked up as "D".
    txtFUELTYPE->setText(txtFUELTYPE->text().toUpper());
    checkNoDuplicate(txtFUELTYPE, 1, QStringLiteral("FUELTYPE"), Value(txtFUELTYPE->text()),
                     QStringLiteral("Duplicate Fuel Type Code Detected.\r\nThe Fuel Type Code you have entered\r\n"
                                    "already exists for Company/Job Pair."));
}

// Only a blank description is refused; unlike the code, the text is left as typed and may repeat
// that of another fuel type.
void frmRGTFT01::CheckFTDESC()
{
    if (qvIsBlank(txtFTDESC->text()))
        fieldError(txtFTDESC, 2, QStringLiteral("Blank Description Detected."));
    else
        fieldPassed(txtFTDESC, 2);
}

bool frmRGTFT01::prepareAdd()
{
    // A tag of 0 means that none could be drawn; returning false then stops the add before
    // writeRow could store it.
    intNewTag = rt::equipment::newClassTag(strDATAPATH, QStringLiteral("FTTAG"),
                                           QStringLiteral("Fuel Type"), txtFUELTYPE);
    return intNewTag != 0;
}

void frmRGTFT01::writeRow(Recordset& rs, bool adding)
{
    // Only an add sets the tag. An edit must leave it alone, because other tables name the fuel
    // type by it and would lose their link if it changed.
    if (adding) rs[QStringLiteral("FTTAG")].setValue(Value::integer(intNewTag));
    // in the company and job its code was checked in
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    // The company and job are not grid columns, so the base class has no edit box to take them
    // from and they are set here.
    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    CodeTableWindow::writeRow(rs, adding);   // the code upper-cased by its check
}

QString frmRGTFT01::EntryName(Recordset& rs)
{
    return QStringLiteral("Fuel type ") + qvNullCheck(rs[QStringLiteral("FUELTYPE")]).toString().trimmed();
}

QString frmRGTFT01::deleteQuestion(Recordset& rs)
{
    // Code D with the description Diesel gives "OK to Delete FUELTYPE Code D Diesel?".
    return QStringLiteral("OK to Delete FUELTYPE Code ") + qvNullCheck(rs[QStringLiteral("FUELTYPE")]).toString() +
           QStringLiteral(" ") + trimBlanks(qvNullCheck(rs[QStringLiteral("FTDESC")]).toString()) + QStringLiteral("?");
}

QString frmRGTFT01::FindRecord()
{
    // The lookup is confined to the current pair, and its result goes back to the caller
    // unchanged.
    return cvlRGTFUELTYPESSearch(strDATAPATH, intCONO, strJOBNO);
}

void frmRGTFT01::PrintList()
{
    // The lists split by "|" run in parallel: the second entry of each belongs to FTDESC, with
    // type C, size 30, heading Description and width 4000. A new column needs an entry in all of
    // them. The closing arguments pair a value with its field and confine the list to the company
    // and job.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("FUELTYPES"), QStringLiteral("FUELTYPES"),
            QStringLiteral("Print Fuel Types"), QStringLiteral("List of Fuel Types"), QStringLiteral("Rigtally"),
            QStringLiteral("FUELTYPE|FTDESC"), QStringLiteral("C|C"), QStringLiteral("2|30"),
            QStringLiteral("Fuel Type|Description"), QStringLiteral("1000|4000"), QStringLiteral("-^|-"), strCONAME,
            strJOBNAME, false, Value::integer(intCONO), QStringLiteral("CONO"), Value(strJOBNO),
            QStringLiteral("JOBNO"));
}
