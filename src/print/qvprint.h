#pragma once
// The shared print routines of every report window (module qvPrint): the report window protocol
// with the report control, the standard page footer, boxes, heading cells and data cells.
//
// Conventions shared by all of them:
// - Positions and sizes are whole twips from the page's top-left corner; the report control is
//   the calling window's. The geometry order of each routine is part of its interface (some take
//   top before left, some height before width); read the declaration.
// - The drawing routines keep nothing and never start a page. Each puts back the control's
//   settings it changed as its comment says; they catch no errors: a failure of the control
//   reaches the caller.
// - An argument passed by non-const reference is in-out: the routine writes back the value it
//   used (a blank text becomes " ", a size of 0 becomes the default). Each in-out routine also
//   takes plain values, for callers that do not need them back.
// - Text widths are measured in the font the routine has set, rounded to whole twips (halves to
//   even); so are the tenths and thirds of heights that are added to positions.

#include <QString>

#include <cstdint>

class QLabel;
class QProgressBar;

namespace rt::ui {
class Form;
}
namespace rt::report {
class ReportControl;
}

// ---- Report window protocol -----------------------------------------------------------------
// The routines reach the window's "cmdBegin", "CmdExit" and "lblProcess" by name (letter case
// ignored). A window without them makes the layout routines fail with rt::db::Error 91.

// Checks the printer and starts a document. Margins of 0 become 500 twips; an orientation text of
// one blank becomes "P" and the text is upper-cased (written back); "L" gives landscape. Captions
// cmdBegin "&Cancel" and shows lblProcess first; when the printer check fails, shows the box
// "Printer Problem Detected" and answers false without starting anything.
bool qvStartReport(rt::ui::Form& window, rt::report::ReportControl& vsp, QString& orientation,
                   bool keepPageSetting, int leftMargin, int rightMargin, int topMargin,
                   int bottomMargin);
bool qvStartReport(rt::ui::Form& window, rt::report::ReportControl& vsp, const QString& orientation,
                   bool keepPageSetting, int leftMargin, int rightMargin, int topMargin,
                   int bottomMargin);

// The report control as an ended document leaves it: page-width zoom, page and pen settings 0,
// and the orientation `orientationCode`.
void qvResetReportControl(rt::report::ReportControl& vsp, int orientationCode);

// Ends the document, resets the control (qvResetReportControl) to `orientationCode`, captions cmdBegin
// "&Max View" and shows it, and puts the end text in lblProcess ("Report Finished, Press 'P' to
// Print" when completed, else "Report STOPPED BY USER (INCOMPLETE)"). Always answers true.
bool qvEndReport(rt::ui::Form& window, rt::report::ReportControl& vsp, int orientationCode,
                 bool completed);

// Pages the preview: Page Down (34) next, Page Up (33) previous, End (35) last, Home (36) first;
// other keys do nothing. The preview stays on a page of the document.
void qvHandlePageKey(rt::report::ReportControl& vsp, int keyCode);

// Lays the window out for its preview: window state 0 the normal layout (every control shown,
// the report control back at its design place), any other state the maximised one (only the
// report control, cmdBegin "&Restore", CmdExit and lblProcess). The orientation text is
// normalised as qvStartReport does; the layout does not depend on it.
void qvResizePreview(rt::ui::Form& window, rt::report::ReportControl& vsp, int windowState,
                     int top, int left, int height, int width, QString& orientation,
                     bool tallButtons);
void qvResizePreview(rt::ui::Form& window, rt::report::ReportControl& vsp, int windowState,
                     int top, int left, int height, int width, const QString& orientation,
                     bool tallButtons);

// The buttons and label of the two layouts, for windows that place their report control
// themselves.
void qvMaxView(rt::ui::Form& window, bool tallButtons);
void qvRestoreView(rt::ui::Form& window);

// Shows "Paper Size: " and the paper's name in the label; true exactly for A4. When the printer
// cannot be asked, the label reads "Printer Error Detected." and the answer is false.
bool qvShowPaperSize(rt::report::ReportControl& vsp, QLabel& label);

