#pragma once
// "Repair Order Invoice RemittanceText": the remittance blocks of repair-order invoices (RGTREMTEXT
// in the job site's "CVLRGT.mdb": remarks, start date and three columns of six lines), listed as
// the stored texts are (kinds/textwindows.h). Set As Default on the default block turns it off,
// leaving no default.

#include "kinds/textwindows.h"

// The remittance blocks of repair-order invoices, as their list, editor and preview show them.
const TextKind& remittanceText();

class frmRGTREMTEXT01 : public TextListWindow {
    Q_OBJECT
public:
    frmRGTREMTEXT01();
};
