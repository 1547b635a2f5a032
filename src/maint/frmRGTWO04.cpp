/*
 * Prints one equipment maintenance work order as a paged document with remarks, a labor table and
 * a materials table. Report_Run opens the tables, finds the record by the bookmark the window
 * holds and passes its tag, job number and cost-code headings to a WorkOrderDocument. That object
 * draws from top to bottom and keeps its place in vertical positions and flags shared by its
 * methods. A full page is merely flagged, and the next row to be drawn opens the new page and
 * repeats the headings. Labor must run before materials, because it opens the first page and
 * leaves the position from which the materials heading is placed.
 */
#include "maint/frmRGTWO04.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/docblocks.h"
#include "print/qvprint.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::print;

namespace {

// kRow is both the height of a table row and the step to the next one, and kBox is the height of
// title and field boxes. Both tables and the page boxes run from kLeft to kLeft + kWidth, that is
// from 400 to 15400.
constexpr int kRow = 250;
constexpr int kBox = 450;
constexpr int kLeft = 400;
constexpr int kWidth = 15000;
constexpr int kLaborLimit = 11250;      // page body limit 11500 less one row
// The total is drawn without a page check, so this limit has to leave room for it. On a page with
// nothing above the materials, rows start at 2900; the 33rd stands at 10900 and moves the position
// to 11150, which flags a new page. A total drawn there instead ends at 11400, within 11500.
constexpr int kMaterialLimit = 11000;   // less two rows
constexpr int kMaterialStart = 10000;   // less six rows: room for the materials heading
constexpr int kRemarksLimit = 11500;

enum class Align { Left,
                   Centre,
                   Right95 };

// Place and alignment of one table column; the vertical position comes from the caller.
struct Column {
    int x;
    int width;
    Align align;
};

// Each x is the x before it plus that column's width, so a changed width shifts the columns after
// it, and the last must end at 15400. The order must match the headings and the row texts;
// PrintLabor also uses index 1 for its empty-table message and index 12 for the total.
const Column kLabor[14] = {{400, 600, Align::Centre},    {1000, 2000, Align::Left},    {3000, 3250, Align::Left},
                           {6250, 600, Align::Centre},   {6850, 1000, Align::Left},    {7850, 1000, Align::Left},
                           {8850, 1000, Align::Left},    {9850, 800, Align::Centre},   {10650, 800, Align::Centre},
                           {11450, 650, Align::Right95}, {12100, 650, Align::Right95}, {12750, 650, Align::Right95},
                           {13400, 800, Align::Right95}, {14200, 1200, Align::Centre}};
// Same rule of adjoining columns as kLabor. Index 3 takes the description, which PrintMaterialRow
// passes apart from the other texts, and index 5 takes the total.
const Column kMaterials[10] = {{400, 1300, Align::Centre},  {1700, 1000, Align::Right95}, {2700, 700, Align::Centre},
                               {3400, 5700, Align::Left},   {9100, 1000, Align::Right95}, {10100, 1100, Align::Right95},
                               {11200, 1000, Align::Left},  {12200, 1000, Align::Left},   {13200, 1000, Align::Left},
                               {14200, 1200, Align::Centre}};

QString nonZero(double value, const char* pattern)
{
    return qvFormatNonZero(Value(value), QString::fromLatin1(pattern), false);
}

// The tables one work order is drawn from, open while it is drawn.
struct WorkOrderTables {
    // WorkOrderTables is filled by position, and all members share one type, so a changed order
    // here would still compile with tables swapped unless Report_Run changes too.
    Recordset RGTWOLIST, STLIST, RGTWOMAT, INVENTORY, JOBLIST, EMPLOYEE, PCLIST, CCLIST;
};

// One printed work order: every drawing state of the run.
class WorkOrderDocument {
public:
    // Holds references to the printer, the tables and the window, which must outlive this object.
    WorkOrderDocument(ReportControl& vsp, WorkOrderTables& t, const frmRGTWO04& w, rt::ui::Label* process)
        : v(vsp), t_(t), w_(w), lblProcess(process)
    {
    }

