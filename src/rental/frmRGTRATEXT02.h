#pragma once
// "Rental Agreement Addendum Text - Add/Edit/Delete/View": one row of RGTRAADDENDUM (title, start
// date, body), edited as the stored texts are (kinds/textwindows.h).

#include "kinds/textwindows.h"

class frmRGTRATEXT02 : public TextEditor {
    Q_OBJECT
public:
    frmRGTRATEXT02();

    QString& strRATEXTBookmark = strBookmark;
    std::int32_t& lngRANTAG = lngTag;
};
