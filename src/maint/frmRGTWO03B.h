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
// - Edit shows the stored quantity and unit price in full, so a field left alone is saved as it
//   was. A blank date is stored blank. A line is only added under a tag taken for it.
// - Every Update in mode "A" adds one more line from the values shown; in mode "E" it rewrites the
//   same line (never POTAG or RQITAG). Delete asks first and removes the line alone.
// - An edit is saved against the line as the window loaded it (after each save, as saved): what
//   another user changed meanwhile in the fields left alone stands; a field both changed, or a
//   line deleted meanwhile, refuses the save with its message and the window stays open with the
//   typing kept. A delete of a line already deleted says so.

#include "repair/materiallinewindow.h"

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
    bool SaveRefused() const override;

private:
    enum Field { kUPCCODE = 1, kQTY = 2, kUNITPRICE = 4, kUNITFACT = 5, kCOSTCODEA = 6, kFDATE = 9 };
    void CheckUPCCODE();
    void CheckQTY();
    void CheckUNITPRICE();
    void CheckCOSTCODE(int group);
    void CheckFDATE();
    void SearchUPCCODE();
    void ShowStoredLine();
    void PrepareNewLine();
    void DeleteLine();

    rt::ui::TextBox *txtUPCCODE, *txtUNIT;
    rt::ui::CommandButton* cmdUPCCODESearch;

    std::int32_t lngISNTAG = 0, lngLoadISNTAG = 0;
    QString strFDATE, strLDATE;
    QString strUPCRestore;
    // The line as loaded for Edit or Delete, and how the messages name it.
    rt::db::LoadedRow loadedLine_;
    QString strLineWhat;
    bool bolSaveFailed = false;
};
