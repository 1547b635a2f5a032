#pragma once
// "Reset PETAG Utility": sets the period-tag counter (PETAG of the one SYSTAGS row), the next tag a
// new period receives. The opener sets strDATAPATH and shows the window modally.
//
// A value is refused, with the window left open, when it is no whole number from 0 to 32767 or
// when it is not above the highest tag in PELIST (which is named): a counter at or below it would
// hand out tags that are in use (judged again inside the save, over a period another user added
// since the check). Only a counter changed in the box is written, and not over a
// change another user made to it since the window opened: that refuses with its box, the box then
// keeps the typing and the next Update checks it again (kinds/recordwindow.h).

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <optional>

class frmPEReset : public rt::ui::Form {
    Q_OBJECT
public:
    frmPEReset();

    QString strDATAPATH;   // in

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdUpdate_Click();
    bool checkCounter();
    // The counter's refusal when `value` is not above the highest tag in PELIST, none when it is.
    std::optional<rt::core::Refusal> aboveHighest(double value);

    rt::ui::Label* lblInstruct;
    rt::ui::Label* lblHPETAG;
    rt::ui::TextBox* txtPETAG;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdCancel;

    rt::db::Workspace wksMAIN;
    rt::db::Recordset rsSYSTAGS;
    rt::db::Recordset rsPELIST;
    bool bolLoaded = false;
    rt::kinds::RecordWindow record_;
};
