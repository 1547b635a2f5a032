#include "admin/frmRGTUTILMARKUP.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/utilitywrite.h"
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

}   // namespace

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
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
    rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
    rsRGTROMAT = dbCVLRGT.openRecordset(QStringLiteral("RGTROMAT"));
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
    // The line as its write reads it again, beside the walk.
    Recordset item = dbCVLRGT.openRecordset(QStringLiteral("RGTROMAT"));
    if (rsRGTROMAT.recordCount() > 0) rsRGTROMAT.moveFirst();
    while (qvInbounds(rsRGTROMAT)) {
        const std::int32_t orderTag = qvNullCheck(rsRGTROMAT[QStringLiteral("RGTROTAG")]).toLong();
        rsRGTROLIST.seek(QStringLiteral("="), {Value::longValue(orderTag)});
        bool match = false;
        QString number;
        if (!rsRGTROLIST.noMatch()) {
            match = qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong() == lngROTTAG &&
                    qvNullCheck(rsRGTROLIST[QStringLiteral("LDATE")]).toString() >= strASOFKEY;
            number = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTRONO")]).toString().trimmed();
            lblProcess->setCaption(QStringLiteral("Checking R/O #") + number);
        }
        if (match && qvSingle(qvNullCheck(rsRGTROMAT[QStringLiteral("WHOLESALE")]).toDouble()) != 0) {
            const QString order = QStringLiteral("Repair Order Number: ") + number;
            const QString line = rsRGTROMAT.bookmark();
            enum class Found { Not,
                               Invoiced,
                               UnknownFactor,
                               Priced } found = Found::Not;
            double oldPrice = 0;
            double newPrice = 0;
            const rt::core::UtilityWords words{
                QStringLiteral("Cannot Update Material Items"),
                QStringLiteral("The Material Item of ") + order + QStringLiteral(" was not Updated."),
                QStringLiteral("Nothing of this Item was Changed. The Items Logged before it were Updated, those "
                               "after it were not.")};
            // The line and its order as they stand inside the line's write: another user may have
            // invoiced the order, changed it or the line, or deleted either since they were read.
            const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
                wksCVLRGT, words,
                [&] {
                    if (!rt::core::standOnRow(item, line)) return false;
                    rsRGTROLIST.seek(QStringLiteral("="), {Value::longValue(orderTag)});
                    if (rsRGTROLIST.noMatch() ||
                        qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong() != lngROTTAG ||
                        qvNullCheck(rsRGTROLIST[QStringLiteral("LDATE")]).toString() < strASOFKEY)
                        return false;
                    // An invoiced order's lines add up to the totals its invoice printed: they stay.
                    if (qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROINVTAG")]).toLong() != 0) {
                        found = Found::Invoiced;
                        return false;
                    }
                    const float wholesale = qvSingle(qvNullCheck(item[QStringLiteral("WHOLESALE")]).toDouble());
                    if (wholesale == 0) return false;
                    const double quantity = qvNullCheck(item[QStringLiteral("QTY")]).toDouble();
                    oldPrice = qvNullCheck(item[QStringLiteral("UNITPRICE")]).toDouble();
                    const QString factor = qvNullCheck(item[QStringLiteral("UNITFACT")]).toString();
                    newPrice = rt::kinds::storedUnitPrice(rt::kinds::markupUnitPrice(wholesale, sngMARKUP));
                    const std::optional<double> amount = rt::kinds::factorAmount(newPrice, quantity, factor, true);
                    if (!amount) {
                        // An amount of 0 would be written over a line that cannot be priced: it stays.
                        found = Found::UnknownFactor;
                        return false;
                    }
                    item.edit();
                    item[QStringLiteral("MARKUP")].setValue(Value(sngMARKUP));
                    item[QStringLiteral("UNITPRICE")].setValue(Value(newPrice));
                    item[QStringLiteral("AMOUNT")].setValue(Value(*amount));
                    item.update();
                    found = Found::Priced;
                    return true;
                },
                {.flush = false, .edits = {&item}});
            if (outcome == rt::core::WriteOutcome::Failed) {
                PrintLogLine(order + QStringLiteral(" Could Not be Updated. Run Stopped."));
                requestStop();
                break;
            }
            if (found == Found::Invoiced) {
                if (orderTag != passedOver)
                    PrintLogLine(order + QStringLiteral(" Is Invoiced. Items Not Changed."));
                passedOver = orderTag;
            } else if (found == Found::UnknownFactor) {
                PrintLogLine(order + QStringLiteral(" Invalid Unit Factor. Must be nothing or e, d, g, c, or m."));
            } else if (found == Found::Priced) {
                PrintLogLine(order + QStringLiteral(" Old Unit Price: ") +
                             qvFormatNumber(Value(oldPrice), QStringLiteral("#########.000")) +
                             QStringLiteral(" New Unit Price: ") +
                             qvFormatNumber(Value(newPrice), QStringLiteral("#########.000")));
                ++count;
            }
        }
        rsRGTROMAT.moveNext();
        if (!nextRow()) break;
    }
    PrintClosingLine(count);
    endDocument();
}
