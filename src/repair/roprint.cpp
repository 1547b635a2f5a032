/*
 * Draws one repair order from the site databases into the caller's report, at positions counted in
 * twips. RepairOrderDocument::print loads the order into members, then runs header, comments,
 * parts, labor and totals; the labor step comes from a subclass. The sections share running
 * vertical positions, a page-full flag and a pending flag per table. Page breaks in the body are
 * deferred: what fills the page only raises the flag, and the next row or comment line starts the
 * page and repeats the headings. The sums gathered while drawing feed the closing block, which
 * therefore comes last.
 */
#include "repair/roprint.h"

#include "repair/roprint_p.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::print;

namespace rt::repair::print {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The empty entries are blank lines in the printed block.
const QStringList& lienLines()
{
    static const QStringList lines{
        QStringLiteral("I hereby authorize the above repair work to be done along with the necessary"),
        QStringLiteral("   material and hereby grant you and/or your employees permission to operate the"),
        QStringLiteral("   car, truck, or vehicle herein described, on streets, highways or elsewhere for the"),
        QStringLiteral("   purpose of testing and/or inspection. An express mechanic's lien is hereby acknow-"),
        QStringLiteral("   ledged on above car, truck or vehicle to secure the amount of repairs thereto."),
        QString(),
        QStringLiteral("   NOT RESPONSIBLE FOR LOSS OR DAMAGE TO CARS, TRUCKS"),
        QStringLiteral("   OR ARTICLES LEFT IN CASE OF FIRE, THEFT OR ANY OTHER"),
        QStringLiteral("   CAUSE BEYOND OUR CONTROL. "),
        QString(),
        QStringLiteral("         Signed _____________________________________________")};
    return lines;
}

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");
constexpr int kRoPrintRowHeight = 250;
constexpr int kBoxHeight = 450;
constexpr int kFullWidth = 11060;
// A row starts before 14000 and so ends before 14250, and the total row that may follow it without
// a page check still ends before 14500.
constexpr int kRowLimit = 14000;     // page limit 14500 less two rows
constexpr int kTotalLimit = 14250;   // page limit less one row
// The last position at which a table may still begin. For parts without lines, a section top of
// 13000 puts the heading at 13450 and the first row at 14100 to 14350.
constexpr int kHeadingRoom = 13000;
// Equals x0() + kFullWidth when the left margin is 500: 520 + 11060.
constexpr int kRight = 11580;

// A measured width in whole twips, halves to even.
int twips(double x)
{
    return int(qvRound(x, 0));
}

// Only the exact word "Yes", apart from surrounding blanks, gives an X; "yes" or "True" count as
// not marked. PrintROComments tests for this X, not for the stored word.
QString mark(const QString& flag)
{
    return flag.trimmed() == QLatin1String("Yes") ? QStringLiteral("X") : QStringLiteral(" ");
}

QString amount(double value, const char* pattern)
{
    return qvFormatNonZero(Value(value), QString::fromLatin1(pattern), false);
}

}   // namespace

// The column widths add up to kFullWidth (1800 + 900 + 700 + 5560 + 1000 + 1100 = 11060), so a
// changed width has to be taken from another column. labor_ is left to the subclass, which chooses
// its own columns.
RepairOrderDocument::RepairOrderDocument(ReportControl& vsp, OrderTables tables, bool internal)
    : v(vsp), t(tables), bolInternal(internal)
{
    parts_ = Table{QStringLiteral("PARTS"),
                   {{1800, Align::Centre},
                    {900, Align::Right95},
                    {700, Align::Centre},
                    {5560, Align::Left},
                    {1000, Align::Right95},
                    {1100, Align::Right95}},
                   {QStringLiteral("Part Number"), QStringLiteral("Qty."), QStringLiteral("Unit"),
                    QStringLiteral("Description"), QStringLiteral("Unit Price"), QStringLiteral("Amount")},
                   kBoxHeight};
}

// Follows the report's margin, while the header also uses fixed positions such as 8180. The two
// agree at a left margin of 500, where x0() + 7660 is 8180.
int RepairOrderDocument::x0() const
{
    return v.MarginLeft() + 20;
}

