/*
 * Prints equipment categories with their subcategories and rates as a list, data sheets or a
 * master list, and writes the master list as a workbook. A button goes through startRun, and
 * Report_Run picks the print method, which walks the categories with forEachCategory.
 * WalkCategoryRates turns a category into finished lines for the printer or the sheet, so both get
 * the same rows. The print methods share y_, bolNewPage, bolHeadings and bolContinued, which
 * setLayout and the start of a category reset. Recordsets and bound fields from Report_Load must
 * stay open while a run lasts.
 */
#include "equipment/frmRGTCC02.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "core/sharedtext.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "platform/workbook/workbook.h"
#include "print/qvprint.h"

#include <bit>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

constexpr int kLineHeight = 250;

// The master list's widths; the data sheets take them too when they print rates (landscape).
constexpr std::array<int, 14> kMasterWidths{900, 3100, 800, 900, 900, 900, 900, 900, 900, 900, 900, 900, 700, 1200};
// The data sheet without rates: cells 4 to 12 are not printed.
constexpr std::array<int, 14> kSheetWidths{1200, 4000, 1000, 1200, 1200, 0, 0, 0, 0, 0, 0, 0, 1000, 1600};
// Heading, width and cell share one index from 0 to 13, with the rates in 3 to 11. A column added
// or moved has to change in both width tables, here, in isRateCell and isCentred, and in
// WalkCategoryRates.
const char* const kHeadings[14] = {"Subcategory", "Description", "Rate Code", "Billing Rate", "I/H Rate",
                                   "Daily", "Weekly", "Monthly", "Daily", "Weekly",
                                   "Monthly", "Standby", "Fuel Type", "Invoice Code"};
// Rate i fills cell 3 + i, so this order has to match the headings: RATE12D is rate 2 and lands in
// cell 5, the first "Daily". SCRATES and SCRDETAIL are both read by these names.
const char* const kRates[9] = {"HOURLY", "IHWORKING", "RATE12D", "RATE12W", "RATE12M",
                               "RATE24D", "RATE24W", "RATE24M", "STANDBY"};
// Two category columns come first, so cell i of a line stands under entry i + 2: the first rate,
// cell 3, under "1 to 1 Rate".
const char* const kSheetColumns[16] = {"Category", "Description", "Subcategory", "Description",
                                       "Rate Code", "1 to 1 Rate", "I/H Rate", "SS Daily",
                                       "SS Weekly", "SS Monthly", "DS Daily", "DS Weekly",
                                       "DS Monthly", "Standby", "Fuel Type", "Invoice Code"};
const QString kWorkbookName = QStringLiteral("Master List of Equipment Category and Subcategory Rates");

bool isRateCell(int cell) { return cell >= 3 && cell <= 11; }
bool isCentred(int cell) { return cell == 0 || cell == 2 || cell == 12; }

QString textCC02(const Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

QString textCC02(const rt::db::Field& field)
{
    return qvNullCheck(field).toString();
}

// Cells 4 to 12 from the nine rates of a rate row or a dated set.
// The rates of a line as their cells show them. A printout repeats few rates over many lines:
// each number's text is made once and kept in `known`.
void fillRates(frmRGTCC02::RateLine& line, const std::array<rt::db::Field, 9>& rates, QHash<quint64, QString>& known)
{
    const QString pattern = QStringLiteral("###,###.00");
    for (size_t i = 0; i < 9; ++i) {
        const Value v = qvNullCheck(rates[i]);
        const rt::db::FieldType kind = v.kind();
        // The cache is keyed by the bits of a double, so only Single and Double go through it;
        // other kinds are formatted directly.
        if (kind != rt::db::FieldType::Single && kind != rt::db::FieldType::Double) {
            line.cells[3 + i] = qvFormatNonZero(v, pattern, false);
            continue;
        }
        // The lowest bit keeps a Single apart from a Double of the same value, as the formatter is
        // given the kind too. A Single widened to double leaves that bit 0, so two different
        // Singles never share a key.
        const quint64 key = std::bit_cast<quint64>(v.toDouble()) ^ (kind == rt::db::FieldType::Single ? 1 : 0);
        auto it = known.constFind(key);
        if (it == known.cend()) it = known.insert(key, qvFormatNonZero(v, pattern, false));
        line.cells[3 + i] = *it;
    }
}

}   // namespace

