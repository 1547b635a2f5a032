#pragma once
// The two maintenance notices: the shutdown warning, shown while "WARNINGRGT.txt" lies in the
// job-site folder, and the shutdown notice, shown when the program is started while
// "SHUTDOWNRGT.txt" lies in the program folder.
//
// The opener sets lblModuleName and shows the notice modally. Each closes itself on OK or on the
// 21st tick of its 500 ms timer (about 10.5 seconds after it loaded). A failure while closing
// itself stops the timer, shows the "Timer Error" box and shows the notice again, modeless, until
// the user chooses OK.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class MaintenanceNotice : public rt::ui::Form {
    Q_OBJECT
public:
    rt::ui::Label* lblModuleName;
    rt::ui::CommandButton* cmdOK;
    rt::ui::Timer* timer() const { return tmr_; }
    int tickCount() const { return intTickCount; }

protected:
    MaintenanceNotice(const QString& name, const QString& caption, const QString& headingName,
                      const QString& heading, const QString& messageName, const QString& message,
                      const QString& timerName);
    void Form_Load() override;

private:
    void tick();

    rt::ui::Timer* tmr_;
    int intTickCount = 0;
    int intTickLimit = 20;
};

class frmCVLWarning : public MaintenanceNotice {
    Q_OBJECT
public:
    frmCVLWarning();
};

class frmCVLShutdown : public MaintenanceNotice {
    Q_OBJECT
public:
    frmCVLShutdown();
};
