#pragma once
// The window of the earnings reports: what repair orders (or rental agreements) brought in set
// against what they cost in house. One frame serves every variant, configured by EarningsVariant
// (its name, title, customer field, spreadsheet setting); each report adds its body (RunBody).
//
// The window: an optional customer number (looked up in CUSTOMERS by CUSNO, upper-cased, with the
// customer search on "=" or a leading "?" or "/"), the begin and end dates (checked on leaving
// them: normalised, with their long texts; "=", "+" and "-" give today, the next and the previous
// day; "#" opens the calendar), "Create Spreadsheet?" and the error box that collects the field
// messages. The dates and the spreadsheet box are remembered in RGTSETTINGS (BDATE, EDATE and the
// variant's own setting), written by a Begin that goes ahead.
//
// Begin runs each field check that has not run yet and compares the two dates again (the begin
// date may have changed after the end date was checked), refuses with "Cannot Continue" and the
// list of messages while any is held, and otherwise starts the run: the dates, their keys and the
// spreadsheet choice are taken once, the document is started landscape (a printer problem leaves
// the window ready), the body runs, the document is ended (as stopped when the body was stopped)
// and the workbook, when one was started, is saved, also after a stop (not when the run found
// nothing: the previous workbook stays). A window makes one report;
// closing it from its frame during a run stops the run, and the window goes once it has ended.
//
// Databases, opened at load, each in its own workspace: "CVLRGT.mdb" (CUSTOMERS, RGTROLIST,
// RGTROLAB, RGTROMAT), "MAIN.mdb" (TCLIST and the payroll tables of the costing) and the user's
// "CVLUSER.mdb" (RGTSETTINGS). A failure at load is the load-error box; only Exit is left.

#include "print/reportform.h"
#include "reports/frame/summaryrun.h"

#include "equipment/laborburden.h"
#include "platform/db/engine.h"
#include "print/boxtable.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt::ui {
class bwErrorBox;
class CheckBox;
class CommandButton;
class Label;
class TextBox;
}   // namespace rt::ui

class QProgressBar;

struct EarningsVariant {
    QString name;    // the window's name
    QString title;   // caption and base report title
    bool customerField = false;
    const char* setting = "";   // the remembered "Create Spreadsheet?"
};

// The seven amounts of a repair order, a unit or the report.
struct EarningsAmounts {
    double retailLabor = 0, retailParts = 0, retailAmount = 0;
    double inLabor = 0, inParts = 0, inAmount = 0;
    double net = 0;
    EarningsAmounts& operator+=(const EarningsAmounts& o);
    std::vector<double> list() const
    {
        return {retailLabor, retailParts, retailAmount, inLabor, inParts, inAmount, net};
    }
};

class EarningsWindow : public ReportForm {
    Q_OBJECT
public:
    // Set by the opener before the window is shown.
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    bool bolSummaryMode = false;

    const QString& reportTitle() const { return strReportTitle; }
    const QString& workbookFile() const { return strExcelFileName; }
    // The workbook the run saved (empty when none).
    const QString& workbookSaved() const { return strWorkbookSaved; }

protected:
    EarningsWindow(const EarningsVariant& variant, QWidget* parent = nullptr);

    // The report in the started document; false when it stopped.
    virtual bool RunBody() = 0;
    // The variant's own tables, opened at the end of the load and closed first at unload.
    virtual void OpenTables() {}
    virtual void CloseTables() {}
    // Whether the costing warns of a missing job cost constant, position or compensation code.
    virtual bool warnsOnMissingCodes() const { return false; }

    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;
    void CmdExit_Click() override;

