/*
 * Carries a revenue report from opening its databases to printing the closing total, leaving the
 * choice and grouping of orders to a derived class. Begin passes through Report_Validate, which
 * fixes the date texts and keys, and then Report_Run, which calls RunReport. That walk can use
 * walkOrders, whose callback receives plain Order copies to print with PrintRevenueLine. Printing
 * is driven by shared state: lngY is the next row's position, and bolHeadingDue makes the next
 * printed line start a page first. The closing total holds only what was passed to addToTotals.
 */
#include "reports/frame/revenuereport.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/db/paths.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;

namespace {

const QString kRevenueTitle = QStringLiteral("Repair Order Revenue Report");
const QString kAmount = QStringLiteral("##,###,###.00");
// Rows read under one read lock before they are drawn.
constexpr int kBatch = 256;

}   // namespace

RevenueReport::RevenueReport(const QString& name, const QString& caption, const std::array<int, 10>& widths, int top)
    : ReportForm(name), widths_(widths)
{
    closesDuringRun_ = true;
    setCaption(caption);
    // Everything below the selector moves with top: with top at 1700 the report control spans 1700
    // to 7600 and the window is 8700 high. The control's left edge of 120 plus its width of 11760
    // leaves another 120 free on the right.
    setClientSize(12000, top + 7000);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 10800, 1500});
    addReportControls({120, top, 11760, 5900}, {120, top + 6300, 7000, 255}, {9360, top + 6000, 1095, 375},
                      {10785, top + 6000, 1095, 375});
    // Takes the same rectangle as the second one passed to addReportControls, so a change of place
    // must be made in both.
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, top + 6300, 7000, 255});
    setProgressBar(ProgressBar1);
    strOrientation = QStringLiteral("L");
    onGotFocus(bwCoJobDateRange1, [this] {
        if (!bolRunning && !bolFinished && bwCoJobDateRange1->isVisible()) bwCoJobDateRange1->setActive(true);
    });
    // Only the raw selector values are taken here; the date texts and keys derived from them stay
    // as they were until Report_Validate calls normaliseDates. The names come last because their
    // seek uses the company and job just copied.
    onLostFocus(bwCoJobDateRange1, [this] {
        intCONO = bwCoJobDateRange1->SelectedCONO();
        strJOBNO = bwCoJobDateRange1->SelectedJOBNO();
        strBDATE = bwCoJobDateRange1->SelectedBDATE();
        strEDATE = bwCoJobDateRange1->SelectedEDATE();
        bwCoJobDateRange1->setActive(false);
        ShowCoJobNames();
    });
}

// ---- load and unload -------------------------------------------------------------------------------

void RevenueReport::Report_Load()
{
    // Stays false until the load has run to its end, so Report_Unload closes the databases only
    // after a complete load.
    bolDatabasesOpened = false;
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
    rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
    rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));

    auto setting = [this](const char* key) {
        return cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key));
    };
    intCONO = setting("CONOPAIR").toInteger();
    strJOBNO = cvlSiteJobNumber(strDATAPATH, setting("JOBNOPAIR").toString());
    strBDATE = setting("BDATE").toDate().date().toString(QStringLiteral("MM/dd/yyyy"));
    strEDATE = setting("EDATE").toDate().date().toString(QStringLiteral("MM/dd/yyyy"));
    // Must come before the selector is filled, since the selector is given the normalised texts
    // and not strBDATE and strEDATE.
    normaliseDates();
    bwCoJobDateRange1->setDataPath(strDATAPATH);
    bwCoJobDateRange1->setSelectedCONO(intCONO);
    bwCoJobDateRange1->setSelectedJOBNO(strJOBNO);
    bwCoJobDateRange1->setSelectedBDATE(strBDateText);
    bwCoJobDateRange1->setSelectedEDATE(strEDateText);
    // The hook runs with the recordsets open and the selector filled, but the company and job
    // names are not looked up yet.
    LoadSelection();
    ShowCoJobNames();
    bolDatabasesOpened = true;
}

