/*
 * Prints blank weekly sheets for writing in hours, one set per crew, from the equipment master and
 * without reading any usage. PrintWeeklyTimeSheets walks the crews and their pieces, starts a page
 * through PrintWeeklyPageHeader when one is due and sends each piece to printRow, which adds the
 * write-in cells. newPage_, rowCount_ and rowTop_ carry the place on the page between these
 * methods, so the heading must be printed before the first row. The column widths appear in
 * several places and have to agree.
 */
#include "reports/timesheets/frmRGTRGT03.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;
using rt::report::rgb;

namespace {
// Eleven rows of 720 below a heading that ends at 2440 reach 10360, which leaves the signature
// boxes at 11000 clear. More or taller rows would need that sum done again.
constexpr int kRGT03RowsPerPage = 11;
// Must stay three times the 240 of a write-in cell, as each row holds three of them.
constexpr int kRGT03RowHeight = 720;
const QString kRGT03Report = QStringLiteral("Weekly Time Sheets");
struct ColumnRGT03 {
    const char* line1;
    const char* line2;
    int width;
    bool centred;
};
// The first five widths add up to 7400, the offset at which PrintWriteInCells begins. printRow
// repeats these widths, so a change here has to be made in both.
constexpr ColumnRGT03 kColumns[] = {
    {"Tag", "#", 600, true},    {"Equipment", "Number", 1000, true}, {"", "Description", 3600, false},
    {"", "Driver", 1200, true}, {"Transfer", "to Job", 1000, true},  {"", "Locations", 1200, false}};
}   // namespace

frmRGTRGT03::frmRGTRGT03(QWidget* parent) : TimeSheetWindow(QStringLiteral("frmRGTRGT03"), QString(), parent)
{
    setCaption(QStringLiteral("Weekly Time Sheets - Equipment - Preprinted (Blank)"));
    setClientSize(9990, 8400);
    addPeriodSelector({225, 135, 7065, 1200}, false);
    addCrewFields(225, 1440);
    addLabel(QStringLiteral("lblHRGTWTSAREAS"), {225, 2310, 900, 255}, QStringLiteral("Locations:"));
    for (int i = 0; i < 3; ++i) {
        txtRGTWTSAREA[size_t(i)] = addTextBox(QStringLiteral("txtRGTWTSAREA%1").arg(i + 1),
                                              {1185 + 1980 * i, 2280, 1860, 300}, 16);
        // The three locations are selection fields 4 to 6.
        addSelectionField(txtRGTWTSAREA[size_t(i)], 4 + i);
    }
    addReportControls({270, 2760, 9480, 4860}, {270, 7800, 4605, 255}, {7965, 7800, 885, 375}, {8955, 7800, 795, 375});
    setTabOrder({bwCoJobSinglePE1, txtFCREW, txtLCREW, txtRGTWTSAREA[0], txtRGTWTSAREA[1], txtRGTWTSAREA[2], cmdBegin,
                 CmdExit});
}

void frmRGTRGT03::ReadSettings()
{
    TimeSheetWindow::ReadSettings();
    // These keys must match those in SaveSettings, or the locations typed would not come back the
    // next time.
    static const char* const keys[3] = {"RGTWTSAREA1", "RGTWTSAREA2", "RGTWTSAREA3"};
    for (int i = 0; i < 3; ++i) txtRGTWTSAREA[size_t(i)]->setText(setting(keys[i]).toString());
}

void frmRGTRGT03::SaveSettings()
{
    static const char* const keys[3] = {"RGTWTSAREA1", "RGTWTSAREA2", "RGTWTSAREA3"};
    for (int i = 0; i < 3; ++i) saveSetting(keys[i], Value(txtRGTWTSAREA[size_t(i)]->text()));
}

void frmRGTRGT03::AfterNames()
{
    ListEquipmentCrews();
    BuildPEWeek();
}

bool frmRGTRGT03::RunSheet()
{
    PrintWeeklyTimeSheets();
    return bolContinue;
}

