#pragma once
// The "Record Locked" notice: the caller fills the three value labels, hides cmdREMOVE unless the
// lock is the user's own, shows it modally and reads bolRemoveLock afterwards.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class frmqvNETRLocked : public rt::ui::Form {
    Q_OBJECT
public:
    frmqvNETRLocked();

    bool bolRemoveLock = false;   // out: True when the user chose "Remove Lock"

    rt::ui::Label* lblRecordLocked;
    rt::ui::Label* lblHTableName;
    rt::ui::Label* lblTABLENAME;
    rt::ui::Label* lblHUserName;
    rt::ui::Label* lblUSERNAME;
    rt::ui::Label* lblHTIMESTAMP;
    rt::ui::Label* lblRLTIMESTAMP;
    rt::ui::Label* lblExplain;
    rt::ui::CommandButton* cmdREMOVE;
    rt::ui::CommandButton* cmdOK;
};
