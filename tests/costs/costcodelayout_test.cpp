// The cost-code list's page: the navigation column follows the last column shown in either layout,
// and the marker column points at a code or keeps the end marker.

#include "codetable_fixture.h"

#include "costs/frmCWLCCG01.h"
#include "platform/ui/geometry.h"

#include <QFile>

using namespace cttest;

namespace {

class CostCodeLayoutTest : public CodeTableTest<frmCWLCCG01>, public ::testing::WithParamInterface<int> {};

TEST_P(CostCodeLayoutTest, TheNavigationColumnStandsTenRightOfTheLastColumnShown)
{
    const QString sys = QDir(site).filePath(QStringLiteral("CVLSYS.mdb"));
    QFile::remove(sys);
    rt::schema::createDatabase(sys, QStringLiteral("CVLSYS"));
    addRow(sys, "SYSSETTINGS", {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}, {"CWLCOSTCODEOPT1", i16(GetParam())}});
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(1)}});
    open();
    const QString last = GetParam() ? QStringLiteral("lblHAPCODE") : QStringLiteral("lblHLOCATION");
    const int right = rt::ui::left(d.find(last)) + rt::ui::width(d.find(last));
    for (const char* name : {"cmdQVBHOME", "cmdQVBACTION", "cmdQVBEND"})
        EXPECT_NEAR(rt::ui::left(d.find(QString::fromLatin1(name))), right + 10, 15) << name;   // whole pixels
    EXPECT_GT(rt::ui::left(d.find(QStringLiteral("hsbMAIN"))), right);
    EXPECT_LE(rt::ui::left(d.find(QStringLiteral("cmdQVBEND"))) + 240, rt::ui::width(win.get()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, CostCodeLayoutTest, ::testing::Values(0, 1));

class CostCodeMarkerTest : public CodeTableTest<frmCWLCCG01> {};

TEST_F(CostCodeMarkerTest, ThePointerMarksACodeAndTheEndMarkerStaysUnderTheBar)
{
    addRow(mainDb(), "JOBLIST",
           {{"CONO", i16(1)}, {"JOBNO", "   500"}, {"CCNAMEA", "Phase"}, {"CCTYPEA", "C"}, {"CCSIZEA", i16(6)}});
    addRow(mainDb(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   500"}, {"COSTCODEA", "    AB"}, {"DESCA", "Work"}});
    addRow(userDb(), "RGTSETTINGS", {{"DBTAG", i32(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   500"}});
    open();
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 0), QStringLiteral("}"));
    d.key(rt::ui::vbKeyDown);
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 0), QStringLiteral(" "));
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 1), QStringLiteral("w"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblDESC"), 1), kYellow);
}

}   // namespace