void frmRGTRGT03::PrintWeeklyTimeSheets()
{
    // The locations are read once at the start, so each row of the run carries the same text even
    // if a box is changed meanwhile.
    for (size_t i = 0; i < 3; ++i) areas_[i] = txtRGTWTSAREA[i]->text().trimmed();
    newPage_ = true;
    pageStarted_ = false;
    rowCount_ = 1;
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    const std::int16_t firstCrew = crewOfText(txtFCREW->text());
    const std::int16_t lastCrew = crewOfText(txtLCREW->text());
    // An int counter, so that a last crew of 32767 still ends the loop.
    for (int c = firstCrew; c <= lastCrew; ++c) {
        crew_ = std::int16_t(c);
        // Only asks for a page. The heading is printed when the first piece turns up, so a crew
        // without equipment leaves no empty sheet.
        newPage_ = true;
        const QString found = qvSeek(rsEQUIPMENT, QStringLiteral("EQCREW"),
                                     {{Value::integer(intRptCONO), rsEQUIPMENT[QStringLiteral("CONO")]},
                                      {Value(strRptJOBNO), rsEQUIPMENT[QStringLiteral("JOBNO")]},
                                      {Value::integer(crew_), rsEQUIPMENT[QStringLiteral("CREW")]}});
        if (qvIsBlank(found)) continue;
        // The seek gives back a bookmark; the recordset is moved to it before the crew's pieces
        // are read in turn.
        qvGoToBookmark(rsEQUIPMENT, found);
        while (EquipmentInCrew(crew_)) {
            auto field = [this](const char* f) { return qvNullCheck(rsEQUIPMENT[QString::fromLatin1(f)]); };
            const ClassTexts t = classTexts(field("CATTAG").toInteger(), field("SCTAG").toInteger(), true);
            const SheetLine line{QString::number(field("EQTAG").toLong()),
                                 field("EQNO").toString(),
                                 field("RNAME").toString(),
                                 t.catCode + QStringLiteral(" - ") + t.catName,
                                 t.subCode + QStringLiteral(" - ") + t.subName,
                                 field("EQDRIVER").toString(),
                                 field("MOBEDATE").toString()};
            if (newPage_) PrintWeeklyPageHeader();
            printRow(&line);
            // A full page only sets the flag. With exactly 11 pieces the count reaches 12 and no
            // second page follows, because the next heading waits for another piece.
            if (++rowCount_ > kRGT03RowsPerPage) newPage_ = true;
            rsEQUIPMENT.moveNext();
            if (!nextRow()) break;
        }
        // The crew's last page is filled up with blank rows.
        while (!newPage_ && rowCount_ <= kRGT03RowsPerPage) {
            // Runs only for a page that is not yet full: 14 pieces give a second page with 3
            // pieces and 8 blank rows.
            printRow(nullptr);
            ++rowCount_;
        }
        // A stop is acted on here, after the open page has been filled up.
        if (!bolContinue) break;
    }
}

void frmRGTRGT03::PrintWeeklyPageHeader()
{
    auto& v = *VSPrinter;
    // The first heading goes on the page already open; calling NewPage there would put an empty
    // page in front.
    if (pageStarted_) v.NewPage();
    qvPrintFooter(v, QStringLiteral("Rigtally"), kRGT03Report, true, true, true, 0);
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
    title(1000, QStringLiteral("Arial"), 16, true,
          kRGT03Report + QStringLiteral(" - Equipment - Crew: ") + QString::number(crew_));
    title(1500, QStringLiteral("Arial"), 14, false,
          QStringLiteral("Job Number: ") + strRptJOBNO.trimmed() + QStringLiteral(" - ") + strRptJOBNAME.trimmed());
    // Back to left alignment after the centred titles, since the table and signature texts are
    // placed by their left edge.
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    const int tableTop = 2000;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    int x = v.MarginLeft();
    // Each call returns the left edge of the next column, so the headings join up without gaps and
    // the order of the calls sets the order of the columns.
    for (const ColumnRGT03& c : kColumns)
        x = qvPrintTwoLineHeader(v, x, tableTop, c.width, 440, QString::fromLatin1(c.line1),
                                 QString::fromLatin1(c.line2), c.centred);
    for (size_t i = 0; i < 7; ++i)
        x = qvPrintTwoLineHeader(v, x, tableTop, 800, 440, strDAYNAME[i], strDAYDATE[i], true);
    qvPrintTwoLineHeader(v, x, tableTop, 600, 440, QString(), QStringLiteral("Days"), true);
    rowTop_ = tableTop + 440;
    v.setBrushColor(rgb(255, 255, 255));
    v.DrawRectangle(1000, 11000, 7500, 11440);
    v.DrawRectangle(8500, 11000, 15000, 11440);
    v.setCurrentX(1060);
    v.setCurrentY(11100);
    v.Text(QStringLiteral("Foreman:"));
    v.setCurrentX(8560);
    v.setCurrentY(11100);
    v.Text(QStringLiteral("Superintendent:"));
    // Readies the state for rows: counting from 1, no page due, and NewPage wanted from the next
    // heading on.
    rowCount_ = 1;
    newPage_ = false;
    pageStarted_ = true;
}

