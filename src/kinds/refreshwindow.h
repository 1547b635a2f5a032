#pragma once
// The window of a one-run refresh utility: a notice, the database it refreshes, a status line,
// Begin and Exit. Begin hides itself for good, shows "Working..." and runs Refresh(); the window
// cannot be closed while a refresh runs ("Cannot Exit"). The derived window opens its tables in
// OpenTables (at load; a thrown rt::db::Error is the load failure, and only Exit remains), closes
// them in CloseTables, and reports its progress and end in lblStatus and its own boxes.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class RefreshWindow : public rt::ui::Form {
    Q_OBJECT
public:
    QString strDATAPATH;   // in

protected:
    // `database` is the file of the job-site folder shown beside "Database:" in the label
    // `databaseLabel` (the windows spell its name differently).
    RefreshWindow(const QString& name, const QString& caption, const QString& notice, const QString& database,
                  const QString& databaseLabel = QStringLiteral("lblDBName"));

    virtual void OpenTables() = 0;
    virtual void CloseTables() = 0;
    virtual void Refresh() = 0;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    rt::ui::Label* lblStatus;

private:
    void cmdBegin_Click();

    QString notice_;
    QString database_;
    rt::ui::Label* lblNotice;
    rt::ui::Label* lblHDBNAME;
    rt::ui::Label* lblDBName;
    rt::ui::Label* lblHStatus;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;
    bool bolLoaded = false;
    bool bolRunning = false;
};