// The sums are cleared here because the sections only add to them; a second order printed through
// the same object would otherwise include the first. The order must be read before the header,
// which prints its fields. An internal order has no comments section, so its parts heading
// directly follows the header boxes at 3770.
void RepairOrderDocument::print(const QString& bookmark, bool newPage)
{
    readOrder(bookmark);
    bolNewPage = newPage;
    dblPartsTotal = 0;
    dblLaborTotal = 0;
    lngTableRow = 0;
    PrintROPageHeader();
    if (!bolInternal) PrintROComments();
    PrintROParts();
    printLabor();
    PrintROTotals();
}

// Moves RGTROLIST to the bookmarked row and copies what the sections need, so nothing after this
// reads that table again. The tags and company number must be read before the lookups at the end
// that use them.
void RepairOrderDocument::readOrder(const QString& bookmark)
{
    Recordset& r = t.RGTROLIST;
    r.setBookmark(bookmark);
    lngRGTROTAG = longField(r, "RGTROTAG");
    intCONO = qvNullCheck(r[QStringLiteral("CONO")]).toInteger();
    strJOBNO = field(r, "JOBNO");
    strRGTRONO = field(r, "RGTRONO");
    strFDATE = field(r, "FDATE");
    strWRITTENBY = field(r, "WRITTENBY");
    strINSTRUCTIONS = field(r, "INSTRUCTIONS");
    strUNITNO = field(r, "UNITNO");
    strMAKE = field(r, "MAKE");
    strMODEL = field(r, "MODEL");
    strMODELYEAR = field(r, "MODELYEAR");
    strVIN = field(r, "VIN");
    strHOURMETER = field(r, "HOURMETER");
    strSPEEDOMETER = field(r, "SPEEDOMETER");
    strTOWDOCNO = field(r, "TOWDOCNO");
    strCONTACT = field(r, "CONTACT");
    strLUBRICATE = mark(field(r, "LUBRICATE"));
    strCHANGEOIL = mark(field(r, "CHANGEOIL"));
    strRETAINPARTS = mark(field(r, "RETAINPARTS"));
    strDISCARDPARTS = mark(field(r, "DISCARDPARTS"));
    auto number = [&r](const char* name) { return qvNullCheck(r[QString::fromLatin1(name)]).toDouble(); };
    dblOTHERCHARGES = number("OTHERCHARGES");
    dblGASOILGREASE = number("GASOILGREASE");
    dblACCESSORIES = number("ACCESSORIES");
    dblTAX = number("TAX");
    // Orders of an internal type are charged to an allocation, not to a customer's purchase order.
    bool allocation = field(r, "ROTYPE").trimmed() == QLatin1String("I");
    // The type letter "I" settles it alone; otherwise the order's ROTYPES row decides through
    // ISINTERNAL. A tag of 0 or one without a row leaves the order a customer's. With ROTYPE "C"
    // and a tag whose row has ISINTERNAL set, the box shows ALLOCATIONNO under "ALLOCATION NO.".
    const std::int32_t rotTag = longField(r, "ROTTAG");
    if (!allocation && rotTag != 0 &&
        qvIsNotBlank(qvSeek(t.ROTYPES, QStringLiteral("ROTTAG"),
                            {{Value::longValue(rotTag), t.ROTYPES[QStringLiteral("ROTTAG")]}})))
        allocation = qvNullCheck(t.ROTYPES[QStringLiteral("ISINTERNAL")]).toBool();
    strPOCaption = allocation ? QStringLiteral("ALLOCATION NO.") : QStringLiteral("CUSTOMER PO");
    strPOValue = field(r, allocation ? "ALLOCATIONNO" : "CUSPONO");
    company = readCompany(t.COLIST, intCONO);
    customer = readCustomer(t.CUSTOMERS, longField(r, "CUSTAG"));
}

// ---- page header ------------------------------------------------------------------------------

