/*
 * Prints a weekly summary per crew, with each piece's hours for the seven days and their total,
 * page totals and a closing recap. RunSheet compiles the crews and, while doing so, keeps the
 * pieces and usage lines in memory through KeepPiece and KeepUsageLine. PrintWeeklySummary turns
 * those into rows with keptRow, or reads the files with readRow for a piece that was not kept.
 * Sums pass from row to page to report, and PrintSummaryTotals is the step that moves a page into
 * the report.
 */
#include "reports/timesheets/frmRGTWSS01.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace rt::ui;
using rt::db::Value;
using rt::report::rgb;

namespace {
// Ten rows and the totals row, 11 * 720 = 7920, below a heading ending at 2440 reach 10360, clear
// of the signature boxes at 11000.
constexpr int kRowsPerPage = 10;
constexpr int kRowHeight = 720;
// From 800 the columns take 7800 for the piece and 8 * 800 = 6400 for the hours, ending at 15000,
// level with the right-hand signature box.
constexpr int kTableLeft = 800;
const QString kModule = QStringLiteral("Rigtally");
const QString kWSS01Report = QStringLiteral("Weekly Summary Sheets");

// Hours as the plain decimal text of the single value: 8, 7.5, 0. Hours in quarters below 100,000
// (all that a time sheet holds) have at most seven digits, so their text is written directly: the
// general conversion costs more than the rest of a printed row.
QString hoursTextWSS01(float h)
{
    // Multiplying by 4 shows whether the value is in whole quarters. 7.5 gives 30: 30 / 4 is 7 and
    // the remainder 2 picks ".5". For -2.25 the count is -9, and the sign is written apart from
    // the 2 and the ".25".
    const double quarters = double(h) * 4;
    if (std::fabs(h) < 100000.f && quarters == std::trunc(quarters) && !(h == 0 && std::signbit(h))) {
        const qint64 q = qint64(quarters);
        const qint64 whole = (q < 0 ? -q : q) / 4;
        static const char* const parts[4] = {"", ".25", ".5", ".75"};
        return (q < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
               QLatin1String(parts[(q < 0 ? -q : q) % 4]);
    }
    // Takes what is not in quarters, is too large or is a negative zero. Seven digits keep the
    // rounding noise of a float out of the text, so 8.1 prints as 8.1.
    return QString::number(double(h), 'g', 7);
}
}   // namespace

frmRGTWSS01::frmRGTWSS01(QWidget* parent)
    : TimeSheetWindow(QStringLiteral("frmRGTWSS01"), QStringLiteral("RGTDTSBUFF1"), parent)
{
    setCaption(kWSS01Report);
    setClientSize(9990, 8100);
    addPeriodSelector({225, 135, 7065, 1200}, true);
    addCrewFields(225, 1440);
    addReportControls({270, 2400, 9480, 4860}, {270, 7440, 4605, 255}, {7965, 7440, 885, 375}, {8955, 7440, 795, 375});
    setTabOrder({bwCoJobSinglePE1, txtFCREW, txtLCREW, cmdBegin, CmdExit});
}

void frmRGTWSS01::Report_Load()
{
    // Only mode "I" is internal; any other value counts as client, as it does in the page heading.
    // strMode must be set before the window loads.
    setCaption(kWSS01Report +
               (strMode == QLatin1String("I") ? QStringLiteral(" - Internal") : QStringLiteral(" - Client")));
    TimeSheetWindow::Report_Load();
}

void frmRGTWSS01::AfterNames()
{
    // The flag may still be down from a run that was stopped, so it is raised before the crew list
    // is compiled.
    bolContinue = true;
    BuildPEWeek();
    CompileWeekCrewList();
}

void frmRGTWSS01::CompileWeekCrewList()
{
    // Without a period there is nothing to compile, and only the progress text is cleared.
    if (intPETAG == 0) {
        lblProcess->setCaption(QStringLiteral(" "));
        return;
    }
    compileUsageCrews(QString(), true, false);
}

bool frmRGTWSS01::RunSheet()
{
    // Another window of this user may have compiled its own selection since: the run prints from
    // the crews of this window's selection, in the range as typed. The compilation keeps the
    // pieces and lines it reads for the sheets.
    keptPieces_.clear();
    keptLines_.clear();
    // Stays false until a compilation has finished, so PrintWeeklySummary reads the files whenever
    // the kept data is not complete.
    kept_ = false;
    if (intPETAG != 0) {
        // A day's place in the order the piece's lines come in (by date): its key's place among
        // the week's keys, compared as the index compares them.
        for (int i = 0; i < 7; ++i) {
            // Counts the keys that sort before this one: a week with ascending keys gets ranks 0
            // to 6, and equal keys share a rank.
            dayRank_[size_t(i)] = 0;
            for (int j = 0; j < 7; ++j)
                dayRank_[size_t(i)] += indexTextLess(strDAYKEY[size_t(j)], strDAYKEY[size_t(i)]) ? 1 : 0;
        }
        // The fields are looked up once, before the compilation starts, because KeepUsageLine uses
        // them for each line.
        etLDATE_ = rsETLIST[QStringLiteral("LDATE")];
        etEQTAG_ = rsETLIST[QStringLiteral("EQTAG")];
        etCREW_ = rsETLIST[QStringLiteral("CREW")];
        etET_ = rsETLIST[QStringLiteral("ET")];
        keeping_ = true;
        // Drops the flag on every way out, the failed compilation included; otherwise the next
        // refresh of the crew list would go on collecting lines.
        const auto stopKeeping = qScopeGuard([this] { keeping_ = false; });
        if (!compileUsageCrews(QString(), false, false)) return false;
        kept_ = true;
        for (auto& [tag, lines] : keptLines_)
            std::sort(lines.begin(), lines.end(), [](const KeptLine& a, const KeptLine& b) {
                // Day rank first, then the record's bookmark number, so lines of the same day keep
                // a fixed order.
                return a.rank != b.rank ? a.rank < b.rank : a.row < b.row;
            });
    }
    PrintWeeklySummary();
    return bolContinue;
}

// Does nothing unless a run is compiling. Lines whose date is not in the week are dropped. Lines
// of every crew are kept, because the same piece can be asked for by several crews and keptRow
// sorts them out.
void frmRGTWSS01::KeepUsageLine()
{
    if (!keeping_) return;
    const int day = dayOfKey(qvNullCheck(etLDATE_).toString());
    if (day < 0) return;
    const std::int32_t tag = qvNullCheck(etEQTAG_).toLong();
    keptLines_[tag].push_back({dayRank_[size_t(day)], rsETLIST.bookmark().toLongLong(), day,
                               qvNullCheck(etCREW_).toInteger(), float(qvNullCheck(etET_).toDouble())});
}

void frmRGTWSS01::KeepPiece(std::int32_t eqTag, bool found)
{
    if (!keeping_) return;
    KeptPiece p;
    // A piece missing from the master is kept too, marked as not found, so that keptRow can skip
    // it without another seek.
    p.found = found;
    if (found) {
        auto field = [this](const char* f) { return qvNullCheck(rsEQUIPMENT[QString::fromLatin1(f)]); };
        p.eqNo = field("EQNO").toString();
        p.name = field("RNAME").toString();
        p.driver = field("EQDRIVER").toString();
        p.mobe = field("MOBEDATE").toString();
        p.catTag = field("CATTAG").toInteger();
        p.scTag = field("SCTAG").toInteger();
    }
    keptPieces_[eqTag] = std::move(p);
}

void frmRGTWSS01::PrintWeeklySummary()
{
    reportTitle_ = kWSS01Report;
    newPage_ = true;
    pageStarted_ = false;
    std::fill(std::begin(pageSums_), std::end(pageSums_), 0.f);
    std::fill(std::begin(reportSums_), std::end(reportSums_), 0.f);
    rowNumber_ = 1;
    // Emptied for each run, so class names changed since the last one are read again.
    classes_.clear();
    const std::int16_t firstCrew = crewOfText(txtFCREW->text());
    const std::int16_t lastCrew = crewOfText(txtLCREW->text());
    const std::map<std::int16_t, std::vector<CrewRow>> crews = usageCrewRows(firstCrew, lastCrew);
    for (const auto& [crew, rows] : crews) {
        if (!bolContinue) break;
        crew_ = crew;
        // Each crew starts on its own page with page sums at zero; the heading waits until there
        // is a row to print.
        newPage_ = true;
        std::fill(std::begin(pageSums_), std::end(pageSums_), 0.f);
        // The rows are read in batches, each under one read lock of the usage files (a lock for
        // every seek cost more than the seek); each row's lines are then taken one by one, with a
        // turn of the window system after each, as they were read.
        constexpr std::size_t kRowsPerLock = 32;
        bool stopped = false;
        for (std::size_t at = 0; at < rows.size() && !stopped; at += kRowsPerLock) {
            std::vector<RowRead> batch;
            {
                // The lock covers only the reading and ends with this block, before any printing
                // or turn of the window system. A crew of 70 rows is read in batches of 32, 32 and
                // 6.
                ReadScope read(wksCVLRGT);
                for (std::size_t k = at; k < std::min(rows.size(), at + kRowsPerLock); ++k)
                    batch.push_back(kept_ ? keptRow(rows[k]) : readRow(rows[k]));
            }
            for (RowRead& r : batch) {
                if (r.found) {
                    for (const DayLine& d : r.dayLines) {
                        // A stop is noticed where the lines of another day begin.
                        if (d.first && !bolContinue) break;
                        // Lines of other crews add no hours but still take their turn below.
                        // Places 0 to 6 hold the days and place 7 the total, in the row and in the
                        // page sums alike.
                        if (d.ours) {
                            r.line.hours[d.day] += d.et;
                            r.line.hours[7] += d.et;
                            pageSums_[d.day] += d.et;
                            pageSums_[7] += d.et;
                        }
                        if (!nextRow()) break;
                    }
                    if (newPage_) PrintSummaryPageHeader();
                    PrintSummaryRow(&r.line);
                    ++rowNumber_;
                    rowTop_ += kRowHeight;
                    // The tenth row closes the page, which also zeroes its sums. With exactly ten
                    // pieces the test after the loop finds nothing left to close; with 13, the
                    // second page gets 3 pieces and 7 blank rows.
                    if (rowNumber_ > kRowsPerPage) {
                        PrintSummaryTotals();
                        newPage_ = true;
                    }
                }
                if (!nextRow()) {
                    stopped = true;
                    break;
                }
            }
        }
        // The crew's last page is filled to ten rows and closed, when it holds hours.
        if (pageSums_[7] != 0) {
            while (rowNumber_ <= kRowsPerPage) {
                PrintSummaryRow(nullptr);
                ++rowNumber_;
                rowTop_ += kRowHeight;
            }
            PrintSummaryTotals();
        }
    }
    // With no hours in the whole report the recap is left out.
    if (reportSums_[7] != 0) PrintSummaryRecap();
}

// Builds a row straight from the files. The caller holds the read lock, and keptRow must give the
// same fields and line order from memory, so the two have to be changed together.
frmRGTWSS01::RowRead frmRGTWSS01::readRow(const CrewRow& row)
{
    RowRead r;
    r.found = qvIsNotBlank(qvSeek(rsEQUIPMENT, QStringLiteral("EQTAG"),
                                  {{Value::longValue(row.eqTag), rsEQUIPMENT[QStringLiteral("EQTAG")]}}));
    if (!r.found) return r;
    auto field = [this](const char* f) { return qvNullCheck(rsEQUIPMENT[QString::fromLatin1(f)]); };
    Line& line = r.line;
    line.tag = qvPadLong(row.eqTag, 5).trimmed();
    line.eqNo = field("EQNO").toString();
    line.name = field("RNAME").toString();
    line.driver = field("EQDRIVER").toString();
    line.mobe = field("MOBEDATE").toString();
    const ClassTexts& t = classOf(field("CATTAG").toInteger(), field("SCTAG").toInteger());
    line.cat = t.catCode + QStringLiteral(" - ") + t.catName;
    line.sub = t.subCode + QStringLiteral(" - ") + t.subName;
    // The piece's lines of the period in date order, the week's days ascending: one seek for the
    // seven days, each line taken for the day whose key it holds.
    const KeyList keys{{Value::longValue(row.eqTag), rsETLIST[QStringLiteral("EQTAG")]},
                       {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]},
                       {Value::integer(intPETAG), rsETLIST[QStringLiteral("PETAG")]}};
    // A piece without lines in the period still counts as found and prints a row of zeros.
    if (qvIsBlank(qvSeek(rsETLIST, QStringLiteral("ETEQTAGB"), keys))) return r;
    int lastDay = -1;
    while (qvInbounds(rsETLIST, keys)) {
        const int i = dayOfKey(qvNullCheck(rsETLIST[QStringLiteral("LDATE")]).toString());
        if (i >= 0) {
            // The hours of this crew only: an equipment on two crews' sheets shows each crew's own.
            const bool ours = qvNullCheck(rsETLIST[QStringLiteral("CREW")]).toInteger() == crew_;
            // The second value marks the first line of a day. Lines of other crews are passed on
            // with 0 hours, so the caller takes a turn for them as well.
            r.dayLines.push_back(
                {i, i != lastDay, ours, ours ? float(qvNullCheck(rsETLIST[QStringLiteral("ET")]).toDouble()) : 0.f});
            lastDay = i;
        }
        rsETLIST.moveNext();
    }
    return r;
}

