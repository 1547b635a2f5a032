/*
 * Shows a six-row window onto the children of one parent row, and removes whole subtrees. Four
 * bookmarks steer the pane: top_ is the stored row on pane row 0, mark_ the highlighted one,
 * first_ and last_ the ends of the level; h_ is the pane row of the highlight. The methods share
 * the one cursor of rs_, so a method that reads rows first puts it where it needs it. After a
 * change to the table, written or deleted sets mark_ and refresh works out top_ and h_ again.
 * deleteBelow stands apart and uses no pane.
 */
#include "reports/filters/filtertree.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace rt::reports {

namespace {
const QString kNone = QStringLiteral(" ");
// The bottom pane row, 5, and also the page step: if enough rows follow, Page Down brings the old
// bottom row to the top, so one row stays in view.
constexpr int kLast = LevelPane::kRows - 1;
}   // namespace

LevelPane::LevelPane(Recordset table, const QString& index, bool grouped, Describe describe)
    : rs_(std::move(table)), index_(index), grouped_(grouped), describe_(std::move(describe))
{
}

bool LevelPane::onRow() const { return qvIsNotBlank(mark_); }

bool LevelPane::inLevel()
{
    // Judges the row the cursor stands on, so it has to be called right after the move or bookmark
    // in question.
    return qvInbounds(rs_, {{Value::longValue(owner_), rs_[QStringLiteral("OWNERTAG")]}});
}

void LevelPane::readEnds()
{
    const QString found = qvSeek(rs_, index_, {{Value::longValue(owner_), rs_[QStringLiteral("OWNERTAG")]}});
    first_ = qvIsBlank(found) ? kNone : found;
    last_ = kNone;
    if (first_ == kNone) return;
    // The parent's last row in one seek rather than a walk through its rows.
    rs_.seek(QStringLiteral("<="), {Value::longValue(owner_)});
    // When the seek misses or lands outside the parent, first_ stands in, so last_ is a stored row
    // whenever first_ is.
    last_ = !rs_.noMatch() && inLevel() ? rs_.bookmark() : first_;
}

// Steps at most |count| rows, backwards when negative, and answers the last row reached that is
// still under the parent: five steps from the third-last row give the last one. The cursor may be
// left outside the level, which is why callers set a bookmark before reading on.
QString LevelPane::walk(const QString& from, int count)
{
    rs_.setBookmark(from);
    QString reached = from;
    for (int i = 0; i < qAbs(count); ++i) {
        if (count > 0 ? rs_.eof() : rs_.bof()) break;
        if (count > 0)
            rs_.moveNext();
        else
            rs_.movePrevious();
        if (!inLevel()) break;
        reached = rs_.bookmark();
    }
    return reached;
}

int LevelPane::rowsFrom(const QString& top, const QString& target)
{
    rs_.setBookmark(top);
    int rows = 0;
    while (rows < kLast && rs_.bookmark() != target) {
        rs_.moveNext();
        if (!inLevel()) break;
        ++rows;
    }
    return rows;
}

void LevelPane::paint(int r)
{
    rows_[std::size_t(r)] = grouped_ ? describe_(rs_) : Row{kNone, kUndefinedLevel};
}

void LevelPane::clearAll()
{
    for (int r = 0; r < kRows; ++r) clear(r);
}

void LevelPane::showText(int r, const QString& text)
{
    clear(r);
    rows_[std::size_t(r)].desc = text;
    end_ = r;
}

void LevelPane::highlight(int r)
{
    lit_ = r;
    if (onRow() && onHighlight_) onHighlight_();
}

void LevelPane::scrollUp()
{
    for (int r = 1; r < kRows; ++r) rows_[std::size_t(r - 1)] = rows_[std::size_t(r)];
}

void LevelPane::scrollDown()
{
    for (int r = kLast; r >= 1; --r) rows_[std::size_t(r)] = rows_[std::size_t(r - 1)];
}

// ---- the current level -------------------------------------------------------------------------

void LevelPane::load()
{
    h_ = 0;
    top_ = mark_ = first_ = last_ = kNone;
    readEnds();
    if (first_ == kNone) {
        showText(0, kNoDetailFound);
        lit_ = -1;
        highlight(0);
        return;
    }
    top_ = mark_ = first_;
    repaint();
}

