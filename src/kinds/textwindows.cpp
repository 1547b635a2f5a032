/*
 * Lists the stored texts of one table, edits one of them and previews it in print, with a TextKind
 * supplying the table, field names, captions and the makers of the editor and preview. The list
 * passes the editor a mode, a bookmark and its window tag; on unload the editor hands back the
 * text's tag under that window tag, and the list picks it up when it is activated again. The
 * preview reads the stored row, not the editor's boxes, so the editor saves a changed text before
 * showing it.
 */
#include "kinds/textwindows.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/utilitywrite.h"
#include "net/qvnet.h"
#include "net/qvwintag.h"
#include "platform/db/error.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

#include <algorithm>
#include <memory>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::kinds;

namespace {

// Eight rows from 480 twips end at 480 + 7 * 270 + 285 = 2655, above the buttons at 3015 and 2880
// in the two layouts. A ninth would end at 2925 and run into the buttons of the second.
constexpr int kRows = 8;
constexpr int kRowTop = 480;

}   // namespace

// The values go to the members of TextListLayout by position, so a member added or moved there has
// to be followed in both tables. The last two lists are the lefts and widths of the buttons in the
// order Add, Edit, Delete, View, Print, Set As Default, Exit: Add runs from 240 to 240 + 735 =
// 975, and Edit starts at 1035.
const TextListLayout kRentalTextList = {8370,
                                        3540,
                                        195,
                                        285,
                                        240,
                                        7890,
                                        {195, 480, 765, 1050, 2115, 2400, 2685},
                                        285,
                                        1065,
                                        3015,
                                        {240, 1035, 1830, 2625, 3420, 4215, 7425},
                                        {735, 735, 735, 735, 735, 1455, 735}};
const TextListLayout kInvoiceTextList = {8265,
                                         3480,
                                         240,
                                         255,
                                         195,
                                         7785,
                                         {255, 540, 825, 1125, 1800, 2085, 2370},
                                         285,
                                         675,
                                         2880,
                                         {195, 1035, 1875, 2715, 3555, 4410, 7305},
                                         {732, 732, 732, 732, 732, 1230, 732}};

TextKind addendumKind(const QString& prefix, const QString& table, const QString& caption)
{
    // The field names are the prefix plus a fixed ending: a prefix "AB" gives ABTAG, ABTITLE,
    // ABFDATE and so on. The list layout, the editor's size and the makers of the editor and
    // preview are not set here, and a TextListWindow dereferences the layout pointer as it is
    // built.
    TextKind k;
    k.table = table;
    k.tagField = prefix + QStringLiteral("TAG");
    k.titleField = prefix + QStringLiteral("TITLE");
    k.dateField = prefix + QStringLiteral("FDATE");
    k.keyField = prefix + QStringLiteral("LDATE");
    k.defaultField = prefix + QStringLiteral("DEFAULT");
    k.bodyFields = {prefix + QStringLiteral("TEXT")};
    k.caption = k.listCaption = caption;
    k.titleCaption = QStringLiteral("Title:");
    k.titleHeading = QStringLiteral(" Title");
    k.titleEmpty = QStringLiteral("Addendum Text Title is Empty.");
    k.blankTitle = QStringLiteral("NOTICE");
    // The order is title, start date, default mark. The list builds its label names from these
    // positions, so a change of order would put the wrong names on its columns.
    k.cellNames = {k.titleField, k.dateField, k.defaultField};
    return k;
}

// ---- the list -----------------------------------------------------------------------------------

