/*
 * Drives a grid over one code table, limited to a chosen company or company/job pair. Loading
 * opens the databases, restores the remembered selection, passes it to the selector, reads its
 * names and then loads the list; a selection made later stores itself and repeats only the last
 * two steps. The list range, the name lookups and the duplicate tests all read the selection from
 * intCONO and strJOBNO, so these must be set before any of them runs. Field checks run when a box
 * is left and again on Update, and report into one error box.
 */
#include "kinds/codetable.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/selectors.h"
#include "kinds/looks.h"

#include <QFileInfo>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kGrey;
using rt::kinds::kHeading;

namespace {

// The colour of an edit box without an error. addEditBox, setFieldErrorBox and fieldPassed share
// it, so that clearing an error gives the box back the colour it was built with.
constexpr int kFieldNormal = RGB(192, 255, 255);

}   // namespace

CodeTableWindow::CodeTableWindow(const QString& name) : ListWindow(name)
{
    setBackColor(this, kGrey);
    setReloadOnActivate(true);
}

Label* CodeTableWindow::addHeader(const QString& name, int left, int top, int width, const QString& caption,
                                  bool centred)
{
    Label* h = addLabel(name, {left, top, width, 255}, caption);
    h->setBorderStyle(1);
    setBackColor(h, kHeading);
    if (centred) h->setTextAlign(vbCenter);
    return h;
}

ControlArray<Label> CodeTableWindow::addRowCells(const QString& name, int left, int top, int width, bool centred,
                                                 int rows)
{
    // Rows are 270 apart but 285 high, so neighbouring cells overlap by 15 and their borders fall
    // together: with `top` 1000, row 0 covers 1000 to 1285 and row 1 starts at 1270.
    auto cells = addArray<Label>(name, rows, [=](int r) { return Tw{left, top + 270 * r, width, 285}; });
    for (Label* l : cells) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
        if (centred) l->setTextAlign(vbCenter);
    }
    return cells;
}

TextBox* CodeTableWindow::addEditBox(const QString& name, int left, int top, int width, int maxLength)
{
    TextBox* box = addTextBox(name, {left, top, width, 285}, maxLength);
    setBackColor(box, kFieldNormal);
    return box;
}

CommandButton* CodeTableWindow::addCommand(const QString& name, int left, int top, const QString& caption)
{
    return addButton(name, {left, top, 735, 360}, caption);
}

void CodeTableWindow::setPairSelector(bwCoJobNumber* selector)
{
    // A pair selector is registered as the company selector too, so selector_ is set in both modes
    // and pair_ alone tells them apart (pairMode).
    pair_ = selector;
    setCompanySelector(selector);
}

void CodeTableWindow::setCompanySelector(bwCoNumber* selector)
{
    selector_ = selector;
    setRangeSelector(
        selector, [selector](bool on) { selector->setActive(on); }, [this] { selectionChosen(); });
}

void CodeTableWindow::setCodeTable(const QString& table, const QString& index, const QString& database)
{
    // Only the names are kept here; Form_Load opens the database and the table, so a call after
    // the load changes nothing that is already open.
    table_ = table;
    index_ = index;
    codeDb_ = database;
}

void CodeTableWindow::setSearchCommand(CommandButton* button)
{
    cmdSearch_ = button;
    connect(button, &QPushButton::clicked, this, [this] {
        // A click counts only in View: a search moves the bar, which must stay on its row while
        // that row is added or edited.
        if (editMode() == RecordMode::View) search();
    });
}

void CodeTableWindow::onLostFocusWhileShown(TextBox* box, const std::function<void()>& check)
{
    // A box that loses the focus because the edit line closes is not judged: its row is written
    // or dropped already, and a message now would only sound.
    onLostFocus(box, [box, check] {
        if (box->isVisible()) check();
    });
}

void CodeTableWindow::setFieldErrorBox(bwErrorBox* box)
{
    errors_ = box;
    setErrorBox(box, kFieldNormal);
}

