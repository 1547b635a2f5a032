#pragma once
// "Super Costcode Filter Codes": the cost-code filters of one company and job (UDSLIST of
// "MAIN.mdb") on the code-table grid: code, description and the cost-code group of each of the
// three tree levels, chosen in drop-down lists. A new filter takes its tag from the UDSTAG counter
// of SYSTAGS (none to be had: the add is refused and the edit line stays open); a code is unique
// within its company and job. Deleting a filter deletes its whole tree in the same change. Browse
// SCF Detail (also the space bar) opens the tree window of the filter under the bar, Print the
// print window of the filters; both are new windows each time.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLUDS01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmCVLUDS01();

    std::int32_t lngMAINHeight = 0;   // in: the main window's client size, for centring
    std::int32_t lngMAINWidth = 0;

protected:
    bool OpenMore(const rt::db::Database& main) override;
    void Form_Unload(int& cancel) override;
    void JobRead(rt::db::Recordset* job) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    bool ListKey(int keyCode, int shift) override;
    void PrintList() override;

private:
    void CheckUDSCODE();
    void CheckUDSNAME();
    // The level's letter from its list: the item's first character, " " for "(none)".
    void ReadGroupCombo(int level);
    void fillGroupCombos();
    void cmdDetail_Click();
    // A new window with the pair's site, company, job and group labels; shown centred on the
    // main window.
    template <class W>
    W* newWindowOfPair() const;
    void showCentred(rt::ui::Form* w) const;
    QString groupLabel(const QString& letter) const;

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblUDSCODE;
    rt::ui::ControlArray<rt::ui::Label> lblUDSNAME;
    std::array<rt::ui::ControlArray<rt::ui::Label>, 3> lblCCGL;
    rt::ui::TextBox* txtUDSCODE;
    rt::ui::TextBox* txtUDSNAME;
    std::array<rt::ui::ComboBox*, 3> cboCCGL{};
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    // The job's groups A, B, C: labels, types and widths.
    std::array<QString, 3> strCCNAME;
    std::array<QString, 3> strCCTYPE;
    std::array<std::int16_t, 3> intCCSIZE{};
    std::array<QString, 3> strCCGL;   // the edit line's letters
    std::array<rt::db::Recordset, 3> rsLevel;
    std::int32_t lngNewTag = 0;
};