TextListWindow::TextListWindow(const QString& name, const TextKind& kind) : ListWindow(name), kind_(kind)
{
    const TextListLayout& g = *kind.list;
    setCaption(kind.listCaption);
    setClientSize(g.width, g.height);
    setBackColor(this, kGrey);

    const QString lbl = QStringLiteral("lbl");
    // Neighbouring columns overlap by 15 twips, so that their borders fall together: the title
    // runs from 195 to 195 + 5370 = 5565, and the date starts at 5550.
    const int lefts[] = {g.left, g.left + 195, g.left + 5550, g.left + 6750};
    const int widths[] = {210, 5370, 1215, 840};
    const QString headNames[] = {QStringLiteral("lblRowTop"), QStringLiteral("lblH") + kind.cellNames[0],
                                 QStringLiteral("lblHNAME"), QStringLiteral("lblH") + kind.cellNames[2]};
    const QString headCaptions[] = {QString(), kind.titleHeading, QStringLiteral("Start Date"),
                                    QStringLiteral("Default?")};
    for (int i = 0; i < 4; ++i) {
        Label* l = addLabel(headNames[i], {lefts[i], g.headingTop, widths[i], g.headingHeight}, headCaptions[i]);
        headings({l});
        if (i != 1) l->setTextAlign(vbCenter);
    }
    auto column = [&](const QString& cellName, int i) {
        return addArray<Label>(cellName, kRows, rowPlaces(lefts[i], widths[i], kRowTop));
    };
    auto rowStart = column(QStringLiteral("lblRowStart"), 0);
    auto title = column(lbl + kind.cellNames[0], 1);
    auto date = column(lbl + kind.cellNames[1], 2);
    auto isDefault = column(lbl + kind.cellNames[2], 3);
    // Kept because cmdSetDefault_Click() reads from these labels whether the row was shown as the
    // default.
    defaultCells_ = isDefault;
    cells(rowStart, kHeading);
    for (const auto* c : {&title, &date, &isDefault}) cells(*c);
    for (const auto* c : {&rowStart, &date, &isDefault})
        for (Label* l : *c) l->setTextAlign(vbCenter);

    addNavigationStrip(g.stripLeft, g.stripTops, 240, g.stripHeight, g.actionHeight);

    static const char* const names[] = {"CmdAdd",   "CmdEdit",       "CmdDelete", "CmdView",
                                        "CmdPrint", "cmdSetDefault", "CmdExit"};
    static const char* const captions[] = {"&Add", "&Edit", "&Delete", "&View", "&Print", "&Set As Default", "E&xit"};
    CommandButton* b[7];
    for (int i = 0; i < 7; ++i)
        b[i] = addButton(QString::fromLatin1(names[i]), {g.buttonLefts[i], g.buttonTop, g.buttonWidths[i], 375},
                         QString::fromLatin1(captions[i]));
    CmdExit = b[6];
    b[5]->setToolTip(QStringLiteral("Turn Default On/Off"));

    // The start date is the key cell: a row without one takes no clicks.
    addColumn(date, kind.dateField);
    // The order of these calls sets the column numbers that CellText() works with, counted from 1:
    // date 1, title 2, default mark 3.
    addColumn(title, kind.titleField);
    addColumn(isDefault, kind.defaultField);
    setRowStart(rowStart);
    setRecordTagField(kind.tagField);
    setCommands(b[0], b[1], b[2], b[4], nullptr, CmdExit, {b[3], b[5]});
    // View and Set As Default are passed above only in the closing list of further buttons, so
    // their clicks are connected here.
    connect(b[3], &QPushButton::clicked, this, &TextListWindow::ViewListRecord);
    connect(b[5], &QPushButton::clicked, this, &TextListWindow::cmdSetDefault_Click);
}

void TextListWindow::Form_Load()
{
    // The window tag is drawn only when the list has loaded. It is the key under which the list
    // and its editor exchange the tag of the chosen text.
    if (LoadListWindow(QStringLiteral("wksRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.mdb"), kind_.table,
                       kind_.tagField, CmdExit))
        intWINTAG = qvSetWINTAG(strUSERPATH);
}

void TextListWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    qvDELWINTAG(strUSERPATH, intWINTAG);
    closeList();
}

QString TextListWindow::CellText(int column, Recordset& rs)
{
    // The title and the default mark need a form of their own; the date column falls through to
    // the base class.
    if (column == 2) return QStringLiteral(" ") + qvNullCheck(rs[kind_.titleField]).toString();
    if (column == 3) return qvNullCheck(rs[kind_.defaultField]).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    return ListWindow::CellText(column, rs);
}

bool TextListWindow::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeySpace:
    case vbKeyV:
        ViewListRecord();
        return true;
    case vbKeyF10:
        // The history belongs to a stored row, so the new-row slot, whose bookmark is blank, shows
        // none. The focus goes back to its holder either way.
        if (listLoaded() && qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        focusHolder();
        return true;
    default:
        return false;
    }
}

bool TextListWindow::LockListRecord(std::int32_t tag)
{
    // The answer is turned round: zero or false from qvLockRecord() makes this method answer true.
    // The unlock has to name the same tag, table and data path.
    return !qvLockRecord(tag, kind_.table, lngUSERTAG, strUSERNAME, lngSESSION, strDATAPATH);
}