// Makes the row readRow would make, without touching the usage or equipment files. Lines are
// already sorted by RunSheet, which is what makes the comparison with lastDay work.
frmRGTWSS01::RowRead frmRGTWSS01::keptRow(const CrewRow& row)
{
    const auto piece = keptPieces_.find(row.eqTag);
    if (piece == keptPieces_.end()) return readRow(row);   // not of the compilation: read as it stands
    RowRead r;
    const KeptPiece& p = piece->second;
    r.found = p.found;
    if (!r.found) return r;
    Line& line = r.line;
    line.tag = qvPadLong(row.eqTag, 5).trimmed();
    line.eqNo = p.eqNo;
    line.name = p.name;
    line.driver = p.driver;
    line.mobe = p.mobe;
    const ClassTexts& t = classOf(p.catTag, p.scTag);
    line.cat = t.catCode + QStringLiteral(" - ") + t.catName;
    line.sub = t.subCode + QStringLiteral(" - ") + t.subName;
    const auto lines = keptLines_.find(row.eqTag);
    // Found but without lines: the row is printed with zero hours.
    if (lines == keptLines_.end()) return r;
    int lastDay = -1;
    for (const KeptLine& k : lines->second) {
        // The hours of this crew only: an equipment on two crews' sheets shows each crew's own.
        const bool ours = k.crew == crew_;
        r.dayLines.push_back({k.day, k.day != lastDay, ours, ours ? k.et : 0.f});
        lastDay = k.day;
    }
    return r;
}

