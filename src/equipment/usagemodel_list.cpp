// UsageModel, the list: the page of usage lines, its moves and the filter.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

// ---- the list ------------------------------------------------------------------------------------

void UsageModel::setFilter(int state, std::int32_t tag, std::int16_t peTag)
{
    // Only stores the settings. The rows and the bounds first_ and last_ follow when findBounds
    // and a redraw run, as in resetToEnd or refillGrid.
    filterState_ = state;
    filterTag_ = tag;
    filterPE_ = peTag;
}

bool UsageModel::lineInView()
{
    Recordset& u = t_.usage;
    if (u.bof() || u.eof()) return false;
    if (filterState_ == 0) return true;
    if (nc(f_.eqtag).toLong() != filterTag_) return false;
    return filterState_ == 2 || nc(f_.petag).toInteger() == filterPE_;
}

// Sets first_ and last_, or leaves both kNone for an empty list, and leaves the table in the index
// that the later walks and page draws move through.
void UsageModel::findBounds()
{
    Recordset& u = t_.usage;
    first_ = last_ = kNone;
    place_.forget();
    if (filterState_ == 0) {
        const ReadScope scope = usageReads(t_.usage);
        u.setIndex(QStringLiteral("ETTAG"));
        if (u.eof()) return;
        first_ = u.bookmark();
        u.moveLast();
        last_ = u.bookmark();
        return;
    }
    // State 2 seeks on EQTAG alone and gets the whole span of that equipment; state 1 adds PETAG
    // and narrows the span to one period.
    KeyList keys{{Value::longValue(filterTag_), u[QStringLiteral("EQTAG")]}};
    if (filterState_ == 1) keys.append({Value::integer(filterPE_), u[QStringLiteral("PETAG")]});
    first_ = qvSeek(u, QStringLiteral("ETFILTER1"), keys);
    if (first_.isEmpty()) {
        first_ = kNone;
        return;
    }
    // The span has no direct way to its end here, so it is walked line by line, with pending
    // events handled in between. last_ ends on the last line accepted, while the table itself
    // stands one record further.
    while (lineInView()) {
        last_ = u.bookmark();
        rt::ui::doEvents();
        u.moveNext();
    }
}

void UsageModel::clearRow(int r) { rows_[std::size_t(r)].fill(kNone); }

void UsageModel::showEndOfList(int r)
{
    // endRow_ is what findPlace and shiftRowsDown go by; 0 there means that no end row is on the
    // page.
    clearRow(r);
    rows_[std::size_t(r)][colCOSTCODEA] = kEndOfList;
    endRow_ = r;
}

void UsageModel::clearAllRows()
{
    for (int r = 0; r < kRows; ++r) clearRow(r);
}

void UsageModel::showRowLine(int r)
{
    GridRow& row = rows_[std::size_t(r)];
    // Drawing a row overwrites cono_ with that row's company. showLineDetails puts the current
    // line's company back, so it has to run after the rows are drawn.
    cono_ = nc(f_.cono).toInteger();
    row[colEQTAG] = hashes(nc(f_.eqtag).toLong());
    row[colCONO] = hashes(cono_);
    row[colJOBNO] = text(f_.jobno);
    row[colCREW] = hashes(nc(f_.crew).toInteger());
    row[colCOSTCODEA] = text(f_.code[0]);
    row[colCOSTCODEB] = text(f_.code[1]);
    row[colCOSTCODEC] = text(f_.code[2]);
    row[colCATCODE] = text(f_.catcode);
    row[colSUBCAT] = text(f_.subcat);
    row[colRATECODE] = text(f_.ratecode);
    row[colSHIFTCODE] = text(f_.shiftcode);
    row[colET] = qvFormatNonZero(nc(f_.et), QStringLiteral("###.00"), false);
    row[colFDATE] = text(f_.fdate);
    row[colLINK] = kNone;
    // A page shows few rate codes: each is sought once per drawing.
    const QString key = QString::number(cono_) + QLatin1Char('|') + row[colRATECODE];
    // The key holds the company as well as the code, with a separator between: company 1 with code
    // 23 and company 12 with code 3 would otherwise share one entry.
    auto known = drawnRateNames_.constFind(key);
    if (known == drawnRateNames_.cend()) known = drawnRateNames_.insert(key, rateCodeName(row[colRATECODE]));
    row[colRCNAME] = *known;
}

