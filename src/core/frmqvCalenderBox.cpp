/*
 * Lets the user pick one date and hands it back as text in strSelectedDate. The arrow buttons move
 * the calendar's own value, and Select formats that value. Select and Cancel both set the result
 * before they unload the window, so it is ready when the modal call returns.
 */
#include "frmqvCalenderBox.h"

#include "qvdate.h"

#include <algorithm>

using namespace rt::ui;

frmqvCalenderBox::frmqvCalenderBox() : Form(QStringLiteral("frmqvCalenderBox"))
{
    setCaption(QStringLiteral("Calendar"));
    setClientSize(4560, 3720);
    Calendar1 = add<Calendar>(QStringLiteral("Calendar1"), {120, 120, 4320, 2880});
    cmdPrevious = addButton(QStringLiteral("cmdPrevious"), {120, 3180, 480, 375}, QStringLiteral("<"));
    cmdNext = addButton(QStringLiteral("cmdNext"), {660, 3180, 480, 375}, QStringLiteral(">"));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {1860, 3180, 1200, 375}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {3240, 3180, 1200, 375}, QStringLiteral("&Cancel"));
    setTabOrder({Calendar1, cmdPrevious, cmdNext, cmdSelect, cmdCancel});

    // The calendar's own month arrows move its date as "<" and ">" do, so the month shown always
    // holds the date that Select gives.
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate v = Calendar1->value();
        // Nothing to do when the date already lies in the month shown; this also keeps the
        // setValue() below from setting off another round.
        if (v.year() == year && v.month() == month) return;
        const QDate first(year, month, 1);
        // The day is kept but held to the month's length: from January 31 to a February of 28
        // days, min(31, 28) - 1 = 27 days after the 1st gives February 28.
        Calendar1->setValue(first.addDays(std::min(v.day(), first.daysInMonth()) - 1));
    });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { Calendar1->previousMonth(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { Calendar1->nextMonth(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        strSelectedDate = qvFormatDate(Calendar1->value().toString(QStringLiteral("M/d/yyyy")));
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strSelectedDate = QString(10, QLatin1Char(' '));
        unload();
    });
}
