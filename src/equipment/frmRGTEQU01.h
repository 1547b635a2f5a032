#pragma once
// "Equipment List": every row of EQUIPMENT ("CVLRGT.mdb") in equipment-number order, sixteen rows
// at a time in the in-grid form (no marker column; the cursor row in yellow; "End of List" and
// "List is Empty." in the Description column), with the category and subcategory names of the
// current equipment above the grid.
//
// Add, Edit, Delete and View open a record window (frmRGTEQU02) modeless; the list learns through
// its window tag what that window did and shows the equipment it names at its next activation.
// Besides these: a clone of the current equipment (numbered "CLONE", serial number one blank), a
// quick change of its crew typed over the grid, a find by tag number (frmRGTEQU04), a search by
// equipment number and the equipment prints (frmRGTEQU03). A clone that can draw no tag adds no row.
// The crew change is a record of the record window (kinds/recordwindow.h): a crew box left as it
// showed writes nothing, and one that another user's change of the crew since, or delete, refuses
// stays open with the typing, showing their crew where the user typed none.

#include "core/listwindow.h"
#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTEQU01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTEQU01();

    QString strDATAPATH;
    QString strUSERPATH;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void OpenRecordWindow(QChar mode) override;
    void PrintList() override;
    void ExitList() override;
    void RowPainted(int row, bool onBar) override;

private:
    void OpenEquipmentRecord(int mode);
    void CmdView_Click();
    void cmdFind_Click();
    void cmdSearch_Click();
    void cmdClone_Click();
    void cmdCREW_Click();
    void txtCREW_LostFocus();
    void EndCrewEdit();
    // Shows the equipment of the bookmark on row 0 of the grid.
    void ShowOnTop(const QString& bookmark);

    rt::ui::ControlArray<rt::ui::Label> lblCREW;
    rt::ui::Label* lblCATNAME;
    rt::ui::Label* lblSCNAME;
    rt::ui::TextBox* txtCREW;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdView;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdFind;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdCREW;
    rt::ui::CommandButton* cmdClone;
    rt::ui::CommandButton* CmdExit;

    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsEQUIPMENT;   // seeks, crew edit and clone, apart from the grid's walk
    rt::db::Recordset rsCATCODES;
    rt::db::Recordset rsSUBCATS;
    rt::db::Recordset rsFUELTYPES;
    std::int16_t intWINTAG = 0;
    QString strBookmarkAfterDelete = QStringLiteral(" ");
    bool bolActivated = false;
    bool bolCrewEdit = false;
    bool bolWriteOnLeave = false;
    rt::kinds::RecordWindow crewEdit_;   // the crew box over the row of rsEQUIPMENT
};
