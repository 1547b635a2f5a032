#include "frmNETSET.h"

#include "netdb_p.h"
#include "qvnet.h"

#include "core/frmDBPSearch.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <optional>

using namespace rt::db;
using namespace rt::ui;
using rt::net::detail::kCrLf;
using rt::net::detail::trimBlanks;

namespace {

const QString kDesignCaption = QStringLiteral("Network Settings Location");
const QString kNetPathDb = QStringLiteral("NETPATH.mdb");

struct Module {
    QString title;
    QString pathDb;
};

Module moduleOf(const QString& id)
{
    if (id == QLatin1String("RGT")) return {QStringLiteral("Rigtally"), QStringLiteral("RGTPATH.mdb")};
    return {};
}

QString withoutTrailingSeparator(const QString& folder)
{
    return rt::net::detail::endsWithSeparator(folder) ? folder.left(folder.size() - 1) : folder;
}

}  // namespace

frmNETSET::frmNETSET() : Form(QStringLiteral("frmNETSET"))
{
    setCaption(kDesignCaption);
    setClientSize(7440, 2520);

    lblHUSERNAME = addLabel(QStringLiteral("lblHUSERNAME"), {120, 180, 1560, 285}, QStringLiteral("User Name:"));
    lblUSERNAME = addLabel(QStringLiteral("lblUSERNAME"), {1800, 150, 3000, 315});
    lblHUSERTAG = addLabel(QStringLiteral("lblHUSERTAG"), {120, 600, 1560, 285}, QStringLiteral("User Number:"));
    lblUSERTAG = addLabel(QStringLiteral("lblUSERTAG"), {1800, 570, 1200, 315});
    lblHNETPATH = addLabel(QStringLiteral("lblHNETPATH"), {120, 1020, 1560, 285}, QStringLiteral("Location (Path):"));
    lblNETPATH = addLabel(QStringLiteral("lblNETPATH"), {1800, 990, 5040, 315});
    for (Label* h : {lblHUSERNAME, lblHUSERTAG, lblHNETPATH}) h->setTextAlign(vbRightJustify);
    for (Label* v : {lblUSERNAME, lblUSERTAG, lblNETPATH}) {
        v->setBorderStyle(1);
        setBackColor(v, kWhite);
    }
    txtNETPATH = addTextBox(QStringLiteral("txtNETPATH"), {1800, 990, 5040, 315}, 255);
    cmdSelectPath = addButton(QStringLiteral("cmdSelectPath"), {6900, 990, 375, 315}, QStringLiteral("="));
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    cmdNETPATH = addButton(QStringLiteral("cmdNETPATH"), {120, 1800, 2400, 435}, QStringLiteral("&Change Location (Path)"));
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {2640, 1800, 2400, 435}, QStringLiteral("&Add this User to List"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5880, 1800, 1200, 435}, QStringLiteral("E&xit"));
    setExitButton(cmdExit);
    setTabOrder({cmdExit, cmdNETPATH, cmdAdd});

    onKeyPress(txtNETPATH, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onGotFocus(txtNETPATH, [this] { qvSelectAll(txtNETPATH); });
    connect(cmdNETPATH, &QPushButton::clicked, this, &frmNETSET::cmdNETPATH_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmNETSET::cmdAdd_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmNETSET::cmdSelectPath_Click);
}

