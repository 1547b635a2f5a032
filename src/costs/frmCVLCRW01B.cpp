/*
 * Shows and edits crews that belong to a company but to no job, using the grid of CrewTableWindow
 * with two columns. OpenMore puts the blank job number into strJOBNO, and from then on the row
 * filter picks the default crews by it. Changing the company changes intCONO alone, while strJOBNO
 * stays fixed, so OpenMore must succeed before any row is read.
 */
#include "frmCVLCRW01B.h"

#include "platform/ui/errorbox.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

frmCVLCRW01B::frmCVLCRW01B() : CrewTableWindow(QStringLiteral("frmCVLCRW01B"))
{
    setCaption(QStringLiteral("Crew Number Derfaults by Company"));
    setClientSize(6615, 3945);

    bwCoNumber1 = add<bwCoNumber>(QStringLiteral("bwCoNumber1"), {135, 120, 6360, 465});
    bwCoNumber1->setToolTip(QStringLiteral("Click Here to Change the Company Number"));
    lblHCREW = addHeader(QStringLiteral("lblHCREW"), 195, 735, 1005, QStringLiteral("Crew"), true);
    lblHCREWNAME = addHeader(QStringLiteral("lblHCREWNAME"), 1185, 735, 4980, QStringLiteral(" Description"), false);
    lblCREW = addRowCells(QStringLiteral("lblCREW"), 195, 975, 1005, true);
    lblCREWNAME = addRowCells(QStringLiteral("lblCREWNAME"), 1185, 975, 4980, false);
    txtCREW = addEditBox(QStringLiteral("txtCREW"), 195, 3135, 1005, 2);
    txtCREWNAME = addEditBox(QStringLiteral("txtCREWNAME"), 1185, 3135, 4980, 50);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {195, 3195, 5805, 600});
    addNavigationStrip(6165, {735, 1020, 1305, 1605, 2295, 2580, 2865}, 240, 285, 675);

    cmdAdd = addCommand(QStringLiteral("cmdAdd"), 195, 3255, QStringLiteral("&Add"));
    cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1035, 3255, QStringLiteral("&Edit"));
    cmdDelete = addCommand(QStringLiteral("cmdDelete"), 1875, 3255, QStringLiteral("&Delete"));
    cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2715, 3255, QStringLiteral("&Print"));
    cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 4860, 3255, QStringLiteral("&Update"));
    cmdExit = addCommand(QStringLiteral("cmdExit"), 5700, 3255, QStringLiteral("E&xit"));

    // These are columns 1 and 2 and there is no third, so the location of a crew is neither shown
    // nor editable here.
    setCrewColumns(lblCREW, txtCREW, lblCREWNAME, txtCREWNAME);
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit);
    setCompanySelector(bwCoNumber1);
    setFieldErrorBox(bwErrorBox1);
    // The index orders job numbers without regard to trailing blanks, so blanks of another width
    // (written before the site's width changed) sort among the default crews: the list walks the
    // company's rows and shows only those whose job number is blanks of the site's width.
    setRowFilter([this](Recordset& rs) -> KeyList { return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}}; },
                 [this](Recordset& rs) {
                     // The second test, made on each row of the company's range. If the site's
                     // width is 8, a row whose job number is six blanks lies in the range but is
                     // left out, as is one with a real job number.
                     return rt::db::keyEquals(Value(strJOBNO), qvNullCheck(rs[QStringLiteral("JOBNO")]));
                 });
}

bool frmCVLCRW01B::OpenMore(const rt::db::Database& main)
{
    (void)main;
    // Fills the member itself, not a local copy, because the filter compares against it. A false
    // result stops the opening.
    return readBlankJobNumber(strJOBNO);
}

void frmCVLCRW01B::writeRow(Recordset& rs, bool adding)
{
    CrewTableWindow::writeRow(rs, adding);
    // No column of this window writes LOCTAG, so a new row gets it here. Zero is what the crew
    // window by job reads as no location; an edited row is left alone because it may hold a tag.
    if (adding) rs[QStringLiteral("LOCTAG")].setValue(Value::longValue(0));
}

void frmCVLCRW01B::PrintList()
{
    // The second text stands where a job's number and name would go, since these crews have no
    // job.
    printCrews(QStringLiteral("Crew Number Defaults by Company"), QStringLiteral("Default Crews for Above Company"));
}
