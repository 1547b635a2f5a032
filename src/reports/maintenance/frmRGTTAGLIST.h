#pragma once
// "Employee Selection ": the job site's list of maintenance employees whose time sheets are printed
// (TSTAGLIST of "CVLRGT.mdb"), eight rows at a time in the list's order, a row added or its tag
// changed in place and written at once, or deleted. A typed tag must name an employee of EMPLOYEE
// ("MAIN.mdb"); "?" or "/" typed first looks an employee up by name.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

class frmRGTTAGLIST : public ListWindow {
    Q_OBJECT
public:
    frmRGTTAGLIST();

    QString strDATAPATH;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;

private:
    // The tag check: false after its box, the focus back in the entry.
    bool CheckTAGNO();
    void FindEmployeeByName();

    rt::ui::ControlArray<rt::ui::Label> lblTAGNO;
    rt::ui::ControlArray<rt::ui::Label> lblRNAME;
    rt::ui::TextBox* txtTAGNO = nullptr;
    rt::ui::Label* lblTRNAME = nullptr;
    rt::ui::CommandButton* cmdAdd = nullptr;
    rt::ui::CommandButton* cmdEdit = nullptr;
    rt::ui::CommandButton* cmdDelete = nullptr;
    rt::ui::CommandButton* cmdUpdate = nullptr;
    rt::ui::CommandButton* cmdExit = nullptr;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsEMPLOYEE;
    bool bolLoaded = false;
    bool searchAllowed_ = false;
    std::int16_t tag_ = 0;
    QString name_;
};
