#pragma once
// The rental rate printouts "Print Rental Agreement Rates - Default" and "- Customer": one report
// window, set up per kind of rate record (rentalrates.h). Begin walks every equipment of the job
// site in equipment-number order; each that has a rate record for the window's company and job
// (and customer) gets its "<Default>" line, followed by the record's rate changes in starting-date
// order. Landscape, 29 lines a page; reads only.
//
// The opener sets the members and shows the window modeless; nothing happens until Begin.

#include "print/reportform.h"
#include "rental/rentalrates.h"

#include "platform/db/engine.h"

#include <QHash>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

class RateReportWindow : public ReportForm {
    Q_OBJECT
public:
    QString strDATAPATH;        // in: job-site folder
    QString strMODULEID;        // in (carried)
    QString strUSERNAME;        // in (carried)
    std::int16_t intCONO = 0;   // in: company of the rate records
    QString strCONAME;          // in: heading texts
    QString strJOBNO;           // in: job of the rate records, as stored
    QString strJOBNAME;
    std::int32_t lngCUSTAG = 0;   // in: customer of the rate records (customer printout)

protected:
    RateReportWindow(const QString& name, const rt::rental::RateKind& kind);

    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override { PrintRateReport(); }

private:
    // A printed line's date and eight rates, as indexes into texts_.
    struct RateLine {
        std::uint32_t date;
        std::array<std::uint32_t, 8> rates;
    };
    struct RateRecord {
        std::int32_t rateTag;
        RateLine line;
    };

    void PrintRateReport();
    void PrintEquipmentRates();
    void PrintPageHeading();
    void PrintRateLine(bool firstLine, const RateLine& line);
    // Outside a transaction every seek is a read transaction of its own, which costs far more
    // than the look-up: the window's rate records and their changes are read once per run, each
    // table in one walk, and the equipment walk looks each equipment up among them.
    void readRateRecords();
    void readRateChanges();
    // The line of the current row of a rate table (its rate fields in `rates`).
    RateLine lineOf(std::uint32_t date, const std::array<rt::db::Field, 8>& rates);
    std::uint32_t rateText(float rate);
    std::uint32_t dateText(const QString& date);

    const rt::rental::RateKind& kind_;
    QString strReportTitle;
    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsEQUIPMENT;
    rt::db::Recordset rsRates;
    rt::db::Recordset rsChanges;
    bool bolOpen = false;
    bool bolHeadingDue = true;
    bool bolPageStarted = false;
    int x_ = 0;
    int y_ = 0;
    std::int32_t lngEQTAG = 0;
    QString strEQNO;
    QString strRNAME;
    QHash<std::int32_t, RateRecord> records_;                                // by equipment tag
    std::vector<RateLine> changes_;                                          // in the order of the change index
    QHash<std::int32_t, std::pair<std::size_t, std::size_t>> changeSpans_;   // by rate tag: first, count
    // Dates and rates repeat from line to line (most rates are nil): each distinct one is kept,
    // and a rate formatted, once per run.
    std::vector<QString> texts_;
    QHash<std::uint32_t, std::uint32_t> rateTexts_;   // by the rate's bits
    QHash<QString, std::uint32_t> dateTexts_;
};
