/*
 * Reads the schema of each listed reference database into memory, then writes all of them to the
 * definition tables in one go. A click on Begin runs the whole walk inside the click handler;
 * doEvents between databases lets a second click, now on Cancel, enter the same handler and clear
 * bolRunning, which the walk tests before the next database. Each copy must pass AcceptCopy before
 * it is kept. The module lists are copied afterwards in a transaction of their own, so either part
 * can succeed without the other.
 */
#include "admin/frmDBURefresh.h"

#include "admin/definitionupdate.h"

#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "net/qvnet.h"
#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"
#include "kinds/looks.h"

#include <QList>
#include <QStringList>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kGrey;

namespace {

// The definition rows of one database.
struct Definitions {
    QString db;
    // Held in memory until the walk is over, so that nothing in CVLDEF.mdb changes while copies
    // are still being read and accepted.
    QList<rt::dbu::DefinitionRow> fields;
    QList<rt::dbu::IndexRow> indexes;
};

// Removes every row of the recordset's table.
void emptyTable(Recordset& rs)
{
    // An empty table has no first row to move to, so it is left before moveFirst.
    if (rs.recordCount() == 0) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rs.remove();
}

}   // namespace

frmDBURefresh::frmDBURefresh() : Form(QStringLiteral("frmDBURefresh"))
{
    setCaption(QStringLiteral("Refresh Database Definitions"));
    setClientSize(8400, 2700);
    setBackColor(this, kGrey);
    // Each entry makes one heading and one value label; `label` points at the member that receives
    // the value label, so the walk can fill it later. With a step of 330 the tops run 240, 570,
    // 900, 1230, 1560, and the last row ends at 1815, above the buttons at 2160.
    const struct {
        const char* head;
        const char* value;
        const char* caption;
        Label** label;
    } rows[] = {{"lblHDBNAME", "lblDBNAME", "Now Processing Database:", &lblDBNAME},
                {"lblHDBDESC", "lblDBDESC", "Database Description:", &lblDBDESC},
                {"lblHTNAME", "lblTNAME", "Table:", &lblTNAME},
                {"lblHFNAME", "lblFNAME", "Field:", &lblFNAME},
                {"lblHINAME", "lblINAME", "Index:", &lblINAME}};
    int top = 240;
    for (const auto& r : rows) {
        addLabel(QString::fromLatin1(r.head), {240, top, 2400, 255}, QString::fromLatin1(r.caption));
        *r.label = addLabel(QString::fromLatin1(r.value), {2700, top, 5460, 255}, kBlank);
        top += 330;
    }
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {6000, 2160, 1000, 360}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {7100, 2160, 1000, 360}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDBURefresh::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmDBURefresh::Form_Load()
{
    cmdCancel->setCaption(QStringLiteral("&Begin"));
    bolRunning = false;
}

void frmDBURefresh::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (bolBusy) cancel = 1;   // the refresh is still writing; Cancel stops it first
}

void frmDBURefresh::cmdCancel_Click()
{
    // This branch is reached from inside the run: doEvents delivers the click while
    // RefreshDefinitionTables is still on the stack.
    if (bolRunning) {
        bolRunning = false;   // noticed after the database in hand
    } else {
        // Two flags are needed because Cancel clears bolRunning while the run is still unwinding.
        // bolBusy stays set until RefreshDefinitionTables has returned, and it is the one
        // Form_QueryUnload tests.
        bolRunning = bolBusy = true;
        cmdExit->setVisible(false);
        cmdCancel->setCaption(QStringLiteral("&Cancel"));
        RefreshDefinitionTables();
        bolBusy = false;
    }
    // Both branches end here. After a Cancel click the button goes at once, so the stop cannot be
    // asked for twice; after a full run its absence keeps a second run from starting, since
    // bolRunning is then still true.
    cmdCancel->setVisible(false);
    cmdExit->setVisible(true);
}

