#include "rental/frmRGTRAI03.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "core/utilitywrite.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "rental/invoicelines.h"
#include "kinds/invoicemoney.h"
#include "rental/invoices.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

struct LineColumn {
    const char* name;
    const char* heading;
    int left;
    int width;
    int align;
};

// The agreement line's columns, then the invoice line's (the middle three of each group follow
// the fee method).
const LineColumn kRAI03Columns[14] = {
    {"EQNO", " Equipment #", 360, 1170, vbLeftJustify},
    {"RADFSTART", "Start", 1515, 975, vbCenter},
    {"RADFSTOP", "Stop", 2475, 975, vbCenter},
    {"RADNOOFDAYS", "Days", 3435, 840, vbRightJustify},
    {"RADNOOFWEEKS", "Weeks", 4260, 840, vbRightJustify},
    {"RADNOOFMONTHS", "Months", 5085, 840, vbRightJustify},
    {"RADAMOUNT", "Amount", 5910, 1140, vbRightJustify},
    {"RATYPE", "12/24?", 7035, 675, vbCenter},
    {"FSTART", "Start", 7695, 1155, vbCenter},
    {"FSTOP", "Stop", 8835, 1155, vbCenter},
    {"NOOFDAYS", "Days", 9975, 840, vbRightJustify},
    {"NOOFWEEKS", "Weeks", 10800, 840, vbRightJustify},
    {"NOOFMONTHS", "Months", 11625, 840, vbRightJustify},
    {"AMOUNT", "Amount", 12450, 1140, vbRightJustify},
};

QString moneyRAI03(const Value& v)
{
    return rt::kinds::invoiceMoney(v, QStringLiteral("##,###,###.00"));
}

// Days, then weeks and months, or under fee method 2 the fee type and rate.
QString countCell(Recordset& rs, int which, std::int16_t method)
{
    if (which == 0) return qvPadInt(qvNullCheck(rs[QStringLiteral("NOOFDAYS")]).toInteger(), 4);
    if (method == 2) {
        if (which == 1) return qvNullCheck(rs[QStringLiteral("FEETYPE")]).toString();
        return rt::kinds::invoiceMoney(qvNullCheck(rs[QStringLiteral("FEERATE")]), QStringLiteral("###,###.00"));
    }
    return qvPadInt(qvNullCheck(rs[which == 1 ? QStringLiteral("NOOFWEEKS") : QStringLiteral("NOOFMONTHS")]).toInteger(),
                    4);
}

}   // namespace

