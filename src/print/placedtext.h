#pragma once
// Internal to the print routines: a value placed at a fixed point of a cell or box keeps to its
// line (a line break in it prints as a blank), so that it never runs out of the cell to the
// left margin.

#include "platform/report/reportcontrol.h"
#include "print/qvprint.h"

namespace rt::print::detail {

// The width of the text as it is placed, in whole twips, in the current font.
inline int widthOf(rt::report::ReportControl& vsp, const QString& text)
{
    return qvRound(vsp.LineWidth(rt::report::oneLine(text)));
}

// Writes the text on one line from (x, y), rounded to whole twips.
inline void writeAt(rt::report::ReportControl& vsp, double x, double y, const QString& text)
{
    vsp.setCurrentX(qvRound(x));
    vsp.setCurrentY(qvRound(y));
    vsp.Text(rt::report::oneLine(text));
}

// A text put on one line once, measured once, for a cell that places it by its width and then
// writes it.
struct PlacedText {
    PlacedText(rt::report::ReportControl& vsp, const QString& text)
        : line(rt::report::oneLine(text)), exact(vsp.LineWidth(line)), width(qvRound(exact))
    {
    }
    QString line;
    double exact;   // as measured
    int width;      // as the cells place by it, in whole twips
    void writeAt(rt::report::ReportControl& vsp, double x, double y) const
    {
        vsp.setCurrentX(qvRound(x));
        vsp.setCurrentY(qvRound(y));
        vsp.Text(line, exact);
    }
};

}   // namespace rt::print::detail
