/*
 * Runs the dialog that shows and changes the network folder and adds the session's user to the
 * user list. Loading makes sure the path database and its NETPATH table exist, reads the folder
 * into strFolder and record_, then looks up the user's number. cmdNETPATH and cmdAdd each have two
 * jobs, chosen by folderField.changing(): change or save, add or cancel. strFolder is the folder a
 * cancel returns to, and record_ checks a save against the row last read.
 */
#include "frmNETSET.h"

#include "netdb_p.h"
#include "qvnet.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <optional>
#include <tuple>

using namespace rt::db;
using namespace rt::ui;
using rt::net::detail::kCrLf;
using rt::net::detail::kNetPathDb;
using rt::net::detail::trimBlanks;

namespace {

const QString kDesignCaption = QStringLiteral("Network Settings Location");

struct Module {
    QString title;
    QString pathDb;
};

// The code is matched exactly, case included; another one gives an empty title and an empty
// database name.
Module moduleOf(const QString& id)
{
    if (id == QLatin1String("RGT")) return {QStringLiteral("Rigtally"), QStringLiteral("RGTPATH.mdb")};
    return {};
}

// Takes off one separator at most: "C:\DATA\" becomes "C:\DATA", and a folder without one comes
// back unchanged.
QString withoutTrailingSeparator(const QString& folder)
{
    return rt::net::detail::endsWithSeparator(folder) ? folder.left(folder.size() - 1) : folder;
}

}   // namespace