void TextListWindow::UnlockListRecord(std::int32_t tag) { qvUnlockRecord(tag, kind_.table, strDATAPATH); }

bool TextListWindow::OpenRecordEditor(const QString& mode, const QString& bookmark)
{
    // The chosen tag is stored under the window tag before an editor is made. If that does not
    // answer 1, no editor opens and the caller gets false.
    if (qvSetHOTTAG(strUSERPATH, intWINTAG, hotTag()) != 1) {
        focusHolder();
        return false;
    }
    // The editor's members are filled before it is shown, because its Form_Load() takes the mode,
    // paths, bookmark and tag from them. The tag given here is also the one its unload releases
    // the record lock with.
    TextEditor* editor = kind_.newEditor();
    editor->strDATAPATH = strDATAPATH;
    editor->strUSERPATH = strUSERPATH;
    editor->strUSERNAME = strUSERNAME;
    editor->strUpdateMode = mode;
    editor->strBookmark = bookmark;
    editor->intWINTAG = intWINTAG;
    editor->lngTag = hotTag();
    editor->showChild(false);
    centreOnMain(editor, lngMAINHeight, lngMAINWidth);
    return true;
}

void TextListWindow::PrintList()
{
    // The new-row slot has no text to show.
    if (qvIsNotBlank(currentBookmark())) {
        std::unique_ptr<TextPreview> preview(kind_.newPreview());
        preview->strDATAPATH = strDATAPATH;
        preview->strBookmark = currentBookmark();
        preview->showModal();
    }
    focusHolder();
}

void TextListWindow::cmdSetDefault_Click()
{
    // The mark is changed only from a loaded list in View mode; in the other modes the click does
    // nothing.
    if (editMode() != RecordMode::View || !listLoaded()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    Recordset& rs = listRecordset();
    const QString current = currentBookmark();
    // A mark that toggles goes from what the list shows: another user's change of it since refuses.
    const int row = currentRow();
    // The cell's caption stands for what the user saw when clicking. A row outside the label array
    // counts as not being the default.
    const bool wasDefault =
        row >= 0 && row < defaultCells_.count() && defaultCells_[row]->caption().trimmed() == QLatin1String("Yes");
    // One default at a time: the marks change together or not at all.
    rt::core::runUtilityWrite(
        rs.workspace(), rt::core::TellFailure{[this](const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdSetDefault_Click()"), QString::number(e.number), e.description);
            if (e.number == rt::db::errc::ChangedSinceLoad) ReloadList();
        }},
        [&] {
            rs.setBookmark(current);
            // The stored mark is compared with the shown one inside the write, before anything is
            // changed. If the list shows "Yes" and another user has cleared the mark since, false
            // differs from true: the exception ends the write, the error is shown and the list is
            // loaded again.
            if (kind_.defaultToggles && qvNullCheck(rs[kind_.defaultField]).toBool() != wasDefault)
                throw changedSinceShown(rs, 3, QStringLiteral("text"));
            // Every row of the table is cleared, the chosen one included, so its new mark cannot
            // be worked out from the stored value after this loop; wasDefault carries the old
            // state across it.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                rs.edit();
                rs[kind_.defaultField].setValue(false);
                rs.update();
            }
            // The loop leaves the recordset past the last row, so the chosen text has to be found
            // again before it is edited.
            rs.setBookmark(current);
            rs.edit();
            // For a kind that toggles, a row shown as "Yes" gives !(true && true) = false and the
            // table is left without a default, while a row shown as "No" becomes the default. For
            // a kind that does not toggle, the result is true in both cases.
            rs[kind_.defaultField].setValue(!(kind_.defaultToggles && wasDefault));
            rs.update();
            return true;
        },
        {.flush = false, .edits = {&rs}});
    // The chosen row is named again before the reload, since the loop above moved the recordset
    // through the whole table.
    setCurrentBookmark(current);
    ReloadList();
    focusHolder();
}