void frmNETSET::Form_Load()
{
    try {
        const Module module = moduleOf(strMODULEID);
        bolChanging = false;
        setCaption(trimBlanks(kDesignCaption) + QStringLiteral(" - ") + module.title);
        strUserName = qvUserName();
        lblUSERNAME->setCaption(strUserName);

        if (qvIsBlank(qvFindFile(kNetPathDb))) copyFile(module.pathDb, kNetPathDb);
        {
            Workspace ws = Workspace::create(QStringLiteral("wksNET"));
            Database db = ws.openDatabase(kNetPathDb);
            TableDefs tables = db.tableDefs();
            for (int i = 0; i < tables.count(); ++i) {
                TableDef t = tables.item(i);
                if (!t.name().contains(QLatin1String("PATH"))) continue;
                if (t.name() != QLatin1String("NETPATH")) t.setName(QStringLiteral("NETPATH"));
                break;
            }
            Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
            if (rs.recordCount() == 0) {
                rs.addNew();
                rs.update();
            }
            rs.moveFirst();
            strFolder = trimBlanks(qvNullCheck(rs[QStringLiteral("Path")]).toString());
            if (qvIsBlank(strFolder)) {
                strFolder = currentFolder();
                rs.edit();
                rs[QStringLiteral("Path")].setValue(strFolder);
                rs.update();
            }
            ws.close();
        }
        ShowUserNumber();
        strFolder = withoutTrailingSeparator(strFolder);
        lblNETPATH->setCaption(strFolder);
        txtNETPATH->setVisible(false);
        cmdSelectPath->setVisible(false);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmNETSET::ShowUserNumber()
{
    strNetDatabase = qvNetPath(false);
    if (strNetDatabase == QLatin1String("ERROR")) return;
    Workspace ws = Workspace::create(QStringLiteral("wksNET"));
    Database db = ws.openDatabase(strNetDatabase);
    Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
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
    if (bolChanging)
        saveLocation();
    else
        startChanging();
}

void frmNETSET::cmdAdd_Click()
{
    if (bolChanging)
        cancelChange();
    else
        addUser();
}

void frmNETSET::cmdSelectPath_Click()
{
    frmDBPSearch chooser;
    chooser.strSelectedPath = txtNETPATH->text();
    chooser.showModal();
    txtNETPATH->setText(chooser.strSelectedPath);
}

void frmNETSET::startChanging()
{
    strNETPATHCaption = cmdNETPATH->caption();
    strAddCaption = cmdAdd->caption();
    cmdNETPATH->setCaption(QStringLiteral("&Update Location Setting"));
    cmdAdd->setCaption(QStringLiteral("&Cancel"));
    lblNETPATH->setVisible(false);
    txtNETPATH->setText(strFolder);
    txtNETPATH->setVisible(true);
    cmdExit->setVisible(false);
    cmdSelectPath->setVisible(true);
    setTabOrder({txtNETPATH, cmdNETPATH, cmdAdd});
    txtNETPATH->setFocus();
    bolChanging = true;
}

void frmNETSET::saveLocation()
{
    const QString folder = trimBlanks(txtNETPATH->text());
    try {
        Workspace ws = Workspace::create(QStringLiteral("wksNET"));
        Database db = ws.openDatabase(kNetPathDb);
        Recordset rs = db.openRecordset(QStringLiteral("NETPATH"));
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.edit();
        } else {
            rs.addNew();
        }
        rs[QStringLiteral("Path")].setValue(folder);
        rs.update();
        ws.close();
    } catch (const Error& e) {
        // Nothing was stored: the folder stays in the text box to be corrected or cancelled.
        qvShowError(name() + QStringLiteral(" cmdNETPATH"), QString::number(e.number), e.description);
        txtNETPATH->setFocus();
        return;
    }
    strFolder = folder;
    lblNETPATH->setCaption(folder);
    endChanging();
}

void frmNETSET::cancelChange()
{
    txtNETPATH->setText(strFolder);
    lblNETPATH->setCaption(strFolder);
    endChanging();
}

void frmNETSET::endChanging()
{
    cmdNETPATH->setCaption(strNETPATHCaption);
    cmdAdd->setCaption(strAddCaption);
    bolChanging = false;
    lblNETPATH->setVisible(true);
    txtNETPATH->setVisible(false);
    cmdSelectPath->setVisible(false);
    cmdExit->setVisible(true);
    setTabOrder({cmdExit, cmdNETPATH, cmdAdd});
    cmdExit->setFocus();
}

void frmNETSET::addUser()
{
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
    strUserName = strUserName.toLower();
    std::optional<std::int32_t> added;   // the new user's number; none when the name was listed
    try {
        added = rt::net::detail::inOneStep(QStringLiteral("wksNET"), path, [&](Database& db) -> std::optional<std::int32_t> {
            Recordset users = db.openRecordset(QStringLiteral("USERLIST"), Table, 0, Pessimistic);
            Recordset tags = db.openRecordset(QStringLiteral("NETTAGS"), Table, 0, Pessimistic);
            users.setIndex(QStringLiteral("USERNAME"));
            users.seek(QStringLiteral("="), {Value(strUserName)});
            if (!users.noMatch()) return std::nullopt;
            std::int32_t number = 1;
            if (tags.recordCount() > 0) {
                tags.moveFirst();
                number = qvNullCheck(tags[QStringLiteral("USERTAG")]).toLong();
                tags.edit();
            } else {
                tags.addNew();
            }
            tags[QStringLiteral("USERTAG")].setValue(Value::longValue(number + 1));
            tags.update();
            users.addNew();
            users[QStringLiteral("USERTAG")].setValue(Value::longValue(number));
            users[QStringLiteral("UserName")].setValue(strUserName);
            users[QStringLiteral("REMARKS")].setValue(QStringLiteral("Added on: ") + rt::net::detail::shortDateText());
            users[QStringLiteral("ADMIN")].setValue(false);
            users.update();
            return number;
        });
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" cmdAdd"), QString::number(e.number), e.description);
        cmdExit->setFocus();
        return;
    }
    if (added) {
        lblUSERTAG->setCaption(QString::number(*added));
        MsgBox(QStringLiteral("The User Name: ") + strUserName + kCrLf + QStringLiteral("has been added to the list of users."),
               vbInformation, QStringLiteral("User List Updated"));
    } else {
        MsgBox(QStringLiteral("Duplicate User Name Detected.") + kCrLf +
                   QStringLiteral("The User Name you have entered already exists."),
               vbCritical, QStringLiteral("Cannot Update Record"));
    }
    cmdExit->setFocus();
}
