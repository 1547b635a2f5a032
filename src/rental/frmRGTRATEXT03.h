#pragma once
// "Rental Agreement Addendum Text Print Preview": one row of RGTRAADDENDUM laid out as the stored
// texts are (kinds/textwindows.h); the title ("NOTICE" when blank) centred between the margins.

#include "kinds/textwindows.h"

class frmRGTRATEXT03 : public TextPreview {
    Q_OBJECT
public:
    frmRGTRATEXT03();

    QString& strRATEXTBookmark = strBookmark;
};