void RepairOrderDocument::PrintROPageHeader()
{
    // The first header of a call obeys the caller's choice; the flag is set at the end of this
    // method, so each later header starts a page.
    if (bolNewPage) v.NewPage();
    v.setBrushStyle(1);
    v.setPenWidth(30);
    v.DrawRectangle(500, 600, 11600, v.PageHeight() - 500);
    // The frame is drawn in a pen of 30; the width goes back to 10 right after it for the boxes
    // and rows that follow.
    v.setPenWidth(10);
    v.setBrushStyle(0);

    font(v, kArial, 12, true);
    v.setTextAlign(rt::report::taCenterTop);
    v.setCurrentY(200);
    v.Text(bolInternal ? QStringLiteral("INTERNAL COSTS REPAIR ORDER") : QStringLiteral("REPAIR ORDER"));
    if (!bolInternal) printLogo(v, company.logo, 800, 630, 1000, 800);
    v.setTextAlign(rt::report::taLeftTop);

    // Centres a line on x 5900, the middle of a band 5000 wide starting at 3400. The font must be
    // set before TextWidth measures the line. A width of 2000 starts at 3400 + 1500 = 4900; a
    // width of 6000 gives an offset of -500 and overhangs both sides equally.
    auto centred = [this](const QString& line, double size, bool bold, int y) {
        if (qvIsBlank(line)) return;
        font(v, kArial, size, bold);
        textAt(v, 3400 + twips((5000 - v.TextWidth(line)) / 2.0), y, line);
    };
    centred(company.name, 16, true, 700);
    if (!bolInternal) {
        centred(company.address1 + QStringLiteral(" ") + company.address2, 12, false, 1100);
        centred(company.city, 12, false, 1360);
        centred(company.info1, 8, true, 1800);
        centred(company.info2, 8, true, 2000);
    }
    v.setFontBold(false);

    // Long values run on past their box rather than wrapping back to the left margin.
    const int marginRight = v.MarginRight();
    v.setMarginRight(0);
    const int x = x0();
    struct Box {
        int top, left, width;
        QString caption, value;
    };
    // The tops step by kBoxHeight, so the boxes touch. From 2420 down, the left boxes of each row
    // add up to 7660, where the address column of 3400 begins; 7660 + 3400 is kFullWidth.
    const Box boxes[] = {
        {1070, 8180, 3400, QStringLiteral("DATE"), QStringLiteral("        ") + strFDATE},
        {1520, 8180, 3400, QStringLiteral("CUSTOMER NO."), customer.number},
        {1970, 8180, 3400, QStringLiteral("CUSTOMER NAME"), customer.name},
        {2420, x, 1600, QStringLiteral("UNIT NUMBER"), strUNITNO},
        {2420, x + 1600, 2060, QStringLiteral("MAKE"), strMAKE},
        {2420, x + 3660, 4000, QStringLiteral("MODEL"), strMODEL},
        {2420, x + 7660, 3400, QStringLiteral("ADDRESS"), customer.address1.trimmed()},
        {2870, x, 3060, QStringLiteral("VIN"), strVIN},
        {2870, x + 3060, 1000, QStringLiteral("MODEL YEAR"), strMODELYEAR},
        {2870, x + 4060, 1200, QStringLiteral("HOUR METER"), strHOURMETER},
        {2870, x + 5260, 1200, QStringLiteral("ODOMETER"), strSPEEDOMETER},
        {2870, x + 6460, 1200, QStringLiteral("TOW DOC. #"), strTOWDOCNO},
        {2870, x + 7660, 3400, QStringLiteral(" "), customer.address2.trimmed()},
        {3320, x, 3000, QStringLiteral("CONTACT"), strCONTACT},
        {3320, x + 3000, 2460, strPOCaption, strPOValue},
        {3320, x + 5460, 2200, QStringLiteral("WRITTEN BY"), strWRITTENBY},
        {3320, x + 7660, 3400, QStringLiteral("CITY/STATE/ZIP"), customer.city},
    };
    qvPrintFieldBox(v, 620, 8180, kBoxHeight, 3400, QStringLiteral("REPAIR ORDER NO."),
                    QString(20, u' ') + strRGTRONO, true, true, false);
    for (const Box& b : boxes)
        qvPrintFieldBox(v, b.top, b.left, kBoxHeight, b.width, b.caption, b.value, false, false, false);
    // The margin belongs to the caller's report and is put back before any body text is drawn.
    v.setMarginRight(marginRight);

    // Starts the body afresh below the last row of boxes, at 3320 + 450 = 3770. Marking both
    // tables pending is what repeats a heading when a table runs on to a new page. lngTextLine is
    // not set here; the comment and closing sections set their own.
    lngSectionTop = 3320;
    lngLastBottom = lngSectionTop + kBoxHeight;
    bolPageFull = false;
    parts_.pending = true;
    labor_.pending = true;
    bolNewPage = true;
}

