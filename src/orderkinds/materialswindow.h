#pragma once
// The materials window of an order (a repair order's parts, a work order's materials): the order's
// material lines, eight rows by fourteen columns that scroll sideways by whole columns, with Add,
// Edit, Delete and View opening a line window modeless, and a purchase-order fill mode whose
// commands choose a purchase order (by typed number, by vendor, from all) whose items become lines.
//
// A window derives from it, builds its header frame and gives its columns and buttons
// (buildGrid, setMaterialCommands), opens its tables in its load (openMaterialTables, then
// loadMaterialLines), and says what is particular: the order's tag, the line window, the upload
// and the guards of its commands.
//
// Contract:
// - Columns count from 1: 1 line type ("P" for a line of a purchase order, else "K"), 2 the first
//   item column, 3 quantity, 4 unit, 5 description, 6 unit price, 7 unit factor, 8 amount, 9 to 11
//   cost codes A to C, 12 date, 13 the second item column, 14 purchase-order number. The item
//   columns show the named fields of the line's INVENTORY item, blank without one.
// - The window tag is taken at the end of the load. Before a line window opens, the line's tag is
//   noted as the hot tag; at the next activation a hand-back (action 1) makes the line of the hot
//   tag current (the neighbour noted by Delete for -1, none for 0, the first line for a tag gone),
//   on the last row when the page was full, and reads the list again.
// - Closing drops the window tag and tells the opener's window tag (action 1, the order's tag).
// - An upload that fails stores none of the purchase order's lines: the failure is shown in the
//   processing-error box and the list read again.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>

class QScrollBar;

class MaterialsWindow : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID;
    std::int16_t intParentWINTAG = 0;
    std::int32_t lngDBTAG = 0, lngUSERTAG = 0, lngSESSION = 0;
    int lngMAINHeight = 0, lngMAINWidth = 0;

    // One column of the grid: its cells and heading (names, caption) at `left`, `width` (twips).
    struct Column {
        const char* cells;
        const char* heading;
        const char* caption;
        int left;
        int width;
        int align;
    };
    // The columns an order gives of its own: 2 to 5 (the first item column, quantity, unit,
    // description) and 13, 14 (the second item column, purchase-order number). The line type (1)
    // and unit price to date (6 to 12) stand alike in every order's grid.
    struct OwnColumns {
        std::array<Column, 4> front;
        std::array<Column, 2> back;
    };
    // What a kind of order keeps its lines in and shows of them.
    struct Lines {
        QString table;             // RGTROMAT
        QString listIndex;         // the order's lines
        QString tagIndex;          // one line by its tag
        QString lineTag;           // the tag field of a line
        QString orderTag;          // the order's tag field
        QString itemFields[2];     // INVENTORY fields of columns 2 and 13
        bool breaksAsBlanks;       // a line break in SHORTDESC shows as a blank
        bool stayInFillOnCancel;   // a cancelled search leaves the fill mode on
    };