void TextListWindow::Form_Activate()
{
    // The first activation is the opening of the list itself, when no editor has handed anything
    // back yet.
    const bool first = !bolActivated;
    bolActivated = true;
    ListWindow::Form_Activate();
    if (first || !listLoaded()) return;
    // A text that is gone gives way to the first.
    if (qvGetWINACTION(strUSERPATH, intWINTAG) == 1)
        ShowHandedBack(qvGetHOTTAG(strUSERPATH, intWINTAG), nextBookmark(), kind_.tagField, kind_.tagField);
    focusHolder();
}

// ---- the editor ---------------------------------------------------------------------------------

TextEditor::TextEditor(const QString& name, const TextKind& kind)
    : Form(name), kind_(kind),
      record_(*this,
              {.name =
                   [this](Recordset& rs) {
                       return QStringLiteral("The text \"%1\" of %2")
                           .arg(qvNullCheck(rs[kind_.titleField]).toString().trimmed(), kind_.caption);
                   },
               .fill = [this](Recordset& rs) { lngTag = qvNullCheck(rs[kind_.tagField]).toLong(); },
               .checks =
                   [this](bool) {
                       // The two checks file their errors in bwErrorBox1 and return nothing, so
                       // this hook answers true and it is the error box, registered in
                       // Form_Load(), that refuses the save. CheckDate() must run here for a
                       // second reason: it fills strFDATE and strLDATE, which the save then
                       // writes.
                       CheckTitle();
                       CheckDate();
                       return true;
                   },
               .prepareAdd =
                   [this] {
                       // No tag, no row: the counter has said why, and the text stays in the window.
                       const std::int32_t tag = qvGetNewTag(strDATAPATH, kind_.tagField, QStringLiteral("CVLRGT"),
                                                            QStringLiteral("RGTTAGS"), 0);
                       if (tag == 0) return false;
                       lngTag = tag;
                       return true;
                   },
               .writeRecord =
                   [this](Recordset& rs, bool adding) {
                       // Only an add stores the tag, the one prepareAdd has just drawn; an edited
                       // row keeps its own.
                       if (adding) rs[kind_.tagField].setValue(Value::longValue(lngTag));
                       // The date key is derived from the date box, so it is rewritten whenever
                       // that box was typed in. Skipping it then would leave the key on the old
                       // date.
                       if (adding || record_.binding().typed(txtDate)) rs[kind_.keyField].setValue(strLDATE);
                   },
               .writeDependents =
                   [this](Recordset& rs, bool adding) { cvlSetSaveInfo(rs, rs.lastModified(), strUSERNAME, adding); },
               .saved =
                   [this](bool adding) {
                       bolChanged = false;
                       if (!adding) return;
                       // After an add the window becomes the editor of the row it has just stored:
                       // the bookmark, the mode letter and the record's own mode all move to that
                       // row. A further Update then edits it, and the print preview finds it by
                       // strBookmark.
                       strBookmark = rsText.lastModified();
                       strUpdateMode = QStringLiteral("E");
                       record_.editAdded(strBookmark);
                   }})
{
    const int w = kind.editorWidth;
    const int h = kind.editorHeight;
    setCaption(kind.caption);
    setClientSize(w, h);
    setBackColor(this, kGrey);
    Label* title = addLabel(QStringLiteral("lbl") + kind.titleField, {150, 135, 1335, 255}, kind.titleCaption);
    Label* date = addLabel(QStringLiteral("lbl") + kind.dateField, {150, 540, 1335, 255}, QStringLiteral("Start Date:"));
    for (Label* l : {title, date}) l->setTextAlign(vbRightJustify);
    txtTitle = addTextBox(QStringLiteral("txt") + kind.titleField, {1560, 90, 6180, 330}, 34);
    txtDate = addTextBox(QStringLiteral("txt") + kind.dateField, {1560, 495, 1275, 330}, 34);
    for (TextBox* box : {txtTitle, txtDate}) box->setFont(QFont(QStringLiteral("Arial"), 9));
    // The body must exist before the binding loop further down, which walks body_ and would
    // otherwise bind nothing.
    buildBody();
    // The bottom row is measured back from this edge. Print ends at right - 2655 + 1455 = right -
    // 1200, 105 twips before Cancel, and the other buttons keep the same gap. The error box starts
    // at 225 and is at most right - 5760 wide, so it ends by right - 5535, 120 twips before
    // Update.
    const int right = w - 360;
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {225, h - 885, std::min(5400, right - 5760), 780});
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {right - 1095, h - 750, 1095, 375}, QStringLiteral("&Cancel"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {right - 2655, h - 750, 1455, 375},
                         QStringLiteral("&Print Preview"));
    cmdSaveAndExit = addButton(QStringLiteral("cmdSaveAndExit"), {right - 4215, h - 750, 1455, 375},
                               QStringLiteral("&Save and Exit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {right - 5415, h - 750, 1095, 375},
                              QStringLiteral("&Update"));
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    for (TextBox* box : {txtTitle, txtDate}) {
        onGotFocus(box, [this, box] { AllowFieldEntry(box); });
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        connect(box, &QLineEdit::textChanged, this, &TextEditor::markChanged);
    }
    // The checks run as a box is left, to show an error early, and again at the save, which can
    // come without the focus having left the box.
    onLostFocus(txtTitle, [this] { CheckTitle(); });
    onLostFocus(txtDate, [this] { CheckDate(); });

    // The boxes and the fields they show, named as the editor labels them; a body stored as one
    // blank shows none.
    RecordBinding& fields = record_.binding();
    fields.bind(RecordBinding::box(txtTitle), kind.titleField, RecordBinding::captionOf(title));
    // What is stored is strFDATE, the date as CheckDate() formatted it, not the text in the box.
    fields.bind(RecordBinding::box(txtDate), kind.dateField, RecordBinding::captionOf(date), RecordBinding::asText,
                [this](const QString&) { return Value(strFDATE); });
    // Declared as computed from the date, the key takes part in the test for another user's
    // changes although no box shows it.
    fields.computed(kind.keyField, RecordBinding::captionOf(date), {kind.dateField});
    auto bodyShown = [](const Value& v) {
        const QString text = v.toString();
        return text == QLatin1String(" ") ? QString() : text;
    };
    for (int i = 0; i < body_.size(); ++i) {
        // The casts hold because buildBody() chose the type of the boxes by the same isMemo()
        // test. Box i belongs to body field i, so both lists must keep the same order.
        const RecordBinding::Box box = isMemo() ? RecordBinding::box(static_cast<MemoBox*>(body_[i]))
                                                : RecordBinding::box(static_cast<TextBox*>(body_[i]));
        const QString label = isMemo() ? QStringLiteral("Text") : QStringLiteral("Line %1").arg(i + 1);
        fields.bind(box, kind.bodyFields[i], RecordBinding::label(label), bodyShown);
    }

    connect(cmdUpdateStay, &QPushButton::clicked, this, &TextEditor::cmdUpdateStay_Click);
    connect(cmdSaveAndExit, &QPushButton::clicked, this, &TextEditor::cmdSaveAndExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &TextEditor::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &TextEditor::cmdCancel_Click);
}