frmRGTCC02::frmRGTCC02(QWidget* parent) : ReportForm(QStringLiteral("frmRGTCC02"), parent)
{
    setCaption(QStringLiteral("Print Equipment Category Codes"));
    setClientSize(10590, 6330);
    setBackColor(this, RGB(192, 255, 192));
    addReportControls({240, 165, 10140, 4905}, {240, 5280, 7400, 255}, {8010, 5745, 1095, 375},
                      {9285, 5745, 1095, 375});
    cmdDataSheet = addButton(QStringLiteral("cmdDataSheet"), {240, 5220, 2370, 375},
                             QStringLiteral("Category Code &Data Sheet"));
    cmdPrintAll = addButton(QStringLiteral("cmdPrintAll"), {2700, 5220, 2940, 375},
                            QStringLiteral("Data Sheets for &All Category Codes"));
    cmdPrintList = addButton(QStringLiteral("cmdPrintList"), {5730, 5220, 2100, 375},
                             QStringLiteral("&List of Category Codes"));
    cmdPrintMaster = addButton(QStringLiteral("cmdPrintMaster"), {7920, 5220, 2460, 375},
                               QStringLiteral("&Master List of Category/Subcategories"));
    cmdGenerateSS = addButton(QStringLiteral("cmdGenerateSS"), {240, 5745, 5700, 375},
                              QStringLiteral("&Generate a Master List of Category/Subcategories SpreadSheet"));
    ckbPrintRates = addCheckBox(QStringLiteral("ckbPrintRates"), {6090, 5790, 1440, 285}, QStringLiteral("Print Rates?"));
    setBackColor(ckbPrintRates, RGB(192, 255, 192));
    setOnePrintout(true);
    connect(cmdPrintList, &QPushButton::clicked, this, [this] { startRun(Run::List); });
    connect(cmdDataSheet, &QPushButton::clicked, this, [this] {
        // Equal start and stop end the walk after this one category.
        strStart = strStop = strCCBookmark;
        startRun(Run::Data);
    });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] {
        strStart = strBoundTop;
        strStop = strBoundBot;
        startRun(Run::Data);
    });
    connect(cmdPrintMaster, &QPushButton::clicked, this, [this] { startRun(Run::Master); });
    connect(cmdGenerateSS, &QPushButton::clicked, this, [this] { SSPrintMaster(); });
}

// ---- load and unload ----------------------------------------------------------------------------

void frmRGTCC02::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
    rsCATCODES = dbCVLRGT.openRecordset(QStringLiteral("CATCODES"));
    rsSUBCATS = dbCVLRGT.openRecordset(QStringLiteral("SUBCATS"));
    rsSCRATES = dbCVLRGT.openRecordset(QStringLiteral("SCRATES"));
    rsSCRDETAIL = dbCVLRGT.openRecordset(QStringLiteral("SCRDETAIL"));
    rsCATCODES.setIndex(QStringLiteral("CATCODES"));
    // Bound once: a field follows its recordset's current row, so the walk reads it after every
    // move without looking it up by name again.
    fld_.SUBCAT = rsSUBCATS[QStringLiteral("SUBCAT")];
    fld_.SCNAME = rsSUBCATS[QStringLiteral("SCNAME")];
    fld_.SCTAG = rsSUBCATS[QStringLiteral("SCTAG")];
    fld_.RATECODE = rsSCRATES[QStringLiteral("RATECODE")];
    fld_.FUELTYPE = rsSCRATES[QStringLiteral("FUELTYPE")];
    fld_.ETYPE = rsSCRATES[QStringLiteral("ETYPE")];
    fld_.SCDTAG = rsSCRATES[QStringLiteral("SCDTAG")];
    fld_.FDATE = rsSCRDETAIL[QStringLiteral("FDATE")];
    for (size_t i = 0; i < 9; ++i) {
        fld_.rowRates[i] = rsSCRATES[QString::fromLatin1(kRates[i])];
        fld_.setRates[i] = rsSCRDETAIL[QString::fromLatin1(kRates[i])];
    }
    // Set last: a load that throws before this leaves it false, and Report_Unload then skips the
    // closes.
    bolOpened = true;
}

