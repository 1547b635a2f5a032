#pragma once
// The splash: names the product and its version during the first seconds of the start-up. The
// main window sets lblVersion and shows it modally; a typed key or a click on the product texts
// closes it, else the main window's watchdog does.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class frmRGTSplash : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTSplash();

    rt::ui::Label* lblVersion;

protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    rt::ui::Frame* Frame1;
    rt::ui::PictureBox* Image1;
    rt::ui::Label* lblCompanyProduct;
    rt::ui::Label* lblProductName;
    rt::ui::Label* lblTrademark;
    rt::ui::Label* lblCopyright;
    rt::ui::Label* lblAttribution;
    rt::ui::Label* lblMakerName;
    rt::ui::Label* lblConnect;
    rt::ui::Label* lblMakerLocation;
    rt::ui::Label* lblTagline;
};
