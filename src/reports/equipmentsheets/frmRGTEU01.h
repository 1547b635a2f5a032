#pragma once
// "Equipment Usage by Equipment Numbers": for a company, a job and a range of period endings, the
// total usage quantity of every piece of equipment (in the site's unit of measure), one line per
// equipment in equipment-number order with a report total, portrait. The lines go through the
// user's work table RGTIJC1BUF with their in-house rates.

#include "reports/frame/summarywindow.h"

class frmRGTEU01 : public SummaryWindow {
    Q_OBJECT
public:
    explicit frmRGTEU01(QWidget* parent = nullptr);

protected:
    frmRGTEU01(const QString& name, const QString& caption, QWidget* parent);

    void Report_Load() override;
    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    void SaveSettings() override;
    bool RunSheet() override;
    bool ReadsUnitOfMeasure() const override { return true; }

    // The selection as the sheets take it: no dates, the period text of the range's period endings.
    rt::reports::EquipmentSelection periodSelection() const;

    rt::ui::bwCoJobPERange* bwCoJobPERange1 = nullptr;
};
