#pragma once
// The rate-window site (rates_fixture.h) set up for the printed agreements: company 1 with an
// address, the fee method in "CVLSYS.mdb", agreements with their lines, and readers of a finished
// document (texts by page, all texts of a page joined, the PDF's text).

#include "rates_fixture.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "print/reportform.h"

#include "support/pdftext.h"

namespace rentaltest {

class AgreementPrintTest : public RateWindowsTest {
protected:
    void SetUp() override
    {
        RateWindowsTest::SetUp();
        editFirst(file("MAIN.mdb"), "COLIST",
                  {{"ADDRESS1", "12 Quarry Road"}, {"CITY", "Springfield"}, {"State", "IL"}, {"ZIP", "62701"}});
        setMethod(1);
    }

    // Edits the first row of a table.
    static void editFirst(const QString& db, const char* table, const rt::test::Row& values)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksEDIT"));
        auto rs = ws.openDatabase(db).openRecordset(QLatin1String(table));
        rs.moveFirst();
        rs.edit();
        for (const auto& [name, value] : values) rs[name].setValue(value);
        rs.update();
        ws.close();
    }
    void setMethod(int method)
    {
        editFirst(file("CVLSYS.mdb"), "SYSSETTINGS", {{"RGTRAMETHOD", Value::integer(method)}});
    }

    void addAgreement(std::int32_t tag, const char* number, const char* date = "03/05/2024",
                      const rt::test::Row& more = {})
    {
        rt::test::Row row{{"RGTRATAG", tag},
                          {"RGTRANO", number},
                          {"FDATE", date},
                          {"CUSTAG", kCusTag},
                          {"CONO", Value::integer(kCono)},
                          {"JOBNO", kJobNo},
                          {"CUSPONO", "PO-1"}};
        row.append(more);
        rt::test::addRow(siteFile(), QStringLiteral("RGTRALIST"), row);
    }
    // A line of agreement `raTag`: equipment, the rate tag it was priced from, its counts.
    void addLine(std::int32_t raTag, std::int32_t lineTag, std::int32_t eqTag, std::int32_t rateTag, int months = 0,
                 int weeks = 0, int days = 0, const char* raType = "24")
    {
        rt::test::addRow(siteFile(), QStringLiteral("RGTRADLIST"),
                         {{"RGTRATAG", raTag},
                          {"RGTRADTAG", lineTag},
                          {"EQTAG", eqTag},
                          {"RATETAG", rateTag},
                          {"RATYPE", raType},
                          {"FSTART", "03/01/2024"},
                          {"FSTOP", "05/03/2024"},
                          {"NOOFMONTHS", Value::integer(months)},
                          {"NOOFWEEKS", Value::integer(weeks)},
                          {"NOOFDAYS", Value::integer(days)}});
    }
    QString bookmarkOf(const char* table, const char* index, std::int32_t tag) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
        auto rs = ws.openDatabase(siteFile()).openRecordset(QLatin1String(table));
        rs.setIndex(QLatin1String(index));
        rs.seek(QStringLiteral("="), {Value::longValue(tag)});
        const QString b = rs.noMatch() ? QString() : rs.bookmark();
        ws.close();
        return b;
    }
    void tag(const char* itemCode, std::int32_t itemTag)
    {
        rt::test::addRow(userDb(), QStringLiteral("TAGLIST"),
                         {{"DBTAG", Value::longValue(1)},
                          {"DOCCODE", "RGT"},
                          {"DOCTAG", Value::longValue(1)},
                          {"ITEMCODE", itemCode},
                          {"ITEMTAG", itemTag}});
    }

    // A list window of job site 1 shown as the menu opens it.
    template <class L>
    void showList(L& list)
    {
        list.strDATAPATH = site;
        list.strUSERPATH = user;
        list.strUSERNAME = "tester";
        list.strMODULEID = "E";
        list.lngDBTAG = 1;
        d.show(list);
    }

    static QStringList texts(const rt::report::Document& doc, int page)
    {
        QStringList l;
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text) l << doc.text(op).toString();
        return l;
    }
    // The texts of a page joined by blanks, runs of blanks made one.
    static QString joined(const rt::report::Document& doc, int page)
    {
        return texts(doc, page).join(u' ').simplified();
    }
    // The text ops of a page whose tops lie in [top, bottom).
    static QStringList textsBetween(const rt::report::Document& doc, int page, int top, int bottom)
    {
        QStringList l;
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text && op.y >= top && op.y < bottom) l << doc.text(op).toString();
        return l;
    }
    static const rt::report::Op* findText(const rt::report::Document& doc, int page, const QString& text)
    {
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text && doc.text(op) == text) return &op;
        return nullptr;
    }
    QString pdfText(rt::report::ReportControl& vsp)
    {
        return rt::test::pdfText(vsp, QDir(f.program).filePath(QStringLiteral("print.pdf")));
    }
};

}   // namespace rentaltest