    // Draws the work order of the tag with the job's cost-code group names.
    void print(std::int32_t woTag, const QString& jobNo, const QStringList& groups)
    {
        // Totals, flags and positions are not reset here, so each work order needs a new
        // WorkOrderDocument. The groups list must hold at least three names, since the headings
        // read entries 0 to 2.
        lngRGTWOTAG = woTag;
        strJOBNO = jobNo;
        groups_ = groups;
        PrintLabor();
        PrintMaterials();
    }

private:
    void cell(const Column& c, int top, const QString& text, bool bold = false)
    {
        // Centre and Right95 go out as two separate flags with bold between them; Left is the case
        // where both are false.
        qvPrintCell(v, c.x, top, kRow, c.width, text, c.align == Align::Centre, bold, c.align == Align::Right95);
    }

    void PrintPageTop()
    {
        // The first page is the one the document starts with, so a page break is asked for from
        // the second page on.
        if (!bolFirstPage) v.NewPage();
        bolFirstPage = false;
        qvPrintFooter(v, QStringLiteral("Rigtally"), QStringLiteral("Equipment Maintenance Work Order"), true, true,
                      true, 0);
        font(v, QStringLiteral("Arial"), 12, false);
        qvPrintTitleBox(v, 400, kLeft, QStringLiteral("Equipment Repair/Overhaul Work Order"), QString(), kWidth, kBox,
                        false);
        qvPrintFieldBox(v, 850, 400, kBox, 2500, QStringLiteral("EQUIPMENT NUMBER"), w_.strEQNO, false, false, false);
        qvPrintFieldBox(v, 850, 2900, kBox, 10000, QStringLiteral("DESCRIPTION"), w_.strEQRNAME, false, false, false);
        qvPrintFieldBox(v, 850, 12900, kBox, 2500, QStringLiteral("WORK ORDER NUMBER"), w_.strRGTWONO, true, true,
                        false);
        // Top of the lower row of boxes, and the base from which the remarks and section headings
        // below are placed. Setting it here also drops the position reached on the page before.
        lngBlockPos = 1300;
        qvPrintFieldBox(v, 1300, 400, kBox, 5000, QStringLiteral("COMPANY"),
                        w_.strCONO + QStringLiteral("  ") + w_.strCONAME, false, false, false);
        qvPrintFieldBox(v, 1300, 5400, kBox, 6000, QStringLiteral("JOB NUMBER"),
                        strJOBNO.trimmed() + QStringLiteral(" ") + w_.strJOBNAME, false, false, false);
        qvPrintFieldBox(v, 1300, 11400, kBox, 2000, QStringLiteral("START"), w_.strFSTART, false, false, false);
        qvPrintFieldBox(v, 1300, 13400, kBox, 2000, QStringLiteral("COMPLETE"), w_.strFSTOP, false, false, false);
    }

    void PrintPageHeader()
    {
        PrintPageTop();
        // Set before the remarks are considered, because PrintRemarks clears it again when it
        // fills the space under the boxes.
        bolBarePage = true;
        if (bolRemarksPending) {
            // Cleared first, so the remarks are printed once, on the first page; later pages go
            // straight to the table headings.
            bolRemarksPending = false;
            PrintRemarks();
        }
        bolNewPage = false;
        // Both headings become due on a new page, but each table draws just its own when its next
        // row comes.
        bolLaborHeading = true;
        bolMaterialsHeading = true;
    }

    void PrintRemarksHeading()
    {
        qvPrintColHeader(v, kLeft, lngBlockPos + kBox, kRow, kWidth,
                         QStringLiteral("W O R K   O R D E R    R E M A R K S"));
        lngLinePos = lngBlockPos + kBox + 400;
    }

