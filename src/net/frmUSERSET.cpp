/*
 * Runs the dialog that shows and changes where one user's settings database lies, kept in that
 * user's row of USERPATH.mdb. Loading ends in one of three states: path database missing, user
 * number zero, or row loaded, with a row made on the spot for a user who has none. A change can
 * start only in the third state, and a folder is saved only if CVLUSER.mdb is found in it.
 * bolPATHISOK carries the result: false on each refusal, true after a load or a save that worked.
 */
#include "frmUSERSET.h"

#include "netdb_p.h"
#include "qvnet.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <tuple>

using namespace rt::db;
using namespace rt::ui;
using rt::net::detail::kCrLf;
using rt::net::detail::trimBlanks;

namespace {

const QString kUserPathDb = QStringLiteral("USERPATH.mdb");
// This text and the next serve twice: in the folder's label after loading and in the message box
// when a change is tried.
const QString kMissing = QStringLiteral("The Database USERPATH.mdb is Missing.");
const QString kZero = QStringLiteral("User Number is Zero. Add User First.");

// The user's row of USERPATH, sought on its index; the recordset stands on it, or on no row.
Recordset seekUser(Database& db, std::int32_t userTag)
{
    Recordset rs = db.openRecordset(QStringLiteral("USERPATH"));
    // Set before the seek, which compares the user number with this index.
    rs.setIndex(QStringLiteral("USERTAG"));
    rs.seek(QStringLiteral("="), {Value::longValue(userTag)});
    return rs;
}

}   // namespace

frmUSERSET::frmUSERSET() : FolderSettingsForm(QStringLiteral("frmUSERSET"), QStringLiteral("User Settings"))
{
    std::tie(lblUSERPATH, txtUSERPATH) = addSettingRows(QStringLiteral("lblUSERPATH"), QStringLiteral("txtUSERPATH"));
    cmdUSERPATH = addButton(QStringLiteral("cmdUSERPATH"), {120, 1800, 4200, 435},
                            QStringLiteral("&Modify User Settings  Database Location"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5880, 1800, 1200, 435}, QStringLiteral("E&xit"));
    setExitButton(cmdExit);
    // cmdExit is passed as both cancel and exit, so it stays visible during a change and reads
    // "&Cancel" until the change ends.
    folderField.attach(*this, {lblUSERPATH, txtUSERPATH, cmdSelectPath, cmdUSERPATH, cmdExit, cmdExit});
    // Showing cuts one separator from the end, so "C:\DATA\" appears as "C:\DATA"; storing trims
    // the blanks around the typed text.
    record_ = std::make_unique<FolderRecord>(
        *this, txtUSERPATH, RecordBinding::captionOf(lblHNETPATH),
        [](const QString& stored) {
            QString folder = stored;
            if (rt::net::detail::endsWithSeparator(folder)) folder.chop(1);
            return folder;
        },
        [](const QString& typed) { return trimBlanks(typed); });

    connect(cmdUSERPATH, &QPushButton::clicked, this, &frmUSERSET::cmdUSERPATH_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmUSERSET::cmdExit_Click);
}

