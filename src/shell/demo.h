#pragma once
// The demo program folder: everything the program needs to start without a problem, built from
// the table definitions, inside one folder:
//   <folder>/            the path databases ("RGTPATH.mdb", "DBPATHS.mdb", "USERPATH.mdb",
//                        "NETPATH.mdb", "ZYPPATH.mdb", ...) and "CVLDEF.mdb"
//   <folder>/CVLNET/     the network database "CVLNET.mdb"
//   <folder>/CVLUSER/    the user database "CVLUSER.mdb"
//   <folder>/CVLDEMO/    the job site "CVLDEMO" with all its databases and its settings row
//   <folder>/ZYP/        the DidEvo download utility's "ZYPMAIN.mdb" with a few projects, named
//                        by "ZYPPATH.mdb" of the program folder
// The path rows name these folders relative to the program folder ("CVLDEMO", "CVLNET",
// "CVLUSER", "ZYP"), so the folder can be moved: RGTPATH and DBPATHS the job site (tag 1, counter 2),
// NETPATH the network folder, USERPATH the user folder for user numbers 0 and 1; `userName` is
// listed in the network database as user 1.
//
// With DemoData::Filled the job site gets the working set of data of demosite.h (companies, jobs,
// periods, equipment, usage, rentals, repair orders, ...) and the network folder its access
// items; DemoData::Empty leaves the job site with its settings row alone.
//
// An existing folder keeps what it holds: databases gain only missing tables, rows are written
// only into empty tables, and the working set only into a job site without rows. Engine failures
// reach the caller as rt::db::Error.

#include <QString>

#include <cstdint>

namespace rt::shell {

enum class DemoData { Filled,
                      Empty };

void makeDemoFolder(const QString& folder, const QString& userName, DemoData data = DemoData::Filled);

// Another user of the demo folder made by makeDemoFolder: `userName` gets the number the program
// would give it at its start (the one it has when it is listed already, else the network folder's
// next), a user folder of its own, "CVLUSER<number>" made from the definitions with the demo's
// remembered choices, and the USERPATH row that names it. A number with a USERPATH row keeps the
// folder that row names. Another session may be using the folder meanwhile: nothing of another
// user is read or copied. The name joins the folder's demo user list (rt::ui::demoUsersFile()), so
// that the program started there with RIGTALLY_DEMO_USER naming it runs as that user. Answers the
// number and the folder; engine failures reach the caller as rt::db::Error.
struct DemoUser {
    std::int32_t number = 0;
    QString folder;   // the user folder's full path
};
DemoUser addDemoUser(const QString& folder, const QString& userName);

}   // namespace rt::shell
