#pragma once
// What the printed agreements and invoices share: the company and customer blocks as the documents
// read them, the equipment of a line, the rates in force for a line, the changed-rates warning,
// the logo and the progress label. Internal to the rental print modules.

#include "platform/db/engine.h"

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

// A field of the current row through qvNullCheck, as text and as a Long.
QString field(rt::db::Recordset& rs, const char* name);
std::int32_t longField(rt::db::Recordset& rs, const char* name);

// The city line: trimmed CITY, then ", " State, two blanks and ZIP, "-" PLUS4, each only when set.
QString cityLine(rt::db::Recordset& rs);

// The company of COLIST by CONO: "Commpany Number Not Found" and blanks when there is none.
struct Company {
    bool found = false;
    QString name = QStringLiteral("Commpany Number Not Found");
    QString address1 = QStringLiteral(" ");   // trimmed
    QString address2 = QStringLiteral(" ");   // trimmed
    QString city = QStringLiteral(" ");
    QString info1 = QStringLiteral(" ");
    QString info2 = QStringLiteral(" ");
    QString logo = QStringLiteral(" ");        // trimmed file name in "CVLMedia"
    QString voice = QStringLiteral(" ");       // trimmed
    QString fax = QStringLiteral(" ");         // trimmed
};
Company readCompany(rt::db::Recordset& coList, std::int16_t cono);

// The customer of CUSTOMERS by CUSTAG: "????" and blanks when there is none. Address lines as stored.
struct Customer {
    bool found = false;
    QString number = QStringLiteral("????");
    QString name = QStringLiteral(" ");
    QString address1 = QStringLiteral(" ");
    QString address2 = QStringLiteral(" ");
    QString city = QStringLiteral(" ");
};
Customer readCustomer(rt::db::Recordset& customers, std::int32_t cusTag);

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

// The logo of "CVLMedia" in the current folder at (x, y) in its own size; a file named but missing
// writes "(Cannot Find Logo File)" in Arial 12 at (textX, textY); a blank name draws nothing.
void printLogo(rt::report::ReportControl& vsp, const QString& logoFile, int x, int y, int textX, int textY);

// "Printing Page: " and the page being drawn.
void showPage(rt::ui::Label* lblProcess, rt::report::ReportControl& vsp);
void showProcess(rt::ui::Label* lblProcess, const QString& text);

// Text written at a position.
void textAt(rt::report::ReportControl& vsp, int x, int y, const QString& text);
void font(rt::report::ReportControl& vsp, const QString& name, double size, bool bold);

// A table of the job site opened on its database; the caller keeps the database open.
rt::db::Recordset table(rt::db::Database& db, const char* name);

}  // namespace rt::rental::print