// The squares are 200 wide and high, 50 from the top and bottom of the row. square1 and square2
// are offsets from x0(); callers write the mark 40 to the right of each. The pen returns to 10 for
// what follows.
void RepairOrderDocument::markRow(int y, int square1, int square2)
{
    // A row 300 high across the page with two check squares drawn in a heavier pen.
    const int x = x0();
    v.setBrushStyle(1);
    v.DrawRectangle(x, y, kRight, y + 300);
    v.setPenWidth(20);
    for (int square : {square1, square2}) v.DrawRectangle(x + square, y + 50, x + square + 200, y + 250);
    v.setPenWidth(10);
    v.setBrushStyle(0);
}

// ---- comments ---------------------------------------------------------------------------------

void RepairOrderDocument::PrintROCommentsHeading()
{
    printHeadingCell(v, x0(), lngTextLine, 400, kFullWidth, QStringLiteral("COMMENTS"), QString(), true, true);
    // 400 for the heading cell and 20 of space before the first line.
    lngTextLine += 420;
    lngLastBottom = lngTextLine;
}

void RepairOrderDocument::PrintROComments()
{
    const int x = x0();
    lngTextLine = lngSectionTop + kBoxHeight;
    font(v, kArial, 10, false);
    // The row appears when either mark is set and then shows both squares; with neither set the
    // comments heading moves up into its place.
    if (strLUBRICATE == QLatin1String("X") || strCHANGEOIL == QLatin1String("X")) {
        const int y = lngTextLine;
        markRow(y, 1800, 3900);
        v.setFontBold(true);
        textAt(v, x + 500, y + 40, QStringLiteral("LUBRICATE"));
        textAt(v, x + 1840, y + 40, strLUBRICATE);
        textAt(v, x + 2500, y + 40, QStringLiteral("CHANGE OIL"));
        textAt(v, x + 3940, y + 40, strCHANGEOIL);
        v.setFontBold(false);
        lngTextLine += 300;
    }
    PrintROCommentsHeading();
    if (qvIsNotBlank(strINSTRUCTIONS)) {
        font(v, kCourier, 10, false);
        for (const QString& line : breakLines(strINSTRUCTIONS, 90, 50)) PrintROCommentLine(line);
    }
    // Hands the position over to the parts table, whose heading adds its own step. Without check
    // row and instructions the text line goes 3770, 4190, the section top becomes 4290 and the
    // parts heading stands at 4740.
    lngSectionTop = lngTextLine + 100;
}

// Starts a new page only when there is a further line to print, so instructions that exactly fill
// a page leave no empty one behind. The font is set again because the page header changes it to
// Arial. On a continued page the lines start at 4190, and the 33rd ends at 14090 and raises the
// flag.
void RepairOrderDocument::PrintROCommentLine(const QString& line)
{
    if (bolPageFull) {
        PrintROPageHeader();
        lngTextLine = lngSectionTop + kBoxHeight;
        PrintROCommentsHeading();
        font(v, kCourier, 10, false);
    }
    textAt(v, v.MarginLeft() + 100, lngTextLine, line);
    lngTextLine += 300;
    lngLastBottom = lngTextLine;
    if (lngTextLine >= kRowLimit) bolPageFull = true;
}

