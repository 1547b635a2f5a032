#pragma once
// "Find a Tag Number": asks for an equipment tag number. Shown modally; the opener reads
// strFindText afterwards: the typed text upper-cased, " " after Cancel or a close by the frame.

#include "core/finddialog.h"

class frmRGTEQU04 : public FindDialog {
    Q_OBJECT
public:
    frmRGTEQU04();

protected:
    void Form_Load() override;
};
