/*
 * Prints daily equipment sheets for a range of crews on one target day and closes with a recap
 * page. CompileCrewList turns the date into the key and period tag that the later usage seeks
 * depend on. RunSheet compiles the crews again, then PrintTimeSheets gathers each crew's pieces
 * into ten slots. PrintCrewBlock collects the cost-code triples of those pieces, spreads the hours
 * over twelve columns at a time and hands each page to PrintDistributionPage. Slots, columns,
 * hours and the position in rsETLIST are shared members, so the order of these calls matters.
 */
#include "reports/timesheets/frmRGTRGT02.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "reports/timesheets/dailysheet.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Value;
using rt::report::rgb;

namespace {
const QString kRGT02Report = QStringLiteral("Daily Time Sheets with Time & Distribution");
const QString kRGT02NoTime = QStringLiteral("Cannot Find Any Time for Above Company/Job/Date");
}   // namespace

frmRGTRGT02::frmRGTRGT02(QWidget* parent)
    : DailyTimeSheetWindow(QStringLiteral("frmRGTRGT02"), QStringLiteral("RGTDTSBUFF1"),
                           QStringLiteral("Daily Time Sheets with Eq. Usage & Distribution"), parent)
{
    companyNotFound_ = qvRepeatStr(QStringLiteral("?"), 24);
    jobNotFound_ = qvRepeatStr(QStringLiteral("?"), 24);
    blankCaptionsWhenNoJob_ = true;
    captionsFromCompany_ = true;
    lookJobWithAllJobs_ = false;
    // The date keys: "=" today, "+" the next day, "-" the day before.
    onKeyPress(txtTDATE, [this](int& keyAscii) {
        const QString date = qvApplyDateKey(keyAscii, txtTDATE->text());
        // A blank result means the key gave no date: the box keeps its text and the key is not
        // cleared here.
        if (qvIsBlank(date)) return;
        txtTDATE->setText(date);
        lblTextDate->setCaption(qvFormatLongDate(date));
        // Clearing the key marks it as used, so a "+" or "-" is not also typed into the date just
        // set.
        keyAscii = 0;
    });
}

bool frmRGTRGT02::CheckSelection()
{
    // A blank first crew is the sign that the compilation found nothing, since blankCrews fills
    // both crew fields with spaces.
    if (qvIsBlank(txtFCREW->text())) {
        MsgBox(QStringLiteral("Cannot Find any Usage for Company/Job/Date Selected"), vbCritical,
               QStringLiteral("Cannot Find Usage"));
        return false;
    }
    return true;
}

void frmRGTRGT02::CheckField(int number)
{
    // Field 1 is the target date; every other field keeps the base window's check. A date that
    // fails clears the crews, so that the old date's range cannot be printed under the new one.
    if (number != 1) {
        TimeSheetWindow::CheckField(number);
        return;
    }
    if (CheckTargetDate())
        CompileCrewList();
    else
        blankCrews();
}

void frmRGTRGT02::blankCrews()
{
    txtFCREW->setText(QString(4, QLatin1Char(' ')));
    txtLCREW->setText(QString(4, QLatin1Char(' ')));
}

void frmRGTRGT02::AfterNames()
{
    // With no usable remembered date nothing is compiled, and the crew fields stay as they are.
    if (qvIsBlank(strTDATE) || qvIsBlank(qvCheckDate(strTDATE))) return;
    showRememberedDate();
    CompileCrewList();
}

// Sets everything the run later takes from the date: the long text for the headings, the key for
// the seeks and the period tag. RunSheet does not work these out again, so this has to run after
// each change of date.
void frmRGTRGT02::CompileCrewList()
{
    const QString date = qvFormatDate(txtTDATE->text(), 0, 0);
    strTEXTDATE = qvFormatLongDate(date);
    lblTextDate->setCaption(strTEXTDATE);
    strTDATEKEY = qvMakeDateKey(date, 0, QString());
    dayPETag_ = cvlPeriodOfDate(rsPELIST, date, 7);
    intPETAG = dayPETag_;
    // Tag 0 means that no period was found for the date. The crews are blanked, which makes
    // CheckSelection refuse the run, and RunSheet skips its own compilation for the same tag.
    if (intPETAG == 0) {
        blankCrews();
        lblCREWLIST->setCaption(kRGT02NoTime);
        lblProcess->setCaption(QStringLiteral(" "));
        return;
    }
    compileUsageCrews(strTDATEKEY, true, true);
}

