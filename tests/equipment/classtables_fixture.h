#pragma once
// The code-table site (see costs/codetable_fixture.h) with its module database "CVLRGT.mdb" and the
// user's RGTSETTINGS row for job-site tag 1: the pair (1, "   100") and company 1 remembered.
// Helpers add categories, subcategories, rate rows, dated sets and usage lines, and set a tag
// counter.

#include "costs/codetable_fixture.h"

#include "platform/db/engine.h"

#include <QDir>

namespace eqtest {

using namespace cttest;

template <class W>
class ClassTableTest : public CodeTableTest<W> {
protected:
    using Base = CodeTableTest<W>;

    void SetUp() override
    {
        Base::SetUp();
        rt::schema::createDatabase(rgtDb(), QStringLiteral("CVLRGT"));
        addRow(this->userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)}, {"CONO", i16(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}});
    }

    QString rgtDb() const { return QDir(this->site).filePath(QStringLiteral("CVLRGT.mdb")); }

    void category(int tag, const QString& code, const QString& name, int cono = 1,
                  const QString& job = QStringLiteral("   100"))
    {
        addRow(rgtDb(), "CATCODES",
               {{"CATTAG", i16(tag)}, {"CONO", i16(cono)}, {"JOBNO", job}, {"CATCODE", code}, {"CATNAME", name}});
    }
    void subcategory(int tag, int catTag, const QString& code, const QString& name)
    {
        addRow(rgtDb(), "SUBCATS", {{"SCTAG", i16(tag)}, {"CATTAG", i16(catTag)}, {"SUBCAT", code}, {"SCNAME", name}});
    }
    void usageLine(int scTag, int cono, const QString& job)
    {
        addRow(rgtDb(), "ETLIST", {{"ETTAG", i32(1)}, {"CONO", i16(cono)}, {"JOBNO", job}, {"SCTAG", i16(scTag)}});
    }
    // The counter `field` of RGTTAGS holds `next`.
    void counter(const QString& field, int next) { addRow(rgtDb(), "RGTTAGS", {{field, i32(next)}}); }
    // Deletes the rows of `table` (in index `index`) that `match` picks.
    void removeRows(const QString& table, const std::function<bool(const rt::db::Recordset&)>& match)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(rgtDb()).openRecordset(table);
        while (!rs.eof()) {
            if (match(rs)) rs.remove();
            rs.moveNext();
        }
        ws.close();
    }
    QList<RowMap> rows(const char* table, const char* index = nullptr) const
    {
        return rowsOf(rgtDb(), table, index ? QString::fromLatin1(index) : QString());
    }
    // The captions of a column, rows 0 to `count` - 1.
    QStringList cells(const QString& name, int count) const
    {
        QStringList out;
        for (int r = 0; r < count; ++r) out << this->d.text(name, r);
        return out;
    }
};

}   // namespace eqtest
