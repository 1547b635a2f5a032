#pragma once
// "Rental Agreement Earnings Report": piece of equipment by piece of equipment (EQNO order), the
// in-house cost of its repair orders of the date range that are not voided (burdened labor of
// their time cards and parts, each card and line rounded to cents, and their other charges) set
// against the amounts of every rental line of the equipment, whatever its dates; a line still
// running is priced here up to the end date by the day tiers (5 / 6-26 / 27+ days) at the
// customer's rates, else the default rates. The rows are gathered into the user's RGTRAEARNINGS
// (one run at a time per user folder), then printed, Detailed (every row, a subtotal per
// equipment) or Summary (one line per equipment), with a totals line; the workbook holds the same
// lines with the amounts as numbers. A work table that cannot be emptied, or an empty equipment
// list, ends the report as stopped without a workbook.

#include "reports/frame/earningswindow.h"

#include "print/worktable.h"

#include <memory>
#include <optional>

namespace rt::rental {
class RateLookup;
struct RentalRates;
}   // namespace rt::rental

class frmRGTRAEARNINGS : public EarningsWindow {
    Q_OBJECT
public:
    explicit frmRGTRAEARNINGS(QWidget* parent = nullptr);
    ~frmRGTRAEARNINGS() override;

protected:
    void OpenTables() override;
    void CloseTables() override;
    bool warnsOnMissingCodes() const override { return true; }
    bool RunBody() override { return GatherEarnings(); }

private:
    bool GatherEarnings();
    double openLineFee(const std::optional<rt::rental::RentalRates>& found, const QString& eqNo, const QString& start);
    void PrintEarnings();

    rt::db::Recordset rsEQUIPMENT, rsRGTRALIST, rsRGTRADLIST, rsRGTRAIBLIST, rsRGTRAEARNINGS;
    std::unique_ptr<rt::rental::RateLookup> rates_;
    WorkTableClaim claim_;
    bool bolRateWarning = true;
};