void TextEditor::buildBody()
{
    if (isMemo()) {
        // The memo ends at 915 + h - 1920 = h - 1005 for an editor of height h, 120 twips above
        // the error box at h - 885.
        auto* memo = addMemoBox(QStringLiteral("txt") + kind_.bodyFields[0],
                                {225, 915, kind_.editorWidth - 450, kind_.editorHeight - 1920});
        memo->setFont(QFont(QStringLiteral("Arial"), 8));
        onGotFocus(memo, [this, memo] {
            AllowFieldEntry(memo);
            // Set at each entry into the memo, so the first key is treated specially every time
            // the focus arrives, not just once per window.
            bolFirstKey = true;
            // Key preview is off while the memo has the focus, so the form does not take its keys
            // first; the lost-focus handler turns it on again for the other boxes.
            setKeyPreview(false);
        });
        onLostFocus(memo, [this] { setKeyPreview(true); });
        // Enter as the first key moves on; later ones start a new line.
        onKeyPress(memo, [this](int& keyAscii) {
            if (bolFirstKey) keyAscii = qvFilterKey(keyAscii, false, false);
            bolFirstKey = false;
        });
        connect(memo, &MemoBox::changed, this, &TextEditor::markChanged);
        body_ << memo;
        return;
    }
    // Lines in columns under bold headings, 345 twips apart.
    const int per = kind_.linesPerColumn;
    for (int c = 0; c < kind_.columnHeadings.size(); ++c) {
        Label* head = addLabel(QStringLiteral("lblHREM%1").arg(c + 1), {210 + 3540 * c, 990, 3210, 255},
                               kind_.columnHeadings[c]);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
    }
    for (int i = 0; i < kind_.bodyFields.size(); ++i) {
        // Lines fill one column from top to bottom before the next begins. With 10 lines a column,
        // i = 12 gives column 1 and place 2: left 210 + 3540 = 3750, top 1290 + 690 = 1980.
        // linesPerColumn must not be 0 for a kind that has lines, since it is the divisor.
        TextBox* line = addTextBox(QStringLiteral("txt") + kind_.bodyFields[i],
                                   {210 + 3540 * (i / per), 1290 + 345 * (i % per), 3210, 330}, 25);
        line->setFont(QFont(QStringLiteral("Arial"), 9));
        onGotFocus(line, [this, line] { AllowFieldEntry(line); });
        onKeyPress(line, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        connect(line, &QLineEdit::textChanged, this, &TextEditor::markChanged);
        body_ << line;
    }
}

QString TextEditor::bodyText(int i) const
{
    if (auto* memo = qobject_cast<MemoBox*>(body_[i])) return memo->text();
    return static_cast<TextBox*>(body_[i])->text();
}

void TextEditor::setBodyText(int i, const QString& text)
{
    if (auto* memo = qobject_cast<MemoBox*>(body_[i]))
        memo->setText(text);
    else
        static_cast<TextBox*>(body_[i])->setText(text);
}

void TextEditor::Form_Load()
{
    bwErrorBox1->setVisible(false);
    // Read before a check can colour the box, because this is the colour qvClearFieldError() is
    // given when an error is cleared.
    lngNormalColor = backColor(txtTitle);
    record_.setMode(strUpdateMode);
    // The locked tag is kept apart from lngTag, which becomes -1 after a delete, so that
    // Form_Unload() can still release the right record. Add and View set none.
    if (record_.mode() == RecordMode::Edit || record_.deleting()) lngLockTag = lngTag;
    try {
        wksRGT = rt::db::Workspace::create(QStringLiteral("wksRGT"));
        dbRGT = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        rsText = dbRGT.openRecordset(kind_.table);

        // The mode was set above, and showLooks() depends on it. In View the empty update caption
        // hides cmdSaveAndExit; in Delete the same button reads "&Delete".
        record_.setLooks(modeLooks(kind_.caption, QStringLiteral("&Save and Exit")), cmdSaveAndExit, cmdCancel);
        record_.showLooks();
        bolChangesAllowed = record_.changesAllowed();
        cmdUpdateStay->setVisible(bolChangesAllowed);
        cmdPrint->setVisible(bolChangesAllowed);
        // Adding and editing start in the title and Cancel comes last; otherwise Cancel comes first.
        QList<QWidget*> order{txtTitle, txtDate};
        order << body_ << cmdUpdateStay << cmdSaveAndExit << cmdPrint;
        if (bolChangesAllowed)
            order.append(cmdCancel);
        else
            order.prepend(cmdCancel);
        for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

        record_.setRecordset(&rsText);
        record_.setExitButton(cmdCancel);
        record_.setErrorBox(bwErrorBox1, [this](int number) { return fieldControl(number); });
        if (record_.adding()) {
            txtTitle->setText(QString(txtTitle->maxLength(), u' '));
            txtDate->setText(QString(txtDate->maxLength(), u' '));
            for (int i = 0; i < body_.size(); ++i) setBodyText(i, QString());
            record_.startAdd();
        } else {
            record_.load(strBookmark);
        }
        // This comes after the boxes are filled: until then the focus handler and both checks
        // return at once. bolChanged is cleared after the filling too, because setting the boxes
        // raises the same change signals as typing.
        bolLoaded = true;
        bolChanged = false;
        if (bolChangesAllowed)
            txtTitle->setFocus();
        else
            cmdCancel->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void TextEditor::AllowFieldEntry(QWidget* box)
{
    if (!bolLoaded) return;
    // the memo keeps its cursor where the click put it
    if (!qobject_cast<MemoBox*>(box) || !bolChangesAllowed) record_.enter(box);
}

void TextEditor::CheckTitle()
{
    if (!txtTitle->isVisible() || !bolLoaded) return;
    if (qvIsBlank(txtTitle->text()))
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtTitle, kTitle, kind_.titleEmpty);
    else
        qvClearFieldError(bwErrorBox1, lngNormalColor, txtTitle, kTitle);
}

void TextEditor::CheckDate()
{
    if (!txtDate->isVisible() || !bolLoaded) return;
    // Both texts start again as ten blanks. An empty box leaves them so, and that is accepted and
    // stored; an invalid date leaves them so as well, but files an error that stops the save.
    strFDATE = strLDATE = QString(10, u' ');
    if (qvIsNotBlank(txtDate->text())) {
        const QString display = qvFormatDate(txtDate->text(), 0, 0);
        if (qvIsBlank(display)) {
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtDate, kDate, QStringLiteral("Invalid Date."));
            return;
        }
        strFDATE = display;
        // The key is made from the formatted date rather than from the typed text, so the two
        // stored fields come from one and the same date.
        strLDATE = qvMakeDateKey(display, 0, QString());
    }
    // Setting the text raises the change signal and moves the cursor, so a date already in its
    // display form is left alone.
    if (txtDate->text() != strFDATE) txtDate->setText(strFDATE);
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtDate, kDate);
}