frmRGTRAI03::frmRGTRAI03() : InvoiceGridWindow(QStringLiteral("frmRGTRAI03"), 8, 2145, 270, 285)
{
    setCaption(QStringLiteral("Rental Agreement Invoice - R/A Line Item Detail"));
    setClientSize(14055, 5025);

    auto heading = [this](const QString& name, int left, int top, const QString& caption) {
        addLabel(name, {left - 1260, top, 1200, 255}, caption)->setTextAlign(vbRightJustify);
    };
    heading(QStringLiteral("lblHRGTRANO"), 1425, 180, QStringLiteral("R/A Number:"));
    lblRGTRANO = addValueLabel(QStringLiteral("lblRGTRANO"), 1425, 180, 1305);
    addLabel(QStringLiteral("lblHCONO"), {2850, 180, 420, 255}, QStringLiteral("Co #:"));
    lblCONO = addValueLabel(QStringLiteral("lblCONO"), 3330, 180, 330);
    addLabel(QStringLiteral("lblHJOBNO"), {3750, 180, 480, 255}, QStringLiteral("Job #:"));
    lblJOBNO = addValueLabel(QStringLiteral("lblJOBNO"), 4275, 180, 960);
    heading(QStringLiteral("lblHCUSNO"), 1425, 510, QStringLiteral("Customer:"));
    lblCUSNO = addValueLabel(QStringLiteral("lblCUSNO"), 1425, 510, 1305);
    lblCUSNAME = addValueLabel(QStringLiteral("lblCUSNAME"), 2835, 510, 4680);
    heading(QStringLiteral("lblHINVNO"), 1425, 840, QStringLiteral("Invoice Number:"));
    lblINVNO = addValueLabel(QStringLiteral("lblINVNO"), 1425, 840, 1305);
    addLabel(QStringLiteral("lblHINVFSTART"), {2835, 840, 420, 255}, QStringLiteral("Start:"));
    lblINVFSTART = addValueLabel(QStringLiteral("lblINVFSTART"), 3285, 840, 1005);
    addLabel(QStringLiteral("lblHINVFSTOP"), {4395, 840, 420, 255}, QStringLiteral("Stop:"));
    lblINVFSTOP = addValueLabel(QStringLiteral("lblINVFSTOP"), 4845, 840, 1005);
    heading(QStringLiteral("lblHRNAME"), 1425, 1290, QStringLiteral("Eq. Description:"));
    lblRNAME = addValueLabel(QStringLiteral("lblRNAME"), 1425, 1290, 4680);
    addHeader(QStringLiteral("lblHGROUPRA"), 360, 1665, 7350, QStringLiteral("Rental Agreement Line Items"), true);
    addHeader(QStringLiteral("lblHGROUPINV"), 7695, 1665, 5895, QStringLiteral("Rental Agreement Invoice Line Items"),
              true);
    addHeader(QStringLiteral("lblRowTop"), 165, 1905, 210, QString(), true);
    addPointerColumn(165);
    int head = 0;
    for (const LineColumn& c : kRAI03Columns) {
        Label* h = addHeader(QStringLiteral("lblH") + QLatin1String(c.name), c.left, 1905, c.width,
                             QString::fromLatin1(c.heading), c.align != vbLeftJustify);
        const QString name = QLatin1String(c.name);
        if (name.endsWith(QLatin1String("NOOFWEEKS")) || name.endsWith(QLatin1String("NOOFMONTHS")))
            lblCountHeads[size_t(head++)] = h;
        addColumn(addCells(QStringLiteral("lbl") + name, c.left, c.width, c.align), QString());
    }
    addNavigationStrip(13590, {1680, 1965, 2250, 2535, 3465, 3750, 4035}, 240, 285, 915);
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {180, 4440, 735, 360}, QStringLiteral("&Delete"));
    cmdRefresh = addButton(QStringLiteral("cmdRefresh"), {945, 4440, 1350, 360}, QStringLiteral("&Refresh  Detail"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {13170, 4440, 735, 360}, QStringLiteral("E&xit"));
    setCommands(nullptr, nullptr, CmdDelete, nullptr, nullptr, CmdExit, {cmdRefresh});
    // Lines are not typed here: only Delete acts, in the list.
    setDeleteInList(true, true);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmRGTRAI03::cmdRefresh_Click);
}

