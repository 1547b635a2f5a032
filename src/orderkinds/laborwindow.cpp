/*
 * Runs the entry of labor lines inside the rows of a list. Building the grid makes the boxes,
 * wiring attaches the checks to them, and loading opens the tables and the list. Leaving a box
 * looks its text up in a master table, puts the tags found into line_ and refills or empties the
 * boxes that depend on it, from employee to company, job, position and class. The intPrev and
 * strPrev members remember earlier values, so that an unchanged box leaves the others alone. On a
 * save, holdsInside seeks the same rows again, and an edited line is read back from its row.
 */
#include "orderkinds/laborwindow.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/typednumber.h"
#include "equipment/equipment.h"
#include "jobsite/sitesettings.h"
#include "net/qvnet.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "platform/db/characters.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// CheckFDATE and holdsInside both refuse with this text, so a period locked during the save reads
// the same as one locked before it.
const QString kLockedPeriod =
    QStringLiteral("The Date Entered Belongs a Locked Out Period Ending. \r\n\r\nCannot Allow Update.");

constexpr int kNormal = RGB(192, 255, 255);   // &H00FFFFC0
// Shown in place of a name or description when its key finds no row; a blank caption means that
// there is no key to look up.
const QString kNotFound = QString(30, u'?');
// The letters complete the names of the three cost code groups' tables and fields: group 1 gives
// "CCBLIST", "COSTCODEB" and "DESCB".
const char* const kGroupLetter[3] = {"A", "B", "C"};

QString letter(int g) { return QString::fromLatin1(kGroupLetter[g]); }
QString blanks(int n) { return QString(n, u' '); }

}   // namespace

LaborLineWindow::LaborLineWindow(const QString& name) : InGridWindow(name, 8) {}

LaborLineWindow::~LaborLineWindow() = default;

// Field numbers start at 1. Zero, a number past the end and a field without a box all give
// nullptr, so callers have to test the answer.
TextBox* LaborLineWindow::box(int field) const
{
    return field >= 1 && field < int(boxes_.size()) ? boxes_[field] : nullptr;
}

// Relies on the job number type and size that openLaborTables reads, so it has no proper format to
// apply before the tables are open.
QString LaborLineWindow::jobKey(const QString& text) const
{
    return qvFormatColumn(text, strJOBNOTYPE, intJOBNOSIZE, false);
}

// Formats by the groups last read by readJobGroups. They must belong to the line's job, or the
// code is shaped for another job and its seek may miss.
QString LaborLineWindow::costKey(int group, const QString& text) const
{
    return qvFormatColumn(text, strCCTYPE[group], intCCSIZE[group], false);
}

QString LaborLineWindow::InvalidDateMessage(const QString& typed) const { return qvInvalidDateMessage(typed); }

// ---- building ---------------------------------------------------------------------------------------

void LaborLineWindow::addLaborGrid(const QList<LaborColumn>& columns, int markerLeft, int headerTop, int rowTop,
                                   const QList<int>& tabOrder, int leftHeading)
{
    addHeader(QStringLiteral("lblRowTop"), markerLeft, headerTop, 210, QString(), true);
    addMarkerColumn(markerLeft, rowTop);
    // A column's place in `columns` fixes its field number: the first column is field 1. The
    // numbers in f_, tabOrder and leftHeading have to follow the same count.
    QList<ControlArray<Label>> cells;
    for (int c = 0; c < columns.size(); ++c) {
        const LaborColumn& k = columns[c];
        const int field = c + 1;
        Label* h = addHeader(QString::fromLatin1(k.header), k.left, headerTop, k.width, QString::fromLatin1(k.caption),
                             field != leftHeading);
        // The three cost code headings are kept apart because setGroupLabels changes their
        // captions to the group names of the current job. Their field numbers must be consecutive,
        // starting at COSTCODEA.
        if (field >= f_.COSTCODEA && field <= f_.COSTCODEA + 2) lblHCC[field - f_.COSTCODEA] = h;
        if (field < int(headers_.size())) headers_[field] = h;
        if (k.tip) h->setToolTip(QString::fromLatin1(k.tip));
        cells.append(addRowCells(QString::fromLatin1(k.cells), k.left, rowTop, k.width, false));
    }
    // The boxes are made in the order of tabOrder, not of the columns; Qt by default tabs through
    // widgets in the order they were created. A field left out of tabOrder gets no box.
    for (int field : tabOrder) {
        const LaborColumn& k = columns[field - 1];
        boxes_[field] = addEditBox(QString::fromLatin1(k.edit), k.left, rowTop, k.width, k.maxLength);
        if (k.tip) boxes_[field]->setToolTip(QString::fromLatin1(k.tip));
    }
    // Runs after the boxes exist, since each column is tied to its cells, its stored field and its
    // edit box together.
    for (int c = 0; c < columns.size(); ++c) addColumn(cells[c], QString::fromLatin1(columns[c].field), boxes_[c + 1]);
    // The tags and keys the checks take from a box are written with it: another user's change to
    // them refuses the save as a change of the box would.
    RecordBinding& entry = entryBinding();
    auto heading = [this](int field) { return RecordBinding::captionOf(headers_[field]); };
    entry.computed(QStringLiteral("PCTAG"), heading(f_.PCODE), {QStringLiteral("PCODE")});
    entry.computed(QStringLiteral("CCTAG"), heading(f_.CCODE), {QStringLiteral("CCODE")});
    entry.computed(QStringLiteral("WCTAG"), heading(f_.CCODE), {QStringLiteral("CCODE")});
    entry.computed(QStringLiteral("PETAG"), heading(f_.FDATE), {QStringLiteral("FDATE")});
    entry.computed(QStringLiteral("LDATE"), heading(f_.FDATE), {QStringLiteral("FDATE")});
}

void LaborLineWindow::addDetailPanel(int top)
{
    // Each row is a fixed heading and a bordered value label; just the value label is returned,
    // because the heading never changes. A `top` of 5000 puts the four rows at 5000, 5300, 5600
    // and 5900.
    auto panel = [this](const char* capName, const char* caption, const char* name, int rowTop) {
        addLabel(QString::fromLatin1(capName), {315, rowTop, 1305, 255}, QString::fromLatin1(caption));
        Label* l = addLabel(QString::fromLatin1(name), {1680, rowTop, 3990, 255});
        l->setBorderStyle(1);
        return l;
    };
    lblRNAME = panel("lblHRNAME", "Employee Name:", "lblRNAME", top);
    lblPCNAME = panel("lblCapPC", "Position:", "lblPCNAME", top + 300);
    lblCCNAME = panel("lblCapClass", "Class:", "lblCCNAME", top + 600);
    lblPETEXTDATE = panel("lblcapPE", "Period Ending:", "lblPETEXTDATE", top + 900);
}

// ---- wiring -----------------------------------------------------------------------------------------

