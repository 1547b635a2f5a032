#include "frmUtilRCD.h"

#include "jobsite_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace rt::ui;
using rt::db::Error;
using rt::jobsite::kCrLf;

namespace {

const QString kRefusedTitle = QStringLiteral("Cannot Repair and Compact");

}   // namespace

frmUtilRCD::~frmUtilRCD() = default;

frmUtilRCD::frmUtilRCD() : Form(QStringLiteral("frmUtilRCD"))
{
    setCaption(QStringLiteral("Repair and Compact Database Utility"));
    setClientSize(7200, 4080);
    setBackColor(this, RGB(255, 192, 128));

    lblNotice = addLabel(QStringLiteral("lblNotice"), {240, 240, 6720, 1200});
    lblNotice->setWordWrap(true);
    lblNotice->setBorderStyle(1);
    setBackColor(lblNotice, kWhite);
    rt::ui::setFont(lblNotice, QStringLiteral("Arial"), 10);
    lblHDBNAME = addLabel(QStringLiteral("lblHDBNAME"), {240, 1620, 1200, 285}, QStringLiteral("Database:"));
    lblDBNAME = addLabel(QStringLiteral("lblDBNAME"), {1560, 1620, 5400, 285});
    lblHDBDESC = addLabel(QStringLiteral("lblHDBDESC"), {240, 2040, 1200, 285}, QStringLiteral("Description:"));
    lblDBDESC = addLabel(QStringLiteral("lblDBDESC"), {1560, 2040, 5400, 600});
    lblDBDESC->setWordWrap(true);
    lblHStatus = addLabel(QStringLiteral("lblHStatus"), {240, 2760, 1200, 285}, QStringLiteral("Status:"));
    lblStatus = addLabel(QStringLiteral("lblStatus"), {1560, 2760, 5400, 285});
    for (Label* h : {lblHDBNAME, lblHDBDESC, lblHStatus}) h->setTextAlign(vbRightJustify);
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {240, 3420, 1200, 420}, QStringLiteral("&Begin"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5760, 3420, 1200, 420}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    setTabOrder({cmdBegin, cmdExit});

    connect(cmdBegin, &QPushButton::clicked, this, &frmUtilRCD::cmdBegin_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmUtilRCD::cmdExit_Click);
}

void frmUtilRCD::Form_Load()
{
    lblNotice->setCaption(QStringLiteral("This utility will repair and compact the database. ") +
                          QStringLiteral("Once this process has started it must finish or else ") +
                          QStringLiteral("the database may be rendered unusable. ") +
                          QStringLiteral("For this reason this utility will make a copy of ") +
                          QStringLiteral("the file ") + strOLDDBText + QStringLiteral(" called ") + strBAKDBText +
                          QStringLiteral(" as a precaution ") + QStringLiteral("before starting this process."));
    strOldDBPath = strDATAPATH + QStringLiteral("\\") + strOLDDBText;
    strNewDBPath = strDATAPATH + QStringLiteral("\\") + strNEWDBText;
    strBakDBPath = strDATAPATH + QStringLiteral("\\") + strBAKDBText;
    lblDBNAME->setCaption(pathText(strOldDBPath));
    lblDBDESC->setCaption(strDBDESC);
    lblHStatus->setVisible(false);
    lblStatus->setVisible(false);
    bolRunning = false;
}

void frmUtilRCD::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    if (!bolRunning) return;
    MsgBox(QStringLiteral("Cannot Exit Until Repair and Compact is Finshed."), vbInformation,
           QStringLiteral("Cannot Exit"));
    cancel = 1;
}

void frmUtilRCD::cmdExit_Click()
{
    unload();
}

