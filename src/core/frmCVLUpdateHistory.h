#pragma once
// Record Update History: who created a document row and when, and who changed it last and when.
// cvlShowUpdateHistory fills the six value labels and shows the window modally; Exit closes it.

#include "platform/ui/form.h"

class frmCVLUpdateHistory : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLUpdateHistory();

    rt::ui::Label* lblADDNAME;
    rt::ui::Label* lblADDDATE;
    rt::ui::Label* lblADDTIME;
    rt::ui::Label* lblEDITNAME;
    rt::ui::Label* lblEDITDATE;
    rt::ui::Label* lblEDITTIME;

private:
    rt::ui::Frame* Frame1;
    rt::ui::Frame* Frame2;
    rt::ui::CommandButton* cmdExit;
};
