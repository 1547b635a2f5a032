#pragma once
// What the two summary windows by cost codes share: the public members the Reports menu hands
// them, the "Cost Code Groups" boxes with their remembered letters, the company and job details
// (LoadJobInfo), the Begin checks, the databases kept open for the window's life, and the run
// (CostCodeSummary) with its claim on the user's work table RGTIJC1BUF. A window adds its
// selector, its remembered range and the switches of its sheet.
//
// A second run on RGTIJC1BUF of the same user folder (another summary window, another report
// sharing the table, another copy of the program) is refused at Begin while one holds it. Closing
// the window by its frame during a run stops the run; the window closes once the run has ended
// its document, never under it.

#include "print/reportform.h"
#include "print/worktable.h"
#include "reports/billingsummary.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace rt::ui {
class bwCoNumber;
}

class QProgressBar;

class CostCodeSummaryWindow : public ReportForm {
    Q_OBJECT
public:
    // Set by the opener before the window is shown.
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    bool bolInHouseRate = false;
    std::int32_t lngDBTAG = 0;

    rt::ui::ComboBox* levelBox(int level) const { return cboLCCG[size_t(level)]; }
    // What the last run left: its title and workbook (empty when none was written).
    const QString& sheetTitle() const { return strSheetTitle; }
    const QString& savedWorkbook() const { return strSavedWorkbook; }

protected:
    explicit CostCodeSummaryWindow(const QString& name, QWidget* parent = nullptr);

    // ---- what a window adds
    // Its selector's validity flags both set.
    virtual bool SelectorValid() = 0;
    virtual QWidget* selector() const = 0;
    // Reads its remembered range at load and puts it and the company and job into the selector.
    // (readCommonSettings, its range, readLevelSettings, its own, in that order).
    virtual void ReadRangeSettings() = 0;
    // Saves the company, job and range, then the three level letters (and its own after them).
    virtual void SaveSettings() = 0;
    // Begin's checks of its own before the level checks; false refuses (the box shown).
    virtual bool CheckRange() { return true; }
    // The period-ending dates of the title (period-ending window).
    virtual void LoadRangeInfo() {}
    virtual void FillSelection(rt::reports::Selection& sel) = 0;
    virtual rt::reports::Variant SheetVariant() const = 0;
    // The job's rate-method flag is read only by the period-ending window.
    virtual bool ReadsMethodFlag() const { return false; }
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    // The selector's focus handlers: active while the window is idle; on leaving it, `take` reads
    // its values into the window state, then LoadJobInfo.
    void adoptSelector(rt::ui::bwCoNumber* selector, std::function<void()> take);
    void LoadJobInfo();
    // The remembered company and job; the level letters.
    void readCommonSettings();
    void readLevelSettings();
    void saveLevelSettings();

    // ---- controls
    rt::ui::Frame* Frame1 = nullptr;
    std::array<rt::ui::Label*, 3> lblCLCCG{};
    std::array<rt::ui::ComboBox*, 3> cboLCCG{};
    QProgressBar* ProgressBar1 = nullptr;

    // ---- databases, open for the window's life
    rt::db::Workspace wksMAIN, wksCVLRGT, wksUSER;
    rt::db::Database dbMAIN, dbCVLRGT, dbUSER;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsCCALIST, rsCCBLIST, rsCCCLIST, rsPELIST;
    rt::db::Recordset rsETLIST, rsCATCODES, rsSUBCATS, rsSCRATES, rsSCRDETAIL;
    rt::db::Recordset rsRGTSETTINGS;
    bool bolLoaded = false;

    // ---- window state
    std::int16_t intRptCONO = 0;
    QString strRptJOBNO;
    std::int16_t intRptFPETAG = 0, intRptLPETAG = 0;
    QString strRptCONAME = QStringLiteral(" ");
    QString strRptJOBNAME = QStringLiteral(" ");
    std::array<QString, 3> strCCName{QStringLiteral("CC Group A"), QStringLiteral("CC Group B"),
                                     QStringLiteral("CC Group C")};
    std::array<QString, 3> strLevelGroup{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    bool bolUseMethod2 = false;
    QString strSheetTitle;
    QString strSavedWorkbook;

private:
    WorkTableClaim claim_;
};
