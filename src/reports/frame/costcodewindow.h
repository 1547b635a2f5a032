#pragma once
// What the two summary windows by cost codes add to the summary-window frame: the "Cost Code
// Groups" boxes with their remembered letters and their Begin checks, and the run
// (CostCodeSummary) on the user's work table RGTIJC1BUF. A window adds its selector, its
// remembered range and the switches of its sheet.

#include "reports/frame/billingsummary.h"
#include "reports/frame/summarywindow.h"

#include "platform/ui/controls.h"

#include <array>
#include <memory>

class CostCodeSummaryWindow : public SummaryWindow {
    Q_OBJECT
public:
    ~CostCodeSummaryWindow() override;

    rt::ui::ComboBox* levelBox(int level) const { return cboLCCG[size_t(level)]; }

protected:
    explicit CostCodeSummaryWindow(const QString& name, QWidget* parent = nullptr);

    // ---- what a window adds
    // Begin's checks of its own before the level checks; false refuses (the box shown).
    virtual bool CheckRange() { return true; }
    // The period-ending dates of the title (period-ending window).
    virtual void LoadRangeInfo() {}
    virtual void FillSelection(rt::reports::Selection& sel) = 0;
    virtual rt::reports::Variant SheetVariant() const = 0;
    // The job's rate-method flag is read only by the period-ending window.
    virtual bool ReadsMethodFlag() const { return false; }

    void ReadJob() override;
    bool CheckSelection() override;
    bool RunSheet() override;
    void AfterDocument() override;

    // The level letters.
    void readLevelSettings();
    void saveLevelSettings();

    // ---- controls
    rt::ui::Frame* Frame1 = nullptr;
    std::array<rt::ui::Label*, 3> lblCLCCG{};
    std::array<rt::ui::ComboBox*, 3> cboLCCG{};

    // ---- window state
    std::array<QString, 3> strLevelGroup{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};

private:
    std::unique_ptr<rt::reports::CostCodeSummary> summary_;
};
