// The printed labor items of a repair order: 34 lines a page, each page with footer, title and
// headings; the cells as the lines show them; the document of the order asked for.

#include "labor_fixture.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "repair/frmRGTRO08.h"

using namespace repairtest;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

class LaborPrintTest : public LaborTest {
protected:
    frmRGTRO08* print = nullptr;
    void printOrder(int order)
    {
        print = frmRGTRO08::open(orderBookmark(order), site);
        d.settle();
    }
    const Document& doc() const { return print->reportControl()->document(); }
    QStringList texts(int page) const
    {
        QStringList l;
        for (const Op& op : doc().page(page).ops)
            if (op.kind == OpKind::Text) l << doc().text(op).toString().trimmed();
        return l;
    }
};

TEST_F(LaborPrintTest, ThirtyFiveLinesStartASecondPageWithItsOwnHeadings)
{
    for (int i = 1; i <= 34; ++i) line(i, {{"TAGNO", i16(12)}, {"PCTAG", i16(3)}, {"CCTAG", i16(4)}});
    printOrder(1);
    EXPECT_EQ(doc().pageCount(), 1);
    print->unload();
    line(35, {{"TAGNO", i16(77)}, {"BT", 1234.5f}, {"TASK", "Twelve chars"}, {"LABORRATE", 1234.5f}});
    printOrder(1);
    ASSERT_EQ(doc().pageCount(), 2);
    const QStringList second = texts(1);
    const QString title = QStringLiteral("Repair Order Labor Items for Repair Order Number: RO1");
    EXPECT_TRUE(second.contains(title));
    EXPECT_TRUE(second.contains(QStringLiteral("Employee Name")));
    // Employee 77 is unknown: its 30 marks are cut where they keep inside the 1800-twip column
    // (72 twips each in Courier New 6, 40 kept free at each side).
    EXPECT_TRUE(second.contains(QString(23, u'?')));
    EXPECT_TRUE(second.contains(QStringLiteral("Twelve c")));
    EXPECT_TRUE(second.contains(QStringLiteral("1234.50")));
    EXPECT_TRUE(second.contains(QStringLiteral("??????")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("OPER")));
    EXPECT_TRUE(texts(0).contains(QStringLiteral("Ann Ames")));
}

TEST_F(LaborPrintTest, PrintForAnotherOrderBuildsThatOrdersDocument)
{
    order(2, QStringLiteral("RO2"));
    line(1, {});
    line(2, {}, 2);
    printOrder(1);
    EXPECT_TRUE(texts(0).contains(QStringLiteral("Repair Order Labor Items for Repair Order Number: RO1")));
    printOrder(2);
    EXPECT_TRUE(texts(0).contains(QStringLiteral("Repair Order Labor Items for Repair Order Number: RO2")));
}

TEST_F(LaborPrintTest, AnOrderWithoutLinesSaysSoInsteadOfAnEmptyPreview)
{
    d.answer(rt::ui::vbOK, "No Data Found", "No Data Found for Repair Order Labor Items.");
    printOrder(1);
    EXPECT_FALSE(print->finished());
    EXPECT_EQ(doc().pageCount(), 0);
}

}   // namespace