void frmUtilRCD::cmdBegin_Click()
{
    // A database that is missing or open elsewhere is refused before anything is touched.
    if (qvIsBlank(qvFindFile(strOldDBPath))) {
        MsgBox(QStringLiteral("Cannot find the database file: ") + kCrLf + pathText(strOldDBPath), vbCritical,
               kRefusedTitle);
        return;
    }
    if (DatabaseInUse()) {
        MsgBox(QStringLiteral("The database ") + pathText(strOldDBPath) + QStringLiteral(" is in use.") + kCrLf +
                   QStringLiteral("Every user must close it before it can be repaired and compacted.") + kCrLf +
                   QStringLiteral("Nothing has been changed; try again later."),
               vbCritical, kRefusedTitle);
        return;
    }

    bolRunning = true;
    lblHStatus->setVisible(true);
    lblStatus->setVisible(true);
    lblStatus->setCaption(QStringLiteral("Working..."));
    cmdBegin->setVisible(false);
    lblDBNAME->setCaption(pathText(strOldDBPath));
    repaint();

    if (RepairAndCompact()) {
        lblStatus->setCaption(QStringLiteral("Finished..."));
        // A damaged database was rebuilt from what could be read: the user learns what was lost.
        if (repaired_.damaged)
            MsgBox(repaired_.message, vbExclamation, QStringLiteral("Repair & Compact Finished"));
        MsgBox(QStringLiteral("Finished Compacting Database: ") + pathText(strOldDBPath), vbInformation,
               QStringLiteral("Repair & Compact Finished"));
    } else {
        lblStatus->setCaption(QStringLiteral("Stopped..."));
    }
    hold_.reset();
    bolRunning = false;
}

bool frmUtilRCD::DatabaseInUse()
{
    // Holding the database alone also rolls back a change that a program cut short, and refuses
    // while a writer is at work. The tag counters' open databases give way first: only other
    // users count.
    qvCloseTagCounters();
    try {
        hold_ = std::make_unique<rt::db::ExclusiveUse>(strOldDBPath);
    } catch (const Error& e) {
        if (e.number == rt::db::errc::FileInUse) return true;
        throw;
    }
    return false;
}

void frmUtilRCD::Failed(const QString& step, const QString& description, const QString& outcome)
{
    MsgBox(QStringLiteral("Repair and Compact stopped while ") + step + QStringLiteral(".") + kCrLf + description +
               kCrLf + kCrLf + outcome,
           vbCritical, QStringLiteral("Repair & Compact Stopped"));
}

bool frmUtilRCD::RepairAndCompact()
{
    const QString untouched = QStringLiteral("The database ") + pathText(strOldDBPath) + QStringLiteral(" is unchanged.");

    if (qvIsNotBlank(qvFindFile(strBakDBPath)) && !deleteFile(strBakDBPath)) {
        Failed(QStringLiteral("removing the old backup ") + pathText(strBakDBPath), QString(), untouched);
        return false;
    }
    if (!copyFile(strOldDBPath, strBakDBPath)) {
        Failed(QStringLiteral("copying the database to ") + pathText(strBakDBPath), QString(), untouched);
        return false;
    }
    if (qvIsNotBlank(qvFindFile(strNewDBPath)) && !deleteFile(strNewDBPath)) {
        Failed(QStringLiteral("removing the old copy ") + pathText(strNewDBPath), QString(), untouched);
        return false;
    }
    try {
        // A file with damaged pages is first rebuilt from what can still be read, the damaged
        // file kept beside it; the job site's own table definitions stand in for those that the
        // damaged catalogue lost.
        QTemporaryDir scratch;
        QString reference;
        try {
            reference = scratch.filePath(strOLDDBText);
            rt::schema::createDatabase(reference, QFileInfo(strOLDDBText).completeBaseName());
        } catch (const std::exception&) {
            reference.clear();   // a database the definitions do not know: its own catalogue only
        }
        repaired_ = rt::db::repairDatabase(strOldDBPath, reference);
    } catch (const Error& e) {
        Failed(QStringLiteral("repairing the database"),
               QString::number(e.number) + QStringLiteral(": ") + e.description, untouched);
        return false;
    }
    const QString repairedOnly = repaired_.damaged ? QStringLiteral("The database ") + pathText(strOldDBPath) +
                                                         QStringLiteral(" has been repaired but not compacted. ") +
                                                         repaired_.message
                                                   : untouched;
    try {
        rt::db::compactDatabase(strOldDBPath, strNewDBPath);
        // The compacted copy must open as a database before it takes the database's place.
        rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksRCD"));
        ws.openDatabase(strNewDBPath).tableDefs().count();
        ws.close();
    } catch (const Error& e) {
        deleteFile(strNewDBPath);
        Failed(QStringLiteral("compacting the database"),
               QString::number(e.number) + QStringLiteral(": ") + e.description, repairedOnly);
        return false;
    }
    // The compacted copy takes the database's name in one step (a rename over it): at every
    // moment the job site has its database, old or compacted, whole.
    if (!copyFile(strNewDBPath, strOldDBPath)) {
        deleteFile(strNewDBPath);
        Failed(QStringLiteral("replacing the database with its compacted copy"), QString(), repairedOnly);
        return false;
    }
    deleteFile(strNewDBPath);
    return true;
}