void LaborLineWindow::wireLaborBoxes(const QList<int>& errorFields)
{
    // Made here, so wiring has to come before the checks and panelForEntry, which use pending_
    // without testing it. The function maps an error's field number to its box, and gives none for
    // fields outside errorFields.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor, [this, errorFields](int n) -> QWidget* {
        return errorFields.contains(n) ? box(n) : nullptr;
    });
    for (int field = 1; field < int(boxes_.size()); ++field) {
        TextBox* b = boxes_[field];
        if (!b) continue;
        // Entering a box notes the value it holds before the user types. CheckTAGNO compares with
        // it to tell a new employee from an unchanged one, and the code lookups put it back when
        // the user picks nothing.
        onGotFocus(b, [this, field, b] {
            if (field == f_.TAGNO) {
                const auto v = typedInteger(b->text());
                // Text that is no number, or one of 30000 and more, counts as no employee, so the
                // next valid tag is taken as a new one.
                intPrevTAGNO = (v && *v < 30000) ? *v : 0;
            } else if (field == f_.PCODE) {
                strPrevPCODE = b->text().left(6);
            } else if (field == f_.CCODE) {
                strPrevCCODE = b->text().left(6);
            }
            BoxEntered(field);
            // An error set while leaving one box is shown when the next box gets the focus.
            // Selecting the text comes last, so that it applies to the box the user ends up in.
            pending_->ShowPendingError();
            qvSelectAll(b);
        });
        onKeyPress(b, [this, field, b](int& keyAscii) {
            if (field == f_.FDATE) {
                // A key that qvApplyDateKey turns into a date replaces the whole text, and
                // keyAscii is set to 0 so that the key itself is not typed as well. Other keys go
                // on to the common filter.
                const QString date = qvApplyDateKey(keyAscii, b->text());
                if (qvIsNotBlank(date)) {
                    b->setText(date);
                    keyAscii = 0;
                    return;
                }
            }
            qvFilterKey(keyAscii, false, false);
        });
    }
    // These fields are looked up on leaving. The crew and hours boxes get no check here;
    // CheckNumber is the one that judges a plain number. Each field named here must have a box,
    // because onLeave uses it untested.
    onLeave(f_.TAGNO, [this] { CheckTAGNO(); });
    onLeave(f_.CONO, [this] { CheckCONO(); });
    onLeave(f_.JOBNO, [this] { CheckJOBNO(); });
    for (int g = 0; g < 3; ++g) onLeave(f_.COSTCODEA + g, [this, g] { CheckCOSTCODE(g); });
    onLeave(f_.PCODE, [this] { CheckPCODE(); });
    onLeave(f_.CCODE, [this] { CheckCCODE(); });
    onLeave(f_.FDATE, [this] { CheckFDATE(); });
    onSearchRequest(f_.TAGNO, [this] { LookupTAGNO(); });
    for (int g = 0; g < 3; ++g) onSearchRequest(f_.COSTCODEA + g, [this, g] { LookupCOSTCODE(g); });
    onSearchRequest(f_.PCODE, [this] { LookupPCODE(); });
    onSearchRequest(f_.CCODE, [this] { LookupCCODE(); });
}

void LaborLineWindow::onLeave(int field, std::function<void()> check)
{
    TextBox* b = boxes_[field];
    // A box that loses the focus because the entry closes is not judged.
    onLostFocus(b, [b, check] {
        if (b->isVisible()) check();
    });
}

void LaborLineWindow::onSearchRequest(int field, std::function<void()> lookup)
{
    TextBox* b = boxes_[field];
    // Qt sends textEdited for the user's typing but not for setText, so the text a lookup puts
    // into the box cannot start another lookup.
    connect(b, &QLineEdit::textEdited, this, [this, b, lookup] {
        if (qvIsSearchRequest(b->text(), bolLookupsOn)) lookup();
    });
}

// ---- tables -----------------------------------------------------------------------------------------

void LaborLineWindow::openLaborTables()
{
    // Both databases are opened in one workspace, which lets a line in CVLRGT.mdb and its time
    // card in MAIN.mdb be written or undone together.
    wksLabor = rt::db::Workspace::create(QStringLiteral("wksLabor"));
    dbCVLRGT = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    dbMAIN = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
    rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    rsTCLIST = dbMAIN.openRecordset(QStringLiteral("TCLIST"));
    rsEMPLOYEE = dbMAIN.openRecordset(QStringLiteral("EMPLOYEE"));
    for (int g = 0; g < 3; ++g)
        rsCCLISTS[g] = dbMAIN.openRecordset(QStringLiteral("CC") + letter(g) + QStringLiteral("LIST"));
    rsPCLIST = dbMAIN.openRecordset(QStringLiteral("PCLIST"));
    rsCCLIST = dbMAIN.openRecordset(QStringLiteral("CCLIST"));
    rsCCRATES = dbMAIN.openRecordset(QStringLiteral("CCRATES"));
    rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
    intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
    // Without a job number size no job key can be built, so loading stops here; loadLaborWindow
    // catches the error and shows it.
    if (intJOBNOSIZE < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing"));
    strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
    // The access answer is kept for the class search, which is told whether to show rates.
    bolShowRates = qvOK2Access(QStringLiteral("CWLVR"), strUSERNAME, false);
    // Saves then run in the workspace that rsTCLIST belongs to, so the card's write falls inside
    // the line's transaction.
    setSaveWorkspace(wksLabor);
}

void LaborLineWindow::loadLaborWindow(CommandButton* update, CommandButton* exit, const QString& table,
                                      const QString& index, const std::function<void()>& openOwn)
{
    // Search requests stay off until the tables and the list are ready, since a lookup would use
    // recordsets that are not open yet. After a failed load they remain off.
    bolLookupsOn = false;
    setKeyPreview(true);
    update->setVisible(false);
    bwErrorBox1->setVisible(false);
    try {
        openLaborTables();
        setCancelButton(exit);
        openOwn();
        LoadListWindow(dbCVLRGT, table, index);
        // Has to be set before ShowCurrentLine, which returns at once while the tables do not
        // count as loaded.
        bolLaborLoaded = true;
        bolLookupsOn = true;
        ShowCurrentLine();
    } catch (const Error& e) {
        qvShowLoadError(*this, exit, name(), QString::number(e.number), e.description);
    }
}

// The flag drops first, so a row painted during the closing does not read tables that are going
// away. Then recordsets, databases and workspace are released in that order, each before the one
// it depends on.
void LaborLineWindow::closeLaborTables()
{
    bolLaborLoaded = false;
    closeList();
    for (Recordset* rs : {&rsCOLIST, &rsJOBLIST, &rsTCLIST, &rsEMPLOYEE, &rsPCLIST, &rsCCLIST, &rsCCRATES, &rsPELIST})
        *rs = Recordset();
    for (Recordset& rs : rsCCLISTS) rs = Recordset();
    dbCVLRGT = dbMAIN = rt::db::Database();
    wksLabor.close();
}

// ---- the panel --------------------------------------------------------------------------------------

void LaborLineWindow::RowPainted(int row, bool onBar)
{
    (void)row;
    // During an add or edit the panel belongs to the checks, which show the names of what is being
    // typed; a repaint must not put the stored line's names over them.
    if (onBar && editMode() == RecordMode::View) ShowCurrentLine();
}

void LaborLineWindow::ShowCurrentLine()
{
    if (!bolLaborLoaded) return;
    // A blank bookmark means that the bar is on no line. The remembered keys are dropped with the
    // captions; otherwise a following line with the same keys would keep the blank names.
    if (qvIsBlank(currentBookmark())) {
        for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE}) l->setCaption(kBlank);
        forgetShownNames();
        LineShown(nullptr);
        return;
    }
    try {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        showLineNames(rs);
        // Called after the names, with the recordset still on the shown row. If a read fails
        // before this point, the call is skipped.
        LineShown(&rs);
    } catch (const Error&) {
        // What could not be read stays as it was.
    }
}

