#pragma once
// "Job Cost Constants": the tax cost rate of one company and job for each period ending (JCLIST of
// "MAIN.mdb"), ten rows at a time in period order, added, changed and deleted in place. The pair is
// chosen in the selector above the rows and remembered for the user and job site in CWLSETTINGS,
// shared with the labor module's windows. The list opens with the pair's last constant current.
//
// A constant's date must be the last day of a period ending, and one pair has one constant per
// period ending. The rate is a percentage kept as a double below 100.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCWLJC01 : public ListWindow {
    Q_OBJECT
public:
    frmCWLJC01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;   // handed over, not used
    QString strMODULEID;   // handed over, not used
    std::int32_t lngDBTAG = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override { return intCONO != 0; }
    QString RangePrompt() const override { return QStringLiteral("Select Company/Job Number Pair First."); }
    int RangePromptColumn() const override { return 2; }
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void reloaded() override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

private:
    void LoadPair();
    // The selector has been left: a different valid pair is remembered and its constants loaded.
    void PairChosen();
    void CheckFEDATE();
    void CheckTAXCOST();
    void cmdPESearch_Click();

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::ControlArray<rt::ui::Label> lblFEDate;
    rt::ui::ControlArray<rt::ui::Label> lblTDATE;
    rt::ui::ControlArray<rt::ui::Label> lblTAXCOST;
    rt::ui::TextBox* txtFEDATE;
    rt::ui::CommandButton* cmdPESearch;
    rt::ui::Label* lblHTEMP;
    rt::ui::TextBox* txtTAXCOST;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Recordset rsPELIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsCWLSETTINGS;
    bool bolLoaded = false;

    std::int16_t intCONO = 0;
    QString strJOBNO = QStringLiteral(" ");
    std::int16_t intSavedCONO = 0;
    QString strSavedJOBNO = QStringLiteral(" ");
    QString strCONAME = QStringLiteral(" ");
    QString strJOBNAME = QStringLiteral(" ");
    std::int16_t intPETAG = 0;
};