void frmRGTRAI03::Form_Load()
{
    bolLoaded = false;
    try {
        rt::db::Database& db = openInvoiceDatabase();
        rsRGTRADLIST = db.openRecordset(QStringLiteral("RGTRADLIST"), rt::db::Table);
        rsRGTRADLIST.setIndex(QStringLiteral("RGTRADTAG"));
        rsEQUIPMENT = db.openRecordset(QStringLiteral("EQUIPMENT"), rt::db::Table);
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
        intMETHOD = cvlGetRGTRAMETHOD(strDATAPATH);
        if (intMETHOD == 0) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
        if (intMETHOD == 2)
            for (int i = 0; i < 4; ++i)
                lblCountHeads[size_t(i)]->setCaption(i % 2 == 0 ? QStringLiteral("Rate Type")
                                                                : QStringLiteral("Fee Rate"));
        // The line's own columns, as the method shows them (the others show its agreement line).
        const bool fees = intMETHOD == 2;
        int column = 9;
        for (const char* field : {"FSTART", "FSTOP", "NOOFDAYS", fees ? "FEETYPE" : "NOOFWEEKS",
                                  fees ? "FEERATE" : "NOOFMONTHS", "AMOUNT"})
            setColumnField(column++, QLatin1String(field));
        Recordset rows = db.openRecordset(QStringLiteral("RGTRAIDLIST"), rt::db::Table);
        rows.setBookmark(strRGTRAIDBookmark);
        lngRGTRAITAG = qvNullCheck(rows[QStringLiteral("RGTRAITAG")]).toLong();
        lngRGTRAIDTAG = qvNullCheck(rows[QStringLiteral("RGTRAIDTAG")]).toLong();
        lngRGTRATAG = qvNullCheck(rows[QStringLiteral("RGTRATAG")]).toLong();
        Recordset agreements = db.openRecordset(QStringLiteral("RGTRALIST"), rt::db::Table);
        agreements.setIndex(QStringLiteral("RGTRATAG"));
        agreements.seek(QStringLiteral("="), {Value::longValue(lngRGTRATAG)});
        const bool agreement = !agreements.noMatch();
        const QString unknown = qvRepeatStr(QStringLiteral("?"), 8);
        lblRGTRANO->setCaption(agreement ? qvNullCheck(agreements[QStringLiteral("RGTRANO")]).toString() : unknown);
        lblCONO->setCaption(qvPadInt(agreement ? qvNullCheck(agreements[QStringLiteral("CONO")]).toInteger() : 0, 2));
        lblJOBNO->setCaption(agreement ? qvNullCheck(agreements[QStringLiteral("JOBNO")]).toString() : unknown);
        showInvoice(db);
        LoadListWindow(db, QStringLiteral("RGTRAILLIST"), QStringLiteral("RGTRAILLIST"));
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTRAI03::showInvoice(rt::db::Database& db)
{
    const auto terms = rt::rental::invoiceTerms(db, lngRGTRAITAG);
    if (!terms) {
        strFSTART = strFSTOP = QString(10, u' ');
        lblINVNO->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
        lblINVFSTART->setCaption(qvRepeatStr(QStringLiteral("?"), 10));
        lblINVFSTOP->setCaption(qvRepeatStr(QStringLiteral("?"), 10));
        return;
    }
    strFSTART = terms->start;
    strFSTOP = terms->stop;
    lblINVNO->setCaption(terms->number);
    lblINVFSTART->setCaption(strFSTART);
    lblINVFSTOP->setCaption(strFSTOP);
}

void frmRGTRAI03::Form_Unload(int& cancel)
{
    (void)cancel;
    if (bolLoaded) {
        const auto failed = [this](const Error& e) {
            // Another user took the agreement off the invoice meanwhile: no subtotal is left to keep.
            if (!rt::db::rowGone(e))
                qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        };
        try {
            // The agreement's subtotal follows its lines as they stand under the write lock; the
            // invoice total follows at once. Pessimistic: the edit takes the write lock before the sum.
            Recordset rows = rgt().openRecordset(QStringLiteral("RGTRAIDLIST"), rt::db::Table, 0, rt::db::Pessimistic);
            rt::core::runUtilityWrite(
                rows.workspace(), rt::core::TellFailure{failed},
                [&] {
                    rows.setBookmark(strRGTRAIDBookmark);
                    rows.edit();
                    rows[QStringLiteral("INVAMOUNT")].setValue(
                        Value(rt::rental::invoiceLinesTotal(rgt(), lngRGTRAIDTAG)));
                    rows.update();
                    return true;
                },
                {.flush = false, .edits = {&rows}});
        } catch (const Error& e) {
            failed(e);
        }
    }
    rsRGTRADLIST = Recordset();
    rsEQUIPMENT = Recordset();
    closeInvoiceGrid(lngRGTRAITAG);
}

void frmRGTRAI03::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::rental::UpdateInvoiceTotal(rgt, invoiceTag);
}

KeyList frmRGTRAI03::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTRAIDTAG), rs[QStringLiteral("RGTRAIDTAG")]}};
}