void LaborLineWindow::showLineNames(Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    auto name = [](Recordset& t, const char* index, const char* keyField, std::int16_t key, const char* field) {
        return qvIsNotBlank(
                   qvSeek(t, QString::fromLatin1(index), {{Value::integer(key), t[QString::fromLatin1(keyField)]}}))
                   ? qvNullCheck(t[QString::fromLatin1(field)]).toString()
                   : kNotFound;
    };
    // Each name is read again only when its own key changed: two lines of one employee may differ
    // in position and class.
    const std::int16_t tag = v("TAGNO").toInteger(), pctag = v("PCTAG").toInteger();
    const std::int16_t cctag = v("CCTAG").toInteger(), petag = v("PETAG").toInteger();
    if (tag != shownTAGNO_) {
        lblRNAME->setCaption(name(rsEMPLOYEE, "EMPTAGNO", "TAGNO", tag, "RNAME"));
        // The key is noted only after its name was read, so a failed read is tried again the next
        // time a line is shown. The other three names work the same way.
        shownTAGNO_ = tag;
    }
    if (pctag != shownPCTAG_) {
        lblPCNAME->setCaption(name(rsPCLIST, "PCTAG", "PCTAG", pctag, "PCNAME"));
        shownPCTAG_ = pctag;
    }
    if (cctag != shownCCTAG_) {
        lblCCNAME->setCaption(name(rsCCLIST, "CCTAG", "CCTAG", cctag, "CCNAME"));
        shownCCTAG_ = cctag;
    }
    if (petag != shownPETAG_) {
        lblPETEXTDATE->setCaption(name(rsPELIST, "PETAG", "PETAG", petag, "TDATE"));
        shownPETAG_ = petag;
    }
}

void LaborLineWindow::panelForEntry(bool editing)
{
    // An error still waiting from the last entry must not appear over the next one, whether an
    // entry begins or ends.
    pending_->Drop();
    if (editing) {
        // The period text is kept aside because the panel is blanked for the entry. When the entry
        // ends it is put back, and the remembered keys are dropped so that the next
        // ShowCurrentLine reads all four names again.
        strPETEXTAtEdit = lblPETEXTDATE->caption();
        for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE}) l->setCaption(kBlank);
    } else {
        if (qvIsNotBlank(strPETEXTAtEdit)) lblPETEXTDATE->setCaption(strPETEXTAtEdit);
        forgetShownNames();
    }
}

void LaborLineWindow::clearFieldErrors()
{
    // With no error box on display there is nothing to reset, so ordinary list keys skip the work
    // of recoloring the boxes.
    if (!bwErrorBox1->Visible()) return;
    qvClearAllErrors(bwErrorBox1, kNormal, *this);
    bwErrorBox1->setVisible(false);
}

bool LaborLineWindow::ListKey(int keyCode, int shift)
{
    // A key in the list ends the display of old entry errors before the grid acts on it, so that
    // an error the key itself brings up is not wiped.
    clearFieldErrors();
    return InGridWindow::ListKey(keyCode, shift);
}

// ---- the checks ------------------------------------------------------------------------------------

void LaborLineWindow::passed(int field) { qvClearFieldError(bwErrorBox1, kNormal, boxes_[field], field); }

void LaborLineWindow::setGroupLabels()
{
    // A group the job does not use has a blank name, and its headings go blank with it. The
    // optional group caption is trimmed before the colon, so "Phase   " becomes "Phase:".
    for (int g = 0; g < 3; ++g) {
        const bool used = qvIsNotBlank(strCCNAME[g]);
        lblHCC[g]->setCaption(used ? strCCNAME[g] : kBlank);
        if (lblGroupCap[g]) lblGroupCap[g]->setCaption(used ? strCCNAME[g].trimmed() + QStringLiteral(":") : kBlank);
    }
}

void LaborLineWindow::runChecks(const QList<std::function<void()>>& checks)
{
    // While this is set, CheckFDATE refuses a blank date, which it lets pass when the user merely
    // leaves the box.
    bolSaving = true;
    for (const auto& check : checks) {
        check();
        // No box gains the focus between two checks here, so a waiting error has to be shown at
        // once instead of on the next focus.
        if (pending_->pending()) pending_->ShowPendingError();
    }
    bolSaving = false;
}

void LaborLineWindow::CheckNumber(int field, rt::db::FieldType type)
{
    const QString typed = boxes_[field]->text();
    // The test is whether a number could be read, not its value, so a typed 0 passes.
    if (typedNumber(typed, type)) passed(field);
    else pending_->SetPendingError(field, invalidNumberMessage(typed));
}

void LaborLineWindow::CheckTAGNO()
{
    TextBox* b = boxes_[f_.TAGNO];
    // A search request in the box is not a value: it is neither accepted nor refused here, and
    // line_ stays as it was.
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        // Forgetting the former tag as well means that typing the same number again counts as a
        // new employee and refills the line.
        line_.TAGNO = intPrevTAGNO = 0;
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(f_.TAGNO, QStringLiteral("Tag Number is Zero."));
        return;
    }
    const auto tag = typedInteger(b->text());
    // Two refusals share this branch: 30000 is told that it is too large, while "abc" is told that
    // the tag cannot be found. line_.TAGNO keeps its former value in both cases.
    if (!tag || *tag >= 30000) {
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(f_.TAGNO, tag ? QStringLiteral("Tag Number: ") + b->text().trimmed() +
                                                      QStringLiteral(" to Large. Must be < 30000")
                                                : QStringLiteral("Cannot Find Tag Number: ") + b->text().trimmed());
        return;
    }
    line_.TAGNO = *tag;
    // Besides judging the tag, a successful seek leaves rsEMPLOYEE on the employee's row, which
    // the rest of this method reads from.
    if (const QString gone = employeeRefusal(*tag); !gone.isEmpty()) {
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(f_.TAGNO, gone);
        return;
    }
    lblRNAME->setCaption(qvNullCheck(rsEMPLOYEE[QStringLiteral("RNAME")]).toString());
    if (*tag != intPrevTAGNO) {
        // A new employee: the employee's company, job, codes, position, class and rate.
        intPrevTAGNO = *tag;
        auto e = [this](const char* f) { return qvNullCheck(rsEMPLOYEE[QString::fromLatin1(f)]); };
        line_.CONO = e("CONO").toInteger();
        boxes_[f_.CONO]->setText(qvPadInt(line_.CONO, 2));
        line_.JOBNO = jobKey(e("JOBNO").toString());
        boxes_[f_.JOBNO]->setText(line_.JOBNO);
        // Where this is off, the codes already in the boxes stay although the employee changed.
        if (bolEmployeeCostCodes) {
            boxes_[f_.COSTCODEA]->setText(e("COSTCODEA").toString());
            boxes_[f_.COSTCODEA + 1]->setText(e("COSTCODEB").toString());
            boxes_[f_.COSTCODEA + 2]->setText(e("COSTCODEC").toString());
        }
        const bool job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                             {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                                              {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}));
        // Only the group names are taken here. The types and sizes, and the job noted for them,
        // stay as they were, so CheckCOSTCODE sees the difference and loads the new job's groups
        // before it formats a code.
        for (int g = 0; g < 3; ++g)
            strCCNAME[g] = job ? qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + letter(g)]).toString() : kBlank;
        setGroupLabels();
        TakeEmployeeClassification(rsEMPLOYEE, RateFrom::TypedEmployee);
        // The company and job just filled in count as already accepted. Otherwise leaving the
        // company box would look like a change, and CheckCONO would empty the job again through
        // ClearJOBNO.
        intPrevCONO = line_.CONO;
        strPrevJOBNO = line_.JOBNO;
    }
    passed(f_.TAGNO);
}

