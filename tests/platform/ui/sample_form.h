#pragma once
// A small entry window written on the kit as the program's windows are: a control table, key
// preview, field checks into the error list, a timer, a refused unload and a modal chooser.

#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"

namespace sample {

class frmSampleChooser : public rt::ui::Form {
    Q_OBJECT
public:
    frmSampleChooser();
    QString strSelected;   // out: the chosen item, " " on Cancel

protected:
    void Form_Load() override;

private:
    rt::ui::ListBox* lstItems;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;
};

class frmSample : public rt::ui::Form {
    Q_OBJECT
public:
    frmSample();

    // Public members set by the opener.
    bool bolFailLoad = false;

    int activations = 0;
    QList<int> keyDowns;     // what the window's KeyDown saw
    QList<int> keyPresses;   // what the window's KeyPress saw
    int ticks = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void CheckName();
    void Update();
    void Pick();

    rt::ui::Label* lblStatus;
    rt::ui::TextBox* txtName;
    rt::ui::TextBox* txtCity;
    rt::ui::CommandButton* cmdOK;
    rt::ui::CommandButton* cmdPick;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::ControlArray<rt::ui::Label> lblRow;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::Timer* tmrClock;
    bool bolDirty = false;
};

}   // namespace sample
