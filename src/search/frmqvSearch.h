#pragma once
// The record search window: one table of one database shown twelve rows at a time in the order of
// the search column's index, confined to the rows that carry up to four fixed key values. The user
// types the beginning of a value (sought on the current index), pages, clicks a heading to search
// by that column, and chooses a row.
//
// Contract:
// - The opener sets the request members below, then loads and shows the window modally (qvSearch
//   does all of it). The window opens its own workspace, database and table at load and releases
//   them when it unloads.
// - strSelBookmark is the result: the bookmark text of the chosen row, or " " after Cancel, Escape,
//   or a choice of the empty line after the last row. Any recordset of the same table accepts it.
// - A request the window cannot serve (database, table, field, key field or start index missing, a
//   column list of more than seven entries) fails the load: the "Error Displaying Form" box, then
//   only CmdCancel is shown and only Cancel and Escape are answered.
// - Column lists are texts of "|"-separated entries, taken untrimmed; missing entries take their
//   defaults (" " for texts, 0 for numbers); numeric entries read the number at their start.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <array>
#include <cstdint>

class QScrollBar;

class frmqvSearch : public rt::ui::Form {
    Q_OBJECT
public:
    frmqvSearch();
    ~frmqvSearch() override;

    // ---- the request, set before the window loads
    QString strDATAPATH;   // folder of the database; blank: the current folder
    QString strDBNAME;     // database name without extension
    QString strTable;
    QString strColIName;   // index per column; blank: the column cannot be searched
    QString strColFName;   // field per column
    QString strColFType;   // type letter per column ("C" text, any other a number), then an optional format
    QString strColFSize;   // most characters typed while the column is searched
    QString strColHText;   // headings
    QString strColWidth;   // widths in twips; 0 leaves the column out
    QString strColAlign;   // 0 left, 1 right, 2 centred
    QString strCaption;
    QString strSearchTitle;
    std::int16_t intSearchCol = 1;   // start column, from 1
    rt::db::Value varIndexKey1, varIndexKey2, varIndexKey3, varIndexKey4;
    QString strIndexField1, strIndexField2, strIndexField3, strIndexField4;

    // ---- the result
    QString strSelBookmark = QStringLiteral(" ");

    static constexpr int kRows = 12;
    static constexpr int kCols = 7;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    struct Column {
        QString index = QStringLiteral(" ");
        QString field = QStringLiteral(" ");
        QString type = QStringLiteral(" ");
        QString format;   // display format; empty: the plain value
        std::int16_t size = 0;
        QString heading = QStringLiteral(" ");
        std::int32_t width = 0;
        std::int16_t align = 0;
        rt::db::Field bound;   // the recordset's field, when bound
    };
    enum class Move { Down,
                      Up,
                      PageDown,
                      PageUp,
                      Home,
                      End };

    // ---- the steps of the window
    void fillGrid(bool atLoad);
    void showPage();
    void showRow(int row);
    void clearRow(int row);
    void paintRow(int row, int colour);
    void shiftRows(bool up);
    void reposition();
    void moveSelection(Move m);
    void handleSearchKey(int keyCode, int shift);
    void typedSearch();
    void swapSearchColumn(int c);
    void selectRow(int r);
    void setSearchType(const QString& type);
    void applyPeriodEndingStart();

    // ---- the range and the recordset
    QString findFirstInRange();
    bool isInRange();
    // The bookmark `steps` rows forward (or back) from `from`, stopping at the end of the range.
    QString walk(const QString& from, int steps, bool forward, int* taken = nullptr);
    // Rows from `top` to `target` (at most twelve rows); -1 when it is not among them.
    int rowOf(const QString& top, const QString& target);
    bool moveOn(bool forward);   // a move that stops at either end instead of failing

    // ---- closing
    void choose();   // Select
    void cancel();   // Cancel, Escape
    void finish(const QString& result);
    // Runs a handler of the window (Form::handle) once its load has completed.
    template <class F>
    void guarded(const char* handler, F&& fn);

    QString cellCaption(int col, int row) const;
    rt::ui::Label* cell(int col, int row) const { return grid_[size_t(col)][row]; }

    // ---- controls
    rt::ui::Label* lblSearchTitle;
    rt::ui::Label* lblInstruct1;
    rt::ui::Label* lblInstruct2;
    rt::ui::Label* lblInstruct3;
    rt::ui::Label* lblInstructC;
    rt::ui::Label* lblSearch;
    rt::ui::ControlArray<rt::ui::Label> lblDisplay;
    std::array<rt::ui::Label*, kCols> lblHCOL{};
    std::array<rt::ui::ControlArray<rt::ui::Label>, kCols> grid_;
    rt::ui::CommandButton* cmdQVBHOME;
    rt::ui::CommandButton* cmdQVBPGUP;
    rt::ui::CommandButton* cmdQVBUPARROW;
    rt::ui::CommandButton* cmdQVBACTION;
    rt::ui::CommandButton* cmdQVBDNARROW;
    rt::ui::CommandButton* cmdQVBPGDN;
    rt::ui::CommandButton* cmdQVBEND;
    QScrollBar* hsbMAIN;
    rt::ui::CommandButton* CmdSelect;
    rt::ui::CommandButton* CmdCancel;

    // ---- state
    rt::db::Workspace ws_;
    rt::db::Database db_;
    rt::db::Recordset rs_;
    bool ready_ = false;   // the load completed
    std::array<Column, kCols> cols_;
    std::array<int, kCols> left_{};   // cell lefts in twips (row 0)
    std::array<rt::db::Value, 4> keyValue_;
    std::array<QString, 4> keyField_;
    std::array<rt::db::Field, 4> keyBound_;
    int keyCount_ = 0;
    QString curIndex_;
    QString searchType_;
    int maxLength_ = 0;
    int searchCol_ = 0;   // the column whose index, size and type govern the typed search
    QString typed_;
    QString bmFirst_ = QStringLiteral(" ");
    QString bmLast_ = QStringLiteral(" ");
    QString bmTop_ = QStringLiteral(" ");
    QString bmSel_ = QStringLiteral(" ");
    QString bmFirstCopy_ = QStringLiteral(" ");
    int hiRow_ = 0;
    bool colChange_ = false;
};
