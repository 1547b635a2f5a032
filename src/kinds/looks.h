#pragma once
// The looks and placing that the lists and record windows of every subsystem share: the colours of
// the lists, heading and cell labels, row places, centring an opened window on the main window, and
// the titled page of their printouts.

#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "print/qvprint.h"

#include <functional>
#include <initializer_list>

namespace rt::kinds {

constexpr int kGrey = rt::ui::RGB(192, 192, 192);
constexpr int kHeading = rt::ui::RGB(224, 224, 224);
constexpr int kEditColour = rt::ui::RGB(192, 255, 255);

// Places of a column's row labels: rows `step` twips apart from `top`, 285 high (the borders of
// neighbouring rows overlap).
inline std::function<rt::ui::Tw(int)> rowPlaces(int left, int width, int top, int step = 270)
{
    return [=](int r) { return rt::ui::Tw{left, top + step * r, width, 285}; };
}

// Column headings: single border, light grey.
inline void headings(std::initializer_list<rt::ui::Label*> labels)
{
    for (rt::ui::Label* h : labels) {
        h->setBorderStyle(1);
        rt::ui::setBackColor(h, kHeading);
    }
}

// Row labels: single border, in the colour given.
inline void cells(const rt::ui::ControlArray<rt::ui::Label>& labels, int colour = rt::ui::kWhite)
{
    for (rt::ui::Label* l : labels) {
        l->setBorderStyle(1);
        rt::ui::setBackColor(l, colour);
    }
}

// A window a list opens, centred on the main window's client size.
inline void centreOnMain(QWidget* w, int mainHeight, int mainWidth)
{
    rt::ui::move(w, (mainWidth - rt::ui::width(w)) / 2, (mainHeight - rt::ui::height(w)) / 2);
}

// Begins a page of a printout (a new page unless it is the first): the standard footer with the
// date, time and page, then `title` centred at `top` in Times New Roman 18, bold when asked. The
// font and alignment are left so for the caller's next title line.
inline void titledPage(rt::report::ReportControl& v, bool& pageStarted, const QString& module,
                       const QString& report, const QString& title, int top, bool bold)
{
    if (pageStarted) v.NewPage();
    pageStarted = true;
    qvPrintFooter(v, module, report, true, true, true, v.CurrentPage());
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setFontBold(bold);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(top);
    v.Text(title);
}

}   // namespace rt::kinds