bool TextEditor::SaveText()
{
    if (record_.deleting()) {
        using Outcome = rt::kinds::RecordWindow::Outcome;
        // The outcome is kept in a member because the bool returned here cannot tell
        // cmdSaveAndExit_Click() why a delete did not go through.
        deleteOutcome_ = record_.remove(QStringLiteral("OK to Delete?"), QStringLiteral("Confirm Delete."));
        // gone, by this delete or another user's: the list drops it on close
        if (deleteOutcome_ == Outcome::Done || deleteOutcome_ == Outcome::Gone) lngTag = -1;
        return deleteOutcome_ == Outcome::Done;
    }
    // Any outcome but Done answers false, and the callers then leave the window open with what was
    // typed.
    return record_.update() == rt::kinds::RecordWindow::Outcome::Done;
}

void TextEditor::cmdUpdateStay_Click()
{
    // The first body box takes the focus after a save, so a kind needs at least one body field.
    if (SaveText()) body_[0]->setFocus();
}

void TextEditor::cmdSaveAndExit_Click()
{
    const bool deleting = record_.deleting();
    // A delete refused over another user's change leaves the window on the text as they left it,
    // to be checked and deleted again.
    if (SaveText() || (deleting && deleteOutcome_ != rt::kinds::RecordWindow::Outcome::Changed)) {
        // With the flag cleared, the unload does not ask about abandoning changes.
        bolChanged = false;
        unload();
    }
}

