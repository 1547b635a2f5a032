#pragma once
// "Repair Order Invoice Addendum Text Print Preview": an addendum text of repair-order invoices
// (title, start date, text), laid out as the stored texts are (kinds/textwindows.h).

#include "kinds/textwindows.h"

class frmRGTROITEXT03 : public TextPreview {
    Q_OBJECT
public:
    frmRGTROITEXT03();

    QString& strROITEXTBookmark = strBookmark;
};
