// Two users on one record in the network and user settings dialogs: a folder typed in place and
// saved after another session (another machine's user of the same program folder) stored another
// folder in the same row or deleted it.

#include "net_fixture.h"

#include "net/frmNETSET.h"
#include "net/frmUSERSET.h"
#include "support/otheruser.h"

#include <functional>

using namespace nettest;
using rt::ui::vbExclamation;
using rt::ui::vbOK;

namespace {

struct Dialog {
    const char* name;
    const char* pathDb;   // in the program folder
    const char* table;
    const char* changeButton;   // starts the change and saves it
    const char* text;           // the folder's text box
    const char* what;           // how the messages name the row
    const char* label;          // the folder's label
};

const Dialog kNetworkSettings{"network settings", "NETPATH.mdb", "NETPATH", "cmdNETPATH", "txtNETPATH",
                              "The network settings location was ", "lblNETPATH"};
const Dialog kUserSettings{"user settings", "USERPATH.mdb", "USERPATH", "cmdUSERPATH", "txtUSERPATH",
                           "The user settings location of user 3 was ", "lblUSERPATH"};

struct SettingsCase {
    const Dialog* dialog;
    bool deleted;          // the other user deleted the row; else stored their folder
    const char* refusal;   // the box of the refused save
};

class SettingsTwoUsersTest : public NetTest {
protected:
    QString pathDb(const Dialog& dialog) const { return f.inProgram(QString::fromLatin1(dialog.pathDb)); }
    QList<QMap<QString, Value>> rows(const Dialog& dialog) const
    {
        return rowsOf(pathDb(dialog), QString::fromLatin1(dialog.table));
    }
    // Another user's save of their folder into the dialog's row, or their delete of it.
    void otherUser(const Dialog& dialog, bool deleted) const
    {
        rt::test::OtherUser(pathDb(dialog))
            .changeOrRemove(QString::fromLatin1(dialog.table), rt::test::RowAt::first(),
                            deleted ? Row{} : Row{{QStringLiteral("Path"), QStringLiteral("THEIRS")}});
    }
};

TEST_F(SettingsTwoUsersTest, ASaveOverAnotherUsersFolderIsRefusedWithTheTypingKept)
{
    const SettingsCase cases[] = {
        {&kNetworkSettings, false, "Changed by Another User"},
        {&kNetworkSettings, true, "Deleted by Another User"},
        {&kUserSettings, false, "Changed by Another User"},
        {&kUserSettings, true, "Deleted by Another User"},
    };
    for (const SettingsCase& c : cases) {
        const Dialog& dialog = *c.dialog;
        SCOPED_TRACE(std::string(dialog.name) + (c.deleted ? ", deleted" : ", changed"));
        QFile::remove(pathDb(dialog));
        f.makeProgramDb(QString::fromLatin1(dialog.table));
        Row row{{QStringLiteral("Path"), f.net}};
        if (&dialog == &kUserSettings) row.append({QStringLiteral("USERTAG"), Value::longValue(3)});
        addRow(pathDb(dialog), QString::fromLatin1(dialog.table), row);
        frmNETSET network;
        frmUSERSET user;
        rt::ui::Form* form = &network;
        if (&dialog == &kNetworkSettings) {
            network.strMODULEID = QStringLiteral("RGT");
        } else {
            user.lngUSERTAG = 3;
            form = &user;
        }
        d.show(*form);
        const QString button = QString::fromLatin1(dialog.changeButton);
        const QString text = QString::fromLatin1(dialog.text);
        d.click(button);
        d.type(text, f.user);
        otherUser(dialog, c.deleted);
        d.answer(vbOK, QString::fromLatin1(c.refusal));
        d.click(button);
        EXPECT_EQ(d.lastBox().icon(), vbExclamation);
        EXPECT_TRUE(d.lastBox().text.startsWith(QString::fromLatin1(dialog.what))) << d.lastBox().text.toStdString();
        EXPECT_TRUE(d.visible(text));
        EXPECT_EQ(d.text(text), f.user);
        if (c.deleted) {
            EXPECT_TRUE(rows(dialog).isEmpty()) << "the row was made again";
        } else {
            ASSERT_EQ(rows(dialog).size(), 1);
            EXPECT_EQ(rows(dialog)[0]["Path"], Value("THEIRS"));
            // Named by its caption; the row as stored now shows in the folder's label.
            EXPECT_TRUE(d.lastBox().text.contains("they changed Location (Path).")) << d.lastBox().text.toStdString();
            EXPECT_EQ(d.text(QString::fromLatin1(dialog.label)), "THEIRS");
            d.click(button);   // told once: saving again stores the typing
            EXPECT_EQ(rows(dialog)[0]["Path"], Value(f.user));
            EXPECT_FALSE(d.visible(text));
        }
        if (&dialog == &kUserSettings) EXPECT_EQ(user.bolPATHISOK, !c.deleted);
        d.closeWindows();
    }
}

}   // namespace
