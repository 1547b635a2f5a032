#include "core/listplace.h"

#include "core/qvfunctions.h"

#include <QStringList>

ListCount countListPlace(rt::db::Recordset& rs, const QString& top, const QString& first, const QString& last,
                         bool wholeTable)
{
    ListCount c;
    bool startSeen = true, endSeen = true;
    c.after = 1;
    // The walks count rows up to the list's ends: no bookmark of theirs is needed.
    if (top != last) {
        bool reached = false;
        const int on = rs.rowsAfter(top, kListPlaceWalk, last, reached);
        c.after += on;
        endSeen = reached || on < kListPlaceWalk;
    }
    // A whole table whose end the walk reached needs no walk back: the rows before are the
    // table's count less those found (a list opened on its last records walks no 128 back).
    if (wholeTable && endSeen && top != first) {
        c.before = qMax(int(rs.recordCount()) - c.after, 0);
        return c;
    }
    if (top != first) {
        bool reached = false;
        c.before = rs.rowsAfter(top, kListPlaceWalk, first, reached, true);
        startSeen = reached || c.before < kListPlaceWalk;
    }
    if ((startSeen && endSeen) || !wholeTable) return c;
    const int total = int(rs.recordCount());
    if (startSeen) {
        c.after = total - c.before;
    } else if (endSeen) {
        c.before = total - c.after;
    } else {
        // Deep inside a long table: its bookmarks walked from the first, the rows unread, in runs
        // that grow, so that a top not far beyond the walk costs no long run.
        c.before = 0;
        QString at = first;
        for (int run = 2 * kListPlaceWalk;; run = qMin(2 * run, 4096)) {
            const QStringList next = rs.bookmarksAfter(at, run);
            const qsizetype found = next.indexOf(top);
            c.before += int(found >= 0 ? found + 1 : next.size());
            if (found >= 0 || next.size() < run) break;
            at = next.last();
        }
        c.after = total - c.before;
    }
    return c;
}

void ListPlace::moved(const QString& from, const QString& to, int records)
{
    if (records_ < 0 || top_ != from) return;
    before_ += records;
    top_ = to;
}

std::optional<rt::ui::StripPlace> ListPlace::place(const QString& top, const QString& first, const QString& last,
                                                   int rows, int endRow, const Counter& count)
{
    if (qvIsBlank(first) || qvIsBlank(top)) return rt::ui::StripPlace{0, rows, rows};
    // The list's own ends need no count once the list's size is known.
    if (records_ < 0 || (top_ != top && top != first && top != last)) {
        try {
            const ListCount c = count();
            before_ = qMax(c.before, 0);
            records_ = qMax(before_ + c.after, 0);
        } catch (const rt::db::Error&) {
            // Only a picture: the list's own reads meet the failure and say so.
            records_ = -1;
            return std::nullopt;
        }
    }
    if (top == first)
        before_ = 0;
    else if (top == last)
        before_ = records_ - 1;
    // The end row stands for the place after the last record.
    if (endRow >= 0) before_ = records_ - endRow;
    before_ = qBound(0, before_, qMax(records_ - 1, 0));
    top_ = top;
    // The list runs to its end row; a page that shows the end row stands at the end. A list that
    // fits on one page reaches as far as its page does, so that the rows above the page keep their
    // share of the trough rather than a thumb that fills it.
    int total = qMax(records_ + 1, rows);
    if (total == rows) total += before_;
    return rt::ui::StripPlace{qMin(before_, total - rows), rows, total};
}
