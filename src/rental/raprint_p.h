#pragma once
// What the printed agreements and invoices share beyond the blocks of every printed document
// (print/docblocks.h): the equipment of a line, the rates in force for a line, the changed-rates
// warning and the progress label. Internal to the rental print modules.

#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "platform/db/engine.h"
#include "print/docblocks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

namespace rt::rental::print {

// The job site's tables the agreements and invoices are read from, opened in workspaces of their
// own and closed when this goes, also after a failure.
struct SiteTables {
    explicit SiteTables(const QString& dataPath);
    SiteTables(const SiteTables&) = delete;
    SiteTables& operator=(const SiteTables&) = delete;

    rt::print::PrintWorkspaces dbs;   // first, so that the recordsets go before it
    rt::db::Database rgt;
    rt::db::Recordset COLIST, RGTRALIST, RGTRADLIST, RGTRARCBLIST, RGTRARDBLIST, EQUIPMENT, CUSTOMERS, RGTRAIBLIST,
        RGTRAIDLIST, RGTRAILLIST, RGTRAICLIST, RGTRAIOLIST;
};

// A job site as a print run sees it: the rental fee method, read at the first ask, and the tables,
// opened at the first ask; a window that prints many documents keeps one for its run, so that
// neither is read again per document.
class RentalSite {
public:
    explicit RentalSite(const QString& dataPath);
    ~RentalSite();
    const QString& dataPath() const { return dataPath_; }
    std::int16_t method();
    SiteTables& tables();

private:
    QString dataPath_;
    std::optional<std::int16_t> method_;
    std::unique_ptr<SiteTables> tables_;
};

// A print window's run: `run` with `site` holding the job site at `dataPath`, released when the
// run ends, also by a failure.
void runOnSite(std::unique_ptr<RentalSite>& site, const QString& dataPath, const std::function<void()>& run);

// PrintRentalAgreement and PrintRentalAgreementInvoice on a site kept open by the caller.
void printAgreement(RentalSite& site, const QString& bookmark, rt::report::ReportControl& vsp,
                    rt::ui::Label* lblProcess, bool newPage);
bool printInvoice(RentalSite& site, const QString& bookmark, rt::report::ReportControl& vsp,
                  rt::ui::Label* lblProcess, bool newPage, bool printRelated);

// qvSeek as a yes or no: true when the row was found; a failure is told as qvSeek tells it.
bool seekRow(rt::db::Recordset& rs, const QString& index, const KeyList& keys);

inline const QString kArial = QStringLiteral("Arial");
inline constexpr int kRowHeight = 250;   // every row of the documents

using rt::print::cityLine;
using rt::print::Company;
using rt::print::Customer;
using rt::print::field;
using rt::print::font;
using rt::print::longField;
using rt::print::printLogo;
using rt::print::readCompany;
using rt::print::readCustomer;
using rt::print::table;
using rt::print::textAt;

// The equipment of a line: blanks for tag 0, ten and twenty "?" when it is gone, else EQNO and the
// first 20 characters of RNAME.
struct Equipment {
    QString number;
    QString description;
};
Equipment readEquipment(rt::db::Recordset& equipment, std::int32_t eqTag);

// The rates in force for a line: the customer's rate row, else the default row, else none (rates
// and tag 0). Rate type "12" takes the 12-hour rates, any other the 24-hour ones.
struct Rates {
    bool found = false;
    float daily = 0, weekly = 0, monthly = 0;
    std::int32_t rateTag = 0;
};
Rates readRates(rt::db::Recordset& customerRates, rt::db::Recordset& defaultRates, std::int16_t cono,
                const QString& jobNo, std::int32_t cusTag, std::int32_t eqTag, const QString& raType);

// The "Rates Have Changed" warning when the line's stored rate tag is not the one found now.
void warnChangedRates(std::int32_t storedTag, std::int32_t foundTag);

// "Printing Page: " and the page being drawn.
void showPage(rt::ui::Label* lblProcess, rt::report::ReportControl& vsp);
void showProcess(rt::ui::Label* lblProcess, const QString& text);

}   // namespace rt::rental::print
