#pragma once
// "Super Costcode Filter Code Detail": the tree of one cost-code filter in three stacked panes of
// six rows, one per level (UDSLEVEL1 to UDSLEVEL3 of "MAIN.mdb"). One pane is current: the user
// browses it, adds, edits and deletes its rows in an entry line laid over a row; the panes below
// follow its highlighted row. A click on another pane makes that level current (going down takes
// the highlighted row as the parent). Codes are formatted to their group's type and width, left-
// justified while the job site holds "VORN.mdb". Deleting a row deletes the rows below it, all in
// one change. Opened modeless by the filter register, a new window each time.

#include "reports/filters/filtertree.h"

#include "core/recordedit.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QScrollBar;

class frmCVLUDS02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLUDS02();
    ~frmCVLUDS02() override;

    // Set by the opener before the window is shown.
    QString strDATAPATH;
    std::int16_t intCONO = 0;
    QString strCONAME;
    QString strCONO;   // right-justified in two
    QString strJOBNO;
    QString strJOBNAME;
    QString strCCNAMEA, strCCNAMEB, strCCNAMEC;
    QString strCCTYPEA = QStringLiteral("C"), strCCTYPEB = QStringLiteral("C"), strCCTYPEC = QStringLiteral("C");
    std::int16_t intCCSIZEA = 15, intCCSIZEB = 15, intCCSIZEC = 15;
    std::int32_t lngUDSTAG = 0;
    QString strUDSCODE;
    QString strUDSNAME;
    QString strCCGL1 = QStringLiteral(" "), strCCGL2 = QStringLiteral(" "), strCCGL3 = QStringLiteral(" ");

    // The current level, 1 to 3.
    int currentLevel() const { return level_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Unload(int& cancel) override;

private:
    rt::reports::LevelPane& pane(int level) { return *panes_[std::size_t(level - 1)]; }
    rt::reports::LevelPane& current() { return pane(level_); }
    const QString& groupOf(int level) const;
    rt::db::Recordset& groupList(int level) { return rsCC[std::size_t(level - 1)]; }
    bool browsing() const { return entryMode_ == RecordMode::View; }

    // The panes as the model holds them: captions and the yellow row.
    void drawPanes();
    // The panes below the current one follow its highlighted row.
    void followHighlight();
    void HandleBrowseKey(int keyCode);
    void stripClick(int keyCode);
    void actionClick();
    void ClickRow(int level, int row);
    void SwitchLevel(int from, int to);
    void placeBrowseControls();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdExit_Click();
    bool refusedWithoutGroup();
    void ShowEntry(int paneRow);
    void HideEntry();

    void LookupCode();
    void CheckCodeOnLeave();
    void ValidateCode();
    QString formatCode(const QString& text) const;
    QString describe(int level, const QString& code);

    void focusHolder();

    rt::ui::Label* lblCONO;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblUDSCODE;
    std::array<rt::ui::Label*, 3> lblCCNAMEL{};
    std::array<rt::ui::ControlArray<rt::ui::Label>, 3> lblCOSTCODE;
    std::array<rt::ui::ControlArray<rt::ui::Label>, 3> lblCCNAME;
    std::array<rt::ui::CommandButton*, 7> strip_{};
    QScrollBar* hsbMAIN;
    rt::ui::TextBox* txtCOSTCODE;
    rt::ui::CommandButton* cmdCCSearch;
    rt::ui::Label* lblTCCNAME;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    std::array<rt::db::Recordset, 3> rsLevel;
    std::array<rt::db::Recordset, 3> rsCC;
    std::array<std::unique_ptr<rt::reports::LevelPane>, 3> panes_;
    bool bolDBOpen = false;
    bool bolLoaded = false;
    bool bolActivated = false;
    bool bolLeftJustify = false;
    bool bolCodeValid = true;
    bool bolPuttingBack = false;
    bool bolRefused = false;   // the code was refused as Update took the focus
    // The row an Edit began on and its code as stored then: what the Update writes over.
    QString editMark_;
    QString editCode_;
    int intFieldMarker = 0;
    int level_ = 1;
    int entryRow_ = 0;
    RecordMode entryMode_ = RecordMode::View;
    int paneOffset_[3] = {0, 0, 0};
    int stripTops_[7] = {};
    int holderTop_ = 0;
    int entryHomeTop_ = 0;
};
