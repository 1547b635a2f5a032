#pragma once
// "Repair and Compact Database Utility": repairs and compacts one database of the current job
// site, keeping a backup copy. A database with damaged pages is rebuilt from what can still be
// read (the engine keeps the damaged file beside it), and a box tells how many rows were lost.
//
// The opener sets strDATAPATH, strOLDDBText ("MAIN.mdb"), strNEWDBText ("MAINNEW.mdb"),
// strBAKDBText ("MAINBKUP.mdb") and strDBDESC and shows the window modally. Begin runs once per
// opening. A database that is missing or in use is refused before anything is touched; a step that
// fails stops the run with a message and leaves the database untouched. The compacted copy takes
// its place in one step, so the job site never loses it. The window cannot be closed while running.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <memory>

class frmUtilRCD : public rt::ui::Form {
    Q_OBJECT
public:
    frmUtilRCD();
    ~frmUtilRCD() override;

    QString strDATAPATH;
    QString strOLDDBText;
    QString strNEWDBText;
    QString strBAKDBText;
    QString strDBDESC;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void cmdBegin_Click();
    void cmdExit_Click();
    // The steps of Begin; false when the run stopped (the message has been shown).
    bool RepairAndCompact();
    // Takes the database for this run alone; true when another window or user has it open.
    bool DatabaseInUse();
    std::unique_ptr<rt::db::ExclusiveUse> hold_;
    rt::db::RepairReport repaired_;
    void Failed(const QString& step, const QString& description, const QString& outcome);

    rt::ui::Label* lblNotice;
    rt::ui::Label* lblHDBNAME;
    rt::ui::Label* lblDBNAME;
    rt::ui::Label* lblHDBDESC;
    rt::ui::Label* lblDBDESC;
    rt::ui::Label* lblHStatus;
    rt::ui::Label* lblStatus;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;

    QString strOldDBPath;
    QString strNewDBPath;
    QString strBakDBPath;
    bool bolRunning = false;
};