void TextEditor::cmdPrint_Click()
{
    // A new text not stored yet has nothing to preview: it is saved first, as a changed one is.
    if (bolChanged || qvIsBlank(strBookmark)) {
        if (MsgBox(QStringLiteral("OK to Save Changes Before Print Preview?"), vbYesNo | vbQuestion,
                   QStringLiteral("Confirm Save Changes.")) != vbYes)
            return;
        // A refused or failed save ends here, since the preview would show the text as it was
        // stored before.
        if (!SaveText()) return;
    }
    std::unique_ptr<TextPreview> preview(kind_.newPreview());
    preview->strDATAPATH = strDATAPATH;
    // For a text that was added a moment ago, the saved hook has already put the new row's
    // bookmark here.
    preview->strBookmark = strBookmark;
    preview->showModal();
}

bool TextEditor::MayAbandon()
{
    // bolChanged is true from the first change of a box until a save clears it, so an untouched
    // window closes without a question.
    if (!bolChanged) return true;
    if (MsgBox(QStringLiteral("OK to Exit and Abandon Any Changes?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirm Cancel.")) == vbYes)
        return true;
    txtTitle->setFocus();
    return false;
}

void TextEditor::cmdCancel_Click()
{
    if (!MayAbandon()) return;
    // Remembers that the question was answered with Yes, so that Form_QueryUnload() does not ask
    // it a second time.
    bolAbandonAsked = true;
    unload();
}

void TextEditor::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Closing by the frame asks as Cancel does, so typed text is not lost unasked.
    if (unloadMode == vbFormControlMenu && !bolAbandonAsked && !MayAbandon()) cancel = 1;
}

