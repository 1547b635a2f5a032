#pragma once
// The about box: the module's name and version, the copyright line, the maker's web address
// (a click opens it in the browser) and the system-information button. The opener sets the
// public members, the caption and the two labels before showing it modally.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmAboutView : public rt::ui::Form {
    Q_OBJECT
public:
    frmAboutView();

    QString strDATAPATH;
    QString strMODULEID;
    QString strCopyRight;   // the copyright line; blank shows the default line

    rt::ui::Label* lblModuleName;
    rt::ui::Label* lblVersionNumber;

    // Starts the system-information tool; none exists on this platform, so the user is told
    // that it is unavailable.
    void StartSysInfo();

protected:
    void Form_Load() override;

private:
    rt::ui::Label* lblCorvelle;
    rt::ui::Label* lblCRNotice;
    rt::ui::Label* lblViewerCredit;
    rt::ui::Label* lblHyperLink;
    rt::ui::Label* lblMakerName;
    rt::ui::PictureBox* Image1;
    rt::ui::CommandButton* cmdSysInfo;
    rt::ui::CommandButton* cmdOK;
};