// Prints one row at rowTop_ and moves rowTop_ down by its height; callers must not move it
// themselves. A null line gives the same boxes without text.
void frmRGTRGT03::printRow(const SheetLine* line)
{
    auto& v = *VSPrinter;
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setBrushColor(rgb(255, 255, 255));
    v.setPenColor(rgb(0, 0, 0));
    v.setPenWidth(10);
    const SheetLine blank;
    const SheetLine& l = line ? *line : blank;
    int x = v.MarginLeft();
    x = qvPrintThreeLineBox(v, x, rowTop_, 600, kRGT03RowHeight, QString(), l.tag, QString(), true);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRGT03RowHeight, QString(), l.eqNo, QString(), false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 3600, kRGT03RowHeight, l.line1, l.line2, l.line3, false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1200, kRGT03RowHeight, QString(), l.driver, QString(), false);
    x = qvPrintThreeLineBox(v, x, rowTop_, 1000, kRGT03RowHeight, QString(), l.mobe, QString(), false);
    // Frames for the location, the seven days and the day count. They are drawn before the
    // write-in cells, whose filled rectangles would otherwise be covered. The list must match the
    // one in PrintWriteInCells.
    for (int w : {1200, 800, 800, 800, 800, 800, 800, 800, 600}) {
        v.DrawRectangle(x, rowTop_, x + w, rowTop_ + kRGT03RowHeight);
        x += w;
    }
    PrintWriteInCells();
    rowTop_ += kRGT03RowHeight;
}

void frmRGTRGT03::PrintWriteInCells()
{
    // 7400 is the width of the five columns before the locations: 600 + 1000 + 3600 + 1200 + 1000.
    int x = VSPrinter->MarginLeft() + 7400;
    bool first = true;
    for (int w : {1200, 800, 800, 800, 800, 800, 800, 800, 600}) {
        // Three cells of 240 fill the row's 720, one per location. The name is printed in the
        // first column only, and the white middle cell between two grey ones keeps the lines
        // apart.
        for (int s = 0; s < 3; ++s)
            PrintSubCell(rowTop_ + 240 * s, x, 240, w, first ? areas_[size_t(s)] : QString(), s == 1);
        x += w;
        first = false;
    }
}

int frmRGTRGT03::PrintSubCell(int top, int left, int height, int width, const QString& text, bool white)
{
    auto& v = *VSPrinter;
    // Brush, font, size and pen are saved and put back at the end, so drawing a cell does not
    // change the look of what the caller prints next.
    const std::uint32_t fill = v.BrushColor();
    const QString font = v.FontName();
    const double size = v.FontSize();
    const int pen = v.PenWidth();
    v.setBrushColor(white ? rgb(255, 255, 255) : rgb(230, 230, 230));
    v.setPenWidth(5);
    v.DrawRectangle(left, top, left + width, top + height);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setCurrentX(left + 40);
    v.setCurrentY(top + qvRoundWhole(height / 10.0));
    v.Text(text.isEmpty() ? QStringLiteral(" ") : text);
    v.setBrushColor(fill);
    v.setFontName(font);
    v.setFontSize(size);
    v.setPenWidth(pen);
    return left + width;
}
