/*
 * Gives register windows with an entry line their common parts: the grid's headings and cells, the
 * entry boxes with their field checks, the shared tables and the checks repeated inside a save.
 * Fields are numbered from 1, and fieldBox turns a number into its box for the focus handlers, the
 * error display and the refusals alike. Leaving a box runs CheckField, whose failure is either
 * shown at once or held as pending until another box is entered. openRegisterTables must have run
 * before companyAndJobHold, which seeks in the company and job tables it opens.
 */
#include "kinds/entryregister.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

}   // namespace

EntryRegister::EntryRegister(const QString& name, const RegisterGrid& grid) : ListWindow(name), grid_(grid) {}

EntryRegister::~EntryRegister() = default;

// ---- building ------------------------------------------------------------------------------------

void EntryRegister::heading(const QString& name, int left, int width, const QString& caption, int align)
{
    Label* h = addLabel(name, {left, grid_.headTop, width, 255}, caption);
    h->setBorderStyle(1);
    setBackColor(h, RGB(224, 224, 224));
    h->setTextAlign(align);
}

ControlArray<Label> EntryRegister::cells(const QString& name, int left, int width, int align)
{
    // The grid is copied so that the lambda holds its own values. With rowTop 600 and pitch 285,
    // row 2 starts at 600 + 2 * 285 = 1170; a pitch below the cell height of 285 would make the
    // rows overlap.
    const RegisterGrid g = grid_;
    auto c = addArray<Label>(name, g.rows, [=](int r) { return Tw{left, g.rowTop + g.pitch * r, width, 285}; });
    for (Label* l : c) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
        l->setTextAlign(align);
    }
    return c;
}

TextBox* EntryRegister::box(const QString& name, int left, int width, int maxLength)
{
    return addTextBox(name, {left, grid_.parkTop, width, 285}, maxLength);
}

void EntryRegister::wireEntryBoxes(int fieldCount)
{
    fieldCount_ = fieldCount;
    // Must exist before the handlers below can run, since they use it without a test. It asks for
    // the box by number each time it needs one.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int f) -> QWidget* { return fieldBox(f); });
    // Box handling: entering a box shows a pending error; leaving it checks it.
    for (int f = 1; f <= fieldCount; ++f) {
        TextBox* b = fieldBox(f);
        onGotFocus(b, [this, f] {
            if (editMode() == RecordMode::View) return;
            FieldEntered(f);
            pending_->ShowPendingError();
        });
        onLostFocus(b, [this, f, b] {
            // A box that is already hidden when it loses the focus is not checked, so putting the
            // entry line away raises no error.
            if (editMode() == RecordMode::View || !b->isVisible()) return;
            CheckField(f);
        });
    }
}

// ---- the shared tables ---------------------------------------------------------------------------

void EntryRegister::openRegisterTables()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    // The companies and jobs the save's checks read are open in its workspace, whose transaction
    // so covers them: a delete of one cannot land between the check and the commit.
    dbMAIN = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
    rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"), rt::db::Table);
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"), rt::db::Table);
    // The settings have a workspace of their own, so a transaction on wksCVLRGT neither holds nor
    // rolls back what is written to them.
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"), rt::db::Table);
    intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
    // A size below 1 is taken as the site's system file not being readable, and the load ends here
    // with the tables above already open; closeRegisterTables lets go of them.
    if (intJOBNOSIZE < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing"));
    strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
}

void EntryRegister::takeWindowTag()
{
    intWINTAG = qvSetWINTAG(strUSERPATH);
}

void EntryRegister::closeRegisterTables()
{
    // A load that failed registered no window.
    if (intWINTAG != 0) qvDELWINTAG(strUSERPATH, intWINTAG);
    closeList();
    // Recordsets go first, then their databases, then the workspaces, so that nothing is closed
    // while something opened from it is still held.
    rsCOLIST = rsJOBLIST = rsRGTSETTINGS = Recordset();
    dbCVLRGT = dbMAIN = dbUSER = rt::db::Database();
    wksCVLRGT.close();
    wksUSER.close();
}

// ---- the document number -------------------------------------------------------------------------

void EntryRegister::setDocumentNumber(Recordset* probe, const QString& index, const QString& field,
                                      const QString& duplicateMessage)
{
    // Only the pointer to `probe` is kept, so the recordset must outlive its use by the saves. The
    // number is taken to be field 1, whose box must exist by now.
    number_ = {probe, index, field, duplicateMessage};
    // The number's unique index refuses a number another user saved after the entry's check.
    refuseTakenKey(fieldBox(1), index, duplicateMessage);
}

std::optional<rt::core::Refusal> EntryRegister::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    if (!number_.probe || action == RecordMode::Delete) return std::nullopt;
    // The number is judged again under the save's write lock, where no other user can save
    // meanwhile: a file whose number index predates its uniqueness holds no second row of it.
    Recordset& probe = *number_.probe;
    // currentBookmark() must name the row being saved, and `probe` must accept that bookmark. The
    // count then includes this row itself: 1 means the number is its own, 2 means another row
    // holds it too.
    probe.setBookmark(currentBookmark());
    const Value number = qvNullValue(probe[number_.field]);
    if (qvCountRows(probe, number_.index, {{number, probe[number_.field]}}, false) > 1)
        return fieldRefusal(1, number_.duplicateMessage);
    return std::nullopt;
}

