#pragma once
// A printed table of boxed cells: fixed columns placed in twips from a left edge, rows of one
// height, and the page break every such printout takes. A row that moves the position to its
// kind's page limit (or past it) only marks a page as due; the next row begins it, calling the
// page heading first, so a report whose last row fills a page gets no empty page after it.
//
// The table draws on the caller's report control and keeps no other state: the heading callback
// prints the footer and title block of a page and leaves `y` where the rows start.

#include "platform/report/reportcontrol.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace rt::print {

struct BoxColumn {
    enum Align { Left,
                 Centre,
                 Right };   // Right ends the text at 95% of the cell's width
    int width = 0;
    Align align = Left;
};

struct BoxCell {
    QString text;
    bool bold = false;
    BoxCell(const QString& t = QString(), bool b = false) : text(t), bold(b) {}
    BoxCell(const char* t, bool b = false) : text(QString::fromLatin1(t)), bold(b) {}
};

class BoxTable {
public:
    // `heading` is called for every page the table begins, with whether a page of this table came
    // before it (a heading that says "(continued)" uses it); it sets `y` below itself.
    using Heading = std::function<void(BoxTable&, bool continued)>;

    BoxTable(rt::report::ReportControl& vsp, std::vector<BoxColumn> columns, Heading heading,
             int rowHeight = 250);

    // How the cells are drawn: white cells with their headings in shaded header boxes
    // (qvPrintLabeledCell, qvPrintHeaderBox), framed cells under grey bold column headers
    // (qvPrintCell, qvPrintColHeader), or white small cells in 6 points (qvPrintSmallCell,
    // headings qvPrintSmallColHeader) for the dense landscape listings.
    enum Style { Labeled,
                 Framed,
                 Small };

    int left = 0;   // the first column's left edge
    int y = 0;      // the top of the next row
    Style style = Labeled;
    QString smallFont;   // the font of Small cells; blank keeps qvPrintSmallCell's own

    // Begins a page when one is due (the first one always is): a new page of the control unless
    // none was begun yet, then the heading. The rows call it; a caller calls it before a row it
    // draws itself.
    void beginPageIfDue();
    // Marks a page as due, so that the next row begins one.
    void breakPage() { due_ = true; }
    bool pageDue() const { return due_; }
    int pagesBegun() const { return pages_; }

    // One row of data cells in Courier New 8, one text per column (missing ones blank), after
    // beginning a page when one is due. `y` grows by the row height; reaching `limit` makes a page
    // due. A `limit` of 0 never does.
    // `mayBegin` false draws the row where `y` stands even when a page is due: the rows of one
    // record that are kept together below its first.
    void row(const std::vector<BoxCell>& cells, int limit, bool mayBegin = true)
    {
        drawRow(cells.data(), cells.size(), limit, mayBegin);
    }
    void row(std::initializer_list<BoxCell> cells, int limit, bool mayBegin = true)
    {
        drawRow(cells.begin(), cells.size(), limit, mayBegin);
    }
    // The same row on the current page even when a page is due (a total kept with the rows above
    // it); a page due stays due.
    void rowHere(const std::vector<BoxCell>& cells, int limit);
    // One line of column headings of the row height in the style's heading boxes (small ones for
    // Small, grey framed ones otherwise), one box per column of the given widths (the columns' own
    // when empty: a heading over several columns gives their sum), with no page check. `y` grows
    // by the row height.
    void titleRow(const std::vector<QString>& titles, const std::vector<int>& widths = {});
    // The column headings: one shaded box per column with up to two lines, twice the row height
    // high, with no page check (the heading callback draws it). `y` grows by its height.
    void headingRow(const std::vector<QString>& line1, const std::vector<QString>& line2);
    // An empty row's space, after beginning a page when one is due.
    void skipRow();

    int rowHeight() const { return rowHeight_; }
    int width() const;

private:
    // The cells are read where they stand: a row is drawn without copying them.
    void drawRow(const BoxCell* cells, size_t count, int limit, bool mayBegin);

    rt::report::ReportControl& vsp_;
    std::vector<BoxColumn> columns_;
    Heading heading_;
    int rowHeight_;
    bool due_ = true;
    int pages_ = 0;
};

}   // namespace rt::print
