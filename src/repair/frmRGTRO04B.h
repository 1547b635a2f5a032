#pragma once
// "Repair Order - Material Line Item Data Entry": one material line of a repair order, opened by
// the materials window for Add, Edit, Delete or View. The part is drawn from the materials
// module's inventory by branch and UPC code or part number; the price follows from wholesale and
// markup, the amount from quantity, unit price and unit factor. Update posts the line's inventory
// transaction and writes the line as one (see materiallines.h); closing tells the opener's
// window-tag row which line to show (the new line's tag after a saved add, -1 after a delete).
//
// In: the public members below, set before the window is shown. Checks run as a field is left and
// again, in a fixed order, inside Update, which refuses while the error list holds messages.
//
// The line is a record of the record window (kinds/recordwindow.h): an edit writes only the boxes
// the user changed, the amount computed from quantity, unit price and unit factor, the unit price
// from wholesale and markup, and the posting follows the line as stored, all in one transaction of
// the lines' workspace, in which "CVLBNW.mdb" is open too. Another user's change meanwhile to any
// field the window shows or computes refuses the save ("Changed by Another User", naming the
// fields by their captions); the window then shows the line as stored now beside the typing, the
// price and amount computed again from what it shows, for the next Update to check and write.

#include "orderkinds/materiallinewindow.h"
#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTRO04B : public MaterialLineWindow {
    Q_OBJECT
public:
    frmRGTRO04B();

    QString strZYPPATH;
    QString strROMBookmark = QStringLiteral(" ");
    QString strROFDATE, strROTYPE;
    bool bolDIDEVOXREF = false;
    float sngROTMARKUP = 0;
    std::int16_t intSITETYPE = 0;
    std::int32_t lngPROJTAG = 0, lngRGTROTAG = 0;
    std::int32_t lngRGTROMTAG = 0;

    rt::ui::Label *lblRGTRONO, *lblRGTROTYPE, *lblCUSNO, *lblCUSNAME, *lblROCONO, *lblROJOBNO, *lblROFDATE;

    // The save of the two update buttons (public for the tests' sake of naming only).
    void UpdateMaterialLine();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    QWidget* fieldControl(int number) const override;
    void SaveLine() override { UpdateMaterialLine(); }
    bool SaveRefused() const override;

private:
    enum Field {
        kUPCCODE = 1,
        kILCCODE = 2,
        kPARTNO = 3,
        kQTY = 4,
        kWHOLESALE = 6,
        kMARKUP = 7,
        kUNITPRICE = 8,
        kUNITFACT = 9,
        kCOSTCODEA = 10,
        kCOSTCODEB = 11,
        kCOSTCODEC = 12,
        kFDATE = 13
    };
    void CheckILCCODE();
    void CheckUPCCODE();
    void CheckPARTNO();
    void CheckItem(rt::ui::TextBox* box, int field, const QString& index, const QString& emptyText,
                   const QString& missingText);
    void CheckQTY();
    void CheckWHOLESALE();
    void CheckMARKUP(bool saving = false);
    void CheckUNITPRICE();
    void CheckCOSTCODE(int group);
    void CheckFDATE();
    // The lookups of the "?" and "/" requests and the "=" buttons.
    void SearchILCCODE();
    void SearchItem(rt::ui::TextBox* box);
    // The cost-code check of the DidEvo cross-reference; false when the user declined.
    bool DidEvoVerified(const QString codes[3]);
    void FillItem();
    // The line's row beyond what its bound boxes show: the line's state, the branch and item codes,
    // the amount and the cost codes' names.
    void ShowStoredLine(rt::db::Recordset& rs);
    // The branch, UPC and part-number boxes of the line's branch and item.
    void ShowItemBoxes();
    void PrepareNewLine();
    void DeleteLine();
    void UnpostLine(rt::db::Recordset& rs);
    // Inside the write: the order's status lock, on the order as stored.
    std::optional<rt::core::Refusal> orderStatusRefusal();
    // What the branch, item and quantity checks find: the branch of a code, the item of a code of
    // the branch on `index`, the line's item (each true with its recordset on the row), and the
    // quantity check's words on that item's stock (empty: enough).
    bool locationFound(const QString& code);
    bool itemFound(const QString& index, const QString& code);
    bool lineItemFound();
    QString stockRefusal();
    // Inside the write: the status lock, then the branch, item, stock and cost codes the checks
    // found and the cross-referenced combination still stand, else the refusal.
    std::optional<rt::core::Refusal> LineHolds();
    // The save's hooks: the checks (false refuses), the new line's tag, the fields that follow from
    // the window's state, the posting and stamps, the hand-back, and the price and amount after
    // another user's change.
    bool LineChecked();
    bool TakeLineTag();
    void WriteLine(rt::db::Recordset& rs, bool adding);
    void PostLine(rt::db::Recordset& rs, bool adding);
    void LineSaved(bool adding);
    void LineReloaded();

    rt::ui::TextBox *txtILCCODE, *txtUPCCODE, *txtPARTNO, *txtUNIT, *txtWHOLESALE, *txtMARKUP;
    rt::ui::Label *lblILCNAME, *lblINACTIVE;
    rt::ui::CommandButton *cmdILCSearch, *cmdUPCCODESearch, *cmdPARTNOSearch;

    rt::db::Recordset rsILCLIST;
    rt::db::Recordset rsZYPCCXREF;   // in wksRGT, the line's workspace
    QString strPROJCODE, strPROJNAME, strSITETYPETEXT;
    bool bolDidEvoOK = true;
    bool bolInactive = false;
    std::int32_t lngILCTAG = 0, lngISNTAG = 0, lngLastISNTAG = 0, lngStoredISNTAG = 0, lngLoadILCTAG = 0;
    std::int32_t lngHeldISNTAG = 0;   // the item the row held as the save found it
    // The branch and item the boxes stood for before a save another user's change refused.
    std::int32_t lngTypedILCTAG = 0, lngTypedISNTAG = 0, lngTypedLastISNTAG = 0;
    QString strSavedBookmark;
    double dblQTY = 0, dblStoredQTY = 0, dblUNITPRICE = 0, dblPriceInForce = 0;
    float sngWHOLESALE = 0, sngRETAIL = 0, sngMARKUP = 0, sngAVAILABLE = 0;
    QString strFDATE;
    QString strEntryILCCODE, strEntryUPCCODE, strEntryPARTNO;   // the box's text when it got the focus
};