void LaborLineWindow::TakeEmployeeClassification(Recordset& employee, RateFrom from)
{
    // The employee row names its position and class by their tags; their codes and the class's
    // rate are the master tables' (on Update the class's dated rate goes before that one).
    auto e = [&employee](const char* f) { return qvNullCheck(employee[QString::fromLatin1(f)]); };
    // The tags go into line_ and into the previous values together, so CheckPCODE sees no change
    // for this position and leaves the class alone.
    line_.PCTAG = intPrevPCTAG = e("PCTAG").toInteger();
    line_.CCTAG = intPrevCCTAG = e("CCTAG").toInteger();
    line_.WCTAG = e("WCTAG").toInteger();
    TextBox* pc = boxes_[f_.PCODE];
    if (qvIsNotBlank(qvSeek(rsPCLIST, QStringLiteral("PCTAG"),
                            {{Value::integer(line_.PCTAG), rsPCLIST[QStringLiteral("PCTAG")]}}))) {
        lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
        pc->setText(qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString());
    } else {
        // The code box is emptied, but line_.PCTAG keeps the employee's tag; the blank box is what
        // CheckPCODE then refuses.
        lblPCNAME->setCaption(kNotFound);
        pc->setText(blanks(pc->maxLength()));
    }
    TextBox* cc = boxes_[f_.CCODE];
    if (qvIsNotBlank(qvSeek(rsCCLIST, QStringLiteral("CCTAG"),
                            {{Value::integer(line_.CCTAG), rsCCLIST[QStringLiteral("CCTAG")]}}))) {
        lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
        cc->setText(qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString());
        // PayRateFound is told where the rate came from, and gets no value at all when the class
        // is missing, which keeps "no class" apart from a rate of 0.
        PayRateFound(from, qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
    } else {
        lblCCNAME->setCaption(kNotFound);
        cc->setText(blanks(cc->maxLength()));
        PayRateFound(from, std::nullopt);
    }
    // Read back from the boxes after both were filled, so a cancelled code lookup restores what
    // the user last saw there.
    strPrevPCODE = pc->text();
    strPrevCCODE = cc->text();
}

void LaborLineWindow::CheckCONO()
{
    TextBox* b = boxes_[f_.CONO];
    if (bolCompanyJobLookups && qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        line_.CONO = 0;
        // Jobs are sought by company and number, so emptying the company empties the job too. If
        // the company was already empty, that happens again only where bolBlankCompanyClearsJob is
        // set.
        if (intPrevCONO != 0 || bolBlankCompanyClearsJob) {
            intPrevCONO = 0;
            ClearJOBNO();
        }
        pending_->SetPendingError(f_.CONO, QStringLiteral("Company Number is Zero."));
        return;
    }
    // Without a lookup of its own, a "?" left here is no company: refused as not found.
    const auto cono = typedInteger(b->text());
    line_.CONO = cono.value_or(0);
    // A refused number does not become the previous one. With 5 accepted, typing 99 and then 5
    // again finds no change, and the job is kept.
    if (const QString gone = companyRefusal(cono); !gone.isEmpty()) {
        pending_->SetPendingError(f_.CONO, gone);
        return;
    }
    if (line_.CONO != intPrevCONO) {
        intPrevCONO = line_.CONO;
        ClearJOBNO();
    }
    passed(f_.CONO);
}

void LaborLineWindow::CheckJOBNO()
{
    TextBox* b = boxes_[f_.JOBNO];
    if (bolCompanyJobLookups && qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    // Formatted before the seek, because the table is searched with the full key and not with the
    // text as typed. The box itself is not rewritten.
    line_.JOBNO = jobKey(b->text());
    if (qvIsBlank(b->text())) {
        pending_->SetPendingError(f_.JOBNO, QStringLiteral("Job Number is Empty."));
        // Emptying the job carries on to whatever was chosen under it: cost codes, position, class
        // and rate are checked against the blank job.
        ClearJOBNO();
        return;
    }
    if (const QString gone = jobRefusal(); !gone.isEmpty()) {
        // The names go, but the headings are left alone, since setGroupLabels is not called.
        // costCodeRefusal relies on that to name the group the user was typing under.
        for (QString& n : strCCNAME) n = kBlank;
        pending_->SetPendingError(f_.JOBNO, gone);
        return;
    }
    // jobRefusal has left rsJOBLIST on the job's row, whose switches decide which boxes can be
    // used: one for the crew, one for position and class together.
    boxes_[f_.CREW]->setEnabled(qvNullCheck(rsJOBLIST[QStringLiteral("ENABLECW")]).toBool());
    const bool pc = qvNullCheck(rsJOBLIST[QStringLiteral("ENABLEPC")]).toBool();
    boxes_[f_.PCODE]->setEnabled(pc);
    boxes_[f_.CCODE]->setEnabled(pc);
    // Must come before the cost code boxes are switched, because a group with a blank name has its
    // box disabled.
    readJobGroups();
    for (int g = 0; g < 3; ++g) boxes_[f_.COSTCODEA + g]->setEnabled(qvIsNotBlank(strCCNAME[g]));
    // Codes are checked again only for another job. ClearJOBNO blanks strPrevJOBNO, so after a
    // change of company even the same job number counts as another job.
    if (line_.JOBNO != strPrevJOBNO) {
        strPrevJOBNO = line_.JOBNO;
        RecheckCostCodes();
        RecheckPCODE();
    }
    setGroupLabels();
    passed(f_.JOBNO);
}

void LaborLineWindow::CheckCOSTCODE(int g)
{
    const int field = f_.COSTCODEA + g;
    TextBox* b = boxes_[field];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    // A cost code may be left blank: its description is emptied and no error is set.
    if (qvIsBlank(b->text())) {
        if (lblDESC[g]) lblDESC[g]->setCaption(kBlank);
        return;
    }
    // Company and job are taken from their boxes, not from the last check, because the code is
    // sought under both of them.
    line_.CONO = typedInteger(boxes_[f_.CONO]->text()).value_or(0);
    line_.JOBNO = jobKey(boxes_[f_.JOBNO]->text());
    // A code box entered before the job box was left still formats by the job's groups.
    if (line_.CONO != groupsCONO_ || line_.JOBNO != groupsJOBNO_) LoadJobGroups();
    const QString code = costKey(g, b->text());
    // The box gets the formatted code, so the user sees the same text that is sought in the table
    // and that collectLine will produce.
    b->setText(code);
    Recordset& rs = rsCCLISTS[g];
    if (const QString gone = costCodeRefusal(g, code); !gone.isEmpty()) {
        if (lblDESC[g]) lblDESC[g]->setCaption(kNotFound);
        pending_->SetPendingError(field, gone);
        return;
    }
    if (lblDESC[g]) lblDESC[g]->setCaption(qvNullCheck(rs[QStringLiteral("DESC") + letter(g)]).toString());
    // Reached with rs still on the code's row, which costCodeRefusal found and the description was
    // read from.
    CostCodeAccepted(g, code);
    passed(field);
}

void LaborLineWindow::readJobGroups()
{
    // The caller must have put rsJOBLIST on the row of line_.CONO and line_.JOBNO; the two are
    // noted below as the owners of these groups.
    for (int g = 0; g < 3; ++g) {
        strCCNAME[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + letter(g)]).toString();
        strCCTYPE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + letter(g)]).toString();
        intCCSIZE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + letter(g)]).toInteger();
    }
    groupsCONO_ = line_.CONO;
    groupsJOBNO_ = line_.JOBNO;
}

