#pragma once
// "Print Equipment Category Codes": one chosen printout of the categories of a company and job:
// the list of codes, the data sheet of the category under the category window's bar, the data
// sheets of every category (one beginning on each page), or the master list of categories with
// their subcategories, rate rows and dated rate sets; or the master list written as the workbook
// "Master List of Equipment Category and Subcategory Rates" in the user folder. "Print Rates?" adds
// the rate columns to the sheets and the printed master list (landscape); the workbook has them
// always. The report buttons do not come back once one is chosen. Reads only.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace rt::workbook {
class Worksheet;
}

class frmRGTCC02 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTCC02(QWidget* parent = nullptr);

    QString strDATAPATH;                           // in: job-site folder
    QString strUSERPATH;                           // in: user folder (the workbook)
    QString strCCBookmark = QStringLiteral(" ");   // in: the category under the list's bar
    QString strBoundTop = QStringLiteral(" ");     // in: the first and last categories of the pair
    QString strBoundBot = QStringLiteral(" ");
    std::int16_t intCONO = 0;   // in
    QString strJOBNO;           // in: as stored
    QString strCONAME;          // in
    QString strJOBNAME;         // in

    // The file the workbook is written to ("" until written).
    const QString& workbookPath() const { return strSSPath; }

    // One line of the data sheets and the master list: a rate row, one of its dated rate sets, or
    // the line of a category without subcategories; the texts of its 14 cells.
    struct RateLine {
        std::array<QString, 14> cells;
    };

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Report_AfterResize() override;
    void CmdExit_Click() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // The texts of the rates printed, by number (see fillRates).
    QHash<quint64, QString> rateTexts_;
    enum class Run { None,
                     List,
                     Data,
                     Master };
    void startRun(Run run);
    void PrintList();
    void PrintData();
    void PrintMaster();
    void SSPrintMaster();
    // The cells' widths, first left edge and bottom limit of the sheets or the master list.
    void setLayout(bool dataSheet);
    void HideReportButtons();
    // The categories of the pair from `from` (a bookmark) while `each` answers true, up to `stop`
    // (a bookmark; " " for the end of the pair).
    void forEachCategory(const QString& from, const QString& stop, const std::function<bool()>& each);
    void readCategory();
    // The lines of the current category in order; `take` takes each, `yield` runs after each dated
    // set, rate row and subcategory and answers false to stop. False when stopped.
    bool WalkCategoryRates(const std::function<void(const RateLine&)>& take, const std::function<bool()>& yield);
    void PrintListPage();
    bool PrintCategoryRates();
    void PrintRateLine(const RateLine& line);
    void PrintPageHeading();
    void PrintColumnHeadings();
    void PrintDataLine(const QString& strPrompt, const QString& strData, int lngMoveDown);
    void SSWriteRow(const RateLine& line);

    rt::ui::CommandButton* cmdDataSheet;
    rt::ui::CommandButton* cmdPrintAll;
    rt::ui::CommandButton* cmdPrintList;
    rt::ui::CommandButton* cmdPrintMaster;
    rt::ui::CommandButton* cmdGenerateSS;
    rt::ui::CheckBox* ckbPrintRates;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsCATCODES;
    rt::db::Recordset rsSUBCATS;
    rt::db::Recordset rsSCRATES;
    rt::db::Recordset rsSCRDETAIL;
    // The fields the walk reads, found once.
    struct WalkFields {
        rt::db::Field SUBCAT, SCNAME, SCTAG, RATECODE, FUELTYPE, ETYPE, SCDTAG, FDATE;
        std::array<rt::db::Field, 9> rowRates, setRates;
    } fld_;
    bool bolOpened = false;

    Run run_ = Run::None;
    bool bolPrintRates = false;
    bool bolDataSheet = false;
    bool bolPageStarted = false;
    bool bolNewPage = true;
    bool bolHeadings = true;
    bool bolContinued = false;
    bool bolWriting = false;
    int x_ = 0, y_ = 0;
    int intFirstLeft = 0;
    int intBottom = 0;
    std::array<int, 14> widths_{};
    QString strTitle;
    QString strStart = QStringLiteral(" ");
    QString strStop = QStringLiteral(" ");
    QString strCATCODE;
    QString strCATNAME;
    std::int16_t intCATTAG = 0;
    QString strListRows;
    int intListCount = 0;
    QString strSSPath;
    rt::workbook::Worksheet* wsMaster = nullptr;
    int intSSRow = 6;
    bool bolCategoryDue = false;
    bool bolButtonsGone = false;
};
