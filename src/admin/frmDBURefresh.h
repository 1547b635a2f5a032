#pragma once
// "Refresh Database Definitions": rebuilds the definitions of "CVLDEF.mdb" (NEWDEF, NEWINDEXES)
// from the reference copy of every database that DATABASES lists (FILLLOC + ALTDBNAME or DBNAME),
// then its copies of the network database's module list and access items. A developer's tool,
// opened from the definition update window in developer mode; one refresh per opening.
//
// The definitions are replaced only when every reference copy was read and the walk was not
// stopped, in one transaction: otherwise they stay as they were, so no update run works from a
// partial set (which would drop the tables of every database left out). A reference copy that
// holds no table while the current definitions of its database have tables is refused with a box
// naming it; one that lacks some of those tables is taken only when the user says so to the box
// naming them.

#include "admin/definitionupdate.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmDBURefresh : public rt::ui::Form {
    Q_OBJECT
public:
    frmDBURefresh();

    QString strDATAPATH;   // in: the opener's job-site folder; not needed by the refresh

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    void cmdCancel_Click();
    void RefreshDefinitionTables();
    void RefreshModuleLists();
    // Whether a reference copy's schema (its field rows) may replace the definitions of `dbName`:
    // not when it holds no table but the definitions have tables (the box says so), and after a
    // question when it lacks some of the tables that the current definitions have.
    bool AcceptCopy(const rt::db::Database& def, const QString& dbName, const QString& path,
                    const QList<rt::dbu::DefinitionRow>& fields);

    rt::ui::Label* lblDBNAME;
    rt::ui::Label* lblDBDESC;
    rt::ui::Label* lblTNAME;
    rt::ui::Label* lblFNAME;
    rt::ui::Label* lblINAME;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdExit;
    bool bolRunning = false;
    bool bolBusy = false;
};
