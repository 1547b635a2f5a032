#pragma once
// The picture chooser "Select a Bitmap Image File": lists the bitmaps of the folder in view. The
// opener may open it on the logo folder with setFolderPath() and then sets strSelectedFileName to
// the logo name typed; after the modal showing strSelectedFileName holds the path of the bitmap
// clicked (the folder in view when none was), " " after Cancel, or the value it held when the
// window was loaded after Esc (see ChooserForm).

#include "filechooser.h"

class frmCVLBMPSEL : public ChooserForm {
    Q_OBJECT
public:
    frmCVLBMPSEL();

    QString strSelectedFileName;   // in/out

protected:
    QString& selected() override { return strSelectedFileName; }
};
