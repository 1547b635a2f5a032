/*
 * Adapts the cost code summary window to a date range: a job and two dates are picked in one
 * selector, and each date must lead to a period ending before the report can go on. Settings fill
 * the selector, the selector's choices come back into the strRpt members, and CheckRange() turns
 * those dates into the texts, keys and period tags. SaveSettings() and FillSelection() use these
 * texts and keys, so they rely on CheckRange() having run on the current choice.
 */
#include "reports/frmRGTEBS02.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS02::frmRGTEBS02(QWidget* parent) : CostCodeSummaryWindow(QStringLiteral("frmRGTEBS02"), parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets by Cost Codes - Date Range"));
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    // The callback copies the raw choices only. The formatted texts and keys still belong to the
    // earlier dates until CheckRange() derives them again.
    adoptSelector(bwCoJobDateRange1, [this] {
        intRptCONO = bwCoJobDateRange1->SelectedCONO();
        strRptJOBNO = bwCoJobDateRange1->SelectedJOBNO();
        strRptBDATE = bwCoJobDateRange1->SelectedBDATE();
        strRptEDATE = bwCoJobDateRange1->SelectedEDATE();
    });
    setTabOrder({bwCoJobDateRange1, cboLCCG[0], cboLCCG[1], cboLCCG[2], cmdBegin, CmdExit});
}

void frmRGTEBS02::Report_Load()
{
    // The title follows the same flag that SheetVariant() passes on to the sheets.
    if (bolInHouseRate) setCaption(QStringLiteral("Equipment Usage Summary Sheets by Cost Codes - Date Range"));
    strOrientation = QStringLiteral("P");
    CostCodeSummaryWindow::Report_Load();
}

// The dates are checked only once the job is valid.
bool frmRGTEBS02::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTEBS02::selector() const { return bwCoJobDateRange1; }

void frmRGTEBS02::ReadRangeSettings()
{
    readCommonSettings();
    dtmBDATE = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("BDATE")).toDate();
    dtmEDATE = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("EDATE")).toDate();
    readLevelSettings();
    // Each saved date goes through three forms: the MM/dd/yyyy text, the formatted text shown in
    // the selector, and the key made from that text.
    strRptBDATE = dtmBDATE.date().toString(QStringLiteral("MM/dd/yyyy"));
    strRptEDATE = dtmEDATE.date().toString(QStringLiteral("MM/dd/yyyy"));
    strBDateText = qvFormatDate(strRptBDATE, 0, 0);
    strBDateKey = qvMakeDateKey(strBDateText, 0, QString());
    strEDateText = qvFormatDate(strRptEDATE, 0, 0);
    strEDateKey = qvMakeDateKey(strEDateText, 0, QString());
    bwCoJobDateRange1->setDataPath(strDATAPATH);
    bwCoJobDateRange1->setSelectedCONO(intRptCONO);
    bwCoJobDateRange1->setSelectedJOBNO(strRptJOBNO);
    bwCoJobDateRange1->setSelectedBDATE(strBDateText);
    bwCoJobDateRange1->setSelectedEDATE(strEDateText);
    // 0 stands for no period ending; CheckRange() fills both tags.
    intRptFPETAG = 0;
    intRptLPETAG = 0;
}

// Looks for a period ending on the date itself, then on each of the next 13 days, and returns its
// tag or 0. With an ending on 03/10/2024, the date 03/04/2024 finds it on the seventh try; an
// ending 14 days ahead is not found. The text and key handed back are those of the given date, not
// of the ending.
std::int16_t frmRGTEBS02::MapToPeriodEnding(const QString& date, QString& text, QString& key)
{
    text = qvFormatDate(date, 0, 0);
    key = qvMakeDateKey(text, 0, QString());
    // A text that is no date has no period ending either.
    QDate day = qvDateFromText(text);
    if (!day.isValid()) return 0;
    for (int candidate = 1; candidate < 15; ++candidate) {
        const QString found = qvSeek(rsPELIST, QStringLiteral("PELIST"),
                                     {{Value(day.toString(QStringLiteral("yyyyMMdd"))), rsPELIST[QStringLiteral("LDATE")]}});
        // A successful seek leaves rsPELIST on the record found, so its tag can be read directly.
        // A Null tag becomes 0 and counts as not found.
        if (qvIsNotBlank(found)) return qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
        day = day.addDays(1);
    }
    return 0;
}

bool frmRGTEBS02::CheckRange()
{
    QString message;
    intRptFPETAG = MapToPeriodEnding(strRptBDATE, strBDateText, strBDateKey);
    if (intRptFPETAG == 0) {
        message = QStringLiteral("Cannot Find a Period Ending Date for Beginning date: ") + strRptBDATE.trimmed();
    } else {
        // The ending date is looked up only when the beginning date has a period, so at most one
        // message is shown.
        intRptLPETAG = MapToPeriodEnding(strRptEDATE, strEDateText, strEDateKey);
        if (intRptLPETAG == 0)
            message = QStringLiteral("Cannot Find a Period Ending Date for Ending date: ") + strRptEDATE.trimmed();
    }
    if (message.isEmpty()) return true;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void frmRGTEBS02::SaveSettings()
{
    // The dates come from the formatted texts and are saved under the names ReadRangeSettings()
    // reads, so the next opening offers the same range.
    dtmBDATE = rt::db::DateTime::fromDate(qvDateFromText(strBDateText));
    dtmEDATE = rt::db::DateTime::fromDate(qvDateFromText(strEDateText));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("CONOPAIR"), Value::integer(intRptCONO));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("JOBNOPAIR"), Value(strRptJOBNO));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("BDATE"), Value(dtmBDATE));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("EDATE"), Value(dtmEDATE));
    saveLevelSettings();
}

void frmRGTEBS02::FillSelection(rt::reports::Selection& sel)
{
    // The selection is bounded by the chosen dates themselves, not by the period endings found for
    // them.
    sel.beginKey = strBDateKey;
    sel.endKey = strEDateKey;
    sel.periodLine = QStringLiteral("From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText;
}

rt::reports::Variant frmRGTEBS02::SheetVariant() const
{
    rt::reports::Variant v;
    v.dateRange = true;
    v.inHouse = bolInHouseRate;
    return v;
}
