#pragma once
// "Repair Order Invoice Remittance Text Print Preview": a remittance block of repair-order invoices
// (remarks, start date, 18 lines), laid out as the stored texts are (kinds/textwindows.h).

#include "kinds/textwindows.h"

class frmRGTREMTEXT03 : public TextPreview {
    Q_OBJECT
public:
    frmRGTREMTEXT03();

    QString& strREMTEXTBookmark = strBookmark;
};
