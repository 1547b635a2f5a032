#pragma once
// "Company Numbers": the companies of the job site (COLIST of "MAIN.mdb"), eight rows at a time in
// company-number order, with a marker column. Add, Edit, Delete and View each open a company record
// window (frmCVLCO02) modeless; the list never writes COLIST itself. It learns what a record window
// did through its window tag: at the next activation after one closed, it re-reads the table and
// shows the company the record window named (the first company after a cancelled add, the
// neighbour after a delete) on the row of the old end mark, or the bottom row.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmCVLCO01 : public ListWindow {
    Q_OBJECT
public:
    frmCVLCO01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strMODULEID;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;

    bool ListKey(int keyCode, int shift) override;
    void OpenRecordWindow(QChar mode) override;
    void PrintList() override;
    QString CellText(int column, rt::db::Recordset& rs) override;

private:
    void OpenCompanyRecord(const QString& mode, const QString& bookmark);
    void CmdView_Click();

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblCONAME;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdView;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* CmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    std::int16_t intWINTAG = 0;
    QString strBookmarkAfterDelete = QStringLiteral(" ");
    bool bolActivated = false;
};
