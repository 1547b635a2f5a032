#pragma once
// The code-table grid: a list window over one table of "MAIN.mdb" limited to the company and job
// (or the company alone) chosen in a selector above the rows, with an in-place edit line whose
// fields are checked as they are left. Locations, crews and default crews are configurations of it.
//
// A window derives from CodeTableWindow, builds its controls and hands them over as for any list
// window, names its selector (setPairSelector or setCompanySelector), its table and index
// (setCodeTable) and, when it searches, its Search button; it then overrides the list hooks it needs
// (cells, edit boxes, the fields written, the delete question, print) and FindRecord.
//
// Contract:
// - Load opens workspace "wksMAIN" with "MAIN.MDB" of strDATAPATH (COLIST, JOBLIST and the table)
//   and "wksUSER" with "CVLUSER.mdb" of strUSERPATH (CWLSETTINGS); OpenMore may open more or refuse
//   the load. Any failure goes to the load-error box and leaves only the exit button.
// - The selection is remembered per job site (lngDBTAG) in CWLSETTINGS: "CONOPAIR" and "JOBNOPAIR"
//   for a pair, "CONO" for a company (in the module id's table instead when the window asks with
//   setSettingsOfModule). It is stored only when the selector is left, or a row is picked in its
//   lookups, with a valid selection that differs from the one loaded; the list is then loaded
//   again. Closing stores nothing.
// - Add, Edit and Delete need a valid selection in the selector (its own box refuses), and Edit and
//   Delete a record under the bar ("No Active Record."). D and the Delete key always ask for Delete.
// - S and the Search button hand over to FindRecord; a row found stands on row 0.
// - Update runs the open row's checks (checkFields) before it reads the error box, so a field that
//   never had the focus is judged too.

#include "core/listwindow.h"
#include "kinds/modulesettings.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

namespace rt::ui {
class bwErrorBox;
class bwCoNumber;
class bwCoJobNumber;
}   // namespace rt::ui

class CodeTableWindow : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;         // in: job-site folder
    QString strUSERPATH;         // in: user folder
    QString strUSERNAME;         // in
    QString strMODULEID;         // in
    std::int32_t lngDBTAG = 0;   // in: job-site tag, the key of the remembered selection