void RevenueReport::Report_Unload()
{
    // The recordsets are let go before their databases, and each database is closed before its
    // workspace. This step does not depend on the flag, so it also clears up after a partial load.
    for (Recordset* rs : {&rsCOLIST, &rsJOBLIST, &rsCUSTOMERS, &rsRGTROLIST, &rsROTYPES, &rsRGTSETTINGS})
        *rs = Recordset();
    if (bolDatabasesOpened) {
        dbMAIN.close();
        wksMAIN.close();
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolDatabasesOpened = false;
}

void RevenueReport::ShowCoJobNames()
{
    // A blank result from qvSeek means no such record. Without a company the job is not sought,
    // and both names become blank; after a hit the name is read from the record the seek stopped
    // on.
    const QString co = qvSeek(rsCOLIST, QStringLiteral("CONO"),
                              {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
    if (qvIsBlank(co)) {
        strCONAME = strJOBNAME = kBlank;
        return;
    }
    strCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
    const QString job = qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                               {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}});
    // The message takes the place of the job name, so it also appears in the page heading if the
    // report is run.
    strJOBNAME = qvIsBlank(job) ? QStringLiteral("Cannot Find Job Number in Database.")
                                : qvNullCheck(rsJOBLIST[QStringLiteral("JOBNAME")]).toString();
}

void RevenueReport::normaliseDates()
{
    // The keys are built from the normalised texts, so each text must be set before its key. A
    // start date of March 5, 2024 gives the text 03/05/2024 and the key 20240305, which walkOrders
    // compares as a string.
    strBDateText = qvFormatDate(strBDATE, 0, 0);
    strBDateKey = qvMakeDateKey(strBDateText, 0, QString());
    strEDateText = qvFormatDate(strEDATE, 0, 0);
    strEDateKey = qvMakeDateKey(strEDateText, 0, QString());
}

// ---- Begin ---------------------------------------------------------------------------------------------

bool RevenueReport::Report_Validate()
{
    if (!bwCoJobDateRange1->CoJobValid() || !bwCoJobDateRange1->DatesValid()) {
        MsgBox(selectionRefusal(bwCoJobDateRange1, QStringLiteral("Errors Detected. Invalid Company #, Job # or Dates.")),
               vbCritical, QStringLiteral("Cannot Continue"));
        bwCoJobDateRange1->setFocus();
        return false;
    }
    // Nothing has been saved at this point, so a selection refused here or above leaves the
    // remembered settings untouched.
    if (!CheckSelection()) return false;
    // Repeated here because leaving the selector changes only strBDATE and strEDATE; without it
    // the run would use the keys of the previous selection.
    normaliseDates();
    auto save = [this](const char* key, const Value& v) {
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key), v);
    };
    save("CONOPAIR", Value::integer(intCONO));
    save("JOBNOPAIR", Value(strJOBNO));
    // The dates are stored as date values, not as text, which is the form Report_Load reads back
    // with toDate.
    save("BDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strBDateText))));
    save("EDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strEDateText))));
    return true;
}

void RevenueReport::Report_Run()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    // The first printed line brings the first heading with it. bolPageStarted is false so that
    // this heading uses the page the new document already has.
    bolHeadingDue = true;
    bolPageStarted = false;
    dblTotLabor = dblTotParts = dblTotAmount = 0;
    // readCustomer seeks by tag on the current index, so this has to be set before the walk
    // starts.
    rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
    customers_.clear();
    RunStarted();
    RunReport();
    // Printed even if the walk found no orders: the heading is then still due, so the page shows
    // the headings and a total line of zero amounts.
    PrintSumLine(QStringLiteral("Report Total: "), dblTotLabor, dblTotParts, dblTotAmount);
    endDocument();
}

// ---- the walk ------------------------------------------------------------------------------------------

void RevenueReport::readCustomer(std::int32_t cusTag, Order& o)
{
    // Tag zero stands for no customer: the cells stay blank and no lookup is made.
    if (cusTag == 0) {
        o.cusNo = o.cusName = kBlank;
        return;
    }
    // A job's orders come from a few customers over and over: each is read once per run.
    if (auto known = customers_.constFind(cusTag); known != customers_.cend()) {
        o.cusNo = known->first;
        o.cusName = known->second;
        return;
    }
    rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(cusTag)});
    if (rsCUSTOMERS.noMatch()) {
        // A tag without a customer record shows as question marks, ten for the number and thirty
        // for the name, so the order still gets its line and its amounts.
        o.cusNo = qvRepeatStr(QStringLiteral("?"), 10);
        o.cusName = qvRepeatStr(QStringLiteral("?"), 30);
    } else {
        o.cusNo = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        o.cusName = qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString();
    }
    // Misses are stored as well, so a missing customer is sought only once in a run.
    customers_.insert(cusTag, {o.cusNo, o.cusName});
}