    void PrintRemarks()
    {
        // The remarks heading is drawn even when there is no remark, so the labor heading follows
        // directly. Without remarks the block position becomes 1300 + 450 + 400 + 100 = 2250.
        bolBarePage = false;
        PrintRemarksHeading();
        if (qvIsNotBlank(w_.strREMARKS)) {
            for (const QString& line : breakLines(w_.strREMARKS, 120, 50)) {
                // Remarks longer than a page go on over the next, under the same heading.
                if (lngLinePos + 300 > kRemarksLimit) {
                    // Calls PrintPageTop rather than PrintPageHeader, since the page header is
                    // still running and sets the table flags itself once the remarks are done. The
                    // block position is back at 1300, so lines restart at 2150 and 31 of them fit
                    // on a page.
                    PrintPageTop();
                    PrintRemarksHeading();
                }
                PrintRemarkLine(line);
            }
        }
        lngBlockPos = lngLinePos + 100;
    }

    void PrintRemarkLine(const QString& line)
    {
        // Set again for every line, because the top of a new page switches to Arial.
        font(v, QStringLiteral("Courier New"), 10, false);
        textAt(v, v.MarginLeft() + 100, lngLinePos, line);
        lngLinePos += 300;
    }

    // A title box and the column headings under it; rows start below them.
    void PrintSectionHeader(const QString& title, const Column* columns, const QStringList& heads)
    {
        // With the block at 2250 the title stands at 2250, the column headings at 2700 and the
        // first row at 2950. Rows thus start 700 below the block position, a distance the row
        // loops keep by moving both together.
        qvPrintTitleBox(v, lngBlockPos, kLeft, title, QString(), kWidth, kBox, false);
        for (qsizetype i = 0; i < heads.size(); ++i)
            qvPrintColHeader(v, columns[i].x, lngBlockPos + kBox, kRow, columns[i].width, heads[i]);
        lngRowPos = lngBlockPos + kBox + kRow;
    }

    void PrintLaborHeader()
    {
        // A page that continues the labor has it below its boxes, where the materials would stand.
        if (bolBarePage) lngBlockPos += 2 * kBox;
        bolBarePage = false;
        PrintSectionHeader(QStringLiteral("Labor Record"), kLabor,
                           {QStringLiteral("Tag #"), QStringLiteral("Employee Name"), QStringLiteral("Task"),
                            QStringLiteral("Crew"), groups_[0], groups_[1], groups_[2], QStringLiteral("Position"),
                            QStringLiteral("Class"), QStringLiteral("ST"), QStringLiteral("OT"), QStringLiteral("DT"),
                            QStringLiteral("Hours"), QStringLiteral("Date")});
        bolLaborHeading = false;
    }

    void PrintMaterialsHeader()
    {
        // After the labor total the row position is 450 below the block position, so adding 900
        // puts the title 450 under the total. On a fresh page the same step leads from 1300 to
        // 2200, just below the boxes.
        lngBlockPos += 2 * kBox;
        bolBarePage = false;
        PrintSectionHeader(QStringLiteral("Materials Record"), kMaterials,
                           {QStringLiteral("UPC Code"), QStringLiteral("Qty."), QStringLiteral("Unit"),
                            QStringLiteral("Description"), QStringLiteral("Unit Price"), QStringLiteral("Amount"),
                            groups_[0], groups_[1], groups_[2], QStringLiteral("Date")});
        bolMaterialsHeading = false;
    }

    QString lookUp(Recordset& rs, const char* index, std::int32_t key, const char* fieldName, int fill)
    {
        // A seek works on the current index, so it is chosen before each one. A key that is not
        // found prints as question marks, for example five for a missing position code, and the
        // row is still printed.
        rs.setIndex(QString::fromLatin1(index));
        rs.seek(QStringLiteral("="), {Value::longValue(key)});
        if (rs.noMatch()) return qvRepeatStr(QStringLiteral("?"), fill);
        return qvNullCheck(rs[QString::fromLatin1(fieldName)]).toString();
    }