bool frmRGTRGT02::RunSheet()
{
    // Another window of this user may have compiled its own selection since: the run prints from
    // the crews of this window's selection, in the range as typed.
    if (intPETAG != 0 && !compileUsageCrews(strTDATEKEY, false, false)) return false;
    PrintTimeSheets();
    return bolContinue;
}

void frmRGTRGT02::blankSlots()
{
    // A slot with eqTag 0 is empty. The loops over the slots stop at the first empty one, so slots
    // must be filled from 0 without gaps.
    for (Slot& s : slots_) s = Slot{};
    slotCount_ = 0;
}

// Tells whether the current usage line still belongs to the piece last given to seekUsage. It
// reads lngEQTAG, so a seek has to come first, and its key list must stay the same, in the same
// order, as the one there.
bool frmRGTRGT02::UsageOnDay()
{
    KeyList keys{{Value::longValue(lngEQTAG), rsETLIST[QStringLiteral("EQTAG")]},
                 {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]}};
    if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]});
    keys.append({Value::integer(intPETAG), rsETLIST[QStringLiteral("PETAG")]});
    keys.append({Value(strTDATEKEY), rsETLIST[QStringLiteral("LDATE")]});
    return qvInbounds(rsETLIST, keys);
}

bool frmRGTRGT02::seekUsage(std::int32_t tag)
{
    lngEQTAG = tag;
    KeyList keys{{Value::longValue(tag), rsETLIST[QStringLiteral("EQTAG")]},
                 {Value::integer(intRptCONO), rsETLIST[QStringLiteral("CONO")]}};
    if (!bolALLJOBS) keys.append({Value(strRptJOBNO), rsETLIST[QStringLiteral("JOBNO")]});
    keys.append({Value::integer(intPETAG), rsETLIST[QStringLiteral("PETAG")]});
    keys.append({Value(strTDATEKEY), rsETLIST[QStringLiteral("LDATE")]});
    // The index goes with the key list: ETEQTAGA when the job is left out for all jobs, ETEQTAGB
    // when it stands between company and period. Changing one without the other would break the
    // seek.
    return qvIsNotBlank(qvSeek(rsETLIST, bolALLJOBS ? QStringLiteral("ETEQTAGA") : QStringLiteral("ETEQTAGB"), keys));
}

