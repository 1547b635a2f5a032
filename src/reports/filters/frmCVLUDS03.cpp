/*
 * Prints one of two reports on cost-code filters: a two-column list of the UDSLIST rows of a
 * company and job, or the tree of one filter as boxes indented by level. A button click stores the
 * choice in bolOutline and starts the run, and Report_Run branches on it. The outline recurses
 * through the UDSLEVEL tables, each level on its own recordset, while y_, firstMark_, lastMark_
 * and bolHeadingDue carry the page position from box to box. Page headings wait until there is
 * something to print under them, so a full last page brings no empty one after it.
 */
#include "reports/filters/frmCVLUDS03.h"

#include "kinds/looks.h"
#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/codelookups.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "reports/filters/filtertree.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

// Compared with y_ after a row or box has been drawn, so the last one on a page may start just
// short of 14200 and end below it: a box begun at 14190 reaches 14490.
constexpr int kUDS03PageLimit = 14200;
constexpr int kUDS03RowHeight = 250;
constexpr int kCodeWidth = 1800;
constexpr int kDescWidth = 5000;
constexpr int kBoxLeft = 2000;   // level 1; each level 400 further right
constexpr int kBoxWidth = 5000;
constexpr int kBoxHeight = 300;
constexpr int kBoxGap = 100;
constexpr int kFirstBoxTop = 4200;

// Gives 2000, 2400 and 2800 for levels 1 to 3. The connector lines then stand at 1800, 2200 and
// 2600, so the line of a child level falls under its parent's box.
int boxLeft(int level) { return kBoxLeft + 400 * (level - 1); }
int connectorX(int level) { return boxLeft(level) - 200; }

// The letter becomes part of a table name (CCALIST and so on), so this test must come before the
// table is opened; a blank marks a level without a group.
bool isGroupUDS03(const QString& letter)
{
    return letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C");
}

}   // namespace

frmCVLUDS03::frmCVLUDS03(QWidget* parent) : ReportForm(QStringLiteral("frmCVLUDS03"), parent)
{
    setCaption(QStringLiteral("Print Super Costcode Filter Codes"));
    setClientSize(9600, 7020);
    setBackColor(this, RGB(192, 255, 192));
    addReportControls({120, 120, 9360, 5775}, {120, 6060, 4200, 270}, {7560, 6540, 900, 360},
                      {8580, 6540, 900, 360});
    setBackColor(lblProcess, kWhite);
    cmdPrintList = addButton(QStringLiteral("cmdPrintList"), {4440, 6060, 2640, 360},
                             QStringLiteral("Print a &List of SCF Items"));
    cmdPrintStructure = addButton(QStringLiteral("cmdPrintStructure"), {4440, 6480, 2640, 360},
                                  QStringLiteral("Print a SCF &Outline"));
    connect(cmdPrintList, &QPushButton::clicked, this, [this] { cmdPrint_Click(false); });
    connect(cmdPrintStructure, &QPushButton::clicked, this, [this] { cmdPrint_Click(true); });
    setOnePrintout(true);
}

void frmCVLUDS03::Report_Load()
{
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
    // Set before the tables are opened, so Report_Unload closes the database whichever of them got
    // opened. The rsCC lists stay empty here, because their letters come from the filter being
    // outlined.
    bolLoaded = true;
    rsUDSLIST = dbMAIN.openRecordset(QStringLiteral("UDSLIST"));
    for (int n = 0; n < 3; ++n) rsLevel[size_t(n)] = dbMAIN.openRecordset(QStringLiteral("UDSLEVEL%1").arg(n + 1));
}

// Lets go of the recordsets before closing the database they came from. Clearing bolLoaded keeps a
// second call from closing twice and turns away later print clicks.
void frmCVLUDS03::Report_Unload()
{
    rsUDSLIST = Recordset();
    for (auto& rs : rsLevel) rs = Recordset();
    for (auto& rs : rsCC) rs = Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolLoaded = false;
}

// Each printout calls this only after startDocument has succeeded, so a refused start leaves the
// buttons as they were.
void frmCVLUDS03::hideChoices()
{
    cmdPrintList->setVisible(false);
    cmdPrintStructure->setVisible(false);
}

void frmCVLUDS03::Report_AfterResize()
{
    hideChoices();
}

void frmCVLUDS03::cmdPrint_Click(bool outline)
{
    if (running() || finished() || !bolLoaded) return;
    // Only the outline needs a current filter, because it goes to the bookmarked UDSLIST row. The
    // field's default of a single blank counts as none.
    if (outline && qvIsBlank(strUDSBookmark)) {
        MsgBox(QStringLiteral(
                   "In Order to Print a UDS Outline First Move\r\nto the Desired Item and then Click on 'Print'"),
               vbInformation, QStringLiteral("No Current Item"));
        return;
    }
    // Must be stored before the run starts: Report_Run takes no argument and reads the choice from
    // here.
    bolOutline = outline;
    runPrintout();
}

void frmCVLUDS03::Report_Run()
{
    if (bolOutline)
        PrintFilterOutline();
    else
        PrintFilterList();
}