void LevelPane::repaint()
{
    end_ = -1;
    lit_ = -1;
    if (top_ != kNone) {
        rs_.setBookmark(top_);
        // With four rows left from top_, rows 0 to 3 are painted, row 4 gets the end text and row
        // 5 is cleared. With six or more no end row shows and end_ stays -1.
        bool endShown = false;
        for (int r = 0; r < kRows; ++r) {
            if (inLevel()) {
                paint(r);
                rs_.moveNext();
            } else if (!endShown) {
                showText(r, kEndOfList);
                endShown = true;
            } else {
                clear(r);
            }
        }
    } else {
        clearAll();
        showText(0, kEndOfList);
    }
    highlight(h_);
}

void LevelPane::refresh()
{
    try {
        // mark_ and h_ are kept here, for they say which row to restore and where.
        top_ = first_ = last_ = kNone;
        cvlUseIndex(rs_, index_);
        readEnds();
        if (first_ == kNone) {
            h_ = 0;
            mark_ = kNone;
            clearAll();
            showText(0, kNoDetailFound);
            lit_ = -1;
            highlight(0);
            return;
        }
        int counter = h_;
        if (onRow()) {
            rs_.setBookmark(mark_);
            if (!inLevel()) {   // the row now hangs under another parent
                recover();
                return;
            }
        } else {
            // On the end row the count starts at the last stored row, which belongs one pane row
            // higher.
            rs_.setBookmark(last_);
            counter = h_ - 1;
        }
        top_ = mark_;
        // Walks back from the highlight to find the row for pane row 0. If h_ is 3 but only one
        // row precedes the mark, two rows are met, counter ends at 1 and h_ becomes 3 - 2 = 1.
        while (counter >= 0 && inLevel()) {
            top_ = rs_.bookmark();
            --counter;
            if (rs_.bof()) break;
            rs_.movePrevious();
        }
        if (counter >= 0) h_ -= counter + 1;
        if (h_ < 0) h_ = 0;
        if (top_ == kNone) {
            // An end row alone on row 0 would hide every row of the level: show it from its first.
            top_ = mark_ = first_;
            h_ = 0;
        }
        repaint();
    } catch (const Error&) {
        recover();
    }
}

void LevelPane::recover()
{
    try {
        cvlUseIndex(rs_, index_);
        readEnds();
        h_ = 0;
        top_ = mark_ = first_;
        if (first_ == kNone) {
            clearAll();
            showText(0, kNoDetailFound);
            lit_ = -1;
            highlight(0);
            return;
        }
        repaint();
    } catch (const Error&) {
        // The table cannot be read at all: the pane stays as it is.
    }
}

void LevelPane::move(int keyCode)
{
    if (top_ == kNone) return;
    switch (keyCode) {
    case 40:   // Down
        if (!onRow()) return;
        lit_ = -1;
        rs_.setBookmark(mark_);
        rs_.moveNext();
        ++h_;
        if (inLevel()) {
            mark_ = rs_.bookmark();
            if (h_ > kLast) {
                h_ = kLast;
                top_ = walk(top_, 1);
                scrollUp();
            }
            // walk may have moved the cursor, and paint reads the row it stands on.
            rs_.setBookmark(mark_);
            paint(h_);
        } else {
            mark_ = kNone;
            if (h_ > kLast) {
                h_ = kLast;
                top_ = walk(top_, 1);
                scrollUp();
            }
            showText(h_, kEndOfList);
        }
        highlight(h_);
        break;
    case 38:   // Up
        lit_ = -1;
        if (!onRow()) {
            // From the end row the highlight goes back to the last stored row; a repaint is needed
            // only if the end row stood on pane row 0.
            mark_ = last_;
            if (--h_ < 0) {
                h_ = 0;
                top_ = last_;
                repaint();
                return;
            }
            highlight(h_);
            return;
        }
        rs_.setBookmark(mark_);
        if (!rs_.bof()) rs_.movePrevious();
        if (inLevel()) {
            mark_ = rs_.bookmark();
            if (--h_ < 0) {
                h_ = 0;
                top_ = mark_;
                scrollDown();
            }
            paint(h_);
        } else {
            top_ = mark_;   // already the level's first row
        }
        highlight(h_);
        break;
    case 34:   // Page Down
        if (!onRow()) return;
        // In a level of eight with the first row on top and the fifth highlighted, mark_ stops at
        // the eighth row, top_ reaches the sixth and h_ becomes 2.
        mark_ = walk(mark_, kLast);
        top_ = walk(top_, kLast);
        h_ = rowsFrom(top_, mark_);
        repaint();
        break;
    case 33:   // Page Up
        if (!onRow()) {
            --h_;
            mark_ = last_;
        }
        mark_ = walk(mark_, -kLast);
        top_ = walk(top_, -kLast);
        h_ = rowsFrom(top_, mark_);
        repaint();
        break;
    case 36:   // Home
        top_ = mark_ = first_;
        h_ = 0;
        repaint();
        break;
    case 35:   // End
        top_ = mark_ = last_;
        h_ = 0;
        repaint();
        break;
    default:
        break;
    }
}

