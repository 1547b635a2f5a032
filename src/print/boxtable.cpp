/*
 * Draws a table row by row on a report control, turning pages between rows. Control runs through
 * two members: `due_`, set when a row reaches its limit, and `y`, which each drawing call moves
 * down. Data rows and skipped rows settle a due page before using `y`, because the heading
 * callback may move it. Heading and title rows never check for a page, so the callback can draw
 * them while a page is being begun.
 */
#include "print/boxtable.h"

#include "print/qvprint.h"

namespace rt::print {

BoxTable::BoxTable(rt::report::ReportControl& vsp, std::vector<BoxColumn> columns, Heading heading,
                   int rowHeight)
    : vsp_(vsp), columns_(std::move(columns)), heading_(std::move(heading)), rowHeight_(rowHeight)
{
}

int BoxTable::width() const
{
    int w = 0;
    for (const BoxColumn& c : columns_) w += c.width;
    return w;
}

void BoxTable::beginPageIfDue()
{
    if (!due_) return;
    if (pages_ > 0) vsp_.NewPage();
    // Cleared before the heading runs, so a row the callback draws through the table does not
    // begin another page from inside this one.
    due_ = false;
    const bool continued = pages_ > 0;
    ++pages_;
    if (heading_) heading_(*this, continued);
}

void BoxTable::drawRow(const BoxCell* cells, size_t count, int limit, bool mayBegin)
{
    if (mayBegin) beginPageIfDue();
    static const QString blank = QStringLiteral(" ");
    // Framed rows go out as one row of cells, their states taken once (qvPrintCells).
    constexpr size_t kRowCells = 32;
    if (style == Framed && columns_.size() <= kRowCells) {
        CellOfRow row[kRowCells];
        for (size_t i = 0; i < columns_.size(); ++i) {
            const bool given = i < count;
            row[i].width = columns_[i].width;
            // Only addresses are kept here, so the caller's cells and the static blank must
            // outlive the qvPrintCells call. Cells beyond the last column are ignored.
            row[i].text = given && !cells[i].text.isEmpty() ? &cells[i].text : &blank;
            row[i].bold = given && cells[i].bold;
            row[i].centre = columns_[i].align == BoxColumn::Centre;
            row[i].right95 = columns_[i].align == BoxColumn::Right;
        }
        qvPrintCells(vsp_, left, y, rowHeight_, row, columns_.size());
        y += rowHeight_;
        // With rows of 250 and a limit of 1000, the row drawn at 750 leaves `y` at 1000 and marks
        // the page due.
        if (limit > 0 && y >= limit) due_ = true;
        return;
    }
    int x = left;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const BoxColumn& c = columns_[i];
        // A missing or empty cell is a blank one.
        const bool given = i < count;
        const QString& text = given && !cells[i].text.isEmpty() ? cells[i].text : blank;
        const bool bold = given && cells[i].bold;
        const bool centre = c.align == BoxColumn::Centre;
        const bool right = c.align == BoxColumn::Right;
        switch (style) {
        // This function takes top before left, unlike the other two. The constant text and size
        // select the overload that works on copies, so its trimming leaves the caller's cell
        // alone.
        case Labeled: qvPrintLabeledCell(vsp_, y, x, rowHeight_, c.width, text, centre, bold, right, 8); break;
        case Small: qvPrintSmallCell(vsp_, x, y, rowHeight_, c.width, text, centre, bold, right, 0, smallFont); break;
        case Framed: qvPrintCell(vsp_, x, y, rowHeight_, c.width, text, centre, bold, right); break;
        }
        x += c.width;
    }
    y += rowHeight_;
    if (limit > 0 && y >= limit) due_ = true;
}

void BoxTable::headingRow(const std::vector<QString>& line1, const std::vector<QString>& line2)
{
    // Every box has the two lines' height when any column has a second line.
    bool two = false;
    for (const QString& b : line2) two = two || !b.trimmed().isEmpty();
    int x = left;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QString a = i < line1.size() ? line1[i] : QStringLiteral(" ");
        const QString b = i < line2.size() ? line2[i] : QString();
        // A box without a second line gets the two lines' height at once.
        const int h = two && b.trimmed().isEmpty() ? 2 * rowHeight_ : rowHeight_;
        if (style == Framed)
            qvPrintColHeader(vsp_, x, y, h, columns_[i].width, a, b);
        else
            qvPrintHeaderBox(vsp_, y, x, h, columns_[i].width, a, b);
        x += columns_[i].width;
    }
    y += two ? 2 * rowHeight_ : rowHeight_;
}

void BoxTable::titleRow(const std::vector<QString>& titles, const std::vector<int>& widths)
{
    int x = left;
    // Given widths also set the number of boxes: over columns of 1000, 1500 and 2000, widths
    // {2500, 2000} draw two boxes, the first spanning two columns.
    const size_t n = widths.empty() ? columns_.size() : widths.size();
    for (size_t i = 0; i < n; ++i) {
        const int w = widths.empty() ? columns_[i].width : widths[i];
        const QString t = i < titles.size() ? titles[i] : QStringLiteral(" ");
        if (style == Small)
            qvPrintSmallColHeader(vsp_, x, y, rowHeight_, w, t);
        else
            qvPrintColHeader(vsp_, x, y, rowHeight_, w, t);
        x += w;
    }
    y += rowHeight_;
}

void BoxTable::rowHere(const std::vector<BoxCell>& cells, int limit)
{
    // The limit still counts, so this row can itself make a page due.
    row(cells, limit, false);
}

void BoxTable::skipRow()
{
    beginPageIfDue();
    // No limit is tested here: a skip from 750 to 1000 marks nothing, and the next row is still
    // drawn on this page.
    y += rowHeight_;
}

}   // namespace rt::print
