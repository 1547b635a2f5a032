#pragma once
// The stored texts that printed documents carry (the addenda of rental agreements and of
// repair-order invoices, the remittance blocks of repair-order invoices): a list, an editor and a
// preview, written once here and configured per kind of text by a TextKind. A kind's windows are
// thin classes under their own names that hand their kind to these bases.
//
// - The list (TextListWindow) shows every row of the table eight at a time in tag order: a title
//   column, the start date (the key cell: a row without one takes no clicks) and "Yes"/"No" for
//   the default. Add, Edit, Delete and View open the kind's editor modeless; Edit and Delete first
//   take the record lock (table name = the table, key = the row's tag) and open nothing when the
//   row is locked. The list learns what an editor did through its window tag: at the next
//   activation after one closed it re-reads the table and shows the row the editor named (the
//   new-row slot for 0, the neighbour noted before a delete for -1, the first row for a tag that
//   is gone). Print previews the current row (modal); Set As Default either makes the current row
//   the only default or, for a kind whose default toggles, also turns it off again on the default
//   row. F10 shows the row's update history.
// - The editor (TextEditor) adds, edits, deletes or shows one row: a required title, an optional
//   start date (mm/dd/yyyy with its yyyymmdd key, 10 blanks each when none) and the body (one memo,
//   or a grid of single lines). The first save of a new row takes its tag from the counter of
//   RGTTAGS; when no tag can be had nothing is written and the window stays open. Closing, however
//   it happens, tells the list which row to show and releases the lock the list took for it. The
//   row is the record window's (kinds/recordwindow.h): a save writes only the boxes typed into and
//   is refused when another user (or program, past the list's lock) changed any field the editor
//   shows; the editor then shows their text beside the typing.
// - The preview (TextPreview) lays out one row while it loads: the trimmed title in Arial 28 bold,
//   the body lines in Arial 8 from 800 below it and 100 right of the left margin. On A4 paper the
//   margins are left 800 and bottom 300 and the title stands at (1100, 1000); otherwise margins of
//   500 and the title at (500, 500). A row that is gone fails the load.

#include "core/listwindow.h"
#include "kinds/recordwindow.h"
#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class TextEditor;
class TextPreview;

// Places of the list's controls (twips).
struct TextListLayout {
    int width, height;   // client area
    int headingTop, headingHeight;
    int left;   // the marker column; the others follow at fixed offsets
    int stripLeft;
    std::array<int, 7> stripTops;   // Home, Page Up, Up, action, Down, Page Down, End
    int stripHeight, actionHeight;
    int buttonTop;
    std::array<int, 7> buttonLefts;   // Add, Edit, Delete, View, Print, Set As Default, Exit
    std::array<int, 7> buttonWidths;
};

struct TextKind {
    QString table;      // also the table name of the record locks
    QString tagField;   // the row's tag; also its index and the counter field of RGTTAGS
    QString titleField;
    QString dateField;   // "mm/dd/yyyy" or 10 blanks
    QString keyField;    // "yyyymmdd" or 10 blanks
    QString defaultField;
    QStringList bodyFields;   // one: a memo; more: single lines, in columns of `linesPerColumn`
    int linesPerColumn = 0;
    QStringList columnHeadings;   // of the line columns, in the editor
    QString caption;              // the editor's (" - Add", ...) and the preview's (" Print Preview")
    QString listCaption;
    QString titleCaption;               // the editor's label of the title box ("Title:")
    QString titleHeading;               // the list's heading of the title column (" Title")
    QString titleEmpty;                 // the editor's message for a blank title
    QString blankTitle;                 // the preview's title for a blank one (empty: none printed)
    std::array<QString, 3> cellNames;   // the list's cell labels (without "lbl"): title, date, default
    bool defaultToggles = false;        // Set As Default on the default row leaves none
    bool centredTitle = false;          // the preview centres the title between the margins
    int editorWidth = 0, editorHeight = 0;
    const TextListLayout* list = nullptr;
    TextEditor* (*newEditor)() = nullptr;
    TextPreview* (*newPreview)() = nullptr;
};

// An addendum kind: a titled memo whose fields and list cells are named from one prefix ("RAN":
// RANTAG, RANTITLE, RANFDATE, RANLDATE, RANTEXT, RANDEFAULT), captioned `caption`. The layouts
// and the windows are the caller's to fill in.
TextKind addendumKind(const QString& prefix, const QString& table, const QString& caption);

