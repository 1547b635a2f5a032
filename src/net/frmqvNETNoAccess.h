#pragma once
// The "Access Denied" notice: the caller fills lblUSERNAME and lblProcess, shows it modally, and
// OK closes it. It hands nothing back.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class frmqvNETNoAccess : public rt::ui::Form {
    Q_OBJECT
public:
    frmqvNETNoAccess();

    rt::ui::Label* lblAccessDenied;
    rt::ui::Label* lblHUserName;
    rt::ui::Label* lblUSERNAME;
    rt::ui::Label* lblHProcess;
    rt::ui::Label* lblProcess;
    rt::ui::Label* lblExplain;
    rt::ui::CommandButton* cmdOK;
};