void CodeTableWindow::addFieldCheck(TextBox* box, std::function<void()> check)
{
    // The focus handler takes its copy first. The next line moves `check` away, so in the opposite
    // order an empty function would be connected.
    onLostFocusWhileShown(box, check);
    checks_.append(std::move(check));
}

// ---- load and unload -------------------------------------------------------------------------------

void CodeTableWindow::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        // Either moduleSettings_ or rsSettings is opened, not both; remembered() and remember()
        // choose by the same flag and must keep doing so.
        if (byModule_)
            moduleSettings_.open(dbUSER, settingsModule_.isEmpty() ? strMODULEID : settingsModule_);
        else
            rsSettings = dbUSER.openRecordset(QStringLiteral("CWLSETTINGS"));
        if (!codeDb_.isEmpty()) {
            // "CVLRGT.MDB" gives the workspace name "wksCVLRGT".
            wksCODE = rt::db::Workspace::create(QStringLiteral("wks") + QFileInfo(codeDb_).baseName().toUpper());
            dbCODE = wksCODE.openDatabase(rt::paths::join(strDATAPATH, codeDb_));
        }
        // Called once the code database is open, so that an override can use codeDatabase(). A
        // refusal ends the load before the selection is read.
        if (!OpenMore(dbMAIN)) {
            qvShowLoadError(*this, exitButton(), name(), QStringLiteral("0"), QString());
            return;
        }
        if (pairMode()) {
            intCONO = remembered(QStringLiteral("CONOPAIR")).toInteger();
            // The job number may have been remembered before the site changed its number format;
            // without this conversion it could miss its JOBLIST row.
            strJOBNO = cvlSiteJobNumber(strDATAPATH, remembered(QStringLiteral("JOBNOPAIR")).toString());
        } else {
            intCONO = remembered(QStringLiteral("CONO")).toInteger();
        }
        // Marks the restored selection as the one the list shows, so that leaving the selector
        // unchanged neither stores nor reloads anything.
        loadedCONO_ = intCONO;
        loadedJOBNO_ = strJOBNO;
        // selector_ is used without a test: the window must have named a selector before it loads.
        selector_->setDataPath(strDATAPATH);
        selector_->setSelectedCONO(intCONO);
        if (pair_) pair_->setSelectedJOBNO(strJOBNO);
        if (cmdSearch_) setTabStop(cmdSearch_, false);
        // Comes before the list is loaded because it also calls JobRead, where a window takes what
        // it needs from the job.
        readNames();
        LoadListWindow(codeDatabase(), table_, index_);
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void CodeTableWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // Released from the inside out: the list, the recordsets, the databases, then the workspaces.
    // Recordsets that a window opened in OpenMore are not held here, so the window must release
    // them itself.
    closeList();
    rsCOLIST = Recordset();
    rsJOBLIST = Recordset();
    rsSettings = Recordset();
    moduleSettings_.close();
    dbMAIN = rt::db::Database();
    dbUSER = rt::db::Database();
    dbCODE = rt::db::Database();
    wksMAIN.close();
    wksUSER.close();
    wksCODE.close();
}

// ---- the selection ---------------------------------------------------------------------------------

KeyList CodeTableWindow::ListRange(Recordset& rs)
{
    // Company before job, in the order of the index. isDuplicate and holdsInside append the code
    // as the last key.
    return {{Value::integer(intCONO), rs[QStringLiteral("CONO")]}, {Value(strJOBNO), rs[QStringLiteral("JOBNO")]}};
}

QString CodeTableWindow::RangePrompt() const
{
    return pairMode() ? QStringLiteral("Select Company/Job Number Pair First.")
                      : QStringLiteral("Select Company Number First.");
}

Value CodeTableWindow::remembered(const QString& field)
{
    return byModule_ ? moduleSettings_.get(lngDBTAG, field) : cvlGetCWLSetting(rsSettings, lngDBTAG, field);
}

