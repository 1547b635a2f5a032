#include "demo.h"
#include "demosite.h"
#include "demosounds.h"

#include "net/qvnet.h"
#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/schema/builder.h"
#include "platform/ui/seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include <initializer_list>
#include <utility>

using namespace rt::db;

namespace rt::shell {

void makeDemoFolder(const QString& folder, const QString& userName, DemoData data)
{
    const QString program = QFileInfo(folder).absoluteFilePath();
    const QString site = QDir(program).filePath(QStringLiteral("CVLDEMO"));
    const QString net = QDir(program).filePath(QStringLiteral("CVLNET"));
    const QString user = QDir(program).filePath(QStringLiteral("CVLUSER"));
    const QString zyp = QDir(program).filePath(QStringLiteral("ZYP"));
    for (const QString& f : {program, site, net, user, zyp})
        if (!QDir().mkpath(f)) throw Error(errc::InvalidPath, QStringLiteral("Cannot create the folder ") + f);

    rt::schema::createProgramFolder(program);
    rt::schema::createJobSite(site);
    rt::schema::createNetFolder(net);
    rt::schema::createUserFolder(user);
    writeDemoSounds(program);
    auto in = [](const QString& dir, const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); };
    // The DidEvo download utility's databases are optional for a suite; the demo has them, so
    // its project chooser and search can be tried.
    rt::schema::createDatabase(in(program, "ZYPPATH.mdb"), QStringLiteral("ZYPPATH"));
    rt::schema::createDatabase(in(zyp, "ZYPMAIN.mdb"), QStringLiteral("ZYPMAIN"));

    // Folder texts relative to the program folder (the current folder while the program runs),
    // so the demo folder works wherever it is put.
    const QString siteText = QStringLiteral("CVLDEMO");
    const QString netText = QStringLiteral("CVLNET");
    const QString userText = QStringLiteral("CVLUSER");
    const QString zypText = QStringLiteral("ZYP");
    seedEmptyTable(in(program, "RGTPATH.mdb"), QStringLiteral("RGTPATH"), {{{"Path", siteText}}});
    seedEmptyTable(in(program, "DBPATHS.mdb"), QStringLiteral("DBPATHS"),
                   {{{"PATHNAME", QStringLiteral("CVLDEMO")}, {"PathText", siteText}, {"DBTAG", Value::longValue(1)}}});
    seedEmptyTable(in(program, "DBPATHS.mdb"), QStringLiteral("DBTAGS"), {{{"DBTAG", Value::longValue(2)}}});
    seedEmptyTable(in(program, "NETPATH.mdb"), QStringLiteral("NETPATH"), {{{"Path", netText}}});
    seedEmptyTable(in(program, "USERPATH.mdb"), QStringLiteral("USERPATH"),
                   {{{"USERTAG", Value::longValue(0)}, {"Path", userText}},
                    {{"USERTAG", Value::longValue(1)}, {"Path", userText}}});
    seedEmptyTable(in(program, "ZYPPATH.mdb"), QStringLiteral("ZYPPATH"), {{{"Path", zypText}}});
    seedEmptyTable(in(zyp, "ZYPMAIN.mdb"), QStringLiteral("PROJECTS"),
                   {{{"PROJTAG", Value::longValue(1)},
                     {"PROJCODE", QStringLiteral("NB-2025")},
                     {"PROJNAME", QStringLiteral("North Bridge Widening")}},
                    {{"PROJTAG", Value::longValue(2)},
                     {"PROJCODE", QStringLiteral("HW417")},
                     {"PROJNAME", QStringLiteral("Highway 417 Resurfacing")}},
                    {{"PROJTAG", Value::longValue(3)},
                     {"PROJCODE", QStringLiteral("PS330")},
                     {"PROJNAME", QStringLiteral("Pump Station 330")}},
                    {{"PROJTAG", Value::longValue(4)},
                     {"PROJCODE", QStringLiteral("RY-EAST")},
                     {"PROJNAME", QStringLiteral("East Rail Yard Expansion")}}});

