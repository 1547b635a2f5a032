/*
 * Prints write-in time sheets that list each crew's equipment, ten to a page. PrintTimeSheets
 * walks the crew range and gathers equipment records in buffer_; PrintBlankSheetPage lays the
 * buffer out through DailySheetPainter in the heading style of intDTSSTYLE. The two share buffer_,
 * crew_ and firstPage_, so the buffer is cleared after a full page and before each crew's rows.
 * bolContinue ends the crew loop and is the result of the run.
 */
#include "reports/timesheets/frmRGTRGT01.h"

#include "reports/timesheets/dailysheet.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Value;
using rt::report::rgb;

frmRGTRGT01::frmRGTRGT01(QWidget* parent)
    : DailyTimeSheetWindow(QStringLiteral("frmRGTRGT01"), QString(),
                           QStringLiteral("Daily Time Sheets - Equipment - Preprinted (Blank)"), parent)
{
    blankJobWhenNotFound_ = true;
}

void frmRGTRGT01::CheckField(int number)
{
    // Number 1 is the target date; the other numbers go straight to TimeSheetWindow.
    if (number == 1) {
        CheckTargetDate();
        return;
    }
    TimeSheetWindow::CheckField(number);
}

bool frmRGTRGT01::RunSheet()
{
    PrintTimeSheets();
    return bolContinue;
}

void frmRGTRGT01::clearBuffer()
{
    const QString b = QStringLiteral(" ");
    // All ten rows are printed on every page, so unused ones hold single blanks instead of the
    // equipment of the page before.
    for (SheetRow& r : buffer_) r = {b, b, b, b, b, b, b};
}

void frmRGTRGT01::PrintTimeSheets()
{
    clearBuffer();
    firstPage_ = true;
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    const std::int16_t firstCrew = crewOfText(txtFCREW->text());
    const std::int16_t lastCrew = crewOfText(txtLCREW->text());
    // Index and keys must agree: all jobs seek company and crew in EQCOCREW, one job seeks
    // company, job and crew in EQCREW.
    const QString index = bolALLJOBS ? QStringLiteral("EQCOCREW") : QStringLiteral("EQCREW");
    // The counter is an int on purpose of range: with a last crew of 32767 a 16-bit counter would
    // wrap and never pass it. A first crew above the last prints nothing.
    for (int c = firstCrew; c <= lastCrew; ++c) {
        crew_ = std::int16_t(c);
        KeyList keys{{Value::integer(intRptCONO), rsEQUIPMENT[QStringLiteral("CONO")]}};
        if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsEQUIPMENT[QStringLiteral("JOBNO")]});
        keys.append({Value::integer(crew_), rsEQUIPMENT[QStringLiteral("CREW")]});
        const QString found = qvSeek(rsEQUIPMENT, index, keys);
        // A crew without equipment gets no page.
        if (qvIsBlank(found)) continue;
        int rows = 0;
        clearBuffer();
        qvGoToBookmark(rsEQUIPMENT, found);
        while (EquipmentInCrew(crew_)) {
            auto field = [this](const char* f) { return qvNullCheck(rsEQUIPMENT[QString::fromLatin1(f)]); };
            SheetRow& r = buffer_[size_t(rows)];
            r.tag = qvPadLong(field("EQTAG").toLong(), 5);
            r.eqNo = field("EQNO").toString();
            r.name = field("RNAME").toString();
            const ClassTexts t = classTexts(field("CATTAG").toInteger(), field("SCTAG").toInteger(), false);
            r.catName = t.catName;
            r.catCode = t.catCode;
            r.subName = t.subName;
            r.subCode = t.subCode;
            // The tenth row goes to index 9, then rows becomes 10 and the page is printed, so the
            // index never passes the array. With 23 records the pages hold 10, 10 and 3, the last
            // printed after the loop; with 20, rows ends at 0 and no empty page follows.
            if (++rows > 9) {
                PrintBlankSheetPage();
                rows = 0;
                clearBuffer();
            }
            rsEQUIPMENT.moveNext();
            // Leaves only the inner loop: rows gathered so far are still printed below before
            // bolContinue is tested.
            if (!nextRow()) break;
        }
        if (rows > 0) PrintBlankSheetPage();
        if (!bolContinue) break;
    }
}