// The names come last because showCurrentNames compares the cono_, jobNo_ and peTag_ that
// readCurrentLine has just set.
void UsageModel::showCurrentLine()
{
    if (!hasCurrentLine()) return;
    {
        const ReadScope scope = usageReads(t_.usage);
        readCurrentLine();
    }
    showCurrentNames();
}

void UsageModel::readCurrentLine()
{
    t_.usage.setBookmark(current_);
    keepDrawnLine();
    showLineDetails(lineDetails());
}

// Takes the record under the table's position, so the table must stand on the current line when
// this is called.
void UsageModel::keepDrawnLine()
{
    drawn_.take(t_.usage, QStringLiteral("Usage line ") + QString::number(nc(f_.ettag).toLong()));
}

// Copies the values out of the record, so that drawPage can gather them in passing and they can be
// shown after the table has moved on.
UsageModel::LineDetails UsageModel::lineDetails() const
{
    return {text(f_.ettag),
            text(f_.jobno),
            nc(f_.eqtag).toLong(),
            nc(f_.cono).toInteger(),
            nc(f_.cattag).toInteger(),
            nc(f_.sctag).toInteger(),
            nc(f_.petag).toInteger()};
}

// Works from the values in line and not from the usage record, so the usage table may stand
// anywhere. Lookups that miss still write their label, which keeps the previous line's name from
// staying on display.
void UsageModel::showLineDetails(const LineDetails& line)
{
    if (strip_.showing) clearWeekStrip();
    labels_[QStringLiteral("lblETTAG")] = line.ettag;
    eqTag_ = line.eqTag;
    cono_ = line.cono;
    jobNo_ = line.jobNo;
    catTag_ = line.catTag;
    scTag_ = line.scTag;
    peTag_ = line.peTag;
    const bool eq = seekEq(t_.equipment, QStringLiteral("EQTAG"), {Value::longValue(eqTag_)});
    labels_[QStringLiteral("lblEQNO")] = eq ? text(t_.equipment, "EQNO") : q(6);
    labels_[QStringLiteral("lblRNAME")] = eq ? text(t_.equipment, "RNAME") : q(30);
    labels_[QStringLiteral("lblCATNAME")] = seekEq(t_.catcodes, QStringLiteral("CATTAG"), {Value::integer(catTag_)})
                                                ? text(t_.catcodes, "CATNAME")
                                                : q(30);
    labels_[QStringLiteral("lblSCNAME")] = seekEq(t_.subcats, QStringLiteral("SCTAG"), {Value::integer(scTag_)})
                                               ? text(t_.subcats, "SCNAME")
                                               : q(30);
}

// Spares a second read of the current line when drawPage has just passed it. The gathered details
// count only if they come from the bar's row and that row was drawn from current_; otherwise the
// line is read again.
void UsageModel::showDrawnCurrentLine(const std::optional<std::pair<int, LineDetails>>& drawn)
{
    if (!hasCurrentLine()) return;
    if (drawn && drawn->first == currentRow_ && drawnLines_[std::size_t(currentRow_)] == current_)
        showLineDetails(drawn->second);
    else
        readCurrentLine();
}