    void PrintLabor()
    {
        lblProcess->setCaption(QStringLiteral("Printing Labor"));
        Recordset& st = t_.STLIST;
        const KeyList keys{{Value::longValue(lngRGTWOTAG), st[QStringLiteral("RGTWOTAG")]}};
        // An empty table or a work order without labor skips the loop, which leaves
        // bolLaborPrinted false and leads to the "No Items Found" row below.
        if (st.recordCount() > 0 && qvIsNotBlank(qvSeek(st, QStringLiteral("RGTWOTAG"), keys))) {
            while (qvInbounds(st, keys)) {
                bolLaborPrinted = true;
                auto f = [&st](const char* name) { return qvNullCheck(st[QString::fromLatin1(name)]); };
                const float s = float(f("ST").toDouble()), o = float(f("OT").toDouble()), d = float(f("DT").toDouble());
                const float hours = o + s + d;
                sngLaborTotal += hours;
                const QString employee = lookUp(t_.EMPLOYEE, "EMPTAGNO", f("TAGNO").toInteger(), "RNAME", 20);
                const QString position = lookUp(t_.PCLIST, "PCTAG", f("PCTAG").toInteger(), "PCODE", 5);
                const QString classCode = lookUp(t_.CCLIST, "CCTAG", f("CCTAG").toInteger(), "CCODE", 5);
                // The page comes before the heading, because PrintPageHeader is what makes the
                // heading due again.
                if (bolNewPage) PrintPageHeader();
                if (bolLaborHeading) PrintLaborHeader();
                const QString texts[14] = {qvPadInt(f("TAGNO").toInteger(), 5).trimmed(), employee,
                                           f("TASK").toString(), qvPadInt(f("CREW").toInteger(), 3).trimmed(),
                                           f("COSTCODEA").toString(), f("COSTCODEB").toString(),
                                           f("COSTCODEC").toString(), position, classCode,
                                           nonZero(s, "##.00"), nonZero(o, "##.00"), nonZero(d, "##.00"),
                                           nonZero(hours, "##.00"), f("FDATE").toString()};
                for (int i = 0; i < 14; ++i) cell(kLabor[i], lngRowPos, texts[i]);
                lngRowPos += kRow;
                lngBlockPos += kRow;
                // Checked after the row is drawn, so a table that ends exactly here does not open
                // an empty page.
                if (lngRowPos >= kLaborLimit) bolNewPage = true;
                st.moveNext();
                rt::ui::doEvents();
            }
        }
        if (bolLaborPrinted) {
            // The label's width of 13000 from 400 ends at 13400, where the Hours column with the
            // total begins.
            qvPrintCell(v, kLeft, lngRowPos, kRow, 13000, QStringLiteral("Total Hours:"), false, true);
            cell(kLabor[12], lngRowPos, nonZero(sngLaborTotal, "##,###.00"), true);
        } else {
            // Without labor lines the page has not been opened yet, so it happens here;
            // PrintMaterials relies on an open page.
            if (bolNewPage) PrintPageHeader();
            if (bolLaborHeading) PrintLaborHeader();
            for (int i = 0; i < 14; ++i)
                cell(kLabor[i], lngRowPos, i == 1 ? QStringLiteral("No Items Found") : QString());
        }
        lngRowPos += kRow;
        if (bolLaborPrinted && lngRowPos >= kLaborLimit) bolNewPage = true;
        // Two steps against one for the row position, which narrows their distance from 700 to 450
        // as PrintMaterialsHeader expects. With a heading at 2250 and three lines, the total
        // stands at 3700, the row position ends at 3950 and the block at 3500, so the materials
        // title goes to 4400.
        lngBlockPos += 2 * kRow;
    }

