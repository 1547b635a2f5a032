#pragma once
// "Crews by Company/Job Number": the crews of one company and job in CREWLIST of "MAIN.mdb", on the
// code-table grid with a marker column. A crew names its location by code in the edit line and
// stores the location's tag (0: no location); a crew whose location was deleted shows "??".
// "?" or "/" typed first in the location box, or the "=" button, opens the location lookup.

#include "costs/crews.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLCRW01A : public CrewTableWindow {
    Q_OBJECT
public:
    frmCVLCRW01A();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool OpenMore(const rt::db::Database& main) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    void CheckLOCATION();
    void LookupLocation();
    // The location code of a tag, " " when the tag is 0 or less, empty when no location has it.
    QString locationOf(std::int32_t tag);

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblRowTop;
    rt::ui::Label* lblHCREW;
    rt::ui::Label* lblHCREWNAME;
    rt::ui::Label* lblHLOCATION;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblCREW;
    rt::ui::ControlArray<rt::ui::Label> lblCREWNAME;
    rt::ui::ControlArray<rt::ui::Label> lblLOCATION;
    rt::ui::TextBox* txtCREW;
    rt::ui::TextBox* txtCREWNAME;
    rt::ui::TextBox* txtLOCATION;
    rt::ui::CommandButton* cmdLOCSearch;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Recordset rsLOCLIST;
    std::int32_t lngEditLOCTAG = 0;   // the location the edit line writes
    bool bolLookupOn = false;         // typed "?" or "/" opens the lookup once the load is done
    bool bolPuttingBack = false;      // the box's text is being put back after a lookup
};