void UsageModel::showCurrentNames()
{
    // Company, job and period names are read again only when they change (a cleared label too).
    if (qvIsBlank(labels_.value(QStringLiteral("lblCONAME")))) shownCono_ = 0;
    if (qvIsBlank(labels_.value(QStringLiteral("lblJOBNAME")))) shownJobNo_ = blanks(8);
    if (cono_ != shownCono_) {
        labels_[QStringLiteral("lblCONAME")] = seekEq(t_.colist, QStringLiteral("CONO"), {Value::integer(cono_)})
                                                   ? text(t_.colist, "CONAME")
                                                   : q(30);
        shownCono_ = cono_;
        // Jobs are sought by company and number together, so the remembered job goes with the
        // company: job 100 of company 1 and job 100 of company 2 are different rows.
        shownJobNo_ = blanks(8);
    }
    if (jobNo_ != shownJobNo_) {
        const bool job = seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono_), jobNo_});
        labels_[QStringLiteral("lblJOBNAME")] = job ? text(t_.joblist, "JOBNAME") : q(30);
        groupCaption_[0] = job ? text(t_.joblist, "CCNAMEA") : blanks(15);
        groupCaption_[1] = job ? text(t_.joblist, "CCNAMEB") : blanks(15);
        groupCaption_[2] = job ? text(t_.joblist, "CCNAMEC") : blanks(15);
        shownJobNo_ = jobNo_;
    }
    if (peTag_ != shownPE_ || qvIsBlank(labels_.value(QStringLiteral("lblPETEXTDATE")))) {
        labels_[QStringLiteral("lblPETEXTDATE")] =
            seekEq(t_.pelist, QStringLiteral("PETAG"), {Value::integer(peTag_)}) ? text(t_.pelist, "TDATE") : q(30);
        shownPE_ = peTag_;
    }
}

// Draws from top_ and then shows the details of current_. Callers set top_, current_ and
// currentRow_ to agree beforehand, as nothing here corrects them.
void UsageModel::drawGrid()
{
    {
        const ReadScope scope = usageReads(t_.usage);
        if (top_ != kNone) t_.usage.setBookmark(top_);
        showDrawnCurrentLine(drawPage(currentRow_));
    }
    if (hasCurrentLine()) showCurrentNames();
}

// Expects the table to stand on top_, in the index findBounds chose. Returns the details of
// detailsRow, or of the last line above it if the list ends sooner, and nothing for an empty page.
std::optional<std::pair<int, UsageModel::LineDetails>> UsageModel::drawPage(int detailsRow)
{
    drawnRateNames_.clear();
    drawnLines_.fill(kNone);
    endRow_ = 0;
    if (top_ == kNone) {
        clearAllRows();
        rows_[0][colCOSTCODEA] = kEndOfList;
        return std::nullopt;
    }
    std::optional<std::pair<int, LineDetails>> details;
    bool ended = false;
    t_.usage.readAhead(kRows - 1);
    for (int r = 0; r < kRows; ++r) {
        // Once the end is met, ended keeps lineInView from being asked again, and the remaining
        // rows are blanked.
        if (!ended && lineInView()) {
            showRowLine(r);
            // Replaced row by row up to detailsRow: with detailsRow 5 and three lines on the page,
            // the details of row 2 remain, which suits a bar that pageDownOnDrawnPage pulls up to
            // the last line.
            if (r <= detailsRow) details.emplace(r, lineDetails());
            drawnLines_[std::size_t(r)] = t_.usage.bookmark();
            // Taken while the table is on the line, so that the kept record matches the row drawn
            // even if the details are not read again.
            if (drawnLines_[std::size_t(r)] == current_) keepDrawnLine();
            // The line after the last row is not shown: no need to read it.
            if (r < kRows - 1) t_.usage.moveNext();
        } else if (!ended) {
            showEndOfList(r);
            ended = true;
        } else {
            clearRow(r);
        }
    }
    findPlace();
    return details;
}

