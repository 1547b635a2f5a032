/*
 * Turns the usage lines of one equipment item at a time into framed table rows, and decides when
 * page, item and column headings appear above them. A run calls startPages first, then startItem
 * and printItemLines for an item, and printTotal or printTotalHere for the sums. Headings are not
 * printed when they are asked for: startItem and PrintPageHeading only set headingDue_, and the
 * next item row prints them through beforeItemRow. printItemLines reads all lines of an item
 * through readLine before it prints the first. The fields bound in startPages and the names cached
 * in names_ last for one run.
 */
#include "reports/usage/inputeditwindow.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"

using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
QString hoursText(float hours) { return qvFormatNonZero(Value::single(hours), QStringLiteral("#,###.00"), false); }
QString marks(int n) { return qvRepeatStr(QStringLiteral("?"), n); }
}   // namespace

// The limits are 10720 for a detail row, 10120 for an item total and 10320 for a crew total. A
// detail row that reaches 10300 lets the item go on, while an item total reaching 10300 makes a
// page due, so the next item does not begin with its headings at the foot of the page.
int InputEditWindow::pageLimit(RowKind kind)
{
    switch (kind) {
    case DetailRow: return kBodyLimit;
    case ItemTotalRow: return kBodyLimit - 600;
    case CrewTotalRow: return kBodyLimit - 400;
    }
    // Reached only by a value outside the three enumerators.
    return kBodyLimit;
}

InputEditWindow::InputEditWindow(const QString& name, const QString& title, QWidget* parent)
    : SinglePeriodWindow(name, QString(), parent), title_(title)
{
}

void InputEditWindow::Report_Load()
{
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
    rsRATES = dbCVLRGT.openRecordset(QStringLiteral("RATECODES"));
}

