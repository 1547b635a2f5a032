/*
 * Prints the rows of RGTEARCHBUF as one table and ends it with the summed hours. Report_Load opens
 * the buffer and starts the printout at once, so the opener has to fill in the criteria fields
 * before the window loads. Report_Run walks the buffer and calls PrintPageHeading whenever
 * bolNeedHeading is set. The two share lngLineTop, the height of the next row, which the heading
 * sets and each printed hit moves down.
 */
#include "equipment/frmRGTET05.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "print/qvprint.h"

using rt::db::Value;
using rt::report::ReportControl;

namespace {

constexpr int kET05RowHeight = 250;
// The last height at which a hit may still start, not the bottom of the page: a row at 14000
// prints and moves lngLineTop to 14250, which asks for a new page.
constexpr int kET05PageLimit = 14000;
constexpr int kLeftOffset = 0;
const QString kModuleName = QStringLiteral("Rigtally");
const QString kReportName = QStringLiteral("Results from Search Equipment Usage by Cost Codes");

struct ColumnET05 {
    const char* heading;
    int width;
};
// Headings and cells are matched by position alone, so a column added or moved here needs the same
// change in the cells, the totals row and the loop count of Report_Run.
constexpr ColumnET05 kET05Columns[] = {{"E/U Item #", 900}, {"Date", 1100},        {"Eq. Tag", 800},
                                       {"Equip. #", 1000},  {"Description", 3600}, {"Category", 900},
                                       {"Subcat.", 900},    {"Ratecode", 900},     {"ET", 1000}};

}   // namespace

frmRGTET05::frmRGTET05(QWidget* parent) : ReportForm(QStringLiteral("frmRGTET05"), parent)
{
    setCaption(QStringLiteral("Timecard Items Matching Search Criteria"));
    setClientSize(11520, 7200);
    addReportControls({120, 120, 11280, 6240}, {240, 6555, 6000, 270}, {9000, 6480, 1095, 375},
                      {10200, 6480, 1095, 375});
    setOnePrintout(true);
}

void frmRGTET05::Report_Load()
{
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
    rsRGTEARCHBUF = dbUSER.openRecordset(QStringLiteral("RGTEARCHBUF"));
    runPrintout();
    bolDBOpen = true;
}

// The recordset is released before the database and workspace it came from. They are closed only
// if Report_Load ran to its end, and clearing the flag keeps a second call from closing them
// again.
void frmRGTET05::Report_Unload()
{
    rsRGTEARCHBUF = rt::db::Recordset();
    if (bolDBOpen) {
        dbUSER.close();
        wksUSER.close();
    }
    bolDBOpen = false;
}

void frmRGTET05::Report_Run()
{
    bolNeedHeading = true;
    bolNotFirstPage = false;
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    float total = 0;
    // Prints at lngLineTop without moving it; the caller does that. Each cell hands back the left
    // edge for the next one. Date and Ratecode are centred.
    auto line = [&](const QStringList& cells, bool totals) {
        int left = v.MarginLeft() + kLeftOffset;
        for (int c = 0; c < 9; ++c) {
            const bool centre = c == 1 || c == 7;
            left = qvPrintCell(v, left, lngLineTop, kET05RowHeight, kET05Columns[c].width, cells[c], centre, false,
                               c == 8);
        }
        (void)totals;
    };
    rsRGTEARCHBUF.setIndex(QString());
    if (rsRGTEARCHBUF.recordCount() > 0) rsRGTEARCHBUF.moveFirst();
    while (rsRGTEARCHBUF.recordCount() > 0 && !rsRGTEARCHBUF.eof()) {
        auto f = [this](const char* name) { return qvNullCheck(rsRGTEARCHBUF[QString::fromLatin1(name)]); };
        const Value et = f("ET");
        const QStringList cells = {qvPadLong(f("ETTAG").toLong(), 8), f("FDATE").toString(),
                                   qvPadLong(f("EQTAG").toLong(), 6), f("EQNO").toString(),
                                   f("RNAME").toString().trimmed(), f("CATCODE").toString(),
                                   f("SUBCAT").toString(), f("RATECODE").toString(),
                                   qvFormatNonZero(et, QStringLiteral("##.00"), false)};
        // The heading waits until there is a hit to print, so a last hit that fills the page is
        // not followed by a page holding only headings. The totals row then goes below the limit
        // on that same page.
        if (bolNeedHeading) PrintPageHeading();
        line(cells, false);
        lngLineTop += kET05RowHeight;
        if (lngLineTop > kET05PageLimit) bolNeedHeading = true;
        total += float(et.toDouble());
        // Stopping here still prints the totals row, with the sum of the hits printed so far.
        if (!nextRow()) break;
        rsRGTEARCHBUF.moveNext();
    }
    const QString blank = QStringLiteral(" ");
    line({blank, blank, blank, blank, QStringLiteral("Report Totals: "), blank, blank, blank,
          qvFormatNonZero(Value(double(total)), QStringLiteral("##.00"), false)},
         true);
    endDocument();
}