const TimeSheetWindow::ClassTexts& frmRGTWSS01::classOf(std::int16_t catTag, std::int16_t scTag)
{
    const auto key = std::make_pair(catTag, scTag);
    auto it = classes_.find(key);
    if (it == classes_.end()) {
        // Only a pair of tags not met before in this run is read. During a batch this lock is
        // opened inside the one PrintWeeklySummary holds, so ReadScope has to allow nesting.
        ReadScope read(wksCVLRGT);
        it = classes_.emplace(key, classTexts(catTag, scTag, true)).first;
    }
    return it->second;
}

namespace {
// Text as the index compares it: trailing blanks and case aside.
QStringView bareText(const QString& t)
{
    // The result is a view into the text passed in, which must live as long as the view is used.
    // Only blanks at the end go: "AB  " becomes "AB", leading blanks stay and an all-blank text
    // becomes empty.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ') --n;
    return QStringView(t).left(n);
}
}   // namespace

bool frmRGTWSS01::indexTextLess(const QString& a, const QString& b)
{
    // "ab " and "AB" count as equal here, so neither is less and both get the same rank.
    return bareText(a).compare(bareText(b), Qt::CaseInsensitive) < 0;
}

// Gives the day's place, 0 to 6, or -1 for a date outside the week, which callers must test before
// using it as an index. The exact comparison is tried for all seven days before the slower one.
int frmRGTWSS01::dayOfKey(const QString& key) const
{
    // Lines carry the keys as the week writes them; the index's comparison for any other text.
    for (int i = 0; i < 7; ++i)
        if (key == strDAYKEY[size_t(i)]) return i;
    for (int i = 0; i < 7; ++i)
        if (bareText(key).compare(bareText(strDAYKEY[size_t(i)]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void frmRGTWSS01::PrintSummaryPageHeader()
{
    auto& v = *VSPrinter;
    // The first heading uses the page already open; later ones start a new page.
    if (pageStarted_) v.NewPage();
    qvPrintFooter(v, kModule, reportTitle_, true, true, true, 0);   // the page's own number
    v.setTextAlign(rt::report::taCenterTop);
    auto title = [&](int top, const QString& font, int size, bool bold, const QString& text) {
        v.setFontName(font);
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(top);
        v.Text(text);
    };
    title(500, QStringLiteral("Times New Roman"), 18, true, strRptCONAME.trimmed());
    title(1000, QStringLiteral("Times New Roman"), 16, true,
          reportTitle_.trimmed() + QStringLiteral(" - Equipment - Crew: ") + qvPadInt(crew_, 4).trimmed() +
              (strMode == QLatin1String("I") ? QStringLiteral(" - Internal") : QStringLiteral(" - Client")));
    title(1500, QStringLiteral("Arial"), 14, false,
          QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral(" - ") + strRptJOBNAME.trimmed());
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    const int headTop = 2000;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    int x = kTableLeft;
    x = qvPrintTwoLineHeader(v, x, headTop, 600, 440, QStringLiteral("Tag"), QStringLiteral("#"), true);
    x = qvPrintTwoLineHeader(v, x, headTop, 1000, 440, QStringLiteral("Equipment"), QStringLiteral("Number"), true);
    x = qvPrintTwoLineHeader(v, x, headTop, 4000, 440, QString(), QStringLiteral("Description"), false);
    x = qvPrintTwoLineHeader(v, x, headTop, 1200, 440, QString(), QStringLiteral("Driver"), true);
    x = qvPrintTwoLineHeader(v, x, headTop, 1000, 440, QStringLiteral("Transfer"), QStringLiteral("to Job"), true);
    for (size_t i = 0; i < 7; ++i)
        x = qvPrintTwoLineHeader(v, x, headTop, 800, 440, strDAYNAME[i], strDAYDATE[i], true);
    qvPrintTwoLineHeader(v, x, headTop, 800, 440, QString(), QStringLiteral("Total"), true);
    rowTop_ = headTop + 440;
    // The same mode test as in the title chooses who signs: foreman and superintendent, or
    // contractor and client.
    const bool internal = strMode == QLatin1String("I");
    v.setBrushColor(rgb(255, 255, 255));
    v.DrawRectangle(1000, 11000, 7500, 11440);
    v.DrawRectangle(8500, 11000, 15000, 11440);
    v.setCurrentX(1060);
    v.setCurrentY(11100);
    v.Text(internal ? QStringLiteral("Foreman:") : QStringLiteral("Contractor:"));
    v.setCurrentX(8560);
    v.setCurrentY(11100);
    v.Text(internal ? QStringLiteral("Superintendent:") : QStringLiteral("Client:"));
    // Sets the state the row loop counts on; rowTop_ was put at 2440, just under the column heads.
    rowNumber_ = 1;
    newPage_ = false;
    pageStarted_ = true;
}

// Draws at rowTop_ but does not move it; the caller adds the row height.
void frmRGTWSS01::PrintSummaryRow(const Line* line)
{
    auto& v = *VSPrinter;
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    const Line blank;
    const Line& l = line ? *line : blank;
    // A blank filler row has empty hour cells, while a piece without hours shows 0.
    auto hours = [&](int i) { return line ? hoursTextWSS01(l.hours[i]) : QString(); };
    int x = kTableLeft;
    x = qvPrintThreeLineBox(v, x, rowTop_, 600, kRowHeight, QString(), l.tag, QString(), true);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRowHeight, QString(), l.eqNo, QString(), false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 4000, kRowHeight, l.name, l.cat, l.sub, false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1200, kRowHeight, QString(), l.driver, QString(), false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRowHeight, QString(), l.mobe, QString(), false);
    for (int i = 0; i < 8; ++i)
        x = qvPrintThreeLineBox(v, x, rowTop_, 800, kRowHeight, QString(), hours(i), QString(), true);
}

void frmRGTWSS01::PrintSummaryTotals()
{
    auto& v = *VSPrinter;
    // A page without hours gets no totals row, though its sums are still carried over and cleared
    // below.
    if (pageSums_[7] != 0) {
        v.setBrushColor(rgb(255, 255, 255));
        v.setPenColor(rgb(0, 0, 0));
        v.setPenWidth(10);
        int x = kTableLeft;
        x = qvPrintThreeLineBox(v, x, rowTop_, 600, kRowHeight, QString(), QString(), QString(), true);
        x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRowHeight, QString(), QString(), QString(), false);
        x = qvPrintThreeLineBox(v, x, rowTop_, 4000, kRowHeight, QString(), QStringLiteral("Totals: "), QString(), false);
        x = qvPrintThreeLineBox(v, x, rowTop_, 1200, kRowHeight, QString(), QString(), QString(), false);
        x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRowHeight, QString(), QString(), QString(), false);
        for (int i = 0; i < 8; ++i)
            x = qvPrintThreeLineBox(v, x, rowTop_, 800, kRowHeight, QString(), hoursTextWSS01(pageSums_[i]), QString(),
                                    true);
    }
    for (int i = 0; i < 7; ++i) {
        // The report total is built from the seven days, not from the page's own total, so place 7
        // must not be added as well.
        reportSums_[i] += pageSums_[i];
        reportSums_[7] += pageSums_[i];
    }
    // Cleared once carried over, so that a second call for the same page cannot count its hours
    // twice.
    std::fill(std::begin(pageSums_), std::end(pageSums_), 0.f);
}

void frmRGTWSS01::PrintSummaryRecap()
{
    // The title stays changed after the run; PrintWeeklySummary sets it back at the start of the
    // next one.
    reportTitle_ = kWSS01Report + QStringLiteral(" - Recap");
    startRecapPage(reportTitle_,
                   QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral(" - ") +
                       strRptJOBNAME.trimmed(),
                   qvFormatPERange(strFEDATE.trimmed(), strFEDATE.trimmed(), false));
    rowTop_ = 3400;
    // The mask has no decimals, so quarters shown on the sheets do not appear in this total.
    printRecapLine(rowTop_, QStringLiteral("Total Equipment Usage:"),
                   qvFormatNumber(Value::single(reportSums_[7]), QStringLiteral("###,###")).trimmed() +
                       QStringLiteral("  ") + strUOM);
}
