/*
 * Prints one of three equipment reports from the tables of CVLRGT.MDB and MAIN.MDB. A button click
 * checks that there is something to print, notes the report number and, for data sheets, the first
 * and last bookmark, and then starts the printout. Report_Run chooses between the sheet loop and
 * the list loop by that number. Both loops walk rsEQUIPMENT in EQNO order and call
 * ReadEquipmentItem to fill the shared item before printing the row. x_ and y_ carry the print
 * position from one cell or bar to the next.
 */
#include "equipment/frmRGTEQU03.h"

#include "equipment/equipment.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::equipment;

namespace {

const QString kModule = QStringLiteral("Rigtally");
const QString kSheet = QStringLiteral("Equipment Data Sheet");
const QString kList = QStringLiteral("Equipment List");
constexpr int kRowHeight = 250;
constexpr int kSheetLeft = 2000;
// Compared with y_ after it has moved past the row just printed: a row that starts at 10250 brings
// y_ to 10500 and is the last on its page.
constexpr int kPageLimit = 10500;

// Heading, width and alignment of one column of the master list.
struct MasterColumn {
    const char* heading;
    int width;
    bool centred;
};
// The order must match the cells array in PrintMasterList, as both are read with the same index.
// The widths add up to 14650, which is why the list is printed in landscape.
constexpr MasterColumn kMaster[10] = {
    {"Tag #", 750, false},        {"Equip #", 1000, false}, {"Description", 5000, false}, {"Year", 800, true},
    {"Serial No.", 2500, false},  {"Co #|", 600, true},     {"Job #", 900, false},        {"Category", 1000, false},
    {"Subcateogry", 1100, false}, {"Fuel Type", 1000, true}};

}   // namespace

frmRGTEQU03::frmRGTEQU03(QWidget* parent) : ReportForm(QStringLiteral("frmRGTEQU03"), parent)
{
    setCaption(QStringLiteral("Report Viewer - Equipment"));
    setClientSize(10380, 7050);
    setBackColor(this, RGB(192, 255, 192));
    addReportControls({240, 105, 9930, 5445}, {255, 5670, 4440, 270}, {8235, 6495, 975, 375},
                      {9315, 6495, 840, 375});
    const char* captions[3] = {"&Equipment Data Sheet", "&Data Sheets - all Equipment", "&Print Master Equipment List"};
    for (int i = 0; i < 3; ++i) {
        // The buttons stand 420 apart, with tops at 5685, 6105 and 6525, and their names count
        // from 1.
        cmdReport[i] = addButton(QStringLiteral("cmdReport%1").arg(i + 1), {255, 5685 + 420 * i, 2205, 330},
                                 QString::fromLatin1(captions[i]));
        // Reports are numbered 1 to 3 from here on, so the array index is raised by one.
        connect(cmdReport[i], &QPushButton::clicked, this, [this, i] { cmdReport_Click(i + 1); });
    }
    setTabOrder({cmdReport[0], cmdReport[1], cmdReport[2], CmdExit});
    setKeyPreview(true);
    setOnePrintout(true);
}

// Reads strDATAPATH, so the opener has to set it beforehand. The Database handles are gone when
// this method ends; the members keep just the workspaces and recordsets, and those are what
// Report_Unload releases.
void frmRGTEQU03::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    openEquipmentTables(db, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsFUELTYPES);
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    rsJOBLIST = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB")).openRecordset(QStringLiteral("JOBLIST"));
    lblProcess->setVisible(false);
}

void frmRGTEQU03::Report_Unload()
{
    // The recordsets are let go before the workspaces they were opened in are closed.
    for (Recordset* rs : {&rsEQUIPMENT, &rsCATCODES, &rsSUBCATS, &rsFUELTYPES, &rsJOBLIST}) *rs = Recordset();
    // A load that stopped halfway may leave a workspace unopened, and such a one is skipped.
    if (wksCVLRGT.isOpen()) wksCVLRGT.close();
    if (wksMAIN.isOpen()) wksMAIN.close();
}

void frmRGTEQU03::HideReportCommands()
{
    for (CommandButton* b : cmdReport) b->setVisible(false);
    lblProcess->setVisible(true);
}