    void PrintMaterials()
    {
        Recordset& m = t_.RGTWOMAT;
        const KeyList keys{{Value::longValue(lngRGTWOTAG), m[QStringLiteral("RGTWOTAG")]}};
        // After a Labor Record with lines, the materials need room for their heading and a row.
        if (bolLaborPrinted && lngRowPos >= kMaterialStart) bolNewPage = true;
        if (m.recordCount() > 0 && qvIsNotBlank(qvSeek(m, QStringLiteral("RGTWOTAG"), keys))) {
            while (qvInbounds(m, keys)) {
                bolMaterialsPrinted = true;
                auto f = [&m](const char* name) { return qvNullCheck(m[QString::fromLatin1(name)]); };
                const std::int32_t isnTag = f("ISNTAG").toLong();
                const double amount = f("AMOUNT").toDouble();
                // The total adds up the stored amounts; nothing is computed again from quantity
                // and price.
                dblMaterialsTotal += amount;
                // A tag of 0 means the line names no inventory item, so its code stays blank
                // instead of showing as a failed lookup. Entry 3 of line_ is left unset, as the
                // description is passed on its own.
                line_[0] = isnTag == 0 ? QStringLiteral(" ") : lookUp(t_.INVENTORY, "INVISNTAG", isnTag, "UPCCODE", 10);
                line_[1] = nonZero(f("QTY").toDouble(), "##,###.00");
                line_[2] = f("UNIT").toString();
                line_[4] = nonZero(f("UNITPRICE").toDouble(), "##,###,###.00");
                line_[5] = nonZero(amount, "##,###,###.00");
                line_[6] = f("COSTCODEA").toString();
                line_[7] = f("COSTCODEB").toString();
                line_[8] = f("COSTCODEC").toString();
                line_[9] = f("FDATE").toString();
                PrintMaterialLine(f("Desc").toString());
                m.moveNext();
                rt::ui::doEvents();
            }
        }
        if (bolMaterialsPrinted) {
            // Drawn on the current page even if the last row has flagged a new one, so the total
            // stays with its lines. The width of 9700 ends at 10100, where the Amount column
            // begins.
            qvPrintCell(v, kLeft, lngRowPos, kRow, 9700, QStringLiteral("Materials Total:"), false, true);
            cell(kMaterials[5], lngRowPos, nonZero(dblMaterialsTotal, "##,###,###.00"), true);
            lngRowPos += kRow;
            return;
        }
        if (bolNewPage) PrintPageHeader();
        if (bolMaterialsHeading) PrintMaterialsHeader();
        for (int i = 0; i < 10; ++i)
            cell(kMaterials[i], lngRowPos, i == 3 ? QStringLiteral("No Items Found") : QString());
        lngRowPos += kRow;
        lngBlockPos += kRow;
    }

    void PrintMaterialLine(const QString& desc)
    {
        // Marks the start of a line, so its values are printed once, beside the first piece of the
        // description. A blank description still needs one row, or the quantity and amount would
        // not appear.
        bolFirstRow = true;
        if (qvIsBlank(desc)) {
            PrintMaterialRow(QStringLiteral(" "));
            return;
        }
        for (const QString& text : breakLines(desc, 55, 30)) PrintMaterialRow(text);
    }

    void PrintMaterialRow(const QString& text)
    {
        // Tested for each piece, so a long description may continue on the next page; there it
        // stands under new headings without the line's other values.
        if (bolNewPage) PrintPageHeader();
        if (bolMaterialsHeading) PrintMaterialsHeader();
        for (int i = 0; i < 10; ++i)
            cell(kMaterials[i], lngRowPos, i == 3 ? text : (bolFirstRow ? line_[i] : QString()));
        bolFirstRow = false;
        lngRowPos += kRow;
        lngBlockPos += kRow;
        if (lngRowPos >= kMaterialLimit) bolNewPage = true;
    }