// ---- tables -----------------------------------------------------------------------------------

void RepairOrderDocument::printHeading(Table& table)
{
    // lngSectionTop still holds the end of the previous section, and the table's step turns it
    // into this heading's top. The rows begin 650 lower: 400 for the title and 250 for the
    // captions.
    lngSectionTop += table.headingStep;
    const int top = lngSectionTop;
    printHeadingCell(v, x0(), top, 400, kFullWidth, table.title, QString(), true, true);
    int x = x0();
    for (size_t c = 0; c < table.columns.size(); ++c)
        x = printHeadingCell(v, x, top + 400, kRoPrintRowHeight, table.columns[c].width, table.captions[int(c)],
                             QString(), false, false);
    lngTableRow = top + 650;
    table.pending = false;
}

// The order of the two checks matters: a new page marks the table pending, and only then does the
// second check draw its heading and set lngTableRow. Missing texts print as empty cells, so an
// empty list gives an empty row.
void RepairOrderDocument::printRow(Table& table, const std::vector<QString>& texts)
{
    if (bolPageFull) PrintROPageHeader();
    if (table.pending) printHeading(table);
    int x = x0();
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const Column& col = table.columns[c];
        x = qvPrintCell(v, x, lngTableRow, kRoPrintRowHeight, col.width, c < texts.size() ? texts[c] : QString(),
                        col.align == Align::Centre, false, col.align == Align::Right95);
    }
    // Both positions move together, so within a table lngTableRow stays 650 below lngSectionTop.
    // On a continued page the parts rows start at 4420; the 39th ends at 14170 and sets the flag,
    // and the 40th opens the next page.
    lngTableRow += kRoPrintRowHeight;
    lngSectionTop += kRoPrintRowHeight;
    lngLastBottom = lngTableRow;
    if (lngTableRow >= kRowLimit) bolPageFull = true;
}

// Prints one item over as many rows as its text needs. The other cells appear on the first row
// alone, so a description of three lines shows quantity and amount once. first must hold an entry
// at textColumn, which is overwritten. An item may continue on a new page, under a repeated
// heading.
void RepairOrderDocument::printItem(Table& table, std::vector<QString> first, int textColumn, const QString& text,
                                    int limit, int floor)
{
    QStringList lines = breakLines(text, limit, floor);
    // An item without text still gets its row, or its amount would be summed but not shown.
    if (lines.isEmpty()) lines << QString();
    const std::vector<QString> blank(first.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        std::vector<QString> cells = i == 0 ? first : blank;
        cells[size_t(textColumn)] = lines[i];
        printRow(table, cells);
    }
}

// Prints without looking at the page-full flag, so a total stays on the page of its last row. Each
// cell needs its text here, unlike in printRow. lngSectionTop is left alone; the step of the next
// table has to allow for this row.
void RepairOrderDocument::printTotalRow(const std::vector<Column>& cells, int offset,
                                        const std::vector<QString>& texts)
{
    int x = x0() + offset;
    for (size_t c = 0; c < cells.size(); ++c)
        x = qvPrintCell(v, x, lngTableRow, kRoPrintRowHeight, cells[c].width, texts[c], cells[c].align == Align::Centre,
                        true, cells[c].align == Align::Right95);
    lngTableRow += kRoPrintRowHeight;
    lngLastBottom = lngTableRow;
    if (lngTableRow >= kTotalLimit) bolPageFull = true;
}

// Only raises the flag; the page starts with the next printRow. Once the heading is drawn the call
// has no effect, so it can be made before each item without cutting a running table short.
void RepairOrderDocument::checkHeadingRoom(const Table& table, int position)
{
    if (table.pending && position > kHeadingRoom) bolPageFull = true;
}