// ---- page tops ---------------------------------------------------------------------------------

void frmCVLUDS03::PrintTitleBlock(const QString& title)
{
    ReportControl& v = *VSPrinter;
    rt::kinds::titledPage(v, bolPageStarted, strModuleTitle, title, strCONAME, 800, true);
    v.setFontSize(16);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1300);
    v.Text(title);
    v.setFontSize(12);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1800);
    v.Text(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed());
    v.setTextAlign(rt::report::taLeftTop);
    v.setCurrentX(v.MarginLeft());
    // PrintFilterList reads this position back and puts its column heads 400 lower, at 2600;
    // moving it moves the whole list.
    v.setCurrentY(2200);
    v.setFontBold(false);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
}

void frmCVLUDS03::PrintOutlineHeading()
{
    ReportControl& v = *VSPrinter;
    PrintTitleBlock(QStringLiteral("Super Costcode Filter CodeOutline"));
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(10);
    v.setFontBold(true);
    const QString lines[] = {
        QStringLiteral("             SCF Code: ") + strUDSCODE.trimmed() + QStringLiteral(" - ") + strUDSNAME.trimmed(),
        QStringLiteral("Level 1 Cost Code: ") + strLevelLabel[0],
        QStringLiteral("Level 2 Cost Code: ") + strLevelLabel[1],
        QStringLiteral("Level 3 Cost Code: ") + strLevelLabel[2],
    };
    // The lines fall at 2600, 2900, 3200 and 3500, clear of the first box at 4200.
    int y = 2600;
    for (const QString& line : lines) {
        v.setCurrentX(v.MarginLeft() + 1000);
        v.setCurrentY(y);
        v.Text(line);
        y += 300;
    }
    v.setCurrentX(v.MarginLeft());
    v.setFontSize(8);   // the boxes are written in Arial 8 bold
    y_ = kFirstBoxTop;
    // A connector still open from the page before starts again at the top of the box area; a level
    // whose first box comes later gets its own mark in DrawLevelBox.
    firstMark_.fill(kFirstBoxTop);
    lastMark_.fill(kFirstBoxTop);
    bolHeadingDue = false;
}

// ---- the list ----------------------------------------------------------------------------------

void frmCVLUDS03::PrintFilterList()
{
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    strModuleTitle = cvlModuleName(strMODULEID);
    hideChoices();
    bolPageStarted = false;
    bolHeadingDue = true;
    // The same keys find the first row and end the loop, which stops as soon as the current row
    // belongs to another company or job.
    const KeyList keys{{Value::integer(intCONO), rsUDSLIST[QStringLiteral("CONO")]},
                       {Value(strJOBNO), rsUDSLIST[QStringLiteral("JOBNO")]}};
    const int left = v.MarginLeft() + 2000;
    if (qvIsNotBlank(qvSeek(rsUDSLIST, QStringLiteral("UDSLIST"), keys))) {
        while (bolContinue && qvInbounds(rsUDSLIST, keys)) {
            if (bolHeadingDue) {
                PrintTitleBlock(QStringLiteral("Super Costcode Filters"));
                y_ = v.CurrentY() + 400;
                const int next = qvPrintColHeader(v, left, y_, kUDS03RowHeight, kCodeWidth, QStringLiteral("SCF Code"));
                qvPrintColHeader(v, next, y_, kUDS03RowHeight, kDescWidth, QStringLiteral("Description"));
                y_ += kUDS03RowHeight;
                bolHeadingDue = false;
            }
            const int next = qvPrintCell(v, left, y_, kUDS03RowHeight, kCodeWidth,
                                         qvNullCheck(rsUDSLIST[QStringLiteral("UDSCODE")]).toString());
            qvPrintCell(v, next, y_, kUDS03RowHeight, kDescWidth,
                        qvNullCheck(rsUDSLIST[QStringLiteral("UDSNAME")]).toString());
            y_ += kUDS03RowHeight;
            // Only asks for a heading; the next row, if there is one, prints it. Rows start at
            // 2850, so the 46th brings y_ to 14350 and closes the page.
            if (y_ >= kUDS03PageLimit) bolHeadingDue = true;
            rsUDSLIST.moveNext();
            if (!nextRow()) break;
        }
    }
    endDocument();
}

// ---- the outline -------------------------------------------------------------------------------

