#pragma once
// The working set of data of the demo job site: a small contractor with two companies, jobs,
// period endings, cost codes, crews, equipment with its classes and rates, a month of daily usage,
// customers, rental agreements with an invoice, repair orders with labor, parts and invoices, work
// orders with labor and materials, and what the other modules of a job site and the network
// folder hold for these windows (access items, payroll employees with their position and class
// codes, inventory, purchase orders).
//
// Contract:
// - Everything is written through the table engine and the program's own routines: tags from the
//   tag counters, agreement and order numbers from the document counter, prices from the fee and
//   burden routines, totals from the routines the windows use, add stamps for `userName` from the
//   clock seam.
// - Dates are laid around today's date of the clock seam (rt::ui::today()); the random choices
//   come from a fixed seed, so one date gives one data set. The user's remembered choices (the
//   first job, the last full period, its days) name data: a report opened on them finds rows.
// - Rows are written only into an empty job site (no row in any table of its master, equipment
//   and materials databases); a site that holds rows is left as it is and the answer is false.
// - The access items and modules of the network database and the user's remembered choices are
//   written only into empty tables.
// - Engine failures reach the caller as rt::db::Error; a tag or number that cannot be had is one
//   too. Boxes a routine shows go through the seams.

#include "platform/db/value.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace rt::shell {

// One row as (field, value) pairs.
using DemoRow = std::initializer_list<std::pair<const char*, rt::db::Value>>;

// Adds the rows to the table of the database file when the table has none.
void seedEmptyTable(const QString& file, const QString& table, std::initializer_list<DemoRow> rows);

struct DemoFolders {
    QString site;      // the job site "CVLDEMO"
    QString net;       // the network folder (its "CVLNET.mdb")
    QString user;      // the user folder (its "CVLUSER.mdb")
    QString program;   // the program folder (its "CVLDEF.mdb")
};

// True when none of the job site's master, equipment and materials tables holds a row.
bool demoSiteIsEmpty(const QString& site);

// Fills the job site when it is empty; false when it held rows and was left alone.
bool fillDemoSite(const DemoFolders& folders, const QString& userName);

// The remembered choices of the user of `folders.user` on the demo site, written into its empty
// tables: the first job, the last full period and the three cost-code levels, the last working
// day (Friday) of the period as the target day of the day sheets and its last day as their cut-off
// day, the shop's company, job and stores for repair orders, the codes of work-order materials.
// Nothing when the site has no period ending before today.
void rememberedChoices(const DemoFolders& folders);

}   // namespace rt::shell
