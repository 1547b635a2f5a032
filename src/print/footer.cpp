// The standard page footer: module, report, date, time and page along the bottom margin.

#include "print/qvprint.h"

#include "core/qvdate.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"

#include <exception>

using rt::report::ReportControl;
using rt::report::rgb;

namespace {

constexpr int kHeight = 200;
constexpr int kInset = 40;        // kept free at the right end of a value cell
constexpr double kSmallest = 6;   // the smallest size a value shrinks to
constexpr int kDateGroup = 1440, kTimeGroup = 1380, kPageGroup = 920;

// The footer's date ("M/d/yyyy" as the system writes it) and time (" h:mm AM", eight
// characters) of a moment of the program's clock. A report prints many pages a second: a moment
// in the same second as the last one has its texts already.
void stampTexts(const QDateTime& moment, QString& date, QString& time)
{
    struct Kept {
        bool known = false, valid = false;
        QDate day;
        int second = 0;
        QString date, time;
    };
    thread_local Kept kept;
    const QTime clockTime = moment.time();
    const int second = clockTime.isValid() ? clockTime.msecsSinceStartOfDay() / 1000 : -1;
    if (!kept.known || kept.valid != moment.isValid() || kept.day != moment.date() || kept.second != second) {
        // The program's clock as the system's date-and-time text: "M/d/yyyy h:mm:ss AM".
        const QString stamp = moment.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
        const int blank = int(stamp.indexOf(u' '));
        kept.date = qvFormatDate(stamp.left(blank), 0, 0);
        const QString clock = stamp.mid(blank + 1);
        QString t = clock.left(5);
        if (t.size() == 5 && t.at(4) == u':')
            t = QStringLiteral(" ") + t.left(4);
        t += QStringLiteral(" ") + clock.right(2);
        kept.time = t;
        kept.known = true;
        kept.valid = moment.isValid();
        kept.day = moment.date();
        kept.second = second;
    }
    date = kept.date;
    time = kept.time;
}

}   // namespace

std::int16_t qvPrintFooter(ReportControl& vsp, const QString& moduleName, const QString& reportName,
                           bool showDate, bool showTime, bool showPage, int pageNumber)
{
    try {
        const std::uint32_t fill = vsp.BrushColor();
        vsp.setFontName(QStringLiteral("Arial"));
        vsp.setFontSize(8);

        const int left = vsp.MarginLeft();
        const int top = vsp.PageHeight() - vsp.MarginBottom() - kHeight;
        int reportWidth = vsp.PageWidth() - vsp.MarginRight() - left - 3820;
        if (showDate)
            reportWidth -= kDateGroup;
        if (showTime)
            reportWidth -= kTimeGroup;
        if (showPage)
            reportWidth -= kPageGroup;

        auto label = [&](const QString& text, int offset, int width) {
            vsp.setBrushColor(rgb(225, 225, 225));
            vsp.setTextAlign(rt::report::taRightMiddle);
            vsp.TextBox(text, left + offset, top, width, kHeight, true);
        };
        // A value longer than its cell goes in smaller, down to 6 points, and what still does not
        // fit is cut to the cell, so that no later cell covers the rest of it (which a reader of
        // the file would still find).
        auto value = [&](const QString& text, int offset, int width, int align) {
            vsp.setBrushColor(rgb(255, 255, 255));
            vsp.setTextAlign(align);
            const QString line = rt::report::oneLine(text);
            for (double size = 7.5; size >= kSmallest && vsp.TextWidth(line) > width - kInset; size -= 0.5)
                vsp.setFontSize(size);
            vsp.TextBox(vsp.FittingText(line, width - kInset), left + offset, top, width, kHeight, true);
            vsp.setFontSize(8);
        };

        label(QStringLiteral("Module  "), 0, 760);
        value(QStringLiteral("  ") + moduleName, 760, 2380, rt::report::taLeftMiddle);
        label(QStringLiteral("Report  "), 3140, 680);
        value(QStringLiteral(" ") + reportName, 3820, reportWidth, rt::report::taLeftMiddle);

        QString date, time;
        stampTexts(rt::ui::now(), date, time);

        int group = 3820 + reportWidth;
        if (showDate) {
            label(QStringLiteral("Date "), group, 440);
            value(QStringLiteral("  ") + date, group + 440, 1000, rt::report::taLeftMiddle);
            group += kDateGroup;
        }
        if (showTime) {
            label(QStringLiteral("Time "), group, 480);
            value(time, group + 480, 900, rt::report::taCenterMiddle);
            group += kTimeGroup;
        }
        if (showPage) {
            label(QStringLiteral("Page "), group, 460);
            const int page = pageNumber == 0 ? vsp.CurrentPage() : pageNumber;
            value(QStringLiteral("  ") + QString::number(page), group + 460, 460,
                  rt::report::taLeftMiddle);
        }
        vsp.setBrushColor(fill);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
