/*
 * Supplies what the agreement and invoice layouts share: the open job site, the equipment and
 * rates of a line, and the progress text. A RentalSite puts off both the fee method and the tables
 * until first asked, and runOnSite limits its life to one run. The row readers seek in the
 * caller's recordsets, so they move its current row. A missing row comes back as filler text or
 * zero rates, not as an error.
 */
#include "rental/raprint_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "jobsite/sitesettings.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "platform/db/characters.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::rental::print {

SiteTables::SiteTables(const QString& dataPath)
{
    // COLIST is all that is taken from MAIN.MDB, so that handle stays local while rgt is kept. If
    // a later open throws, the members already built are destroyed in reverse order, recordsets
    // before dbs.
    rt::db::Database main = dbs.open(QStringLiteral("wksMAIN"), dataPath + QStringLiteral("\\MAIN.MDB"));
    COLIST = table(main, "COLIST");
    rgt = dbs.open(QStringLiteral("wksRGT"), dataPath + QStringLiteral("\\CVLRGT.MDB"));
    for (auto [rs, name] : {std::pair{&RGTRALIST, "RGTRALIST"},
                            {&RGTRADLIST, "RGTRADLIST"},
                            {&RGTRARCBLIST, "RGTRARCBLIST"},
                            {&RGTRARDBLIST, "RGTRARDBLIST"},
                            {&EQUIPMENT, "EQUIPMENT"},
                            {&CUSTOMERS, "CUSTOMERS"},
                            {&RGTRAIBLIST, "RGTRAIBLIST"},
                            {&RGTRAIDLIST, "RGTRAIDLIST"},
                            {&RGTRAILLIST, "RGTRAILLIST"},
                            {&RGTRAICLIST, "RGTRAICLIST"},
                            {&RGTRAIOLIST, "RGTRAIOLIST"}})
        *rs = table(rgt, name);
}

RentalSite::RentalSite(const QString& dataPath) : dataPath_(dataPath) {}

RentalSite::~RentalSite() = default;

std::int16_t RentalSite::method()
{
    // An empty optional means not read yet; 0 could not, since it is a real answer, and a site
    // giving 0 would be asked again for every document.
    if (!method_) method_ = cvlGetRGTRAMETHOD(dataPath_);
    return *method_;
}

SiteTables& RentalSite::tables()
{
    // A constructor that throws leaves tables_ null, so the next call tries the open again.
    if (!tables_) tables_ = std::make_unique<SiteTables>(dataPath_);
    return *tables_;
}

void runOnSite(std::unique_ptr<RentalSite>& site, const QString& dataPath, const std::function<void()>& run)
{
    site = std::make_unique<RentalSite>(dataPath);
    try {
        run();
    } catch (...) {
        // Releases the site before the exception travels on, so whoever handles it finds the
        // pointer null.
        site.reset();
        throw;
    }
    site.reset();
}

bool seekRow(Recordset& rs, const QString& index, const KeyList& keys)
{
    return qvIsNotBlank(qvSeek(rs, index, keys));
}

Equipment readEquipment(Recordset& equipment, std::int32_t eqTag)
{
    if (eqTag == 0) return {QStringLiteral(" "), QStringLiteral(" ")};
    if (!seekRow(equipment, QStringLiteral("EQTAG"), {{Value::longValue(eqTag), equipment[QStringLiteral("EQTAG")]}}))
        return {qvRepeatStr(QStringLiteral("?"), 10), qvRepeatStr(QStringLiteral("?"), 20)};
    return {field(equipment, "EQNO"), rt::db::leftCharacters(field(equipment, "RNAME"), 20)};
}

Rates readRates(Recordset& customerRates, Recordset& defaultRates, std::int16_t cono, const QString& jobNo,
                std::int32_t cusTag, std::int32_t eqTag, const QString& raType)
{
    // The first match wins as a whole row: a customer row whose RATE12D is Null gives a daily rate
    // of 0, even if the default row holds 80.
    Recordset* found = nullptr;
    Recordset& c = customerRates;
    if (seekRow(c, QStringLiteral("RGTRARCBEQTAG"),
                {{Value::integer(cono), c[QStringLiteral("CONO")]},
                 {jobNo, c[QStringLiteral("JOBNO")]},
                 {Value::longValue(cusTag), c[QStringLiteral("CUSTAG")]},
                 {Value::longValue(eqTag), c[QStringLiteral("EQTAG")]}}))
        found = &c;
    Recordset& d = defaultRates;
    if (!found && seekRow(d, QStringLiteral("RGTRARDBLIST"),
                          {{Value::longValue(eqTag), d[QStringLiteral("EQTAG")]},
                           {Value::integer(cono), d[QStringLiteral("CONO")]},
                           {jobNo, d[QStringLiteral("JOBNO")]}}))
        found = &d;
    Rates r;
    if (!found) return r;
    const bool twelve = raType == QLatin1String("12");
    auto rate = [&](const char* name12, const char* name24) {
        return float(qvNullCheck((*found)[QString::fromLatin1(twelve ? name12 : name24)]).toDouble());
    };
    r.found = true;
    r.daily = rate("RATE12D", "RATE24D");
    r.weekly = rate("RATE12W", "RATE24W");
    r.monthly = rate("RATE12M", "RATE24M");
    r.rateTag = qvNullCheck((*found)[QStringLiteral("RATETAG")]).toLong();
    return r;
}

void warnChangedRates(std::int32_t storedTag, std::int32_t foundTag)
{
    // Tags are compared, not amounts: new figures in the same rate row pass silently, while stored
    // tag 7 against 0, the result when no rate row is found, warns.
    if (storedTag == foundTag) return;
    rt::ui::MsgBox(QStringLiteral("Rates Have Changed Since R/A Detail Was Last Entered/Edited. \r\n\r\n"
                                  "Rental Agreement Line Items Need to be Refreshed."),
                   rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Warning"));
}

void showProcess(rt::ui::Label* lblProcess, const QString& s)
{
    if (lblProcess) lblProcess->setCaption(s);
}

void showPage(rt::ui::Label* lblProcess, ReportControl& vsp)
{
    showProcess(lblProcess, QStringLiteral("Printing Page: ") + QString::number(vsp.CurrentPage()));
}

}   // namespace rt::rental::print
