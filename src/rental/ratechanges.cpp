/*
 * Runs the grid in which one rate record's dated changes are listed, added, edited and deleted, on
 * top of RentalGridWindow. The constructor places the controls and ties columns to fields; the
 * opener then fills the public members, and Form_Load reads them to find the rate record and the
 * rows to list. A row being typed passes through showNewRow or showRow, CheckFDATE, writeRow and
 * saved. The settings recordset opened at load serves both showNewRow and saved, so it stays open
 * until Form_Unload.
 */
#include "rental/ratechanges.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "equipment/raterules.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using namespace rt::rental;

namespace {

// The text date column ends at 1515 + 2805 = 4320; starting 15 short of that makes the neighbours
// overlap, as 345 + 1185 = 1530 does with 1515.
constexpr int kRateLeft = 4305;

// A starting rate as Add offers it: the Single's general text (125, 12.5).
QString generalText(float rate)
{
    // Seven significant digits cut off the float's rounding tail: 12.35 reads as 12.35, not
    // 12.3500004.
    return QString::number(double(rate), 'g', 7);
}

}   // namespace

// The rates are columns 3 to 10, after the starting date and its long text; every change is held
// to the default window's limit.
RateChangesWindow::RateChangesWindow(const QString& name, const RateKind& kind)
    : RentalGridWindow(name, 8, defaultRates(), 3), kind_(kind)
{
    setCaption(QStringLiteral("Rental Agreement Rate Changes - ") + kind.suffix);
    setLastRecordAboveEndRow(true);
    // Height of the extra customer line. What lies below the header moves down by it: headTop goes
    // from 1290 to 1545, the client height from 5280 to 5535.
    const int dy = kind.customer ? 255 : 0;
    setClientSize(13500, 5280 + dy);

    // The header: company, job, (customer,) equipment.
    QList<QPair<QString, QList<QPair<const char*, QString RateChangesWindow::*>>>> lines{
        {QStringLiteral("Company Number:"),
         {{"lblCONO", &RateChangesWindow::strCONO}, {"lblCONAME", &RateChangesWindow::strCONAME}}},
        {QStringLiteral("Job Number:"),
         {{"lblJOBNO", &RateChangesWindow::strJOBNO}, {"lblJOBNAME", &RateChangesWindow::strJOBNAME}}}};
    if (kind.customer)
        lines.append({QStringLiteral("Customer:"),
                      {{"lblCUSNO", &RateChangesWindow::strCUSNO}, {"lblCUSNAME", &RateChangesWindow::strCUSNAME}}});
    lines.append({QStringLiteral("Equipment Number:"),
                  {{"lblEQNO", &RateChangesWindow::strEQNO}, {"lblRNAME", &RateChangesWindow::strRNAME}}});
    for (int i = 0; i < lines.size(); ++i) {
        const int top = 120 + 255 * i;
        addLabel(QStringLiteral("lblH%1").arg(i), {150, top, 1700, 255}, lines[i].first)->setTextAlign(vbRightJustify);
        int left = 1950;
        for (const auto& [label, member] : lines[i].second) {
            // left is still 1950 for the first label of a line, the number; the name then starts
            // at 1950 + 1400 + 100 = 3450.
            const int width = left == 1950 ? 1400 : 6000;
            // Keeps the member's address rather than its text, as the opener fills the strings
            // after construction.
            header_.append({addLabel(QString::fromLatin1(label), {left, top, width, 255}, kBlank), member});
            left += width + 100;
        }
    }

    const int headTop = 1290 + dy;
    const int rowTop = 1740 + dy;
    const int parkTop = 4020 + dy;
    addHeader(QStringLiteral("lblRowTop"), 150, headTop, 210, QString(), true);
    rt::ui::move(findChild<Label*>(QStringLiteral("lblRowTop")), 150, headTop, 210, 465);
    Label* hDate = addHeader(QStringLiteral("lblHFDATE"), 345, headTop, 1185,
                             QStringLiteral("  Starting Date   for New Rate"), true);
    hDate->setWordWrap(true);
    rt::ui::move(hDate, 345, headTop, 1185, 465);
    Label* hText = addHeader(QStringLiteral("lblHTEXTDATE"), 1515, headTop, 2805, QStringLiteral("Full Text Date"), true);
    rt::ui::move(hText, 1515, headTop, 2805, 465);
    addMarkerColumn(150, rowTop);
    lblFDATE = addRowCells(QStringLiteral("lblFDATE"), 345, rowTop, 1185, true);
    lblTEXTDATE = addRowCells(QStringLiteral("lblTEXTDATE"), 1515, rowTop, 2805, false);
    addRateColumns(kRateLeft, headTop, rowTop, parkTop);
    txtFDATE = addEditBox(QStringLiteral("txtFDATE"), 345, parkTop, 1185, 10);
    lblTTextDate = addLabel(QStringLiteral("lblTTextDate"), {1515, parkTop, 2805, 285}, kBlank);
    lblTTextDate->setBorderStyle(1);
    setBackColor(lblTTextDate, RGB(192, 255, 255));
    addEditRowControl(lblTTextDate);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {345, parkTop, 6000, 630});
    addNavigationStrip(
        13080, {headTop, headTop + 285, headTop + 570, headTop + 855, headTop + 1770, headTop + 2055, headTop + 2340},
        240, 285, 915);

    const int buttons = 4740 + dy;
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {345, buttons, 800, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1245, buttons, 800, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {2145, buttons, 800, 375}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {11400, buttons, 800, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {12300, buttons, 800, 375}, QStringLiteral("E&xit"));

    // Columns 1 and 2 both read FDATE, as the date and as its long text, but just the first has an
    // entry box. CellText and addRateListColumns(3) depend on this order.
    addColumn(lblFDATE, QStringLiteral("FDATE"), txtFDATE);
    addColumn(lblTEXTDATE, QStringLiteral("FDATE"));
    addRateListColumns(3);
    setColumnStored(1, [](const QString& text) { return Value(qvFormatDate(text, 0, 0)); });
    // LDATE has no box; it is declared as following FDATE, and writeRow fills it.
    entryBinding().computed(QStringLiteral("LDATE"), RecordBinding::captionOf(hDate), {QStringLiteral("FDATE")});
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit);
    setMarkers(QString(), QString(), 1);
    setFieldErrorBox(bwErrorBox1);

    // A box that is hidden while it has the focus loses it too; the test keeps a date error from
    // being raised for an edit row that is already gone.
    onLostFocus(txtFDATE, [this] {
        if (txtFDATE->isVisible()) CheckFDATE();
    });
}

