#pragma once
// "Daily Deployement Report by Job Number": for one company, job and period ending, per equipment
// category of the job, how many items worked on each day of the period up to a cut-off day, the
// category's hours on the cut-off day and from the period's first day through it, with a subtotal
// and a report total. An item counts once per category and day however many lines it has there,
// a line of 0 hours included.

#include "reports/frame/singleperiodwindow.h"

#include <array>
#include <map>
#include <vector>

class frmRGTDDR : public SinglePeriodWindow {
    Q_OBJECT
public:
    explicit frmRGTDDR(QWidget* parent = nullptr);

protected:
    bool RunPeriod() override;

private:
    // Units per day, and hours on the cut-off day and to date.
    struct Deployed {
        std::array<int, 7> units{};
        float cutOffHours = 0;
        float hoursToDate = 0;
    };
    std::map<std::int16_t, Deployed> deployedByCategory(int cutOff);
    struct Category {
        std::int16_t tag;
        QString code;
        QString name;
    };
    std::vector<Category> jobCategories();
};
