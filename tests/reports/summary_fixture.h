#pragma once
// A job site and a user folder for the summary sheets by cost codes: company 1 "Acme Builders"
// with job "   100" "North Tunnel" whose groups are named Phase, Area and Item; weekly period
// endings, tag t ending on Saturday 01/09/2021 + 7 (t - 1) (tags 1 to 6); subcategory 5 with rate
// code "A" (billing 45.10 an hour, in-house 30, daily 125.50, weekly 700, monthly 3000, 24-hour
// 200 / 1000 / 4000, standby 20), and subcategory 6 rated only in-house, at 50. The user remembers company 1, job "   100", tags 1 to 6 and
// 01/04/2021 to 02/13/2021 for job-site tag 1; each test adds its usage lines, cost codes and
// levels, opens the window as the Reports menu does and drives it.

#include "support/driver.h"
#include "support/programfolder.h"
#include "workbooks_fixture.h"

#include "core/qvdate.h"
#include "platform/db/engine.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "platform/schema/builder.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <memory>
#include "support/drawn.h"
#include "support/values.h"

namespace bstest {

using rt::db::Value;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;
using rt::test::addRow;
using rt::test::Row;
using rt::test::RowMap;
using rt::test::rowsOf;

using rt::test::i16;
using rt::test::i32;

// One usage line of job "   100" of company 1.
struct Usage {
    int petag;
    QString a, b, c;
    int eqtag;
    double et;
    QString date;   // mm/dd/yyyy
    QString shift = QString();
    int sctag = 5;
    QString rate = QStringLiteral("A");
    int cono = 1;
    QString job = QStringLiteral("   100");
};

using rt::test::Drawn;

// The dates the user remembers: from the Monday of the first period ending to the last one.
inline const QDate kSummaryFrom(2021, 1, 4), kSummaryTo(2021, 2, 13);

inline bool blankCell(const Value& v) { return v.isNull() || (v.isText() && v.toString().trimmed().isEmpty()); }

// A cell of a workbook read back as a spreadsheet program shows it: a number in its number format
// (grouped for "#,##0...", to the decimals the format gives), a date as mm/dd/yyyy, a text's
// longest line (trailing blanks show nothing).
inline QString shownText(const rt::workbook::WorkbookReader& book, int sheet, int row, int col)
{
    const Value v = book.cell(sheet, row, col);
    if (v.kind() == rt::db::FieldType::Double) {
        const QString format = book.numberFormat(sheet, row, col);
        return format.isEmpty() ? book.cellText(sheet, row, col) : shownByFormat(v.toDouble(), format);
    }
    QString widest;
    for (QString line : book.cellText(sheet, row, col).split(QLatin1Char('\n'))) {
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
        if (line.size() > widest.size()) widest = line;
    }
    return widest;
}

// Each column of the rows from `first` on whose width does not fit the widest value it shows:
// narrower than it, or wider than the usual width by more than its characters, letters counted a
// fifth wider, and a margin need; as "column: widest value (width)", empty when every column fits.
// A text alone on its row (a section's heading) runs over the cells beside it and needs no width.
inline QStringList unfitColumns(const rt::workbook::WorkbookReader& book, int sheet, int first, int lastCol)
{
    QStringList unfit;
    auto alone = [&](int r) {
        int filled = 0;
        for (int c = 1; c <= lastCol; ++c) filled += !blankCell(book.cell(sheet, r, c));
        return filled == 1;
    };
    for (int c = 1; c <= lastCol; ++c) {
        QString widest;
        for (int r = first; r <= book.lastRow(sheet); ++r) {
            if (alone(r) && book.cell(sheet, r, c).isText()) continue;
            const QString shown = shownText(book, sheet, r, c);
            if (shown.size() > widest.size()) widest = shown;
        }
        const double width = book.columnWidth(sheet, c);
        if (width < widest.size() ||
            width > std::max(rt::workbook::WorkbookReader::kDefaultColumnWidth, widest.size() * 1.2 + 3))
            unfit << QStringLiteral("%1: '%2' (%3)").arg(c).arg(widest).arg(width);
    }
    return unfit;
}

template <class W>
class SummaryTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder f;
    QString site = f.folder(QStringLiteral("site"));
    QString user = f.userFolder(QStringLiteral("user"));
    std::unique_ptr<W> win;

