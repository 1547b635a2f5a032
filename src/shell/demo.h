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
// An existing folder keeps what it holds: databases gain only missing tables, and rows are
// written only into empty tables. Engine failures reach the caller as rt::db::Error.

#include <QString>

namespace rt::shell {

void makeDemoFolder(const QString& folder, const QString& userName);

}  // namespace rt::shell