void RepairOrderDocument::PrintROParts()
{
    Recordset& m = t.RGTROMAT;
    const KeyList keys{{Value::longValue(lngRGTROTAG), m[QStringLiteral("RGTROTAG")]}};
    bool any = false;
    if (m.recordCount() > 0 && qvIsNotBlank(qvSeek(m, QStringLiteral("RGTROMRGTROTAG"), keys))) {
        while (qvInbounds(m, keys)) {
            any = true;
            const double lineAmount = qvNullCheck(m[QStringLiteral("AMOUNT")]).toDouble();
            const std::int32_t isnTag = longField(m, "ISNTAG");
            QString partNo = QStringLiteral(" ");
            // A line without an item tag shows a blank part number, one whose tag finds no
            // INVENTORY row shows ten question marks.
            if (isnTag != 0)
                partNo = qvIsNotBlank(qvSeek(t.INVENTORY, QStringLiteral("INVISNTAG"),
                                             {{Value::longValue(isnTag), t.INVENTORY[QStringLiteral("ISNTAG")]}}))
                             ? field(t.INVENTORY, "PARTNO")
                             : QString(10, u'?');
            // The stored AMOUNT is summed, not quantity times price: a line of 3 at 2.50 stored as
            // 7.00 adds 7.00.
            dblPartsTotal += lineAmount;
            auto number = [&m](const char* name, const char* pattern) {
                return qvFormatNonZero(qvNullCheck(m[QString::fromLatin1(name)]), QString::fromLatin1(pattern), false);
            };
            printItem(parts_,
                      {partNo, number("QTY", "##,###.00"), field(m, "UNIT"), QString(),
                       number("UNITPRICE", "##,###,###.00"), amount(lineAmount, "##,###,###.00")},
                      3, field(m, "Desc"), 60, 30);
            m.moveNext();
            rt::ui::doEvents();
        }
    }
    if (any) {
        // The offset and the two widths end at the table's right edge: 8160 + 1800 + 1100 = 11060.
        printTotalRow({{1800, Align::Left}, {1100, Align::Right95}}, 8160,
                      {QStringLiteral("Total Materials:"), amount(dblPartsTotal, "##,###,###.00")});
        return;
    }
    // An order without material lines still shows the table, with one empty row. The room is
    // judged by where this order stands, never by a position of an order drawn before it.
    checkHeadingRoom(parts_, lngSectionTop);
    printRow(parts_, {});
}

// ---- closing block ----------------------------------------------------------------------------

void RepairOrderDocument::PrintROTotals()
{
    // The closing block has a fixed place from 12240 down, so a body that comes within 200 of it
    // sends the block to a new page. The notice must be drawn first, because the header moves to
    // the next page and resets lngLastBottom.
    if (v.CurrentY() > 12040) {
        // The notice stands under the last line this order printed on the page it leaves.
        font(v, kCourier, 10, false);
        textAt(v, v.MarginLeft() + 100, lngLastBottom + 60, QStringLiteral("Continued Next Page."));
        PrintROPageHeader();
    }
    v.setCurrentY(12240);
    lngTextLine = 12240 + 400;
    const int x = x0();
    // An internal order omits the parts choice and the authorization, but its totals keep the same
    // place on the page.
    if (!bolInternal) {
        const int y = lngTextLine;
        markRow(y, 3350, 5500);
        font(v, kArial, 10, true);
        textAt(v, x + 50, y + 40, QStringLiteral("RETAIN PARTS FOR INSPECTION"));
        textAt(v, x + 3390, y + 40, strRETAINPARTS);
        textAt(v, x + 3800, y + 40, QStringLiteral("DISCARD PARTS"));
        textAt(v, x + 5540, y + 40, strDISCARDPARTS);
        font(v, kArial, 8, false);
        textAt(v, x + 100, y + 440, lienLines().join(QStringLiteral("\r\n")));
    }
    // The totals of the printed lines, not those stored on the order.
    const double subtotal = dblPartsTotal + dblLaborTotal + dblOTHERCHARGES + dblGASOILGREASE + dblACCESSORIES;
    // Tax is added after the subtotal. Parts 100, labor 50, other charges 10 and gas 5 give a
    // subtotal of 165; with tax of 8.25 the total is 173.25.
    const double total = dblTAX + subtotal;
    // Steps past the check row, whether drawn or not. Eight lines of 300 then run from 12940 to
    // 15340, which is where the page frame ends if the page height is 15840. Another line would
    // cross it.
    lngTextLine += 300;
    PrintROTotalLine(QStringLiteral("TOTAL LABOR"), dblLaborTotal, false);
    PrintROTotalLine(QStringLiteral("TOTAL PARTS"), dblPartsTotal, false);
    PrintROTotalLine(QStringLiteral("OTHER CHARGES"), dblOTHERCHARGES, false);
    PrintROTotalLine(QStringLiteral("TOTAL GAS/OIL/GREASE"), dblGASOILGREASE, false);
    PrintROTotalLine(QStringLiteral("TOTAL FREIGHT"), dblACCESSORIES, false);
    PrintROTotalLine(QStringLiteral("SUBTOTAL"), subtotal, true);
    PrintROTotalLine(QStringLiteral("TAX"), dblTAX, true);
    PrintROTotalLine(QStringLiteral("TOTAL AMOUNT"), total, true);
}

