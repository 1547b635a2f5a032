#pragma once
// "Find a PO Number": asks for a purchase-order number. Out, after the prompt has closed:
// strFindText, the typed text upper-cased after "&Find", a single blank after "&Cancel".
// Shared by the repair-order and work-order materials windows.

#include "core/finddialog.h"

class frmRGTPONOFIND : public FindDialog {
    Q_OBJECT
public:
    frmRGTPONOFIND();

protected:
    void Form_Load() override;
};
