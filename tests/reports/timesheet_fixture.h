#pragma once
// The summary job site (company 1 "Acme Builders", job "   100" "North Tunnel", weekly period
// endings, tag t ending on Saturday 01/09/2021 + 7 (t - 1)) with what the time-sheet windows add:
// equipment in crews, categories, usage lines with their crew, the site's page style and the
// user's remembered choices for job-site tag 1.

#include "summary_fixture.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "search/periodselectors.h"
#include "search/selectors.h"

namespace bstest {

struct Piece {
    int tag;
    QString no;
    QString name;
    int crew;
    int cattag = 1;
    int sctag = 5;
    QString job = QStringLiteral("   100");
    QString driver = QString();
    QString mobe = QString();
};

// A usage line with its crew.
struct CrewUsage {
    int eqtag;
    int crew;
    int petag;
    QString date;   // mm/dd/yyyy
    double et;
    QString a = QStringLiteral("A1"), b = QStringLiteral("B1"), c = QStringLiteral("C1");
    QString job = QStringLiteral("   100");
};

template <class W>
class TimeSheetTest : public SummaryTest<W> {
protected:
    using Base = SummaryTest<W>;
    using Base::siteDb;
    using Base::userDb;
    void SetUp() override
    {
        Base::SetUp();
        addRow(siteDb("CVLRGT"), "CATCODES", {{"CATTAG", i16(1)}, {"CATCODE", "EXC"}, {"CATNAME", "Excavators"}});
        addRow(siteDb("MAIN"), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"JOBNAME", "South Shaft"}});
    }
    void pieces(const QList<Piece>& list)
    {
        for (const Piece& p : list) {
            Row row{{"EQTAG", i32(p.tag)}, {"EQNO", p.no},        {"RNAME", p.name},         {"CONO", i16(1)},
                    {"JOBNO", p.job},      {"CREW", i16(p.crew)}, {"CATTAG", i16(p.cattag)}, {"SCTAG", i16(p.sctag)}};
            if (!p.driver.isNull()) row.append({"EQDRIVER", p.driver});
            if (!p.mobe.isNull()) row.append({"MOBEDATE", p.mobe});
            addRow(siteDb("CVLRGT"), "EQUIPMENT", row);
        }
    }
    void lines(const QList<CrewUsage>& list)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLRGT")).openRecordset(QStringLiteral("ETLIST"));
        ws.beginTrans();
        int tag = 1000;
        for (const CrewUsage& u : list) {
            rs.addNew();
            rs[QStringLiteral("ETTAG")].setValue(i32(tag++));
            rs[QStringLiteral("PETAG")].setValue(i16(u.petag));
            rs[QStringLiteral("CONO")].setValue(i16(1));
            rs[QStringLiteral("JOBNO")].setValue(u.job);
            rs[QStringLiteral("EQTAG")].setValue(i32(u.eqtag));
            rs[QStringLiteral("CREW")].setValue(i16(u.crew));
            rs[QStringLiteral("CATTAG")].setValue(i16(1));
            rs[QStringLiteral("SCTAG")].setValue(i16(5));
            rs[QStringLiteral("RATECODE")].setValue(QStringLiteral("A"));
            rs[QStringLiteral("COSTCODEA")].setValue(u.a);
            rs[QStringLiteral("COSTCODEB")].setValue(u.b);
            rs[QStringLiteral("COSTCODEC")].setValue(u.c);
            rs[QStringLiteral("ET")].setValue(Value::single(u.et));
            rs[QStringLiteral("FDATE")].setValue(u.date);
            rs[QStringLiteral("LDATE")].setValue(qvMakeDateKey(u.date));
            rs.update();
        }
        ws.commitTrans();
        ws.close();
    }
    // The site's settings row: page style and unit of measure.
    void siteSettings(int style, const QString& uom = QString())
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(siteDb("CVLSYS")).openRecordset(QStringLiteral("SYSSETTINGS"));
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("CWLDTSSTYLE")].setValue(i16(style));
        if (!uom.isNull()) rs[QStringLiteral("RGTETUOM")].setValue(uom);
        rs.update();
        ws.close();
    }
    // The remembered choices; further fields as given.
    void rememberChoices(const Row& more = {})
    {
        Row row{{"DBTAG", i32(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}};
        row.append(more);
        addRow(userDb(), "RGTSETTINGS", row);
    }
    // Begin on a choice that finds nothing. The run has disabled the selection for the window's
    // life, `fixed` among it: the box says how to choose again, Begin stays disabled, and Alt+B
    // neither runs again nor repeats the box.
    void beginFindingNothing(const QString& choice, std::initializer_list<const char*> fixed)
    {
        auto& d = this->d;
        d.answer(rt::ui::vbOK, QStringLiteral("No Data Found"),
                 QStringLiteral("No Data Found for ") + choice +
                     QStringLiteral(".\r\n\r\nTo make other choices, close this window and open it again."));
        this->begin();
        EXPECT_EQ(d.pending(), 0);
        EXPECT_EQ(this->doc().pageCount(), 0);
        const qsizetype boxes = d.boxes().size();
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdBegin")));
        for (const char* name : fixed) EXPECT_FALSE(d.enabled(QString::fromLatin1(name))) << name;
        d.key(rt::ui::vbKeyB, rt::ui::vbAltMask);
        d.settle();
        EXPECT_EQ(d.boxes().size(), boxes);
        EXPECT_EQ(d.text(QStringLiteral("cmdBegin")), "&Begin");
    }
    RowMap settings() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTSETTINGS"), QStringLiteral("RGTSETTINGS")).value(0);
    }
    // The texts of one page, in drawing order, trimmed and without blanks.
    // The number the footer of `page` (0 the first) prints after its label "Page ".
    QString footerPage(int page) const
    {
        const QStringList t = pageTexts(page);
        const qsizetype label = t.lastIndexOf(QStringLiteral("Page"));
        return label >= 0 ? t.value(label + 1) : QString();
    }
    QStringList pageTexts(int page) const
    {
        QStringList out;
        for (const Drawn& t : this->drawn())
            if (t.page == page && !t.text.trimmed().isEmpty()) out << t.text.trimmed();
        return out;
    }
    int count(const QString& text) const
    {
        int n = 0;
        for (const Drawn& t : this->drawn()) n += t.text == text;
        return n;
    }
    // The operations of one kind on a page.
    QList<Op> ops(int page, rt::report::OpKind kind) const
    {
        QList<Op> out;
        for (const Op& op : this->doc().page(page).ops)
            if (op.kind == kind) out << op;
        return out;
    }
};

}   // namespace bstest
