#pragma once
// "Equipment Maintenance Workorders": every work order of the job site (RGTWOLIST of
// "CVLRGT.mdb"), sixteen rows at a time in work-order-number order, where a work order's header
// (number, equipment, company, job, start, finish, allocation) is added, edited and deleted in
// place, work orders are found by number or by equipment, and the work order's estimates, remarks
// and printed form are opened.
//
// Contract:
// - The list opens on the last work order in number order, on row 2 or as high as fewer work
//   orders put it. Above the rows stand the equipment description, company name and job name of
//   the current work order.
// - The seven boxes are checked as they are left, each failure shown at once in the error box,
//   and all again on Update. A number is refused when another work order has it trimmed,
//   upper-cased and left-justified in 10; the equipment box names an EQUIPMENT row by EQNO or is
//   blank (no equipment); the job is sought under the company; dates are optional. The number is
//   the register's document number: a save meeting a work order of the same number, one that
//   another user or program saved after the check included, is refused (EntryRegister).
//   The equipment, company and job the checks found are judged again inside the save: one another
//   user deleted since refuses it in the check's words, nothing stored, the entry left open.
// - Update writes the header fields, the user name and the edit date and time, nothing else. A
//   new work order whose tag cannot be drawn is not added (the entry stays open). Delete removes
//   the RGTWOLIST row alone.
// - An edit writes only the boxes the user changed (with the dates' sort keys), against the work
//   order as it stood when the edit began: another user's change meanwhile to any field the entry
//   shows or writes refuses the save, naming it by its heading, and the entry then shows their
//   work order beside the typing, its names and checks following what the boxes show; the next
//   Update checks and writes that. A work order deleted meanwhile refuses the save with its
//   message, the entry left open. The stamps are whoever saves last.
// - Before a child window opens, the work order's tag is noted as the window's hot tag; on every
//   later activation the list is read again on that work order (the first one when it is gone or
//   none was noted).
// - Labor (and Space) opens the labor window of the current work order; "&Materials" (and
//   Shift+Space) its materials window.

#include "kinds/entryregister.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <functional>

struct WorkOrderCaptions;

class frmRGTWO01 : public EntryRegister {
    Q_OBJECT
public:
    frmRGTWO01();
    ~frmRGTWO01() override;

    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;

    void cmdSearch_Click();
    void cmdFind_Click();
    void cmdLabor_Click();
    void cmdEstimates_Click();
    void cmdRemarks_Click();
    void cmdPrint_Click();
    void cmdMaterials_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    bool StartOfList(QString& bookmark, int& row) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void RowPainted(int row, bool onBar) override;
    bool ListKey(int keyCode, int shift) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void reloaded() override;
    QString EntryName(rt::db::Recordset& rs) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;

    rt::ui::TextBox* fieldBox(int field) const override;
    bool CheckField(int field) override;
    void FieldEntered(int field) override;

private:
    bool CheckRGTWONO();
    bool CheckEQNO();
    bool CheckCONO();
    bool CheckJOBNO();
    void LookupEQNO();
    void LookupCONO();
    void LookupJOBNO();
    // The details of the current work order (equipment, company and job names) and the values the
    // entry starts from.
    void ShowDetails();
    // The current work order's tag noted as the hot tag, and its captions; false on the new-entry
    // row (the focus back to the list).
    bool currentWorkOrder(WorkOrderCaptions& captions);
    // A search dialog's answer, the activation it causes passed over.
    QString inDialog(const std::function<QString()>& search);

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRGTWONO;
    rt::ui::ControlArray<rt::ui::Label> lblEQNO;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblFSTART;
    rt::ui::ControlArray<rt::ui::Label> lblFSTOP;
    rt::ui::ControlArray<rt::ui::Label> lblALLOCATIONNO;
    rt::ui::ControlArray<rt::ui::Label> lblREMARKS;
    rt::ui::Label* lblRNAME = nullptr;
    rt::ui::Label* lblCONAME = nullptr;
    rt::ui::Label* lblJOBNAME = nullptr;
    rt::ui::TextBox* txtRGTWONO = nullptr;
    rt::ui::TextBox* txtEQNO = nullptr;
    rt::ui::TextBox* txtCONO = nullptr;
    rt::ui::TextBox* txtJOBNO = nullptr;
    rt::ui::TextBox* txtFSTART = nullptr;
    rt::ui::TextBox* txtFSTOP = nullptr;
    rt::ui::TextBox* txtALLOCATIONNO = nullptr;
    rt::ui::CommandButton* CmdAdd = nullptr;
    rt::ui::CommandButton* CmdEdit = nullptr;
    rt::ui::CommandButton* CmdDelete = nullptr;
    rt::ui::CommandButton* cmdSearch = nullptr;
    rt::ui::CommandButton* cmdFind = nullptr;
    rt::ui::CommandButton* cmdLabor = nullptr;
    rt::ui::CommandButton* cmdMaterials = nullptr;
    rt::ui::CommandButton* cmdEstimates = nullptr;
    rt::ui::CommandButton* cmdRemarks = nullptr;
    rt::ui::CommandButton* cmdPrint = nullptr;
    rt::ui::CommandButton* cmdUpdate = nullptr;
    rt::ui::CommandButton* CmdExit = nullptr;

    rt::db::Recordset rsWO;   // the number check, details and hand-over, beside the list's own
    rt::db::Recordset rsEQUIPMENT;

    bool bolActivated = false;
    bool bolLookups = false;
    bool bolInDialog = false;
    std::int32_t lngHOTTAG = 0;
    // The values the entry holds for the write, and what the boxes held when entered.
    std::int32_t lngNewTag = 0;
    std::int32_t lngEQTAG = 0;
    std::int16_t intCONO = 0;
    QString strJOBNO;
    QString strFSTART = QStringLiteral(" ");
    QString strLSTART = QStringLiteral(" ");
    QString strFSTOP = QStringLiteral(" ");
    QString strLSTOP = QStringLiteral(" ");
    QString strEQAtFocus;
    std::int16_t intCOAtFocus = 0;
    QString strJOBAtFocus;
    // The company and job whose names the details show.
    std::int16_t intCOShown = 0;
    QString strJOBShown;
};