void TextEditor::Form_Unload(int& cancel)
{
    (void)cancel;
    // Hands lngTag back under the list's window tag: the tag of the text shown or added, or -1
    // once it is deleted. The list reads it in Form_Activate().
    qvUnloadWindow(strUSERPATH, intWINTAG, lngTag);
    // The recordset is let go before its database and workspace are closed.
    rsText = Recordset();
    if (bolLoaded) {
        dbRGT.close();
        wksRGT.close();
    }
    if (lngLockTag != 0) qvUnlockRecord(lngLockTag, kind_.table, strDATAPATH);
}

// ---- the preview --------------------------------------------------------------------------------

TextPreview::TextPreview(const QString& name, const TextKind& kind) : ReportForm(name), kind_(kind)
{
    setCaption(kind.caption + QStringLiteral(" Print Preview"));
    setClientSize(10350, 6750);
    addReportControls({240, 570, 9870, 5520}, {240, 6300, 5000, 255}, {8280, 6255, 975, 375},
                      {9360, 6255, 750, 375}, QStringLiteral("&Max View"));
    lblPaperSize = addLabel(QStringLiteral("lblPaperSize"), {240, 180, 5000, 255});
    setCancelButton(CmdExit);
    setOnePrintout(true);
}

void TextPreview::Report_Load()
{
    // The paper size comes first, because Report_Run() takes its margins and the title's place
    // from bolA4.
    bolA4 = qvShowPaperSize(*VSPrinter, *lblPaperSize);
    try {
        Report_Run();
    } catch (...) {
        // The run is given up before the exception goes on, so the caller still learns of the
        // failure but no half-made run remains.
        abandonRun();
        throw;
    }
}

void TextPreview::cmdBegin_Click()
{
    // Resizing stays off until this button is pressed with the report finished; before that,
    // Form_Resize() leaves the controls where they are.
    if (finished()) bolResizable = true;
    ReportForm::cmdBegin_Click();
}

void TextPreview::Form_Resize()
{
    if (bolResizable) ReportForm::Form_Resize();
}

void TextPreview::Report_Run()
{
    QString title;
    QStringList lines;
    {
        // The row is copied into local texts and the workspace closed before the printer is
        // touched, so the printing below works without the table.
        auto wksRGT = rt::db::Workspace::create(QStringLiteral("wksRGT"));
        auto rs = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")).openRecordset(kind_.table);
        rs.setBookmark(strBookmark);
        title = qvNullCheck(rs[kind_.titleField]).toString().trimmed();
        for (const QString& field : kind_.bodyFields) lines << qvNullCheck(rs[field]).toString();
        rs = Recordset();
        wksRGT.close();
    }
    // A kind may have no substitute title either. The title block below is then skipped, while the
    // body keeps its height on the page.
    if (title.isEmpty()) title = kind_.blankTitle;
    rt::report::ReportControl& v = *VSPrinter;
    if (v.Error() != 0) {
        MsgBox(QStringLiteral("Printer Problem Detected"), vbCritical, QStringLiteral("Printer Error"));
        // Stops the run before StartDoc(); endDocument() is still called, so this way out finishes
        // the run as the normal one does.
        bolContinue = false;
        endDocument();
        return;
    }
    v.setOrientation(0);
    v.setMarginLeft(bolA4 ? 800 : 500);
    v.setMarginTop(500);
    v.setMarginRight(500);
    v.setMarginBottom(bolA4 ? 300 : 500);
    v.StartDoc();
    bolRunning = true;
    const int titleTop = bolA4 ? 1000 : 500;
    v.setFontName(QStringLiteral("Arial"));
    if (!title.isEmpty()) {
        v.setTextAlign(kind_.centredTitle ? rt::report::taCenterTop : rt::report::taLeftTop);
        v.setFontSize(28);
        v.setFontBold(true);
        v.setCurrentX(bolA4 ? 1100 : 500);
        v.setCurrentY(titleTop);
        v.Text(title);
    }
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontSize(8);
    v.setFontBold(false);
    const int left = v.MarginLeft();
    // The margin itself moves, not just the current position, so every line after a line break
    // starts at the same indent. On A4 the body begins at 800 + 100 = 900 across and 1000 + 800 =
    // 1800 down, otherwise at 600 and 1300. The old margin is put back after the text.
    v.setMarginLeft(left + 100);
    v.setCurrentX(left + 100);
    v.setCurrentY(titleTop + 800);
    v.Text(lines.join(kCRLF));
    v.setMarginLeft(left);
    endDocument();
    lblProcess->setCaption(QStringLiteral("Report Ready to Print"));
}
