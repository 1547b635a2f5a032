// Tag-to-name finders: the field of the row that carries the tag, question marks for a tag no row
// carries, blanks of the field's size for a Null field.

#include "search_fixture.h"

#include "search/finders.h"

#include "core/qvformat.h"

using namespace searchtest;

namespace {

struct FinderCase {
    const char* name;
    const char* db;
    const char* table;
    const char* tagField;
    bool longTag;
    const char* field;
    int size;     // the returned field's defined size
    int misses;   // question marks for a missing tag
    std::function<QString(rt::db::Recordset&, int)> find;
};
void PrintTo(const FinderCase& c, std::ostream* os) { *os << c.name; }

class Finders : public SearchTest, public ::testing::WithParamInterface<FinderCase> {
protected:
    Value tag(int v) const { return GetParam().longTag ? i32(v) : i16(v); }
};

TEST_P(Finders, TurnATagIntoItsFieldOrQuestionMarks)
{
    const FinderCase& c = GetParam();
    makeDb(c.db);
    addRow(c.db, c.table, {{c.tagField, tag(5)}, {c.field, "FIRST"}});
    addRow(c.db, c.table, {{c.tagField, tag(9)}, {c.field, "SECOND"}});
    addRow(c.db, c.table, {{c.tagField, tag(12)}});

    auto ws = rt::db::Workspace::create("wksTEST");
    auto rs = ws.openDatabase(file(c.db)).openRecordset(c.table);
    EXPECT_EQ(c.find(rs, 9), "SECOND");
    EXPECT_EQ(c.find(rs, 5), "FIRST");   // the index is set again at every call
    EXPECT_EQ(rs[c.field].value(), Value("FIRST"));
    EXPECT_EQ(c.find(rs, 0), qvRepeatStr("?", c.misses));
    EXPECT_EQ(c.find(rs, 77), qvRepeatStr("?", c.misses));
    EXPECT_EQ(c.find(rs, 12), QString(c.size, QLatin1Char(' ')));
    ws.close();
}

INSTANTIATE_TEST_SUITE_P(
    Search, Finders,
    ::testing::Values(
        FinderCase{"VENNAME", "CVLBNW", "VENDORS", "VENTAG", true, "Name", 40, 40,
                   [](rt::db::Recordset& rs, int t) { return cvlFindVENNAME(rs, t); }},
        FinderCase{"VENNO", "CVLBNW", "VENDORS", "VENTAG", true, "VENNO", 10, 7,
                   [](rt::db::Recordset& rs, int t) { return cvlFindVENNO(rs, t); }},
        FinderCase{"EQRNAME", "CVLRGT", "EQUIPMENT", "EQTAG", true, "RNAME", 60, 20,
                   [](rt::db::Recordset& rs, int t) { return cvlFindEQRNAME(rs, t); }},
        FinderCase{"EQNO", "CVLRGT", "EQUIPMENT", "EQTAG", true, "EQNO", 12, 9,
                   [](rt::db::Recordset& rs, int t) { return cvlFindEQNO(rs, t); }},
        FinderCase{"EQPAIRNAME", "CVLRGT", "EQUIPMENT", "EQTAG", true, "RNAME", 60, 20,
                   [](rt::db::Recordset& rs, int t) { return cvlFindEQRNAMEAndNO(rs, t).first; }},
        FinderCase{"EQPAIRNO", "CVLRGT", "EQUIPMENT", "EQTAG", true, "EQNO", 12, 9,
                   [](rt::db::Recordset& rs, int t) { return cvlFindEQRNAMEAndNO(rs, t).second; }},
        FinderCase{"CATCODE", "CVLRGT", "CATCODES", "CATTAG", false, "CATCODE", 6, 6,
                   [](rt::db::Recordset& rs, int t) { return cvlFindCATCODE(rs, std::int16_t(t)); }},
        FinderCase{"RGTCATCODE", "CVLRGT", "CATCODES", "CATTAG", false, "CATCODE", 6, 6,
                   [](rt::db::Recordset& rs, int t) { return cvlRGTFindCATCODE(rs, std::int16_t(t)); }},
        FinderCase{"SUBCAT", "CVLRGT", "SUBCATS", "SCTAG", false, "SUBCAT", 6, 6,
                   [](rt::db::Recordset& rs, int t) { return cvlFindSUBCAT(rs, std::int16_t(t)); }},
        FinderCase{"RGTSUBCAT", "CVLRGT", "SUBCATS", "SCTAG", false, "SUBCAT", 6, 6,
                   [](rt::db::Recordset& rs, int t) { return cvlRGTFindSUBCAT(rs, std::int16_t(t)); }},
        FinderCase{"EMPRNAME", "MAIN", "EMPLOYEE", "TAGNO", false, "RNAME", 30, 20,
                   [](rt::db::Recordset& rs, int t) { return cvlFindEMPRNAME(rs, std::int16_t(t)); }}));

TEST_F(SearchTest, AFinderGivenAnotherTablesRecordsetLetsTheEngineErrorThrough)
{
    makeDb("CVLRGT");
    auto ws = rt::db::Workspace::create("wksTEST");
    auto rs = ws.openDatabase(file("CVLRGT")).openRecordset("CUSTOMERS");
    EXPECT_THROW(cvlFindEQNO(rs, 1), rt::db::Error);
    ws.close();
}

}   // namespace
