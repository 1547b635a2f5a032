#include "print/docblocks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"

#include <QDir>

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace rt::print {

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

QStringList breakLines(const QString& text, int limit, int floor)
{
    // A lone line feed (as the program's own editors keep line breaks) breaks like CR + LF.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    while (qvIsNotBlank(t)) {
        const qsizetype p = t.indexOf(u'\n') + 1;   // 1-based, 0 when none
        if (p >= 1 && p < limit) {
            lines << t.left(p - 1);
            t = t.mid(p);
        } else if (p == 0 && t.size() < limit) {
            lines << t;
            break;
        } else {
            qsizetype k = limit;
            while (k >= floor - 1 && t.at(k - 1) != u' ') --k;
            if (k >= floor - 1) {
                lines << t.left(k - 1);
                t = t.mid(k);
            } else {
                lines << t.left(floor - 2);
                t = t.mid(floor - 2);
            }
        }
    }
    return lines;
}

void printLogo(ReportControl& vsp, const QString& logoFile, int x, int y, int textX, int textY)
{
    if (qvIsBlank(logoFile)) return;
    // The stored name never leads out of the media folder.
    const bool plainName = !logoFile.contains(u'/') && !logoFile.contains(u'\\') && !logoFile.contains(u':') &&
                           logoFile != QLatin1String(".") && logoFile != QLatin1String("..");
    const QString path = rt::paths::join(rt::paths::join(QDir::currentPath(), QStringLiteral("CVLMedia")), logoFile);
    if (plainName && qvIsNotBlank(qvFindFile(path))) {
        vsp.DrawPicture(ReportControl::LoadPicture(path), x, y);
        return;
    }
    vsp.setFontName(QStringLiteral("Arial"));
    vsp.setFontSize(12);
    textAt(vsp, textX, textY, QStringLiteral("(Cannot Find Logo File)"));
}

}  // namespace rt::print