void UsageModel::findPlace()
{
    // The lines of the list stand together in the usage table's current index, the one the page
    // walks: every line by ETTAG without a filter, one equipment's span of ETFILTER1 with one.
    const std::optional<rt::ui::StripPlace> place = place_.place(
        top_, first_, last_, kRows, endRow_ > 0 ? endRow_ : -1,
        [this] { return countListPlace(t_.usage, top_, first_, last_, filterState_ == 0); });
    // Without an answer pagePlace_ keeps its former value.
    if (place) pagePlace_ = *place;
}

// Pages down without walking: the line on the last drawn row becomes the new top, so the two pages
// share one line. False leaves top_, current_ and currentRow_ untouched, and moveCursorOnce then
// takes the walks.
bool UsageModel::pageDownOnDrawnPage()
{
    const QString newTop = drawnLines_[kRows - 1];
    // drawnLines_ is filled by drawPage and not moved by the row shifts, so after a one-line
    // scroll its first entry differs from top_ and the page cannot be used. An unfilled last row
    // means that the list ends on this page.
    if (drawnLines_[0] != top_ || drawnLines_[std::size_t(currentRow_)] != current_ || newTop == kNone) return false;
    {
        const ReadScope scope = usageReads(t_.usage);
        try {
            t_.usage.setBookmark(newTop);
        } catch (const rt::db::Error&) {
            return false;   // gone meanwhile: the walks find the page
        }
        if (!lineInView()) return false;
        place_.moved(top_, newTop, kRows - 1);
        top_ = newTop;
        const int row = currentRow_;
        const auto drawn = drawPage(row);
        // The new page may be shorter than the old one; the bar then goes up to its last line. Row
        // 0 holds a line for certain, since lineInView accepted newTop.
        int last = kRows - 1;
        while (last > 0 && drawnLines_[std::size_t(last)] == kNone) --last;
        currentRow_ = qMin(row, last);
        current_ = drawnLines_[std::size_t(currentRow_)];
        showDrawnCurrentLine(drawn);
    }
    if (hasCurrentLine()) showCurrentNames();
    return true;
}

// Finds the list anew and puts the bar on its last line, with up to two lines above it. Of five
// lines the third becomes the top and the bar stands on row 2; of a single line the bar stands on
// row 0.
void UsageModel::resetToEnd()
{
    const CommandReads reads(t_);
    currentRow_ = 0;
    findBounds();
    top_ = current_ = kNone;
    if (last_ == kNone) {
        clearAllRows();
        rows_[0][colCOSTCODEA] = kFileEmpty;
        endRow_ = 0;
        findPlace();
        return;
    }
    Recordset& u = t_.usage;
    top_ = current_ = last_;
    {
        const ReadScope scope = usageReads(t_.usage);
        u.setBookmark(last_);
        // Read before the loop below moves the table off the last line.
        lastCono_ = nc(f_.cono).toInteger();
        lastJobNo_ = text(f_.jobno);
        lastCrew_ = nc(f_.crew).toInteger();
        lastDate_ = text(f_.fdate);
        lastPE_ = nc(f_.petag).toInteger();
        for (int i = 0; i < 2; ++i) {
            u.movePrevious();
            if (!lineInView()) break;
            top_ = u.bookmark();
            ++currentRow_;
        }
    }
    drawGrid();
}

// Finds the bounds again and redraws around current_, keeping the bar on its row where enough
// lines stand above it. current_ must still exist; rereadPage sees to that before it calls here.
void UsageModel::refillGrid()
{
    const CommandReads reads(t_);
    findBounds();
    if (first_ == kNone) {
        top_ = current_ = last_ = kNone;
        currentRow_ = 0;
        clearAllRows();
        rows_[0][colCOSTCODEA] = kFileEmpty;
        endRow_ = 0;
        findPlace();
        return;
    }
    if (current_ == kNone) current_ = last_;
    Recordset& u = t_.usage;
    top_ = current_;
    {
        const ReadScope scope = usageReads(t_.usage);
        u.setBookmark(current_);
        // Climbs from the current line to find the top. If the list begins sooner, the bar moves
        // up by the rows that found no line: from row 4 with two lines above, the test fails at k
        // = 1 and currentRow_ becomes 4 - 2 = 2.
        for (int k = currentRow_; k >= 0; --k) {
            if (!lineInView()) {
                currentRow_ -= k + 1;
                break;
            }
            top_ = u.bookmark();
            u.movePrevious();
        }
    }
    // After an add the bar goes to the end row, one below the line just placed, where current_ is
    // kNone. If that is below the page, the top moves on one line to make room. The flag serves
    // one refill.
    if (afterAdd_) {
        current_ = kNone;
        if (++currentRow_ >= kRows) {
            currentRow_ = kRows - 1;
            stepTo(top_, true);
        }
        afterAdd_ = false;
    }
    drawGrid();
}

