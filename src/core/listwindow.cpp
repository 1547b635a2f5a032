/*
 * Lets the rows of a list page be added, edited and deleted in place, and hands a command to a
 * separate record window where the list cannot take it itself. A command first passes
 * actionInPlace, then positions rs_ on the record; an edit loads entry_ and shows the boxes over
 * the row, and edit_ runs the save or delete, calling back through the hooks. editMode_ is View
 * while no row is being typed in, and the commands test it before they act. strCurBookmark names
 * the current record and intCurRow its row on the page, so the two must move together. A finished
 * save closes the edit row before the list is read again.
 */
#include "listwindow.h"

#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "core/readscope.h"
#include "core/sharedtext.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "platform/ui/strippictures.h"

#include <QRegion>
#include <QScrollBar>

#include <charconv>
#include <deque>
#include <utility>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;

// entryHooks runs while the members are still being constructed, so it may capture this but must
// not read a member there; the hooks read them later, when edit_ calls.
ListWindow::ListWindow(const QString& name, QWidget* parent) : ListPage(name, parent), edit_(*this, entryHooks())
{
    edit_.setRecordset(&rs_);
    // the entry ends with its save
    edit_.setFollowsSave(false);
}

RecordEdit::Hooks ListWindow::entryHooks()
{
    RecordEdit::Hooks h;
    h.name = [this](Recordset& rs) { return EntryName(rs); };
    h.showRow = [this](Recordset& rs) { showRow(rs); };
    h.checks = [this](bool) {
        // A row another user deleted meanwhile is told as such before any check judges the typing
        // against the rows there now (another may have taken its key).
        if (editMode_ == RecordMode::Edit && entry_.loaded()) rs_.seekLoaded(entry_.image());
        checkFields();
        // Columns are numbered from 1 and stored from 0. With three columns, the first and third
        // having boxes, this asks fieldCheck_(1) and then fieldCheck_(3); the first failure
        // answers false and leaves the rest unasked.
        if (fieldCheck_)
            for (int c = 1; c <= columns_.size(); ++c)
                if (columns_[c - 1].editBox && !fieldCheck_(c)) return false;
        return true;
    };
    h.validate = [this] {
        // The mode is read after validate() has run, so an edit that ended during validation
        // counts as a refusal.
        if (!validate() || editMode_ == RecordMode::View) return false;
        // Taken again here because validation may have changed strCurBookmark since ListUpdate
        // first kept it; this is the value ListUpdate puts back when a save fails from here on.
        keptBookmark_ = strCurBookmark;
        return true;
    };
    h.prepareAdd = [this] { return prepareAdd(); };
    h.writeRow = [this](Recordset& rs, bool adding) { writeRow(rs, adding); };
    h.saveRow = [this](Recordset& rs, bool adding) {
        // Set before the row is stored, so that a save that throws still tells ListUpdate to
        // restore the bookmark.
        saving_ = true;
        strCurBookmark = saveRow(rs, adding);
    };
    h.writeDependents = [this](Recordset& rs, bool adding) { writeDependents(rs, adding); };
    h.saved = [this](bool adding) {
        // The new record stands on the row PrepareAddRow opened for it. That row becomes current
        // before saved() runs, so the window's follow-up finds bookmark and row in step.
        if (adding) intCurRow = intAddRow;
        saved(adding);
    };
    h.reloaded = [this] {
        // the row's cells beside the boxes show it as stored too
        if (editMode_ == RecordMode::Edit && intCurRow >= 0 && intCurRow <= intLastRow) {
            const ListReads reads(*this);
            writeCells(intCurRow);
        }
        reloaded();
    };
    h.holdsInside = [this](Recordset& rs) {
        // This check too can stop a save after validation, so it marks the save as begun just as
        // saveRow does.
        saving_ = true;
        return holdsInside(rs, edit_.mode());
    };
    h.deleteRecord = [this](Recordset& rs) { deleteRecord(rs); };
    return h;
}

