#pragma once
// "Repair Order Invoice Addendum Text - Add/Edit/Delete/View": an addendum text of repair-order
// invoices (title, start date, text), edited as the stored texts are (kinds/textwindows.h).

#include "kinds/textwindows.h"

class frmRGTROITEXT02 : public TextEditor {
    Q_OBJECT
public:
    frmRGTROITEXT02();

    QString& strROITEXTBookmark = strBookmark;
    std::int32_t& lngROINTAG = lngTag;
};
