#pragma once
// "Report Viewer - Equipment": the data sheet of the list's current equipment, the data sheets of
// every equipment (one portrait page each, in equipment-number order), or the master equipment
// list (landscape, one line each). One report per window; reads only.
//
// A current item that was deleted after the list passed it counts as no current item. A printer
// problem leaves the window idle, so the first Exit closes it.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTEQU03 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTEQU03(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strEQUBookmark = QStringLiteral(" ");

    void PrintData();
    void PrintDataBar(const QString& caption, const QString& value);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Report_AfterResize() override;

private:
    void cmdReport_Click(int report);
    void HideReportCommands();
    void ReadEquipmentItem();
    void PrintMasterList();
    void PrintMasterHeader();

    rt::ui::CommandButton* cmdReport[3];

    rt::db::Workspace wksCVLRGT;
    rt::db::Workspace wksMAIN;
    rt::db::Recordset rsEQUIPMENT;
    rt::db::Recordset rsCATCODES;
    rt::db::Recordset rsSUBCATS;
    rt::db::Recordset rsFUELTYPES;
    rt::db::Recordset rsJOBLIST;
    int intReport = 0;
    bool bolPagePrinted = false;
    bool bolHeadingNeeded = true;
    QString strFirstBookmark = QStringLiteral(" ");
    QString strLastBookmark = QStringLiteral(" ");
    int x_ = 0, y_ = 0;

    // The item values.
    struct Item {
        QString tag, eqno, rname, make, model, type, year, serial, company, jobno, crew, ratecode;
        QString mobe, demobe, driver, costA, costB, costC;
        QString catCode, catName, subCode, subName, fuelCode, fuelName;
        QString captionA, captionB, captionC;
    } item;
};
