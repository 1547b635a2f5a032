#pragma once
// "Repair Order Invoice Addendum Text": the addendum texts of repair-order invoices (RGTROIADDENDUM
// in the job site's "CVLRGT.mdb"), listed as the stored texts are (kinds/textwindows.h). Set As
// Default on the default text turns it off, leaving no default.

#include "kinds/textwindows.h"

// The addendum texts of repair-order invoices, as their list, editor and preview show them.
const TextKind& invoiceAddendumText();

class frmRGTROITEXT01 : public TextListWindow {
    Q_OBJECT
public:
    frmRGTROITEXT01();
};
