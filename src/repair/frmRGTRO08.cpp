/*
 * Prints the labor lines of one repair order as a table and shows the result in a single shared
 * window. open() finds or creates that window and hands it the order's bookmark and the data
 * folder; loading opens the tables, and Form_Load then starts the printout. Report_Run walks the
 * order's lines through an index, turns each into nineteen texts and passes them to PrintLaborRow,
 * which prints a page header first when one is due. The drawing position x_, y_ and the two page
 * flags carry the state from row to row.
 */
#include "repair/frmRGTRO08.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "print/qvprint.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

const QString kModule = QStringLiteral("Rigtally");
constexpr int kRowHeight = 250;
// Compared with y_ after a row has been printed. Rows start at 2050 (1800 plus the heading row of
// 250); after 33 rows y_ is 10300 and one more fits, after 34 it is 10550 and the page is full.
constexpr int kPageLimit = 10500;
enum RO08Align { kLeft,
                 kCentre,
                 kRight };
struct ColumnRO08 {
    const char* heading;
    int width;
    RO08Align align;
};
// Runs parallel to the texts array in Report_Run: a column added, removed or moved here needs the
// same change there and in the loops that count to 19. The widths add up to 14800, which has to
// fit the landscape page beside the left margin.
const ColumnRO08 kColumns[19] = {
    {"Tag #", 600, kLeft},
    {"Employee Name", 1800, kLeft},
    {"T/C", 500, kLeft},
    {"Task", 1000, kLeft},
    {"Co. #", 500, kLeft},
    {"Job #", 800, kLeft},
    {"Crew", 500, kLeft},
    {"Cost Code A", 1000, kLeft},
    {"Cost Code B", 1000, kLeft},
    {"Cost Code C", 1000, kLeft},
    {"State Code", 700, kLeft},
    {"Postion", 700, kCentre},
    {"Class", 700, kCentre},
    {"Labor Rate", 800, kRight},
    {"BT", 600, kRight},
    {"ST", 600, kRight},
    {"OT", 600, kRight},
    {"DT", 600, kRight},
    {"Date", 800, kCentre},
};

}   // namespace

// A QPointer turns null by itself when the window object is destroyed, so open() does not meet a
// dangling pointer.
QPointer<frmRGTRO08> frmRGTRO08::instance_;

frmRGTRO08::frmRGTRO08(QWidget* parent) : ReportForm(QStringLiteral("frmRGTRO08"), parent)
{
    setCaption(QStringLiteral("Print Repair Order Labor Items"));
    setClientSize(9405, 6825);
    addReportControls({225, 210, 8970, 5820}, {225, 6270, 4800, 270}, {7470, 6210, 870, 360},
                      {8445, 6210, 690, 360}, QStringLiteral("&Max View"));
    setOnePrintout(true);
    strOrientation = QStringLiteral("L");
}

frmRGTRO08* frmRGTRO08::open(const QString& orderBookmark, const QString& dataPath)
{
    // A window that is unloaded but whose object still exists counts as gone; otherwise the code
    // below would raise a closed window.
    if (instance_ && !instance_->isLoaded()) instance_ = nullptr;
    // The window shows one order's document: another order closes it and builds that order's.
    if (instance_ && instance_->strRGTROBookmark != orderBookmark) {
        instance_->unload();
        instance_ = nullptr;
    }
    if (!instance_) {
        instance_ = new frmRGTRO08();
        // Both members have to be set before showChild, because Report_Load builds the database
        // paths and positions RGTROLIST from them.
        instance_->strRGTROBookmark = orderBookmark;
        instance_->strDATAPATH = dataPath;
        instance_->showChild(true);
    } else {
        instance_->raise();
        instance_->activateWindow();
    }
    return instance_;
}

void frmRGTRO08::Form_Load()
{
    ReportForm::Form_Load();
    // bolOpened is set by the last statement of Report_Load, so a load that did not get through
    // its tables and the bookmark prints nothing.
    if (bolOpened) runPrintout();
}

void frmRGTRO08::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    rsRGTROLAB = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
    rsEMPLOYEE = dbMAIN.openRecordset(QStringLiteral("EMPLOYEE"));
    rsPCLIST = dbMAIN.openRecordset(QStringLiteral("PCLIST"));
    rsCCLIST = dbMAIN.openRecordset(QStringLiteral("CCLIST"));
    rsRGTROLIST.setBookmark(strRGTROBookmark);
    bolOpened = true;
}

// Releases in the reverse order of opening: recordsets first, then the databases, then the
// workspaces they came from.
void frmRGTRO08::Report_Unload()
{
    for (Recordset* rs : {&rsRGTROLIST, &rsRGTROLAB, &rsEMPLOYEE, &rsPCLIST, &rsCCLIST}) *rs = Recordset();
    dbMAIN = dbCVLRGT = rt::db::Database();
    wksMAIN.close();
    wksCVLRGT.close();
    bolOpened = false;
}

