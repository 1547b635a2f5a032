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
    std::int32_t lngCUSTAG = 0; // in: customer of the rate records (customer printout)

protected:
    RateReportWindow(const QString& name, const rt::rental::RateKind& kind);

    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override { PrintRateReport(); }

private:
    using Rates = std::array<float, 8>;
    struct RateRecord {
        std::int32_t rateTag;
        Rates rates;
    };
    struct RateChange {
        QString date;
        Rates rates;
    };

    void PrintRateReport();
    void PrintEquipmentRates();
    void PrintPageHeading();
    void PrintRateLine(bool firstLine);
    // Outside a transaction every seek is a read transaction of its own, which costs far more
    // than the look-up: the window's rate records and their changes are read once per run, each
    // table in one walk, and the equipment walk looks them up here.
    void readRateRecords();
    void readRateChanges();
    // The rate texts of `rates`.
    void takeRates(const Rates& rates);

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
    QString strDate;
    std::array<QString, 8> strRates;
    QHash<std::int32_t, RateRecord> records_;   // by equipment tag
    std::vector<RateChange> changes_;           // in the order of the change index
    QHash<std::int32_t, std::pair<std::size_t, std::size_t>> changeSpans_;   // by rate tag: first, count
    // Rates repeat from line to line (most are nil): each distinct value is formatted once.
    QHash<std::uint32_t, QString> rateTexts_;
};
