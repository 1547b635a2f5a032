#pragma once
// "Shop Employees": the names of SHOPEMP in the job site's "CVLRGT.mdb", seven rows at a time in
// name order, added and changed in a box laid over the row, deleted after a question, and printed
// as a listing. A blank name or one that another row holds (compared without surrounding blanks)
// is flagged as the box is left, and Update refuses while it stands. Names are stored without
// surrounding blanks. Every activation after the first re-reads the table.

#include "core/listwindow.h"

#include "platform/ui/controls.h"

#include <QString>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTSE01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTSE01();

    QString strDATAPATH;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    bool ListKey(int keyCode, int shift) override;
    void checkFields() override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void PrintList() override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

private:
    void CheckEMPNAME();

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblEMPNAME;
    rt::ui::TextBox* txtEMPNAME;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;
};
