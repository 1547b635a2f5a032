#pragma once
// "R/O Labor Billing Rates by Company/Job Number/Cost Code": the rates of RGTROLBRATES in the job
// site's "CVLRGT.mdb" for the company/job pair chosen above the rows (remembered per job site as
// CONOPAIR and JOBNOPAIR of RGTSETTINGS), eight rows at a time in cost-code order. A rate row is
// typed in place: the group-A cost code, stored as the labor lines seek it (the job's group-A type
// and width, right-justified), and a non-zero rate. Both boxes are checked as they are left and
// again on Update; "=" or a leading "?" or "/" in the code box looks a code up.
// Its rows are typed in place, so it is no record window: ListWindow's entry saves them through
// the same record binding (core/recordbinding.h), writing only the boxes typed into and refusing
// another user's change to any field it shows.

#include "kinds/codetable.h"

#include "platform/ui/controls.h"

#include <QString>

class frmRGTROLBR01 : public CodeTableWindow {
    Q_OBJECT
public:
    frmRGTROLBR01();

protected:
    bool OpenMore(const rt::db::Database& main) override;
    void Form_Unload(int& cancel) override;
    bool RangeChosen() override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString FindRecord() override;
    void PrintList() override;

private:
    // The job's group-A name, type and width for the pair, read when the pair changes.
    void LoadCoJobPair();
    void LookupCOSTCODEA();
    void CheckCOSTCODEA();
    // What the code's check says of a code the pair's group-A list does not hold; empty when it does.
    QString codeRefusal(const QString& code);
    void CheckLABORRATE();
    QString storedCode(const QString& text) const;
    // DESCA of the pair's group-A code, or an empty text when there is none.
    bool findCode(const QString& code, QString& description);

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::TextBox* txtCOSTCODEA;
    rt::ui::TextBox* txtLABORRATE;
    rt::ui::Label* lblHCOSTCODEA;
    rt::ui::Label* lblTDESCA;
    rt::ui::CommandButton* cmdCCASearch;
    rt::db::Database dbCodes;   // "MAIN.mdb" in the rates' workspace, for the group-A codes
    rt::db::Recordset rsCCALIST;
    std::int16_t pairCONO_ = -1;
    QString pairJOBNO_;
    QString strCCNAMEA;
    QString strCCTYPEA;
    int intCCSIZEA = 0;
    QString strEnteredCode;
    bool bolLookups = false;
};