// One step of a progress bar that counts records: Value + 1, or 1 after Max.
void qvStepProgress(QProgressBar& bar);

// The finish message of a workbook a report wrote: "Spread Sheet Generated: " and the full path it
// was saved under, in this system's form of a path, titled "Finished".
void qvShowWorkbookSaved(const QString& savedAs);

// ---- Standard page footer ---------------------------------------------------------------------
// The strip of labelled cells along the bottom margin: module, report, and the date, time and page
// groups that are switched on. A page number of 0 prints the page being drawn. Leaves the font at
// Arial 8; puts back the fill colour only. Answers 1, or 0 when anything failed.
std::int16_t qvPrintFooter(rt::report::ReportControl& vsp, const QString& moduleName,
                           const QString& reportName, bool showDate, bool showTime, bool showPage,
                           int pageNumber);

// ---- Boxes and heading cells ------------------------------------------------------------------
// Grey (230,230,230) boxes with a pen of 5 twips; the fill colour, font name, size and pen width
// are put back and bold is switched off afterwards unless said otherwise. Those answering an int
// answer the next left (left + width).

void qvPrintHeaderBox(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                      const QString& line1, const QString& line2 = QString());

// Width 0 becomes the first line's width + 200, height 0 becomes 380, a blank first line " ".
void qvPrintTitleBox(rt::report::ReportControl& vsp, int top, int left, QString& line1,
                     const QString& line2, int& width, int& height, bool leftAlign);
void qvPrintTitleBox(rt::report::ReportControl& vsp, int top, int left, const QString& line1,
                     const QString& line2, const int& width, const int& height, bool leftAlign);

// Arial 28 bold, centred in a box of twice the height. Width 0 becomes the text's width + 200,
// height 0 becomes 400, a blank text " ".
void qvPrintBigTitle(rt::report::ReportControl& vsp, int top, int left, QString& text, int& width,
                     int& height);
void qvPrintBigTitle(rt::report::ReportControl& vsp, int top, int left, const QString& text,
                     const int& width, const int& height);

int qvPrintColHeader(rt::report::ReportControl& vsp, int left, int top, int height, int width,
                     const QString& line1, const QString& line2 = QString(), bool leftAlign = false,
                     bool largeFont = false);

int qvPrintSmallColHeader(rt::report::ReportControl& vsp, int left, int top, int height, int width,
                          const QString& line1, const QString& line2 = QString(),
                          bool twoLine = false, bool rightAlign = false);

// The grey label cell in front of a value. Alignment "R", "L" or "C" (upper case only); any other
// code leaves the text where the control's current X stands. Defaults: " ", size 8, "R". Bold is
// left as the caller had it.
int qvPrintAlignedHeader(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                         QString& text, int& fontSize, QString& alignment);
int qvPrintAlignedHeader(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                         const QString& text, const int& fontSize, const QString& alignment);

// White text on a black box; the text colour is black afterwards.
int qvPrintInverseCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                       QString& text, int& fontSize);
int qvPrintInverseCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                       const QString& text, const int& fontSize);

// Boxes of fixed lines in the caller's font and pen: the two-line header is light grey
// (225,225,225) and puts the fill back; the three- and four-line boxes change nothing.
int qvPrintTwoLineHeader(rt::report::ReportControl& vsp, int left, int top, int width, int height,
                         const QString& line1, const QString& line2, bool centre);
int qvPrintThreeLineBox(rt::report::ReportControl& vsp, int left, int top, int width, int height,
                        const QString& line1, const QString& line2, const QString& line3,
                        bool centre);
int qvPrintFourLineBox(rt::report::ReportControl& vsp, int left, int top, int width, int height,
                       const QString& line1, const QString& line2, const QString& line3,
                       const QString& line4, bool centre);

