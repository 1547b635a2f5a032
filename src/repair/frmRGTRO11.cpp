/*
 * Prints repair orders with the full employer cost of each labor line. The form opens the tables
 * of three databases in Report_Load, and PrintInternalRepairOrder lends them to a short-lived
 * InternalDocument for one order. That document takes its general layout from RepairOrderDocument
 * and replaces the labor section: it computes a burdened cost per line, prints it and sums it.
 * Warnings from the cost look-ups gather in the form's list, which all orders printed after one
 * load share.
 */
#include "repair/frmRGTRO11.h"

#include "repair/roprint_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::repair::print;

namespace {

// The order with every labor line at its burdened cost.
class InternalDocument : public RepairOrderDocument {
public:
    InternalDocument(rt::report::ReportControl& vsp, OrderTables tables, rt::equipment::BurdenTables burden,
                     Recordset& jclist, Recordset& joblist, rt::equipment::BurdenWarnings& warnings)
        : RepairOrderDocument(vsp, tables, true), burden(burden), jclist(jclist), joblist(joblist), warnings(warnings)
    {
        // Eight columns with eight headings in the same order; the widths add up to 11070. The
        // cells passed to printItem and the totals row follow this order too.
        labor_ = Table{QStringLiteral("LABOR"),
                       {{4070, Align::Left},
                        {800, Align::Right95},
                        {800, Align::Right95},
                        {800, Align::Right95},
                        {900, Align::Centre},
                        {1150, Align::Right95},
                        {1150, Align::Right95},
                        {1400, Align::Right95}},
                       {QStringLiteral("Task"), QStringLiteral("ST"), QStringLiteral("OT"), QStringLiteral("DT"),
                        QStringLiteral("Pay Rate"), QStringLiteral("Wages"), QStringLiteral("Other"),
                        QStringLiteral("Total Labor")},
                       1350};
    }

protected:
    // Walks the order's labor lines through the RGTROLRGTROTAG index until the tag changes. An
    // order without labor returns early, so neither a row nor a total is printed and lngSectionTop
    // stays where it was.
    void printLabor() override
    {
        Recordset& l = t.RGTROLAB;
        const KeyList keys{{Value::longValue(lngRGTROTAG), l[QStringLiteral("RGTROTAG")]}};
        if (l.recordCount() < 1 || qvIsBlank(qvSeek(l, QStringLiteral("RGTROLRGTROTAG"), keys))) return;
        bool any = false;
        while (qvInbounds(l, keys)) {
            any = true;
            auto int16 = [&l](const char* name) { return qvNullCheck(l[QString::fromLatin1(name)]).toInteger(); };
            auto single = [&l](const char* name) {
                return float(qvNullCheck(l[QString::fromLatin1(name)]).toDouble());
            };
            // Looked up again for every line because PETAG can differ between lines, while company
            // and job are those of the order.
            const double taxCost =
                rt::equipment::FindJobCostConstant(jclist, joblist, intCONO, strJOBNO, int16("PETAG"), warnings);
            rt::equipment::BurdenLine line;
            line.PCTAG = int16("PCTAG");
            line.CCTAG = int16("CCTAG");
            line.WCTAG = int16("WCTAG");
            line.TCTAG = rt::print::longField(l, "TCTAG");
            line.PAYRATE = single("PAYRATE");
            line.st = single("st");
            line.OT = single("OT");
            line.DT = single("DT");
            line.LDATE = rt::print::field(l, "LDATE");
            const rt::equipment::LaborBurden b = rt::equipment::CalcLaborBurden(burden, line, taxCost, warnings);
            // Adds the computed amount, not its formatted text, so rounding for display does not
            // enter the total.
            dblLaborTotal += b.lineTotal;
            checkHeadingRoom(labor_, lngTableRow);
            auto fmt = [](auto value, const char* pattern) {
                return qvFormatNonZero(Value(value), QString::fromLatin1(pattern), false);
            };
            // The first cell is passed empty because the task text travels as a separate argument.
            printItem(labor_,
                      {QString(), fmt(line.st, "###.00"), fmt(line.OT, "###.00"), fmt(line.DT, "###.00"),
                       fmt(line.PAYRATE, "#,###.00"), fmt(b.wages, "#,###.00"), fmt(b.otherCost, "##,###.00"),
                       fmt(b.lineTotal, "##,###.00")},
                      0, taskText(l), 35, 30);
            l.moveNext();
            // Pending window events are handled between lines. Code reached from here must not
            // move RGTROLAB, since the loop relies on its current row.
            rt::ui::doEvents();
        }
        if (!any) return;
        // Sized from the column list, so the label lands in the first column and the amount in the
        // last, under "Total Labor", with the six between left blank.
        std::vector<QString> totals(labor_.columns.size());
        totals.front() = QStringLiteral("Total Direct Labor:");
        totals.back() = qvFormatNonZero(Value(dblLaborTotal), QStringLiteral("##,###.00"), false);
        printTotalRow(labor_.columns, 0, totals);
        // Moves the start of whatever is printed next below the total row.
        lngSectionTop += 500;
    }

private:
    rt::equipment::BurdenTables burden;
    // These references point to the form's recordsets and warning list, which have to outlive the
    // document.
    Recordset& jclist;
    Recordset& joblist;
    rt::equipment::BurdenWarnings& warnings;
};

}   // namespace