void LaborLineWindow::LoadJobGroups()
{
    // If the job has no row, the old groups and their noted job both stay, so the next cost code
    // check tries to load them again.
    if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                             {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}})))
        readJobGroups();
}

void LaborLineWindow::CheckPCODE()
{
    TextBox* b = boxes_[f_.PCODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        lblPCNAME->setCaption(strBlankCodeName);
        pending_->SetPendingError(f_.PCODE, QStringLiteral("Position Code is Empty."));
        return;
    }
    b->setText(b->text().toUpper());
    // The position is sought under the line's company and job, so the same code can be accepted
    // for one job and refused for another. When found, rsPCLIST stands on its row for the reads
    // below.
    if (const QString gone = positionRefusal(b->text().left(6)); !gone.isEmpty()) {
        lblPCNAME->setCaption(kNotFound);
        pending_->SetPendingError(f_.PCODE, gone);
        return;
    }
    line_.PCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
    // Classes hang on the position's tag, so another position means that the class must be looked
    // up again. line_.PCTAG is already the new one at this point, as RecheckCCODE needs.
    if (line_.PCTAG != intPrevPCTAG) {
        intPrevPCTAG = line_.PCTAG;
        strPrevPCODE = qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString();
        RecheckCCODE();
    }
    passed(f_.PCODE);
}

void LaborLineWindow::CheckCCODE()
{
    TextBox* b = boxes_[f_.CCODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        lblCCNAME->setCaption(strBlankCodeName);
        pending_->SetPendingError(f_.CCODE, QStringLiteral("Class Code is Empty."));
        return;
    }
    b->setText(b->text().toUpper());
    // Sought under line_.PCTAG, so the position has to be settled first; a class that exists only
    // for another position is refused.
    if (const QString gone = classRefusal(b->text()); !gone.isEmpty()) {
        lblCCNAME->setCaption(kNotFound);
        pending_->SetPendingError(f_.CCODE, gone);
        return;
    }
    // Taking the class brings its tag, its workers' class tag and its master rate together, so the
    // three stay in step with the code.
    line_.CCTAG = intPrevCCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    line_.WCTAG = qvNullCheck(rsCCLIST[QStringLiteral("WCTAG")]).toInteger();
    PayRateFound(RateFrom::TypedClass, qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
    strPrevCCODE = qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString();
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
    passed(f_.CCODE);
}

void LaborLineWindow::CheckFDATE()
{
    TextBox* b = boxes_[f_.FDATE];
    // A single "*" stands for the date in strStarDate and moves the user on to the hours. This
    // pass returns without looking up a period; the date is judged when the check runs again.
    if (b->text() == QLatin1String("*")) {
        b->setText(strStarDate);
        boxes_[f_.ST]->setFocus();
        return;
    }
    if (qvIsBlank(b->text())) {
        line_.PETAG = 0;
        line_.FDATE = line_.LDATE = blanks(10);
        lblPETEXTDATE->setCaption(blanks(30));
        // A line without a date belongs to no period ending and its time card has no date: the
        // save refuses it.
        if (bolSaving) pending_->SetPendingError(f_.FDATE, QStringLiteral("Cannot Find Period Ending Date for: "));
        return;
    }
    // A blank answer means that the text is no date. Otherwise the box shows the formatted date,
    // and the period is sought with that.
    const QString date = qvFormatDate(b->text());
    if (qvIsBlank(date)) {
        lblPETEXTDATE->setCaption(kNotFound);
        pending_->SetPendingError(f_.FDATE, InvalidDateMessage(b->text()));
        return;
    }
    b->setText(date);
    line_.FDATE = date;
    // The first period ending on the date or one of the 13 days after it; a day the calendar does
    // not have (29 February of a common year) finds none.
    const std::int16_t petag = cvlPeriodOfDate(rsPELIST, date, 14);
    // The search covers 14 days counting the date itself: for 03/04/2024 a period ending up to
    // 03/17/2024 is found.
    if (petag == 0) {
        lblPETEXTDATE->setCaption(kNotFound);
        pending_->SetPendingError(f_.FDATE, periodRefusal());
        return;
    }
    // Set before the lock is looked at, so for a locked period the panel still shows which one it
    // is while the date is refused.
    line_.PETAG = petag;
    lblPETEXTDATE->setCaption(qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString());
    if (!qvNullCheck(rsPELIST[QStringLiteral("PELOCKED")]).toBool()) {
        passed(f_.FDATE);
        return;
    }
    pending_->SetPendingError(f_.FDATE, kLockedPeriod);
}

// What the checks say of a reference of the line that names no row: empty when it names one, its
// table then on that row.
QString LaborLineWindow::employeeRefusal(std::int16_t tag)
{
    if (qvIsNotBlank(qvSeek(rsEMPLOYEE, QStringLiteral("EMPTAGNO"),
                            {{Value::integer(tag), rsEMPLOYEE[QStringLiteral("TAGNO")]}})))
        return {};
    return QStringLiteral("Cannot Find Tag Number: ") + boxes_[f_.TAGNO]->text().trimmed();
}

QString LaborLineWindow::companyRefusal(std::optional<std::int16_t> cono)
{
    // Text that was no number arrives without a value and is refused with no seek, so it is never
    // looked up as company 0.
    if (cono && qvIsNotBlank(qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                    {{Value::integer(*cono), rsCOLIST[QStringLiteral("CONO")]}})))
        return {};
    return QStringLiteral("Cannot Find Company Number: ") + boxes_[f_.CONO]->text().left(2);
}

QString LaborLineWindow::jobRefusal()
{
    if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                             {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}})))
        return {};
    return QStringLiteral("Cannot Find Job Number: ") + boxes_[f_.JOBNO]->text();
}