QString frmRGTRAI03::CellText(int column, Recordset& rs)
{
    if (column == 1) {
        // The equipment and the agreement line of the row, sought once for its first cell.
        rsEQUIPMENT.seek(QStringLiteral("="), {qvNullCheck(rs[QStringLiteral("EQTAG")])});
        const bool equipment = !rsEQUIPMENT.noMatch();
        lblRNAME->setCaption(equipment ? kBlank + qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString()
                                       : QStringLiteral("Cannot Find Equipment Tag."));
        rsRGTRADLIST.seek(QStringLiteral("="), {qvNullCheck(rs[QStringLiteral("RGTRADTAG")])});
        bolLineFound = !rsRGTRADLIST.noMatch();
        return equipment ? kBlank + qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString() : kBlank;
    }
    if (column <= 8) {
        if (!bolLineFound) {
            if (column <= 3) return qvRepeatStr(QStringLiteral("?"), 8);
            return column == 8 ? QStringLiteral("??") : kBlank;
        }
        switch (column) {
        case 2:
            return qvNullCheck(rsRGTRADLIST[QStringLiteral("FSTART")]).toString();
        case 3:
            return qvNullCheck(rsRGTRADLIST[QStringLiteral("FSTOP")]).toString();
        case 7:
            return moneyRAI03(qvNullCheck(rsRGTRADLIST[QStringLiteral("AMOUNT")]));
        case 8:
            return qvNullCheck(rsRGTRADLIST[QStringLiteral("RATYPE")]).toString();
        default:
            return countCell(rsRGTRADLIST, column - 4, intMETHOD);
        }
    }
    switch (column) {
    case 9:
        return qvNullCheck(rs[QStringLiteral("FSTART")]).toString();
    case 10:
        return qvNullCheck(rs[QStringLiteral("FSTOP")]).toString();
    case 14:
        return moneyRAI03(qvNullCheck(rs[QStringLiteral("AMOUNT")]));
    default:
        return countCell(rs, column - 11, intMETHOD);
    }
}

bool frmRGTRAI03::ListKey(int keyCode, int shift)
{
    switch (keyCode) {
    case vbKeyA:
    case vbKeyE:
    case vbKeyReturn:
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    default:
        return InvoiceGridWindow::ListKey(keyCode, shift);
    }
}

QString frmRGTRAI03::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Rental Agreement Item?");
}

QString frmRGTRAI03::EntryName(Recordset& rs)
{
    rsEQUIPMENT.seek(QStringLiteral("="), {qvNullCheck(rs[QStringLiteral("EQTAG")])});
    const QString eqno =
        rsEQUIPMENT.noMatch() ? QString() : qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString().trimmed();
    return QStringLiteral("The invoice line of %1 for rental agreement %2").arg(eqno, lblRGTRANO->caption().trimmed());
}

void frmRGTRAI03::cmdRefresh_Click()
{
    if (!bolLoaded) return;
    if (MsgBox(QStringLiteral("OK to Refresh Invoice Detail for Above Rental Agreement?"), vbOKCancel | vbQuestion,
               QStringLiteral("Confirm Refresh")) == vbOK) {
        LaterBoxes boxes;
        const auto failed = [this](const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdRefresh_Click()"), QString::number(e.number), e.description);
            ReloadList();
        };
        try {
            // Every line of the agreement refreshed, or none: priced for the agreement the row names
            // and the invoice's period as they stand under the write lock.
            const rt::core::WriteOutcome outcome =
                rt::core::runUtilityWrite(listRecordset().workspace(), rt::core::TellFailure{failed}, [&] {
                    Recordset rows = rgt().openRecordset(QStringLiteral("RGTRAIDLIST"), rt::db::Table);
                    rows.seekLoaded(strRGTRAIDBookmark,
                                    QStringLiteral("Rental agreement ") + lblRGTRANO->caption().trimmed() +
                                        QStringLiteral(" of invoice ") + lblINVNO->caption().trimmed());
                    const std::int32_t agreement = qvNullCheck(rows[QStringLiteral("RGTRATAG")]).toLong();
                    const auto terms = rt::rental::invoiceTerms(rgt(), lngRGTRAITAG);
                    rt::rental::BuildInvoiceLines(rgt(),
                                                  {strDATAPATH, strUSERNAME, agreement, lngRGTRAIDTAG,
                                                   terms ? terms->start : strFSTART, terms ? terms->stop : strFSTOP,
                                                   intMETHOD},
                                                  boxes);
                    return true;
                },
                                          {.flush = false});
            if (outcome != rt::core::WriteOutcome::Done) {
                focusHolder();
                return;
            }
            showInvoice(rgt());
            boxes.show();
            LoadList();
            if (qvIsBlank(firstBookmark()))
                MsgBox(QStringLiteral("Could Not Find Any Rental Agreement Items \r\nFalling Between the Start and Stop "
                                      "Dates of   \r\nthe Above Invoice. Invoice Number: ") +
                           lblINVNO->caption().trimmed(),
                       vbInformation, QStringLiteral("Notice"));
        } catch (const Error& e) {
            failed(e);
        }
    }
    focusHolder();
}
