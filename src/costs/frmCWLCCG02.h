#pragma once
// "Print Group x Costcodes": one chosen printout of the cost codes of a group of a company's job, as
// the cost-code list hands them over: the list of the codes (landscape), the data sheet of the code
// under the list's bar, or the data sheets of every code of the job (portrait, one page each). The
// window makes one document; its report buttons do not come back once one is chosen. Reads only.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>

class frmCWLCCG02 : public ReportForm {
    Q_OBJECT
public:
    explicit frmCWLCCG02(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strMODULEID;
    QString strGroupID = QStringLiteral("A");
    std::int16_t intCONO = 0;
    QString strCONO;
    QString strCONAME;
    QString strJOBNO;
    QString strJOBNAME;
    // Bookmarks in the group's table: the first and last code of the job, the code under the bar.
    QString strBoundTop = QStringLiteral(" ");
    QString strBoundBot = QStringLiteral(" ");
    QString strCCBookmark = QStringLiteral(" ");
    // The trimmed headings of the list's code and invoicing columns.
    QString strCCNAME;
    QString strCLCNAME1;

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Report_AfterResize() override;

private:
    void cmdReport_Click(int report);
    void HideReportChoices();
    bool InRange();
    QString text(const QString& field);
    void PrintCostCodeList();
    void PrintListHeading();
    void PrintDataSheets(const QString& from, const QString& to);
    void PrintDataSheetLine(const QString& label, const QString& value, int advance);

    std::array<rt::ui::CommandButton*, 3> cmdReport{};

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCC;
    QString strTable;
    bool bolLoaded = false;
    int intReport = 0;
    QString strFrom, strTo;
    QString strModuleTitle, strReportTitle;
    bool bolFirstPageDone = false;
    bool bolNewPage = true;
    int x_ = 0, y_ = 0;
};
