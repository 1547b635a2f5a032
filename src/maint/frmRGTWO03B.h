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

#include "core/pendingerror.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
class FieldChecks;
}  // namespace rt::ui

class frmRGTWO03B : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTWO03B();
    ~frmRGTWO03B() override;

    QString strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID;
    QString strUpdateMode = QStringLiteral("V");
    QString strWOMBookmark = QStringLiteral(" ");
    QString strJobBookmark = QStringLiteral(" ");
    QString strWOFSTART;
    std::int16_t intWINTAG = 0;
    std::int32_t lngDBTAG = 0, lngUSERTAG = 0, lngSESSION = 0, lngRGTWOTAG = 0;
    std::int32_t lngRGTWOMTAG = 0;
    int lngMAINHeight = 0, lngMAINWidth = 0;

    rt::ui::Label *lblRGTWONO, *lblEQNO, *lblEQRNAME, *lblCONO, *lblCONAME, *lblJOBNO, *lblJOBNAME;

    // The save of the update buttons: the checks, then the line written (or deleted in mode "D").
    void SaveMaterialLine();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kUPCCODE = 1, kQTY = 2, kUNITPRICE = 4, kUNITFACT = 5, kCOSTCODEA = 6, kFDATE = 9 };
    void CheckUPCCODE();
    void CheckQTY();
    void CheckUNITFACT();
    void CheckCOSTCODE(int group);
    void CheckFDATE();
    void CalcAmount();
    void SearchUPCCODE();
    void SearchCOSTCODE(int group);
    void SetUpMode();
    void ShowStoredLine();
    void PrepareNewLine();
    bool EnterField(QWidget* box);
    void DeleteLine();
    void cmdCancel_Click();
    QWidget* fieldControl(int number) const;
    void clearError(QWidget* box, int field);

    rt::ui::TextBox *txtUPCCODE, *txtQTY, *txtUNIT, *txtUNITPRICE, *txtUNITFACT, *txtCOSTCODE[3], *txtFDATE;
    rt::ui::MemoBox* txtDESC;
    rt::ui::Label *lblDAmount, *lblCC[3], *lblDESC[3];
    rt::ui::CommandButton *cmdUpdateExit, *cmdCancel, *cmdUpdateStay, *cmdUPCCODESearch, *cmdCCSearch[3];
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::FieldChecks* checks_;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksCVLRGT, wksMAIN, wksBNW, wksCVLSYS, wksUSER;
    rt::db::Database dbCVLRGT, dbMAIN, dbBNW, dbCVLSYS, dbUSER;
    rt::db::Recordset rsRGTWOMAT, rsJOBLIST, rsCC[3], rsINVENTORY, rsSYSSETTINGS, rsRGTSETTINGS;

    bool bolChangesAllowed = false, bolDBOpened = false, bolLoaded = false;
    bool bolWholeQty = false, bolUpperCase = false, bolFactorInvalid = false, bolDescFirstKey = false;
    int lngNormalColor = 0;
    std::int16_t intCONO = 0;
    QString strJOBNO, strCCNAME[3], strCCTYPE[3];
    std::int16_t intCCSIZE[3] = {0, 0, 0};
    std::int32_t lngISNTAG = 0, lngLoadISNTAG = 0;
    double dblAMOUNT = 0;
    QString strFDATE, strLDATE;
    QString strUPCRestore;
    QString strCCRestore[3] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
};
