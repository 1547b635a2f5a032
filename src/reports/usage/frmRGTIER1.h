#pragma once
// "Equipment Usage Input Edit Report by Company/Job Number/Crew": the usage lines of one company,
// job and period ending, gathered through the items the equipment master assigns to that job,
// crew by crew and item by item, with item, crew and report totals. The crew and item being
// printed show in the progress row while the report runs.

#include "reports/usage/inputeditwindow.h"

class frmRGTIER1 : public InputEditWindow {
    Q_OBJECT
public:
    explicit frmRGTIER1(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_AfterResize() override;
    QString itemLine(std::int32_t tag, const QString& eqNo, const QString& name) const override;
    bool RunPeriod() override;

private:
    bool PrintReport();
    void showProgress(bool on);

    rt::ui::Label* lblNowProCrew = nullptr;
    rt::ui::Label* Label1 = nullptr;
    rt::ui::Label* lblCREW = nullptr;
    rt::ui::Label* lblHEQNO = nullptr;
    rt::ui::Label* lblEQNO = nullptr;
    rt::ui::Label* lblRNAME = nullptr;
};
