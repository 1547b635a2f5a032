#pragma once
// "Customers": the customers of CUSTOMERS in the job site's "CVLRGT.mdb", sixteen rows at a time in
// name order, with a marker column. Add, Edit, Delete and View open a customer record window
// (frmRGTCUS2) modeless; the list never writes the table itself. It learns what a record window did
// through its window tag: at the next activation after one closed, it re-reads the table and shows
// the customer the record window named (the end row for none, the neighbour in name order after a
// delete, the first customer for a tag that is gone) on the row of the end mark, or the bottom row.
// Search finds a customer and puts it on the top row; Print opens the customer print window.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTCUS1 : public ListWindow {
    Q_OBJECT
public:
    frmRGTCUS1();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    bool ListKey(int keyCode, int shift) override;
    bool OpenRecordEditor(const QString& mode, const QString& bookmark) override;
    void PrintList() override;
    QString CellText(int column, rt::db::Recordset& rs) override;

private:
    void cmdSearch_Click();

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNO;
    rt::ui::ControlArray<rt::ui::Label> lblNAME;
    rt::ui::ControlArray<rt::ui::Label> lblPHONE;
    rt::ui::ControlArray<rt::ui::Label> lblFAX;
    rt::ui::ControlArray<rt::ui::Label> lblCONTACT;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdView;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* CmdExit;

    std::int16_t intListWINTAG = 0;
    bool bolActivated = false;
};
