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

namespace rt::shell {

enum class DemoData { Filled, Empty };

void makeDemoFolder(const QString& folder, const QString& userName, DemoData data = DemoData::Filled);

}  // namespace rt::shell