    seedEmptyTable(in(net, "CVLNET.mdb"), QStringLiteral("USERLIST"),
                   {{{"USERTAG", Value::longValue(1)}, {"UserName", userName}, {"ADMIN", Value(true)}}});
    seedEmptyTable(in(net, "CVLNET.mdb"), QStringLiteral("NETTAGS"), {{{"USERTAG", Value::longValue(2)}}});

    // The site's settings row with the usual formats. The DidEvo cross-reference stays off: the
    // demo's cost codes are not DidEvo's; ticking it shows the DidEvo buttons. Electronic invoicing
    // of the equipment takes its items from the phase and the area.
    seedEmptyTable(in(site, "CVLSYS.mdb"), QStringLiteral("SYSSETTINGS"),
                   {{{"JOBNOTYPE", QStringLiteral("C")},
                     {"JOBNOSIZE", Value::integer(8)},
                     {"DIDEVOXREF", Value(false)},
                     {"RGTRONOSIZE", Value::integer(5)},
                     {"RGTRANOSIZE", Value::integer(5)},
                     {"RGTRONOTYPE", QStringLiteral("N")},
                     {"RGTRANOTYPE", QStringLiteral("N")},
                     {"RGTRAMETHOD", Value::integer(1)},
                     {"BQYL1OPTIONRGT", QStringLiteral("A")},
                     {"BQYL2OPTIONRGT", QStringLiteral("B")},
                     {"BQYL3OPTIONRGT", QStringLiteral(" ")}}});

    if (data == DemoData::Filled) fillDemoSite({site, net, user, program}, userName);
}

namespace {

// The demo folder's list of the users the maker added (rt::ui::demoUsersFile()): the program runs
// as one of them when scripts/run names it. The file is the maker's own, which no one else writes.
void listDemoUser(const QString& program, const QString& userName)
{
    QFile list(QDir(program).filePath(rt::ui::demoUsersFile()));
    QStringList names;
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        names = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
        list.close();
    }
    for (QString& n : names) n = n.trimmed();
    if (names.contains(userName.trimmed())) return;
    names << userName.trimmed();
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        list.write((names.join(u'\n') + u'\n').toUtf8()) < 0 || !list.flush())
        throw Error(errc::InvalidPath, QStringLiteral("Cannot write the file ") + list.fileName());
    list.close();
    list.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
}

}   // namespace

DemoUser addDemoUser(const QString& folder, const QString& userName)
{
    const QString program = QFileInfo(folder).absoluteFilePath();
    // The program numbers a login name from the network folder that the program folder names,
    // as the current folder while it runs.
    const QString before = QDir::currentPath();
    if (!QDir::setCurrent(program)) throw Error(errc::InvalidPath, QStringLiteral("Cannot open the folder ") + program);
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    const std::int32_t number = qvGetUSERTAG(userName);
    if (number <= 0)
        throw Error(errc::InvalidPath,
                    QStringLiteral("Cannot list the user ") + userName + QStringLiteral(" in the network folder of ") +
                        program);

    QString userText = QStringLiteral("CVLUSER%1").arg(number);
    Workspace ws = Workspace::create(QStringLiteral("wksDEMO"));
    Recordset paths =
        ws.openDatabase(QDir(program).filePath(QStringLiteral("USERPATH.mdb"))).openRecordset(QStringLiteral("USERPATH"));
    paths.setIndex(QStringLiteral("USERTAG"));
    paths.seek(QStringLiteral("="), {Value::longValue(number)});
    const bool named = !paths.noMatch();
    if (named) userText = paths[QStringLiteral("Path")].value().toString().trimmed();
    const QString user = QDir(program).filePath(userText);
    if (!QDir().mkpath(user)) throw Error(errc::InvalidPath, QStringLiteral("Cannot create the folder ") + user);
    rt::schema::createUserFolder(user);
    if (!named) {
        // No frame: the demo's own user, made before anyone signs in.
        paths.addNew();
        paths[QStringLiteral("USERTAG")].setValue(Value::longValue(number));
        paths[QStringLiteral("Path")].setValue(userText);
        paths.update();
    }
    ws.close();
    listDemoUser(program, userName);
    rememberedChoices({QDir(program).filePath(QStringLiteral("CVLDEMO")),
                       QDir(program).filePath(QStringLiteral("CVLNET")), user, program});
    return {number, user};
}

}   // namespace rt::shell
