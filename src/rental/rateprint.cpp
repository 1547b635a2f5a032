#include "rental/rateprint.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/raterules.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "print/qvprint.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::rental;

namespace {

const QString kModule = QStringLiteral("Rigtally");
constexpr int kLineHeight = 250;
constexpr int kIndent = 100;
constexpr int kPageLimit = 10720;
constexpr int kFirstLine = 3600;
constexpr int kWidths[11] = {1000, 4000, 1200, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};

}  // namespace

RateReportWindow::RateReportWindow(const QString& name, const RateKind& kind) : ReportForm(name), kind_(kind)
{
    setCaption(QStringLiteral("Print Rental Agreement Rates - ") + kind.suffix);
    strReportTitle = QStringLiteral("Rental Agreement Rates - ") + kind.suffix;
    setClientSize(10410, 6285);
    addReportControls({240, 90, 9900, 4995}, {225, 5265, 5460, 255}, {8325, 5745, 900, 360}, {9315, 5745, 855, 360});
    strOrientation = QStringLiteral("L");
}

void RateReportWindow::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsEQUIPMENT = db.openRecordset(QStringLiteral("EQUIPMENT"));
    rsRates = db.openRecordset(kind_.rateTable);
    rsChanges = db.openRecordset(kind_.changeTable);
    bolOpen = true;
}

void RateReportWindow::Report_Unload()
{
    rsEQUIPMENT = rsRates = rsChanges = Recordset();
    if (bolOpen) wksCVLRGT.close();
    bolOpen = false;
}

void RateReportWindow::PrintRateReport()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    bolHeadingDue = true;
    bolPageStarted = false;
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    if (rsEQUIPMENT.recordCount() > 0) {
        rsEQUIPMENT.moveFirst();
        while (qvInbounds(rsEQUIPMENT)) {
            lngEQTAG = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
            strEQNO = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString();
            strRNAME = qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
            PrintEquipmentRates();
            rsEQUIPMENT.moveNext();
            if (!nextRow()) break;
        }
    }
    endDocument();
}

void RateReportWindow::takeRates(Recordset& rs)
{
    // Bounded: a site with ever-new rates keeps no more than a few thousand texts.
    if (rateTexts_.size() > 4096) rateTexts_.clear();
    for (int k = 0; k < 8; ++k) {
        const float rate = float(qvNullCheck(rs[kRateFields[size_t(k)]]).toDouble());
        auto it = rateTexts_.constFind(std::bit_cast<std::uint32_t>(rate));
        if (it == rateTexts_.constEnd())
            it = rateTexts_.insert(std::bit_cast<std::uint32_t>(rate),
                                   formatRate(rate, QStringLiteral("###,###.00")) + QStringLiteral(" "));
        strRates[size_t(k)] = *it;
    }
}

void RateReportWindow::PrintEquipmentRates()
{
    KeyList keys;
    QString index;
    if (kind_.customer) {
        index = QStringLiteral("RGTRARCBEQTAG");
        keys = {{Value::integer(intCONO), rsRates[QStringLiteral("CONO")]},
                {strJOBNO, rsRates[QStringLiteral("JOBNO")]},
                {Value::longValue(lngCUSTAG), rsRates[QStringLiteral("CUSTAG")]},
                {Value::longValue(lngEQTAG), rsRates[QStringLiteral("EQTAG")]}};
    } else {
        index = QStringLiteral("RGTRARDBLIST");
        keys = {{Value::longValue(lngEQTAG), rsRates[QStringLiteral("EQTAG")]},
                {Value::integer(intCONO), rsRates[QStringLiteral("CONO")]},
                {strJOBNO, rsRates[QStringLiteral("JOBNO")]}};
    }
    if (qvIsBlank(qvSeek(rsRates, index, keys))) return;
    strDate = QStringLiteral("<Default>");
    takeRates(rsRates);
    PrintRateLine(true);
    const std::int32_t rateTag = qvNullCheck(rsRates[QStringLiteral("RATETAG")]).toLong();
    const KeyList changeKeys{{Value::longValue(rateTag), rsChanges[QStringLiteral("RATETAG")]}};
    if (qvIsBlank(qvSeek(rsChanges, kind_.changeTable, changeKeys))) return;
    while (qvInbounds(rsChanges, changeKeys)) {
        strDate = qvNullCheck(rsChanges[QStringLiteral("FDATE")]).toString();
        takeRates(rsChanges);
        PrintRateLine(false);
        rsChanges.moveNext();
        if (!nextRow()) break;
    }
}

void RateReportWindow::PrintRateLine(bool firstLine)
{
    if (bolHeadingDue) PrintPageHeading();
    ReportControl& v = *VSPrinter;
    const QString blank = QStringLiteral(" ");
    const QString texts[3] = {firstLine ? strEQNO : blank, firstLine ? strRNAME : blank, strDate};
    x_ = v.MarginLeft() + kIndent;
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[0], texts[0], true);
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[1], texts[1]);
    x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[2], texts[2], true);
    for (int k = 0; k < 8; ++k) x_ = qvPrintCell(v, x_, y_, kLineHeight, kWidths[3 + k], strRates[size_t(k)], false, false, true);
    y_ += kLineHeight;
    if (y_ >= kPageLimit) bolHeadingDue = true;
}

void RateReportWindow::PrintPageHeading()
{
    ReportControl& v = *VSPrinter;
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, kModule, strReportTitle, true, true, true, 0);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setFontBold(true);
    v.setTextAlign(rt::report::taCenterTop);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1000);
    v.Text(strCONAME);
    v.setFontSize(14);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(1700);
    v.Text(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed());
    v.setFontSize(16);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(2300);
    v.Text(strReportTitle);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(3100);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    v.setTextAlign(rt::report::taLeftTop);
    const QString blank = QStringLiteral(" ");
    int x = v.MarginLeft() + kIndent;
    for (const auto& [text, width] : {std::pair{blank, 1000}, {blank, 4000}, {blank, 1200},
                                      {QStringLiteral("12 Hour Day"), 3000}, {QStringLiteral("24 Hour Day"), 3000},
                                      {QStringLiteral("Internal Rates"), 2000}})
        x = qvPrintColHeader(v, x, 3100, kLineHeight, width, text);
    x = v.MarginLeft() + kIndent;
    const char* const heads[11] = {"Eq. No.", "Description", "As of Date", "Daily", "Weekly", "Monthly",
                                   "Daily", "Weekly", "Monthly", "12 Hour", "24 Hour"};
    for (int c = 0; c < 11; ++c) x = qvPrintColHeader(v, x, 3350, kLineHeight, kWidths[c], QString::fromLatin1(heads[c]));
    y_ = kFirstLine;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()).rightJustified(4, u' '));
    bolHeadingDue = false;
    bolPageStarted = true;
}