void CodeTableWindow::remember(const QString& field, const Value& value)
{
    if (byModule_)
        moduleSettings_.save(lngDBTAG, field, value);
    else
        cvlSaveCWLSetting(rsSettings, lngDBTAG, field, value);
}

void CodeTableWindow::LoadSelection()
{
    readNames();
    LoadList();
}

void CodeTableWindow::readNames()
{
    // Blanked first, so that a failed lookup does not leave the names of the previous selection.
    strCONAME = strJOBNAME = kBlank;
    bool jobFound = false;
    if (intCONO != 0) {
        const QString co = qvLookupField(rsCOLIST, QStringLiteral("CONO"), rsCOLIST[QStringLiteral("CONAME")],
                                         {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}})
                               .toString();
        // A company without a name is treated like one not found: its job is not looked up and
        // JobRead gets null.
        if (qvIsNotBlank(co)) {
            strCONAME = co;
            if (pairMode()) {
                const QString job = qvLookupField(rsJOBLIST, QStringLiteral("JOBLIST"),
                                                  rsJOBLIST[QStringLiteral("JOBNAME")],
                                                  {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                                   {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}})
                                        .toString();
                if (qvIsNotBlank(job)) strJOBNAME = job;
                // Tested apart from the name, because a job with a blank name still counts as
                // found. The test looks at the row where the lookup left rsJOBLIST, so nothing may
                // move that recordset in between.
                jobFound = qvInbounds(rsJOBLIST, {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                                  {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
            }
        }
    }
    // Called with null too, so that a window can drop what it took from the previous job.
    if (pairMode()) JobRead(jobFound ? &rsJOBLIST : nullptr);
}

void CodeTableWindow::selectionChosen()
{
    // An invalid entry leaves the selection as it was: with company 5 loaded, a wrong number keeps
    // intCONO at 5, and the comparison below then returns without storing.
    if (pair_) {
        if (pair_->CoJobValid()) {
            intCONO = pair_->SelectedCONO();
            strJOBNO = pair_->SelectedJOBNO();
        }
    } else if (selector_->CoValid()) {
        intCONO = selector_->SelectedCONO();
    }
    if (intCONO == loadedCONO_ && (!pairMode() || strJOBNO == loadedJOBNO_)) return;
    if (pairMode()) {
        remember(QStringLiteral("CONOPAIR"), Value::integer(intCONO));
        remember(QStringLiteral("JOBNOPAIR"), Value(strJOBNO));
    } else {
        remember(QStringLiteral("CONO"), Value::integer(intCONO));
    }
    // Set before the load, so that a load that fails is not started again each time the selector
    // is left with the same selection.
    loadedCONO_ = intCONO;
    loadedJOBNO_ = strJOBNO;
    try {
        LoadSelection();
    } catch (const Error& e) {
        // A change made by another user gets no message; the list is read again in either case.
        if (!rt::db::changedByOthers(e)) qvShowError(name(), QString::number(e.number), e.description);
        ReloadList();
    }
}

// ---- commands --------------------------------------------------------------------------------------

bool CodeTableWindow::mayBegin(RecordMode action)
{
    // The selection is judged before the record, so a refusal here does not also bring up the box
    // below.
    if (pair_ ? !cvlCheckCoJobPair(*pair_) : !cvlCheckCoNumber(*selector_)) return false;
    // A blank bookmark means that the bar stands on an empty row. Add needs no record and passes.
    if (qvIsBlank(currentBookmark()) && action != RecordMode::Add) {
        MsgBox(QStringLiteral("Highlighted Browse Bar Must be on a Current Record to Continue."), vbInformation,
               QStringLiteral("No Active Record."));
        return false;
    }
    return true;
}

bool CodeTableWindow::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyDelete) {
        ListDelete();
        return true;
    }
    if (keyCode == vbKeyS) {
        // S is answered as handled even without a Search button, and then does nothing.
        if (cmdSearch_) search();
        return true;
    }
    return false;
}

