#pragma once
// "Customer Repair Order Cost Report" (" - Detailed" or " - Summary", bolSummaryMode): one
// customer's repair orders that are not voided ("Voided" in any letter case, blanks around it
// ignored) and dated in a range, unit number by unit number (index RGTROCUSTAG): one line per
// order (detailed) or per unit with its sums and the make and model of its last order counted
// (summary), and the totals line. With "Create Spreadsheet?" ticked the same lines go to a
// workbook in the user folder named after the report title (".xlsx"): the customer in A1, the
// range in A2, the headings in row 4, the lines from row 5 and the totals after them, every cell
// text, amounts of 0 as one blank. A workbook that cannot be saved is told ("Spread Sheet Not
// Generated") and the printed report stays.
//
// The three boxes (customer number, beginning and ending date) are checked as they are left,
// their errors gathered in bwErrorBox1; Begin runs the checks that have not run, compares the two
// dates again (a beginning date moved past an accepted ending date is refused too) and refuses
// while errors are held ("Errors Detected: ", titled "Cannot Continue"). A run remembers the two
// dates and the workbook choice.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <memory>

class QProgressBar;

namespace rt::ui {
class bwErrorBox;
class FieldChecks;
}   // namespace rt::ui
namespace rt::reports {
class SummaryWorkbook;
}

class frmRGTROCUSCOST : public ReportForm {
    Q_OBJECT
public:
    frmRGTROCUSCOST();
    ~frmRGTROCUSCOST() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    bool bolSummaryMode = false;

    const QString& reportTitle() const { return strReportTitle; }
    // The workbook's full path (as .xlsx).
    const QString& workbookPath() const { return strExcelFilePath; }

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;
    void Report_AfterResize() override;
    void CmdExit_Click() override;

private:
    void CheckCUSNO();
    void CheckBDATE();
    void CheckEDATE();
    void compareDates();
    void SearchCUSNO();
    void pickDate(rt::ui::TextBox* box, bool beginning);
    void ckbCreateExcel_Click();
    void PrintCostReport();
    void PrintCostHeading();
    // One line: the texts of the text columns and the three amounts, in the variant's columns.
    void printLine(const QStringList& texts, double labor, double parts, double amount, bool totals);
    void writeRow(const QStringList& texts, double labor, double parts, double amount, bool totals);

    rt::ui::TextBox* txtCUSNO = nullptr;
    rt::ui::TextBox* txtBDATE = nullptr;
    rt::ui::TextBox* txtEDATE = nullptr;
    rt::ui::CommandButton* cmdCUSSearch = nullptr;
    rt::ui::CommandButton* cmdDateSelectStart = nullptr;
    rt::ui::CommandButton* cmdDateSelectStop = nullptr;
    rt::ui::Label* lblCUSNAME = nullptr;
    rt::ui::Label* lblBTDATE = nullptr;
    rt::ui::Label* lblETDATE = nullptr;
    rt::ui::CheckBox* ckbCreateExcel = nullptr;
    rt::ui::Label* lblCExcelFileName = nullptr;
    rt::ui::Label* lblExcelFileName = nullptr;
    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    rt::ui::FieldChecks* checks_ = nullptr;

    rt::db::Workspace wksCVLRGT, wksUSER;
    rt::db::Database dbCVLRGT, dbUSER;
    rt::db::Recordset rsCUSTOMERS, rsRGTROLIST, rsRGTSETTINGS;
    bool bolLoaded = false;

    std::int32_t lngCUSTAG = 0;
    QString strCUSNO, strCUSNAME = QStringLiteral(" ");
    QString strLastSearchCUSNO;
    QString strBDate, strBKey, strEDate, strEKey;
    bool bolCheckedCUSNO = false, bolCheckedBDATE = false, bolCheckedEDATE = false;
    bool bolBDateValid = false, bolEDateValid = false;
    QString strReportTitle;
    QString strExcelFilePath;
    bool bolCreateExcel = false;
    int lngNormalColor = 0;

    // The run.
    int lngX = 0, lngY = 0, lngLeft = 0;
    bool bolHeadingDue = true, bolPageStarted = false;
    int intNextRow = 5;
    std::unique_ptr<rt::reports::SummaryWorkbook> book_;
};
