#pragma once
// "Select an Inventory Search Option": one click picks one of the eight inventory searches. The
// filter mode of the caller leaves only options 5 to 8 (mode 1) or 7 and 8 (mode 2) to choose;
// "Filter On" says so. The first option offered has the focus; an option's number picks it without
// Alt. Read bolGoForIt and intINVSEARCHOPT (0 to 7) after the dialog has closed.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>

class frmBNWINVSEARCH1 : public rt::ui::Form {
    Q_OBJECT
public:
    frmBNWINVSEARCH1();

    std::int16_t intFILTERMODE = 0;
    bool bolGoForIt = false;
    std::int16_t intINVSEARCHOPT = 0;

protected:
    void Form_Load() override;

private:
    void cmdINVSEARCHOPT_Click(int index);

    rt::ui::ControlArray<rt::ui::CommandButton> cmdINVSEARCHOPT;
    rt::ui::ControlArray<rt::ui::Label> lblFilterOn;
    rt::ui::CommandButton* cmdCancel;
};