void CodeTableWindow::search()
{
    const QString found = FindRecord();
    if (qvIsNotBlank(found)) {
        // Bookmark and row are set before the reload, which puts the found record on the top row.
        // A blank answer leaves the list where it was.
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

// ---- field checks ----------------------------------------------------------------------------------

void CodeTableWindow::checkFields()
{
    // Runs all checks in the order they were added, without stopping at a failure, so that one
    // Update lists every field that is wrong.
    for (const auto& check : checks_) check();
}

void CodeTableWindow::fieldError(TextBox* box, int field, const QString& message)
{
    qvShowFieldError(errors_, kFieldErrorColor, box, field, message);
}

void CodeTableWindow::fieldPassed(TextBox* box, int field)
{
    qvClearFieldError(errors_, kFieldNormal, box, field);
}

bool CodeTableWindow::isDuplicate(const QString& codeField, const Value& code)
{
    Recordset& rs = listRecordset();
    // For company 5, job "12" and code 3 the keys are 5, "12", 3.
    KeyList keys = ListRange(rs);
    keys << KeyPair(code, rs[codeField]);
    return ListWindow::isDuplicate(index_, keys);
}

void CodeTableWindow::checkNumberCode(TextBox* box, int field, const QString& codeField,
                                      const std::function<bool(const QString&, int&)>& read,
                                      const QString& blankMessage, const QString& badMessage,
                                      const QString& duplicateMessage)
{
    if (qvIsBlank(box->text())) {
        fieldError(box, field, blankMessage);
        return;
    }
    int number = 0;
    if (!read(box->text(), number)) {
        fieldError(box, field, badMessage);
        return;
    }
    // 7 becomes " 7" and 12 stays "12". `read` must refuse numbers beyond 16 bits: 40000 would be
    // shown as -25536 here, while the duplicate test below uses the full number.
    box->setText(qvPadInt(std::int16_t(number), 2));
    // The test below sees only the rows stored by now; this prepares the refusal for a code taken
    // between the check and the write.
    refuseTakenKey(box, index_, duplicateMessage);
    if (isDuplicate(codeField, Value::integer(number)))
        fieldError(box, field, duplicateMessage);
    else
        fieldPassed(box, field);
}

bool CodeTableWindow::checkNoDuplicate(TextBox* box, int field, const QString& codeField, const Value& code,
                                       const QString& message)
{
    // Held before the test and whatever its result. There is room for one code, so a later call
    // for another box replaces it and only that one is judged inside the save.
    heldDuplicate_ = HeldDuplicate{box, codeField, code, message};
    if (isDuplicate(codeField, code)) {
        fieldError(box, field, message);
        return false;
    }
    fieldPassed(box, field);
    return true;
}

std::optional<rt::core::Refusal> CodeTableWindow::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // Nothing to judge when checkNoDuplicate has not run, or when its box has been destroyed and
    // the QPointer has become null.
    if (!heldDuplicate_ || !heldDuplicate_->box) return std::nullopt;
    const HeldDuplicate& held = *heldDuplicate_;
    return duplicateInside(
        action, held.box.data(), index_, [&](Recordset& probe) {
            // The keys are built anew on `probe`, because their fields must belong to the
            // recordset being searched, not to the one behind the list.
            KeyList keys = ListRange(probe);
            keys << KeyPair(held.code, probe[held.codeField]);
            return keys;
        },
        held.message);
}

QString CodeTableWindow::numberText(const rt::db::Field& field)
{
    return QString::number(qvNullCheck(field).toLong());
}

QString CodeTableWindow::trimBlanks(const QString& text)
{
    // Strips spaces only; tabs and line ends stay, unlike with QString::trimmed. "  A1 " gives
    // from 2 and to 4, hence "A1"; a text of spaces alone ends with from equal to to and gives an
    // empty text.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ') ++from;
    while (to > from && text[to - 1] == u' ') --to;
    return text.mid(from, to - from);
}