// The details beside the grid are looked up again at the next display (an entry has written
// into them, or the table changed).
void UsageModel::forgetShown()
{
    shownCono_ = 0;
    shownJobNo_ = blanks(8);
    shownPE_ = -1;
}

// Moves bookmark by up to most lines and returns how many it managed. It is changed only for lines
// in view, so at the edge it rests on the outermost line: with four lines left and most 9, it
// moves four and returns 4.
int UsageModel::walk(QString& bookmark, bool forward, int most)
{
    Recordset& u = t_.usage;
    u.setBookmark(bookmark);
    u.readAhead(most);
    int steps = 0;
    for (; steps < most; ++steps) {
        forward ? u.moveNext() : u.movePrevious();
        if (!lineInView()) break;
        bookmark = u.bookmark();
    }
    return steps;
}

// On false the bookmark is unchanged, but the table has left its line; callers position it again
// before reading fields.
bool UsageModel::stepTo(QString& bookmark, bool forward)
{
    Recordset& u = t_.usage;
    u.setBookmark(bookmark);
    forward ? u.moveNext() : u.movePrevious();
    if (!lineInView()) return false;
    bookmark = u.bookmark();
    return true;
}

void UsageModel::shiftRowsUp()
{
    for (int r = 1; r < kRows; ++r) rows_[std::size_t(r - 1)] = rows_[std::size_t(r)];
}

void UsageModel::shiftRowsDown()
{
    // Goes from the bottom up, so that a row is copied before it is overwritten. Row 0 keeps its
    // old content until the caller draws it.
    for (int r = kRows - 1; r >= 1; --r) rows_[std::size_t(r)] = rows_[std::size_t(r - 1)];
    // The end row moves down with the others; pushed off the page, it becomes 0, meaning none.
    if (endRow_ > 0 && ++endRow_ >= kRows) endRow_ = 0;
}

// Tells whether a line still exists and still fits the filter. Only a vanished row counts as a
// plain no; other database errors go on to the caller.
bool UsageModel::listed(const QString& bookmark)
{
    if (bookmark == kNone) return false;
    try {
        t_.usage.setBookmark(bookmark);
    } catch (const rt::db::Error& e) {
        if (!rt::db::rowGone(e)) throw;
        return false;
    }
    return lineInView();
}

// Runs reads that may meet a deleted line. If one is gone, the half-made move is undone, the page
// is read again around what remains, and false tells the caller that the move did not take place.
bool UsageModel::keepingPage(const std::function<void()>& reads)
{
    const QString top = top_, current = current_;
    const int row = currentRow_;
    try {
        reads();
        return true;
    } catch (const rt::db::Error& e) {
        if (!rt::db::rowGone(e)) throw;
    }
    top_ = top;
    current_ = current;
    currentRow_ = row;
    rereadPage();
    return false;
}