void RateChangesWindow::Form_Load()
{
    try {
        for (const Header& h : header_) h.value->setCaption(this->*(h.text));
        rt::db::Database& rgt = openModuleDatabase();
        Recordset record = rgt.openRecordset(kind_.rateTable);
        record.setBookmark(strRRBookmark);
        for (int k = 0; k < 8; ++k) {
            const rt::db::Value v = record[kRateFields[size_t(k)]].value();
            // A Null rate becomes a load failure through the catch below, instead of being offered
            // as 0 by Add.
            if (v.isNull()) throw Error{94, QStringLiteral("Invalid use of Null")};
            sngStartRates[size_t(k)] = float(v.toDouble());
        }
        record.close();
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        rsSettings = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")))
                         .openRecordset(QStringLiteral("RGTSETTINGS"));
        LoadListWindow(rgt, kind_.changeTable, kind_.changeTable);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void RateChangesWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    // Released before the workspace it was opened in is closed below.
    rsSettings = Recordset();
    closeModuleDatabase();
    wksUSER.close();
}

KeyList RateChangesWindow::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRATETAG), rs[QStringLiteral("RATETAG")]}};
}

QString RateChangesWindow::CellText(int column, Recordset& rs)
{
    if (column == 1) return qvNullCheck(rs[QStringLiteral("FDATE")]).toString();
    if (column == 2) {
        const QString text = qvFormatLongDate(qvNullCheck(rs[QStringLiteral("FDATE")]).toString());
        return kind_.customer ? text : kBlank + text;
    }
    // Column 3 reads kRateFields[0] and column 10 reads kRateFields[7].
    return showRentalRate(float(qvNullCheck(rs[kRateFields[size_t(column - 3)]]).toDouble())) + kBlank;
}

void RateChangesWindow::showNewRow()
{
    // Blanked first, because with no remembered date nothing below fills it, and the long date of
    // a row shown before would stay.
    lblTTextDate->setCaption(kBlank);
    for (int k = 0; k < 8; ++k) rateBox(k)->setText(generalText(sngStartRates[size_t(k)]));
    const QString last = cvlGetRGTSetting(rsSettings, lngDBTAG, QStringLiteral("TDATE")).toString();
    if (qvIsNotBlank(last)) {
        txtFDATE->setText(last);
        lblTTextDate->setCaption(qvFormatLongDate(last));
    }
}

void RateChangesWindow::showRow(Recordset& rs)
{
    // Three fixed decimals here: 12.5 is edited as 12.500, whereas a new row offers 12.5.
    for (int k = 0; k < 8; ++k)
        rateBox(k)->setText(
            formatRate(float(qvNullCheck(rs[kRateFields[size_t(k)]]).toDouble()), QStringLiteral("####.000")));
    txtFDATE->setText(qvNullCheck(rs[QStringLiteral("FDATE")]).toString());
    lblTTextDate->setCaption(qvFormatLongDate(txtFDATE->text()));
}

void RateChangesWindow::CheckFDATE()
{
    QString message;
    if (qvIsBlank(txtFDATE->text())) {
        message = QStringLiteral("Date is Empty.");
    } else {
        // A blank answer marks text that is no date. A good date goes back into the box in its
        // standard form, so that writeRow and saved work from what the user sees.
        const QString date = qvFormatDate(txtFDATE->text(), 0, 0);
        if (qvIsBlank(date)) {
            message = QStringLiteral("Invalid Date Detected.");
        } else {
            txtFDATE->setText(date);
            lblTTextDate->setCaption(qvFormatLongDate(date));
            fieldPassed(txtFDATE, 1);
            return;
        }
    }
    fieldError(txtFDATE, 1, message);
    lblTTextDate->setCaption(kBlank);
}

void RateChangesWindow::writeRow(Recordset& rs, bool adding)
{
    // Without the window's tag a new row would fall outside ListRange and not be listed.
    if (adding) rs[QStringLiteral("RATETAG")].setValue(Value::longValue(lngRATETAG));
    // the boxes, as bound: what is left as loaded writes nothing; the date's key goes with the date
    RentalGridWindow::writeRow(rs, adding);
    // The key is made from the box text, so it has to follow a change of FDATE; an edit that
    // touches rates alone leaves it as stored.
    if (adding || entryBinding().typed(txtFDATE))
        rs[QStringLiteral("LDATE")].setValue(qvMakeDateKey(txtFDATE->text(), 0, QString()));
}

void RateChangesWindow::saved(bool adding)
{
    (void)adding;
    // An edit counts like an addition here, so the date of a row just edited is what the next Add
    // offers.
    cvlSaveRGTSetting(rsSettings, lngDBTAG, QStringLiteral("TDATE"), qvFormatDate(txtFDATE->text(), 0, 0));
}

QString RateChangesWindow::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Rates?");
}