void frmRGTRO08::Report_Run()
{
    if (!startDocument()) return;
    // Repositions at every run, so that a repeated printout does not depend on where RGTROLIST was
    // left.
    rsRGTROLIST.setBookmark(strRGTROBookmark);
    const std::int32_t rotag = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
    strTitle = QStringLiteral("Repair Order Labor Items for Repair Order Number: ") +
               qvNullCheck(rsRGTROLIST[QStringLiteral("RGTRONO")]).toString().trimmed();
    // Restarts the page state, as the flags still hold the values of the previous run when the
    // document is built again.
    bolHeaderDue = true;
    bolPageStarted = false;
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    const KeyList key = {{Value::longValue(rotag), rsRGTROLAB[QStringLiteral("RGTROTAG")]}};
    // The seek lands on the order's first line in the index; lines with the same RGTROTAG are
    // adjacent there, so moveNext continues until qvInbounds meets another tag. An order without
    // lines skips the loop, and with it the header, but the document is still ended.
    if (rsRGTROLAB.recordCount() > 0 && qvIsNotBlank(qvSeek(rsRGTROLAB, QStringLiteral("RGTROLRGTROTAG"), key))) {
        while (qvInbounds(rsRGTROLAB, key)) {
            auto v = [this](const char* f) { return qvNullCheck(rsRGTROLAB[QString::fromLatin1(f)]); };
            // Fetches one field from another table by its number. A number that is not found
            // prints as question marks, 30 for an employee name and 6 for the two codes, so the
            // row is kept and the gap shows.
            auto seek = [](Recordset& t, const char* index, const char* keyField, std::int16_t k, const char* field,
                           int missing) {
                return qvIsNotBlank(qvSeek(t, QString::fromLatin1(index),
                                           {{Value::integer(k), t[QString::fromLatin1(keyField)]}}))
                           ? qvNullCheck(t[QString::fromLatin1(field)]).toString()
                           : qvRepeatStr(QStringLiteral("?"), missing);
            };
            const QString hours = QStringLiteral("###.00");
            // The entries must stay in the order of kColumns, since PrintLaborRow pairs text and
            // column by position alone.
            const QString texts[19] = {
                qvPadInt(v("TAGNO").toInteger(), 5),
                seek(rsEMPLOYEE, "EMPTAGNO", "TAGNO", v("TAGNO").toInteger(), "RNAME", 30),
                qvFormatNonZero(v("TASKCODE"), QStringLiteral("###"), false),
                v("TASK").toString().left(8),
                qvPadInt(v("CONO").toInteger(), 2),
                v("JOBNO").toString(),
                qvPadInt(v("CREW").toInteger(), 4),
                v("COSTCODEA").toString(),
                v("COSTCODEB").toString(),
                v("COSTCODEC").toString(),
                qvFormatNumber(v("STATECODE"), QStringLiteral("###")),
                seek(rsPCLIST, "PCTAG", "PCTAG", v("PCTAG").toInteger(), "PCODE", 6),
                seek(rsCCLIST, "CCTAG", "CCTAG", v("CCTAG").toInteger(), "CCODE", 6),
                qvFormatNumber(v("LABORRATE"), hours),
                qvFormatNonZero(v("BT"), hours, false),
                qvFormatNonZero(v("ST"), hours, false),
                qvFormatNonZero(v("OT"), hours, false),
                qvFormatNonZero(v("DT"), hours, false),
                v("FDATE").toString(),
            };
            PrintLaborRow(texts);
            rsRGTROLAB.moveNext();
            // A false result ends the walk after the row just printed; endDocument below still
            // closes the document.
            if (!nextRow()) break;
        }
    }
    endDocument();
}

void frmRGTRO08::PrintLaborRow(const QString* texts)
{
    ReportControl& v = *VSPrinter;
    if (bolHeaderDue) PrintLaborHeader();
    x_ = v.MarginLeft();
    // Every cell returns the x where the next one starts, so the widths in kColumns alone place
    // the columns.
    for (int c = 0; c < 19; ++c)
        x_ = qvPrintSmallCell(v, x_, y_, kRowHeight, kColumns[c].width, texts[c], kColumns[c].align == kCentre, false,
                              kColumns[c].align == kRight);
    y_ += kRowHeight;
    // A full page marks the header as due instead of starting a page here. An order of exactly 34
    // lines therefore ends on one page, and the 35th line is what opens the second.
    if (y_ >= kPageLimit) bolHeaderDue = true;
}

void frmRGTRO08::PrintLaborHeader()
{
    ReportControl& v = *VSPrinter;
    // The first header of a run goes on the page already begun; later ones start a new page.
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, kModule, strTitle, true, true, true, 0);
    printTitle(strTitle, 900);
    x_ = v.MarginLeft();
    y_ = 1800;
    for (int c = 0; c < 19; ++c)
        x_ = qvPrintSmallColHeader(v, x_, y_, kRowHeight, kColumns[c].width, QString::fromLatin1(kColumns[c].heading));
    y_ += kRowHeight;
    bolHeaderDue = false;
    bolPageStarted = true;
}
