/*
 * Prints revenue lines with subtotals by watching for a change of type or status between one order
 * and the next. This relies on walkOrders delivering the orders of a group together; a group that
 * came back later would get a second subtotal. Groups are opened by any order but get a subtotal
 * only if one of their orders was in the date range.
 */
#include "reports/repairorders/frmRGTROREV02.h"

using rt::db::Value;

frmRGTROREV02::frmRGTROREV02()
    : RevenueReport(QStringLiteral("frmRGTROREV02"), QStringLiteral("Repair Order Revenue Report - All Items"),
                    {1400, 1000, 1000, 1000, 1000, 4000, 1600, 1200, 1200, 1200}, 1680)
{
}

void frmRGTROREV02::RunReport()
{
    struct Sums {
        double labor = 0, parts = 0, amount = 0;
        void add(const Order& o)
        {
            labor += o.labor;
            parts += o.parts;
            amount += o.total;
        }
    };
    bool inType = false, inStatus = false, typeHasLines = false, statusHasLines = false;
    std::int32_t typeTag = 0;
    QString type, status;
    Sums typeSums, statusSums;

    auto closeStatus = [&] {
        if (inStatus && statusHasLines) {
            // This is the only place where a type learns that it has lines, so closeType must
            // close the status first.
            typeHasLines = true;
            PrintSumLine(QStringLiteral("R/O Status '") + status.trimmed() + QStringLiteral("' Subtotal: "),
                         statusSums.labor, statusSums.parts, statusSums.amount);
        }
        inStatus = false;
    };
    auto closeType = [&] {
        closeStatus();
        if (inType && typeHasLines) {
            PrintSumLine(QStringLiteral("R/O Type '") + type.trimmed() + QStringLiteral("' Subtotal: "), typeSums.labor,
                         typeSums.parts, typeSums.amount);
            skipRow();
        }
        inType = false;
    };
    walkOrders({Value::integer(intCONO), Value(strJOBNO)}, [&](const Order& o) {
        // The type is tested first because two types can meet on the same status: if one ends and
        // the next begins with "Uninvoiced", the status test alone would miss the break.
        if (inType && o.typeTag != typeTag) {
            closeType();
            // The window system's turn after each group.
            if (!yieldRow()) return false;
        } else if (inStatus && o.status != status) {
            closeStatus();
            if (!yieldRow()) return false;
        }
        if (!inType) {
            inType = true;
            typeHasLines = false;
            typeTag = o.typeTag;
            type = typeName(typeTag);
            typeSums = {};
        }
        if (!inStatus) {
            inStatus = true;
            statusHasLines = false;
            status = o.status;
            statusSums = {};
        }
        if (o.inRange) {
            statusHasLines = true;
            PrintRevenueLine(type, o.status, o.date, o.number, o.cusNo, o.cusName, o.po, o.labor, o.parts, o.total,
                             false);
            statusSums.add(o);
            typeSums.add(o);
            addToTotals(o);
        }
        return yieldRow();
    });
    // The last group has no following order to close it. After a stop right behind a closed group
    // the flags are already down, and this prints nothing.
    closeType();
}
