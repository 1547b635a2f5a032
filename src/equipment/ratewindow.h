#pragma once
// The rate columns that the subcategory rates window and the dated rates window share: in-house
// rate, mark-up, billing rate and the seven period rates of rate method 2 (12-hour and 24-hour day,
// week and month, standby), each a grid column with its header and edit box, read and written as
// Singles through the rate rules.
//
// A window derives from RateWindow, builds its own columns around buildRateColumns() in its
// constructor, registers the list columns in Form_Load (addRateListColumns() after its first
// column, so that the rates are field numbers 2 to 11) once the opener has set bolRGTUSEMETHOD2,
// and calls applyMethod2Layout(). With the flag off the period-rate columns are hidden, never
// shown in an entry and never written: an edited row keeps its stored period rates. The rate boxes
// store what readRate reads of them; an edited row writes only the rates typed into (a rate shown
// rounded and left alone stays as stored), and after another user's change refused a save the
// billing rate follows again the in-house rate and mark-up the entry shows.

#include "kinds/ingrid.h"
#include "equipment/raterules.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <memory>

class RateWindow : public InGridWindow {
    Q_OBJECT
public:
    QString strCATCODE;   // in: category code and description for the header
    QString strCATNAME;
    QString strSUBCAT;   // in: subcategory code and description for the header
    QString strSCNAME;
    bool bolRGTUSEMETHOD2 = false;   // in: the job prices with rate method 2

    // Leaving a period-rate box: its range check (field numbers 5 to 11).
    void CheckRATE12D() { checkPeriodRate(3); }
    void CheckRATE12W() { checkPeriodRate(4); }
    void CheckRATE12M() { checkPeriodRate(5); }
    void CheckRATE24D() { checkPeriodRate(6); }
    void CheckRATE24W() { checkPeriodRate(7); }
    void CheckRATE24M() { checkPeriodRate(8); }
    void CheckSTANDBY() { checkPeriodRate(9); }

    static constexpr int kRates = 10;
    // How a window shows its rates: grid patterns (with any trailing blank) and entry patterns.
    struct RateFormats {
        std::array<QString, kRates> grid;
        QString editMoney;   // in-house and billing rate when an entry opens
        QString editMarkup;
        QString editPeriod;
    };

protected:
    static constexpr int kFirstPeriodRate = 3;
    static const std::array<QString, kRates> kRateFields;

    RateWindow(const QString& name, int rows, int decimals, RateFormats formats);

    // The ten rate columns from `left` on (widths as the grid has them), rows at `rowTop`, headers
    // on the lines at `upperTop` and `upperTop` + 240, edit boxes parked at `parkTop`.
    void buildRateColumns(const std::array<int, kRates>& lefts, const std::array<int, kRates>& widths,
                          int rowTop, int upperTop, int parkTop);
    // The list columns of the ten rates (the period rates without boxes while the flag is off),
    // and the rate rules on their boxes, their messages going to `errors`.
    void addRateListColumns(rt::ui::bwErrorBox* errors, RateBoxes::Working working = {nullptr, nullptr, nullptr});
    // Method-2 flag off: the period-rate headers and cells hidden, the billing rate headed "Billing
    // Rate" alone, everything right of the period rates (and `alsoMove`) moved left and the window
    // narrowed.
    void applyMethod2Layout(const QList<QWidget*>& alsoMove = {});
    int method2Shift() const { return shift_; }
    bool isRateColumn(int column) const { return column >= 2 && column < 2 + kRates; }
    // The grid text of rate column `column` (2 to 11) for the current record.
    QString rateCell(int column, rt::db::Recordset& rs);
    // The entry's rate boxes from the record, or as for a new row (period rates blank).
    void fillRateBoxes(rt::db::Recordset& rs);
    void setRateBox(int rate, float value, const QString& pattern);
    // The rates as the boxes hold them, rounded to cents (period rates only with the flag on),
    // into `values`.
    void shownRates(std::array<float, kRates>& values) const;
    void reloaded() override;
    // The window's header labels: "Category Code:" and "Subcategory:" lines at the tops given.
    void buildHeaderLines(int categoryTop, int subcategoryTop);
    // Their captions from the opener's members (Form_Load).
    void fillHeaderLines();

    RateBoxes& rules() { return *rules_; }
    rt::ui::TextBox* rateBox(int rate) const { return txtRate_[size_t(rate)]; }
    const rt::ui::ControlArray<rt::ui::Label>& rateCells(int rate) const { return lblRate_[size_t(rate)]; }
    rt::ui::Label* lblCATCODE = nullptr;
    rt::ui::Label* lblCATNAME = nullptr;
    rt::ui::Label* lblSUBCAT = nullptr;
    rt::ui::Label* lblSCNAME = nullptr;

private:
    void checkPeriodRate(int rate);

    int decimals_;
    RateFormats formats_;
    int shift_ = 0;
    std::array<rt::ui::ControlArray<rt::ui::Label>, kRates> lblRate_;
    std::array<rt::ui::TextBox*, kRates> txtRate_{};
    QList<rt::ui::Label*> periodHeaders_;
    rt::ui::Label* lblHHOURLY1_ = nullptr;
    int rightOfRates_ = 0;
    int periodWidths_ = 0;   // design widths of the period-rate columns, in twips
    int periodSpan_ = 0;     // how far the columns right of the period rates move left without them
    std::unique_ptr<RateBoxes> rules_;
};