void RevenueReport::walkOrders(const QList<Value>& keys, const std::function<bool(const Order&)>& row)
{
    Recordset& rs = rsRGTROLIST;
    // The values in keys are matched to these names by position, so they must come in this order
    // and there can be at most four. Two values bound the walk to a company and job; a third
    // narrows it to one type.
    static const char* const keyFields[] = {"CONO", "JOBNO", "ROTTAG", "ROSTATUS"};
    KeyList bounds;
    for (int i = 0; i < keys.size(); ++i) bounds.append({keys[i], rs[QString::fromLatin1(keyFields[i])]});
    // With no matching row the callback is never called.
    if (qvIsBlank(qvSeek(rs, QStringLiteral("RGTROREV"), bounds))) return;
    // The fields are fetched once and read again after each moveNext, giving the values of the row
    // the recordset then stands on.
    const Field ROTTAG = rs[QStringLiteral("ROTTAG")], ROSTATUS = rs[QStringLiteral("ROSTATUS")],
                LDATE = rs[QStringLiteral("LDATE")], CUSTAG = rs[QStringLiteral("CUSTAG")],
                RGTRONO = rs[QStringLiteral("RGTRONO")], FDATE = rs[QStringLiteral("FDATE")],
                CUSPONO = rs[QStringLiteral("CUSPONO")], LABOR = rs[QStringLiteral("LABOR")],
                PARTS = rs[QStringLiteral("PARTS")], TOTAL = rs[QStringLiteral("TOTAL")];
    std::vector<Order> batch;
    batch.reserve(kBatch);
    bool more = true;
    while (more) {
        batch.clear();
        {
            // The inner block ends this lock before the callbacks run, which may draw and yield.
            // With 600 matching rows the batches hold 256, 256 and 88; with exactly 512 a third,
            // empty batch ends the loop.
            const ReadScope scope(wksCVLRGT);
            while (int(batch.size()) < kBatch) {
                if (!qvInbounds(rs, bounds)) {
                    more = false;
                    break;
                }
                Order o;
                o.typeTag = qvNullCheck(ROTTAG).toLong();
                o.status = qvNullCheck(ROSTATUS).toString();
                const QString key = qvNullCheck(LDATE).toString();
                // Both end dates count as inside. For keys 20240301 to 20240331, a row dated
                // 20240331 is in range and 20240401 is not; string order equals date order because
                // the year comes first and the width is fixed.
                o.inRange = !(key < strBDateKey) && !(key > strEDateKey);
                if (o.inRange) {
                    o.date = qvNullCheck(FDATE).toString();
                    o.number = qvNullCheck(RGTRONO).toString();
                    o.po = qvNullCheck(CUSPONO).toString();
                    o.labor = qvNullCheck(LABOR).toDouble();
                    o.parts = qvNullCheck(PARTS).toDouble();
                    o.total = qvNullCheck(TOTAL).toDouble();
                    // The customer is looked up while the lock is still held, and the result goes
                    // into the copy already in the batch because o has been moved from.
                    const std::int32_t cusTag = qvNullCheck(CUSTAG).toLong();
                    batch.push_back(std::move(o));
                    readCustomer(cusTag, batch.back());
                } else {
                    // Rows outside the dates are handed on too, with only their type and status
                    // filled. A callback must test inRange before it prints or adds up an order.
                    batch.push_back(std::move(o));
                }
                rs.moveNext();
            }
        }
        for (const Order& o : batch)
            if (!row(o)) return;
    }
}

QString RevenueReport::typeName(std::int32_t tag)
{
    return qvLookupField(rsROTYPES, QStringLiteral("ROTTAG"), rsROTYPES[QStringLiteral("ROTNAME")],
                         {{Value::longValue(tag), rsROTYPES[QStringLiteral("ROTTAG")]}})
        .toString();
}