protected:
    explicit CodeTableWindow(const QString& name);

    // ---- building the grid (constructor): the headers, row cells, edit boxes and command buttons
    // in the grid's looks, at places in twips
    rt::ui::Label* addHeader(const QString& name, int left, int top, int width, const QString& caption,
                             bool centred);
    // `rows` labels (kRows unless given), row 0 at `top`, each next row 270 lower.
    rt::ui::ControlArray<rt::ui::Label> addRowCells(const QString& name, int left, int top, int width, bool centred,
                                                    int rows = kRows);
    rt::ui::TextBox* addEditBox(const QString& name, int left, int top, int width, int maxLength);
    rt::ui::CommandButton* addCommand(const QString& name, int left, int top, const QString& caption);
    static constexpr int kRows = 8;

    // ---- configuration (constructor)
    void setPairSelector(rt::ui::bwCoJobNumber* selector);
    void setCompanySelector(rt::ui::bwCoNumber* selector);
    // A table of another database of the job site ("CVLRGT.MDB") is opened there, in a workspace
    // of its own ("wks" + the file's base name), before OpenMore runs.
    void setCodeTable(const QString& table, const QString& index, const QString& database = QString());
    // The selection is remembered in the settings table of the module id (ModuleSettings), or of
    // the module given here whatever id the window is opened with.
    void setSettingsOfModule(const QString& moduleId = QString())
    {
        byModule_ = true;
        settingsModule_ = moduleId;
    }
    // The Search button (hidden while a row is edited); S then searches as well.
    void setSearchCommand(rt::ui::CommandButton* button);
    // The column (from 1) that shows the prompt for a selection.
    void setPromptColumn(int column) { promptColumn_ = column; }
    // The field-error list of the edit line (hidden until a field fails).
    void setFieldErrorBox(rt::ui::bwErrorBox* box);
    // Runs `check` when the box is left while the edit line is open.
    void onLostFocusWhileShown(rt::ui::TextBox* box, const std::function<void()>& check);
    // Runs `check` when the box is left while the edit line is open, and on every Update.
    void addFieldCheck(rt::ui::TextBox* box, std::function<void()> check);

    // ---- hooks
    // Load, after the databases are open: further recordsets; false fails the load (no message of
    // its own; the window has shown any).
    virtual bool OpenMore(const rt::db::Database& main)
    {
        (void)main;
        return true;
    }
    // Search: the bookmark of the chosen row, " " when none.
    virtual QString FindRecord() { return QStringLiteral(" "); }
    // The selected pair's job has been looked up (load, a new pair): `job` stands on its JOBLIST
    // row, or is null when the company or the job is not found; before the list is read.
    virtual void JobRead(rt::db::Recordset* job) { (void)job; }

    // ---- what the windows use
    std::int16_t intCONO = 0;
    QString strJOBNO = QStringLiteral(" ");
    QString strCONAME = QStringLiteral(" ");
    QString strJOBNAME = QStringLiteral(" ");
    const rt::db::Database& mainDatabase() const { return dbMAIN; }
    // The database of the table: "MAIN.mdb" unless setCodeTable named another.
    const rt::db::Database& codeDatabase() const { return codeDb_.isEmpty() ? dbMAIN : dbCODE; }
    // The workspace the rows are saved in: a table a check reads, opened there, is read inside the
    // save's transaction.
    rt::db::Workspace codeWorkspace() const { return codeDb_.isEmpty() ? wksMAIN : wksCODE; }
    // Shows or clears the message of field `field` for the box.
    void fieldError(rt::ui::TextBox* box, int field, const QString& message);
    void fieldPassed(rt::ui::TextBox* box, int field);
    // True when the selection holds another row with this code in `codeField` (the last key of the
    // main index): any row while adding, a row other than the one under the bar while editing.
    bool isDuplicate(const QString& codeField, const rt::db::Value& code);
    using ListWindow::isDuplicate;
    // The check of a numbered code's box (field `field`): blank fails with `blankMessage`; `read`
    // gives the number of the text, false failing with `badMessage`; the box is then rewritten as
    // the number right-justified in two; a duplicate (isDuplicate on `codeField`) fails with
    // `duplicateMessage`; otherwise the field's message goes.
    // A code another user stored meanwhile, which the table's unique index refuses at the write,
    // is refused in `duplicateMessage` too, not in the engine's words.
    void checkNumberCode(rt::ui::TextBox* box, int field, const QString& codeField,
                         const std::function<bool(const QString&, int&)>& read, const QString& blankMessage,
                         const QString& badMessage, const QString& duplicateMessage);
    // The duplicate check of a code typed (`code` for `codeField`): `message` fails field `field`
    // of the box when another row of the selection holds it; the save judges it again inside its
    // transaction (holdsInside), on the rows as they stand, where the table's index lets two rows
    // share a code. Answers whether it passed.
    bool checkNoDuplicate(rt::ui::TextBox* box, int field, const QString& codeField, const rt::db::Value& code,
                          const QString& message);
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    // The text without its leading and trailing blanks.
    static QString trimBlanks(const QString& text);
    // The text of a 16-bit number field without blanks ("5").
    static QString numberText(const rt::db::Field& field);

    // ---- list hooks
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override { return intCONO != 0; }
    QString RangePrompt() const override;
    int RangePromptColumn() const override { return promptColumn_; }
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void checkFields() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    bool pairMode() const { return pair_ != nullptr; }
    // Takes a valid selection and, when it changed, remembers it and loads its list.
    void selectionChosen();
    // The names of the selection, for the printed lists.
    void readNames();
    // Reads the names and loads the list from the selection's first record.
    void LoadSelection();
    rt::db::Value remembered(const QString& field);
    void remember(const QString& field, const rt::db::Value& value);
    void search();

    rt::ui::bwCoNumber* selector_ = nullptr;
    rt::ui::bwCoJobNumber* pair_ = nullptr;
    rt::ui::CommandButton* cmdSearch_ = nullptr;
    rt::ui::bwErrorBox* errors_ = nullptr;
    QList<std::function<void()>> checks_;
    struct HeldDuplicate {
        QPointer<rt::ui::TextBox> box;
        QString codeField;
        rt::db::Value code;
        QString message;
    };
    std::optional<HeldDuplicate> heldDuplicate_;   // the last code checkNoDuplicate judged
    QString table_;
    QString index_;
    int promptColumn_ = 2;
    std::int16_t loadedCONO_ = 0;
    QString loadedJOBNO_ = QStringLiteral(" ");

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Database dbMAIN;
    rt::db::Database dbUSER;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Recordset rsSettings;
    bool byModule_ = false;
    QString settingsModule_;
    rt::kinds::ModuleSettings moduleSettings_;
    QString codeDb_;
    rt::db::Workspace wksCODE;
    rt::db::Database dbCODE;
};