void frmRGTCC02::Report_Unload()
{
    // Recordsets and bound fields are let go before the database, and the database before its
    // workspace, the reverse of opening.
    rsCATCODES = Recordset();
    rsSUBCATS = Recordset();
    rsSCRATES = Recordset();
    rsSCRDETAIL = Recordset();
    fld_ = WalkFields();
    if (bolOpened) {
        dbCVLRGT.close();
        wksCVLRGT.close();
    }
    bolOpened = false;
}

// Sets bolButtonsGone, which startRun and SSPrintMaster test, so a window gives one run. The check
// box is only locked, so its setting stays in view. Report_AfterResize calls this again to keep
// the buttons hidden.
void frmRGTCC02::HideReportButtons()
{
    for (QWidget* w : {static_cast<QWidget*>(cmdDataSheet), static_cast<QWidget*>(cmdPrintAll),
                       static_cast<QWidget*>(cmdPrintList), static_cast<QWidget*>(cmdPrintMaster),
                       static_cast<QWidget*>(cmdGenerateSS)})
        w->setVisible(false);
    ckbPrintRates->setEnabled(false);
    bolButtonsGone = true;
}

void frmRGTCC02::Report_AfterResize()
{
    if (bolButtonsGone) HideReportButtons();
}

// The workbook is written to its end: the window does not close under it.
void frmRGTCC02::CmdExit_Click()
{
    if (!bolWriting) ReportForm::CmdExit_Click();
}

void frmRGTCC02::Form_QueryUnload(int& cancel, int unloadMode)
{
    // A cancel other than 0 keeps the window open; this covers the ways of closing that do not go
    // through the exit button.
    if (bolWriting) {
        cancel = 1;
        return;
    }
    ReportForm::Form_QueryUnload(cancel, unloadMode);
}

// ---- the runs --------------------------------------------------------------------------------------

void frmRGTCC02::startRun(Run run)
{
    if (running() || finished() || bolWriting || bolButtonsGone) return;
    // The check box is read once, since the layout choices of the whole run rest on bolPrintRates
    // and must agree. run_ is set before runPrintout because Report_Run chooses the printout by
    // it.
    bolPrintRates = ckbPrintRates->value() == 1;
    HideReportButtons();
    run_ = run;
    runPrintout();
}

void frmRGTCC02::Report_Run()
{
    switch (run_) {
    case Run::List: PrintList(); break;
    case Run::Data: PrintData(); break;
    case Run::Master: PrintMaster(); break;
    case Run::None: break;
    }
}

void frmRGTCC02::setLayout(bool dataSheet)
{
    bolDataSheet = dataSheet;
    // With rates the master widths add up to 14800. Without them the printed cells come to 1200 +
    // 4000 + 1000 + 1000 + 1600 = 8800 on a data sheet and 900 + 3100 + 800 + 700 + 1200 = 6700 on
    // the master list, because the print loops pass over the rate cells.
    widths_ = dataSheet && !bolPrintRates ? kSheetWidths : kMasterWidths;
    const int indent = dataSheet ? (bolPrintRates ? 200 : 1400) : (bolPrintRates ? 0 : 1200);
    intFirstLeft = VSPrinter->MarginLeft() + indent;
    intBottom = bolPrintRates ? 11200 : 14200;
    // With no page started and a new one due, the first line printed draws its page heading
    // without a NewPage before it.
    bolPageStarted = false;
    bolNewPage = true;
}

// Calls each for the categories of the company and job in index order, with strCATCODE, strCATNAME
// and intCATTAG filled first. The walk ends after the category at stop, when each returns false,
// or when the pair's rows run out. A blank stop leaves only the last two; a blank from visits
// nothing.
void frmRGTCC02::forEachCategory(const QString& from, const QString& stop, const std::function<bool()>& each)
{
    rsCATCODES.setIndex(QStringLiteral("CATCODES"));
    if (qvIsBlank(from)) return;
    rsCATCODES.setBookmark(from);
    const KeyList pair{{Value::integer(intCONO), rsCATCODES[QStringLiteral("CONO")]},
                       {Value(strJOBNO), rsCATCODES[QStringLiteral("JOBNO")]}};
    while (qvInbounds(rsCATCODES, pair)) {
        readCategory();
        // Taken before each runs. The callback must leave rsCATCODES on this row, as moveNext goes
        // on from it.
        const QString here = rsCATCODES.bookmark();
        // No read lock is held across a category: its rows give the window system a turn, and
        // other users' commits must not wait for that.
        const bool more = each();
        if (!more || here == stop) return;
        rsCATCODES.moveNext();
    }
}

