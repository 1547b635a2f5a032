#pragma once
// "Rental Agreement Addendum Text": the addendum texts of RGTRAADDENDUM in the job site's
// "CVLRGT.mdb", listed as the stored texts are (kinds/textwindows.h). Set As Default always makes
// the current text the only default.

#include "kinds/textwindows.h"

// The addendum texts of rental agreements, as their list, editor and preview show them.
const TextKind& rentalAddendumText();

class frmRGTRATEXT01 : public TextListWindow {
    Q_OBJECT
public:
    frmRGTRATEXT01();
};
