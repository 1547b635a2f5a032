#pragma once
// "Enter Default Mark Up": the markup that purchase-order items without a markup of their own take
// when they are made into material lines. Out, after the dialog has closed: bolGoForIt (True
// after "&OK") and sngDEFAULTMARKUP, the markup as the text of a single-precision number ("0"
// after "&Cancel"). A negative markup is refused and the dialog stays open; there is no upper limit.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTRO04C : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRO04C();
    QString sngDEFAULTMARKUP = QStringLiteral("0");
    bool bolGoForIt = false;

protected:
    void Form_Load() override;

private:
    rt::ui::TextBox* txtMARKUP;
    rt::ui::CommandButton* cmdOK;
    rt::ui::CommandButton* cmdCancel;
};
