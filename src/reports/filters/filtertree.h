#pragma once
// The rows of the cost-code filter trees (UDSLEVEL1 to UDSLEVEL3 of "MAIN.mdb") as the filter
// windows handle them: the pane of six rows through which the tree window shows one level under
// one parent, and the removal of everything below a filter or a tree row.
//
// Contract:
// - A pane owns no recordset: the window opens the level table and keeps it while it lives; the
//   pane reads it through the level's index (named as the table, led by OWNERTAG). Bookmarks are
//   held as text, " " for none. The rows are plain texts that the window copies to its labels.
// - A pane keeps its own state (parent, highlighted row, the row under it) while another level is
//   current, so the level comes back as it was left.
// - Engine failures reach the caller as rt::db::Error, except in refresh(), which shows the level
//   from its first row instead.
// - deleteBelow runs no transaction of its own: the caller wraps it with the row's own delete
//   (qvWriteTogether), so a tree loses all of its rows or none.

#include "platform/db/engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace rt::reports {

inline const QString kEndOfList = QStringLiteral("End of List.");
inline const QString kNoDetailFound = QStringLiteral("No Detail Found.");
inline const QString kNoDetailBelow = QStringLiteral("No Detail Found");
inline const QString kUndefinedLevel = QStringLiteral("Cost Code Undefined at This Level.");

class LevelPane {
public:
    static constexpr int kRows = 6;
    struct Row {
        QString code = QStringLiteral(" ");
        QString desc = QStringLiteral(" ");
    };
    // The captions of the stored row the level table stands on.
    using Describe = std::function<Row(rt::db::Recordset&)>;

    // `grouped`: the level has a cost-code group; its rows show " " and kUndefinedLevel otherwise.
    LevelPane(rt::db::Recordset table, const QString& index, bool grouped, Describe describe);

    std::int32_t owner() const { return owner_; }
    void setOwner(std::int32_t tag) { owner_ = tag; }
    bool grouped() const { return grouped_; }
    // Runs whenever a stored row takes the highlight (the window fills the panes below).
    void setOnHighlight(std::function<void()> fn) { onHighlight_ = std::move(fn); }

    // ---- what the pane shows
    const Row& row(int r) const { return rows_[std::size_t(r)]; }
    int lit() const { return lit_; }                   // the yellow row, -1 none
    int highlighted() const { return h_; }             // also while the entry line hides it
    int endRow() const { return end_; }                // -1 when the pane shows none
    const QString& rowMark() const { return mark_; }   // " " on the end row
    bool onRow() const;
    const QString& topMark() const { return top_; }

    // ---- the current level
    // From the first row under the parent, highlighted on pane row 0; "No Detail Found." when none.
    void load();
    // Reads the level again keeping the highlighted row (or end row) on its pane row, as far as
    // rows precede it; a row gone or moved to another parent, or an end row alone on row 0, shows
    // the level from its first row.
    void refresh();
    void repaint();
    // Down (40), Up (38), Page Down (34), Page Up (33), Home (36), End (35). A page is five rows.
    void move(int keyCode);
    // A click on another pane row that shows a stored row: it takes the highlight.
    void select(int r);
    // Add: the pane row the new row is entered on (a full pane scrolls up by one row first).
    int placeNewRow();
    void unhighlight() { lit_ = -1; }
    // After Update: the written row, on `entryRow` after an add (-1 after an edit), then refresh.
    void written(const QString& bookmark, int entryRow);
    // Before a delete: the row to show after it (the next of the parent, else the previous).
    QString neighbour();
    // After a delete: that row takes the deleted row's place, then refresh.
    void deleted(const QString& neighbourMark);
    // UDSDTAG and COSTCODE of the row under the highlight (the cursor stays on it).
    std::int32_t markedTag();
    QString markedCode();

    // ---- a pane below the current one
    // The first six children of `parent` (none for 0 or less) with row 0 lit, or kNoDetailBelow
    // (kUndefinedLevel for a level without group) on row 0. Answers the first child's tag, 0 when
    // none. The pane's own state is left for when its level is current again.
    std::int32_t showChildren(std::int32_t parent);

private:
    bool inLevel();
    void readEnds();
    QString walk(const QString& from, int count);
    int rowsFrom(const QString& top, const QString& target);
    void paint(int r);
    void clear(int r) { rows_[std::size_t(r)] = Row{}; }
    void clearAll();
    void showText(int r, const QString& text);
    void highlight(int r);
    void scrollUp();
    void scrollDown();
    void recover();

    rt::db::Recordset rs_;
    QString index_;
    bool grouped_ = true;
    Describe describe_;
    std::function<void()> onHighlight_;
    std::int32_t owner_ = 0;
    std::array<Row, kRows> rows_{};
    int lit_ = -1;
    int h_ = 0;
    int end_ = -1;
    QString top_ = QStringLiteral(" ");
    QString mark_ = QStringLiteral(" ");
    QString first_ = QStringLiteral(" ");
    QString last_ = QStringLiteral(" ");
};

// Removes every row below a filter (`level` 0, `tag` its UDSTAG) or below a tree row (`level` 1 or
// 2, `tag` its UDSDTAG): children before their parents. `levels` are UDSLEVEL1 to UDSLEVEL3.
void deleteBelow(std::array<rt::db::Recordset, 3>& levels, int level, std::int32_t tag);

}   // namespace rt::reports