ListWindow::~ListWindow() = default;

// ---- configuration -------------------------------------------------------------------------------

void ListWindow::addColumn(const ControlArray<Label>& cells, const QString& field, TextBox* editBox)
{
    ListPage::addColumn(cells, field, editBox);
    // The base class has just appended the column, so the size is its number counted from 1: the
    // first column added is 1. The bindings and the focus handler use this number.
    const int column = columns_.size();
    // Asked for when needed rather than stored, so a heading changed later is the one a message
    // shows.
    const RecordBinding::Label heading = [this, column] { return columnHeading(column); };
    // A column without a box is declared alone: nothing fills it or writes its field.
    columnBindings_[column] =
        editBox ? entry_.bind(RecordBinding::box(editBox), field, heading)
                : entry_.bind({nullptr, [] { return QString(); }, {}}, field, heading, {}, {});
    if (editBox) {
        onGotFocus(editBox, [this, editBox, column] {
            // Under setFieldChecks a failure names the box left, which keeps the focus.
            if (fieldCheck_ && editMode_ != RecordMode::View && intCurField != 0 && intCurField != column &&
                !fieldCheck_(intCurField))
                return;
            // Reached when no check was due or the column left passed it. After a failed check
            // intCurField still names the column left. BeginRowEdit sets it to 0, so the first box
            // to take the focus has no earlier column to check.
            intCurField = column;
            qvSelectAll(editBox);
        });
        onKeyPress(editBox, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
}

void ListWindow::setErrorBox(bwErrorBox* box, int normalColour)
{
    errorBox_ = box;
    normalColour_ = normalColour;
    // edit_ knows fields by number; fieldFocus turns the number into the box that should take the
    // focus.
    edit_.setErrorBox(box, [this](int field) { return fieldFocus(field); });
}

// Typing in the list needs both an Update button and at least one column with a box; without
// either, actionInPlace opens the record window for an add or an edit.
bool ListWindow::inPlace() const
{
    if (!cmdUpdate_) return false;
    for (const Column& c : columns_)
        if (c.editBox) return true;
    return false;
}

void ListWindow::ParkEntry()
{
    int homeTop = -1;
    for (const Column& c : columns_) {
        if (!c.editBox) continue;
        // The boxes share one row, so the first one's top serves for them all when EndRowEdit
        // moves them back. It must be read before BeginRowEdit has moved a box, or the edit row's
        // height would be taken for the home position.
        if (homeTop < 0) homeTop = top(c.editBox);
        c.editBox->setVisible(false);
    }
    if (besideButton_) besideButton_->setVisible(false);
    for (QWidget* w : editRowControls_) w->setVisible(false);
    if (errorBox_) errorBox_->setVisible(false);
    sngHomeTop = homeTop < 0 ? 0 : homeTop;
    intAddRow = 0;
    setEntryMode(RecordMode::View);
}

// ---- commands ----------------------------------------------------------------------------------------

void ListWindow::PrepareAddRow()
{
    // With no current record the bar already stands on a row that holds none, and the new record
    // is typed there.
    if (qvIsBlank(strCurBookmark)) {
        intAddRow = intCurRow;
        return;
    }
    // Counts the records on the page from its top, rows being numbered from 0. With intLastRow 9
    // and four records the count is 4, so row 4 is the first free one; with ten or more it reaches
    // 10, which is past the last row, and the page is full.
    int count = 0;
    if (qvIsNotBlank(strTopBookmark)) {
        gotoBookmark(strTopBookmark);
        while (count <= intLastRow && IsOnRecord()) {
            ++count;
            if (!stepNext()) break;
        }
    }
    if (count <= intLastRow) {
        intAddRow = count;
        return;
    }
    // A full page moves up by one to make room for the new record in the bottom row.
    intAddRow = intLastRow;
    ShiftRowsUp();
    ShowEndOfList(intLastRow);
    // The rows were drawn one higher, so the top bookmark moves one record on to match what row 0
    // now shows.
    walkTop(strTopBookmark, 1);
    showPlace();
    gotoBookmark(strCurBookmark);
    // The bar keeps its row while the records move up beneath it, so the current bookmark passes
    // to the following record, or to blank when there is none.
    strCurBookmark = stepNext() ? rs_.bookmark() : kBlank;
}

// Answers true when the caller is to go on in the list itself. On false nothing is left for the
// caller to do: the command was not possible, or the focus has been put back, or the record window
// has been opened instead.
bool ListWindow::actionInPlace(RecordMode action, bool needsRecord)
{
    if (editMode_ != RecordMode::View || !bolLoaded) return false;
    if (!mayBegin(action)) {
        focusHolder();
        return false;
    }
    if (needsRecord && qvIsBlank(strCurBookmark)) {
        if (noRecordBox_)
            MsgBox(QStringLiteral("Highlighted Browse Bar Must be on a Current Record to Continue."), vbInformation,
                   QStringLiteral("No Active Record."));
        focusHolder();
        return false;
    }
    // A delete needs no boxes, so a list with deleteInList_ handles it here even where it cannot
    // be edited in place.
    if (!inPlace() && !(action == RecordMode::Delete && deleteInList_)) {
        OpenRecordWindow(recordLetter(action));
        return false;
    }
    return true;
}

void ListWindow::ListAdd()
{
    if (!actionInPlace(RecordMode::Add, false)) return;
    try {
        // Each box starts filled with blanks to its full length: a maxLength of 5 gives five
        // spaces.
        for (const Column& c : columns_)
            if (c.editBox) c.editBox->setText(QString(c.editBox->maxLength(), u' '));
        showNewRow();
        setEntryMode(RecordMode::Add);
        intEditColumn = 1;
        PrepareAddRow();
        // Read after PrepareAddRow, which chooses intAddRow; the boxes are laid at the height of
        // that row's first cell.
        sngEditTop = top(columns_[0].cells[intAddRow]);
        BeginRowEdit();
    } catch (const Error& e) {
        // actionInPlace refuses outside View, so a mode left on Add would block the next add, edit
        // or delete.
        setEntryMode(RecordMode::View);
        recoverList(e);
    }
}

void ListWindow::ListEdit()
{
    if (!actionInPlace(RecordMode::Edit, true)) return;
    try {
        gotoBookmark(strCurBookmark);
        // Must come before the load, so that the row is loaded with the fields of the columns
        // showing now.
        declareShownColumns();
        edit_.load(rs_);
        sngEditTop = top(columns_[0].cells[intCurRow]);
        // Set once the row has been loaded: a failed read leaves the list in View with no edit to
        // undo.
        setEntryMode(RecordMode::Edit);
        BeginRowEdit();
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListWindow::setColumnStored(int column, RecordBinding::Stored stored)
{
    // Has an effect just for a column with a box. columnBindings_ is keyed by the number from 1,
    // columns_ by position from 0, hence the column - 1.
    if (columnBindings_.contains(column) && columns_.value(column - 1).editBox)
        entry_.setStored(columnBindings_.value(column), std::move(stored));
}

void ListWindow::setColumnField(int column, const QString& field)
{
    // The field name is used by the column, the cell lookup and the entry binding, which must
    // change together; a number outside the columns changes none of them.
    if (column < 1 || column > columns_.size()) return;
    columns_[column - 1].field = field;
    cellFields_.clear();   // found again by the new name
    if (columnBindings_.contains(column)) entry_.setField(columnBindings_.value(column), field);
}

void ListWindow::declareShownColumns()
{
    // A column without a box is declared while its cells show: one a layout hides shows nothing.
    for (int c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_.at(c);
        if (column.editBox) continue;
        // The first cell speaks for its whole column; a column without cells counts as shown.
        const bool hidden = column.cells.count() > 0 && column.cells[0]->isHidden();
        // A hidden column is bound to an empty field name. column.field keeps the real one, so the
        // binding gets it back on the next call after the column shows again.
        entry_.setField(columnBindings_.value(c + 1), hidden ? QString() : column.field);
    }
}

void ListWindow::showRow(Recordset& rs)
{
    entry_.fill(rs);
}

void ListWindow::writeRow(Recordset& rs, bool adding)
{
    entry_.write(rs, adding);
}

// Expects sngEditTop, intEditColumn and the mode to be set by the caller. What it hides, shows and
// moves is put back by EndRowEdit.
void ListWindow::BeginRowEdit()
{
    intCurField = 0;
    UnmarkRow(intCurRow);
    setKeyPreview(false);
    if (hsbMAIN) hsbMAIN->setVisible(false);
    showEditCommands(true);
    TextBox* first = nullptr;
    TextBox* chosen = nullptr;
    for (int c = 0; c < columns_.size(); ++c) {
        TextBox* box = columns_[c].editBox;
        if (!box) continue;
        setTop(box, sngEditTop);
        box->setVisible(true);
        if (!first) first = box;
        if (c + 1 == intEditColumn) chosen = box;
    }
    if (besideButton_) {
        setTop(besideButton_, sngEditTop + 20);
        besideButton_->setVisible(true);
    }
    for (QWidget* w : editRowControls_) {
        setTop(w, sngEditTop);
        w->setVisible(true);
    }
    // The focus goes to the control registered for the chosen column, else to that column's box,
    // else to the first box of the row.
    if (QWidget* control = columnControls_.value(intEditColumn))
        control->setFocus();
    else if (TextBox* box = chosen ? chosen : first)
        box->setFocus();
}

void ListWindow::showEditCommands(bool editing)
{
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd_), static_cast<QWidget*>(cmdEdit_),
                       static_cast<QWidget*>(cmdDelete_), static_cast<QWidget*>(cmdPrint_)})
        if (w) w->setVisible(!editing);
    for (QWidget* w : extraCommands_) w->setVisible(!editing);
    if (cmdUpdate_) cmdUpdate_->setVisible(editing);
    if (cmdExit_) {
        // One button does both jobs: ListExit cancels while a row is being edited and leaves the
        // list otherwise, so the caption must follow the mode.
        cmdExit_->setCaption(editing ? QStringLiteral("&Cancel") : QStringLiteral("E&xit"));
        setTabStop(cmdExit_, editing);
    }
    EditCommandsShown(editing);
}

void ListWindow::EndRowEdit()
{
    // Dropped so that no loaded row outlasts its edit: saveRow and the checks hook choose their
    // path by entry_.loaded().
    entry_.clear();
    showEditCommands(false);
    for (const Column& c : columns_) {
        if (!c.editBox) continue;
        c.editBox->setVisible(false);
        setTop(c.editBox, sngHomeTop);
    }
    if (besideButton_) {
        besideButton_->setVisible(false);
        setTop(besideButton_, sngHomeTop - 20);
    }
    for (QWidget* w : editRowControls_) {
        w->setVisible(false);
        setTop(w, sngHomeTop);
    }
    if (errorBox_) {
        qvClearAllErrors(errorBox_, normalColour_, *this);
        errorBox_->setVisible(false);
    }
    setEntryMode(RecordMode::View);
    intEditColumn = 1;
    setKeyPreview(true);
    if (hsbMAIN) hsbMAIN->setVisible(true);
    focusHolder();
}

bool ListWindow::isDuplicate(const QString& index, const KeyList& keys)
{
    // Finding the key is not enough, since the record being edited holds its own; isAnotherRecord
    // compares the bookmarks.
    return isAnotherRecord(qvSeekValue(rs_, index, keys));
}

void ListWindow::refuseTakenKey(TextBox* box, const QString& index, const QString& message)
{
    // The refusal is built later, when a taken key is met. The box is held by QPointer, so one
    // destroyed by then gives null instead of a dangling pointer.
    edit_.refuseTakenKey(index, [box = QPointer<TextBox>(box), message] {
        return rt::core::fieldRefusal(message, box.data());
    });
}

std::optional<rt::core::Refusal> ListWindow::duplicateInside(RecordMode action, TextBox* box, const QString& index,
                                                             const std::function<KeyList(Recordset&)>& keys,
                                                             const QString& message)
{
    return duplicateInside(action, box, index, keys,
                           rt::core::fieldRefusal(message, box));
}

std::optional<rt::core::Refusal> ListWindow::duplicateInside(RecordMode action, TextBox* box, const QString& index,
                                                             const std::function<KeyList(Recordset&)>& keys,
                                                             const rt::core::Refusal& refusal)
{
    // A delete takes no key, and an edit whose box was not typed in keeps the key it had, so
    // neither needs a lookup.
    if (action == RecordMode::Delete || (action == RecordMode::Edit && !entryBinding().typed(box))) return std::nullopt;
    // A recordset of its own leaves rs_ on its row.
    Recordset probe = db_.openRecordset(table_);
    if (!qvFindsOtherRow(probe, index, keys(probe), strCurBookmark)) return std::nullopt;
    return refusal;
}

bool ListWindow::isAnotherRecord(const QString& found)
{
    if (qvIsBlank(found)) return false;
    // A record being added has no row yet, so whatever was found belongs to another.
    if (editMode_ == RecordMode::Add) return true;
    if (found == strCurBookmark) return false;
    // Looked up on a recordset of its own: the caller's stays on the row it found.
    Recordset probe = db_.openRecordset(table_);
    try {
        probe.setBookmark(strCurBookmark);
    } catch (const Error& e) {
        // When the edited record itself is gone, the row found is not reported as a duplicate;
        // other errors go on to the caller.
        if (rt::db::rowGone(e)) return false;
        throw;
    }
    return true;
}

void ListWindow::ListUpdate()
{
    if (editMode_ == RecordMode::View) return;
    // Both are set before update(), because its hooks change them on the way.
    keptBookmark_ = strCurBookmark;
    saving_ = false;
    const RecordEdit::Outcome done = edit_.update();
    if (done != RecordEdit::Outcome::Done) {
        // Nothing was written: the edit stays open to be corrected or cancelled, showing the row
        // as another user left it where that refused the save.
        if (saving_) strCurBookmark = keptBookmark_;
        return;
    }
    // The row is stored: the edit ends whatever the window's own follow-up met, so that a second
    // Update cannot store it again.
    EndRowEdit();
    ReadAfterSave();
}

QWidget* ListWindow::fieldFocus(int field)
{
    // Field numbers are column numbers: the first failing column's box takes the focus.
    if (field >= 1 && field <= columns_.size()) return columns_[field - 1].editBox;
    // A number outside the columns gives null, as does a column without a box, so callers must
    // allow for it.
    return nullptr;
}

rt::db::Workspace ListWindow::saveWorkspace() const
{
    return edit_.saveWorkspace();
}

QString ListWindow::saveRow(Recordset& rs, bool adding)
{
    // An edit whose row was not loaded into entry_ is written straight to the current record,
    // after moving there; the others go through edit_.storeRow.
    if (!adding && !entry_.loaded()) {
        gotoBookmark(strCurBookmark);
        rs.edit();
        writeRow(rs, false);
        rs.update();
        return rs.bookmark();
    }
    edit_.storeRow(rs, adding);
    // The result becomes strCurBookmark, so a new record must be named by lastModified() and not
    // by the position of the recordset.
    return adding ? rs.lastModified() : rs.bookmark();
}

Error ListWindow::changedSinceShown(Recordset& rs, int column, const QString& what)
{
    // Builds the error and leaves the throwing to the caller. rs must stand on the changed row,
    // since EntryName reads the name from it.
    return Error(rt::db::errc::ChangedSinceLoad,
                 EntryName(rs) +
                     QStringLiteral(" was changed by another user since the list showed it: they changed %1.\r\n\r\n"
                                    "Nothing was saved. The list now shows the %2 as they left it.")
                         .arg(columnHeading(column), what));
}

QString ListWindow::EntryName(Recordset& rs)
{
    // a column may show what no field of the table holds
    QString first;
    // The name is the first column's trimmed value, read just when the table has such a field. A
    // blank one falls back to "This entry of" and the list's caption.
    if (!columns_.isEmpty() && rs.fields().contains(columns_[0].field))
        first = qvNullCheck(rs[columns_[0].field]).toString().trimmed();
    if (first.isEmpty()) return QStringLiteral("This entry of %1").arg(caption());
    return QStringLiteral("The entry \"%1\" of %2").arg(first, caption());
}

void ListWindow::ReadAfterSave()
{
    // Two ways to refresh, chosen by the window: reload the list, or open the table afresh and
    // load from it, where a failure goes to recoverList. ListDelete uses this too.
    if (!loadAfterSave_) {
        ReloadList();
        return;
    }
    try {
        openTable();
        LoadList();
    } catch (const Error& e) {
        recoverList(e);
    }
}

void ListWindow::ListCancel()
{
    if (editMode_ == RecordMode::View) return;
    EndRowEdit();
    try {
        // The rows are drawn again because an add may have moved them up a line and BeginRowEdit
        // took the mark off the current row.
        FillRows();
    } catch (const Error& e) {
        recoverList(e);
    }
}

// Makes each cell's text again from the record as it is now and compares it with the text on the
// page. If a visible column differs, it throws an error naming those columns, so a delete goes
// ahead on a row that still reads as shown.
void ListWindow::takeDrawnRow()
{
    QStringList changed;
    {
        const ListReads reads(*this);
        declareShownColumns();
        edit_.take(rs_);
        for (int c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_.at(c);
            if (intCurRow < 0 || intCurRow >= column.cells.count()) continue;
            // Every column's text is made, in order, as writeCells makes them: a window may make a
            // column's from what it found for one before.
            Label* cell = column.cells[intCurRow];
            // Starts from the caption on screen, so changed() tells whether the text made next
            // differs from it.
            CellWriter text(cell->caption(), cellText_);
            writeCellText(c + 1, text);
            // a column a layout leaves out shows nothing of the row
            if (cell->isHidden() || !text.changed()) continue;
            const QString heading = columnHeading(c + 1);
            // Columns that share a heading are named once in the message.
            if (!changed.contains(heading)) changed.append(heading);
        }
        entry_.keepShown();
    }
    if (changed.isEmpty()) return;
    // Must be read before clear(), which drops the image it comes from.
    const QString what = entry_.image().what();
    entry_.clear();
    throw rt::db::changedBeforeDelete(what, changed);
}

Error ListWindow::toldOfDelete(const Error& e)
{
    // The row the list showed is gone: another user deleted it since.
    if (!rt::db::rowGone(e) || e.number == rt::db::errc::DeletedSinceLoad) return e;
    // The deleted row can no longer be read, so the name comes from the cell still drawn on the
    // page, not from the recordset as in EntryName.
    const QString shown = columns_.isEmpty() || intCurRow < 0 || intCurRow >= columns_[0].cells.count()
                              ? QString()
                              : columns_[0].cells[intCurRow]->caption().trimmed();
    const QString entry = shown.isEmpty() ? QStringLiteral("This entry of %1").arg(caption())
                                          : QStringLiteral("The entry \"%1\" of %2").arg(shown, caption());
    return rt::db::deletedSinceLoad(entry);
}

void ListWindow::ListDelete()
{
    if (!actionInPlace(RecordMode::Delete, true)) return;
    const QString handler = QStringLiteral("cmdDelete_Click()");
    bool wasLast = false;
    QString neighbour;
    // The holdsInside hook passes on edit_'s mode, so it must say Delete; editMode_ stays View
    // because no boxes open.
    edit_.setMode(RecordMode::Delete);
    RecordEdit::Outcome done = edit_.remove(
        {[&] {
             gotoBookmark(strCurBookmark);
             // Stepping on shows whether this was the last record, and the neighbour has to be
             // found while the row still exists. Both may move the recordset, hence the return to
             // the record before it is compared and deleted.
             wasLast = !stepNext();
             neighbour = neighbourOf(strCurBookmark);
             gotoBookmark(strCurBookmark);
             // The question and the delete are of the row as the page shows it.
             takeDrawnRow();
         },
         [&](Recordset& rs) {
             // A list that deletes in place asks when deleteAsked_ is set; one that does not
             // always asks. The question's text is made just when it will be shown.
             const bool asked = !deleteInList_ || deleteAsked_;
             return RecordEdit::Question{asked, asked ? deleteQuestion(rs) : QString(), deleteTitle(), vbOKCancel};
         },
         handler, [this](const Error& e) { return toldOfDelete(e); }, true});
    edit_.setMode(RecordMode::View);
    entry_.clear();
    if (done == RecordEdit::Outcome::Refused && edit_.refusal()) {
        // nothing was deleted: the list shows the rows as they stand, the refusal after
        const rt::core::Refusal refusal = *edit_.refusal();
        ReloadList();
        focusHolder();
        refusal.show();
        return;
    }
    if (done == RecordEdit::Outcome::Done) {
        try {
            // The deleted record's bookmark is no longer usable, so the neighbour becomes current,
            // or blank when the list is now empty of one.
            strCurBookmark = qvIsBlank(neighbour) ? kBlank : neighbour;
            // After the last record is deleted, a list with predecessorOnTop_ puts the neighbour
            // on its first row.
            if (predecessorOnTop_ && wasLast && qvIsNotBlank(neighbour)) intCurRow = 0;
            removed();
            ReadAfterSave();
        } catch (const Error& e) {
            // The record is already deleted here, but the follow-up failed; the new outcome leads
            // into the reload below.
            done = edit_.refuse(toldOfDelete(e), handler);
        }
    }
    if (done != RecordEdit::Outcome::Done && done != RecordEdit::Outcome::Cancelled &&
        done != RecordEdit::Outcome::Refused) {
        // shownFailure_ carries the failure's number and text for the length of the reload and is
        // cleared straight after, so later reads do not find it.
        if (const std::optional<Error>& e = edit_.failure()) shownFailure_ = {e->number, e->description};
        ReloadList();
        shownFailure_.reset();
    }
    focusHolder();
}

void ListWindow::ListExit()
{
    if (editMode_ != RecordMode::View) {
        ListCancel();
        return;
    }
    ExitList();
}

// ---- a record window of its own ----------------------------------------------------------------

std::int32_t ListWindow::currentRecordTag()
{
    // 0 stands for no record. Otherwise rs_ is left standing on the current record.
    if (qvIsBlank(currentBookmark())) return 0;
    rs_.setBookmark(currentBookmark());
    return qvNullCheck(rs_[recordTagField_]).toLong();
}

void ListWindow::ViewListRecord()
{
    if (editMode() != RecordMode::View || !listLoaded()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    OpenListRecord(u'V');
}

void ListWindow::OpenListRecord(QChar mode)
{
    // Kept in a member before the editor opens, so the lock and its release use the same tag.
    hotTag_ = currentRecordTag();
    if (mode == u'A') {
        // A new record has no bookmark to pass and nothing to lock.
        OpenRecordEditor(QStringLiteral("A"), QStringLiteral(" "));
        return;
    }
    // Found before the delete, because afterwards there is no row to step from.
    if (mode == u'D') nextBookmark_ = qvGetNextBookmark(rs_, currentBookmark());
    const bool locks = mode == u'E' || mode == u'D';
    if (locks && !LockListRecord(hotTag_)) {
        focusHolder();
        return;
    }
    // Releases the lock when the editor did not open. Once it has opened, the lock is still held
    // when this returns.
    if (!OpenRecordEditor(QString(mode), currentBookmark()) && locks) UnlockListRecord(hotTag_);
}
