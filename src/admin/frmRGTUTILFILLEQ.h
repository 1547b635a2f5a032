#pragma once
// "Fill Equipment List From a Spreadsheet": reads a range of rows of a workbook's first worksheet
// (one equipment item per row, twelve columns), checks each row's category, subcategory and fuel
// type against the job site's tables (offering to add a missing category or subcategory), gives it
// a new equipment tag and stages it in RGTEQUIPTEMP of the user's "CVLUSER.mdb", shown in an
// eight-row list. Once staged, the rows are added to the equipment master (EQUIPMENT of
// "CVLRGT.mdb") under their tags, or replace it numbered from 1 (UploadStagedItems).
//
// Contract:
// - One staging per opening; the staging table is emptied at its start. A declined question or
//   Cancel ends the run after the row in hand, and the rows staged so far can be uploaded. An
//   engine failure, a workbook that cannot be read or a company cell that is no whole number in
//   range ends it in the processing-error box, as does a tag the counter cannot give; nothing can
//   be uploaded then.
// - The staged rows are uploaded once (Add or Replace), all or nothing: the copy (for Replace the
//   emptying of the master before it and the tag counter after it) is one transaction, and after a
//   failure the master is as it was and both buttons are offered again. Replace is refused, naming
//   the table, while any table of the module database refers to an equipment tag (usage lines,
//   work orders, rental lines and rates, ...), since those rows would point at whichever new item
//   took their tag; it is judged again inside the transaction.
// - What a row's checks found holds when the row is written: a category or subcategory the user
//   agreed to add that another user added meanwhile is taken rather than added twice; the category
//   a subcategory is added under, and the category, subcategory and fuel type a row names as it is
//   staged and as the items land, are read again there (for the upload inside its transaction),
//   and one gone refuses in its check's words ("Cannot Find ..."), writing nothing.
// - A staged tag is never one the master holds already, whatever the counter says; one another
//   user's item took since refuses the Add in the window's words.
// - The spreadsheet box takes a typed path as it is, X included; "?" typed as its first character,
//   or "=", opens the file chooser. An X elsewhere is Cancel.
// - The workbook is read as data only; job numbers are staged in the job site's job-number form.
// - The window cannot close while a staging run lasts. The opener sets the public members and
//   shows the window modeless.

#include "core/listwindow.h"
#include "core/refusal.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace rt::workbook {
class WorkbookReader;
}

class frmRGTUTILFILLEQ : public ListWindow {
    Q_OBJECT
public:
    explicit frmRGTUTILFILLEQ(QWidget* parent = nullptr);

    QString strDATAPATH;   // in: the job-site folder
    QString strUSERPATH;   // in: the user folder holding "CVLUSER.mdb"

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void ExitList() override;
    bool mayBegin(RecordMode action) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void RowPainted(int row, bool onBar) override;

private:
    // The converted cells of one workbook row.
    struct Item;
    enum class RowEnd { Staged,
                        Declined,
                        NoTag };

    // The field checks; each shows its box and answers false on a failure.
    bool CheckSSNAME();
    bool CheckBROW();
    bool CheckEROW();
    bool CheckField(int field);
    void EnterField(int field, rt::ui::TextBox* box);
    void CheckAllFields();
    void SelectSpreadsheet();

    void cmdUpload_Click();
    void cmdCancel_Click();
    void cmdAdd_Click();
    void cmdReplace_Click();

    Item ReadItem(const rt::workbook::WorkbookReader& book, int row) const;
    RowEnd StageRow(const rt::workbook::WorkbookReader& book, int row);
    // The tag of the category (or subcategory) of the item, found or added; false when the user
    // declined it or no new tag could be drawn (*noTag then).
    bool CategoryTag(Item& item, bool& noTag);
    bool SubcategoryTag(Item& item, bool& noTag);
    bool FuelTypeTag(Item& item);
    // The item's category as its check found it gone (or its code now another tag's): the check's
    // refusal, none while it holds or when the item has none.
    std::optional<rt::core::Refusal> CategoryGone(const Item& item);
    // The same for the item's category, subcategory and fuel type, in that order.
    std::optional<rt::core::Refusal> ReferenceGone(const Item& item);
    // The staged row's tag held by an item of the master: the refusal of an Add, none when free.
    std::optional<rt::core::Refusal> TagTaken(rt::db::Recordset& staged);
    // A staged row's keys and tags, as its checks found them.
    static Item StagedItem(rt::db::Recordset& staged);
    void UploadStagedItems(bool replace);
    // The box "Cannot Replace" naming the table whose rows refer to equipment tags.
    void RefuseReplace(const QString& table);
    void ShowStagedState();

    rt::ui::TextBox* txtSSNAME;
    rt::ui::TextBox* txtBROW;
    rt::ui::TextBox* txtEROW;
    rt::ui::CommandButton* cmdSSSearch;
    rt::ui::CommandButton* cmdUpload;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdReplace;
    rt::ui::Label* lblCOMMENTS;
    rt::ui::Label* lblRNAME;

    rt::db::Workspace wksCVLRGT, wksUSER;
    rt::db::Database dbCVLRGT, dbUSER;
    rt::db::Recordset rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsFUELTYPES;

    QString strJOBNOTYPE = QStringLiteral("C");
    std::int16_t intJOBNOSIZE = 0;
    bool bolLoaded = false;
    bool bolSearchEnabled = false;
    bool bolValid = false;
    bool bolRunning = false;
    bool bolContinue = false;
    int intCurField = 1;
    std::int16_t intBROW = 0;
    std::int16_t intEROW = 0;
};