void frmRGTRGT02::PrintTimeSheets()
{
    blankSlots();
    sngUSAGETOTAL = 0;
    firstPage_ = true;
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    const std::int16_t firstCrew = crewOfText(txtFCREW->text());
    const std::int16_t lastCrew = crewOfText(txtLCREW->text());
    // The counter is an int, not an int16: with a last crew of 32767 a 16-bit counter could never
    // pass the limit and the loop would not end.
    for (int c = firstCrew; c <= lastCrew && bolContinue; ++c) {
        crew_ = std::int16_t(c);
        const std::vector<CrewRow> rows = usageCrewRows(crew_);
        if (rows.empty()) continue;
        blankSlots();
        for (const CrewRow& row : rows) {
            // A piece without usage under the current selection takes no slot, so it leaves no
            // empty row on the sheet.
            if (seekUsage(row.eqTag)) {
                // The names come from the work table's row, the classes from the master tables.
                rt::db::Recordset buf = dbUSER.openRecordset(QStringLiteral("RGTDTSBUFF1"));
                qvSeek(buf, QStringLiteral("RGTDTS1EQTAG"),
                       {{Value::longValue(row.eqTag), buf[QStringLiteral("EQTAG")]},
                        {Value::integer(crew_), buf[QStringLiteral("CREW")]}});
                // The index stays within 0 to 9, because the block is printed and the count set
                // back to 0 as soon as the tenth slot is filled.
                Slot& s = slots_[size_t(slotCount_)];
                s.eqTag = row.eqTag;
                s.tag = qvPadLong(row.eqTag, 5);
                s.eqNo = qvNullCheck(buf[QStringLiteral("EQNO")]).toString();
                s.name = qvNullCheck(buf[QStringLiteral("RNAME")]).toString();
                const ClassTexts t = classTexts(qvNullCheck(buf[QStringLiteral("CATTAG")]).toInteger(),
                                                qvNullCheck(buf[QStringLiteral("SCTAG")]).toInteger(), false);
                s.catName = t.catName;
                s.catCode = t.catCode;
                s.subName = t.subName;
                s.subCode = t.subCode;
                // Prints on the tenth piece. A crew of 23 pieces gives blocks of 10, 10 and 3, the
                // last one printed after the loop; with exactly 20 the count is back at 0 and no
                // empty block follows.
                if (++slotCount_ > 9) {
                    PrintCrewBlock();
                    blankSlots();
                }
            }
            if (!nextRow()) break;
        }
        if (slotCount_ > 0) PrintCrewBlock();
    }
    PrintRecap();
}

