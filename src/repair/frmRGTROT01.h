#pragma once
// "Repair Order Types": the codes of ROTYPES in the job site's "CVLRGT.mdb" with their description,
// materials mark-up and internal flag, seven rows at a time in code order, typed over the row.
// Each box is checked as it is left and again, in field order, on Update; Update refuses while the
// error box lists a message. A new type takes the next ROTTAG; when none can be drawn nothing is
// added and the edit stays open.
// Its rows are typed in place, so it is no record window: ListWindow's entry saves them through
// the same record binding (core/recordbinding.h), writing only the boxes typed into and refusing
// another user's change to any field it shows.

#include "repair/supporttable.h"

#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTROT01 : public SupportTable {
    Q_OBJECT
public:
    frmRGTROT01();

protected:
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void PrintList() override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

private:
    void CheckROTYPE();
    void CheckROTNAME();
    void CheckMARKUP();
    void CheckISINTERNAL();
    void fieldResult(rt::ui::TextBox* box, int field, const QString& message);

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblROTYPE;
    rt::ui::ControlArray<rt::ui::Label> lblROTNAME;
    rt::ui::ControlArray<rt::ui::Label> lblMARKUP;
    rt::ui::ControlArray<rt::ui::Label> lblISINTERNAL;
    rt::ui::TextBox* txtROTYPE;
    rt::ui::TextBox* txtROTNAME;
    rt::ui::TextBox* txtMARKUP;
    rt::ui::TextBox* txtISINTERNAL;
    rt::ui::bwErrorBox* bwErrorBox1;
    std::int32_t newTag_ = 0;
};