void frmRGTEQU03::Report_AfterResize()
{
    HideReportCommands();
}

// Takes report numbers 1 to 3; another number would read outside the captions array.
void frmRGTEQU03::cmdReport_Click(int report)
{
    // A second click during or after a printout is ignored.
    if (running() || finished()) return;
    static const char* const captions[3] = {"Print Data Sheet", "Print Data Sheets - All Equipment",
                                            "Print Master Equipment List"};
    setCaption(QString::fromLatin1(captions[report - 1]));
    HideReportCommands();
    intReport = report;
    if (report == 1) {
        // An item deleted since the list passed it is no current item.
        bool current = qvIsNotBlank(strEQUBookmark);
        // The bookmark starts as a single blank, which fails the test above, so the recordset is
        // not asked for it.
        if (current) {
            try {
                // Moving to the bookmark is the test itself: an error here means the row can't be
                // reached, and it leads to the same message as having no bookmark.
                rsEQUIPMENT.setBookmark(strEQUBookmark);
            } catch (const Error&) {
                current = false;
            }
        }
        if (!current) {
            MsgBox(QStringLiteral("To Print a Data Sheet Move to a Target Equipment Item, Click on Print."), vbCritical,
                   QStringLiteral("No Current Equipment Item"));
            return;
        }
        // Equal first and last bookmarks make the loop in PrintData stop after one sheet.
        strFirstBookmark = strLastBookmark = strEQUBookmark;
    } else if (report == 2) {
        if (rsEQUIPMENT.recordCount() <= 0) {
            MsgBox(QStringLiteral("There are No Equipment Items to Print. Table is Empty."), vbCritical,
                   QStringLiteral("Equipment Table Empty"));
            return;
        }
        // The index has to be set before the two moves, so that the bookmarks mark the ends in
        // EQNO order. PrintData walks the table by the same index.
        rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
        rsEQUIPMENT.moveFirst();
        strFirstBookmark = rsEQUIPMENT.bookmark();
        rsEQUIPMENT.moveLast();
        strLastBookmark = rsEQUIPMENT.bookmark();
    }
    // Report 3 gets here without a check, because PrintMasterList prints a row of its own for an
    // empty table.
    runPrintout();
}

// Reports 1 and 2 share PrintData and differ just in the bookmarks that cmdReport_Click set.
void frmRGTEQU03::Report_Run()
{
    if (intReport == 3)
        PrintMasterList();
    else
        PrintData();
}

