#pragma once
// "Repair Order - Materials": the material lines of one repair order (RGTROMAT of "CVLRGT.mdb"),
// eight rows by fourteen columns with a whole-column scroll. Add, Edit, Delete and View open a line
// window (frmRGTRO04B) modeless; the list learns which line it worked on through its own window
// tag at its next activation. Lines are also made from the items of a purchase order ("&Fill From
// a PO") and from a part found by the text search (frmRGTRO06). Closing writes the order's PARTS,
// Subtotal and TOTAL and tells the repair-order list, whose window tag the opener gives.
//
// Add, Edit, Delete, the purchase-order fill and the text search need the access item "RO02" and
// an order status other than "Uninvoiced", "Closed" or "Voided" (the status caption the opener
// copied); View needs neither. A stored line is never rewritten by showing it.

#include "orderkinds/materialswindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

struct RepairOrderCaptions;

class frmRGTRO04A : public MaterialsWindow {
    Q_OBJECT
public:
    frmRGTRO04A();

    QString strZYPPATH;
    QString strRGTROBookmark = QStringLiteral(" ");
    bool bolDIDEVOXREF = false;
    std::int16_t intSITETYPE = 0;
    std::int32_t lngPROJTAG = 0, lngRGTROTAG = 0;
    float sngROTMARKUP = 0;

    // Copies the captions of the opener's row into the header labels and shows the window
    // modeless at `left`, `top` (twips).
    void showFor(const RepairOrderCaptions& captions, int left, int top);

    // The header labels the opener fills from its row.
    rt::ui::Label *lblRGTRONO, *lblROTYPE, *lblCUSNO, *lblCUSNAME, *lblROCONO, *lblROJOBNO, *lblROFDATE,
        *lblSHORTINST, *lblROStatus;

protected:
    void Form_Load() override;

    std::int32_t OrderTag() const override { return lngRGTROTAG; }
    void OpenLineWindow(const QString& mode, const QString& lineBookmark, std::int32_t lineTag) override;
    bool FillAllowed(QChar step) override;
    QString UploadItems(const QString& poBookmark, bool& refused) override;
    // The order, as the lines that the fill and the search write hold it still stored, in `rgt`.
    RecordEdit::Document heldOrder(const rt::db::Database& rgt) const
    {
        return RecordEdit::documentOf(rgt, QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"), lngRGTROTAG,
                                      QStringLiteral("RGTRONO"), QStringLiteral("Repair Order"));
    }
    void OrderClosing() override;
    void ReleaseTables() override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;

private:
    bool CheckAccess();
    bool StatusLocked();
    void cmdSearchbyKeyword_Click();

    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdView, *cmdPOFill, *cmdSearchbyKeyword, *cmdPOEnter,
        *cmdPONOSearch, *cmdSearchbyVendor, *cmdFillCancel, *cmdExit;

    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTROLIST, rsROTYPES, rsRGTSETTINGS;
};
