// UsageModel, the commands of browse mode.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

// ---- commands of browse mode ---------------------------------------------------------------------

void UsageModel::deleteLine()
{
    // The neighbour is picked while the row still exists, since nothing can be stepped from once
    // it is gone. It is used only when the outcome is Done; the other outcomes leave current_ to
    // their own case below.
    if (!hasCurrentLine()) return;
    Recordset& u = t_.usage;
    QString neighbour;
    const RecordEdit::Outcome done = deletion_.remove(
        {[&] {
             u.setBookmark(current_);
             if (!drawn_.loaded() || drawn_.image().bookmark() != current_) keepDrawnLine();
             drawn_.keepShown();   // named by the headings as the page shows them now (the job's groups)
         },
         [&](Recordset&) {
             setWeekStripLine(nc(f_.eqtag).toLong(), nc(f_.petag).toInteger());
             // The line before takes over, else the line after, else kNone. Deleting the first of
             // three lines, for example, fails to step back and lands on the second.
             neighbour = current_;
             if (!stepTo(neighbour, false)) {
                 neighbour = current_;
                 if (!stepTo(neighbour, true)) neighbour = kNone;
             }
             drawWeekStrip();
             return RecordEdit::Question{true, QStringLiteral("OK to Delete Time Card Line?"),
                                         QStringLiteral("Confirm Delete"), rt::ui::vbOKCancel};
         },
         QStringLiteral("cmdDelete_Click()"),
         [this](const rt::db::Error& e) {
             // the line the page showed is gone: another user deleted it since
             if (!rt::db::rowGone(e) || e.number == rt::db::errc::DeletedSinceLoad) return e;
             // The row can no longer be read here, so the message takes the line's number from the
             // label the page still shows.
             return rt::db::deletedSinceLoad(QStringLiteral("Usage line ") +
                                             labels_.value(QStringLiteral("lblETTAG")).trimmed());
         }});
    switch (done) {
    case RecordEdit::Outcome::Done:
        // A mark on the deleted line would name a row that is gone, so it is compared with
        // current_ before current_ moves on.
        if (marked_ == current_) marked_ = kNone;
        current_ = neighbour;
        afterAdd_ = false;
        refillGrid();
        drawWeekStrip();
        return;
    case RecordEdit::Outcome::Gone:
        // the list starts again at its first line (the whole list when the filter has none left)
        restartAfterDeletion();
        return;
    case RecordEdit::Outcome::Changed:
    case RecordEdit::Outcome::Failed:
        refillGrid();   // their line as stored
        return;
    case RecordEdit::Outcome::Refused:
    case RecordEdit::Outcome::Cancelled:
        return;
    }
}

// restartAtFirstLine() returns false only when a filter is on and matches no line. The second call
// runs without a filter and then returns true even for an empty list, so its result is not looked
// at.
void UsageModel::restartAfterDeletion()
{
    if (marked_ == current_) marked_ = kNone;
    clearWeekStrip();
    if (!restartAtFirstLine()) {
        setFilter(0, 0, 0);
        restartAtFirstLine();
    }
}

// Steps the filter round in a ring. For a line of tag 12 and period 7 the calls set (1, 12, 7),
// then (2, 12, 0), then (0, 0, 0). It returns false with the filter unchanged when the table is
// empty or no line can be reached.
bool UsageModel::nextFilter()
{
    const CommandReads reads(t_);
    Recordset& u = t_.usage;
    const QString index = u.index();
    // Emptiness is asked of the whole table in ETTAG order, not of the filtered list, and the
    // index in use is put back afterwards.
    u.setIndex(QStringLiteral("ETTAG"));
    const bool empty = u.eof();
    u.setIndex(index.isEmpty() ? QStringLiteral("ETTAG") : index);
    if (empty || (!hasCurrentLine() && last_ == kNone)) return false;
    // With the cursor on no line, the last line shown stands in for it.
    if (!hasCurrentLine()) current_ = last_;
    if (!toCurrentLine()) return false;
    const std::int32_t tag = nc(f_.eqtag).toLong();
    const std::int16_t pe = nc(f_.petag).toInteger();
    if (filterState_ == 0)
        setFilter(1, tag, pe);
    else if (filterState_ == 1)
        setFilter(2, tag, 0);
    else
        setFilter(0, 0, 0);
    afterAdd_ = false;
    refillGrid();
    return true;
}

void UsageModel::goToLine(const QString& bookmark, bool rowZero)
{
    const CommandReads reads(t_);
    Recordset& u = t_.usage;
    // A line outside the filter could not appear in the grid, so the filter gives way. The
    // recordset has to stand on the bookmark before lineInView() is asked, hence the order of the
    // conditions.
    if (filterState_ != 0 && qvGoToBookmark(u, bookmark) && !lineInView()) setFilter(0, 0, 0);
    current_ = bookmark;
    if (rowZero) {
        top_ = bookmark;
        currentRow_ = 0;
    }
    afterAdd_ = false;
    refillGrid();
}

bool UsageModel::view()
{
    const CommandReads reads(t_);
    if (!toCurrentLine()) return false;
    Recordset& u = t_.usage;
    setWeekStripLine(nc(f_.eqtag).toLong(), nc(f_.petag).toInteger());
    // A period tag of 0 means the line has no period ending, so there is no week to draw.
    if (stripPE_ == 0) {
        rt::ui::MsgBox(QStringLiteral("Cannot View. Period Ending is not Defined."), rt::ui::vbCritical,
                       QStringLiteral("Invalid PE"));
        return false;
    }
    drawWeekStrip();
    return true;
}

void UsageModel::tableSwitched()
{
    bindLine();
    forgetShown();
    setFilter(0, 0, 0);
    // Bookmarks taken before the switch are all dropped, so none is used on the newly bound table.
    top_ = current_ = first_ = last_ = marked_ = kNone;
    currentRow_ = endRow_ = 0;
    afterAdd_ = false;
    clearLineDetails();
    t_.usage.setIndex(QStringLiteral("ETTAG"));
    resetToEnd();
}

void UsageModel::goToLastLine()
{
    Recordset& u = t_.usage;
    const QString index = u.index();
    u.setIndex(QStringLiteral("ETTAG"));
    if (u.eof()) {
        u.setIndex(index);
        refillGrid();
        return;
    }
    // Last means last in ETTAG order, whatever filter is on; goToLine() drops the filter when that
    // line lies outside it.
    u.moveLast();
    const QString last = u.bookmark();
    setWeekStripLine(nc(f_.eqtag).toLong(), nc(f_.petag).toInteger());
    u.setIndex(index);
    goToLine(last, false);
}

void UsageModel::drawWeekStrip()
{
    if (!otherUsage_) {
        Recordset none;
        drawWeekStrip(none);
        return;
    }
    Recordset other = otherUsage_();
    drawWeekStrip(other);
    other.close();
}

}   // namespace rt::equipment
