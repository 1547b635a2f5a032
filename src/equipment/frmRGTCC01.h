#pragma once
// "Equipment Category Codes": the categories of one company and job in CATCODES of "CVLRGT.mdb",
// on the code-table grid (ten rows, a marker column). A code is stored upper-cased and
// right-justified in six; a new category takes its tag from the CATTAG counter (an add that gets
// no tag a 16-bit field can hold is refused). A category that still has subcategories is not
// deleted. Browse Subcategories (or Space) opens the subcategories of the category under the bar,
// Print its printouts window; both live on their own.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmRGTCC01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmRGTCC01();

    std::int32_t lngMAINHeight = 0;   // in: the main window's client size, to centre what opens here
    std::int32_t lngMAINWidth = 0;

protected:
    void Form_Unload(int& cancel) override;
    bool OpenMore(const rt::db::Database& main) override;
    bool RangeChosen() override { return true; }
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    // Subcategories of the category refuse its delete: before the question and again inside the delete (`inside`:
    // silently, a failure thrown). rs stands on the row.
    std::optional<rt::core::Refusal> subcategoriesRefusal(rt::db::Recordset& rs, bool inside);
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    void CheckCATCODE();
    void CheckCATNAME();
    void BrowseSubcategories();
    // The job's rate-method-2 flag, false when the pair is not in the job list.
    bool rateMethod2();

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblRowTop;
    rt::ui::Label* lblHCATCODE;
    rt::ui::Label* lblHCATNAME;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblCATCODE;
    rt::ui::ControlArray<rt::ui::Label> lblCATNAME;
    rt::ui::TextBox* txtCATCODE;
    rt::ui::TextBox* txtCATNAME;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Recordset rsSUBCATS;
    rt::db::Recordset rsJOBLIST;
    std::int16_t intCATTAG = 0;
};
