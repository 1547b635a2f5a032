#pragma once
// "Fuel Types": the fuel types of one company and job in FUELTYPES of "CVLRGT.mdb", on the
// code-table grid with a marker column. A code is stored upper-cased as typed (no blanks added);
// equipment, subcategory rates and usage lines name a fuel type by its tag, which the add takes
// from the FTTAG counter of RGTTAGS: an add that gets no tag a 16-bit field can hold is refused.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmRGTFT01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmRGTFT01();

protected:
    bool ListKey(int keyCode, int shift) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    void CheckFUELTYPE();
    void CheckFTDESC();

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblRowTop;
    rt::ui::Label* lblHFUELTYPE;
    rt::ui::Label* lblHFTDESC;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblFUELTYPE;
    rt::ui::ControlArray<rt::ui::Label> lblFTDESC;
    rt::ui::TextBox* txtFUELTYPE;
    rt::ui::TextBox* txtFTDESC;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    std::int16_t intNewTag = 0;
};
