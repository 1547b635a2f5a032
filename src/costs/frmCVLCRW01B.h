#pragma once
// "Crew Number Derfaults by Company": a company's default crews, the CREWLIST rows of the company
// whose job number is blanks at the site's job-number width (fixed when the window loads), on the
// code-table grid with a company selector and no search. A default crew has no location: one added
// here stores tag 0, one edited here keeps the location it had. Rows whose job number is blanks of
// another width are not shown.

#include "costs/crews.h"

#include "platform/ui/controls.h"

namespace rt::ui {
class bwCoNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLCRW01B : public CrewTableWindow {
    Q_OBJECT
public:
    frmCVLCRW01B();

protected:
    bool OpenMore(const rt::db::Database& main) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void PrintList() override;

private:
    rt::ui::bwCoNumber* bwCoNumber1;
    rt::ui::Label* lblHCREW;
    rt::ui::Label* lblHCREWNAME;
    rt::ui::ControlArray<rt::ui::Label> lblCREW;
    rt::ui::ControlArray<rt::ui::Label> lblCREWNAME;
    rt::ui::TextBox* txtCREW;
    rt::ui::TextBox* txtCREWNAME;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
};