// The layouts of the rental list and of the repair-order invoice lists.
extern const TextListLayout kRentalTextList;
extern const TextListLayout kInvoiceTextList;

class TextListWindow : public ListWindow {
    Q_OBJECT
public:
    TextListWindow(const QString& name, const TextKind& kind);

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    bool ListKey(int keyCode, int shift) override;
    // Records the hot tag and opens the editor; false (nothing opened) when the tag cannot be recorded.
    bool OpenRecordEditor(const QString& mode, const QString& bookmark) override;
    bool LockListRecord(std::int32_t tag) override;
    void UnlockListRecord(std::int32_t tag) override;
    void PrintList() override;
    QString CellText(int column, rt::db::Recordset& rs) override;

private:
    void cmdSetDefault_Click();

    const TextKind& kind_;
    rt::ui::ControlArray<rt::ui::Label> defaultCells_;   // the "Default?" column as the list shows it
    rt::ui::CommandButton* CmdExit = nullptr;
    std::int16_t intWINTAG = 0;
    bool bolActivated = false;
};

class TextEditor : public rt::ui::Form {
    Q_OBJECT
public:
    TextEditor(const QString& name, const TextKind& kind);

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strUpdateMode;   // "A", "E", "D" or "V"
    std::int16_t intWINTAG = 0;

    // The row (" " until a new text is stored) and its tag: in, the list's current row; out, the
    // row to show (the new tag after a saved add, -1 after a delete). The windows name them.
    QString strBookmark = QStringLiteral(" ");
    std::int32_t lngTag = 0;

    void CheckTitle();
    void CheckDate();
    // The save step of the mode (the delete in mode "D"); false when it was refused or cancelled.
    bool SaveText();
    rt::kinds::RecordWindow::Outcome deleteOutcome_ = rt::kinds::RecordWindow::Outcome::Done;   // of the last delete

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kTitle = 1,
                 kDate = 2 };
    void buildBody();
    bool isMemo() const { return kind_.bodyFields.size() == 1; }
    QString bodyText(int i) const;
    void setBodyText(int i, const QString& text);
    void AllowFieldEntry(QWidget* box);
    void cmdUpdateStay_Click();
    void cmdSaveAndExit_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();
    // "OK to Exit and Abandon Any Changes?" when there are changes; false keeps the window open.
    bool MayAbandon();
    void markChanged() { bolChanged = bolChanged || bolLoaded; }
    QWidget* fieldControl(int number) const { return number == kDate ? txtDate : txtTitle; }

    const TextKind& kind_;
    rt::kinds::RecordWindow record_;
    rt::ui::TextBox* txtTitle;
    rt::ui::TextBox* txtDate;
    QList<QWidget*> body_;
    rt::ui::CommandButton* cmdUpdateStay;
    rt::ui::CommandButton* cmdSaveAndExit;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;

    rt::db::Workspace wksRGT;
    rt::db::Database dbRGT;
    rt::db::Recordset rsText;
    bool bolLoaded = false;
    bool bolChanged = false;
    bool bolChangesAllowed = false;
    bool bolFirstKey = false;
    bool bolAbandonAsked = false;
    QString strFDATE = QString(10, u' ');
    QString strLDATE = QString(10, u' ');
    int lngNormalColor = 0;
    std::int32_t lngLockTag = 0;   // the row locked for Edit or Delete
};

class TextPreview : public ReportForm {
    Q_OBJECT
public:
    TextPreview(const QString& name, const TextKind& kind);

    QString strDATAPATH;
    QString strBookmark = QStringLiteral(" ");   // the row to show; the windows name it

protected:
    void Report_Load() override;
    void Report_Run() override;
    bool tallButtons() const override { return true; }
    // The preview keeps its design layout until the first Max View: the document is finished
    // while the window loads, before it has its frame, and the preview layout taken from that
    // height would put the buttons and labels over the page.
    void cmdBegin_Click() override;
    void Form_Resize() override;

private:
    const TextKind& kind_;
    rt::ui::Label* lblPaperSize;
    bool bolA4 = false;
    bool bolResizable = false;
};
