#include "admin/frmRGTUTILMARKUP.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "orderkinds/materiallines.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

constexpr int kErrorColour = RGB(255, 128, 128);
const QString kMARKUPTitle = QStringLiteral("Update Repair Order Material Items by R/O Type and As of Date");

}  // namespace

frmRGTUTILMARKUP::frmRGTUTILMARKUP(QWidget* parent) : UtilityLogReport(QStringLiteral("frmRGTUTILMARKUP"), parent)
{
    setCaption(QStringLiteral("Update Repair Order Material Items with New Markup by As Of Date"));
    setClientSize(10590, 6990);
    addLabel(QStringLiteral("lblHASOFDATE"), {240, 165, 1440, 285}, QStringLiteral("As Of Date:"));
    txtASOFDATE = addTextBox(QStringLiteral("txtASOFDATE"), {1740, 135, 1260, 315}, 10);
    lblASOFTDATE = addLabel(QStringLiteral("lblASOFTDATE"), {3120, 165, 4000, 285});
    addLabel(QStringLiteral("lblHROTYPE"), {240, 585, 1440, 285}, QStringLiteral("R/O Type:"));
    txtROTYPE = addTextBox(QStringLiteral("txtROTYPE"), {1740, 555, 600, 315}, 3);
    txtROTYPE->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    cmdROTYPESearch = addButton(QStringLiteral("cmdROTYPESearch"), {2400, 555, 300, 315}, QStringLiteral("="));
    lblROTNAME = addLabel(QStringLiteral("lblROTNAME"), {2820, 585, 3600, 285});
    addLabel(QStringLiteral("lblHMARKUP"), {6540, 585, 900, 285}, QStringLiteral("Markup:"));
    lblMARKUP = addLabel(QStringLiteral("lblMARKUP"), {7500, 585, 900, 285});
    addReportControls({240, 1005, 10140, 4905}, {240, 6120, 7400, 255}, {8010, 6480, 1095, 375},
                      {9285, 6480, 1095, 375});
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 6120, 7400, 600});
    setTabOrder({txtASOFDATE, txtROTYPE});
    for (TextBox* box : {txtASOFDATE, txtROTYPE}) {
        onGotFocus(box, [box] { qvSelectAll(box); });
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    onLostFocus(txtASOFDATE, [this] { CheckASOFDATE(); });
    onLostFocus(txtROTYPE, [this] { CheckROTYPE(); });
    connect(txtROTYPE, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtROTYPE->text(), bolLookup)) SearchROTYPE();
    });
    connect(cmdROTYPESearch, &QPushButton::clicked, this, [this] { SearchROTYPE(); });
}

void frmRGTUTILMARKUP::Report_Load()
{
    bolLoaded = bolLookup = false;
    bwErrorBox1->setVisible(false);
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsRGTROLIST = db.openRecordset(QStringLiteral("RGTROLIST"));
    rsROTYPES = db.openRecordset(QStringLiteral("ROTYPES"));
    rsRGTROMAT = db.openRecordset(QStringLiteral("RGTROMAT"));
    txtASOFDATE->setText(QString(10, u' '));
    txtROTYPE->setText(QString(3, u' '));
    bolLoaded = bolLookup = true;
}

void frmRGTUTILMARKUP::Report_Unload()
{
    if (!bolLoaded) return;
    wksCVLRGT.close();
    bolLoaded = false;
}

void frmRGTUTILMARKUP::CheckASOFDATE()
{
    strASOFDATE = qvFormatDate(txtASOFDATE->text(), 0, 0);
    if (qvIsBlank(strASOFDATE)) {
        lblASOFTDATE->setCaption(QStringLiteral(" "));
        qvShowFieldError(bwErrorBox1, kErrorColour, txtASOFDATE, 1,
                         QStringLiteral("Invalid As Of Date: ") + txtASOFDATE->text().trimmed());
        return;
    }
    strASOFKEY = qvMakeDateKey(strASOFDATE, 0, QString());
    txtASOFDATE->setText(strASOFDATE);
    lblASOFTDATE->setCaption(qvFormatLongDate(strASOFDATE));
    qvClearFieldError(bwErrorBox1, kWhite, txtASOFDATE, 1);
}

void frmRGTUTILMARKUP::CheckROTYPE()
{
    if (qvIsSearchRequest(txtROTYPE->text(), bolLookup)) return;
    lngROTTAG = 0;
    if (qvIsBlank(txtROTYPE->text())) {
        lblROTNAME->setCaption(QStringLiteral(" "));
        lblMARKUP->setCaption(QStringLiteral(" "));
        qvShowFieldError(bwErrorBox1, kErrorColour, txtROTYPE, 2, QStringLiteral("Target Repair Order Type is Blank."));
        return;
    }
    strROTYPE = txtROTYPE->text().toUpper();
    txtROTYPE->setText(strROTYPE);
    rsROTYPES.setIndex(QStringLiteral("ROTYPE"));
    rsROTYPES.seek(QStringLiteral("="), {strROTYPE});
    if (rsROTYPES.noMatch()) {
        lblROTNAME->setCaption(QStringLiteral(" "));
        lblMARKUP->setCaption(QStringLiteral(" "));
        qvShowFieldError(bwErrorBox1, kErrorColour, txtROTYPE, 2,
                         QStringLiteral("Cannot Find Repair Order Type: ") + strROTYPE);
        return;
    }
    lngROTTAG = qvNullCheck(rsROTYPES[QStringLiteral("ROTTAG")]).toLong();
    sngMARKUP = qvSingle(qvNullCheck(rsROTYPES[QStringLiteral("MARKUP")]).toDouble());
    lblROTNAME->setCaption(qvNullCheck(rsROTYPES[QStringLiteral("ROTNAME")]).toString());
    lblMARKUP->setCaption(qvFormatNumber(Value(double(sngMARKUP)), QStringLiteral("###.00")));
    qvClearFieldError(bwErrorBox1, kWhite, txtROTYPE, 2);
}

