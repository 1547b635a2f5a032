#pragma once
// The file chooser "File Selection Form": the opener sets strSelectedFileName (its field's value)
// and strFileType (an extension without the dot, such as "xlsx"; blank for every file), shows the
// window modally and reads strSelectedFileName: the path of the file clicked (the folder in view
// when none was), " " after Cancel, or the value it passed in after Esc (see ChooserForm). Only a
// non-blank result belongs in the opener's field.

#include "filechooser.h"

class frmqvSelectFile : public ChooserForm {
    Q_OBJECT
public:
    frmqvSelectFile();

    QString strSelectedFileName;   // in/out
    QString strFileType;           // in

protected:
    QString& selected() override { return strSelectedFileName; }
    void Form_Load() override;
};