// Draws one label and amount box and moves lngTextLine to the next, so the calls' order is the
// printed order. An amount that formats to nothing leaves its box empty.
void RepairOrderDocument::PrintROTotalLine(const QString& label, double value, bool bold)
{
    const int x = x0(), y = lngTextLine;
    v.setBrushStyle(1);
    v.DrawRectangle(x + 6270, y, x + 9270, y + 300);
    v.DrawRectangle(x + 9270, y, x + 11070, y + 300);
    v.setBrushStyle(0);
    font(v, kArial, 10, bold);
    textAt(v, x + 6370, y + 40, label);
    const QString text = amount(value, "###,###.00").trimmed();
    if (!text.isEmpty()) {
        font(v, kCourier, 10, bold);
        // Sets the text flush right, 90 inside the box edge at 11070. The width must be measured
        // in the font and weight that draw it; a text 840 wide starts at x + 10140.
        textAt(v, x + 10980 - twips(v.TextWidth(text)), y + 40, text);
    }
    v.setFontBold(false);
    lngTextLine += 300;
}

// ---- the customer document --------------------------------------------------------------------

namespace {

// The labor the customer is billed: lines with a rate, hours times rate.
class CustomerDocument : public RepairOrderDocument {
public:
    CustomerDocument(ReportControl& vsp, OrderTables tables) : RepairOrderDocument(vsp, tables, false)
    {
        // The larger step clears the parts total, which lngSectionTop does not count. After that
        // total lngTableRow is 900 below lngSectionTop, so a step of 1350 leaves a gap of 450
        // before the labor heading.
        labor_ = Table{QStringLiteral("LABOR"),
                       {{1200, Align::Right95}, {7060, Align::Left}, {1400, Align::Right95}, {1400, Align::Right95}},
                       {QStringLiteral("Hours"), QStringLiteral("Task"), QStringLiteral("Rate"),
                        QStringLiteral("Labor Charge")},
                       3 * kBoxHeight};
    }

protected:
    void printLabor() override
    {
        Recordset& l = t.RGTROLAB;
        const KeyList keys{{Value::longValue(lngRGTROTAG), l[QStringLiteral("RGTROTAG")]}};
        bool any = false;
        if (l.recordCount() > 0 && qvIsNotBlank(qvSeek(l, QStringLiteral("RGTROLRGTROTAG"), keys))) {
            while (qvInbounds(l, keys)) {
                const float rate = qvSingle(qvNullCheck(l[QStringLiteral("LABORRATE")]).toDouble());
                // A line without a rate is left out altogether, its hours and task included. If no
                // line has a rate, neither heading nor total is printed and the labor sum stays 0.
                if (rate != 0) {
                    any = true;
                    const float hours = qvSingle(qvNullCheck(l[QStringLiteral("BT")]).toDouble());
                    // Each charge is rounded to cents before it is added, so the total matches the
                    // printed column. Three lines of 1.33 hours at 47.25 come to 62.84 each and
                    // total 188.52, where the unrounded products would give 188.53.
                    const float charge = qvSingle(qvRound(qvSingleProduct(hours, rate), 2));
                    dblLaborTotal += double(charge);
                    // Measured from the end of the parts table, total row included. If that is
                    // 13000, the labor heading stands at 13450 and its first row ends at 14350;
                    // anything lower on the page moves the table to the next one.
                    checkHeadingRoom(labor_, lngTableRow);
                    printItem(labor_,
                              {qvFormatNonZero(Value(hours), QStringLiteral("###.00"), false), QString(),
                               qvFormatNonZero(Value(rate), QStringLiteral("#,###.00"), false),
                               qvFormatNonZero(Value(charge), QStringLiteral("##,###.00"), false)},
                              1, taskText(l), 56, 30);
                }
                l.moveNext();
                rt::ui::doEvents();
            }
        }
        if (!any) return;
        printTotalRow({{1400, Align::Left}, {1400, Align::Right95}}, 8260,
                      {QStringLiteral("Total Labor:"), amount(dblLaborTotal, "##,###.00")});
        lngSectionTop += 2 * kRoPrintRowHeight;
    }
};

}   // namespace

