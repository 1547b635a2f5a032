#pragma once
// What the printed agreements and invoices share beyond the blocks of every printed document
// (print/docblocks.h): the equipment of a line, the rates in force for a line, the changed-rates
// warning and the progress label. Internal to the rental print modules.

#include "platform/db/engine.h"
#include "print/docblocks.h"

#include <QString>

#include <cstdint>

namespace rt::report {
class ReportControl;
}
namespace rt::ui {
class Label;
}

namespace rt::rental::print {

inline const QString kArial = QStringLiteral("Arial");
inline const QString kBlank = QStringLiteral(" ");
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

}  // namespace rt::rental::print
