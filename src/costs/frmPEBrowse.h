#pragma once
// "Period Ending Dates": the period endings of the job site (PELIST of "MAIN.mdb"), eight to a
// page, added, edited and deleted in place, with search, the period lock, the auto fill and,
// after F10, the tag-counter reset.
//
// The opener sets strDATAPATH and shows the window modeless. The first page follows end dates
// with the latest on row 2; every later re-read follows tags. A new period draws its tag from the
// SYSTAGS counter: when no tag can be had the add is refused and the row stays in edit. Locking
// needs the site's lock word (rt::costs::periodLockWordSet); while none is set the window says
// so and changes nothing.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmPEBrowse : public ListWindow {
    Q_OBJECT
public:
    frmPEBrowse();

    QString strDATAPATH;   // in: the job-site folder

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void EditCommandsShown(bool editing) override;

private:
    void CheckBeginDate();
    void CheckEndDate();
    void cmdSearch_Click();
    void cmdLOCKED_Click();
    void cmdAutoFill_Click();
    void cmdRESET_Click();
    std::int16_t counterValue();

    rt::ui::ControlArray<rt::ui::Label> lblFBDATE;
    rt::ui::ControlArray<rt::ui::Label> lblFEDATE;
    rt::ui::ControlArray<rt::ui::Label> lblTDATE;
    rt::ui::ControlArray<rt::ui::Label> lblPETAG;
    rt::ui::ControlArray<rt::ui::Label> lblLOCKED;
    rt::ui::TextBox* txtFBDATE;
    rt::ui::TextBox* txtFEDATE;
    rt::ui::Label* lblTextDate;
    rt::ui::Label* lblTextTag;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdLOCKED;
    rt::ui::CommandButton* cmdAutoFill;
    rt::ui::CommandButton* cmdRESET;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsLookup;   // end-date checks and proposals; the list keeps its own position
    bool bolResetShown = false;
    QString strBeginDate;
    QString strEndDate;
    std::int16_t intTag = 0;
};