void frmRGTUTILMARKUP::SearchROTYPE()
{
    const QString bookmark = cvlRGTROTYPESSearch(strDATAPATH);
    if (qvIsNotBlank(bookmark)) {
        rsROTYPES.setBookmark(bookmark);
        strLastLookup = qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString();
        txtROTYPE->setText(strLastLookup);
        CheckROTYPE();
    } else {
        txtROTYPE->setText(strLastLookup);
    }
    txtROTYPE->setFocus();
}

bool frmRGTUTILMARKUP::Report_Validate()
{
    CheckASOFDATE();
    CheckROTYPE();
    if (!bwErrorBox1->HasErrors()) return true;
    refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Update"),
                 [this](int field) -> QWidget* { return field == 1 ? txtASOFDATE : txtROTYPE; });
    return false;
}

void frmRGTUTILMARKUP::Report_Run()
{
    if (!startDocument(false, 0, 0, 0, 0)) return;
    txtASOFDATE->setEnabled(false);
    txtROTYPE->setEnabled(false);
    BeginLog(kMARKUPTitle, {QStringLiteral("R/O Type: ") + strROTYPE, QStringLiteral("As Of Date: ") + strASOFDATE});
    std::int32_t count = 0;
    rsRGTROLIST.setIndex(QStringLiteral("RGTROTAG"));
    rsRGTROMAT.setIndex(QStringLiteral("RGTROMRGTROTAG"));
    std::int32_t passedOver = 0;   // the invoiced order last logged as passed over
    if (rsRGTROMAT.recordCount() > 0) rsRGTROMAT.moveFirst();
    while (qvInbounds(rsRGTROMAT)) {
        const std::int32_t orderTag = qvNullCheck(rsRGTROMAT[QStringLiteral("RGTROTAG")]).toLong();
        rsRGTROLIST.seek(QStringLiteral("="), {Value::longValue(orderTag)});
        bool match = false;
        bool invoiced = false;
        QString number;
        if (!rsRGTROLIST.noMatch()) {
            match = qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong() == lngROTTAG &&
                    qvNullCheck(rsRGTROLIST[QStringLiteral("LDATE")]).toString() >= strASOFKEY;
            invoiced = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROINVTAG")]).toLong() != 0;
            number = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTRONO")]).toString().trimmed();
            lblProcess->setCaption(QStringLiteral("Checking R/O #") + number);
        }
        const float wholesale = qvSingle(qvNullCheck(rsRGTROMAT[QStringLiteral("WHOLESALE")]).toDouble());
        if (match && wholesale != 0 && invoiced) {
            // An invoiced order's lines add up to the totals its invoice printed: they stay.
            if (orderTag != passedOver)
                PrintLogLine(QStringLiteral("Repair Order Number: ") + number +
                             QStringLiteral(" Is Invoiced. Items Not Changed."));
            passedOver = orderTag;
        } else if (match && wholesale != 0) {
            const double quantity = qvNullCheck(rsRGTROMAT[QStringLiteral("QTY")]).toDouble();
            const double oldPrice = qvNullCheck(rsRGTROMAT[QStringLiteral("UNITPRICE")]).toDouble();
            const QString factor = qvNullCheck(rsRGTROMAT[QStringLiteral("UNITFACT")]).toString();
            const double newPrice = rt::kinds::storedUnitPrice(rt::kinds::markupUnitPrice(wholesale, sngMARKUP));
            const std::optional<double> amount = rt::kinds::factorAmount(newPrice, quantity, factor, true);
            const QString order = QStringLiteral("Repair Order Number: ") + number;
            if (!amount) {
                // An amount of 0 would be written over a line that cannot be priced: it stays.
                PrintLogLine(order + QStringLiteral(" Invalid Unit Factor. Must be nothing or e, d, g, c, or m."));
            } else {
                // The order's invoice is judged again inside the line's write: another user may
                // have invoiced the order (or deleted it) since it was read.
                bool found = false;
                bool invoicedNow = false;
                {
                    rt::db::TransactionGuard trans(wksCVLRGT);
                    rsRGTROLIST.seek(QStringLiteral("="), {Value::longValue(orderTag)});
                    found = !rsRGTROLIST.noMatch();
                    invoicedNow = found && qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROINVTAG")]).toLong() != 0;
                    if (found && !invoicedNow) {
                        rsRGTROMAT.edit();
                        rsRGTROMAT[QStringLiteral("MARKUP")].setValue(Value(sngMARKUP));
                        rsRGTROMAT[QStringLiteral("UNITPRICE")].setValue(Value(newPrice));
                        rsRGTROMAT[QStringLiteral("AMOUNT")].setValue(Value(*amount));
                        rsRGTROMAT.update();
                        trans.commit();
                    }
                }
                if (invoicedNow) {
                    if (orderTag != passedOver)
                        PrintLogLine(order + QStringLiteral(" Is Invoiced. Items Not Changed."));
                    passedOver = orderTag;
                } else if (found) {
                    PrintLogLine(order + QStringLiteral(" Old Unit Price: ") +
                                 qvFormatNumber(Value(oldPrice), QStringLiteral("#########.000")) +
                                 QStringLiteral(" New Unit Price: ") +
                                 qvFormatNumber(Value(newPrice), QStringLiteral("#########.000")));
                    ++count;
                }
            }
        }
        rsRGTROMAT.moveNext();
        if (!nextRow()) break;
    }
    PrintClosingLine(count);
    endDocument();
}
