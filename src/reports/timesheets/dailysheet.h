#pragma once
// The drawing of the daily time sheets (blank, and filled with the day's usage) in exact twips:
// the parts both sheets share, positioned from L = 400 and T = 900 (the sheet's margins while its
// body is drawn). Lines are black and 10 wide unless a colour is given; a bar is a black filled
// rectangle; bands and squares have a white border.

#include "platform/report/document.h"

#include <QString>

#include <cstdint>

namespace rt::report {
class ReportControl;
}

namespace rt::ui {
class Label;
}

class DailySheetPainter {
public:
    static constexpr int L = 400;
    static constexpr int T = 900;
    static constexpr std::uint32_t kBlack = rt::report::rgb(0, 0, 0);
    static constexpr std::uint32_t kWhite = rt::report::rgb(255, 255, 255);
    static constexpr std::uint32_t kBand = rt::report::rgb(230, 230, 230);

    explicit DailySheetPainter(rt::report::ReportControl& v) : v_(v) {}

    // A sheet page: a new page unless it is the first, the page number in `process`, the footer
    // with `report`, then the body margins (left 400, top 900, the right one given, bottom 300).
    void beginPage(bool firstPage, rt::ui::Label* process, const QString& report, int rightMargin);

    void font(int size, bool bold);
    void at(int x, int y, const QString& text);
    // Centred on L + c.
    void centred(int c, int y, const QString& text);
    void rect(int x1, int y1, int x2, int y2, std::uint32_t fill, std::uint32_t border);
    void bar(int x1, int y1, int x2, int y2) { rect(x1, y1, x2, y2, kBlack, kBlack); }
    void line(int x1, int y1, int x2, int y2, std::uint32_t colour = kBlack);

    // Two white boxes above each of the twelve entry columns (every job of the company).
    void allJobsBoxes();
    // The separators of the ten rows, the bar under them, the column rules from `rulesTop`, the
    // totals row with its "ET" label at `etTop`, remarks and the two signature captions.
    void body(int rulesTop, int etTop, const QString& caption1, const QString& caption2);

    rt::report::ReportControl& control() { return v_; }

private:
    rt::report::ReportControl& v_;
};