    // ---- for the bodies
    // Disables the fields and hides the search and calendar buttons for the window's life.
    void lockFields();
    // Walks the repair orders of customer `cusTag` unit by unit (RGTROCUSTAG): `order` is called
    // for each order taken (not voided, dated in the range) with its amounts, `unitDone` after
    // each unit with the unit's sums when one of its orders was taken. `roundCards`: each time
    // card's cost is taken rounded to cents, and the retail parts too. False when stopped.
    struct OrderInfo {
        QString unitNo, description, date, number, customerPO, status;
    };
    // The in-house labor (the burdened time cards of its labor lines) and parts (wholesale, else
    // the unit price, each line rounded to cents) of repair order `roTag`: its lines and time cards
    // are read under one read lock, then costed; the costing stops after the line in hand once a
    // stop is asked for.
    EarningsAmounts costOrder(std::int32_t roTag, bool roundCards);
    // The two halves of costOrder: the lines and cards read (under the caller's read locks), and
    // their costing, which may ask boxes and yields.
    struct Card {
        std::int16_t cono = 0, peTag = 0;
        QString jobNo;
        rt::equipment::BurdenLine line;
    };
    struct OrderLines {
        std::vector<Card> cards;
        std::vector<double> parts;
    };
    OrderLines readOrderLines(std::int32_t roTag);
    // The fields the walk and readOrderLines read, found by name once, when the tables are opened.
    struct OrderFields {
        OrderFields(rt::db::Recordset& ro, rt::db::Recordset& lab, rt::db::Recordset& tc, rt::db::Recordset& mat);
        rt::db::Field unitNo, date, status, roTag, make, model, fDate, number, customerPO, labor, parts, cusTag;
        rt::db::Field labRoTag, cardTag;
        rt::db::Field cono, jobNo, peTag, pcTag, ccTag, wcTag, tcTag, payRate, st, ot, dt, cardDate, timeCode;
        rt::db::Field matRoTag, wholesale, unitPrice, qty;
    };
    std::unique_ptr<OrderFields> fields_;
    EarningsAmounts costLines(const OrderLines& lines, bool roundCards);
    bool walkCustomer(std::int32_t cusTag, bool roundCards,
                      const std::function<void(const OrderInfo&, const EarningsAmounts&)>& order,
                      const std::function<void(const OrderInfo&, const EarningsAmounts&)>& unitDone);
    // The table of a report's lines in small Courier New cells, `indent` twips in from the left
    // margin, whose page heading every earnings report shares: the footer, the title centred, the
    // customer line when there is one, the date range, then the column title rows (each with its
    // widths; none: the columns' own).
    struct TitleRow {
        std::vector<QString> titles;
        std::vector<int> widths;
    };
    rt::print::BoxTable earningsTable(std::vector<rt::print::BoxColumn> columns, std::vector<TitleRow> titleRows,
                                      int indent = 0, const QString& customerLine = QString());
    // Where a repair-order report's line puts its amounts in the workbook (the first amount
    // column) and whether the page shows the status after them.
    struct OrderLineLayout {
        int bookAmountColumn = 0;
        bool pageStatus = false;
    };
    // The page's row of bands over a repair-order report's columns, whose seven amounts begin at
    // column `firstAmount` (0 the first): "Retail" over the first three, "In House Cost" over the
    // next three, the columns before and after them under blank boxes.
    static TitleRow orderBands(const std::vector<rt::print::BoxColumn>& columns, size_t firstAmount);
    // The workbook's heading of a repair-order report, when a workbook is open: `first` in row 1,
    // the date range in row 2, "Retail" and "In House Cost" in row 4 over the first retail and
    // in-house amounts of the layout, `heads` in row 5.
    void writeOrderBookHeading(const QString& first, const std::vector<QString>& heads, const OrderLineLayout& layout);
    // One line of a repair-order report (a row of `table`, pages broken at 11,500 twips): the
    // texts, the first bold on the totals line (`bold`), the seven amounts (bold there too) and
    // the status where the layout shows it; in the workbook, when open, `bookTexts` from column 1,
    // the amounts, and on a Detailed line that is not the totals line the status after them.
    void printOrderLine(rt::print::BoxTable& table, const OrderLineLayout& layout, const std::vector<QString>& texts,
                        const std::vector<QString>& bookTexts, const EarningsAmounts& a, bool bold,
                        const QString& status);
    // The workbook of the run, when wanted: rows numbered from 1 (a wide counter).
    rt::reports::SummaryWorkbook book;
    int intWorkbookRow = 6;
    // An amount as the pages show it ("##,###,###.00", .00 for 0) and as the workbook (blank for 0).
    static QString pageAmount(double v);
    static QString bookAmount(double v);

    // Snapshot of the selection, taken at the start of a run.
    QString strBDateText, strEDateText, strBDateKey, strEDateKey;
    bool bolCreateExcel = false;
    QString strReportTitle;
    QString strExcelFileName;
    QString strWorkbookSaved;
    std::int32_t lngCUSTAG = 0;
    QString strCUSNO, strCUSNAME;

    rt::equipment::TimeItemCosting costing;

    // ---- controls
    rt::ui::TextBox* txtCUSNO = nullptr;
    rt::ui::CommandButton* cmdCUSSearch = nullptr;
    rt::ui::Label* lblCUSNAME = nullptr;
    rt::ui::TextBox* txtBDATE = nullptr;
    rt::ui::TextBox* txtEDATE = nullptr;
    rt::ui::Label* lblBTDATE = nullptr;
    rt::ui::Label* lblETDATE = nullptr;
    rt::ui::CommandButton* cmdDateSelectStart = nullptr;
    rt::ui::CommandButton* cmdDateSelectStop = nullptr;
    rt::ui::CheckBox* ckbCreateExcel = nullptr;
    rt::ui::Label* lblCExcelFileName = nullptr;
    rt::ui::Label* lblExcelFileName = nullptr;
    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // ---- databases
    rt::db::Workspace wksCVLRGT, wksMAIN, wksUSER;
    rt::db::Database dbCVLRGT, dbMAIN, dbUSER;
    rt::db::Recordset rsCUSTOMERS, rsRGTROLIST, rsRGTROLAB, rsRGTROMAT;
    rt::db::Recordset rsTCLIST, rsPCLIST, rsCCUNION, rsCCLIST, rsJCLIST, rsWCLIST, rsWCRATES, rsTIMECODES;
    rt::db::Recordset rsRGTSETTINGS;

private:
    void ckbCreateExcel_Click();
    void CheckCUSNO();
    void SearchCUSNO();
    bool CheckBDATE();
    bool CheckEDATE();
    void compareDates();
    void chooseDate(rt::ui::TextBox* box, rt::ui::TextBox* fallback);

    EarningsVariant variant_;
    std::vector<rt::print::BoxCell> lineCells_;   // a line's cells, their storage kept from line to line
    bool bolLoaded = false;
    bool bolLookup = false;
    bool checkedCUSNO = false, checkedBDATE = false, checkedEDATE = false;
    int fieldCUSNO = 0, fieldBDATE = 1, fieldEDATE = 2;
    int normalColour_ = 0;
    // What the fields hold, as the checks left it.
    QString bText_, eText_, bKey_, eKey_;
    int intCreateExcel = 0;
    QString strLastLookup;
};