std::optional<rt::core::Refusal> EntryRegister::companyAndJobHold(RecordMode action, int companyField,
                                                                  std::int16_t cono, int jobField, const QString& jobNo)
{
    if (action == RecordMode::Delete) return std::nullopt;
    const bool adding = action == RecordMode::Add;
    const RecordBinding& entry = entryBinding();
    TextBox* company = fieldBox(companyField);
    TextBox* job = fieldBox(jobField);
    // sought as the checks seek them, without regard to case or trailing blanks
    auto gone = [](Recordset& table, const QString& index, const QList<Value>& keys) {
        // A seek works on the table's current index, so it is set each time; the table is left on
        // that index and at the place the seek reached.
        table.setIndex(index);
        table.seek(QStringLiteral("="), keys);
        return table.noMatch();
    };
    // An edit checks only what the user typed, so an old entry whose company has since been
    // deleted can still be saved when other fields change.
    const bool companyTyped = adding || entry.typed(company);
    if (companyTyped && cono != 0 && gone(rsCOLIST, QStringLiteral("CONO"), {Value::integer(cono)}))
        return fieldRefusal(companyField, QStringLiteral("Cannot Find Company Number: ") + company->text());
    // A job is found by company and number together, so typing a new company checks the job again
    // even if its box was not touched: job 100 may exist under company 1 but not under 2. Company
    // 0 skips the look-up above, yet its job is still sought under 0.
    if ((companyTyped || entry.typed(job)) &&
        gone(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(cono), Value(jobNo)}))
        return fieldRefusal(jobField, QStringLiteral("Cannot Find Job Number: ") + job->text().trimmed());
    return std::nullopt;
}

rt::core::Refusal EntryRegister::fieldRefusal(int field, const QString& message)
{
    // The error is marked at the field as well as returned, so the box named in the message is
    // also the one coloured.
    showError(field, message);
    return {errorsDetected(message), vbCritical, QStringLiteral("Cannot Update"), fieldBox(field)};
}

// ---- the entry line ------------------------------------------------------------------------------

bool EntryRegister::busy() const
{
    // The window also counts as busy until its load has finished, whatever the mode.
    return editMode() != RecordMode::View || !bolLoaded;
}

void EntryRegister::EditCommandsShown(bool editing)
{
    // An error raised by the box left for Cancel is dropped with the entry.
    if (!editing && pending_) pending_->Drop();
}

void EntryRegister::fieldFailed(int field, const QString& message)
{
    // A held error waits for the next entry box to take the focus, or for checkFields to show it.
    if (errorsAtOnce_)
        showError(field, message);
    else
        pending_->SetPendingError(field, message);
}

void EntryRegister::fieldPassed(int field)
{
    qvClearFieldError(bwErrorBox1, lngNormalColor, fieldBox(field), field);
}

void EntryRegister::showError(int field, const QString& message)
{
    qvShowFieldError(bwErrorBox1, kFieldErrorColor, fieldBox(field), field, message);
}

bool EntryRegister::takeDate(TextBox* box, QString& date, QString& key)
{
    // `date` is overwritten even when the text is no date, and is then blank; the box and `key`
    // stay as they were. On success the box takes the formatted date, so what the user sees and
    // the key come from the same value.
    date = qvFormatDate(box->text(), 0, 0);
    if (qvIsBlank(date)) return false;
    box->setText(date);
    key = qvMakeDateKey(date, 0, QString());
    return true;
}

bool EntryRegister::checkOptionalDate(int field, const QString& invalidText, QString& date, QString& key,
                                      bool trimTyped)
{
    TextBox* b = fieldBox(field);
    // A hidden box passes without touching `date` or `key`, so the caller's earlier values stand.
    // An empty one passes too, but sets both to blank.
    if (!b->isVisible()) return true;
    if (qvIsBlank(b->text())) {
        date = key = kBlank;
        fieldPassed(field);
        return true;
    }
    if (!takeDate(b, date, key)) {
        // `trimTyped` affects only how the typed text appears in the message, not whether the date
        // is accepted.
        fieldFailed(field, invalidText + (trimTyped ? b->text().trimmed() : b->text()));
        return false;
    }
    fieldPassed(field);
    return true;
}

void EntryRegister::checkFields()
{
    // The loop goes on after a failure, so each field is judged. No box is entered between the
    // checks, so a held error has to be shown here.
    for (int f = 1; f <= fieldCount_; ++f) {
        CheckField(f);
        pending_->ShowPendingError();
    }
}

void EntryRegister::showFound(const QString& bookmark)
{
    // A blank bookmark leaves the list as it stands, and only the focus goes back. Otherwise the
    // bookmark and row 0 are set before the reload, so the list is drawn again with the found
    // record already current.
    if (qvIsNotBlank(bookmark)) {
        setCurrentBookmark(bookmark);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}