// ---- Data cells -------------------------------------------------------------------------------
// A value of one line never runs past its cell's border: one that its place would carry over it
// is moved inside when it is no wider than the cell, else cut where it keeps off the border
// (after shrinking, in the cells that shrink), so the next cell's fill never cuts it and the last
// column keeps inside the table's frame. Blanks at its end do not count. Paragraphs flow as they are.

// A framed, unfilled cell with a value in Courier New 8 (or the given font): at left + 80,
// centred, right-aligned or ending at 95% of the width. A value that does not fit is shrunk to 6
// points, placed by its width at that size and centred on the line the larger text would take;
// one too wide even then is cut to the cell.
// In paragraph mode the value goes out as a paragraph behind a pad of blanks that carries it from
// the left margin to the cell. Puts back brush style, font name, size and pen width; bold off.
int qvPrintCell(rt::report::ReportControl& vsp, int left, int top, int height, int width,
                const QString& text, bool centre = false, bool bold = false, bool right95 = false,
                bool rightAlign = false, bool paragraph = false, int padLength = 0,
                const QString& fontName = QString());

// One row of such cells from `left`, each as qvPrintCell draws it with its defaults (Courier New
// 8, no paragraph), with the states of the frames and values taken once a row instead of set and
// put back around every cell: the same output.
struct CellOfRow {
    int width = 0;
    const QString* text = nullptr;
    bool centre = false, bold = false, right95 = false;
};
void qvPrintCells(rt::report::ReportControl& vsp, int left, int top, int height, const CellOfRow* cells, size_t count);

// A cell filled with the colour (0 is white), value in 6 points at left + 40; one wider than the
// cell is cut 40 twips short of the right border.
int qvPrintSmallCell(rt::report::ReportControl& vsp, int left, int top, int height, int width,
                     const QString& text, bool centre = false, bool bold = false,
                     bool right95 = false, std::uint32_t fillColour = 0,
                     const QString& fontName = QString());

// A white cell with the text (trailing blanks removed, written back) in Courier New of the size
// (0 becomes 8, written back); one that does not fit goes in at 7 points as qvPrintCell shrinks.
void qvPrintLabeledCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                        QString& text, bool centre, bool bold, bool right95, int& fontSize);
void qvPrintLabeledCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                        const QString& text, bool centre, bool bold, bool right95,
                        const int& fontSize);

// A white cell with the trimmed text behind one blank (none with noLeadingBlank; a blank text is
// " ") in Courier New of the size (0 becomes 10, written back).
int qvPrintDataCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                    const QString& text, bool bold, bool paragraph, int& fontSize,
                    bool noLeadingBlank);
int qvPrintDataCell(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                    const QString& text, bool bold, bool paragraph, const int& fontSize,
                    bool noLeadingBlank);

// A white box with a small Arial caption and the value below it (Courier New 10, or Times New
// Roman 14 with largeSerif).
void qvPrintFieldBox(rt::report::ReportControl& vsp, int top, int left, int height, int width,
                     const QString& caption, const QString& value, bool bold, bool largeSerif,
                     bool paragraph);

// A right-aligned label and value pair in the caller's font, without a box; the label ends at
// left + labelWidth, the value at left + labelWidth + valueWidth. Answers the next line's top.
// Changes no setting.
int qvPrintTotalLine(rt::report::ReportControl& vsp, int left, int top, double lineStep,
                     int labelWidth, int valueWidth, const QString& label, const QString& value);

// ---- Shared helpers ---------------------------------------------------------------------------

// The whole number nearest to x, halves to even (the rounding of the report arithmetic).
int qvRound(double x);
// The same under a name of its own, for a file compiled beside one that includes core/arith.h,
// whose qvRound(double, int = 0) makes a call of qvRound with one number ambiguous.
inline int qvRoundWhole(double x) { return static_cast<int (*)(double)>(qvRound)(x); }

// Routes the report control's print dialog through the desktop seams (rt::ui::printDialog), so
// that tests answer it like any other dialog. Called by every report window; idempotent.
void qvInstallPrintSeams();