void frmCVLUDS03::PrintFilterOutline()
{
    if (!startDocument()) return;
    strModuleTitle = cvlModuleName(strMODULEID);
    hideChoices();
    bolPageStarted = false;
    bolHeadingDue = true;
    firstMark_.fill(0);
    lastMark_.fill(0);
    rsUDSLIST.setBookmark(strUDSBookmark);
    strUDSCODE = qvNullCheck(rsUDSLIST[QStringLiteral("UDSCODE")]).toString();
    strUDSNAME = qvNullCheck(rsUDSLIST[QStringLiteral("UDSNAME")]).toString();
    const std::int32_t tag = qvNullCheck(rsUDSLIST[QStringLiteral("UDSTAG")]).toLong();
    for (int n = 0; n < 3; ++n) {
        QString letter = qvNullCheck(rsUDSLIST[QStringLiteral("CCGL%1").arg(n + 1)]).toString().left(1);
        if (letter.isEmpty()) letter = QStringLiteral(" ");
        strCCGL[size_t(n)] = letter;
        strLevelLabel[size_t(n)] = cvlCCGroupLabel(letter, strCCNAMEA, strCCNAMEB, strCCNAMEC);
        // A level without a group gets an empty recordset, which FindLevelCodeText never touches
        // because it makes the same letter test first.
        rsCC[size_t(n)] = isGroupUDS03(letter)
                              ? dbMAIN.openRecordset(QStringLiteral("CC") + letter + QStringLiteral("LIST"))
                              : Recordset();
    }
    PrintLevelRows(1, tag);
    endDocument();
}

// Reads the row on which the level's recordset stands, so it must be called before that recordset
// moves on. A level without a group gets the fixed undefined text and no lookup.
QString frmCVLUDS03::FindLevelCodeText(int level)
{
    const QString& letter = strCCGL[size_t(level - 1)];
    if (!isGroupUDS03(letter)) return QStringLiteral(" ") + QStringLiteral("   ") + rt::reports::kUndefinedLevel;
    const QString code = qvNullCheck(rsLevel[size_t(level - 1)][QStringLiteral("COSTCODE")]).toString();
    return code + QStringLiteral("   ") + cvlFindCCDESC(rsCC[size_t(level - 1)], letter, intCONO, strJOBNO, code);
}

// Walks the tree depth first. The owner is the filter's UDSTAG at level 1 and the parent row's
// UDSDTAG below that; the depth ends at level 3.
void frmCVLUDS03::PrintLevelRows(int level, std::int32_t owner)
{
    ReportControl& v = *VSPrinter;
    Recordset& rs = rsLevel[size_t(level - 1)];
    const KeyList keys{{Value::longValue(owner), rs[QStringLiteral("OWNERTAG")]}};
    if (qvIsBlank(qvSeek(rs, QStringLiteral("UDSLEVEL%1").arg(level), keys))) {
        // With no level 1 row no box would ever call for the heading, so it is printed here with a
        // note at 4400. An empty deeper level just means a box without children.
        if (level == 1) {
            PrintOutlineHeading();
            v.setCurrentX(v.MarginLeft() + 1000);
            v.setCurrentY(3800 + 2 * 300);
            v.Text(rt::reports::kNoDetailBelow);
        }
        return;
    }
    bool first = true;
    while (bolContinue && qvInbounds(rs, keys)) {
        if (bolHeadingDue) PrintOutlineHeading();
        DrawLevelBox(level, first, FindLevelCodeText(level));
        first = false;
        // The children stand right below their parent.
        if (level < 3) {
            // The recursion works on the next level's recordset; the bookmark makes sure this one
            // is back on the parent row before moveNext.
            const QString here = rs.bookmark();
            PrintLevelRows(level + 1, qvNullCheck(rs[QStringLiteral("UDSDTAG")]).toLong());
            rs.setBookmark(here);
        }
        if (y_ >= kUDS03PageLimit) {
            // The page ends here: every line still open is cut at the break; the next page's
            // heading starts them again at the first box top.
            bolHeadingDue = true;
            for (int l = 1; l <= level; ++l) v.DrawLine(connectorX(l), firstMark_[size_t(l - 1)], connectorX(l), y_);
        }
        rs.moveNext();
        if (!nextRow()) break;
    }
    v.DrawLine(connectorX(level), firstMark_[size_t(level - 1)], connectorX(level), lastMark_[size_t(level - 1)]);
}

// Draws one box with its stub and moves y_ to the next place. A level 1 box at 4200 spans 4200 to
// 4500, has its stub at 4350 and leaves y_ at 4600; a first child drawn there hangs by a line from
// 4500 to 4750.
void frmCVLUDS03::DrawLevelBox(int level, bool first, const QString& text)
{
    ReportControl& v = *VSPrinter;
    const int x = boxLeft(level);
    const size_t l = size_t(level - 1);
    if (first) firstMark_[l] = y_ + kBoxHeight / 2;
    v.setBrushStyle(0);
    v.setBrushColor(RGB(240, 240, 240));
    v.setPenWidth(5);
    v.DrawRectangle(x, y_, x + kBoxWidth, y_ + kBoxHeight);
    v.DrawLine(x - 200, y_ + kBoxHeight / 2, x, y_ + kBoxHeight / 2);
    v.setCurrentX(x + 50);
    v.setCurrentY(y_ + 40);
    v.Text(text);
    // A first child hangs from the lower edge of the box just above it.
    if (first && level > 1) v.DrawLine(x - 200, y_ - kBoxGap, x - 200, firstMark_[l]);
    // Overwritten by each box, so when the level ends it holds the middle of its last box, where
    // PrintLevelRows stops the connector.
    lastMark_[l] = y_ + kBoxHeight / 2;
    y_ += kBoxHeight + kBoxGap;
}
