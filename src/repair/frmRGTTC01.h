#pragma once
// "Repair Order Labor Task Codes": the numbered task codes of TASKCODES in the job site's
// "CVLRGT.mdb" with their description, seven rows at a time in code order, typed over the row.
// A box's check runs when the cursor moves on to the other box, and every check runs again on
// Update, in field order (the list's message-box checks); a failing check names itself in a box "Cannot Update Record" and takes
// the focus back. A code is the whole number at the start of its text (halves to the even
// neighbour); 0, no number or one outside 16 bits is refused.
// Its rows are typed in place, so it is no record window: ListWindow's entry saves them through
// the same record binding (core/recordbinding.h), writing only the boxes typed into and refusing
// another user's change to any field it shows.

#include "repair/supporttable.h"

#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTTC01 : public SupportTable {
    Q_OBJECT
public:
    frmRGTTC01();

    // The code a text stands for; 0 when it gives none that fits a 16-bit number.
    static std::int16_t TaskCodeValue(const QString& text);

protected:
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showRow(rt::db::Recordset& rs) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void PrintList() override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

private:
    bool CheckTASKCODE();
    bool CheckTASKNAME();
    bool refuse(rt::ui::TextBox* box, const QString& message);

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblTASKCODE;
    rt::ui::ControlArray<rt::ui::Label> lblTASKNAME;
    rt::ui::TextBox* txtTASKCODE;
    rt::ui::TextBox* txtTASKNAME;
};