// Copies the current row of rsEQUIPMENT into item and resolves its category, subcategory, fuel
// type and job. The caller must have a current row. The seeks move the lookup tables but leave
// rsEQUIPMENT where it is, so the print loops can go on from it.
void frmRGTEQU03::ReadEquipmentItem()
{
    Recordset& rs = rsEQUIPMENT;
    item.tag = qvPadLong(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong(), 5);
    item.eqno = textOf(rs, "EQNO");
    item.rname = textOf(rs, "RNAME");
    item.make = textOf(rs, "MAKE");
    item.model = textOf(rs, "MODEL");
    item.type = textOf(rs, "Type");
    item.year = textOf(rs, "Year");
    item.serial = textOf(rs, "SERIALNO");
    // Kept as a number besides the padded text, because the JOBLIST seek below needs the integer.
    const std::int16_t cono = integerOf(rs, "CONO");
    item.company = qvPadInt(cono, 2);
    item.jobno = textOf(rs, "JOBNO");
    item.crew = qvPadInt(integerOf(rs, "CREW"), 3);
    item.ratecode = textOf(rs, "RATECODE");
    item.mobe = textOf(rs, "MOBEDATE");
    item.demobe = textOf(rs, "DEMOBEDATE");
    item.driver = textOf(rs, "EQDRIVER");
    item.costA = textOf(rs, "COSTCODEA");
    item.costB = textOf(rs, "COSTCODEB");
    item.costC = textOf(rs, "COSTCODEC");

    // Code and name of a tag: question marks when no row has it, blanks of the name for tag 0.
    auto lookUp = [](Recordset& table, const char* index, int tag, const char* codeField, const char* nameField,
                     const QString& noCode, int nameWidth, QString& code, QString& name) {
        code = noCode;
        if (tag == 0) {
            name = QString(nameWidth, u' ');
            return;
        }
        // An empty result means no match. Otherwise the table stands on the row found, and textOf
        // can read from it.
        if (seekEqual(table, QString::fromLatin1(index), {Value::integer(tag)}).isEmpty()) {
            name = QString(nameWidth, u'?');
            return;
        }
        name = textOf(table, nameField);
        code = textOf(table, codeField);
    };
    lookUp(rsCATCODES, "CATTAG", integerOf(rs, "CATTAG"), "CATCODE", "CATNAME", QStringLiteral("?????"), 50,
           item.catCode, item.catName);
    lookUp(rsSUBCATS, "SCTAG", integerOf(rs, "SCTAG"), "SUBCAT", "SCNAME", QStringLiteral("?????"), 30, item.subCode,
           item.subName);
    lookUp(rsFUELTYPES, "FTTAG", integerOf(rs, "FTTAG"), "FUELTYPE", "FTDESC", QStringLiteral("??"), 30, item.fuelCode,
           item.fuelName);

    // item is reused for each row, so the captions of the previous job must be wiped. A caption
    // that stays blank makes PrintData leave out that cost code.
    item.captionA = item.captionB = item.captionC = QStringLiteral(" ");
    if (qvIsNotBlank(item.jobno)) {
        // The key is company first, then job number, as the same job number may occur under more
        // than one company.
        if (!seekEqual(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(cono), item.jobno}).isEmpty()) {
            const std::pair<QString*, const char*> captions[] = {
                {&item.captionA, "CCNAMEA"}, {&item.captionB, "CCNAMEB"}, {&item.captionC, "CCNAMEC"}};
            for (const auto& [caption, field] : captions) {
                const QString value = textOf(rsJOBLIST, field);
                if (qvIsNotBlank(value)) *caption = value.trimmed();
            }
        }
    }
}

// Prints one page for each item from strFirstBookmark to strLastBookmark, which cmdReport_Click
// must have set.
void frmRGTEQU03::PrintData()
{
    strOrientation = QStringLiteral("P");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    bolPagePrinted = false;
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    // Comes after setIndex, so that moveNext goes on in EQNO order from this row.
    rsEQUIPMENT.setBookmark(strFirstBookmark);
    while (qvInbounds(rsEQUIPMENT)) {
        ReadEquipmentItem();
        // The break comes before an item and not after it: three items cause two breaks, and no
        // empty page is left at either end.
        if (bolPagePrinted) v.NewPage();
        qvPrintFooter(v, kModule, kSheet, true, true, true, 0);
        printTitle(kSheet, 1000);
        v.setFontSize(14);
        lblProcess->setCaption(QStringLiteral("Printing Page: ") +
                               qvFormatNumber(Value(v.CurrentPage()), QStringLiteral("####")));
        x_ = kSheetLeft;
        // Each bar moves y_ down by 250. With all three cost codes there are 20 bars, which brings
        // y_ from 2000 to 7000.
        y_ = 2000;
        PrintDataBar(QStringLiteral("Equipment Tag Number:"), item.tag);
        PrintDataBar(QStringLiteral("Equipment Number:"), item.eqno);
        PrintDataBar(QStringLiteral("Make:"), item.make);
        PrintDataBar(QStringLiteral("Model:"), item.model);
        PrintDataBar(QStringLiteral("Type:"), item.type);
        PrintDataBar(QStringLiteral("Year:"), item.year);
        PrintDataBar(QStringLiteral("Serial Number:"), item.serial);
        PrintDataBar(QStringLiteral("Company Number:"), item.company);
        PrintDataBar(QStringLiteral("Job Number:"), item.jobno);
        PrintDataBar(QStringLiteral("Crew:"), item.crew);
        PrintDataBar(QStringLiteral("Category Code:"), item.catCode + QStringLiteral(" - ") + item.catName);
        PrintDataBar(QStringLiteral("Subcategory Code:"), item.subCode + QStringLiteral(" - ") + item.subName);
        PrintDataBar(QStringLiteral("Rate Code:"), item.ratecode);
        PrintDataBar(QStringLiteral("Fuel Type:"), item.fuelCode + QStringLiteral(" - ") + item.fuelName);
        const std::pair<const QString*, const QString*> costs[] = {
            {&item.captionA, &item.costA}, {&item.captionB, &item.costB}, {&item.captionC, &item.costC}};
        for (const auto& [caption, value] : costs)
            if (qvIsNotBlank(*caption)) PrintDataBar(*caption + QStringLiteral(":"), *value);
        PrintDataBar(QStringLiteral("Mobilized Date:"), item.mobe);
        PrintDataBar(QStringLiteral("Demobilized Date:"), item.demobe);
        PrintDataBar(QStringLiteral("Driver:"), item.driver);
        bolPagePrinted = true;
        // Tested after printing and before moving on, so the last item is included. If that row is
        // never met, the loop ends at the end of the table.
        if (rsEQUIPMENT.bookmark() == strLastBookmark) break;
        rsEQUIPMENT.moveNext();
        if (!nextRow()) break;
    }
    endDocument();
}

