#pragma once
// "Print Customer Information": the customers of CUSTOMERS in the job site's "CVLRGT.mdb" as data
// sheets (one portrait page per customer: the customer the list had current, or every customer in
// name order) or as the landscape customer list (35 rows a page). The window makes one printout in
// its life: once one starts, its three print commands are gone for good. Reads only.
//
// A bookmark that no longer names a customer (deleted since the list opened the window) counts as
// no current customer.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QString>

class frmRGTCUS3 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTCUS3(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strCUSBookmark = QStringLiteral(" ");

    void PrintData();
    void PrintDataBar(const QString& label, const QString& value);
    void FillText();

protected:
    void Report_Load() override;
    void Report_Unload() override;
    // "&Max View" does nothing until the printout is shown.
    bool Report_Validate() override { return false; }
    void Report_Run() override;
    void Report_AfterResize() override { HidePrintCommands(); }

private:
    enum class Printout { DataSheets,
                          List };
    void cmdDataSheet_Click();
    void cmdPrintAll_Click();
    void cmdPrintReport_Click();
    void start(Printout printout);
    void HidePrintCommands();
    void PrintCustomerList();
    void PrintListHeading();
    void printListRow(const QString* texts);

    rt::ui::CommandButton* cmdPrintReport;
    rt::ui::CommandButton* cmdDataSheet;
    rt::ui::CommandButton* cmdPrintAll;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsCUSTOMERS;
    bool bolLoaded = false;
    Printout printout_ = Printout::List;
    QString strFirstBookmark;
    QString strLastBookmark;
    bool bolPageStarted = false;
    bool bolHeadingNeeded = true;
    int x_ = 0, y_ = 0;
    QString strReportTitle;

    // The texts of the current customer.
    struct CustomerText {
        QString number, name, address1, address2, cityStateZip, phone, fax, contact, email, remarks;
    } text_;
};
