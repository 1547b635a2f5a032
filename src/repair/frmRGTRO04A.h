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

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>

struct RepairOrderCaptions;

class frmRGTRO04A : public ListWindow {
    Q_OBJECT
public:
    frmRGTRO04A();

    QString strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID, strZYPPATH;
    QString strRGTROBookmark = QStringLiteral(" ");
    bool bolDIDEVOXREF = false;
    std::int16_t intSITETYPE = 0;
    std::int16_t intParentWINTAG = 0;
    std::int32_t lngDBTAG = 0, lngUSERTAG = 0, lngSESSION = 0, lngPROJTAG = 0, lngRGTROTAG = 0;
    int lngMAINHeight = 0, lngMAINWidth = 0;
    float sngROTMARKUP = 0;

    // Copies the captions of the opener's row into the header labels and shows the window
    // modeless at `left`, `top` (twips).
    void showFor(const RepairOrderCaptions& captions, int left, int top);

    // The header labels the opener fills from its row.
    rt::ui::Label *lblRGTRONO, *lblROTYPE, *lblCUSNO, *lblCUSNAME, *lblROCONO, *lblROJOBNO, *lblROFDATE,
        *lblSHORTINST, *lblROStatus;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool ActionAllowed(QChar action) override;
    void OpenRecordWindow(QChar mode) override;

private:
    bool CheckAccess();
    bool StatusLocked();
    void OpenLineEntry(const QString& mode, const QString& lineBookmark);
    // The list again, the line of `bookmark` selected on the top row (a line just made here).
    void ShowNewLine(const QString& bookmark);
    std::int32_t lineTag(const QString& bookmark);
    void cmdView_Click();
    // The purchase-order fill mode: its four buttons instead of the list's commands.
    void ShowFillMode(bool fill);
    void cmdPOFill_Click();
    void cmdFillCancel_Click();
    void cmdPOEnter_Click();
    void cmdPONOSearch_Click();
    void cmdSearchbyVendor_Click();
    void UploadPOItems(const QString& poBookmark);
    void cmdSearchbyKeyword_Click();

    static constexpr int kColumns = 14;
    std::array<rt::ui::ControlArray<rt::ui::Label>, kColumns> grid_;
    std::array<rt::ui::Label*, kColumns> heads_{};
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    QScrollBar* HScroll1;
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdView, *cmdPOFill, *cmdSearchbyKeyword, *cmdPOEnter,
        *cmdPONOSearch, *cmdSearchbyVendor, *cmdFillCancel, *cmdExit;

    rt::db::Workspace wksCVLRGT, wksBNW, wksMAIN, wksUSER;
    rt::db::Database dbCVLRGT, dbBNW, dbMAIN, dbUSER;
    rt::db::Recordset rsRGTROLIST, rsROTYPES, rsINVENTORY, rsPOLIST, rsRQILIST, rsVENDORS, rsJOBLIST, rsRGTSETTINGS;

    QString strJobBookmark = QStringLiteral(" ");
    QString strNEXTBookmark = QStringLiteral(" ");
    QString strRowUPCCODE;   // the UPC code of the item of the line being drawn
    std::int32_t lngHOTTAG = 0;
    std::int16_t intWINTAG = 0;
    bool bolLOADED = false;
    bool bolACTIVATED = false;
};
