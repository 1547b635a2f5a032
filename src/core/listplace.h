#pragma once
// Where a page of a list stands in the whole list, as the strip beside the list draws it (the
// thumb of rt::ui::setStripPlace): for the list windows and for the grids that page through a list
// of their own.
//
// Contract:
// - A list is the records of one index from its first record to its last, followed by its end row
//   (the place of a new record). Bookmarks are texts; " " means none.
// - A page shows `rows` rows from its top record. Its place is counted around the top record by
//   short walks (countListPlace, or the caller's own count); only a page deep inside a whole table
//   walks the index's bookmarks from the first record, rows unread. A move that knows how far the
//   top went says so (moved) and is not counted again.
// - Reads fail as the engine's do: place() then answers nothing and counts again the next time.

#include "platform/db/engine.h"
#include "platform/ui/strippictures.h"

#include <QString>

#include <functional>
#include <optional>

// The records of a list around its top record, as a count found them.
struct ListCount {
    int before = 0;   // the records before the top one
    int after = 0;    // the top one and those after it
};

// The longest walk of a count, each way from the top record.
inline constexpr int kListPlaceWalk = 128;

// Counts the list around `top` for a list whose records stand together in the recordset's current
// index from `first` to `last`: the walks read the index alone (the recordset stays where it is)
// and stop at those. When the list is every row of the table (`wholeTable`), the far side of a
// walk that did not reach its end comes from the table's count; otherwise the count is what the
// walks found, and the thumb of a page deep inside a long list stands clear of both ends.
ListCount countListPlace(rt::db::Recordset& rs, const QString& top, const QString& first, const QString& last,
                         bool wholeTable);

class ListPlace {
public:
    using Counter = std::function<ListCount()>;

    // The list is counted again at the next place() (opened again, rows written, other bounds).
    void forget() { records_ = -1; }
    // The page's top went from `from` to `to`, `records` records on (negative: back). Known only
    // when the place stood on `from`; otherwise the next place() counts.
    void moved(const QString& from, const QString& to, int records);
    // The place of a page of `rows` rows with `top` on its first row and the end row on row
    // `endRow` (-1: not shown). A page on no record, or a list with none, shows the whole list; a
    // list shorter than its page, shown from below its first record, counts to the page's last row.
    // `count` runs when the place of `top` is not known.
    std::optional<rt::ui::StripPlace> place(const QString& top, const QString& first, const QString& last, int rows,
                                            int endRow, const Counter& count);

private:
    int records_ = -1;   // the list's records, -1 while they are to be counted again
    int before_ = 0;     // how many of them precede top_
    QString top_;        // the record on top when the place was last known
};