// Opens three databases, each in a workspace of its own. The workspaces are kept as members
// because the destructor closes them; the Database objects are only needed to open the tables.
SiteTables::SiteTables(const QString& dataPath)
{
    wksRGT = rt::db::Workspace::create(QStringLiteral("wksRGT"));
    rt::db::Database rgt = wksRGT.openDatabase(dataPath + QStringLiteral("\\CVLRGT.MDB"));
    CUSTOMERS = table(rgt, "CUSTOMERS");
    RGTROLIST = table(rgt, "RGTROLIST");
    RGTROMAT = table(rgt, "RGTROMAT");
    RGTROLAB = table(rgt, "RGTROLAB");
    ROTYPES = table(rgt, "ROTYPES");
    wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
    rt::db::Database bnw = wksBNW.openDatabase(dataPath + QStringLiteral("\\CVLBNW.MDB"));
    INVENTORY = table(bnw, "INVENTORY");
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    rt::db::Database main = wksMAIN.openDatabase(dataPath + QStringLiteral("\\MAIN.MDB"));
    COLIST = table(main, "COLIST");
}

SiteTables::~SiteTables()
{
    // The recordsets are let go before the workspaces they came from are closed. An exception must
    // not leave this destructor: it is noexcept by default, and one that escaped would end the
    // program.
    COLIST = INVENTORY = ROTYPES = RGTROLAB = RGTROMAT = RGTROLIST = CUSTOMERS = Recordset();
    try {
        wksMAIN.close();
        wksBNW.close();
        wksRGT.close();
    } catch (const rt::db::Error&) {
        // Closing after a failure: the failure itself is what the caller reports.
    }
}

OrderTables SiteTables::tables()
{
    return {RGTROLIST, CUSTOMERS, RGTROMAT, RGTROLAB, ROTYPES, INVENTORY, COLIST};
}

// For callers that already hold the tables open. The document object lives for this one call, so
// no position or sum passes from one order to the next.
void printCustomerOrder(OrderTables tables, ReportControl& vsp, const QString& bookmark, bool newPage)
{
    CustomerDocument(vsp, tables).print(bookmark, newPage);
}

// The memo replaces the short task text when it holds anything; the two are not joined.
QString RepairOrderDocument::taskText(Recordset& rgtrolab)
{
    const QString memo = field(rgtrolab, "TASKMEMO");
    return qvIsNotBlank(memo) ? memo : field(rgtrolab, "TASK");
}

}   // namespace rt::repair::print

void PrintRepairOrder(const QString& strDATAPATH, const QString& strRGTROBookmark, ReportControl& vsp,
                      rt::ui::Label* lblProcess, bool bolNewPage)
{
    (void)lblProcess;
    // Lives until the function returns, so the tables stay open while the order is drawn and are
    // closed afterwards, also when a handled exception passes through.
    rt::repair::print::SiteTables own(strDATAPATH);
    rt::repair::print::printCustomerOrder(own.tables(), vsp, strRGTROBookmark, bolNewPage);
}