void frmRGTET05::PrintPageHeading()
{
    ReportControl& v = *VSPrinter;
    // The first heading goes on the page the document starts with; only later ones add a page.
    if (bolNotFirstPage) v.NewPage();
    qvPrintFooter(v, kModuleName, kReportName, true, true, true, v.CurrentPage());
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(20);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(700);
    v.setTextAlign(rt::report::taCenterTop);
    v.Text(kReportName);
    v.setTextAlign(rt::report::taLeftTop);

    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(12);
    int top = v.CurrentY() + 800;
    auto heading = [&](const QString& label, const QString& value) {
        if (!label.trimmed().isEmpty()) {
            // Labels end 2500 past the margin and the values line up from there: a label 1400 wide
            // starts at 1100. The font must be set before, as the width depends on it.
            v.setCurrentX(v.MarginLeft() + kLeftOffset + 2500 - int(v.TextWidth(label)));
            v.setCurrentY(top);
            v.Text(label + value);
        }
        // A blank label still uses up its line, so the table starts at the same height with or
        // without a period or a third cost code.
        top += 300;
    };
    heading(QStringLiteral("Company Number: "), qvPadInt(intCONO, 2) + QStringLiteral(" ") + strCONAME.trimmed());
    heading(QStringLiteral("Job Number: "), strJOBNO + QStringLiteral(" ") + strJOBNAME.trimmed());
    // Only a search by period ending names its period.
    heading(strPETEXTDATE.isEmpty() ? QString() : QStringLiteral("Period Ending: "), strPETEXTDATE);
    const QString names[] = {strCCNAMEA, strCCNAMEB, strCCNAMEC};
    const QString codes[] = {strCOSTCODEA, strCOSTCODEB, strCOSTCODEC};
    const QString descs[] = {strDESCA, strDESCB, strDESCC};
    int groupTop = top;
    for (int g = 0; g < 3; ++g) {
        groupTop = top;
        const QString label = names[g] == QLatin1String("(none)") ? QStringLiteral(" ") : names[g].trimmed() + ':';
        heading(label, codes[g] + QStringLiteral(" - ") + descs[g]);
    }
    // groupTop is the line of the third cost code. With the company line at T, that is T + 1500,
    // so the column headings go at T + 2100 and the first hit at T + 2350.
    lngLineTop = groupTop + 600;
    v.setFontSize(8);
    int left = v.MarginLeft() + kLeftOffset;
    for (const ColumnET05& c : kET05Columns)
        left = qvPrintColHeader(v, left, lngLineTop, kET05RowHeight, c.width, QString::fromLatin1(c.heading));
    lngLineTop += kET05RowHeight;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4));
    bolNeedHeading = false;
    bolNotFirstPage = true;
}
