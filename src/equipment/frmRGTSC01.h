#pragma once
// "Equipment Subcategories": the subcategories of one category in SUBCATS of "CVLRGT.mdb", on the
// in-grid browse window; the category window opens one per choice. A code is stored upper-cased
// and right-justified in six; a new subcategory takes its tag from the SCTAG counter (an add that
// gets no tag a 16-bit field can hold is refused). A subcategory that any usage line of the job
// site names is not deleted; its rate rows are left in place. Add is never refused; Edit and Delete
// on the end row only give the focus back.
//
// Rates (the button, or Space) open the subcategory rates window for the subcategory under the bar,
// a new modeless window centred on the main window.

#include "kinds/ingrid.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTSC01 : public InGridWindow {
    Q_OBJECT
public:
    frmRGTSC01();

    std::int16_t intCONO = 0;        // in: company of the category
    QString strCONO;                 // in: the company number right-justified in two
    QString strCONAME;               // in
    QString strJOBNO;                // in: the job number as stored
    QString strJOBNAME;              // in
    bool bolRGTUSEMETHOD2 = false;   // in: the job prices with rate method 2
    std::int16_t intCATTAG = 0;      // in: the category, the list's range
    QString strCATCODE;              // in: the category's code and description as stored
    QString strCATNAME;
    std::int32_t lngMAINHeight = 0;   // in: the main window's client size
    std::int32_t lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    // Usage lines of the subcategory refuse its delete: before the question and again inside the delete (`inside`:
    // silently, a failure thrown). rs stands on the row.
    std::optional<rt::core::Refusal> usageRefusal(rt::db::Recordset& rs, bool inside);
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    // Opens the rates of the subcategory under the bar; nothing on the end row.
    void openRates();

private:
    void CheckSUBCAT();
    QString duplicateMessage() const;
    void CheckSCNAME();
    void Search();

    rt::ui::Label* lblPCONO;
    rt::ui::Label* lblCONO;
    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblPJOBNO;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblJOBNAME;
    rt::ui::Label* lblPCATCODE;
    rt::ui::Label* lblCATCODE;
    rt::ui::Label* lblCATNAME;
    rt::ui::Label* lblRowTop;
    rt::ui::Label* lblHSUBCAT;
    rt::ui::Label* lblHSCNAME;
    rt::ui::Label* lblHSERVICEDESC;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblSUBCAT;
    rt::ui::ControlArray<rt::ui::Label> lblSCNAME;
    rt::ui::ControlArray<rt::ui::Label> lblSERVICEDESC;
    rt::ui::TextBox* txtSUBCAT;
    rt::ui::TextBox* txtSCNAME;
    rt::ui::TextBox* txtSERVICEDESC;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdRates;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;

    rt::db::Recordset rsETLIST;
    std::int16_t intNewTag = 0;
};