bool RevenueReport::yieldRow()
{
    // Events run before the flag is read, so a stop request handled in this call is already seen
    // in its result.
    doEvents();
    return bolContinue;
}

void RevenueReport::skipRow()
{
    lngY += kRowHeight;
    // Only marks the page as full. The next printed line makes the new page, so a gap after the
    // last group does not leave an empty page behind.
    if (lngY >= kPageLimit) bolHeadingDue = true;
}

void RevenueReport::addToTotals(const Order& o)
{
    dblTotLabor += o.labor;
    dblTotParts += o.parts;
    dblTotAmount += o.total;
}

// ---- the page --------------------------------------------------------------------------------------------

void RevenueReport::PrintPageHeading()
{
    ReportControl& v = *VSPrinter;
    // Later headings need a page of their own; the first does not.
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, QStringLiteral("Rigtally"), kRevenueTitle, true, true, true, 0);
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    auto line = [&](const QString& text, int size, bool bold, int y) {
        v.setFontSize(size);
        v.setFontBold(bold);
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(y);
        v.Paragraph(text);
    };
    line(strCONAME, 18, true, 500);
    line(kRevenueTitle, 14, true, 1000);
    line(QStringLiteral("Job Number: ") + strJOBNO.trimmed() + QStringLiteral("  ") + strJOBNAME.trimmed(), 12, false,
         1450);
    // Placed from where the job line ended and not at a fixed height, so it moves down if that
    // line takes more room.
    line(QStringLiteral("From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText, 12, false,
         v.CurrentY() + 400);
    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    lngY = v.CurrentY() + 600;
    static const char* const headings[10] = {"R/O Type", "R/O Status", "Date", "R/O Number", "Cust. #",
                                             "Customer Name", "Cust. PO #", "Labor", "Parts", "Amount"};
    int x = v.MarginLeft();
    // Each call returns the left edge of the next column, so the widths add up from the left
    // margin.
    for (int c = 0; c < 10; ++c)
        x = qvPrintSmallColHeader(v, x, lngY, kRowHeight, widths_[size_t(c)], QString::fromLatin1(headings[c]));
    lngY += kRowHeight;
    bolHeadingDue = false;
    bolPageStarted = true;
}

void RevenueReport::PrintRevenueLine(const QString& type, const QString& status, const QString& date,
                                     const QString& number, const QString& cusNo, const QString& cusName,
                                     const QString& po, double labor, double parts, double amount, bool bold)
{
    // Has to happen before the cells are placed, because the heading moves lngY to the first row
    // of the new page.
    if (bolHeadingDue) PrintPageHeading();
    ReportControl& v = *VSPrinter;
    int x = v.MarginLeft();
    auto cell = [&](int c, const QString& text, bool centre, bool isBold, bool right) {
        // x runs on from cell to cell, so the cells must be printed in column order, with none
        // left out.
        x = qvPrintSmallCell(v, x, lngY, kRowHeight, widths_[size_t(c)], text, centre, isBold, right, 0);
    };
    cell(0, type, false, false, false);
    cell(1, status, false, false, false);
    cell(2, date, true, false, false);
    cell(3, number, false, false, false);
    cell(4, cusNo, false, false, false);
    cell(5, cusName, false, bold, false);
    cell(6, po, false, false, false);
    cell(7, qvFormatNumber(Value(labor), kAmount), false, bold, true);
    cell(8, qvFormatNumber(Value(parts), kAmount), false, bold, true);
    cell(9, qvFormatNumber(Value(amount), kAmount), false, bold, true);
    lngY += kRowHeight;
    // The limit is tested after the row: one starting at 10400 is still printed, lngY becomes
    // 10650, and the next line goes to a new page.
    if (lngY >= kPageLimit) bolHeadingDue = true;
    if (ProgressBar1) qvStepProgress(*ProgressBar1);
}

void RevenueReport::PrintSumLine(const QString& caption, double labor, double parts, double amount)
{
    // Being an ordinary line, a total can also start a new page and moves the progress bar one
    // step.
    PrintRevenueLine(kBlank, kBlank, kBlank, kBlank, kBlank, caption, kBlank, labor, parts, amount, true);
}