QString LaborLineWindow::costCodeRefusal(int g, const QString& code)
{
    Recordset& rs = rsCCLISTS[g];
    // The code is sought by company, job and code together, in the index that carries the name of
    // the group's table, such as "CCBLIST".
    if (qvIsNotBlank(qvSeek(rs, QStringLiteral("CC") + letter(g) + QStringLiteral("LIST"),
                            {{Value::integer(line_.CONO), rs[QStringLiteral("CONO")]},
                             {Value(line_.JOBNO), rs[QStringLiteral("JOBNO")]},
                             {Value(code), rs[QStringLiteral("COSTCODE") + letter(g)]}})))
        return {};
    // The group as the window showed it: a job found gone meanwhile leaves no names of its own,
    // while the heading still shows the one the user typed under.
    QString group = strCCNAME[g].trimmed();
    if (group.isEmpty() && lblHCC[g]) group = lblHCC[g]->caption().trimmed();
    // The last resort when neither the job nor the heading gives a name: for group 1 and code 100
    // the text is "Cannot Find Cost Code B: 100".
    if (group.isEmpty()) group = QStringLiteral("Cost Code ") + letter(g);
    return QStringLiteral("Cannot Find ") + group + QStringLiteral(": ") + code.trimmed();
}

QString LaborLineWindow::positionRefusal(const QString& code)
{
    if (!rt::equipment::seekEqual(rsPCLIST, QStringLiteral("PCLIST"),
                                  {Value::integer(line_.CONO), Value(line_.JOBNO), Value(code)})
             .isEmpty())
        return {};
    return QStringLiteral("Cannot Find Position Code: ") + code;
}

QString LaborLineWindow::classRefusal(const QString& code)
{
    // The same fitted key serves the seek and the message, so the user reads the code that was
    // really looked for.
    const QString key = rt::db::fittedCharacters(code, 6);
    if (!rt::equipment::seekEqual(rsCCLIST, QStringLiteral("CCLIST"), {Value::integer(line_.PCTAG), Value(key)})
             .isEmpty())
        return {};
    return QStringLiteral("Cannot Find Class Code: ") + key;
}

QString LaborLineWindow::periodRefusal() const
{
    return QStringLiteral("Cannot Find Period Ending Date for: ") + boxes_[f_.FDATE]->text().trimmed();
}

std::optional<rt::core::Refusal> LaborLineWindow::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // A line may be deleted even if its employee, job or period is gone by now; the references
    // matter only for a line that stays.
    if (action == RecordMode::Delete) return std::nullopt;
    // Turns a message into a refusal that carries its field's focus, and an empty message into no
    // refusal, so each check below takes one line.
    auto refused = [this](int field, const QString& message) -> std::optional<rt::core::Refusal> {
        if (message.isEmpty()) return std::nullopt;
        return rt::core::fieldRefusal(message, fieldFocus(field));
    };
    // The rows the checks found on Update hold as the line lands (an edit's as stored with the
    // typing): another user may have deleted them since. The checks judge every box on each
    // Update, so each is judged again here, in their order, its refusal sending the cursor where
    // theirs do; a blank code was judged by its check.
    if (auto r = refused(f_.TAGNO, employeeRefusal(line_.TAGNO))) return r;
    if (auto r = refused(f_.CONO, companyRefusal(line_.CONO))) return r;
    if (auto r = refused(f_.JOBNO, jobRefusal())) return r;
    // The values come from line_ and not from the boxes, since it is the line as it will be stored
    // that has to hold.
    const QString codes[3] = {line_.COSTCODEA, line_.COSTCODEB, line_.COSTCODEC};
    // A blank code is passed over, as CheckCOSTCODE accepts one; seeking it would refuse a line
    // that the user was allowed to enter.
    for (int g = 0; g < 3; ++g)
        if (qvIsNotBlank(codes[g]))
            if (auto r = refused(f_.COSTCODEA + g, costCodeRefusal(g, codes[g]))) return r;
    if (qvIsNotBlank(line_.PCODE))
        if (auto r = refused(f_.PCODE, positionRefusal(line_.PCODE.toUpper().left(6)))) return r;
    if (qvIsNotBlank(line_.CCODE))
        if (auto r = refused(f_.CCODE, classRefusal(line_.CCODE.toUpper()))) return r;
    // The period ending of the line's date is there and not locked out.
    if (line_.PETAG == 0) return std::nullopt;
    if (qvSeekValue(rsPELIST, QStringLiteral("PETAG"), {{Value::integer(line_.PETAG), rsPELIST[QStringLiteral("PETAG")]}})
            .isEmpty())
        return refused(f_.FDATE, periodRefusal());
    // The lock is read again from the row just found, so a period locked after the user left the
    // date box still stops the save.
    if (!qvNullCheck(rsPELIST[QStringLiteral("PELOCKED")]).toBool()) return std::nullopt;
    return refused(f_.FDATE, kLockedPeriod);
}

void LaborLineWindow::ClearJOBNO()
{
    // The blank key has the job number's full width, and strPrevJOBNO takes it too, so whatever
    // job is typed next counts as a change.
    line_.JOBNO = strPrevJOBNO = blanks(intJOBNOSIZE);
    boxes_[f_.JOBNO]->setText(line_.JOBNO);
    RecheckCostCodes();
    RecheckPCODE();
}

void LaborLineWindow::RecheckCostCodes()
{
    for (int g = 0; g < 3; ++g) {
        Recordset& rs = rsCCLISTS[g];
        TextBox* b = boxes_[f_.COSTCODEA + g];
        // A code that also exists under the new company and job is kept, any other is replaced by
        // blanks. No error is set, because the user has not typed anything wrong.
        if (qvIsBlank(qvSeek(rs, QStringLiteral("CC") + letter(g) + QStringLiteral("LIST"),
                             {{Value::integer(line_.CONO), rs[QStringLiteral("CONO")]},
                              {Value(line_.JOBNO), rs[QStringLiteral("JOBNO")]},
                              {Value(b->text()), rs[QStringLiteral("COSTCODE") + letter(g)]}})))
            b->setText(blanks(15));
    }
}

void LaborLineWindow::RecheckPCODE()
{
    TextBox* b = boxes_[f_.PCODE];
    const QString key = rt::db::fittedCharacters(b->text(), 6);
    // When the new job has no such position, tag, code and name are all emptied, so no tag of the
    // former job stays in line_.
    if (rt::equipment::seekEqual(rsPCLIST, QStringLiteral("PCLIST"),
                                 {Value::integer(line_.CONO), Value(line_.JOBNO), Value(key)})
            .isEmpty()) {
        line_.PCTAG = intPrevPCTAG = 0;
        b->setText(blanks(6));
        line_.PCODE = strPrevPCODE = blanks(6);
        lblPCNAME->setCaption(kBlank);
    } else {
        // The code may stay while its tag changes, because positions are kept per company and job.
        // The tag must be taken anew, for the class is sought by it.
        line_.PCTAG = intPrevPCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    }
    // Runs in both cases: with a position tag of 0 or of another job, the class in the box may no
    // longer exist.
    RecheckCCODE();
}