// Works in two passes over the same usage lines. The first writes each distinct cost-code triple
// to RGTDTSBUFF2; the second takes twelve triples at a time as columns and reads the lines again
// to add up their hours. With 30 triples the block takes three pages, of 12, 12 and 6 columns.
void frmRGTRGT02::PrintCrewBlock()
{
    // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
    rt::db::Recordset buf2 = dbUSER.openRecordset(QStringLiteral("RGTDTSBUFF2"));
    // The table must be empty first, or triples of the previous block would appear as columns
    // here; if it cannot be emptied, the block is not printed.
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), buf2)) return;
    buf2 = dbUSER.openRecordset(QStringLiteral("RGTDTSBUFF2"));
    buf2.setIndex(QStringLiteral("RGTDTSBUFF2"));
    auto et = [this](const char* f) { return qvNullCheck(rsETLIST[QString::fromLatin1(f)]); };
    bool going = true;
    for (int i = 0; i < 10 && going && slots_[size_t(i)].eqTag != 0; ++i) {
        if (!seekUsage(slots_[size_t(i)].eqTag)) continue;
        while (UsageOnDay()) {
            // A piece may have lines of several crews on the same day; only those of the crew
            // being printed count, here and in the second pass.
            if (et("CREW").toInteger() == crew_) {
                const QString job = bolALLJOBS ? et("JOBNO").toString() : strRptJOBNO;
                const QString a = et("COSTCODEA").toString(), b = et("COSTCODEB").toString(),
                              c = et("COSTCODEC").toString();
                // The client code hangs on company, job and the first cost code only. Twenty
                // blanks stand in when the list has no entry.
                const QString client = qvIsNotBlank(
                                           qvSeek(rsCCALIST, QStringLiteral("CCALIST"),
                                                  {{Value::integer(intRptCONO), rsCCALIST[QStringLiteral("CONO")]},
                                                   {Value(job), rsCCALIST[QStringLiteral("JOBNO")]},
                                                   {Value(a), rsCCALIST[QStringLiteral("COSTCODEA")]}}))
                                           ? qvNullCheck(rsCCALIST[QStringLiteral("CUSTCODEA1")]).toString()
                                           : QString(20, QLatin1Char(' '));
                const KeyList keys{{Value(a), buf2[QStringLiteral("COSTCODEA")]},
                                   {Value(b), buf2[QStringLiteral("COSTCODEB")]},
                                   {Value(c), buf2[QStringLiteral("COSTCODEC")]}};
                // Added only when the seek finds nothing, so each triple gets one column. With all
                // jobs, a triple used on two jobs shares that column, headed by the client code
                // met first.
                if (qvIsBlank(qvSeek(buf2, QStringLiteral("RGTDTSBUFF2"), keys))) {
                    buf2.addNew();
                    buf2[QStringLiteral("CUSTCODEA1")].setValue(client);
                    buf2[QStringLiteral("COSTCODEA")].setValue(a);
                    buf2[QStringLiteral("COSTCODEB")].setValue(b);
                    buf2[QStringLiteral("COSTCODEC")].setValue(c);
                    buf2.update();
                }
            }
            rsETLIST.moveNext();
            if (!nextRow()) {
                // The flag is needed because break leaves only the inner loop; it keeps the next
                // slots from being read after a stop.
                going = false;
                break;
            }
        }
    }
    buf2 = dbUSER.openRecordset(QStringLiteral("RGTDTSBUFF2"));
    buf2.setIndex(QStringLiteral("RGTDTSBUFF2"));
    if (!buf2.eof()) buf2.moveFirst();
    while (!buf2.eof()) {
        // Both arrays are cleared for each page, since the last page often has fewer than twelve
        // triples and would otherwise repeat columns and hours of the page before.
        for (Column& col : columns_)
            col = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
        for (auto& row : hours_)
            for (float& h : row) h = 0;
        for (int k = 0; k < 12 && !buf2.eof(); ++k) {
            auto f = [&](const char* n) { return qvNullCheck(buf2[QString::fromLatin1(n)]).toString(); };
            columns_[size_t(k)] = {f("CUSTCODEA1"), f("COSTCODEA"), f("COSTCODEB"), f("COSTCODEC")};
            buf2.moveNext();
        }
        for (int i = 0; i < 10 && slots_[size_t(i)].eqTag != 0; ++i) {
            if (!seekUsage(slots_[size_t(i)].eqTag)) continue;
            while (UsageOnDay()) {
                if (et("CREW").toInteger() == crew_) {
                    const QString a = et("COSTCODEA").toString(), b = et("COSTCODEB").toString(),
                                  c = et("COSTCODEC").toString();
                    // A line whose triple is not among these twelve matches nothing and is passed
                    // over; it is counted on the page that carries its triple.
                    for (int k = 0; k < 12; ++k) {
                        const Column& col = columns_[size_t(k)];
                        if (col.a == a && col.b == b && col.c == c) {
                            hours_[i][k] += float(et("ET").toDouble());
                            break;
                        }
                    }
                }
                rsETLIST.moveNext();
                if (!nextRow()) break;
            }
        }
        PrintDistributionPage();
        if (!nextRow()) break;
    }
}

void frmRGTRGT02::PrintHoursCell(float value, const QString& mask, int offset)
{
    // Zero leaves the cell empty, so the grid shows figures only where there is usage.
    if (value == 0) return;
    auto& v = *VSPrinter;
    const QString text = qvFormatNumber(Value::single(value), mask).trimmed();
    // Aligns the text to the right edge of an 800-wide cell placed by columnPosition_ and rowTop_,
    // which the caller must set first. For the first column that edge is 3950 + 800 = 4750 from
    // the left margin.
    v.setCurrentX(v.MarginLeft() + columnPosition_ + 800 - qvRoundWhole(v.TextWidth(text)));
    v.setCurrentY(rowTop_ + offset);
    v.Text(text);
}