    ReportControl& v;
    WorkOrderTables& t_;
    const frmRGTWO04& w_;
    rt::ui::Label* lblProcess;
    std::int32_t lngRGTWOTAG = 0;
    QString strJOBNO;
    QStringList groups_;
    QString line_[10];
    // Top of the next table row, while lngBlockPos is the base for the next heading and lngLinePos
    // the next remark line.
    int lngRowPos = 0;
    int lngBlockPos = 0;
    int lngLinePos = 0;
    // Starts true, so the first labor row, or the row that says there are none, opens the first
    // page.
    bool bolNewPage = true;
    bool bolLaborHeading = true;
    bool bolMaterialsHeading = true;
    bool bolFirstPage = true;
    bool bolRemarksPending = true;
    // True while a page holds nothing below its boxes; PrintLaborHeader then moves down 900 to
    // clear them.
    bool bolBarePage = false;
    bool bolLaborPrinted = false;
    bool bolMaterialsPrinted = false;
    bool bolFirstRow = false;
    float sngLaborTotal = 0;
    double dblMaterialsTotal = 0;
};

}   // namespace

frmRGTWO04::frmRGTWO04()
    : DocumentPrintWindow(QStringLiteral("frmRGTWO04"), QStringLiteral("Print an Equipment Maintenance Workorder"),
                          11760, 8025, {120, 120, 11520, 7215}, 7530, 1035, 855)
{
}

frmRGTWO04::~frmRGTWO04() = default;

void frmRGTWO04::Report_Run()
{
    // Declared before the databases and tables, so it is destroyed after them.
    PrintWorkspaces workspaces;
    auto dbRGT = workspaces.open(QStringLiteral("wksCVLRGT"), strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    auto dbBNW = workspaces.open(QStringLiteral("wksBNW"), strDATAPATH + QStringLiteral("\\CVLBNW.MDB"));
    auto dbMAIN = workspaces.open(QStringLiteral("wksMAIN"), strDATAPATH + QStringLiteral("\\MAIN.MDB"));
    WorkOrderTables t{table(dbRGT, "RGTWOLIST"), table(dbRGT, "STLIST"), table(dbRGT, "RGTWOMAT"),
                      table(dbBNW, "INVENTORY"), table(dbMAIN, "JOBLIST"), table(dbMAIN, "EMPLOYEE"),
                      table(dbMAIN, "PCLIST"), table(dbMAIN, "CCLIST")};
    // Positions on the work order to print; the bookmark must be set before this runs, and the
    // tag, company and job number are read from that record.
    t.RGTWOLIST.setBookmark(strRGTWONOBookmark);
    const std::int32_t tag = qvNullCheck(t.RGTWOLIST[QStringLiteral("RGTWOTAG")]).toLong();
    const std::int16_t cono = qvNullCheck(t.RGTWOLIST[QStringLiteral("CONO")]).toInteger();
    strJOBNO = qvNullCheck(t.RGTWOLIST[QStringLiteral("JOBNO")]).toString();
    // These headings stand when the job is not found. A job that is found replaces all three, even
    // with blank names.
    QStringList groups{QStringLiteral("CC A"), QStringLiteral("CC B"), QStringLiteral("CC C")};
    t.JOBLIST.setIndex(QStringLiteral("JOBLIST"));
    t.JOBLIST.seek(QStringLiteral("="), {Value::integer(cono), Value(strJOBNO)});
    if (!t.JOBLIST.noMatch())
        for (int i = 0; i < 3; ++i)
            groups[i] = qvNullCheck(t.JOBLIST[QStringLiteral("CCNAME%1").arg(QChar(u'A' + i))]).toString().trimmed();
    strOrientation = QStringLiteral("L");
    const bool started = startDocument(true, 0, 0, 0, 0);
    // The document object lives inside this block and is gone before endPrint, which is called in
    // either case and told whether printing started.
    if (started) {
        WorkOrderDocument doc(*VSPrinter, t, *this, lblProcess);
        doc.print(tag, strJOBNO, groups);
    }
    endPrint(started);
}
