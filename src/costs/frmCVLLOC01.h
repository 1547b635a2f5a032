#pragma once
// "Locations": the numbered places (1 to 99) of a company's job, kept in LOCLIST of "MAIN.mdb" on
// the code-table grid. A new location takes its tag from the LOCTAG counter of SYSTAGS; crews keep
// their location by that tag, so a renumbered location keeps its crews. When no tag can be had the
// add is refused and the edit line stays open.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLLOC01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmCVLLOC01();

protected:
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showRow(rt::db::Recordset& rs) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    void CheckLOCATION();
    void CheckLOCNAME();

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblHLOCATION;
    rt::ui::Label* lblHLOCNAME;
    rt::ui::ControlArray<rt::ui::Label> lblLOCATION;
    rt::ui::ControlArray<rt::ui::Label> lblLOCNAME;
    rt::ui::TextBox* txtLOCATION;
    rt::ui::TextBox* txtLOCNAME;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    std::int32_t lngNewTag = 0;
};
