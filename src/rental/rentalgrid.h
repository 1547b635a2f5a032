#pragma once
// The in-grid window of the rental rate windows and their rate-change windows: the eight rate
// columns (headings, row cells, edit boxes) and their checks, shared by both.
//
// A window builds its other columns, then addRateColumns(); it registers the list columns in its
// order, the rates with addRateListColumns(), whose boxes store the rates as read. Each rate box is checked as the cursor leaves it
// (while the edit row is open): at most the limit of `limitKind`, its message under the box's field
// number (firstRateField for RATE12D, then one more per rate).

#include "kinds/ingrid.h"
#include "rental/rentalrates.h"

#include "platform/ui/controls.h"

#include <array>

class RentalGridWindow : public InGridWindow {
    Q_OBJECT
public:
    // The checks of the rate boxes, as the boxes run them when the cursor leaves them.
    void CheckRATE12D() { CheckRate(0); }
    void CheckRATE12W() { CheckRate(1); }
    void CheckRATE12M() { CheckRate(2); }
    void CheckRATE24D() { CheckRate(3); }
    void CheckRATE24W() { CheckRate(4); }
    void CheckRATE24M() { CheckRate(5); }
    void CheckIHRATE12() { CheckRate(6); }
    void CheckIHRATE24() { CheckRate(7); }

protected:
    RentalGridWindow(const QString& name, int rows, const rt::rental::RateKind& limitKind, int firstRateField);

    // The group headings at `headTop` (column headings 240 below), the row cells from `rowTop`, the
    // edit boxes parked at `parkTop`; column k at left + 1095 * k.
    void addRateColumns(int left, int headTop, int rowTop, int parkTop);
    // The rate columns, numbered from `firstColumn`: the list's columns registered before them, plus 1.
    void addRateListColumns(int firstColumn);
    rt::ui::TextBox* rateBox(int rate) const { return txtRates[size_t(rate)]; }
    int rateField(int rate) const { return firstRateField_ + rate; }

    std::array<rt::ui::ControlArray<rt::ui::Label>, 8> lblRates;
    std::array<rt::ui::TextBox*, 8> txtRates{};

private:
    void CheckRate(int rate);

    const rt::rental::RateKind& limitKind_;
    int firstRateField_;
};