void frmRGTCC02::readCategory()
{
    strCATCODE = textCC02(rsCATCODES, "CATCODE");
    strCATNAME = textCC02(rsCATCODES, "CATNAME");
    intCATTAG = qvNullCheck(rsCATCODES[QStringLiteral("CATTAG")]).toInteger();
}

bool frmRGTCC02::WalkCategoryRates(const std::function<void(const RateLine&)>& take,
                                   const std::function<bool()>& yield)
{
    // The category's lines are read under one read lock of the file, then handed on with the
    // window system's turns between them, in the same order: a lock costs more than the reads of
    // a line, and none may be held across a turn.
    struct Step {
        bool turn = false;   // else a line to take
        RateLine line;
    };
    // Lines and turns are kept in the order they arose. A rate row with two dated sets gives line,
    // line, turn, line, turn, turn; the end of its subcategory adds one more turn.
    std::vector<Step> steps;
    {
        const ReadScope reads(wksCVLRGT);
        // One line object is reused and copied into each step, so a dated set keeps the rate code,
        // fuel type and invoice code of its rate row and replaces only the first two cells and the
        // rates.
        RateLine line;
        line.cells.fill(kBlank);
        const auto turn = [&] { steps.push_back({true, {}}); };
        const KeyList category{{Value::integer(intCATTAG), rsSUBCATS[QStringLiteral("CATTAG")]}};
        // A category without subcategories still gives one line with a message. The headings are
        // printed by way of a line, so without it the category would not appear at all.
        if (qvIsBlank(qvSeek(rsSUBCATS, QStringLiteral("SUBCAT"), category))) {
            line.cells[1] = QStringLiteral("Cannot Find Any Subcategory Codes");
            steps.push_back({false, line});
        } else {
            while (qvInbounds(rsSUBCATS, category)) {
                const KeyList rates{{qvNullCheck(fld_.SCTAG), rsSCRATES[QStringLiteral("SCTAG")]}};
                if (qvIsNotBlank(qvSeek(rsSCRATES, QStringLiteral("SCRATES"), rates))) {
                    while (qvInbounds(rsSCRATES, rates)) {
                        line.cells[0] = textCC02(fld_.SUBCAT);
                        line.cells[1] = textCC02(fld_.SCNAME);
                        line.cells[2] = textCC02(fld_.RATECODE);
                        fillRates(line, fld_.rowRates, rateTexts_);
                        line.cells[12] = textCC02(fld_.FUELTYPE);
                        line.cells[13] = textCC02(fld_.ETYPE);
                        steps.push_back({false, line});
                        const KeyList dated{
                            {qvNullCheck(fld_.SCDTAG), rsSCRDETAIL[QStringLiteral("SCDTAG")]}};
                        if (qvIsNotBlank(qvSeek(rsSCRDETAIL, QStringLiteral("SCRDETAIL"), dated))) {
                            // Blank for the dated sets only; the next rate row fills cells 0 and 1
                            // again.
                            line.cells[0] = kBlank;
                            while (qvInbounds(rsSCRDETAIL, dated)) {
                                line.cells[1] = QStringLiteral("Rates Starting with Date: ") + textCC02(fld_.FDATE);
                                fillRates(line, fld_.setRates, rateTexts_);
                                steps.push_back({false, line});
                                turn();
                                rsSCRDETAIL.moveNext();
                            }
                        }
                        turn();
                        rsSCRATES.moveNext();
                    }
                }
                turn();
                rsSUBCATS.moveNext();
            }
        }
    }
    // Runs after the block above has released the lock. A yield that answers false drops the
    // remaining lines, and in the printouts that false travels up to forEachCategory, which ends
    // the walk.
    for (const Step& step : steps) {
        if (!step.turn)
            take(step.line);
        else if (!yield())
            return false;
    }
    return true;
}

// ---- the list of codes ------------------------------------------------------------------------------

