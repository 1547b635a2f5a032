#pragma once
// "Find a PO Number": asks for a purchase-order number. Out, after the prompt has closed:
// strFindText, the typed text upper-cased after "&Find", a single blank after "&Cancel".
// Shared by the repair-order and work-order materials windows.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTPONOFIND : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTPONOFIND();
    QString strFindText = QStringLiteral(" ");

protected:
    void Form_Load() override;

private:
    rt::ui::TextBox* txtFind;
    rt::ui::CommandButton* cmdFind;
    rt::ui::CommandButton* Command1;
};
