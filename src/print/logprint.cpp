/*
 * Prints the rows of a log table under a page title and column headings. LogPrintForm does the
 * work from its Layout, while the derived windows supply the table, texts, title and end
 * orientation. Report_Load opens the table, Report_Run writes the document and Report_Unload
 * closes what was opened. printLogHeading begins each page and leaves y_ at the first row;
 * Report_Run raises newPage_ when a page is full and acts on it only when another row comes.
 */
#include "print/logprint.h"

#include "print/qvprint.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"

namespace {

constexpr int kLogPrintRowHeight = 250;
constexpr int kPageLimit = 14500;
constexpr int kTitleTop = 700;
constexpr int kTitleGap = 600;
constexpr int kDateTop = 1300;
constexpr int kTimeTop = 1600;

}   // namespace

LogPrintForm::LogPrintForm(const QString& name, const QString& caption, Layout layout,
                           QWidget* parent)
    : ReportForm(name, parent), layout_(std::move(layout))
{
    setCaption(caption);
    setClientSize(9255, 5985);
    addReportControls({255, 120, 8760, 4830}, {285, 5130, 4140, 270}, {7365, 5115, 870, 360},
                      {8340, 5115, 690, 360});
}

void LogPrintForm::Report_Load()
{
    dbOpen_ = false;
    ws_ = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    db_ = ws_.openDatabase(layout_.database.isEmpty() ? strUSERPATH + QStringLiteral("\\CVLUSER.mdb") : layout_.database);
    rs_ = db_.openRecordset(layout_.table, rt::db::Table);
    // Set only when all three opens have succeeded. After a load that threw part way,
    // Report_Unload skips the close calls and just drops the handles.
    dbOpen_ = true;
}

void LogPrintForm::Report_Unload()
{
    if (dbOpen_) {
        db_.close();
        ws_.close();
    }
    rs_ = rt::db::Recordset();
    db_ = rt::db::Database();
    ws_ = rt::db::Workspace();
    dbOpen_ = false;
}

QList<LogPrintForm::Column> LogPrintForm::columns() const
{
    if (!layout_.columns.isEmpty()) return layout_.columns;
    // Lets the printing code treat both kinds of Layout alike: frmCVLPRINTACT, which names no
    // columns, gets one column "Activity" on REMARK, 10500 wide.
    return {Column{layout_.heading, QStringLiteral("REMARK"), layout_.width}};
}

void LogPrintForm::Report_Run()
{
    strOrientation = layout_.orientation;
    if (!startDocument())
        return;
    moduleTitle_ = layout_.module.isEmpty() ? cvlModuleName(strMODULEID) : layout_.module;
    // Reset at the start of a run, so that its first heading does not ask for a new page and no
    // date or time is left from an earlier one.
    newPage_ = true;
    pageStarted_ = false;
    date_.clear();
    time_.clear();
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    const QList<Column> cols = columns();

    if (rs_.recordCount() <= 0) {
        printLogHeading();
        x_ = VSPrinter->MarginLeft() + layout_.offset;
        for (int c = 0; c < cols.size(); ++c) {
            // The last column carries the empty text and the others get one blank per 100 of
            // width, so a column 1200 wide gets 12. With a single column, that column is the last.
            qvPrintCell(*VSPrinter, x_, y_, kLogPrintRowHeight, cols[c].width,
                        c + 1 == cols.size() ? layout_.emptyText : QString(cols[c].width / 100, QLatin1Char(' ')));
            x_ += cols[c].width;
        }
    } else {
        rs_.moveFirst();
        QList<rt::db::Field> fields;
        for (const Column& c : cols) fields << rs_[c.field];
        do {
            if (!qvInbounds(rs_))
                break;
            if (newPage_) {
                // Read from the row about to be printed, before the heading that shows them, so
                // each page carries the stamp of its own first row. An empty table never gets here
                // and prints both labels without a value.
                if (layout_.runStamp) {
                    date_ = qvFormatDateValue(qvNullCheck(rs_[QStringLiteral("FDATE")]));
                    time_ = qvNullCheck(rs_[QStringLiteral("PTIME")]).toString();
                }
                printLogHeading();
            }
            x_ = VSPrinter->MarginLeft() + layout_.offset;
            for (int c = 0; c < cols.size(); ++c) {
                qvPrintCell(*VSPrinter, x_, y_, kLogPrintRowHeight, cols[c].width, qvNullCheck(fields[c]).toString());
                x_ += cols[c].width;
            }
            y_ += kLogPrintRowHeight;
            // With the limit at 14500, a row drawn at 14300 moves y_ to 14550 and ends the page.
            if (y_ >= layout_.pageLimit)
                newPage_ = true;   // the next row, if any, starts a page
            rs_.moveNext();
        } while (nextRow());
    }
    endDocument(endOrientation());
}

void LogPrintForm::printLogHeading()
{
    rt::report::ReportControl& v = *VSPrinter;
    // NewPage has to come before the footer and title, or they would be drawn on the page just
    // filled.
    if (pageStarted_)
        v.NewPage();
    qvPrintFooter(v, moduleTitle_, reportTitle(), true, true, true, 0);

    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(18);
    v.setFontBold(true);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(kTitleTop);
    v.Text(reportTitle());
    v.setFontBold(false);
    v.setFontSize(12);
    if (layout_.runStamp) {
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(kDateTop);
        v.Text(QStringLiteral("Date: ") + date_);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(kTimeTop);
        v.Text(QStringLiteral("Time: ") + time_);
    }
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);

    // Measured from where the last title line left the control, so the column headings follow the
    // date and time lines when these are printed.
    y_ = v.CurrentY() + kTitleGap;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    x_ = v.MarginLeft() + layout_.offset;
    for (const Column& c : columns()) {
        qvPrintColHeader(v, x_, y_, kLogPrintRowHeight, c.width, c.heading, QString(), false, false);
        // The headings advance by the same widths from the same offset as the cells in Report_Run,
        // which keeps them above their columns.
        x_ += c.width;
    }
    y_ += kLogPrintRowHeight;
    newPage_ = false;
    pageStarted_ = true;
}

// The Layout values go by position: table, heading, empty text, offset, width. The members left
// out keep their defaults, so the log comes from the user's database and prints in portrait.
frmCVLPRINTACT::frmCVLPRINTACT(QWidget* parent)
    : LogPrintForm(QStringLiteral("frmCVLPRINTACT"), QStringLiteral("Print Activity Log"),
                   {QStringLiteral("ACTIVITYLOG"), QStringLiteral("Activity"),
                    QStringLiteral("Activity Log is Empty."), 0, 10500},
                   parent)
{
}

frmCVLERRLOG02::frmCVLERRLOG02(QWidget* parent)
    : LogPrintForm(QStringLiteral("frmCVLERRLOG02"), QStringLiteral("Print Error Log"),
                   {QStringLiteral("ERRORS"), QStringLiteral("Error Message"),
                    QStringLiteral("Error Log is Empty."), 500, 10000},
                   parent)
{
}

void frmCVLERRLOG02::Report_Load()
{
    // strProcessName has to be set before the window loads. "Check Timecard Table Utility" gives
    // the caption "Print Check Timecard Table Utility Error Log", which replaces the one from the
    // constructor.
    setCaption(QStringLiteral("Print ") + strProcessName + QStringLiteral(" Error Log"));
    LogPrintForm::Report_Load();
}