void frmRGTCC02::PrintList()
{
    strTitle = QStringLiteral("Equipment Category Codes");
    strOrientation = QStringLiteral("P");
    if (!startDocument()) return;
    bolPageStarted = false;
    strListRows.clear();
    intListCount = 0;
    forEachCategory(strBoundTop, kBlank, [this] {
        strListRows += strCATCODE + QStringLiteral("|") + strCATNAME + QStringLiteral(";");
        // The page is printed once the count passes 36, thus with 37 rows: 80 categories give
        // pages of 37, 37 and 6.
        if (++intListCount > 36) PrintListPage();
        return nextRow();
    });
    // A stopped run prints the rows it has gathered too.
    if (!strListRows.isEmpty()) PrintListPage();
    endDocument();
}

void frmRGTCC02::PrintListPage()
{
    ReportControl& v = *VSPrinter;
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, QStringLiteral("Rigtally"), strTitle, true, true, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontBold(true);
    v.setFontSize(18);
    v.setCurrentY(1000);
    v.Text(strCONAME);
    v.setFontSize(16);
    v.setCurrentY(1500);
    v.Text(strTitle);
    v.setFontBold(false);
    v.setFontSize(12);
    v.setCurrentY(2000);
    v.Text(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed());
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setCurrentY(3000);
    v.Table(QStringLiteral("+^1000|+5000;"), QStringLiteral("Category Code|Description"), strListRows,
            rt::report::rgb(225, 225, 225));
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    bolPageStarted = true;
    // Emptied for the next page; PrintList also tests strListRows to see whether a last, shorter
    // page is due.
    intListCount = 0;
    strListRows.clear();
}

// ---- the data sheets and the master list ---------------------------------------------------------------

void frmRGTCC02::PrintData()
{
    strTitle = QStringLiteral("Category Code Data Sheet");
    // A portrait page cannot hold the rate cells: with rates the sheets are landscape.
    strOrientation = bolPrintRates ? QStringLiteral("L") : QStringLiteral("P");
    if (!startDocument()) return;
    setLayout(true);
    forEachCategory(strStart, strStop, [this] {
        bolNewPage = true;
        bolHeadings = true;
        bolContinued = false;
        return PrintCategoryRates() && nextRow();
    });
    endDocument();
}