void frmRGTRGT01::PrintBlankSheetPage()
{
    DailySheetPainter p(*VSPrinter);
    constexpr int L = DailySheetPainter::L;
    constexpr int T = DailySheetPainter::T;
    const auto black = DailySheetPainter::kBlack;
    const auto white = DailySheetPainter::kWhite;
    p.beginPage(firstPage_, lblProcess, QStringLiteral("Daily Time Sheets"), 300);
    const QString crew = qvPadInt(crew_, 4).trimmed();
    const QString job = bolALLJOBS ? QStringLiteral("ALL") : strRptJOBNO.trimmed();
    const QString columnHeading = QStringLiteral(" Equipment Description") + QString(20, QLatin1Char(' ')) +
                                  QStringLiteral(" Equip. #   ID #");
    // The styles differ in heading, cell marks and captions; the equipment rows and the body are
    // drawn for any style value.
    if (intDTSSTYLE == 1) {
        p.font(8, false);
        p.centred(1750, T, strRptCONAME);
        p.centred(1850, T + 300, QStringLiteral("DAILY TIME SHEETS"));
        p.centred(1850, T + 600, strTEXTDATE);
        p.at(L + 50, T + 900, QStringLiteral("Crew:  ") + crew);
        p.at(L + 2700, T + 900, QStringLiteral("Job:  ") + job);
        if (bolALLJOBS) p.allJobsBoxes();
        const std::uint32_t light = rgb(242, 242, 242);
        for (int k = 0; k < 12; ++k) {
            const int x0 = L + 4000 + 800 * k;
            for (int r = 1; r <= 11; ++r) {
                const int y0 = T + 1500 + 700 * (r - 1);
                // Row 11 is the totals row. Its squares move down by 30 to stay clear of the bar
                // between T + 8500 and T + 8530.
                const int shift = r == 11 ? 30 : 0;
                p.rect(x0 + 20, y0 + 20 + shift, x0 + 290, y0 + 290, light, white);
                p.rect(x0 + 500, y0 + 420 + shift, x0 + 770, y0 + 690, light, white);
            }
        }
        p.bar(L, T + 1140, L + 4000, T + 1170);
        p.rect(L, T + 1180, L + 3990, T + 1470, DailySheetPainter::kBand, white);
        p.bar(L, T + 1470, L + 14400, T + 1500);
        p.font(8, true);
        p.at(L, T + 1240, columnHeading);
        p.at(L + 13800, T + 1050, QStringLiteral("Total"));
        p.at(L + 13800, T + 1250, QStringLiteral("Usage"));
    } else if (intDTSSTYLE == 2) {
        qvPrintInverseCell(*VSPrinter, T - 600, L, 250, 4000,
                           QString(29, QLatin1Char(' ')) + QStringLiteral("DAILY TIME SHEET"), 8);
        p.font(10, false);
        p.centred(1850, T - 180, strRptCONAME.trimmed());
        p.font(8, false);
        p.centred(1850, T + 160, QStringLiteral("Job Number: ") + job);
        p.centred(1850, T + 500, strTEXTDATE.trimmed());
        p.at(L + 50, T + 840, QStringLiteral("Crew: ") + crew);
        if (bolALLJOBS) p.allJobsBoxes();
        for (int row = 0; row < 3; ++row)
            p.rect(L + 3600, T - 600 + 300 * row, L + 4000, T - 300 + 300 * row, white, black);
        // These lines carry the A, B and C boxes across the twelve columns as three write-in rows.
        for (int y : {T - 600, T - 300, T, T + 300}) p.line(L + 4000, y, L + 13600, y);
        p.font(14, false);
        p.at(L + 3670, T - 600, QStringLiteral("A"));
        p.at(L + 3670, T - 300, QStringLiteral("B"));
        p.at(L + 3670, T, QStringLiteral("C"));
        p.font(8, false);
        for (int k = 0; k < 12; ++k) {
            const int x0 = L + 4000 + 800 * k;
            for (int r = 1; r <= 11; ++r) {
                const int y0 = T + 1500 + 700 * (r - 1);
                // Each cell gets a diagonal from its lower left to its upper right corner; for r =
                // 11 it starts at T + 9200, the foot of the totals row.
                p.line(x0, y0 + 700, x0 + 800, y0, rgb(160, 160, 160));
            }
        }
        p.bar(L, T + 1170, L + 4000, T + 1200);
        p.bar(L + 13600, T + 1170, L + 14400, T + 1200);
        p.rect(L, T + 1200, L + 4000, T + 1500, DailySheetPainter::kBand, white);
        p.rect(L + 13600, T + 1200, L + 14400, T + 1500, DailySheetPainter::kBand, white);
        // Must follow the two bands: they reach down to T + 1500 and would paint over this bar,
        // which starts at T + 1470.
        p.bar(L, T + 1470, L + 14400, T + 1500);
        p.font(8, true);
        p.at(L, T + 1240, columnHeading);
        p.at(L + 13680, T + 1240, QStringLiteral("TOTALS"));
    }

    p.font(8, false);
    for (int r = 1; r <= 10; ++r) {
        // Sheet rows count from 1 and the buffer from 0: row 3 takes buffer_[2] and starts at T +
        // 2900.
        const SheetRow& row = buffer_[size_t(r - 1)];
        const int y = T + 1500 + 700 * (r - 1);
        p.at(L + 50, y + 60, row.name);
        p.font(8, true);
        p.at(L + 3600, y + 60, row.tag.trimmed());
        p.font(8, false);
        // Padded or cut to 30 characters, which limits how far a long name runs towards the code
        // at L + 2400.
        p.at(L + 50, y + 260, row.catName.leftJustified(30, QLatin1Char(' '), true));
        p.at(L + 2400, y + 260, row.catCode);
        p.at(L + 2950, y + 260, row.eqNo.trimmed());
        p.at(L + 50, y + 460, row.subName);
        p.at(L + 2400, y + 460, row.subCode);
    }
    const bool fixedCaptions = intDTSSTYLE == 2;
    // The column rules start at T - 600, so they run up through the heading as well as the rows.
    p.body(T - 600, T + 8620, fixedCaptions ? QStringLiteral("Foreman:") : strCOCSTEXT,
           fixedCaptions ? QStringLiteral("Superintendent:") : strCLCSTEXT);
    // Only PrintTimeSheets sets this again, so the first page of a later crew also begins with
    // NewPage.
    firstPage_ = false;
}
