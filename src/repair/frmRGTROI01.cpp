/*
 * Builds the register of repair order invoices on the shared InvoiceRegister, adding a sixth entry
 * field for the date due and the commands for detail, credits and uninvoiced orders. The
 * constructor gives the base its tables and texts and creates the extra controls; the base then
 * works through the overrides to open, show, check and delete rows. Each of the three added
 * commands starts from the current bookmark, puts the list's recordset on it and reads the
 * invoice's RGTROINVTAG. That tag is the key by which the detail window, the credits window and
 * the rt::repair functions find the invoice's orders and credits.
 */
#include "repair/frmRGTROI01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "kinds/looks.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "repair/frmRGTROI03.h"
#include "repair/frmRGTROI04.h"
#include "repair/frmRGTROI06.h"
#include "repair/frmRGTROI07.h"
#include "repair/roinvoices.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

}   // namespace

frmRGTROI01::frmRGTROI01()
    : InvoiceRegister(QStringLiteral("frmRGTROI01"),
                      InvoiceRegisterKind{QStringLiteral("RGTROILIST"), QStringLiteral("RGTROINVTAG"),
                                          QStringLiteral("RGTROIINVNO"), QStringLiteral("RGTROINVTAG"),
                                          QStringLiteral("ROI"), QStringLiteral("Repair Order Invoice"),
                                          QStringLiteral("A Duplicate Invoice Number has been Detected.\r\n"
                                                         "The Invoice Number you have entered\r\n"
                                                         "already exists in another record."),
                                          kBlank})
{
    setCaption(QStringLiteral("Repair Order Invoices"));
    setClientSize(11955, 7005);
    buildSharedControls();
    // Neighbouring columns overlap by 15 units, so no gap shows between them: the date due ends at
    // 8085 + 1035 = 9120 and the amount starts at 9105. Headings and cells must keep the same left
    // and width.
    heading(QStringLiteral("lblHDATEDUE"), 8085, 1035, QStringLiteral("Date Due"), vbCenter);
    heading(QStringLiteral("lblHAMOUNT"), 9105, 1350, QStringLiteral("Amount"), vbCenter);
    heading(QStringLiteral("lblHINVSTATUS"), 10440, 885, QStringLiteral("Status"), vbCenter);
    lblDATEDUE = cells(QStringLiteral("lblDATEDUE"), 8085, 1035, vbLeftJustify);
    lblAMOUNT = cells(QStringLiteral("lblAMOUNT"), 9105, 1350, vbRightJustify);
    lblINVSTATUS = cells(QStringLiteral("lblINVSTATUS"), 10440, 885, vbCenter);
    // Amount and status get no entry box: the amount is written by CalcInvoiceAmount and the
    // status comes from the chooser.
    txtDATEDUE = box(QStringLiteral("txtDATEDUE"), 8085, 1035, 10);
    addNavigationStrip(11460, {975, 1260, 1545, 1830, 4695, 4980, 5265}, 240, 285, 2850);

    const int y = 6075;
    cmdFindUninvoiced = addButton(QStringLiteral("cmdFindUninvoiced"), {7140, y, 1935, 375},
                                  QStringLiteral("&Find Uninvoiced Items"));
    cmdDetail = addButton(QStringLiteral("cmdDetail"), {9090, y, 1335, 375}, QStringLiteral("&Browse  Detail"));
    cmdCredits = addButton(QStringLiteral("cmdCredits"), {10440, y, 900, 375}, QStringLiteral("&Credits"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {9855, 6525, 735, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {10605, 6525, 735, 375}, QStringLiteral("E&xit"));

    // The boxes and cells must exist by now, as their pointers are handed over here. The lambda
    // reads strDATEDUE when it is called, so a save takes the date as CheckField last left it, not
    // the raw text of the box.
    registerColumns(
        {{lblDATEDUE, QStringLiteral("DATEDUE"), txtDATEDUE, [this](const QString&) { return Value(strDATEDUE); }}});
    setClickEditColumn(6, 0);   // the date due takes no clicks
    setCommands(cmdAdd, cmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit,
                {cmdSearch, cmdInvStatus, cmdFindUninvoiced, cmdDetail, cmdTAGEM, cmdClearTags, cmdCredits});
    // The count includes the date due as field 6, the number fieldBox and CheckField test for; the
    // three have to agree.
    wireRegister(6);
    connect(cmdDetail, &QPushButton::clicked, this, &frmRGTROI01::cmdDetail_Click);
    connect(cmdCredits, &QPushButton::clicked, this, &frmRGTROI01::cmdCredits_Click);
    connect(cmdFindUninvoiced, &QPushButton::clicked, this, &frmRGTROI01::cmdFindUninvoiced_Click);
}

frmRGTROI01::~frmRGTROI01() = default;

// Only field 6 belongs to this window; the other numbers go to the base, which owns their boxes.
TextBox* frmRGTROI01::fieldBox(int field) const
{
    return field == 6 ? txtDATEDUE : InvoiceRegister::fieldBox(field);
}

// This is the one place where strDATEDUE is handed out to be filled, so the column's getter
// depends on this check having run. The key is a by-product of the call and is dropped.
bool frmRGTROI01::CheckField(int field)
{
    if (field != 6) return InvoiceRegister::CheckField(field);
    QString key;
    return checkOptionalDate(6, QStringLiteral("Invalid Date Due: "), strDATEDUE, key);
}

void frmRGTROI01::RegisterOpened()
{
    // The invoice, the freeing of its orders and its credits go or stay together.
    setSaveWorkspace(wksCVLRGT);
}

// Each call makes a new chooser, which the caller owns and destroys through the pointer.
std::unique_ptr<InvoiceStatusChooser> frmRGTROI01::StatusChooser() const
{
    return std::make_unique<frmRGTROI03>();
}

QString frmRGTROI01::SearchInvoice()
{
    return cvlRGTROISearch(strDATAPATH);
}

bool frmRGTROI01::StartOfList(QString& bookmark, int& row)
{
    // Cleared before the test for an empty table, so that the first invoice is offered company 0
    // and a job of intJOBNOSIZE spaces instead of leftovers.
    intAddCONO = 0;
    strAddJOBNO = QString(intJOBNOSIZE, u' ');
    if (rsINVOICES.recordCount() == 0) return false;
    // The newest invoice on row 2; Add offers its company, job and number.
    rsINVOICES.setIndex(QStringLiteral("RGTROINVTAG"));
    // "Last" depends on the index set above: it is the highest RGTROINVTAG, so with tags 3, 9 and
    // 7 the list opens on 9.
    rsINVOICES.moveLast();
    intAddCONO = qvNullCheck(rsINVOICES[QStringLiteral("CONO")]).toInteger();
    strAddJOBNO = qvNullCheck(rsINVOICES[QStringLiteral("JOBNO")]).toString();
    strAddINVNO = qvNullCheck(rsINVOICES[QStringLiteral("INVNO")]).toString();
    bookmark = rsINVOICES.bookmark();
    row = 2;
    return true;
}

// Fills the box only; strDATEDUE follows when the field is checked, which Update does for all the
// fields.
void frmRGTROI01::showRow(Recordset& rs)
{
    InvoiceRegister::showRow(rs);
    txtDATEDUE->setText(qvNullCheck(rs[QStringLiteral("DATEDUE")]).toString());
}

// The question names the second effect too, because deleteRecord frees the orders along with
// removing the invoice.
QString frmRGTROI01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Invoice ") + qvNullCheck(rs[QStringLiteral("INVNO")]).toString().trimmed() +
           QStringLiteral("\r\nand Reset Related Repair Orders as Uninvoiced?");
}

void frmRGTROI01::deleteRecord(Recordset& rs)
{
    // Inside the save transaction, with no turn for other events: the orders freed, the credits
    // and the invoice removed. The invoice is found again by its tag, so the row removed is the
    // one whose orders were freed whatever the list's recordset stands on.
    const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTROINVTAG")]).toLong();
    rt::repair::freeInvoiceOrders(dbCVLRGT, tag);
    rt::repair::removeInvoiceCredits(dbCVLRGT, tag);
    // A recordset of its own, so that setting the index and seeking do not disturb the order or
    // position of the list's.
    Recordset invoice = dbCVLRGT.openRecordset(QStringLiteral("RGTROILIST"));
    invoice.setIndex(QStringLiteral("RGTROINVTAG"));
    invoice.seek(QStringLiteral("="), {Value::longValue(tag)});
    // The invoice may have gone since the list was read. The throw makes the surrounding
    // transaction take back the freed orders and removed credits above.
    if (invoice.noMatch()) throw Error(rt::db::errc::RecordDeleted, QStringLiteral("Record is deleted."));
    invoice.remove();
}

// ---- commands ---------------------------------------------------------------------------------------

bool frmRGTROI01::currentInvoice(std::int32_t& tag, std::int32_t& cusTag)
{
    if (busy()) return false;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return false;
    }
    Recordset& rs = listRecordset();
    // The recordset need not stand on the row the user sees as current, so it is placed by the
    // bookmark before any field is read.
    rs.setBookmark(currentBookmark());
    tag = qvNullCheck(rs[QStringLiteral("RGTROINVTAG")]).toLong();
    cusTag = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    return true;
}