void frmUSERSET::Form_Load()
{
    try {
        // Stays false unless the row is read to the end below.
        bolPATHISOK = false;
        showUserName();
        if (qvIsBlank(qvFindFile(kUserPathDb))) {
            // Remembered for cmdUSERPATH_Click. No row is loaded into record_ in this state, so a
            // change must not start.
            bolUserPathMissing = true;
            strUSERPATH = kMissing;
            lblUSERTAG->setCaption(QStringLiteral(" "));
        } else if (lngUSERTAG != 0) {
            lblUSERTAG->setCaption(QString::number(lngUSERTAG));
            Workspace ws = Workspace::create(QStringLiteral("wksUSERPATH"));
            Database db = ws.openDatabase(kUserPathDb);
            Recordset rs = seekUser(db, lngUSERTAG);
            // No frame: this computer's own user-path list, one row that no screen chose.
            if (rs.noMatch()) {
                // A user without a row gets one with the default folder, so there is a row for
                // record_ to load and for a later save to update.
                rs.addNew();
                rs[QStringLiteral("USERTAG")].setValue(Value::longValue(lngUSERTAG));
                rs[QStringLiteral("Path")].setValue(QStringLiteral("C:\\CVLUSER"));
                rs.update();
                // Sought again so that the recordset stands on the new row when record_ loads it
                // below.
                rs.seek(QStringLiteral("="), {Value::longValue(lngUSERTAG)});
                strUSERPATH = QStringLiteral("C:\\CVLUSER");
            } else {
                strUSERPATH = qvNullCheck(rs[QStringLiteral("Path")]).toString();
            }
            // Has to come before the workspace closes, since loading reads the row through rs. The
            // number in the name tells the user whose row a message is about.
            record_->load(rs, QStringLiteral("The user settings location of user ") + QString::number(lngUSERTAG));
            ws.close();
            bolPATHISOK = true;
        } else {
            strUSERPATH = kZero;
            lblUSERTAG->setCaption(QStringLiteral("<none>"));
        }
        // Runs for all three states; the two message texts end in a full stop and pass through
        // unchanged.
        if (rt::net::detail::endsWithSeparator(strUSERPATH)) strUSERPATH.chop(1);
        folderField.show(strUSERPATH);
    } catch (const Error& e) {
        bolPATHISOK = false;
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmUSERSET::cmdUSERPATH_Click()
{
    // These two checks mirror the states in which loading left record_ without a row, and return
    // before a change can start or a save can run.
    if (bolUserPathMissing) {
        bolPATHISOK = false;
        MsgBox(kMissing, vbCritical, QStringLiteral("Cannot Continue"));
        return;
    }
    if (lngUSERTAG == 0) {
        bolPATHISOK = false;
        MsgBox(kZero, vbCritical, QStringLiteral("Cannot Continue"));
        return;
    }
    if (folderField.changing())
        saveFolder();
    else
        folderField.start(strUSERPATH);
}

void frmUSERSET::cmdExit_Click()
{
    // One button, two steps: during a change a click ends the change and keeps the window open,
    // and the next click closes it.
    if (folderField.changing())
        folderField.end();
    else
        unload();
}

void frmUSERSET::saveFolder()
{
    const QString typed = trimBlanks(txtUSERPATH->text());
    if (!folderField.fits(typed)) return;
    strUSERPATH = typed;
    // The folder must already hold CVLUSER.mdb. This is checked before the save, so a folder
    // without it is refused while the row still has its old value.
    const QString database = rt::net::detail::withFile(strUSERPATH, QStringLiteral("CVLUSER.mdb"));
    if (qvIsBlank(qvFindFile(database))) {
        bolPATHISOK = false;
        MsgBox(QStringLiteral("Cannot find the database file: ") + kCrLf + pathText(database) + kCrLf +
                   QStringLiteral("This is a CRITICAL database and must be present") + kCrLf +
                   QStringLiteral("for this application to run properly."),
               vbCritical, QStringLiteral("Error"));
        // The change stays open with the typing in the box, to be corrected or cancelled.
        txtUSERPATH->setFocus();
        return;
    }
    // Nothing stored, so nothing is handed back; the text can be corrected or cancelled. Another
    // user's folder shows in the label meanwhile.
    const RecordBinding::Saved saved = record_->save(
        QStringLiteral("wksUSERPATH"), kUserPathDb, QStringLiteral("USERPATH"), name() + QStringLiteral(" cmdUSERPATH"));
    // Every outcome but Done keeps the change open. Only Changed brings another folder to show;
    // the typed text stays in the box, and the next save is checked against the row as it is now.
    if (saved != RecordBinding::Saved::Done) {
        bolPATHISOK = false;
        if (saved == RecordBinding::Saved::Changed) lblUSERPATH->setCaption(record_->stored());
        txtUSERPATH->setFocus();
        return;
    }
    bolPATHISOK = true;
    // The label is set before end() shows it again, because end() does not touch its text.
    lblUSERPATH->setCaption(strUSERPATH);
    folderField.end();
}