void InputEditWindow::Report_Unload()
{
    // Assigning an empty recordset lets go of RATECODES before the base class unloads, the reverse
    // of the order in Report_Load.
    rsRATES = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

void InputEditWindow::LoadHeadings()
{
    // The placeholders are set first and overwritten only when the job is found, so group names of
    // an earlier job cannot stay behind.
    strGroup = {QStringLiteral("Group A (empty)"), QStringLiteral("Group B (empty)"), QStringLiteral("Group C (empty)")};
    strRptJOBNAME = QStringLiteral(" ");
    const JobFound found = readNames(QStringLiteral("Company Not Found"),
                                     QStringLiteral("Cannot Find Job Number ") + strRptJOBNO);
    if (found.job) {
        strGroup[0] = jobText("CCNAMEA");
        strGroup[1] = jobText("CCNAMEB");
        strGroup[2] = jobText("CCNAMEC");
    }
    // With period tag 0 nothing is sought, and strPEText keeps the value it has.
    if (intRptPETAG == 0) return;
    strPEText = qvIsNotBlank(qvSeek(rsPELIST, QStringLiteral("PETAG"),
                                    {{Value::integer(intRptPETAG), rsPELIST[QStringLiteral("PETAG")]}}))
                    ? qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString()
                    : marks(30);
}

// Must run before anything else that prints, since table() and the row methods dereference table_
// without a check. A second run replaces the table, and with it the page count and position.
void InputEditWindow::startPages()
{
    const QString description = QStringLiteral("Description");
    // The column order is fixed here and repeated by position in PrintColumnHeadings, readLine and
    // totalCells. Adding or moving a column means changing all four.
    table_ = std::make_unique<BoxTable>(*VSPrinter,
                                        std::vector<BoxColumn>{{560, BoxColumn::Centre},
                                                               {1080, BoxColumn::Left},
                                                               {1080, BoxColumn::Left},
                                                               {1080, BoxColumn::Left},
                                                               {800, BoxColumn::Centre},
                                                               {2100, BoxColumn::Left},
                                                               {640, BoxColumn::Centre},
                                                               {2100, BoxColumn::Left},
                                                               {1040, BoxColumn::Left},
                                                               {2100, BoxColumn::Left},
                                                               {1040, BoxColumn::Right},
                                                               {1100, BoxColumn::Left}},
                                        [this](BoxTable& t, bool) { PrintPageHeading(t); });
    table_->style = BoxTable::Framed;
    table_->left = VSPrinter->MarginLeft();
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    rsRATES.setIndex(QStringLiteral("RATECODES"));
    // The cache compares the rate code but not the company, while RATECODES is sought by both.
    // Emptying it here keeps a description found for one company from being printed in a later run
    // for another.
    names_ = {};
    rt::db::Recordset& et = rsETLIST;
    auto f = [&et](const char* name) { return et[QString::fromLatin1(name)]; };
    line_ = {f("EQTAG"),   f("CONO"),     f("JOBNO"),
             f("PETAG"),   f("CREW"),     {f("COSTCODEA"), f("COSTCODEB"), f("COSTCODEC")},
             f("CATCODE"), f("CATTAG"),   f("SUBCAT"),
             f("SCTAG"),   f("RATECODE"), f("ET"),
             f("FDATE")};
    catTagKey_ = rsCATCODES[QStringLiteral("CATTAG")];
    catName_ = rsCATCODES[QStringLiteral("CATNAME")];
    scTagKey_ = rsSUBCATS[QStringLiteral("SCTAG")];
    scName_ = rsSUBCATS[QStringLiteral("SCNAME")];
    rateCono_ = rsRATES[QStringLiteral("CONO")];
    rateCode_ = rsRATES[QStringLiteral("RATECODE")];
    rateName_ = rsRATES[QStringLiteral("RCNAME")];
}

// Called back by the table when a page begins. It sets the position below the heading block and
// marks the column headings as due, because those of the page before are no longer above the rows.
void InputEditWindow::PrintPageHeading(BoxTable& t)
{
    t.y = printPageTop(title_, true,
                       {{500, 18, false, strRptCONAME.trimmed()},
                        {960, 16, false, title_},
                        {1360, 16, false, QStringLiteral("Period Ending: ") + strPEText},
                        {1760, 16, false, jobLine()}});
    headingDue_ = true;
}

void InputEditWindow::PrintColumnHeadings(bool withItem)
{
    auto& v = *VSPrinter;
    auto& t = *table_;
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(t.y + 200);
    if (withItem) {
        v.setFontBold(true);
        v.Text(itemText_ + (continued_ ? QStringLiteral(" (continued)") : QString()));
        v.setFontBold(false);
    }
    // The position is taken from the printer's cursor, so the table starts 240 below wherever the
    // cursor stands once the item line, if there is one, is printed.
    t.y = v.CurrentY() + 240;
    const QString description = QStringLiteral("Description");
    t.headingRow({QStringLiteral("Crew"), strGroup[0].trimmed(), strGroup[1].trimmed(), strGroup[2].trimmed(),
                  QStringLiteral("Category"), description, QStringLiteral("Subcat"), description,
                  QStringLiteral("Rate Code"), description, QStringLiteral("ET"), QStringLiteral("Date")},
                 {});
    headingDue_ = false;
    // Set after the first printing, so the same item's next headings carry " (continued)".
    // Headings without an item line leave the flag alone.
    if (withItem) continued_ = true;
}

// Prints nothing itself. If the item turns out to have no lines, the next startItem simply
// overwrites the text, and no empty heading is left on the page.
void InputEditWindow::startItem(std::int32_t tag, const QString& eqNo, const QString& name)
{
    itemText_ = itemLine(tag, eqNo, name);
    headingDue_ = true;
    continued_ = false;
}

void InputEditWindow::beforeItemRow()
{
    // The page comes first: starting one sets headingDue_, which the next line then sees. In the
    // other order, the first row of a new page would have no column headings.
    table_->beginPageIfDue();
    if (headingDue_) PrintColumnHeadings(true);
}

void InputEditWindow::newPageWithoutItem()
{
    table_->breakPage();
    // breakPage makes the page due and this call begins it. PrintColumnHeadings then clears the
    // mark set by the page heading, so a total row can follow directly.
    table_->beginPageIfDue();
    PrintColumnHeadings(false);
}

bool InputEditWindow::printItemLines(std::int32_t tag, float& total)
{
    total = 0;
    // The item's lines and their names are read first, under one read lock of the file, and
    // printed after: every printed line lets the window system run (Stop), which ends a read
    // scope, so that reading between the lines took the file's locks again at every seek.
    std::vector<ReadLine> read;
    {
        const ReadScope reads(wksCVLRGT);
        const KeyList lines{{Value::longValue(tag), line_.eqTag},
                            {Value::integer(intRptCONO), line_.cono},
                            {Value(strRptJOBNO), line_.jobNo},
                            {Value::integer(intRptPETAG), line_.peTag}};
        // The four keys follow the order of the ETEQTAG index: item, company, job, period. The
        // walk below ends at the first row that differs in one of them.
        if (!qvIsNotBlank(qvSeek(rsETLIST, QStringLiteral("ETEQTAG"), lines))) return false;
        while (qvInbounds(rsETLIST, lines)) {
            read.push_back(readLine());
            rsETLIST.moveNext();
        }
    }
    // The read scope is closed by now, and the rows come from memory alone.
    for (const ReadLine& l : read) {
        beforeItemRow();
        table_->row(l.cells, pageLimit(DetailRow));
        // Added before the test for a stop, so the total matches the rows on paper. With lines of
        // 8, 4 and 2 hours and a stop after the second, the total is 12.
        total += l.hours;
        if (!nextRow()) break;
    }
    // True also after a stop, as lines were found. Callers look at bolContinue to decide what
    // becomes of the partial total.
    return true;
}

// Reads the current row of rsETLIST without moving it; the caller advances. The seeks for names go
// to three other recordsets, so the walk keeps its place.
InputEditWindow::ReadLine InputEditWindow::readLine()
{
    auto text = [](const rt::db::Field& f) { return qvNullCheck(f).toString(); };
    ReadLine out;
    const std::int16_t crew = qvNullCheck(line_.crew).toInteger();
    const std::int16_t catTag = qvNullCheck(line_.catTag).toInteger();
    const std::int16_t scTag = qvNullCheck(line_.scTag).toInteger();
    const QString rate = text(line_.rate);
    out.hours = float(qvNullCheck(line_.hours).toDouble());
    // An item's lines mostly repeat their category, subcategory and rate code: each name is
    // sought again only when its key changes from the line before.
    if (!names_.valid || names_.catTag != catTag)
        names_.catName = qvIsNotBlank(qvSeek(rsCATCODES, QStringLiteral("CATTAG"), {{Value::integer(catTag), catTagKey_}}))
                             ? text(catName_)
                             : marks(50);
    if (!names_.valid || names_.scTag != scTag)
        names_.scName = qvIsNotBlank(qvSeek(rsSUBCATS, QStringLiteral("SCTAG"), {{Value::integer(scTag), scTagKey_}}))
                            ? text(scName_)
                            : marks(30);
    // The company is the selected one and not read from the line, which comes to the same because
    // the walk admits only lines of that company.
    if (!names_.valid || names_.rate != rate)
        names_.rcName = qvIsNotBlank(qvSeek(rsRATES, QStringLiteral("RATECODES"),
                                            {{Value::integer(intRptCONO), rateCono_}, {Value(rate), rateCode_}}))
                            ? text(rateName_)
                            : marks(6);
    // The keys are stored once all three comparisons are done, so they always describe the names
    // held beside them.
    names_.valid = true;
    names_.catTag = catTag;
    names_.scTag = scTag;
    names_.rate = rate;
    out.cells = {qvFormatNumber(Value::integer(crew), QStringLiteral("###")),
                 text(line_.codes[0]),
                 text(line_.codes[1]),
                 text(line_.codes[2]),
                 text(line_.catCode),
                 names_.catName,
                 text(line_.subcat),
                 names_.scName,
                 rate,
                 names_.rcName,
                 hoursText(out.hours),
                 text(line_.fdate)};
    return out;
}

std::vector<BoxCell> InputEditWindow::totalCells(const QString& label, float hours) const
{
    // The indexes count the columns of startPages from 0: 5 is the wide category description and
    // 10 the right-aligned ET column. The other cells hold a blank.
    std::vector<BoxCell> cells(12, BoxCell(QStringLiteral(" ")));
    cells[5] = label;
    cells[10] = hoursText(hours);
    return cells;
}

// Goes through beforeItemRow like a detail row, so a total that falls on a new page stands under
// the page heading and its item line with " (continued)".
void InputEditWindow::printTotal(const QString& label, float hours, RowKind kind)
{
    beforeItemRow();
    table_->row(totalCells(label, hours), pageLimit(kind));
}

// Leaves pending pages and headings alone. Crew and report totals belong to no item, so callers
// test the room and call newPageWithoutItem themselves.
void InputEditWindow::printTotalHere(const QString& label, float hours, int limit)
{
    table_->rowHere(totalCells(label, hours), limit);
}
