#pragma once
// "PE Lock/Unlock Password": the prompt behind the period lock. The opener presets strPASSWORD and
// shows the prompt modally; afterwards strPASSWORD holds the typed word with its leading blanks
// removed and upper-cased (OK), or " " (Cancel, Esc); the close box leaves the preset. The word is shown masked.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmPEPassword : public rt::ui::Form {
    Q_OBJECT
public:
    frmPEPassword();

    QString strPASSWORD;   // in/out

protected:
    void Form_Load() override;

private:
    rt::ui::Label* lblHPASSWORD;
    rt::ui::TextBox* txtPASSWORD;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdCancel;
};
