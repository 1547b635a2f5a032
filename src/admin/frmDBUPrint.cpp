/*
 * Passes the log's table name, its columns and the page settings to LogPrintForm, which does the
 * printing; no code of its own runs here.
 */
#include "admin/frmDBUPrint.h"

// The braced values are matched by position, so a new one must keep the order. Each column gives
// heading, field of ACTIVITYLOG and width: five of 2000 and 4800 for Action, 14800 together.
frmDBUPrint::frmDBUPrint(QWidget* parent)
    : LogPrintForm(QStringLiteral("frmDBUPrint"), QStringLiteral("Print Database Definition Update Activity Log"),
                   {QStringLiteral("ACTIVITYLOG"),
                    QString(),
                    QStringLiteral("Activity Log is Empty."),
                    0,
                    0,
                    {{QStringLiteral("Job Site"), QStringLiteral("PATHNAME"), 2000},
                     {QStringLiteral("Database"), QStringLiteral("DBNAME"), 2000},
                     {QStringLiteral("Table"), QStringLiteral("TABLENAME"), 2000},
                     {QStringLiteral("Index"), QStringLiteral("INDEXNAME"), 2000},
                     {QStringLiteral("Field"), QStringLiteral("FIELDNAME"), 2000},
                     {QStringLiteral("Action"), QStringLiteral("Action"), 4800}},
                    QStringLiteral("CVLDEF.mdb"),
                    QStringLiteral("Database Utilities"),
                    QStringLiteral("L"),
                    11000,
                    true},
                   parent)
{
}