void LaborLineWindow::RecheckCCODE()
{
    TextBox* b = boxes_[f_.CCODE];
    const int width = b->maxLength();
    const QString key = rt::db::fittedCharacters(b->text(), width);
    if (rt::equipment::seekEqual(rsCCLIST, QStringLiteral("CCLIST"), {Value::integer(line_.PCTAG), Value(key)})
            .isEmpty()) {
        // The class no longer fits the position, so its tag, code and name are emptied, and
        // PayRateFound is told that there is no rate.
        line_.CCTAG = intPrevCCTAG = 0;
        line_.CCODE = strPrevCCODE = blanks(width);
        b->setText(blanks(width));
        lblCCNAME->setCaption(kBlank);
        PayRateFound(RateFrom::RecheckedClass, std::nullopt);
        return;
    }
    // The same class code under another position is another row, so tag, workers' class, name and
    // rate are all read again.
    line_.CCTAG = intPrevCCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    line_.WCTAG = qvNullCheck(rsCCLIST[QStringLiteral("WCTAG")]).toInteger();
    line_.CCODE = qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString();
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
    PayRateFound(RateFrom::RecheckedClass, qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
}

// ---- lookups ----------------------------------------------------------------------------------------

void LaborLineWindow::LookupTAGNO()
{
    TextBox* b = boxes_[f_.TAGNO];
    const QString found = cvlEMPSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        // A search closed without a choice puts the former tag back, which also removes the search
        // request from the box.
        b->setText(qvPadInt(intPrevTAGNO, 5));
        return;
    }
    Recordset& e = rsEMPLOYEE;
    // The search answers with a bookmark, which moves the window's own rsEMPLOYEE to the chosen
    // row; the fields below are read from there.
    e.setBookmark(found);
    auto v = [&e](const char* f) { return qvNullCheck(e[QString::fromLatin1(f)]); };
    line_.TAGNO = v("TAGNO").toInteger();
    lblRNAME->setCaption(v("RNAME").toString());
    b->setText(qvPadInt(line_.TAGNO, 5));
    // Picking the employee already on the line changes nothing else, so codes the user has altered
    // by hand are kept.
    if (line_.TAGNO == intPrevTAGNO) return;
    // Noted here so that CheckTAGNO, when the box is left, finds the tag unchanged and does not
    // fill the line a second time.
    intPrevTAGNO = line_.TAGNO;
    boxes_[f_.COSTCODEA]->setText(v("COSTCODEA").toString());
    boxes_[f_.COSTCODEA + 1]->setText(v("COSTCODEB").toString());
    boxes_[f_.COSTCODEA + 2]->setText(v("COSTCODEC").toString());
    EmployeePicked(e);
    TakeEmployeeClassification(e, RateFrom::PickedEmployee);
}

void LaborLineWindow::LookupCOSTCODE(int g)
{
    TextBox* b = boxes_[f_.COSTCODEA + g];
    const QString found = g == 0   ? cvlCCASearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[0])
                          : g == 1 ? cvlCCBSearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[1])
                                   : cvlCCCSearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[2]);
    if (qvIsBlank(found)) {
        // Without a choice the box gets the code remembered from the last pick of this group, not
        // the text that opened the search.
        b->setText(strRememberedCode[g]);
        return;
    }
    Recordset& rs = rsCCLISTS[g];
    rs.setBookmark(found);
    b->setText(qvNullCheck(rs[QStringLiteral("COSTCODE") + letter(g)]).toString());
    if (lblDESC[g]) lblDESC[g]->setCaption(qvNullCheck(rs[QStringLiteral("DESC") + letter(g)]).toString());
    strRememberedCode[g] = b->text();
}

void LaborLineWindow::LookupPCODE()
{
    const QString found = cvlPCODESearch(strDATAPATH, line_.CONO, line_.JOBNO);
    if (qvIsBlank(found)) {
        boxes_[f_.PCODE]->setText(strPrevPCODE);
        return;
    }
    rsPCLIST.setBookmark(found);
    line_.PCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    boxes_[f_.PCODE]->setText(qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString());
    lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
    // The same position keeps its class. Another one empties tag, code, name and rate of the
    // class, even if the new position has a class of the same code; RecheckPCODE would keep such a
    // class.
    if (line_.PCTAG == intPrevPCTAG) return;
    intPrevPCTAG = line_.PCTAG;
    strPrevPCODE = boxes_[f_.PCODE]->text();
    line_.CCTAG = intPrevCCTAG = 0;
    line_.CCODE = strPrevCCODE = blanks(6);
    boxes_[f_.CCODE]->setText(blanks(6));
    PayRateFound(RateFrom::PickedPosition, std::nullopt);
    lblCCNAME->setCaption(blanks(20));
}

void LaborLineWindow::LookupCCODE()
{
    // The class search needs the position's code and name, so rsPCLIST is first put on the row of
    // line_.PCTAG. Without a position the search is not opened and a message is shown.
    if (qvIsBlank(qvSeek(rsPCLIST, QStringLiteral("PCTAG"),
                         {{Value::integer(line_.PCTAG), rsPCLIST[QStringLiteral("PCTAG")]}}))) {
        MsgBox(QStringLiteral("Error: Cannot Find Position Code Tag: ") + qvPadInt(line_.PCTAG, 5), vbCritical,
               QStringLiteral("Invalid Position Code"));
        return;
    }
    const QString found = cvlCCODESearch(strDATAPATH, qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString(),
                                         qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString(), line_.PCTAG,
                                         bolShowRates);
    if (qvIsBlank(found)) {
        boxes_[f_.CCODE]->setText(strPrevCCODE);
        return;
    }
    rsCCLIST.setBookmark(found);
    // Tag, code, rate and name are set at once; the workers' class tag is taken when the box is
    // left, by CheckCCODE.
    line_.CCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    boxes_[f_.CCODE]->setText(qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString());
    PayRateFound(RateFrom::PickedClass, qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
}

// ---- the line ---------------------------------------------------------------------------------------

QString LaborLineWindow::payRateText(double rate) { return qvFormatNumber(Value(rate), QStringLiteral("###.000")); }

QString LaborLineWindow::hoursText(double hours) { return qvFormatNumber(Value(hours), QStringLiteral("###.00")); }

void LaborLineWindow::startNewLine(bool workOrder)
{
    line_ = rt::kinds::LaborLine();
    line_.workOrder = workOrder;
    // With the former tags at 0, the first employee entered counts as new and fills the rest of
    // the line.
    intPrevTAGNO = 0;
    intPrevPCTAG = intPrevCCTAG = 0;
    // ST, OT and DT must have consecutive field numbers, as here and in the other methods they are
    // reached as ST, ST + 1 and ST + 2.
    for (int f : {f_.ST, f_.ST + 1, f_.ST + 2}) boxes_[f]->setText(hoursText(0));
}

void LaborLineWindow::readStoredLine(Recordset& rs, bool workOrder)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    line_ = rt::kinds::LaborLine();
    line_.workOrder = workOrder;
    line_.TCTAG = v("TCTAG").toLong();
    // Setting the previous values together with line_ makes the stored line the starting point:
    // leaving a box unchanged then neither refills the line from the employee nor empties the job.
    line_.TAGNO = intPrevTAGNO = v("TAGNO").toInteger();
    line_.CONO = intPrevCONO = v("CONO").toInteger();
    line_.PCTAG = intPrevPCTAG = v("PCTAG").toInteger();
    line_.CCTAG = intPrevCCTAG = v("CCTAG").toInteger();
    line_.WCTAG = v("WCTAG").toInteger();
    // Brought to single precision, the type of the line's PAYRATE, so the stored rate is held the
    // same way as one computed here.
    line_.PAYRATE = qvSingle(v("PAYRATE").toDouble());
    line_.JOBNO = strPrevJOBNO = v("JOBNO").toString();
    line_.PETAG = v("PETAG").toInteger();
    boxes_[f_.TAGNO]->setText(qvPadInt(line_.TAGNO, 5));
    boxes_[f_.CONO]->setText(qvPadInt(line_.CONO, 2));
    boxes_[f_.JOBNO]->setText(line_.JOBNO);
    boxes_[f_.CREW]->setText(qvPadInt(v("CREW").toInteger(), 3));
    boxes_[f_.COSTCODEA]->setText(v("COSTCODEA").toString());
    boxes_[f_.COSTCODEA + 1]->setText(v("COSTCODEB").toString());
    boxes_[f_.COSTCODEA + 2]->setText(v("COSTCODEC").toString());
    boxes_[f_.PCODE]->setText(v("PCODE").toString());
    boxes_[f_.CCODE]->setText(v("CCODE").toString());
    boxes_[f_.ST]->setText(hoursText(v("ST").toDouble()));
    boxes_[f_.ST + 1]->setText(hoursText(v("OT").toDouble()));
    boxes_[f_.ST + 2]->setText(hoursText(v("DT").toDouble()));
    boxes_[f_.FDATE]->setText(v("FDATE").toString());
}