    void SetUp() override
    {
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
        for (const char* db : {"MAIN", "CVLSYS", "CVLRGT"})
            rt::schema::createDatabase(siteDb(db), QString::fromLatin1(db));
        rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER"));
        addRow(siteDb("CVLSYS"), "SYSSETTINGS", {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}});
        addRow(siteDb("MAIN"), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        job(false);
        for (int t = 1; t <= 6; ++t) {
            const QString end = peDate(t);
            addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(t)}, {"FEDATE", end}, {"LDATE", qvMakeDateKey(end)}});
        }
        addRow(siteDb("CVLRGT"), "SUBCATS", {{"SCTAG", i16(5)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC1"}});
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(5)},
                {"RATECODE", "A"},
                {"SCDTAG", i16(7)},
                {"HOURLY", Value::single(45.10)},
                {"IHWORKING", Value::single(30)},
                {"RATE12D", Value::single(125.50)},
                {"RATE12W", Value::single(700)},
                {"RATE12M", Value::single(3000)},
                {"RATE24D", Value::single(200)},
                {"RATE24W", Value::single(1000)},
                {"RATE24M", Value::single(4000)},
                {"STANDBY", Value::single(20)}});
        addRow(siteDb("CVLRGT"), "SUBCATS", {{"SCTAG", i16(6)}, {"CATTAG", i16(1)}, {"SUBCAT", "  EXC2"}});
        addRow(siteDb("CVLRGT"), "SCRATES",
               {{"SCTAG", i16(6)}, {"RATECODE", "A"}, {"SCDTAG", i16(8)}, {"IHWORKING", Value::single(50)}});
    }
    void TearDown() override { d.closeWindows(); }

    QString siteDb(const char* name) const
    {
        return QDir(site).filePath(QString::fromLatin1(name) + QStringLiteral(".mdb"));
    }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }
    static QString peDate(int tag)
    {
        return QDate(2021, 1, 9).addDays(7 * (tag - 1)).toString(QStringLiteral("MM/dd/yyyy"));
    }

    // The job's row; rate method 2 when asked.
    void job(bool method2)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("MAIN")).openRecordset(QStringLiteral("JOBLIST"));
        while (!rs.eof()) rs.remove(), rs.moveNext();
        rs.addNew();
        rs[QStringLiteral("CONO")].setValue(i16(1));
        rs[QStringLiteral("JOBNO")].setValue(QStringLiteral("   100"));
        rs[QStringLiteral("JOBNAME")].setValue(QStringLiteral("North Tunnel"));
        rs[QStringLiteral("CCNAMEA")].setValue(QStringLiteral("Phase"));
        rs[QStringLiteral("CCNAMEB")].setValue(QStringLiteral("Area"));
        rs[QStringLiteral("CCNAMEC")].setValue(QStringLiteral("Item"));
        rs[QStringLiteral("RGTUSEMETHOD2")].setValue(method2);
        rs.update();
        ws.close();
    }
    // The remembered choices of job-site tag 1: the levels ("A", "B", "C" or " ") and the workbook box.
    void remember(const QString& l1, const QString& l2 = QStringLiteral(" "), const QString& l3 = QStringLiteral(" "),
                  bool workbook = false)
    {
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"FPETAG", i16(1)},
                {"LPETAG", i16(6)},
                {"BDATE", Value(rt::db::DateTime::fromDate(kSummaryFrom))},
                {"EDATE", Value(rt::db::DateTime::fromDate(kSummaryTo))},
                {"RGTIJC1OPT1", l1},
                {"RGTIJC1OPT2", l2},
                {"RGTIJC1OPT3", l3},
                {"RGTMAKEEXCELROALR", i16(workbook ? 1 : 0)}});
    }
    // A cost code of group "A", "B" or "C" with its description.
    void code(const QString& group, const QString& costCode, const QString& desc, bool nonReimbursable = false)
    {
        Row row{{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODE" + group, costCode}, {"DESC" + group, desc}};
        if (group == QLatin1String("A")) row.append({"NONREIM", nonReimbursable});
        addRow(siteDb("MAIN"), "CC" + group + "LIST", row);
    }
    // Two levels of the job's codes, phase 01 "Earthwork" over the areas 012 "North Area" and 13
    // (described `area13`), remembered with the workbook box ticked.
    void twoLevels(const QString& area13 = QStringLiteral("South Area"))
    {
        code("A", "01", "Earthwork");
        code("B", "012", "North Area");
        code("B", "13", area13);
        remember("A", "B", " ", true);
    }
    void usage(const QList<Usage>& lines)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        ws.beginTrans();
        int tag = 1;
        for (const Usage& u : lines) {
            rs.addNew();
            rs[QStringLiteral("ETTAG")].setValue(i32(tag++));
            rs[QStringLiteral("PETAG")].setValue(i16(u.petag));
            rs[QStringLiteral("CONO")].setValue(i16(u.cono));
            rs[QStringLiteral("JOBNO")].setValue(u.job);
            if (!u.a.isNull()) rs[QStringLiteral("COSTCODEA")].setValue(u.a);
            if (!u.b.isNull()) rs[QStringLiteral("COSTCODEB")].setValue(u.b);
            if (!u.c.isNull()) rs[QStringLiteral("COSTCODEC")].setValue(u.c);
            rs[QStringLiteral("EQTAG")].setValue(i32(u.eqtag));
            rs[QStringLiteral("SCTAG")].setValue(i16(u.sctag));
            rs[QStringLiteral("RATECODE")].setValue(u.rate);
            if (!u.shift.isNull()) rs[QStringLiteral("SHIFTCODE")].setValue(u.shift);
            rs[QStringLiteral("ET")].setValue(Value::single(u.et));
            rs[QStringLiteral("FDATE")].setValue(u.date);
            rs[QStringLiteral("LDATE")].setValue(qvMakeDateKey(u.date));
            rs.update();
        }
        ws.commitTrans();
        ws.close();
    }

    // Opens the window as the Reports menu does, for job-site tag 1.
    void open(const std::function<void(W&)>& prepare = {})
    {
        win = std::make_unique<W>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strUSERNAME = QStringLiteral("tester");
        win->strMODULEID = QStringLiteral("E");
        win->lngDBTAG = 1;
        if (prepare) prepare(*win);
        d.show(*win);
    }
    void begin()
    {
        d.click(QStringLiteral("cmdBegin"));
        d.settle();
    }

    const Document& doc() const { return win->reportControl()->document(); }
    QList<Drawn> drawn() const { return rt::test::drawnTexts(doc()); }
    QStringList texts() const
    {
        QStringList out;
        for (const Drawn& t : drawn()) out << t.text;
        return out;
    }
    // The first text drawn that reads `text` (page -1 when none).
    Drawn find(const QString& text) const
    {
        for (const Drawn& t : drawn())
            if (t.text == text) return t;
        return {};
    }
    QList<RowMap> buffer() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTIJC1BUF"), QStringLiteral("RGTIJC1BUF"));
    }
    // The bytes of a file of the user folder (empty when it cannot be read), and a file left there
    // as an earlier run would have left it.
    QByteArray userFile(const QString& name) const
    {
        QFile file(QDir(user).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void leaveUserFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(QDir(user).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    double total() const
    {
        double sum = 0;
        for (const RowMap& r : buffer()) sum += r.value(QStringLiteral("AMOUNT")).toDouble();
        return sum;
    }
};

}   // namespace bstest