void frmRGTROI01::cmdDetail_Click()
{
    std::int32_t tag = 0;
    std::int32_t cusTag = 0;
    if (!currentInvoice(tag, cusTag)) return;
    // The window's fields are filled before showChild, since frmRGTROI06 reads the path and the
    // invoice tag while it loads.
    auto* w = new frmRGTROI06();
    w->strDATAPATH = strDATAPATH;
    w->lngDBTAG = lngDBTAG;
    w->lngRGTROINVTAG = tag;
    w->lngCUSTAG = cusTag;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    // More than a heading: the detail window passes these two captions to its repair order search.
    w->lblCUSNO->setCaption(lblCUSNO[currentRow()]->caption());
    w->lblCUSNAME->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

// Goes the way of cmdDetail_Click, but hands over the user name instead of the job site tag, and
// of the customer's captions only the name.
void frmRGTROI01::cmdCredits_Click()
{
    std::int32_t tag = 0;
    std::int32_t cusTag = 0;
    if (!currentInvoice(tag, cusTag)) return;
    auto* w = new frmRGTROI07();
    w->strDATAPATH = strDATAPATH;
    w->strUSERNAME = strUSERNAME;
    w->lngRGTROINVTAG = tag;
    w->lngCUSTAG = cusTag;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->customerNameLabel()->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTROI01::cmdFindUninvoiced_Click()
{
    if (busy()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    try {
        Recordset& rs = listRecordset();
        // currentInvoice is not used here because the company and job are needed as well as the
        // tag and customer.
        rs.setBookmark(currentBookmark());
        const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTROINVTAG")]).toLong();
        lngCUSTAG = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
        intCONO = qvNullCheck(rs[QStringLiteral("CONO")]).toInteger();
        strJOBNO = qvNullCheck(rs[QStringLiteral("JOBNO")]).toString();
        // The callback lets waiting window events run during the search. The tag was copied
        // beforehand, so the amount below is still worked out for this invoice if the list has
        // moved meanwhile.
        const rt::repair::GatheredOrders found =
            rt::repair::gatherUninvoicedOrders(dbCVLRGT, tag, lngCUSTAG, intCONO, strJOBNO, [] { doEvents(); });
        // The count covers old and new ties: two orders tied earlier and three tied now read as 5.
        // The hint about other statuses is added only at a count of 0.
        QString text = QStringLiteral("Total Items Found: ") + QString::number(found.onInvoice) +
                       QStringLiteral("\r\n(Includes items that may have already been tied to this Invoice.)");
        // Orders are found by their status alone: say so when that is why none was found.
        if (found.onInvoice == 0 && found.otherStatus > 0)
            text += QStringLiteral("\r\n\r\nRepair Orders of this Customer not on an Invoice: ") +
                    QString::number(found.otherStatus) +
                    QStringLiteral("\r\nNone has the Status \"Uninvoiced\". Set it with Status in Repair Orders "
                                   "to put the Order on an Invoice.");
        MsgBox(text, vbInformation | vbOKOnly, QStringLiteral("Uninvoiced Items Found"));
        // The amount of every order tied, whoever's, less the credits: the same rule as the
        // detail and credits windows apply.
        rt::repair::CalcInvoiceAmount(dbCVLRGT, tag);
        // Comes after the calculation, so that the rows show the new amount.
        FillRows();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" cmdFindUninvoiced"), QString::number(e.number), e.description);
    }
    // Reached after success and after a reported error alike, so the list has the focus back in
    // both cases.
    focusHolder();
}

// Print: the tagged invoices when any is tagged, else the current one (its tag noted as the hot tag);
// the print window asks whether the repair orders go with them and removes the tags after its run.
void frmRGTROI01::PrintList()
{
    // The answer, null when nothing was opened, is not needed, as the focus returns to the list
    // either way.
    openRepairOrderInvoicePrint(strDATAPATH, strUSERPATH, lngDBTAG, intWINTAG, currentBookmark(), lngMAINHeight,
                                lngMAINWidth);
    focusHolder();
}