protected:
    MaterialsWindow(const QString& name, const Lines& lines);

    // ---- building (constructor)
    // The heading cell of the marker column, the marker cells, the fourteen columns, the browse
    // strip, the column scroll bar HScroll1 and its scroll.
    void buildGrid(const OwnColumns& own);
    // Buttons in the bottom row: where each is kept, its name, caption, left and width.
    struct Command {
        rt::ui::CommandButton** button;
        const char* name;
        const char* caption;
        int left;
        int width;
    };
    void addCommands(std::initializer_list<Command> commands);
    // The commands of the list and of the fill mode; `extras` are shown and hidden with the list's.
    void setMaterialCommands(rt::ui::CommandButton* add, rt::ui::CommandButton* edit, rt::ui::CommandButton* del,
                             rt::ui::CommandButton* view, rt::ui::CommandButton* poFill, rt::ui::CommandButton* exit,
                             rt::ui::CommandButton* poEnter, rt::ui::CommandButton* poNoSearch,
                             rt::ui::CommandButton* vendorSearch, rt::ui::CommandButton* fillCancel,
                             const QList<rt::ui::CommandButton*>& extras = {});
    rt::ui::Label* heading(int column) const { return heads_[size_t(column - 1)]; }

    // ---- the load
    // Opens "CVLRGT.mdb", "CVLBNW.mdb" and "MAIN.mdb" in workspaces of their own with INVENTORY,
    // POLIST, RQILIST, VENDORS and JOBLIST. Throws rt::db::Error.
    void openMaterialTables();
    // The order's job: its bookmark (" " when missing) and, when found, the cost-code headings
    // named " " + the job's group names.
    void findJob(std::int16_t cono, const QString& jobno);
    // The lines of the order, the window loaded and its tag taken. Throws rt::db::Error.
    void loadMaterialLines();

    // ---- hooks
    virtual std::int32_t OrderTag() const = 0;
    // Opens the line window for `mode` ("A", "E", "D", "V") on the line of `lineBookmark` (" " for
    // Add), to report to `intWINTAG` and hand back `lineTag`.
    virtual void OpenLineWindow(const QString& mode, const QString& lineBookmark, std::int32_t lineTag) = 0;
    // The guard of the fill commands: 'F' entering the fill mode, 'C' its Cancel, 'N' the typed
    // number. Refused: the focus goes back to the list.
    virtual bool FillAllowed(QChar step)
    {
        (void)step;
        return true;
    }
    // The lines of the purchase order of `poBookmark`: the bookmark of the first one written, " "
    // for none. A failure is thrown as rt::db::Error; a refusal inside the write is shown after
    // its rollback and sets `refused`.
    virtual QString UploadItems(const QString& poBookmark, bool& refused) = 0;
    // Closing, when the load completed: what the order keeps of its lines.
    virtual void OrderClosing() {}
    // Closing: the window's own recordsets and workspaces given back.
    virtual void ReleaseTables() {}

    // ---- ListWindow
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void OpenRecordWindow(QChar mode) override;

    void cmdView_Click();
    // Leaves the fill mode, puts the focus on the list and reads it again on the line of
    // `bookmark`, on the top row (a line just made here); nothing is read for a blank bookmark.
    void ShowNewLine(const QString& bookmark);
    void ShowFillMode(bool fill);

    rt::db::Workspace wksCVLRGT, wksBNW, wksMAIN;
    rt::db::Database dbCVLRGT, dbBNW, dbMAIN;
    rt::db::Recordset rsINVENTORY, rsPOLIST, rsRQILIST, rsVENDORS, rsJOBLIST;
    QString strJobBookmark = QStringLiteral(" ");
    rt::ui::CommandButton* cmdExitButton = nullptr;
    std::int16_t intWINTAG = 0;
    bool bolLOADED = false;

private:
    std::int32_t lineTag(const QString& bookmark);
    void OpenLineEntry(const QString& mode, const QString& lineBookmark);
    void cmdPOFill_Click();
    void cmdFillCancel_Click();
    void cmdPOEnter_Click();
    void cmdPONOSearch_Click();
    void cmdSearchbyVendor_Click();
    void UploadPOItems(const QString& poBookmark);
    // After a search of the fill mode: back to the list's commands unless a cancelled search
    // keeps the fill mode.
    void searchEnded();

    Lines lines_;
    std::array<rt::ui::ControlArray<rt::ui::Label>, 14> grid_;
    std::array<rt::ui::Label*, 14> heads_{};
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    QScrollBar* HScroll1 = nullptr;
    QList<rt::ui::CommandButton*> listCommands_, fillCommands_;
    QString strNEXTBookmark = QStringLiteral(" ");
    QString strRowItem2;   // the second item column of the line being drawn
    std::int32_t lngHOTTAG = 0;
    bool bolACTIVATED = false;
};