void frmRGTCC02::PrintMaster()
{
    strTitle = QStringLiteral("Category Codes and Related Subcategories");
    strOrientation = bolPrintRates ? QStringLiteral("L") : QStringLiteral("P");
    if (!startDocument()) return;
    setLayout(false);
    // The start is sought by company and job rather than taken from strBoundTop, so the master
    // list begins at the pair's first row. A blank result makes forEachCategory visit nothing.
    const QString first = qvSeek(rsCATCODES, QStringLiteral("CATCODES"),
                                 {{Value::integer(intCONO), rsCATCODES[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsCATCODES[QStringLiteral("JOBNO")]}});
    forEachCategory(first, kBlank, [this] {
        // Keeps a category's headings from standing alone at the foot of a page. Without rates
        // they take 420 + 250 = 670, so a category that begins just under 13400 puts its first
        // line just under 14070, still above the limit of 14200.
        if (y_ >= intBottom - 800) bolNewPage = true;
        bolHeadings = true;
        bolContinued = false;
        return PrintCategoryRates() && nextRow();
    });
    endDocument();
}

bool frmRGTCC02::PrintCategoryRates()
{
    return WalkCategoryRates([this](const RateLine& line) { PrintRateLine(line); }, [this] { return nextRow(); });
}

void frmRGTCC02::PrintRateLine(const RateLine& line)
{
    // The page heading comes first because it sets y_ and asks for the column headings again,
    // which a category running over a page needs.
    if (bolNewPage) PrintPageHeading();
    if (bolHeadings) PrintColumnHeadings();
    ReportControl& v = *VSPrinter;
    x_ = intFirstLeft;
    for (int i = 0; i < 14; ++i) {
        if (isRateCell(i) && !bolPrintRates) continue;
        x_ = qvPrintSmallCell(v, x_, y_, kLineHeight, widths_[size_t(i)], line.cells[size_t(i)], isCentred(i), false,
                              isRateCell(i), 0, QStringLiteral("Courier New"));
    }
    y_ += kLineHeight;
    // The limit is tested after the line, so the last line may begin just above it. A data sheet
    // without rates has lines from 3850 and takes 42 of them (3850 + 42 x 250 = 14350); with rates
    // they begin at 4100 and 29 fit before 11200 is reached.
    if (y_ >= intBottom) bolNewPage = true;
}

void frmRGTCC02::PrintPageHeading()
{
    ReportControl& v = *VSPrinter;
    if (bolPageStarted) v.NewPage();
    bolPageStarted = true;
    qvPrintFooter(v, QStringLiteral("Rigtally"), strTitle, true, true, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontBold(true);
    v.setFontSize(18);
    v.setCurrentY(560);
    v.Text(strCONAME);
    v.setFontSize(16);
    v.setCurrentY(1200);
    v.Text(strTitle);
    v.setFontBold(false);
    v.setFontSize(14);
    v.setCurrentY(1800);
    const QString job = QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed();
    v.Text(job);
    v.setTextAlign(rt::report::taLeftTop);
    if (bolDataSheet) {
        // The code is printed at 2400 and the description at 2800, as PrintDataLine moves y_ down
        // itself; the column headings then start at 3600.
        y_ = 2400;
        PrintDataLine(QStringLiteral("Category Code:"), strCATCODE, 0);
        PrintDataLine(QStringLiteral("Description:"), strCATNAME, 400);
        x_ = v.MarginLeft();
        y_ = 3600;
    } else {
        x_ = v.MarginLeft();
        // Measured while the 14-point font is still set, so that the lists begin 300 below the job
        // line.
        y_ = 1800 + qvRound(v.TextHeight(job)) + 300;
    }
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    bolNewPage = false;
    bolHeadings = true;
}

void frmRGTCC02::PrintDataLine(const QString& strPrompt, const QString& strData, int lngMoveDown)
{
    ReportControl& v = *VSPrinter;
    y_ += lngMoveDown;
    v.setCurrentY(y_);
    // Right-aligns the prompt at 6000, so that the data of both lines starts in one column: a
    // prompt 1500 wide begins at 4500.
    v.setCurrentX(6000 - qvRound(v.TextWidth(strPrompt)));
    v.Text(strPrompt + QStringLiteral("  ") + strData);
}

void frmRGTCC02::PrintColumnHeadings()
{
    ReportControl& v = *VSPrinter;
    // A data sheet names its category in the page heading, so only the master list prints it here.
    // It stands 200 below the previous position, and y_ moves on by 420 in all.
    if (!bolDataSheet) {
        v.setFontBold(true);
        v.setCurrentX(intFirstLeft);
        v.setCurrentY(y_ + 200);
        v.Text(QStringLiteral("Category Code: ") + strCATCODE + QStringLiteral("  ") + strCATNAME.trimmed() +
               (bolContinued ? QStringLiteral(" (continued)") : QString()));
        v.setFontBold(false);
        y_ += 200 + 220;
    }
    auto span = [this](int from, int to) {
        int w = 0;
        for (int i = from; i <= to; ++i) w += widths_[size_t(i)];
        return w;
    };
    if (bolPrintRates) {
        int x = intFirstLeft;
        // The spans have to cover cells 0 to 13 without a gap, so that each group ends on a column
        // edge of the row below: 5 to 7 is 3 x 900 = 2700 wide.
        x = qvPrintSmallColHeader(v, x, y_, kLineHeight, span(0, 4), kBlank);
        x = qvPrintSmallColHeader(v, x, y_, kLineHeight, span(5, 7), QStringLiteral("Billing Rate - Single Shift"));
        x = qvPrintSmallColHeader(v, x, y_, kLineHeight, span(8, 10), QStringLiteral("Billing Rate - Double Shift"));
        x = qvPrintSmallColHeader(v, x, y_, kLineHeight, span(11, 11), QStringLiteral("Billing Rate"));
        qvPrintSmallColHeader(v, x, y_, kLineHeight, span(12, 13), kBlank);
        y_ += kLineHeight;
    }
    x_ = intFirstLeft;
    for (int i = 0; i < 14; ++i) {
        if (isRateCell(i) && !bolPrintRates) continue;
        x_ = qvPrintSmallColHeader(v, x_, y_, kLineHeight, widths_[size_t(i)], QString::fromLatin1(kHeadings[i]));
    }
    y_ += kLineHeight;
    bolHeadings = false;
    // Stays set until the next category begins, so headings repeated on a later page of the master
    // list say "(continued)".
    bolContinued = true;
}

// ---- the workbook ---------------------------------------------------------------------------------------

void frmRGTCC02::SSPrintMaster()
{
    if (running() || finished() || bolWriting || bolButtonsGone) return;
    HideReportButtons();
    lblProcess->setCaption(QStringLiteral("Generating Spread Sheet"));
    lblProcess->show();
    rt::workbook::Workbook book;
    wsMaster = &book.addSheet();
    bolWriting = true;
    // A failure reading the tables is shown by the window kit; the window can close all the same.
    struct Writing {
        frmRGTCC02* w;
        // Also runs when reading a table throws, which lets the window close again. The guard is
        // declared after book, so it clears wsMaster before the sheet it points to is destroyed.
        ~Writing()
        {
            w->bolWriting = false;
            w->wsMaster = nullptr;
        }
    } writing{this};
    auto cell = [this](int row, int col, const QString& s) { wsMaster->setCell(row, col, Value(s)); };
    cell(1, 1, kWorkbookName);
    cell(2, 1,
         QStringLiteral("Company Number: ") + qvPadInt(intCONO, 2).trimmed() + QStringLiteral("  ") + strCONAME.trimmed());
    cell(3, 1, QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed());
    for (int c = 0; c < 16; ++c) cell(5, c + 1, QString::fromLatin1(kSheetColumns[c]));
    // Printed as the master list with its rates is: landscape, the column heads on every page.
    wsMaster->setPrintSetup({true, VSPrinter->PaperSize(), 5, 5});
    intSSRow = 6;
    const QString first = qvSeek(rsCATCODES, QStringLiteral("CATCODES"),
                                 {{Value::integer(intCONO), rsCATCODES[QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsCATCODES[QStringLiteral("JOBNO")]}});
    if (qvIsNotBlank(first)) {
        forEachCategory(first, kBlank, [this] {
            bolCategoryDue = true;
            // The turns let the window repaint and take input between rows; bolWriting keeps it
            // from closing meanwhile. The answer is always true, so the workbook walk is not cut
            // short.
            WalkCategoryRates([this](const RateLine& line) { SSWriteRow(line); }, [] {
                doEvents();
                return true; });
            doEvents();
            return true;
        });
    } else {
        // A pair without categories still gets one row, with a message in the description column.
        RateLine line;
        line.cells.fill(kBlank);
        strCATCODE = kBlank;
        strCATNAME = QStringLiteral("Cannot Find Any Category Codes");
        bolCategoryDue = true;
        SSWriteRow(line);
    }
    QString saved;
    const rt::workbook::Result result =
        book.save(strUSERPATH.trimmed() + QStringLiteral("\\") + kWorkbookName + QStringLiteral(".xlsx"), &saved);
    // Writing is over before the result is shown, so the window can be closed from here on whether
    // the save worked or not.
    bolWriting = false;
    if (!result) {
        MsgBox(QStringLiteral("The Spread Sheet could not be Written:\r\n") + result.message(), vbCritical,
               QStringLiteral("Spread Sheet Not Generated"));
        lblProcess->setCaption(QStringLiteral("Spread Sheet NOT Generated."));
    } else {
        strSSPath = saved;
        qvShowWorkbookSaved(saved);
        lblProcess->setCaption(QStringLiteral("Spread Sheet Generated."));
    }
    cmdBegin->hide();
    CmdExit->setFocus();
}

void frmRGTCC02::SSWriteRow(const RateLine& line)
{
    // Only the first line of a category carries its code and name; the rows below leave columns 1
    // and 2 empty.
    if (bolCategoryDue) {
        wsMaster->setCell(intSSRow, 1, Value(strCATCODE));
        wsMaster->setCell(intSSRow, 2, Value(strCATNAME));
        bolCategoryDue = false;
    }
    // Rates are handed over as their printed text, which the spreadsheet takes as numbers (a rate
    // of 0 is a blank); codes and descriptions stay text.
    for (int i = 0; i < 14; ++i) {
        // Cells 0 to 13 go to columns 3 to 16, behind the two category columns.
        const QString& text = line.cells[size_t(i)];
        if (isRateCell(i))
            wsMaster->setEntry(intSSRow, 3 + i, text);
        else
            wsMaster->setCell(intSSRow, 3 + i, Value(text));
    }
    ++intSSRow;
}