void LevelPane::select(int r)
{
    lit_ = -1;
    h_ = r;
    // r has to show a stored row: past the list, walk would stop at the last row while h_ would
    // not.
    mark_ = walk(top_, r);
    highlight(r);
}

int LevelPane::placeNewRow()
{
    if (!onRow()) {
        end_ = h_;
        return h_;
    }
    // Counts the stored rows in view; with four of them the new row is entered on pane row 4, just
    // below.
    int count = 0;
    rs_.setBookmark(top_);
    while (count < kRows && inLevel()) {
        ++count;
        rs_.moveNext();
    }
    if (count < kRows) {
        end_ = count;
        return count;
    }
    // A full pane moves up by one row to make room for the new row at the bottom; the highlighted
    // pane row goes on showing the row under the row mark.
    scrollUp();
    showText(kLast, kEndOfList);
    top_ = walk(top_, 1);
    rs_.setBookmark(mark_);
    rs_.moveNext();
    mark_ = inLevel() ? rs_.bookmark() : kNone;
    end_ = kLast;
    return kLast;
}

void LevelPane::written(const QString& bookmark, int entryRow)
{
    mark_ = bookmark;
    if (entryRow >= 0) h_ = entryRow;
    refresh();
}

QString LevelPane::neighbour()
{
    return qvGetNextBookmark(rs_, mark_, {{Value::longValue(owner_), rs_[QStringLiteral("OWNERTAG")]}});
}

void LevelPane::deleted(const QString& neighbourMark)
{
    mark_ = qvIsBlank(neighbourMark) ? kNone : neighbourMark;
    refresh();
}

std::int32_t LevelPane::markedTag()
{
    // 0 stands for the end row, and showChildren takes it as no parent.
    if (!onRow()) return 0;
    rs_.setBookmark(mark_);
    return qvNullCheck(rs_[QStringLiteral("UDSDTAG")]).toLong();
}

QString LevelPane::markedCode()
{
    if (!onRow()) return kNone;
    rs_.setBookmark(mark_);
    return qvNullCheck(rs_[QStringLiteral("COSTCODE")]).toString();
}

// ---- a pane below the current one --------------------------------------------------------------

std::int32_t LevelPane::showChildren(std::int32_t parent)
{
    clearAll();
    lit_ = 0;
    if (!grouped_) {
        rows_[0].desc = kUndefinedLevel;
        return 0;
    }
    const KeyList keys{{Value::longValue(parent), rs_[QStringLiteral("OWNERTAG")]}};
    if (parent <= 0 || qvIsBlank(qvSeek(rs_, index_, keys))) {
        rows_[0].desc = kNoDetailBelow;
        return 0;
    }
    // Read before the loop, which moves the cursor on.
    const std::int32_t firstChild = qvNullCheck(rs_[QStringLiteral("UDSDTAG")]).toLong();
    for (int r = 0; r < kRows && qvInbounds(rs_, keys); ++r) {
        paint(r);
        rs_.moveNext();
    }
    return firstChild;
}

// ---- removal -----------------------------------------------------------------------------------

void deleteBelow(std::array<Recordset, 3>& levels, int level, std::int32_t tag)
{
    // Level 3 has no table, which ends the recursion: from a filter the calls go down through
    // UDSLEVEL1, UDSLEVEL2 and UDSLEVEL3, and the next one returns at once.
    if (level < 0 || level > 2) return;
    Recordset& rs = levels[std::size_t(level)];
    const QString index = QStringLiteral("UDSLEVEL%1").arg(level + 1);
    // Each child is sought afresh, so a row removed before is never met again.
    for (;;) {
        cvlUseIndex(rs, index);
        rs.seek(QStringLiteral("="), {Value::longValue(tag)});
        if (rs.noMatch()) return;
        const QString child = rs.bookmark();
        deleteBelow(levels, level + 1, qvNullCheck(rs[QStringLiteral("UDSDTAG")]).toLong());
        // The cursor is put back on the child once everything under it is gone, so a parent is
        // removed after its children.
        rs.setBookmark(child);
        rs.remove();
    }
}

}   // namespace rt::reports