frmRGTRO11::frmRGTRO11()
    : frmRGTRO05(QStringLiteral("frmRGTRO11"), QStringLiteral("Print Repair Orders with Fully Burdened Labor Column"))
{
}

void frmRGTRO11::Report_Load()
{
    // Starts with an empty list, so warnings from an earlier load do not carry over.
    warnings = {};
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    rt::db::Database main = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
    rsCOLIST = rt::print::table(main, "COLIST");
    rsJCLIST = rt::print::table(main, "JCLIST");
    rsJOBLIST = rt::print::table(main, "JOBLIST");
    rsPCLIST = rt::print::table(main, "PCLIST");
    rsCCLIST = rt::print::table(main, "CCLIST");
    rsCCUNION = rt::print::table(main, "CCUNION");
    rsTIMECODES = rt::print::table(main, "TIMECODES");
    rsWCLIST = rt::print::table(main, "WCLIST");
    rsWCRATES = rt::print::table(main, "WCRATES");
    // PCLIST and CCLIST get their index once, at load; the printing code in this class does not
    // choose it again.
    rsPCLIST.setIndex(QStringLiteral("PCTAG"));
    rsCCLIST.setIndex(QStringLiteral("CCTAG"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database rgt = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsCUSTOMERS = rt::print::table(rgt, "CUSTOMERS");
    rsRGTROLIST = rt::print::table(rgt, "RGTROLIST");
    rsRGTROMAT = rt::print::table(rgt, "RGTROMAT");
    rsRGTROLAB = rt::print::table(rgt, "RGTROLAB");
    rsROTYPES = rt::print::table(rgt, "ROTYPES");
    wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
    rt::db::Database bnw = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLBNW.MDB"));
    rsINVENTORY = rt::print::table(bnw, "INVENTORY");
    // The base load comes last, when the tables are open and the warnings cleared, so nothing it
    // starts finds them missing.
    frmRGTRO05::Report_Load();
}

void frmRGTRO11::Report_Unload()
{
    frmRGTRO05::Report_Unload();
    // Drops the table handles before the workspaces are closed below.
    rsCOLIST = rsJCLIST = rsJOBLIST = rsPCLIST = rsCCLIST = rsCCUNION = rsTIMECODES = rsWCLIST = rsWCRATES =
        rsCUSTOMERS = rsRGTROLIST = rsRGTROMAT = rsRGTROLAB = rsROTYPES = rsINVENTORY = Recordset();
    // Closes in the reverse order of opening. Each close has its own try, so a failure in one
    // workspace does not leave the others open, and the fresh Workspace is assigned either way.
    for (rt::db::Workspace* ws : {&wksBNW, &wksCVLRGT, &wksMAIN}) {
        try {
            ws->close();
        } catch (const rt::db::Error&) {
            // A workspace the load never opened, or closing after a failure: nothing to keep.
        }
        *ws = rt::db::Workspace();
    }
}

void frmRGTRO11::PrintInternalRepairOrder(const QString& bookmark)
{
    // Both table groups are filled by position and hold recordsets throughout, so a swapped pair
    // would still compile and read the wrong table. Note that CCLIST stands last in the burden
    // group, not beside PCLIST.
    InternalDocument doc(*VSPrinter,
                         {rsRGTROLIST, rsCUSTOMERS, rsRGTROMAT, rsRGTROLAB, rsROTYPES, rsINVENTORY, rsCOLIST},
                         {rsPCLIST, rsCCUNION, rsTIMECODES, rsWCLIST, rsWCRATES, rsCCLIST}, rsJCLIST, rsJOBLIST,
                         warnings);
    doc.print(bookmark, bolNewPage);
}