void LaborLineWindow::collectLine()
{
    auto text = [this](int f) { return boxes_[f]->text(); };
    // Only what stands in boxes is gathered. The tags for position, class and period are left as
    // the checks set them, so the checks have to run first.
    line_.FDATE = qvFormatDate(text(f_.FDATE));
    // Made from the formatted date: 03/04/2024 gives 20240304, the form in which dates sort as
    // text.
    line_.LDATE = qvMakeDateKey(line_.FDATE);
    line_.TAGNO = typedInteger(text(f_.TAGNO)).value_or(0);
    line_.CONO = typedInteger(text(f_.CONO)).value_or(0);
    line_.CREW = typedInteger(text(f_.CREW)).value_or(0);   // every number box passed CheckNumber
    line_.JOBNO = jobKey(text(f_.JOBNO));
    // The codes are formatted by the groups in memory, so these must be the ones of the line's
    // job, as CheckJOBNO and CheckCOSTCODE see to.
    line_.COSTCODEA = costKey(0, text(f_.COSTCODEA));
    line_.COSTCODEB = costKey(1, text(f_.COSTCODEA + 1));
    line_.COSTCODEC = costKey(2, text(f_.COSTCODEA + 2));
    line_.PCODE = text(f_.PCODE).left(6);
    line_.CCODE = text(f_.CCODE).left(6);
    line_.ST = rt::kinds::hoursValue(text(f_.ST));
    line_.OT = rt::kinds::hoursValue(text(f_.ST + 1));
    line_.DT = rt::kinds::hoursValue(text(f_.ST + 2));
}

bool LaborLineWindow::takeLineTags(const QString& lineTagField, std::int32_t& lineTag)
{
    // Both tags before anything is written; without either nothing is saved.
    lineTag = qvGetNewTag(strDATAPATH, lineTagField, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    // A tag of 0 means that none could be had. If the card's tag fails after this one was taken,
    // the method still answers false, and lineTag holds a number that must not be used.
    if (lineTag == 0) return false;
    line_.TCTAG = qvGetNewTag(strDATAPATH, QStringLiteral("TCTAG"), QStringLiteral("MAIN"), QStringLiteral("SYSTAGS"), 0);
    return line_.TCTAG != 0;
}

bool LaborLineWindow::typedBox(int field)
{
    // The range is tested before the box, so a field number of 0 or a field without a box simply
    // counts as not typed.
    return field > 0 && field < int(boxes_.size()) && boxes_[field] && entryBinding().typed(boxes_[field]);
}

QStringList LaborLineWindow::typedFields()
{
    QStringList fields;
    // One typed box can stand for several stored fields: the tags and keys derived from it are
    // saved with it, or the row would hold a new code beside an old tag.
    auto with = [&](int field, std::initializer_list<const char*> names) {
        if (!typedBox(field)) return;
        for (const char* n : names) fields.append(QString::fromLatin1(n));
    };
    with(f_.TAGNO, {"TAGNO"});
    with(f_.CONO, {"CONO"});
    with(f_.JOBNO, {"JOBNO"});
    with(f_.CREW, {"CREW"});
    with(f_.COSTCODEA, {"COSTCODEA"});
    with(f_.COSTCODEA + 1, {"COSTCODEB"});
    with(f_.COSTCODEA + 2, {"COSTCODEC"});
    with(f_.PCODE, {"PCODE", "PCTAG"});
    // a new employee brings the class, and the class its workers'-compensation class
    with(f_.CCODE, {"CCODE", "CCTAG", "WCTAG"});
    // Typing both employee and class names CCTAG and WCTAG twice; after the duplicates are removed
    // the list is TAGNO, CCODE, CCTAG, WCTAG. Fields outside this common set, such as TASK or
    // PAYRATE, are not named here.
    with(f_.TAGNO, {"CCTAG", "WCTAG"});
    with(f_.ST, {"ST"});
    with(f_.ST + 1, {"OT"});
    with(f_.ST + 2, {"DT"});
    with(f_.FDATE, {"FDATE", "LDATE", "PETAG"});
    fields.removeDuplicates();
    return fields;
}

QString LaborLineWindow::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Labor Item?");
}

QString LaborLineWindow::saveRow(Recordset& rs, bool adding)
{
    const QString bookmark = InGridWindow::saveRow(rs, adding);
    // An edit writes only some fields, so the row may hold another user's changes beside them.
    // Reading it back makes line_ equal to the row, and a time card written from line_ then agrees
    // with it. An added line needs no such step.
    if (!adding) {
        rs.setBookmark(bookmark);
        line_ = rt::kinds::storedLaborLine(rs, line_.workOrder);
    }
    return bookmark;
}

QString LaborLineWindow::EntryName(Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    // Date and document are added only when they are not empty, so the shortest form is "Labor
    // line of employee 123" and a dated one goes on with " on 03/04/2024".
    QString name = QStringLiteral("Labor line of employee %1").arg(v("TAGNO").toInteger());
    if (const QString date = v("FDATE").toString().trimmed(); !date.isEmpty()) name += QStringLiteral(" on ") + date;
    if (const QString doc = DocumentName(); !doc.isEmpty()) name += QStringLiteral(" of ") + doc;
    return name;
}

void LaborLineWindow::deleteRecord(Recordset& rs)
{
    // The card goes first because its tag is read from the line's row, which has to be current
    // still. A line without a card is deleted just the same.
    rt::kinds::deleteTimeCard(rsTCLIST, qvNullCheck(rs[QStringLiteral("TCTAG")]).toLong());
    rs.remove();
}
