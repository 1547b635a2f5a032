#include "rental/raprint_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

#include <QDir>

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::rental::print {

QString field(Recordset& rs, const char* name)
{
    return qvNullCheck(rs[QString::fromLatin1(name)]).toString();
}

std::int32_t longField(Recordset& rs, const char* name)
{
    return qvNullCheck(rs[QString::fromLatin1(name)]).toLong();
}

Recordset table(rt::db::Database& db, const char* name)
{
    return db.openRecordset(QString::fromLatin1(name));
}

QString cityLine(Recordset& rs)
{
    QString line = field(rs, "CITY").trimmed();
    const QString state = field(rs, "State"), zip = field(rs, "ZIP"), plus4 = field(rs, "PLUS4");
    if (qvIsNotBlank(state)) line += QStringLiteral(", ") + state;
    if (qvIsNotBlank(zip)) line += QStringLiteral("  ") + zip;
    if (qvIsNotBlank(plus4)) line += QStringLiteral("-") + plus4;
    return line;
}

Company readCompany(Recordset& coList, std::int16_t cono)
{
    Company c;
    if (qvIsBlank(qvSeek(coList, QStringLiteral("CONO"), {{Value::integer(cono), coList[QStringLiteral("CONO")]}})))
        return c;
    c.found = true;
    c.name = field(coList, "CONAME").trimmed();
    c.address1 = field(coList, "ADDRESS1").trimmed();
    c.address2 = field(coList, "ADDRESS2").trimmed();
    c.city = cityLine(coList);
    c.info1 = field(coList, "INFOLINE1").trimmed();
    c.info2 = field(coList, "INFOLINE2").trimmed();
    c.logo = field(coList, "LOGOFILENAME").trimmed();
    c.voice = field(coList, "VOICE").trimmed();
    c.fax = field(coList, "FAX").trimmed();
    return c;
}

Customer readCustomer(Recordset& customers, std::int32_t cusTag)
{
    Customer c;
    if (qvIsBlank(qvSeek(customers, QStringLiteral("CUSTAG"),
                         {{Value::longValue(cusTag), customers[QStringLiteral("CUSTAG")]}})))
        return c;
    c.found = true;
    c.number = field(customers, "CUSNO");
    c.name = field(customers, "Name");
    c.address1 = field(customers, "ADDRESS1");
    c.address2 = field(customers, "ADDRESS2");
    c.city = cityLine(customers);
    return c;
}

Equipment readEquipment(Recordset& equipment, std::int32_t eqTag)
{
    if (eqTag == 0) return {QStringLiteral(" "), QStringLiteral(" ")};
    if (qvIsBlank(qvSeek(equipment, QStringLiteral("EQTAG"),
                         {{Value::longValue(eqTag), equipment[QStringLiteral("EQTAG")]}})))
        return {qvRepeatStr(QStringLiteral("?"), 10), qvRepeatStr(QStringLiteral("?"), 20)};
    return {field(equipment, "EQNO"), field(equipment, "RNAME").left(20)};
}

Rates readRates(Recordset& customerRates, Recordset& defaultRates, std::int16_t cono, const QString& jobNo,
                std::int32_t cusTag, std::int32_t eqTag, const QString& raType)
{
    Recordset* found = nullptr;
    Recordset& c = customerRates;
    if (qvIsNotBlank(qvSeek(c, QStringLiteral("RGTRARCBEQTAG"),
                            {{Value::integer(cono), c[QStringLiteral("CONO")]},
                             {jobNo, c[QStringLiteral("JOBNO")]},
                             {Value::longValue(cusTag), c[QStringLiteral("CUSTAG")]},
                             {Value::longValue(eqTag), c[QStringLiteral("EQTAG")]}})))
        found = &c;
    Recordset& d = defaultRates;
    if (!found && qvIsNotBlank(qvSeek(d, QStringLiteral("RGTRARDBLIST"),
                                      {{Value::longValue(eqTag), d[QStringLiteral("EQTAG")]},
                                       {Value::integer(cono), d[QStringLiteral("CONO")]},
                                       {jobNo, d[QStringLiteral("JOBNO")]}})))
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
    if (storedTag == foundTag) return;
    rt::ui::MsgBox(QStringLiteral("Rates Have Changed Since R/A Detail Was Last Entered/Edited. \r\n\r\n"
                                  "Rental Agreement Line Items Need to be Refreshed."),
                   rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Warning"));
}

void textAt(ReportControl& vsp, int x, int y, const QString& s)
{
    vsp.setCurrentX(x);
    vsp.setCurrentY(y);
    vsp.Text(s);
}

void font(ReportControl& vsp, const QString& name, double size, bool bold)
{
    vsp.setFontName(name);
    vsp.setFontSize(size);
    vsp.setFontBold(bold);
}

void printLogo(ReportControl& vsp, const QString& logoFile, int x, int y, int textX, int textY)
{
    if (qvIsBlank(logoFile)) return;
    const QString path = rt::paths::join(rt::paths::join(QDir::currentPath(), QStringLiteral("CVLMedia")), logoFile);
    if (qvIsNotBlank(qvFindFile(path))) {
        vsp.DrawPicture(ReportControl::LoadPicture(path), x, y);
        return;
    }
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(12);
    textAt(vsp, textX, textY, QStringLiteral("(Cannot Find Logo File)"));
}

void showProcess(rt::ui::Label* lblProcess, const QString& s)
{
    if (lblProcess) lblProcess->setCaption(s);
}

void showPage(rt::ui::Label* lblProcess, ReportControl& vsp)
{
    showProcess(lblProcess, QStringLiteral("Printing Page: ") + QString::number(vsp.CurrentPage()));
}

}  // namespace rt::rental::print
