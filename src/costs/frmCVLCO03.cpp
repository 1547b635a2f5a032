/*
 * Draws a four-column table of companies on the report control, row by row. Report_Load opens the
 * recordset that Report_Run reads, so it must come first, and Report_Unload lets go of it again.
 * The drawing state is shared by Report_Run and PrintCompanyListHeader: x_ and y_ hold the pen
 * position, and bolHeaderNeeded asks for a new page heading before the next company is drawn.
 */
#include "costs/frmCVLCO03.h"

#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"

using rt::report::ReportControl;

namespace {

constexpr int kRowHeight = 250;
// The sum of the widths in kColumns: 1500 + 3800 + 4000 + 3000. If a column width changes, this
// must change with it, or the table is no longer centred.
constexpr int kTableWidth = 12300;
const QString kTitle = QStringLiteral("Company Numbers");

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"Co. Number", 1500}, {"Commpany Name", 3800}, {"Address", 4000}, {"City/State/Zip", 3000}};

}   // namespace

frmCVLCO03::frmCVLCO03(QWidget* parent) : ReportForm(QStringLiteral("frmCVLCO03"), parent)
{
    setCaption(QStringLiteral("Print Company Numbers"));
    setClientSize(11520, 7200);
    addReportControls({120, 120, 11280, 6240}, {240, 6555, 6000, 270}, {9000, 6480, 1095, 375},
                      {10200, 6480, 1095, 375});
    setOnePrintout(true);
}

void frmCVLCO03::Report_Load()
{
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
    rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
    // Set after the three opens, so Report_Unload closes nothing if one of them threw.
    bolLoaded = true;
    strOrientation = QStringLiteral("L");
    runPrintout();
}

void frmCVLCO03::Report_Unload()
{
    // The recordset is released before the database it came from is closed.
    rsCOLIST = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolLoaded = false;
}

void frmCVLCO03::Report_Run()
{
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    const int pageLimit = qvRound(v.PageHeight() - 1200.0);
    // Half the width left over goes to the left of the table. A page 15300 wide gives (15300 -
    // 1000 - 12300) / 2 = 1000.
    intTableOffset = qvRound((v.PageWidth() - 1000.0 - kTableWidth) / 2.0);
    bolHeaderNeeded = true;
    bolPageStarted = false;
    strModuleTitle = cvlModuleName(strMODULEID);

    auto row = [&](const QString& number, const QString& name, const QString& address, const QString& city) {
        x_ = v.MarginLeft() + intTableOffset;
        const QString cells[] = {number, name, address, city};
        for (int c = 0; c < 4; ++c)
            x_ = qvPrintCell(v, x_, y_, kRowHeight, kColumns[c].width, cells[c], c == 3);
        y_ += kRowHeight;
    };
    if (rsCOLIST.recordCount() == 0) {
        // The heading comes first even for an empty list, because it sets the y_ the message row
        // is drawn at.
        PrintCompanyListHeader();
        row(QStringLiteral(" "), QStringLiteral("No Company Numbers Found."), QStringLiteral(" "), QStringLiteral(" "));
    } else {
        rsCOLIST.setIndex(QStringLiteral("CONO"));
        rsCOLIST.moveFirst();
        while (qvInbounds(rsCOLIST)) {
            auto text = [this](const char* f) { return qvNullCheck(rsCOLIST[QString::fromLatin1(f)]).toString(); };
            const auto cono = std::int16_t(qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toLong());
            const QString address2 = text("ADDRESS2");
            // No city, no comma before the state.
            const QString cityName = text("CITY").trimmed();
            // For example "Reno", "NV", "89501" and "1234" give "Reno, NV 89501 1234"; without the
            // city the text starts at "NV".
            const QString city = cityName + (cityName.isEmpty() ? QString() : QStringLiteral(", ")) + text("State") +
                                 QStringLiteral(" ") + text("ZIP") + QStringLiteral(" ") + text("PLUS4");
            if (bolHeaderNeeded) PrintCompanyListHeader();
            row(qvPadInt(cono, 2), text("CONAME"), text("ADDRESS1"), city);
            if (qvIsNotBlank(address2)) row(QString(), QString(), address2, QString());
            // Tested after both rows of a company, so its second address line stays on the same
            // page. The heading waits for the next company, so a full last page is not followed by
            // one with only a heading.
            if (y_ >= pageLimit) bolHeaderNeeded = true;
            // A false result ends the list early, but endDocument still runs.
            if (!nextRow()) break;
            rsCOLIST.moveNext();
        }
    }
    endDocument();
}

void frmCVLCO03::PrintCompanyListHeader()
{
    ReportControl& v = *VSPrinter;
    rt::kinds::titledPage(v, bolPageStarted, strModuleTitle, kTitle, kTitle, 1000, false);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(2000);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    y_ = v.CurrentY();
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    x_ = v.MarginLeft() + intTableOffset;
    for (const Column& c : kColumns)
        x_ = qvPrintColHeader(v, x_, y_, kRowHeight, c.width, QString::fromLatin1(c.heading));
    y_ += kRowHeight;
    bolHeaderNeeded = false;
}
