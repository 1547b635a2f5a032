#pragma once
// "Rate Codes": the one-character rate codes of one company in RATECODES of "CVLRGT.mdb", each with
// a description and an invoice unit, on the in-grid browse window under a company selector. The
// company is remembered per user and job site ("CONO" of RGTSETTINGS); leaving the selector stores
// it and starts the list again from the company's first code, changed or not. Codes are stored
// upper-cased; deleting one looks at no other table.

#include "kinds/ingrid.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwCoNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmRGTRC01 : public InGridWindow {
    Q_OBJECT
public:
    frmRGTRC01();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override { return intCONO != 0; }
    QString RangePrompt() const override { return QStringLiteral("Select Company Number First."); }
    int RangePromptColumn() const override { return 2; }
    bool mayBegin(RecordMode action) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;

private:
    void CheckRATECODE();
    void CheckRCNAME();
    void CheckUOM();
    void companyChosen();
    // The company's name, then the list from its first code.
    void StartGrid();

    rt::ui::bwCoNumber* bwCoNumber1;
    rt::ui::Label* lblRowTop;
    rt::ui::Label* lblHRATECODE;
    rt::ui::Label* lblHDesc;
    rt::ui::Label* lblHUOM;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRATECODE;
    rt::ui::ControlArray<rt::ui::Label> lblRCNAME;
    rt::ui::ControlArray<rt::ui::Label> lblUOM;
    rt::ui::TextBox* txtRATECODE;
    rt::ui::TextBox* txtRCNAME;
    rt::ui::TextBox* txtUOM;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Database dbMAIN;
    rt::db::Database dbUSER;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsSettings;
    std::int16_t intCONO = 0;
    QString strCONAME;
};
