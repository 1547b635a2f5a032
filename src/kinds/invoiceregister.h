#pragma once
// The register of one kind of invoice (rental-agreement invoices, repair-order invoices): sixteen
// rows of invoice headers of "CVLRGT.mdb" in the order of one index, with an entry line laid over a
// row where a header is added or edited in place, and the commands both registers share: Search,
// Tag, Clear Tags and Invoice Status. A register derives from it, builds its controls with the
// helpers below (the shared ones into the members named here), and adds its own columns, checks,
// commands and where the list starts.
//
// Contract:
// - Fields 1 to 5 of the entry line are the invoice number, company, job, customer and invoice
//   date; a register numbers its further boxes from 6 (fieldBox, CheckField). A failing check
//   records a pending field error that shows when the next entry box is entered, or at once on
//   Update, which checks every box in order; Cancel drops a pending error as well as those shown.
// - The company and job first proposed are the ROCONO and ROJOBNO of the user's settings row of
//   this job site (lngDBTAG).
// - A new invoice whose tag cannot be drawn is not added (tag 0 names no invoice); the entry stays
//   open.
// - Tags are the user's TAGLIST rows "RGT", 1, <item code> of the job site; a batch status change
//   clears them. The five invoice statuses and their colours are the invoice status chooser's.

#include "kinds/documenttags.h"
#include "kinds/entryregister.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace rt::ui {
class bwErrorBox;
}
class InvoiceStatusChooser;

// What tells one kind of invoice register from another.
struct InvoiceRegisterKind {
    QString table;                 // the invoice headers
    QString tagField;              // the invoice's tag, drawn from RGTTAGS; also its index
    QString numberIndex;           // the index on INVNO
    QString listIndex;             // the order of the list
    QString itemCode;              // the tag-list kind
    QString document;              // "Rental Agreement Invoice", ... as the messages name it
    QString duplicateMessage;      // a number already taken
    QString unknownCustomerLead;   // what precedes the question marks of a customer not found
};

class InvoiceRegister : public EntryRegister {
    Q_OBJECT
public:
    void cmdTAGEM_Click();
    void cmdClearTags_Click();
    void cmdInvStatus_Click();
    void cmdSearch_Click();

protected:
    InvoiceRegister(const QString& name, const InvoiceRegisterKind& kind);
    ~InvoiceRegister() override;

    // ---- building (twips): headings at 975, 16 row cells from 1215 270 apart, boxes at rest at 5670
    // The controls every register has, in the same places: the columns from the row marks to the
    // invoice date with their boxes, the customer name and lookup of the entry line, the error box
    // and the commands Add to Invoice Status in the bottom row. A register adds its own columns
    // from left 8085 and its other commands.
    void buildSharedControls();
    // The list's columns: invoice number, company, job, customer number and invoice date, then the
    // register's own columns with boxes (fields 6, 7, ...), then customer name, amount and status.
    // A box stores its text as it stands, or what `stored` makes of it.
    struct OwnColumn {
        rt::ui::ControlArray<rt::ui::Label> cells;
        QString field;
        rt::ui::TextBox* box;
        RecordBinding::Stored stored = {};
    };
    void registerColumns(const QList<OwnColumn>& own);
    // After the controls are built: the row marks, the entry line's box events for fields 1 to
    // `fieldCount`, the customer lookups, the shared commands, tags and status colours.
    void wireRegister(int fieldCount);

    // ---- hooks of the register
    // The register's search dialog: a bookmark of the table, or blank.
    virtual QString SearchInvoice() = 0;
    // Browse Detail (the Space key).
    virtual void BrowseDetail() = 0;
    // The status chooser (the five statuses' own window).
    virtual std::unique_ptr<InvoiceStatusChooser> StatusChooser() const = 0;
    // After the shared tables are open, before the list is read (Form_Load).
    virtual void RegisterOpened() {}
    // Before the tables close (Form_Unload), when the load completed.
    virtual void RegisterClosing() {}
    // The check of one entry box, as the box is left and on Update; fields from 6 are the register's.
    bool CheckField(int field) override;
    rt::ui::TextBox* fieldBox(int field) const override;
    void FieldEntered(int field) override;

    // ---- ListWindow
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    void saved(bool adding) override;
    void RowPainted(int row, bool onBar) override;

    QString CellText(int column, rt::db::Recordset& rs) override;
    // The text of the register's own column `index` (from 1); default its field after a blank.
    virtual QString OwnCellText(int index, rt::db::Recordset& rs);

    bool CheckINVNO();
    bool CheckCONO();
    bool CheckJOBNO();
    bool CheckCUSNO();
    void lookup(int field);
    bool tagged(int row);
    // The item code's tags: untags all (UnTagEmAll).
    void UnTagEmAll();

    InvoiceRegisterKind kind_;

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblINVNO;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNAME;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblAMOUNT;
    rt::ui::ControlArray<rt::ui::Label> lblINVSTATUS;
    rt::ui::TextBox* txtINVNO = nullptr;
    rt::ui::TextBox* txtCONO = nullptr;
    rt::ui::TextBox* txtJOBNO = nullptr;
    rt::ui::TextBox* txtCUSNO = nullptr;
    rt::ui::TextBox* txtFDATE = nullptr;
    rt::ui::Label* lblDCUSNAME = nullptr;
    rt::ui::CommandButton* cmdCUSSearch = nullptr;
    rt::ui::CommandButton* cmdAdd = nullptr;
    rt::ui::CommandButton* cmdEdit = nullptr;
    rt::ui::CommandButton* CmdDelete = nullptr;
    rt::ui::CommandButton* CmdPrint = nullptr;
    rt::ui::CommandButton* cmdSearch = nullptr;
    rt::ui::CommandButton* cmdTAGEM = nullptr;
    rt::ui::CommandButton* cmdClearTags = nullptr;
    rt::ui::CommandButton* cmdInvStatus = nullptr;

    rt::db::Recordset rsINVOICES;   // look-ups by number and tag, beside the list's own
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Recordset rsTAGLIST;

    QList<rt::kinds::DocumentStatus> statuses_;
    // The status another user's change refused, offered again by the next Invoice Status.
    std::optional<std::int16_t> keptStatus_;
    std::int16_t intUSESTATUSCOLORS = 0;

    // The entry line's working values and what the boxes showed when entered.
    std::int16_t intCONO = 0;
    QString strJOBNO;
    std::int32_t lngCUSTAG = 0;
    QString strFDATE = QStringLiteral(" ");
    QString strLDATE = QStringLiteral(" ");
    std::int16_t intLastCONO = 0;
    QString strLastJOBNO;
    QString strLastCUSNO;
    std::int32_t lngNewTag = 0;
    // What Add offers.
    std::int16_t intAddCONO = 0;
    QString strAddJOBNO;
    QString strAddINVNO;

private:
    QList<QString> ownFields_;
};