void frmDBURefresh::RefreshDefinitionTables()
{
    rt::db::Workspace wksDBU = rt::db::Workspace::create(QStringLiteral("wksDBU"));
    try {
        rt::db::Database def = wksDBU.openDatabase(QStringLiteral("CVLDEF.mdb"));
        QList<Definitions> definitions;
        bool complete = true;
        Recordset dbs = def.openRecordset(QStringLiteral("DATABASES"));
        dbs.setIndex(QStringLiteral("DATABASES"));
        for (; !dbs.eof() && bolRunning; dbs.moveNext()) {
            // The trimmed, capitalised DBNAME is the key under which the definitions are stored;
            // ALTDBNAME only changes which file is read.
            const QString dbName = qvNullCheck(dbs["DBNAME"]).toString().trimmed().toUpper();
            const QString alt = qvNullCheck(dbs["ALTDBNAME"]).toString().trimmed().toUpper();
            const QString fillLoc = qvNullCheck(dbs["FILLLOC"]).toString();
            lblDBNAME->setCaption(dbName);
            lblDBDESC->setCaption(qvNullCheck(dbs["DBDESC"]).toString());
            for (Label* l : {lblTNAME, lblFNAME, lblINAME}) l->setCaption(kBlank);
            // With DBNAME "main" and a blank ALTDBNAME the file is FILLLOC\MAIN.mdb; with
            // ALTDBNAME "mainref" it is FILLLOC\MAINREF.mdb, still stored under MAIN.
            const QString path = (fillLoc + QStringLiteral("\\") + (alt.isEmpty() ? dbName : alt)).trimmed() +
                                 QStringLiteral(".mdb");
            if (qvFindFile(path).trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Cannot Locate Target Database: ") + path, vbOKOnly | vbInformation,
                       QStringLiteral("Cannot Locate Target"));
                // One missing copy rules out the replacement, but the walk goes on, so that a
                // single run reports every missing copy it comes to.
                complete = false;
            } else {
                rt::db::Workspace wksTARGET = rt::db::Workspace::create(QStringLiteral("wksTARGET"));
                Definitions d{dbName, {}, {}};
                lblTNAME->setCaption(path);
                rt::dbu::ReadSchema(wksTARGET.openDatabase(path), d.fields, d.indexes, false);
                // The copy is closed before AcceptCopy may put up its question, so it is not held
                // open while the user decides.
                wksTARGET.close();
                if (AcceptCopy(def, d.db, path, d.fields))
                    definitions.append(d);
                else
                    complete = false;
            }
            // Cancel clicks are handled here, after the database in hand is either kept or
            // refused.
            doEvents();
        }
        dbs.close();
        for (Label* l : {lblTNAME, lblFNAME, lblINAME}) l->setCaption(kBlank);
        // bolRunning is tested again because a Cancel during the last database ends the walk at
        // eof as well; its result must not be written either.
        if (bolRunning && complete) {
            Recordset nd = def.openRecordset(QStringLiteral("NEWDEF"));
            Recordset ni = def.openRecordset(QStringLiteral("NEWINDEXES"));
            // On the bare guard: the program's own definitions, replaced whole; the failure is shown below, after the rollback.
            qvWriteTogether(wksDBU, [&] {
                // Both tables are emptied inside the same transaction that refills them, so a
                // failure halfway brings the old rows back.
                emptyTable(nd);
                emptyTable(ni);
                for (const Definitions& d : definitions) {
                    // Taken by value: the names are capitalised in the copy, and the rows held in
                    // `definitions` stay as read.
                    for (rt::dbu::DefinitionRow f : d.fields) {
                        // The definitions spell table and field names in capitals.
                        f.table = f.table.toUpper();
                        f.field = f.field.toUpper();
                        rt::dbu::AddFieldRow(nd, f);
                        // The database name is not taken from the schema row; it has to be set
                        // before update() so that it is stored with the row.
                        nd["DBNAME"].setValue(d.db);
                        nd.update();
                    }
                    for (const rt::dbu::IndexRow& ix : d.indexes) {
                        rt::dbu::AddIndexRow(ni, ix);
                        ni["DBNAME"].setValue(d.db);
                        ni.update();
                    }
                }
            },
                            {&nd, &ni});
            lblDBNAME->setCaption(QStringLiteral("Finished"));
            lblDBDESC->setCaption(QStringLiteral("Database Definitions Have Been Refreshed."));
        } else {
            // Reached after a Cancel or with a copy missing or refused. "Finished" then only means
            // that the walk got to its end; the second label tells that nothing was replaced.
            lblDBNAME->setCaption(bolRunning ? QStringLiteral("Finished") : QStringLiteral("Process Canceled"));
            lblDBDESC->setCaption(QStringLiteral("Database Definitions Have Not Been Changed."));
        }
        // Closed before RefreshModuleLists, which creates a workspace of the same name and opens
        // CVLDEF.mdb again. That call is made after a canceled or incomplete walk too, but not
        // after an Error, which goes straight to the handler.
        wksDBU.close();
        RefreshModuleLists();
    } catch (const Error& e) {
        wksDBU.close();
        qvShowError(name(), QString::number(e.number), e.description);
    }
}

