#pragma once
// "Equipment Maintenance Workorder - Material Line Item Data Entry": one material line of a work
// order (RGTWOMAT of "CVLRGT.mdb"), opened by the materials window for Add ("A"), Edit ("E"),
// Delete ("D") or View ("V"). The line may name an inventory item of the materials module by its
// UPC code, which then fills unit, description and price; the amount follows from quantity, unit
// price and unit factor. Closing tells the opener's window-tag row which line to show: the newest
// line's tag after adds, -1 after a delete, else the tag it was handed.
//
// Contract:
// - Checks run as a field is left; a failure shows when the next field is entered (the pending
//   field error) and again, in a fixed order, inside Update, which refuses while the error list
//   holds messages and writes nothing then.
// - Edit shows the stored quantity and unit price in full; a box left as it showed the line writes
//   nothing (the amount is written with its quantity, price or factor, the short description with
//   the description, the date key with the date). A blank date is stored blank. A line is only
//   added under a tag taken for it.
// - Every Update in mode "A" adds one more line from the values shown; in mode "E" it rewrites the
//   same line (never POTAG or RQITAG). Delete asks first and removes the line alone.
// - An edit is saved against the line as the window loaded it (after each save, as saved): another
//   user's change meanwhile to any field the window shows or computes refuses the save, naming
//   them by their captions, and the window stays open showing the line as stored now beside the
//   typing, the amount computed again from what it shows, for the next Update to check and write;
//   a line deleted meanwhile refuses the save with its message. A delete of a line already
//   deleted says so.

#include "orderkinds/materiallinewindow.h"

#include "kinds/recordwindow.h"

#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTWO03B : public MaterialLineWindow {
    Q_OBJECT
public:
    frmRGTWO03B();

    QString strWOMBookmark = QStringLiteral(" ");
    QString strWOFSTART;
    std::int32_t lngRGTWOTAG = 0;
    std::int32_t lngRGTWOMTAG = 0;

    rt::ui::Label *lblRGTWONO, *lblEQNO, *lblEQRNAME, *lblCONO, *lblCONAME, *lblJOBNO, *lblJOBNAME;

    // The save of the update buttons: the checks, then the line written (or deleted in mode "D").
    void SaveMaterialLine();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    QWidget* fieldControl(int number) const override;
    void SaveLine() override { SaveMaterialLine(); }

private:
    enum Field { kUPCCODE = 1,
                 kQTY = 2,
                 kUNITPRICE = 4,
                 kUNITFACT = 5,
                 kCOSTCODEA = 6,
                 kFDATE = 9 };
    void CheckUPCCODE();
    void CheckQTY();
    void CheckUNITPRICE();
    void CheckCOSTCODE(int group);
    void CheckFDATE();
    void SearchUPCCODE();
    // The line's row beyond what its bound boxes show: the item's UPC code, the amount, the dates
    // and the cost codes' names.
    void ShowStoredLine(rt::db::Recordset& rs);
    void PrepareNewLine();
    // The save's hooks: the checks (false refuses), the new line's tag, the fields that follow from
    // the boxes, the codes offered to the next line, the amount after another user's change.
    bool LineChecked();
    // The item of a UPC code (of any location): true with rsINVENTORY on it.
    bool upcFound(const QString& code);
    // Inside the save: the item and cost codes the checks found still stand, else the refusal.
    std::optional<rt::core::Refusal> LineHolds();
    bool TakeLineTag();
    void WriteLine(rt::db::Recordset& rs, bool adding);
    void LineSaved(bool adding);
    void LineReloaded();
    void DeleteLine();

    rt::ui::TextBox *txtUPCCODE, *txtUNIT;
    rt::ui::CommandButton* cmdUPCCODESearch;

    std::int32_t lngISNTAG = 0, lngLoadISNTAG = 0, lngNewTag = 0;
    QString strFDATE, strLDATE;
    QString strUPCRestore;
};
