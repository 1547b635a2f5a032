// The calendar dialog, driven as a user would.

#include "core/frmqvCalenderBox.h"

#include "core/qvdate.h"
#include "core/qvformat.h"

#include "support/driver.h"

#include <gtest/gtest.h>

namespace {

// Opens the calendar dialog on a given date, clicks through it and compares the text it leaves in
// strSelectedDate. Each test hands pick a start date and a step; pick registers the step, runs the
// dialog modally and returns the result, so the step has to end with Select or Cancel. The cases
// centre on month changes where the day does not exist in the new month.
class CalendarBox : public ::testing::Test {
protected:
    // Opens a new calendar on `start`, lets `step` act in it, and gives strSelectedDate.
    QString pick(const QDate& start, const std::function<void()>& step)
    {
        frmqvCalenderBox dlg;
        dlg.calendar()->setValue(start);
        // Registered before showModal, because the step has to act while the dialog is open.
        driver.onModal([&](QWidget&) { step(); }, "frmqvCalenderBox");
        dlg.showModal();
        return dlg.strSelectedDate;
    }
    rt::test::Driver driver;
};

TEST_F(CalendarBox, SelectGivesTheDateAsMonthDayYear)
{
    EXPECT_EQ(pick(QDate(2024, 1, 5), [&] {
                  EXPECT_EQ(driver.text("cmdPrevious"), "<");
                  EXPECT_EQ(driver.text("cmdNext"), ">");
                  driver.click("cmdSelect");
              }),
              "01/05/2024");
}

TEST_F(CalendarBox, TheArrowsShowThePreviousAndNextMonth)
{
    EXPECT_EQ(pick(QDate(2024, 1, 5), [&] {
                  driver.click("cmdPrevious");
                  EXPECT_EQ(driver.get<QCalendarWidget>("Calendar1")->monthShown(), 12);
                  driver.click("cmdSelect");
              }),
              "12/05/2023");
    // 31 January plus one month has no 31st, so the day drops to the last of February, the 29th in
    // the leap year 2024.
    EXPECT_EQ(pick(QDate(2024, 1, 31), [&] {
                  driver.click("cmdNext");
                  driver.click("cmdSelect");
              }),
              "02/29/2024");
    // The day runs 30 November, 30 December, 30 January, 29 February, then back to 29 January:
    // each click starts from the current date, not from the first one.
    EXPECT_EQ(pick(QDate(2023, 11, 30), [&] {
                  driver.click("cmdNext");
                  driver.click("cmdNext");
                  driver.click("cmdNext");
                  driver.click("cmdPrevious");
                  driver.click("cmdSelect");
              }),
              "01/29/2024");   // February held the 29th
}

TEST_F(CalendarBox, TheCalendarsOwnMonthPagingMovesItsDateToo)
{
    EXPECT_EQ(pick(QDate(2024, 3, 31), [&] {
                  // A plain QCalendarWidget turns only the page here and keeps its selected date;
                  // this one must move from 31 March to 30 April.
                  driver.get<QCalendarWidget>("Calendar1")->showNextMonth();
                  driver.click("cmdSelect");
              }),
              "04/30/2024");
}

TEST_F(CalendarBox, CancelGivesTenBlanksAndTheFieldKeepsItsDate)
{
    const QString chosen = pick(QDate(2024, 1, 5), [&] { driver.click("cmdCancel"); });
    // Ten blanks are as long as MM/DD/YYYY, so a caller has to test for blank, not for empty.
    EXPECT_EQ(chosen, QString(10, ' '));

    // The opener writes only a chosen date into its field.
    QString field = "03/01/2021";
    if (qvIsNotBlank(chosen)) field = chosen;
    EXPECT_EQ(field, "03/01/2021");
}

TEST_F(CalendarBox, AnOpenerStartsABlankFieldOnToday)
{
    // The clock is set first because cvlGetToday is evaluated before pick opens the dialog.
    driver.setNow(QDateTime(QDate(2021, 7, 4), QTime(9, 0)));
    EXPECT_EQ(pick(qvDateFromText(cvlGetToday()), [&] { driver.click("cmdSelect"); }), "07/04/2021");
}

}   // namespace