bool frmDBURefresh::AcceptCopy(const rt::db::Database& def, const QString& dbName, const QString& path,
                               const QList<rt::dbu::DefinitionRow>& fields)
{
    // Definitions read from a wrong or emptied copy would have the next update remove the tables
    // they lack from every job site, rows and all.
    const QStringList tables = rt::dbu::TablesOf(fields);
    QList<rt::dbu::DefinitionRow> current;
    QList<rt::dbu::IndexRow> currentIndexes;
    // Reads what CVLDEF.mdb holds now for this database; the replacement has not begun, so these
    // are still the old definitions.
    rt::dbu::ReadDefinitions(def, dbName, current, currentIndexes);
    QStringList missing;
    // Case is ignored because the copy's names are not yet capitalised here. If the definitions
    // have COLIST and JOBLIST and the copy has only "JobList", `missing` holds COLIST alone.
    // Tables that only the copy has raise no question.
    for (const QString& t : rt::dbu::TablesOf(current))
        if (!tables.contains(t, Qt::CaseInsensitive)) missing << t;
    if (missing.isEmpty()) return true;   // a database defined without tables may have a copy without
    if (tables.isEmpty()) {
        MsgBox(QStringLiteral("Reference Database Holds No Tables: ") + path, vbOKOnly | vbCritical,
               QStringLiteral("Cannot Refresh"));
        return false;
    }
    // No is the default button, so pressing Enter refuses the copy; the caller then leaves all
    // definitions unchanged, not just those of this database.
    return MsgBox(QStringLiteral("Reference Database: ") + path +
                      QStringLiteral("\r\nLacks Tables of the Current Definitions: ") +
                      missing.join(QStringLiteral(", ")) +
                      QStringLiteral("\r\nThe Next Definition Update Will Remove Them From Every Job Site.") +
                      QStringLiteral("\r\n\r\nRefresh Definitions Anyway?"),
                  vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("Tables Will Be Removed")) == vbYes;
}

void frmDBURefresh::RefreshModuleLists()
{
    rt::db::Workspace wksDBU = rt::db::Workspace::create(QStringLiteral("wksDBU"));
    rt::db::Workspace wksNET = rt::db::Workspace::create(QStringLiteral("wksNET"));
    try {
        const rt::db::Database net = wksNET.openDatabase(qvNetPath(false));
        const rt::db::Database def = wksDBU.openDatabase(QStringLiteral("CVLDEF.mdb"));
        // All four lists are opened and ordered before the transaction starts, so a failure to
        // open any of them leaves the program's lists untouched.
        Recordset netModules = net.openRecordset(QStringLiteral("MODULES"));
        Recordset netItems = net.openRecordset(QStringLiteral("USERACCESSITEMS"));
        Recordset modules = def.openRecordset(QStringLiteral("MODULES"));
        Recordset items = def.openRecordset(QStringLiteral("USERACCESSITEMS"));
        netModules.setIndex(QStringLiteral("MODULES"));
        netItems.setIndex(QStringLiteral("USERACCESSITEMS"));
        // Both lists are replaced together, or neither when anything fails.
        // On the bare guard: the program's own module lists, replaced whole; the failure is shown below, after the rollback.
        qvWriteTogether(wksDBU, [&] {
            emptyTable(modules);
            emptyTable(items);
            for (; !netModules.eof(); netModules.moveNext()) {
                modules.addNew();
                // Copied by name, so each field listed must exist in both databases; other fields
                // of the network table are not carried over.
                for (const char* f : {"MODULEID", "MODULENAME"})
                    modules[QString::fromLatin1(f)].setValue(netModules[QString::fromLatin1(f)].value());
                modules.update();
            }
            for (; !netItems.eof(); netItems.moveNext()) {
                items.addNew();
                for (const char* f : {"UAITAG", "MODULEID", "UAICODE", "Desc", "FORMNAME"})
                    items[QString::fromLatin1(f)].setValue(netItems[QString::fromLatin1(f)].value());
                items.update();
            }
        },
                        {&modules, &items});
    } catch (const Error& e) {
        qvShowError(name(), QString::number(e.number), e.description);
    }
    // Placed after the handler, so both workspaces are closed whether the copy succeeded or
    // failed.
    wksNET.close();
    wksDBU.close();
}
