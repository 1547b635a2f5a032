// The daily usage by equipment number: its four fields checked as the user moves on, the date
// keys, its own totals database made when missing, and the run: each item's lines day by day on
// its own pages with its total, and the totals left in EUTOTALS.

#include "summary_fixture.h"

#include "reports/usage/frmRGTETR.h"
#include "platform/ui/controls.h"

using namespace bstest;
using rt::ui::vbOK;

namespace {

class DailyUsageByEquipment : public SummaryTest<frmRGTETR> {
protected:
    void SetUp() override
    {
        SummaryTest<frmRGTETR>::SetUp();
        item(7, "EX-100", "Excavator", "SN-7");
        item(8, "DZ-200", "Dozer", "SN-8");
        item(9, "LD-300", "Loader", "SN-9");
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONO", i16(1)},
                {"BDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 1, 4)))},
                {"EDATE", Value(rt::db::DateTime::fromDate(QDate(2021, 1, 9)))}});
    }
    void item(int tag, const QString& no, const QString& name, const QString& serial)
    {
        addRow(siteDb("CVLRGT"), "EQUIPMENT",
               {{"EQTAG", i32(tag)},
                {"EQNO", no},
                {"RNAME", name},
                {"SERIALNO", serial},
                {"SCTAG", i16(5)},
                {"CATTAG", i16(1)}});
    }
    QString totalsDb() const { return QDir(user).filePath(QStringLiteral("EUTOTALS.mdb")); }
    QList<RowMap> totals() const { return rowsOf(totalsDb(), QStringLiteral("EUTOTALS"), QString()); }
};

TEST_F(DailyUsageByEquipment, OpensWithoutItsTotalsDatabaseAndMakesIt)
{
    ASSERT_FALSE(QFile::exists(totalsDb()));
    open();
    EXPECT_TRUE(win->valid());
    EXPECT_TRUE(d.visible("txtBEQNO"));
    EXPECT_TRUE(QFile::exists(totalsDb()));
    EXPECT_EQ(d.text("txtBEQNO"), "DZ-200");
    EXPECT_EQ(d.text("txtEEQNO"), "LD-300");
    EXPECT_EQ(d.text("lblERNAME"), "Loader");
    EXPECT_EQ(d.text("txtBDATE"), "01/04/2021");
    EXPECT_EQ(d.text("txtEDATE"), "01/09/2021");
}

TEST_F(DailyUsageByEquipment, EqualsGivesTodayAndPlusOnABlankFieldToo)
{
    // A period ending after today's date (03/15/2021), for the date left behind to pass its check.
    addRow(siteDb("MAIN"), "PELIST", {{"PETAG", i16(11)}, {"FEDATE", "03/20/2021"}, {"LDATE", "20210320"}});
    open();
    d.focus("txtBDATE");
    d.type("=");
    EXPECT_EQ(qvFormatDate(d.text("txtBDATE")), "03/15/2021");
    EXPECT_FALSE(d.text("lblBTDATE").trimmed().isEmpty());
    d.focus("txtEDATE");
    qobject_cast<QLineEdit*>(d.find("txtEDATE"))->clear();
    d.type("+");
    EXPECT_EQ(qvFormatDate(d.text("txtEDATE")), "03/15/2021");
    d.type("-");
    EXPECT_EQ(d.text("txtEDATE"), "03/14/2021");
}

// The fixture's periods end on Saturdays 01/09/2021, 01/16/2021, ...
struct DateCase {
    const char* date;
    bool accepted;
};
TEST_F(DailyUsageByEquipment, APeriodEndingSixDaysAfterADateIsAcceptedSevenIsNot)
{
    const DateCase cases[] = {{"01/03/2021", true},    // six days before 01/09
                              {"01/09/2021", true},    // the last day itself
                              {"01/02/2021", false},   // seven days before
                              {"01/01/2020", false}};
    for (const DateCase& c : cases) {
        d.closeWindows();
        open();
        qobject_cast<QLineEdit*>(d.find("txtBDATE"))->setText(QString::fromLatin1(c.date));
        if (!c.accepted)
            d.answer(vbOK, "No Period Ending Found",
                     QStringLiteral("Cannot Find a Period Ending Entry for Beginning Date: ") +
                         QString::fromLatin1(c.date));
        d.focus("txtBDATE");
        d.focus("txtEDATE");
        EXPECT_EQ(d.pending(), 0) << c.date;
        EXPECT_EQ(win->valid(), c.accepted) << c.date;
    }
}

TEST_F(DailyUsageByEquipment, EquipmentFieldsAreCheckedAsTheUserMovesOn)
{
    open();
    d.answer(vbOK, "Invalid Equipment Number", "Cannot Find Equipment Number: XX-1");
    d.type("txtBEQNO", "XX-1");
    d.focus("txtEEQNO");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(win->valid());
    EXPECT_EQ(d.text("lblBRNAME"), QString(30, QLatin1Char('?')));
    qobject_cast<QLineEdit*>(d.find("txtBEQNO"))->setText(QStringLiteral("LD-300"));
    qobject_cast<QLineEdit*>(d.find("txtEEQNO"))->setText(QStringLiteral("DZ-200"));
    d.answer(vbOK, "Error", "Equipment Numbers Selected Are Out of Sequence.");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_FALSE(win->running());
    EXPECT_FALSE(win->finished());
}

TEST_F(DailyUsageByEquipment, PrintsEachItemsLinesDayByDayAndLeavesItsTotals)
{
    usage({{1, "01", "", "", 7, 2, "01/05/2021"},
           {1, "02", "", "", 7, 0, "01/06/2021"},
           {1, "03", "", "", 7, 1.5, "01/04/2021"},
           {1, "01", "", "", 9, 4, "01/05/2021"},
           {1, "01", "", "", 8, 9, "01/12/2021"}});   // after the range
    open();
    begin();
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    ASSERT_EQ(doc().pageCount(), 2);   // each item with lines on its own page
    EXPECT_EQ(find("Equipment Number: EX-100    Excavator").page, 0);
    EXPECT_EQ(find("Equipment Number: LD-300    Loader").page, 1);
    EXPECT_EQ(find("Equipment Number: DZ-200    Dozer").page, -1);
    EXPECT_NE(find("Serial Number: SN-7").page, -1);
    EXPECT_NE(find("From: 01/04/2021 To:  01/09/2021").page, -1);
    EXPECT_LT(find("01/04/2021").y, find("01/05/2021").y);
    EXPECT_TRUE(find("Total Hours: ").bold);
    EXPECT_TRUE(texts().contains("3.5"));
    const QList<RowMap> rows = totals();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("EQNO").toString().trimmed(), "EX-100");
    EXPECT_DOUBLE_EQ(rows[0].value("HOURS").toDouble(), 3.5);
    EXPECT_EQ(rows[1].value("SERIALNO").toString().trimmed(), "SN-9");
    const QList<RowMap> settings = rowsOf(userDb(), QStringLiteral("RGTSETTINGS"), QStringLiteral("RGTSETTINGS"));
    EXPECT_EQ(settings.first().value("BDATE").toDate().date(), QDate(2021, 1, 4));
}

}   // namespace