// Draws one page from slots_, columns_ and hours_: heading by intDTSSTYLE, piece texts, column
// codes, then hours and totals.
void frmRGTRGT02::PrintDistributionPage()
{
    DailySheetPainter p(*VSPrinter);
    auto& v = *VSPrinter;
    constexpr int L = DailySheetPainter::L;
    constexpr int T = DailySheetPainter::T;
    const auto white = DailySheetPainter::kWhite;
    p.beginPage(firstPage_, lblProcess, kRGT02Report, 50);
    const QString crew = qvPadInt(crew_, 4).trimmed();
    const QString job = bolALLJOBS ? QStringLiteral("ALL") : strRptJOBNO.trimmed();
    if (intDTSSTYLE == 1) {
        p.font(8, false);
        p.at(L + 1750 - qvRoundWhole(v.TextWidth(strRptCONAME.trimmed()) / 2.0), T, strRptCONAME);
        p.centred(1850, T + 300, QStringLiteral("DAILY TIME SHEETS"));
        p.centred(1850, T + 600, strTEXTDATE);
        p.at(L + 50, T + 900, QStringLiteral("Crew:  ") + crew);
        p.at(L + 2700, T + 900, QStringLiteral("Job:  ") + job);
        p.bar(L, T + 1140, L + 4000, T + 1170);
        p.bar(L, T + 1470, L + 14400, T + 1500);
        p.rect(L, T + 1180, L + 3990, T + 1470, DailySheetPainter::kBand, white);
        p.at(L, T + 1240,
             QStringLiteral(" Equipment Description") + QString(40, QLatin1Char(' ')) + QStringLiteral("ID No."));
        p.at(L + 13800, T + 1050, QStringLiteral("Total"));
        p.at(L + 13800, T + 1250, QStringLiteral("Hours"));
    } else if (intDTSSTYLE == 2) {
        qvPrintInverseCell(v, T - 600, L, 250, 4000,
                           QString(8, QLatin1Char(' ')) + QStringLiteral("DAILY TIME SHEET - EQUIPMENT"), 8);
        p.font(10, false);
        p.centred(1850, T - 180, strRptCONAME.trimmed());
        p.font(8, false);
        p.centred(1850, T + 160, QStringLiteral("Job Number: ") + job);
        p.centred(1850, T + 500, strTEXTDATE.trimmed());
        p.at(L + 50, T + 840, QStringLiteral("Crew: ") + crew);
        if (bolALLJOBS) p.allJobsBoxes();
        // Three boxes of 600 for the letters A, B and C. The matching codes are printed 200 below
        // the top of each box, at T - 400, T + 200 and T + 800.
        for (int row = 0; row < 3; ++row)
            p.rect(L + 3600, T - 600 + 600 * row, L + 4000, T + 600 * row, white, DailySheetPainter::kBlack);
        for (int y : {T - 600, T, T + 600}) p.line(L + 4000, y, L + 13600, y);
        p.font(18, false);
        p.at(L + 3670, T - 500, QStringLiteral("A"));
        p.at(L + 3670, T + 100, QStringLiteral("B"));
        p.at(L + 3670, T + 700, QStringLiteral("C"));
        p.font(8, false);
        p.bar(L, T + 1140, L + 14400, T + 1170);
        p.bar(L, T + 1470, L + 14400, T + 1500);
        p.rect(L, T + 1180, L + 14400, T + 1470, DailySheetPainter::kBand, white);
        p.at(L, T + 1240,
             QStringLiteral(" Equipment Description") + QString(39, QLatin1Char(' ')) + QStringLiteral("ID No.") +
                 QString(214, QLatin1Char(' ')) + QStringLiteral("TOTALS"));
    }
    p.font(8, false);
    for (int r = 1; r <= 10; ++r) {
        const Slot& s = slots_[size_t(r - 1)];
        const int y = T + 1500 + 700 * (r - 1);
        const QString blank = QStringLiteral(" ");
        // Empty slots print a blank, so all ten rows are laid out whatever the number of pieces.
        auto text = [&](const QString& t) { return s.eqTag == 0 ? blank : t; };
        p.at(L + 50, y + 60, text(s.name));
        p.at(L + 3500, y + 60, text(s.tag));
        p.at(L + 50, y + 260, text(s.catName));
        p.at(L + 2000, y + 260, text(s.catCode));
        p.font(8, true);
        p.at(L + 2600, y + 260, text(s.eqNo));
        p.font(8, false);
        p.at(L + 50, y + 460, text(s.subName));
        p.at(L + 2000, y + 460, text(s.subCode));
    }
    p.body(intDTSSTYLE == 2 ? T - 600 : T, T + 8780, strCOCSTEXT, strCLCSTEXT);
    p.font(8, false);
    for (int k = 0; k < 12; ++k) {
        const int x0 = L + 4000 + 800 * k;
        const Column& col = columns_[size_t(k)];
        // Only style 2 has the codes lying flat in rows A to C, without the client code; any other
        // style prints four upright codes per column.
        if (intDTSSTYLE == 2) {
            p.at(x0 + 150, T - 400, col.a);
            p.at(x0 + 150, T + 200, col.b);
            p.at(x0 + 150, T + 800, col.c);
        } else {
            // The codes read upwards, from the foot of the heading.
            v.setTextAngle(900);
            p.at(x0 + 50, T + 1400, col.client);
            p.at(x0 + 230, T + 1400, col.a);
            p.at(x0 + 410, T + 1400, col.b);
            p.at(x0 + 590, T + 1400, col.c);
            // The angle is put back at once, as the hours printed later must be level.
            v.setTextAngle(0);
        }
    }
    float columnTotals[12] = {};
    float rowTotals[10] = {};
    float pageTotal = 0;
    // A single pass prints the cells and builds the row, column and page totals. Columns are 800
    // apart, so the twelfth starts at 12750 and the totals column at 3950 + 12 * 800 = 13550.
    for (int k = 0; k < 12; ++k)
        for (int r = 0; r < 10; ++r) {
            const float h = hours_[r][k];
            rowTotals[r] += h;
            columnTotals[k] += h;
            pageTotal += h;
            columnPosition_ = 3950 + 800 * k;
            rowTop_ = T + 1500 + 700 * r;
            PrintHoursCell(h, QStringLiteral("###.00"), 250);
        }
    for (int k = 0; k < 12; ++k) {
        columnPosition_ = 3950 + 800 * k;
        rowTop_ = T + 8580;
        PrintHoursCell(columnTotals[k], QStringLiteral("#,###.00"), 200);
    }
    columnPosition_ = 13550;
    rowTop_ = T + 8580;
    PrintHoursCell(pageTotal, QStringLiteral("#,###.00"), 200);
    // Each triple stands on one page of its block, so adding page totals counts no hour twice.
    sngUSAGETOTAL += pageTotal;
    // A row total covers this page's twelve triples only; a piece whose hours run over three pages
    // shows a part total on each.
    for (int r = 0; r < 10; ++r) {
        columnPosition_ = 13550;
        rowTop_ = T + 1500 + 700 * r;
        PrintHoursCell(rowTotals[r], QStringLiteral("#,###.00"), 200);
    }
    firstPage_ = false;
}

// Called after the crew loop without a test, so a recap page comes out even when no sheet was
// printed, with a total of 0.
void frmRGTRGT02::PrintRecap()
{
    auto& v = *VSPrinter;
    v.setMarginLeft(500);
    v.setMarginTop(500);
    v.setMarginRight(500);
    v.setMarginBottom(500);
    v.NewPage();
    v.setPenWidth(10);
    qvPrintFooter(v, QStringLiteral("Rigtally"), kRGT02Report, false, false, true, 0);
    printTitleLines({800, 1240, 1700, 2060}, kRGT02Report + QStringLiteral(" Recap"),
                    bolALLJOBS ? QStringLiteral("Job Number: ALL")
                               : QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral(" - ") +
                                     strRptJOBNAME.trimmed(),
                    strTEXTDATE);
    v.setFontName(QStringLiteral("Courier New"));
    v.setFontSize(18);
    v.setFontBold(false);
    qvPrintTotalLine(v, v.MarginLeft(), 4060, 0, 7400, 2400, QStringLiteral("Total Usage:"),
                     qvFormatNonZero(Value::single(sngUSAGETOTAL), QStringLiteral("###,###.00"), false));
}
