/*
 * Gives each test its own set of database files and the helpers to fill them, run a window on them
 * and read back what it printed. SetUp creates and seeds the files; orders() and agreements() then
 * write straight into the rental tables, without going through any window. show() points a window
 * at the same two folders, so rows must be in place before the window's report is started. The
 * static readers work on the finished document: drawn() lists its texts with their positions, and
 * texts() and lineOf() reduce that to strings a test can compare.
 */
#pragma once
// A job site and a user folder for the repair-order lists and reports: company 1 "Acme Builders"
// with job "   100" "North Tunnel"; repair-order types "EXT" (tag 11, "Customer Repair") and
// "WAR" (tag 12, "Warranty Work"); customers "ALPHA" (tag 1, "Alpha Paving") and "BETA" (tag 2,
// "Beta Haulage"). The user remembers company 1, job "   100" and 03/01/2021 to 03/31/2021 for
// job-site tag 1. Each test adds its repair orders (or rental agreements), opens its window as the
// menu does and drives it.

#include "support/driver.h"
#include "support/programfolder.h"

#include "core/qvdate.h"
#include "platform/db/engine.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QStringList>

#include <functional>
#include <memory>
#include "support/drawn.h"
#include "support/values.h"

namespace rrtest {

using rt::db::Value;
using rt::test::addRow;
using rt::test::Row;
using rt::test::RowMap;
using rt::test::rowsOf;

using rt::test::i16;
using rt::test::i32;

// One repair order; a Null amount or invoice tag is left unwritten.
struct Order {
    // Tests fill this struct by position in brace lists, so moving or inserting a field shifts the
    // values after it. Tag and number are the only members every list supplies; the defaults
    // describe an order that fits the remembered selection: type 11 is "EXT", customer 1 is
    // "ALPHA", and 03/10/2021 lies within March.
    int tag;
    QString number;
    QString status = QStringLiteral("Uninvoiced");
    int type = 11;
    int customer = 1;
    QString date = QStringLiteral("03/10/2021");   // mm/dd/yyyy
    Value total = Value(100.0);
    Value invoice = i32(0);
    // Not tied to the total: an order given only a total of 1000.0 is stored with labor 0 and
    // parts 0.
    double labor = 0, parts = 0;
    QString unit = QStringLiteral("U-1");
    QString make = QStringLiteral("Brennick");
    QString model = QStringLiteral("S70");
    QString po = QStringLiteral("PO-1");
    int cono = 1;
    QString job = QStringLiteral("   100");
};

using rt::test::Drawn;

class RepairReportsTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder f;
    // Both folders are made by f while the fixture is constructed, so f has to stay declared above
    // them.
    QString site = f.folder(QStringLiteral("site"));
    QString user = f.folder(QStringLiteral("user"));

    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once and the test body is skipped, so no database is
        // created under an unusable temporary path.
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
        // The files have to exist before the first addRow; siteDb() gives each the name of the
        // schema it is built from.
        for (const char* db : {"MAIN", "CVLRGT", "CVLSYS", "CVLBNW"})
            rt::schema::createDatabase(siteDb(db), QString::fromLatin1(db));
        rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER"));
        // The job number "   100" is six characters with its leading blanks, matching JOBNOSIZE.
        // The same padded text is used in JOBLIST, in the remembered selection and as the default
        // of Order::job, so the three agree.
        addRow(siteDb("CVLSYS"), "SYSSETTINGS", {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}});
        addRow(siteDb("MAIN"), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        addRow(siteDb("MAIN"), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"JOBNAME", "North Tunnel"}});
        addRow(siteDb("CVLRGT"), "ROTYPES", {{"ROTYPE", "EXT"}, {"ROTNAME", "Customer Repair"}, {"ROTTAG", i32(11)}});
        addRow(siteDb("CVLRGT"), "ROTYPES", {{"ROTYPE", "WAR"}, {"ROTNAME", "Warranty Work"}, {"ROTTAG", i32(12)}});
        addRow(siteDb("CVLRGT"), "CUSTOMERS", {{"CUSTAG", i32(1)}, {"CUSNO", "ALPHA"}, {"Name", "Alpha Paving"}});
        addRow(siteDb("CVLRGT"), "CUSTOMERS", {{"CUSTAG", i32(2)}, {"CUSNO", "BETA"}, {"Name", "Beta Haulage"}});
        // The row carries DBTAG 1, the value show() puts in lngDBTAG; change one and the other
        // must follow.
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 3, 1)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 3, 31)))}});
    }

    QString siteDb(const char* name) const
    {
        return QDir(site).filePath(QString::fromLatin1(name) + QStringLiteral(".mdb"));
    }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    void orders(const QList<Order>& list)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("RGTROLIST"));
        // All rows are added in one transaction and the workspace is closed afterwards, so a
        // window opened later finds the complete list.
        ws.beginTrans();
        for (const Order& o : list) {
            rs.addNew();
            rs[QStringLiteral("RGTROTAG")].setValue(i32(o.tag));
            rs[QStringLiteral("RGTRONO")].setValue(o.number);
            rs[QStringLiteral("ROSTATUS")].setValue(o.status);
            rs[QStringLiteral("ROTTAG")].setValue(i32(o.type));
            rs[QStringLiteral("CUSTAG")].setValue(i32(o.customer));
            rs[QStringLiteral("FDATE")].setValue(o.date);
            // A blank date is stored as a single space, so qvMakeDateKey is never handed a blank
            // one.
            rs[QStringLiteral("LDATE")].setValue(o.date.trimmed().isEmpty() ? QStringLiteral(" ")
                                                                            : qvMakeDateKey(o.date));
            // Skipping the assignment leaves the field as addNew() set it up, which lets a test
            // cover an order whose total was never entered.
            if (!o.total.isNull()) rs[QStringLiteral("TOTAL")].setValue(o.total);
            if (!o.invoice.isNull()) rs[QStringLiteral("RGTROINVTAG")].setValue(o.invoice);
            rs[QStringLiteral("LABOR")].setValue(o.labor);
            rs[QStringLiteral("PARTS")].setValue(o.parts);
            rs[QStringLiteral("UNITNO")].setValue(o.unit);
            rs[QStringLiteral("MAKE")].setValue(o.make);
            rs[QStringLiteral("MODEL")].setValue(o.model);
            rs[QStringLiteral("CUSPONO")].setValue(o.po);
            rs[QStringLiteral("CONO")].setValue(i16(o.cono));
            rs[QStringLiteral("JOBNO")].setValue(o.job);
            rs.update();
        }
        ws.commitTrans();
        ws.close();
    }

    // Rental agreements, from the fields an order shares with them (its type is not used).
    void agreements(const QList<Order>& list)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("RGTRALIST"));
        ws.beginTrans();
        for (const Order& o : list) {
            rs.addNew();
            rs[QStringLiteral("RGTRATAG")].setValue(i32(o.tag));
            rs[QStringLiteral("RGTRANO")].setValue(o.number);
            rs[QStringLiteral("RASTATUS")].setValue(o.status);
            rs[QStringLiteral("CUSTAG")].setValue(i32(o.customer));
            rs[QStringLiteral("FDATE")].setValue(o.date);
            if (!o.total.isNull()) rs[QStringLiteral("TOTAL")].setValue(o.total);
            // The invoice tag goes to the agreement's own field, RGTRAITAG. Labor, parts, unit,
            // make and model have no counterpart here and are ignored, and no LDATE is written.
            if (!o.invoice.isNull()) rs[QStringLiteral("RGTRAITAG")].setValue(o.invoice);
            rs[QStringLiteral("CUSPONO")].setValue(o.po);
            rs[QStringLiteral("CONO")].setValue(i16(o.cono));
            rs[QStringLiteral("JOBNO")].setValue(o.job);
            rs.update();
        }
        ws.commitTrans();
        ws.close();
    }

    // Hands a window the members the menu hands it, for job-site tag 1, and shows it.
    template <class W>
    void show(W& w)
    {
        // These are set before d.show() so that the window already has its folders and job-site
        // tag when it loads. Any window type with these five members will do.
        w.strDATAPATH = site;
        w.strUSERPATH = user;
        w.strUSERNAME = QStringLiteral("tester");
        w.strMODULEID = QStringLiteral("E");
        w.lngDBTAG = 1;
        d.show(w);
    }

    static QList<Drawn> drawn(const rt::report::Document& doc) { return rt::test::drawnTexts(doc); }
    // Pages count from 0, and the default of -1 takes them all. Texts are returned untrimmed.
    static QStringList texts(const rt::report::Document& doc, int page = -1)
    {
        QStringList out;
        for (const Drawn& t : drawn(doc))
            if (page < 0 || t.page == page) out << t.text;
        return out;
    }
    // The texts of the line at the height of the first text that reads `text`, left to right.
    static QStringList lineOf(const rt::report::Document& doc, const QString& text)
    {
        const QList<Drawn> all = drawn(doc);
        // The match is exact, trailing blanks included: "Report Total: " is found, "Report Total:"
        // is not.
        for (const Drawn& t : all)
            if (t.text == text) {
                QList<Drawn> line;
                for (const Drawn& o : all)
                    if (o.page == t.page && o.y == t.y) line << o;
                // Drawing order need not be reading order; sorting by x lets tests compare columns
                // by position.
                std::sort(line.begin(), line.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
                QStringList out;
                for (const Drawn& o : line) out << o.text;
                return out;
            }
        // An empty list means the text was not drawn. Tests use that to check for absence, but
        // calling last() on it is not allowed.
        return {};
    }
};

}   // namespace rrtest