// Settles current_ on a line that still exists before refillGrid positions the table on it. An
// emptied list is left to refillGrid.
void UsageModel::rereadPage()
{
    findBounds();
    afterAdd_ = false;
    if (first_ != kNone) {
        const ReadScope scope = usageReads(t_.usage);
        if (current_ == kNone) {
            // The end row: below the list's last line, as after an add.
            current_ = last_;
            // One row up here and one row down again through afterAdd_ in refillGrid: a bar on end
            // row 6 passes through row 5 with last_ and returns to row 6.
            currentRow_ = qMax(currentRow_ - 1, 0);
            afterAdd_ = true;
        } else if (!listed(current_)) {
            // The bar stays where its line stood: on the nearest line of the page still there
            // before it (after it, where none is), on the row that line was drawn on.
            int near = -1;
            // The neighbours in drawnLines_ mean something only if the bar's line was drawn on
            // this very row; a page scrolled since then fails the test.
            const bool drawn = drawnLines_[std::size_t(currentRow_)] == current_;
            for (int r = currentRow_ - 1; drawn && r >= 0 && near < 0; --r)
                if (drawnLines_[std::size_t(r)] != current_ && listed(drawnLines_[std::size_t(r)])) near = r;
            for (int r = currentRow_ + 1; drawn && r < kRows && near < 0; ++r)
                if (listed(drawnLines_[std::size_t(r)])) near = r;
            if (near >= 0) {
                current_ = drawnLines_[std::size_t(near)];
                currentRow_ = near;
            } else if (listed(top_)) {
                current_ = top_;
                // Counts down from the surviving top as many lines as the bar's row. walk returns
                // the number reached, which is the bar's row if the list is now shorter.
                currentRow_ = walk(current_, true, currentRow_);
            } else {
                current_ = last_;
            }
        }
    }
    refillGrid();
}

// True leaves the usage table on the current line. False means that the bar is on no line, or that
// its line was gone and the page has been read again.
bool UsageModel::toCurrentLine()
{
    return hasCurrentLine() && keepingPage([this] { t_.usage.setBookmark(current_); });
}

void UsageModel::moveCursor(int keyCode)
{
    const CommandReads reads(t_);
    // The second try runs on the page as read again after the first met a missing line. If it
    // fails as well, the page is read once more and the key has no further effect.
    if (!keepingPage([&] { moveCursorOnce(keyCode); })) keepingPage([&] { moveCursorOnce(keyCode); });
}

void UsageModel::moveCursorOnce(int keyCode)
{
    drawnRateNames_.clear();
    if (first_ == kNone) return;
    Recordset& u = t_.usage;
    switch (keyCode) {
    case 40:   // Down
        if (!hasCurrentLine()) return;
        {
            // Steps on a copy, as current_ must become kNone, not stay on the last line, when the
            // bar moves onto the end row.
            QString next = current_;
            const bool inList = stepTo(next, true);
            ++currentRow_;
            current_ = inList ? next : kNone;
            const bool shifted = currentRow_ >= kRows;
            if (shifted) {
                currentRow_ = kRows - 1;
                const QString from = top_;
                if (stepTo(top_, true)) place_.moved(from, top_, 1);
                shiftRowsUp();
            }
            if (inList) {
                // Scrolling has moved the table to the new top, so it goes back to the current
                // line before the row is drawn.
                u.setBookmark(current_);
                showRowLine(currentRow_);
            } else {
                showEndOfList(currentRow_);
            }
            if (shifted) findPlace();
        }
        showCurrentLine();
        return;
    case 38:   // Up
        // From the end row the line above is last_, with no step needed. If the end row was the
        // top row, the page is drawn again from last_.
        if (!hasCurrentLine()) {
            current_ = last_;
            if (--currentRow_ < 0) {
                currentRow_ = 0;
                top_ = last_;
                drawGrid();
            } else {
                showCurrentLine();
            }
            return;
        }
        {
            QString prev = current_;
            if (stepTo(prev, false)) {
                current_ = prev;
                const bool shifted = --currentRow_ < 0;
                if (shifted) {
                    currentRow_ = 0;
                    place_.moved(top_, prev, -1);
                    top_ = prev;
                    shiftRowsDown();
                }
                u.setBookmark(current_);
                showRowLine(currentRow_);
                if (shifted) findPlace();
            } else {
                top_ = current_;
            }
        }
        showCurrentLine();
        return;
    case 34:     // Page Down
    case 33: {   // Page Up
        if (!hasCurrentLine()) return;
        if (keyCode == 34 && pageDownOnDrawnPage()) return;
        const bool forward = keyCode == 34;
        // Both lines move through the same list, so the current row counted from the top line
        // is the old one plus the difference of their moves.
        int moved = 0;
        {
            const ReadScope scope = usageReads(t_.usage);
            const QString from = top_;
            // With kPage 9, a bar on row 2, four lines below it and so six below the top, the
            // moves are 4 and 6; the row becomes 2 + 4 - 6 = 0, both being on the last line.
            const int currentMoved = walk(current_, forward, kPage);
            const int topMoved = walk(top_, forward, kPage);
            place_.moved(from, top_, forward ? topMoved : -topMoved);
            moved = currentMoved - topMoved;
        }
        currentRow_ = qBound(0, currentRow_ + (forward ? moved : -moved), kPage);
        drawGrid();
        return;
    }
    case 36:   // Home
    case 35:   // End
        top_ = current_ = keyCode == 36 ? first_ : last_;
        currentRow_ = 0;
        drawGrid();
        return;
    default:
        return;
    }
}

