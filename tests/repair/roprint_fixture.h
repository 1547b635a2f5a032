/*
 * Fills the databases a repair-order print reads and gives tests the means to look into the drawn
 * result. SetUp() lays down one customer and one matching set of burden rows; the row helpers then
 * add orders and lines whose tags point at those rows, and tag() marks orders for a print of
 * several. The readers work on the drawing operations of one page, counted from 0. The tags and
 * the job text are shared keys: a change in SetUp() has to be made in printedOrder() and labor()
 * too, or the internal costs lose their rates.
 */
#pragma once
// The repair-order site (repairorder_fixture.h) set up for the printed orders: "CVLBNW.mdb",
// customer C100 (tag 5), the burden tables of job "   100" of company 1 (position 3 with 0.25 per
// hour and 3.75 % benefits, class 4, compensation code 5 at 30/11 per hour, tax cost 10 % for
// period ending 7), orders with material and labor lines, and readers of a finished document.

#include "repairorder_fixture.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"

#include "support/pdftext.h"

namespace repairtest {

class RepairPrintTest : public RepairOrderTest {
protected:
    QString bnwDb() const { return QDir(site).filePath(QStringLiteral("CVLBNW.mdb")); }

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        // Nothing is added to this database here, but the internal print does not load without it.
        rt::schema::createDatabase(bnwDb(), QStringLiteral("CVLBNW"));
        add("CUSTOMERS", {{"CUSTAG", i32(5)},
                          {"CUSNO", "C100"},
                          {"Name", "Carl Customer"},
                          {"ADDRESS1", "1 Main St"},
                          {"CITY", "Springfield"},
                          {"State", "IL"},
                          {"ZIP", "62701"}});
        main("PCLIST", {{"CONO", i16(1)},
                        {"JOBNO", "   100"},
                        {"PCODE", "OPER"},
                        {"PCTAG", i16(3)},
                        {"BENHR", 0.25f},
                        {"BENGR", 3.75f}});
        main("CCLIST", {{"PCTAG", i16(3)}, {"CCODE", "A1"}, {"CCTAG", i16(4)}, {"WCTAG", i16(5)}});
        // 30/11 an hour over the 11 hours of a labor() line (8 + 2 + 1) makes an insurance cost of
        // 30.00.
        main("WCLIST", {{"WCTAG", i16(5)}, {"WKCOMP", "5500"}, {"PERHR", float(30.0 / 11.0)}});
        main("JCLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PETAG", i16(7)}, {"TAXCOST", 10.0}});
    }
    void main(const char* table, const Row& row) const { rt::test::addRow(mainDb(), QString::fromLatin1(table), row); }

    // Order `tag` of customer 5, company 1, job "   100".
    void printedOrder(int tag, const QString& number, const Row& more = {}) const
    {
        // `more` is appended, not merged: a field given again stands in the row twice, the
        // override last. The order with CONO 9 in CompanyBlockAndLogo depends on the last one
        // counting.
        Row row{{"CUSTAG", i32(5)}, {"CONO", i16(1)}, {"JOBNO", "   100"}};
        for (const auto& f : more) row.push_back(f);
        order(tag, number, row);
    }
    void material(int order, int tag, const Row& more) const
    {
        Row row{{"RGTROMTAG", i32(tag)}, {"RGTROTAG", i32(order)}};
        for (const auto& f : more) row.push_back(f);
        add("RGTROMAT", row);
    }
    // A labor line of the burden example: 8, 2 and 1 hours at 20, position 3, class 4, code 5,
    // period ending 7; `more` adds or overrides fields.
    void labor(int order, int tag, const Row& more = {}) const
    {
        // The two documents read different fields of this row. The customer pays BT x LABORRATE =
        // 2 x 45 = 90.00. The internal cost takes the wages, 8 x 20 + 2 x 30 + 1 x 40 = 260.00,
        // and adds the burden.
        Row row{{"RGTROLTAG", i32(tag)},
                {"RGTROTAG", i32(order)},
                {"TCTAG", i32(tag)},
                {"LDATE", "20250301"},
                {"PETAG", i16(7)},
                {"PCTAG", i16(3)},
                {"CCTAG", i16(4)},
                {"WCTAG", i16(5)},
                {"PAYRATE", 20.0f},
                {"st", 8.0f},
                {"OT", 2.0f},
                {"DT", 1.0f},
                {"BT", 2.0f},
                {"LABORRATE", 45.0f},
                {"TASK", "Brakes"}};
        // Unlike in printedOrder(), a field named again replaces the default where it stands, so
        // the row holds it once.
        for (const auto& f : more) {
            bool replaced = false;
            for (auto& given : row)
                if (given.first == f.first) {
                    given.second = f.second;
                    replaced = true;
                }
            if (!replaced) row.push_back(f);
        }
        add("RGTROLAB", row);
    }
    void tag(int itemTag, const char* itemCode = "RO ") const
    {
        // DBTAG 1 is the database tag print() hands to the window. The default item code ends in a
        // blank; a tag with another code, such as "ROI", is not taken for a repair order.
        rt::test::addRow(
            userDb(), QStringLiteral("TAGLIST"),
            {{"DBTAG", i32(1)}, {"DOCCODE", "RGT"}, {"DOCTAG", i32(1)}, {"ITEMCODE", itemCode}, {"ITEMTAG", i32(itemTag)}});
    }
    QString bookmarkOf(int tag) const
    {
        return bookmarkIn(QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"), tag);
    }

    static QStringList texts(const rt::report::Document& doc, int page)
    {
        QStringList l;
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text) l << doc.text(op).toString();
        return l;
    }
    static QStringList trimmed(const QStringList& l)
    {
        QStringList t;
        for (const QString& s : l) t << s.trimmed();
        return t;
    }
    static const rt::report::Op* findText(const rt::report::Document& doc, int page, const QString& text)
    {
        // The whole trimmed text has to match, so "LABOR" does not find "TOTAL LABOR". The first
        // match in drawing order wins, and the pointer is good only as long as the document.
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text && doc.text(op).trimmed() == text) return &op;
        return nullptr;
    }
    // The value printed in the total box right of `label` on `page`.
    static QString totalOf(const rt::report::Document& doc, int page, const QString& label)
    {
        const rt::report::Op* l = findText(doc, page, label);
        // A missing label gives a text of its own, so a test that expects an empty total still
        // fails when the label was not printed.
        if (!l) return QStringLiteral("<no label>");
        // The value is the first text drawn at exactly the label's height and more than 2000 units
        // to its right; the distance passes over texts close to the label. It is returned
        // untrimmed.
        for (const rt::report::Op& op : doc.page(page).ops)
            if (op.kind == rt::report::OpKind::Text && op.y == l->y && op.x > l->x + 2000)
                return doc.text(op).toString();
        return QString();
    }
    QString pdfText(rt::report::ReportControl& vsp) const
    {
        return rt::test::pdfText(vsp, QDir(p.program).filePath(QStringLiteral("print.pdf")));
    }
};

}   // namespace repairtest
