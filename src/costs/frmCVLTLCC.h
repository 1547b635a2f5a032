#pragma once
// "Target List of Cost Codes": the ordered list of cost codes of one company and job (CVLTLCC of
// "MAIN.mdb") for which the summary reports print a section each, taken from one cost-code group of
// the job, each with its Print Me and Inactive flags. The report windows open it for their group.
// A code is typed or looked up and must be one of the group's; its description is copied from the
// group's list. Fill replaces the list with every code of the group; Tag marks rows (stored, so
// tags outlive the window) and the flag commands turn Print Me or Inactive on or off for the tagged
// rows of the company and job. Rows of another group show as errors.

#include "kinds/codetable.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmCVLTLCC : public CodeTableWindow {
    Q_OBJECT
public:
    frmCVLTLCC();

    QString strGroupID = QStringLiteral("A");   // in: the cost-code group of the list

    static constexpr int kRows = 10;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool OpenMore(const rt::db::Database& main) override;

    bool RangeChosen() override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void RowPainted(int row, bool onBar) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    void reloaded() override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;

private:
    // The job's definition of the group (again only when the pair changed).
    void LoadGroup();
    void RefuseUndefinedGroup();
    // The code box against the group's list; a lookup request is let pass only while the box is
    // being left, never on Update.
    void CheckCostCode(bool onUpdate);
    void LookupCostCode();
    void cmdFill_Click();
    void cmdTAG_Click();
    void cmdClearTags_Click();
    // Sets `field` to `value` on the tagged rows of the company and job (TAGGED: on every row).
    void SetOnTaggedRows(const QString& field, bool value);
    KeyList pair(rt::db::Recordset& rs);
    bool tagged(int row) const;

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblHCOSTCODE;
    rt::ui::ControlArray<rt::ui::Label> lblCOSTCODE, lblDESC, lblPRINTME, lblARCHIVED, lblTAGGED;
    rt::ui::TextBox* txtCOSTCODE;
    rt::ui::CommandButton* cmdCCSearch;
    rt::ui::Label* lblHTEMP;

    QString strTable;
    QString strCCNAME = QStringLiteral("Cost Code A");
    QString strCCTYPE = QStringLiteral("C");
    int intCCSIZE = 10;
    bool bolUndefined = false;
    bool bolLookups = false;
    QString strTypedCode;
    bool bolCodeJudged = false;   // the code box's text is the one last checked
    std::int16_t groupCONO_ = -1;
    QString groupJOBNO_;
    rt::db::Recordset rsGroup;
};
