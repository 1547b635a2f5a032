#pragma once
// The folder chooser "Select a Location": the opener sets strSelectedPath to the folder its field
// holds, shows the window modally and writes strSelectedPath back into its field afterwards: the
// folder chosen, " " after Cancel, or the value it passed in after Esc (see ChooserForm). The file
// list shows the databases of the folder in view.

#include "filechooser.h"

class frmDBPSearch : public ChooserForm {
    Q_OBJECT
public:
    frmDBPSearch();

    QString strSelectedPath;   // in/out

protected:
    QString& selected() override { return strSelectedPath; }
    bool showsFiles() const override { return false; }
};