// Prints one caption and value side by side. It expects x_ at the left edge and leaves it there
// again, one row lower, so calls can simply follow each other.
void frmRGTEQU03::PrintDataBar(const QString& caption, const QString& value)
{
    ReportControl& v = *VSPrinter;
    // The returned position is where the value cell starts.
    x_ = qvPrintAlignedHeader(v, y_, x_, kRowHeight, 3400, caption, 0, QStringLiteral(" "));
    qvPrintDataCell(v, y_, x_, kRowHeight, 5000, value, false, false, 0, false);
    x_ = kSheetLeft;
    y_ += kRowHeight;
}

void frmRGTEQU03::PrintMasterList()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    // The heading is printed when the next row needs it and not when a page fills up, so a list
    // that ends exactly at the page limit gets no extra page with headings alone.
    bolHeadingNeeded = true;
    bolPagePrinted = false;
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    if (rsEQUIPMENT.recordCount() < 1) {
        PrintMasterHeader();
        x_ = v.MarginLeft();
        // One row with the message in the third column, the widest, and blanks in the others to
        // keep the row's shape.
        for (int c = 0; c < 10; ++c)
            x_ = qvPrintSmallCell(v, x_, y_, kRowHeight, kMaster[c].width,
                                  c == 2 ? QStringLiteral("Eqipment Items Table is Empty.") : QStringLiteral(" "),
                                  c == 0);
    } else {
        rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
        rsEQUIPMENT.moveFirst();
        while (qvInbounds(rsEQUIPMENT)) {
            ReadEquipmentItem();
            if (bolHeadingNeeded) PrintMasterHeader();
            x_ = v.MarginLeft();
            const QString cells[10] = {item.tag, item.eqno, item.rname, item.year, item.serial,
                                       item.company, item.jobno, item.catCode, item.subCode, item.fuelCode};
            for (int c = 0; c < 10; ++c)
                x_ = qvPrintSmallCell(v, x_, y_, kRowHeight, kMaster[c].width, cells[c], kMaster[c].centred);
            y_ += kRowHeight;
            // Sets just the flag; the page break follows in PrintMasterHeader if there is another
            // row.
            if (y_ >= kPageLimit) bolHeadingNeeded = true;
            rsEQUIPMENT.moveNext();
            if (!nextRow()) break;
        }
    }
    endDocument();
}

// Starts a page of the list, with a page break before every heading but the first, and leaves x_
// and y_ at the first data row.
void frmRGTEQU03::PrintMasterHeader()
{
    ReportControl& v = *VSPrinter;
    if (bolPagePrinted) v.NewPage();
    qvPrintFooter(v, kModule, kList, true, true, true, 0);
    printTitle(kList, 800);
    v.setFontSize(8);
    x_ = v.MarginLeft();
    // Read after the title is printed, as the headings are placed relative to where it ended.
    y_ = v.CurrentY() + 800;
    for (const MasterColumn& c : kMaster)
        x_ = qvPrintSmallColHeader(v, x_, y_, kRowHeight, c.width, QString::fromLatin1(c.heading));
    x_ = v.MarginLeft();
    y_ += kRowHeight;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") +
                           qvFormatNumber(Value(v.CurrentPage()), QStringLiteral("####")));
    bolHeadingNeeded = false;
    bolPagePrinted = true;
}