frmNETSET::frmNETSET() : FolderSettingsForm(QStringLiteral("frmNETSET"), kDesignCaption)
{
    // Comes first because the lines below use cmdSelectPath and lblHNETPATH, which this call
    // creates.
    std::tie(lblNETPATH, txtNETPATH) = addSettingRows(QStringLiteral("lblNETPATH"), QStringLiteral("txtNETPATH"));
    cmdNETPATH = addButton(QStringLiteral("cmdNETPATH"), {120, 1800, 2400, 435},
                           QStringLiteral("&Change Location (Path)"));
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {2640, 1800, 2400, 435}, QStringLiteral("&Add this User to List"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5880, 1800, 1200, 435}, QStringLiteral("E&xit"));
    setExitButton(cmdExit);
    // The order is that of FolderField::Controls: cmdNETPATH serves as save and cmdAdd as cancel,
    // while cmdExit is a button of its own and so is hidden during a change.
    folderField.attach(*this, {lblNETPATH, txtNETPATH, cmdSelectPath, cmdNETPATH, cmdAdd, cmdExit});
    // The two conversions differ: the box shows the folder without blanks around it and without
    // its last separator, but storing trims just the blanks, so a separator typed at the end is
    // written to the row.
    record_ = std::make_unique<FolderRecord>(
        *this, txtNETPATH, RecordBinding::captionOf(lblHNETPATH),
        [](const QString& stored) { return withoutTrailingSeparator(trimBlanks(stored)); },
        [](const QString& typed) { return trimBlanks(typed); });

    connect(cmdNETPATH, &QPushButton::clicked, this, &frmNETSET::cmdNETPATH_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmNETSET::cmdAdd_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmNETSET::Form_Load()
{
    try {
        const Module module = moduleOf(strMODULEID);
        setCaption(trimBlanks(kDesignCaption) + QStringLiteral(" - ") + module.title);
        showUserName();

        // A copy of the module's path database stands in when NETPATH.mdb is not found; this has
        // to precede the open below.
        if (qvIsBlank(qvFindFile(kNetPathDb))) copyFile(module.pathDb, kNetPathDb);
        {
            Workspace ws = Workspace::create(QStringLiteral("wksNET"));
            Database db = ws.openDatabase(kNetPathDb);
            TableDefs tables = db.tableDefs();
            // The first table with PATH in its name is taken as the folder table and renamed if
            // needed: one called "RGTPATH" would become "NETPATH". The loop stops there, so no
            // later table is renamed to the same name.
            for (int i = 0; i < tables.count(); ++i) {
                TableDef t = tables.item(i);
                if (!t.name().contains(QLatin1String("PATH"))) continue;
                if (t.name() != QLatin1String("NETPATH")) t.setName(QStringLiteral("NETPATH"));
                break;
            }
            // Opened by its fixed name, which holds only after the rename above.
            Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
            strFolder = rt::net::detail::netPathFolder(rs, QString());
            // Loaded while the workspace is still open, because filling the box reads Path from
            // this recordset.
            record_->load(rs, QStringLiteral("The network settings location"));
            ws.close();
        }
        // Needs strUserName from showUserName() above, and runs after the block has closed its
        // workspace, as it creates another one named wksNET.
        ShowUserNumber();
        // Brings strFolder to the form record_ shows, so that the label, the text box and a
        // cancelled change agree.
        strFolder = withoutTrailingSeparator(strFolder);
        folderField.show(strFolder);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmNETSET::ShowUserNumber()
{
    strNetDatabase = qvNetPath(false);
    // Without a network database there is nothing to look up, and the number label stays as it
    // was.
    if (strNetDatabase == QLatin1String("ERROR")) return;
    Workspace ws = Workspace::create(QStringLiteral("wksNET"));
    Database db = ws.openDatabase(strNetDatabase);
    Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
    // The index is chosen before the seek, which matches the user name against it.
    users.setIndex(QStringLiteral("USERNAME"));
    users.seek(QStringLiteral("="), {Value(strUserName)});
    if (users.noMatch())
        lblUSERTAG->setCaption(QStringLiteral("<none>"));
    else
        lblUSERTAG->setCaption(QString::number(qvNullCheck(users[QStringLiteral("USERTAG")]).toLong()));
    ws.close();
}

void frmNETSET::cmdNETPATH_Click()
{
    if (folderField.changing())
        saveLocation();
    else
        folderField.start(strFolder);
}

void frmNETSET::cmdAdd_Click()
{
    if (folderField.changing())
        cancelChange();
    else
        addUser();
}

void frmNETSET::saveLocation()
{
    // Trimmed before the length check, so blanks around the folder do not count towards the limit.
    const QString folder = trimBlanks(txtNETPATH->text());
    if (!folderField.fits(folder)) return;
    // Nothing stored: the folder stays in the text box to be corrected or cancelled; another
    // user's folder shows in the label meanwhile.
    switch (record_->save(QStringLiteral("wksNET"), kNetPathDb, QStringLiteral("NETPATH"),
                          name() + QStringLiteral(" cmdNETPATH"))) {
    case RecordBinding::Saved::Done:
        break;
    // The change stays open with the typing in the box. strFolder takes the other user's folder,
    // so Cancel now returns to that one and not to the folder this dialog first read.
    case RecordBinding::Saved::Changed:
        strFolder = record_->stored();
        lblNETPATH->setCaption(strFolder);
        txtNETPATH->setFocus();
        return;
    // Deleted, refused and failed saves leave strFolder and the label alone; the user can correct
    // the text or cancel.
    default:
        txtNETPATH->setFocus();
        return;
    }
    // Updated after the row is written, as the next change starts from strFolder.
    strFolder = folder;
    lblNETPATH->setCaption(folder);
    folderField.end();
}

void frmNETSET::cancelChange()
{
    txtNETPATH->setText(strFolder);
    lblNETPATH->setCaption(strFolder);
    folderField.end();
}

void frmNETSET::addUser()
{
    // Looked up afresh for this click instead of using strNetDatabase, which dates from loading.
    const QString path = qvNetPath(false);
    if (path == QLatin1String("ERROR")) {
        cmdExit->setFocus();
        return;
    }
    if (qvIsBlank(strUserName)) {
        MsgBox(QStringLiteral("Empty User Name Detected"), vbCritical, QStringLiteral("Cannot Update Record"));
        cmdExit->setFocus();
        return;
    }
    // Names are listed in lower case: "JSmith" goes in as "jsmith". The label keeps the spelling
    // it had.
    strUserName = strUserName.toLower();
    std::optional<std::int32_t> added;   // the new user's number; none when the name was listed
    try {
        // The database work is finished before a message box opens, so the step is not held up
        // while the user reads. An empty result means the name was already listed; an Error goes
        // to the handler below.
        added = rt::net::detail::inOneStep(
            QStringLiteral("wksNET"), path, [&](Database& db) -> std::optional<std::int32_t> {
                const auto user = rt::net::detail::listUser(db, strUserName, [](Recordset& users) {
                    users[QStringLiteral("REMARKS")].setValue(QStringLiteral("Added on: ") +
                                                              rt::net::detail::shortDateText());
                    // Adding oneself to the list gives no administrator mark.
                    users[QStringLiteral("ADMIN")].setValue(false);
                });
                if (!user.added) return std::nullopt;
                return user.number;
            });
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" cmdAdd"), QString::number(e.number), e.description);
        cmdExit->setFocus();
        return;
    }
    // Tests whether a number came back, not its value, so a number of 0 would still count as
    // added.
    if (added) {
        lblUSERTAG->setCaption(QString::number(*added));
        MsgBox(QStringLiteral("The User Name: ") + strUserName + kCrLf +
                   QStringLiteral("has been added to the list of users."),
               vbInformation, QStringLiteral("User List Updated"));
    } else {
        MsgBox(QStringLiteral("Duplicate User Name Detected.") + kCrLf +
                   QStringLiteral("The User Name you have entered already exists."),
               vbCritical, QStringLiteral("Cannot Update Record"));
    }
    cmdExit->setFocus();
}
