#pragma once
// The repair-order revenue reports of one company and job in a date range (landscape, on the
// report control): one line per repair order with its type, status, date, number, customer, PO
// number, labor, parts and total, and a closing "Report Total: " line. The frame shared by the
// report with options (one type, one status) and the report of all items (groups by type and
// status with subtotals): the window, its databases, the selector, the remembered selection, the
// page heading and the line writer. A window adds its selection and its walk (RunReport).
//
// Protocol (ReportForm's): Begin on an idle window refuses an invalid selector ("Errors Detected.
// Invalid Company #, Job # or Dates." titled "Cannot Continue", the focus to the selector), then
// the window's CheckSelection (false: nothing happens), then remembers CONOPAIR, JOBNOPAIR, BDATE
// and EDATE and runs. A window runs its report once; cancelling it still prints the totals of what
// was printed. Databases, opened at load and closed at unload: "MAIN.mdb" (COLIST, JOBLIST) and
// "CVLRGT.mdb" (CUSTOMERS, RGTROLIST, ROTYPES) of the job site, the user's "CVLUSER.mdb"
// (RGTSETTINGS).
//
// The walk reads the repair orders in batches, each under one read lock of the job site's
// files (ended before anything is drawn or the window system is let in), and draws a batch
// row by row, yielding after each.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QProgressBar;

namespace rt::ui {
class bwCoJobDateRange;
}

class RevenueReport : public ReportForm {
    Q_OBJECT
public:
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;

protected:
    // `widths`: the ten column widths; `top`: where the window's own controls end (the report
    // control stands below them).
    RevenueReport(const QString& name, const QString& caption, const std::array<int, 10>& widths, int top);

    // One repair order as the report lines show it.
    struct Order {
        std::int32_t typeTag = 0;
        QString status;   // as stored
        QString date, number, cusNo, cusName, po;
        double labor = 0, parts = 0, total = 0;
        bool inRange = false;
    };

    // ---- what a window adds
    // At load, after the databases and the remembered selection.
    virtual void LoadSelection() {}
    // Begin's checks after the selector's: false refuses silently.
    virtual bool CheckSelection() { return true; }
    // At the start of a run (the document started).
    virtual void RunStarted() {}
    // The walk and its lines, in the started document; the frame prints the report total after it.
    virtual void RunReport() = 0;

    // ---- for the walks
    // Walks the rows of RGTROLIST on the index RGTROREV from the first row carrying `keys`
    // (company, job, and more) for as long as they carry them: `row` gets each in turn, read,
    // with its customer found for the rows in the date range; false from `row` ends the walk
    // (the window stopped). Rows are read in batches under one read lock each.
    void walkOrders(const QList<rt::db::Value>& keys, const std::function<bool(const Order&)>& row);
    // The name of a type tag (" " when the type is gone).
    QString typeName(std::int32_t tag);
    // Prints one line: seven texts, three amounts, bold for subtotal and total lines.
    void PrintRevenueLine(const QString& type, const QString& status, const QString& date, const QString& number,
                          const QString& cusNo, const QString& cusName, const QString& po, double labor,
                          double parts, double amount, bool bold);
    // A subtotal or total line: `caption` in the customer-name cell, " " elsewhere.
    void PrintSumLine(const QString& caption, double labor, double parts, double amount);
    // Lets the window system in between rows; false once the user has asked to stop.
    bool yieldRow();
    // After an order's line: adds its amounts to the report totals.
    void addToTotals(const Order& o);
    // Leaves an empty row after a group (a new page is due once the page is full).
    void skipRow();
    static constexpr int kRowHeight = 250;
    static constexpr int kPageLimit = 10600;

    // ---- controls and state
    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    rt::db::Workspace wksMAIN, wksCVLRGT, wksUSER;
    rt::db::Database dbMAIN, dbCVLRGT, dbUSER;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsCUSTOMERS, rsRGTROLIST, rsROTYPES, rsRGTSETTINGS;
    bool bolDatabasesOpened = false;

    std::int16_t intCONO = 0;
    QString strJOBNO;
    QString strBDATE, strEDATE;           // the selector's texts
    QString strBDateText, strEDateText;   // mm/dd/yyyy
    QString strBDateKey, strEDateKey;     // yyyymmdd
    QString strCONAME = QStringLiteral(" ");
    QString strJOBNAME = QStringLiteral(" ");
    double dblTotLabor = 0, dblTotParts = 0, dblTotAmount = 0;

    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;

private:
    void ShowCoJobNames();
    void normaliseDates();
    void PrintPageHeading();
    void readCustomer(std::int32_t cusTag, Order& o);

    std::array<int, 10> widths_;
    // The number and name of each customer read in this run, by tag.
    QHash<std::int32_t, std::pair<QString, QString>> customers_;
    int lngY = 0;
    bool bolHeadingDue = true;
    bool bolPageStarted = false;
};
