#pragma once
// "Repair Order Invoice Remittance Text - Add/Edit/Delete/View": a remittance block of repair-order
// invoices (remarks, start date, 18 lines), edited as the stored texts are (kinds/textwindows.h).

#include "kinds/textwindows.h"

class frmRGTREMTEXT02 : public TextEditor {
    Q_OBJECT
public:
    frmRGTREMTEXT02();

    QString& strREMTEXTBookmark = strBookmark;
    std::int32_t& lngREMTAG = lngTag;
};