// True means that the row was the current one already; after moving the bar to another row the
// answer is false. Outside View mode, and on rows without an EQTAG such as the end row, nothing
// moves.
bool UsageModel::selectRow(int row)
{
    const CommandReads reads(t_);
    if (updateMode() != RecordMode::View) return false;
    if (rows_[std::size_t(row)][colEQTAG].trimmed().isEmpty() || first_ == kNone) return false;
    if (row == currentRow_) return true;
    keepingPage([&] {
        QString at = top_;
        // Counted from top_ by steps, because drawnLines_ does not follow one-line scrolls.
        for (int r = 0; r < row && stepTo(at, true); ++r) {
        }
        current_ = at;
        currentRow_ = row;
        // its row as stored, as its details are: a delete takes the line as the row shows it
        t_.usage.setBookmark(current_);
        showRowLine(currentRow_);
        showCurrentLine();
    });
    return false;
}

void UsageModel::markLine()
{
    if (hasCurrentLine()) marked_ = current_;
}

void UsageModel::recheckFilter(std::int32_t eqTag, std::int16_t peTag)
{
    // A filterPE_ of 0 leaves the P/E out of the comparison. With the filter on 12 and 3, an entry
    // of 12 and 4 counts as changed, and the filter moves to 12 and 4.
    const bool changed = filterState_ != 0 && ((filterPE_ != 0 && filterPE_ != peTag) || filterTag_ != eqTag);
    if (!changed) {
        refillGrid();
        return;
    }
    filterTag_ = eqTag;
    filterPE_ = peTag;
    const QString crlf = QStringLiteral("\r\n");
    rt::ui::MsgBox(QStringLiteral("The Tag Number or P/E of the item you have just") +
                       (updateMode() == RecordMode::Add ? QStringLiteral(" added ") : QStringLiteral(" edited ")) +
                       crlf + QStringLiteral("has changed from the current Filter Settings.") + crlf + crlf +
                       QStringLiteral("Filter Settings will be updated to reflect the latest changes.  ") + crlf +
                       crlf + QStringLiteral("The list of displayed items will be reset  ") + crlf +
                       QStringLiteral("to match the new filter Settings."),
                   rt::ui::vbOKOnly | rt::ui::vbInformation, QStringLiteral("Filter Conditions Changed"));
    // resetToEnd does not look at this flag; left set, it would send the bar to the end row at the
    // next refill.
    afterAdd_ = false;
    resetToEnd();
}

}   // namespace rt::equipment
