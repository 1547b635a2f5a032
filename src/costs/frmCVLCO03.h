#pragma once
// "Print Company Numbers": every company of COLIST in the job site's "MAIN.mdb", in company-number
// order, in landscape, drawn while the window loads; the window is shown with the finished
// preview ("P" prints). Reads only.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QString>

class frmCVLCO03 : public ReportForm {
    Q_OBJECT
public:
    explicit frmCVLCO03(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strMODULEID;

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;   // PrintCompanyList

private:
    void PrintCompanyListHeader();

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    bool bolLoaded = false;
    bool bolPageStarted = false;
    bool bolHeaderNeeded = true;
    QString strModuleTitle;
    int x_ = 0, y_ = 0;
    int intTableOffset = 0;
};
