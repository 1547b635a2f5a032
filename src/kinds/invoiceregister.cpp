/*
 * Runs the register of one kind of invoice: the list, its entry line, and the commands that
 * search, tag and change status. Form_Load opens the shared tables, then the invoice, customer and
 * tag tables, and loads the list after them. The checks turn typed text into intCONO, strJOBNO,
 * lngCUSTAG, strFDATE and strLDATE, and the save stores those members, so the checks must run
 * first. rsCUSTOMERS serves painting, checks and searches alike, so its index and current row
 * cannot be relied on from one method to the next. Tables, key fields and wording come from kind_.
 */
#include "kinds/invoiceregister.h"

#include "core/sharedtext.h"
#include "core/typednumber.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "kinds/invoicemoney.h"
#include "kinds/invoicestatus.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::kinds;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Equals the default parkTop of RegisterGrid. The customer name label and the search button are
// placed by it, so they leave the line of the boxes if one value changes without the other.
constexpr int kBoxTop = 5670;

}   // namespace

InvoiceRegister::InvoiceRegister(const QString& name, const InvoiceRegisterKind& kind)
    : EntryRegister(name), kind_(kind)
{
}

InvoiceRegister::~InvoiceRegister() = default;

// ---- building ------------------------------------------------------------------------------------

void InvoiceRegister::buildSharedControls()
{
    // A column's heading, cells and box share one left edge, and a column starts 15 twips before
    // its neighbour ends: the invoice number spans 435 to 1650 and the company starts at 1635.
    // Widening one column means moving those to its right in all three groups.
    heading(QStringLiteral("lblRowTop"), 240, 210, QString(), vbCenter);
    heading(QStringLiteral("lblHINVNO"), 435, 1215, QStringLiteral("Invoice Number"), vbCenter);
    heading(QStringLiteral("lblHCONO"), 1635, 450, QStringLiteral("Co."), vbCenter);
    heading(QStringLiteral("lblHJOBNO"), 2070, 1065, QStringLiteral("Job Number"), vbCenter);
    heading(QStringLiteral("lblHCUSNO"), 3120, 975, QStringLiteral(" Customer #"), vbLeftJustify);
    heading(QStringLiteral("lblHCUSNAME"), 4080, 3000, QStringLiteral(" Customer Name"), vbLeftJustify);
    heading(QStringLiteral("lblHFDATE"), 7065, 1035, QStringLiteral("Invoice Date"), vbCenter);
    lblRowStart = cells(QStringLiteral("lblRowStart"), 240, 210, vbCenter);
    lblINVNO = cells(QStringLiteral("lblINVNO"), 435, 1215, vbLeftJustify);
    lblCONO = cells(QStringLiteral("lblCONO"), 1635, 450, vbCenter);
    lblJOBNO = cells(QStringLiteral("lblJOBNO"), 2070, 1065, vbCenter);
    lblCUSNO = cells(QStringLiteral("lblCUSNO"), 3120, 975, vbLeftJustify);
    lblCUSNAME = cells(QStringLiteral("lblCUSNAME"), 4080, 3000, vbLeftJustify);
    lblFDATE = cells(QStringLiteral("lblFDATE"), 7065, 1035, vbLeftJustify);
    txtINVNO = box(QStringLiteral("txtINVNO"), 435, 1215, 15);
    txtCONO = box(QStringLiteral("txtCONO"), 1635, 450, 2);
    txtJOBNO = box(QStringLiteral("txtJOBNO"), 2070, 1065, 8);
    // The box is 780 wide although the column has 975: it ends at 3900, where cmdCUSSearch begins,
    // and the button's 195 twips fill the rest up to 4095.
    txtCUSNO = box(QStringLiteral("txtCUSNO"), 3120, 780, 7);
    txtFDATE = box(QStringLiteral("txtFDATE"), 7065, 1035, 10);
    lblDCUSNAME = addLabel(QStringLiteral("lblDCUSNAME"), {4080, kBoxTop, 3000, 285});
    lblDCUSNAME->setBorderStyle(1);
    cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {3900, kBoxTop - 20, 195, 255}, QStringLiteral("="));
    cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {435, 5640, 5000, 630});

    const int y = 6075;
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {240, y, 735, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {990, y, 735, 375}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1740, y, 735, 375}, QStringLiteral("&Delete"));
    cmdSearch = addButton(QStringLiteral("cmdSearch"), {2490, y, 735, 375}, QStringLiteral("&Search"));
    CmdPrint = addButton(QStringLiteral("CmdPrint"), {3240, y, 735, 375}, QStringLiteral("&Print"));
    cmdTAGEM = addButton(QStringLiteral("cmdTAGEM"), {3990, y, 735, 375}, QStringLiteral("&Tag"));
    cmdClearTags = addButton(QStringLiteral("cmdClearTags"), {4740, y, 1035, 375}, QStringLiteral("Clea&r Tags"));
    cmdInvStatus = addButton(QStringLiteral("cmdInvStatus"), {5790, y, 1335, 375}, QStringLiteral("&Invoice Status"));
    cmdClearTags->setToolTip(QStringLiteral("Untag All Items"));
    cmdTAGEM->setToolTip(QStringLiteral("Tag/Untag an Item"));
    cmdInvStatus->setToolTip(QStringLiteral("Change Invoice Status"));
}

void InvoiceRegister::registerColumns(const QList<OwnColumn>& own)
{
    // The order of the calls numbers the columns: 1 to 5 are the shared fields, matching the field
    // numbers of fieldBox and CheckField, the register's own columns start at 6, and name, amount
    // and status close the row. CellText undoes the same arithmetic, so the two must change
    // together.
    addColumn(lblINVNO, QStringLiteral("INVNO"), txtINVNO);
    addColumn(lblCONO, QStringLiteral("CONO"), txtCONO);
    addColumn(lblJOBNO, QStringLiteral("JOBNO"), txtJOBNO);
    addColumn(lblCUSNO, QStringLiteral("CUSTAG"), txtCUSNO);
    addColumn(lblFDATE, QStringLiteral("FDATE"), txtFDATE);
    // The boxes store what their checks made of them: the company and job chosen, the customer's
    // tag, the date as written.
    setColumnStored(2, [this](const QString&) { return Value::integer(intCONO); });
    setColumnStored(3, [this](const QString&) { return Value(strJOBNO); });
    setColumnStored(4, [this](const QString&) { return Value::longValue(lngCUSTAG); });
    setColumnStored(5, [this](const QString&) { return Value(strFDATE); });
    // The invoice date's key follows the date.
    entryBinding().computed(QStringLiteral("LDATE"),
                            RecordBinding::captionOf(control<Label>(QStringLiteral("lblHFDATE"))),
                            {QStringLiteral("FDATE")});
    int column = 6;
    for (const OwnColumn& c : own) {
        addColumn(c.cells, c.field, c.box);
        if (c.stored) setColumnStored(column, c.stored);
        ownFields_.append(c.field);
        ++column;
    }
    // With two own columns at 6 and 7, the name is column 8, the amount 9 and the status 10.
    const int name = 6 + int(own.size());
    // CUSTAG is used a second time: column 4 shows the customer's number and this one the name,
    // both found through the tag. These last three columns have no box, which is why a click on
    // them is sent to another column below.
    addColumn(lblCUSNAME, QStringLiteral("CUSTAG"));
    addColumn(lblAMOUNT, QStringLiteral("AMOUNT"));
    addColumn(lblINVSTATUS, QStringLiteral("INVSTATUS"));
    // The name cell edits the customer number; amount and status the invoice number.
    setClickEditColumn(name, 4);
    setClickEditColumn(name + 1, 1);
    setClickEditColumn(name + 2, 1);
}

void InvoiceRegister::wireRegister(int fieldCount)
{
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    setRowStart(lblRowStart);
    setBesideButton(cmdCUSSearch);
    addEditRowControl(lblDCUSNAME);
    setErrorBox(bwErrorBox1, kWhite);
    setReloadOnActivate(true);
    // tagged() asks for a row's tag by rowTag(), so the colour chooser set next depends on this
    // field being named.
    setRowTagField(kind_.tagField);
    setRowColourChooser([this](int row, bool onBar) { return taggedRowColours(tagged(row), onBar); });
    wireEntryBoxes(fieldCount);
    // Company, job and customer open their search as soon as the typed text is a search request.
    // textEdited is emitted for the user's typing and not for setText, so the texts that lookup
    // and the checks put into the boxes do not start another search.
    for (int f = 2; f <= 4; ++f)
        connect(fieldBox(f), &QLineEdit::textEdited, this, [this, f] {
            if (qvIsSearchRequest(fieldBox(f)->text(), bolLoaded)) lookup(f);
        });
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { lookup(4); });
    connect(cmdSearch, &QPushButton::clicked, this, &InvoiceRegister::cmdSearch_Click);
    connect(cmdTAGEM, &QPushButton::clicked, this, &InvoiceRegister::cmdTAGEM_Click);
    connect(cmdClearTags, &QPushButton::clicked, this, &InvoiceRegister::cmdClearTags_Click);
    connect(cmdInvStatus, &QPushButton::clicked, this, &InvoiceRegister::cmdInvStatus_Click);
}

void InvoiceRegister::FieldEntered(int field)
{
    // The value held on entry is what lookup puts back when a search ends without a choice, and
    // CheckCONO compares against it to see whether the company changed. The job number goes
    // through the same formatting as in CheckJOBNO, so the restored text has the form the check
    // produces.
    if (field == 2) intLastCONO = std::int16_t(qvRound(qvVal(txtCONO->text()), 0));
    if (field == 3) strLastJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
    if (field == 4) strLastCUSNO = txtCUSNO->text();
}

TextBox* InvoiceRegister::fieldBox(int field) const
{
    switch (field) {
    case 1: return txtINVNO;
    case 2: return txtCONO;
    case 3: return txtJOBNO;
    case 4: return txtCUSNO;
    case 5: return txtFDATE;
    // A register with boxes beyond field 5 has to answer for them in its own override, and for
    // their checks likewise, since CheckField passes any number it does not know.
    default: return nullptr;
    }
}

bool InvoiceRegister::CheckField(int field)
{
    switch (field) {
    case 1: return CheckINVNO();
    case 2: return CheckCONO();
    case 3: return CheckJOBNO();
    case 4: return CheckCUSNO();
    // The date and its sortable key are filled as a pair here; the stored column takes the first
    // and writeRow the second.
    case 5: return checkOptionalDate(5, QStringLiteral("Invalid Date: "), strFDATE, strLDATE);
    default: return true;
    }
}

// ---- load and unload -------------------------------------------------------------------------------

void InvoiceRegister::Form_Load()
{
    try {
        // Comes first because the recordsets below are opened on the databases it provides, and
        // the settings are read through its rsRGTSETTINGS.
        openRegisterTables();
        rsINVOICES = dbCVLRGT.openRecordset(kind_.table, rt::db::Table);
        // The base class keeps a pointer to rsINVOICES, not a copy, so this recordset must stay
        // open as long as an invoice can be saved. It is separate from the list's recordset, so
        // counting a number does not move the list off its row.
        setDocumentNumber(&rsINVOICES, kind_.numberIndex, QStringLiteral("INVNO"), kind_.duplicateMessage);
        rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"), rt::db::Table);
        rsTAGLIST = dbUSER.openRecordset(QStringLiteral("TAGLIST"), rt::db::Table);
        // With the company and job the headers remembered for this job site.
        const QList<rt::db::Value> settings = cvlGetRGTSettings(
            rsRGTSETTINGS, lngDBTAG,
            {QStringLiteral("USESTATUSCOLORS"), QStringLiteral("ROCONO"), QStringLiteral("ROJOBNO")});
        // The values are read by position, in the order the names were asked for above; a name
        // inserted there shifts these indexes.
        intUSESTATUSCOLORS = settings[0].toInteger();
        intCONO = settings[1].toInteger();
        strJOBNO = cvlSiteJobNumber(strDATAPATH, settings[2].toString());
        // Replaces the white that wireRegister gave the error box with the colour the boxes really
        // have, so a box whose error is cleared looks like its neighbours again.
        lngNormalColor = backColor(txtCUSNO);
        setErrorBox(bwErrorBox1, lngNormalColor);
        // As many blanks as txtINVNO can hold. A new row starts with no number, and CheckINVNO
        // refuses it until one is typed.
        strAddINVNO = QString(15, u' ');
        statuses_ = StatusChooser()->statuses();
        // Called before the list loads, so whatever a register prepares here is ready when
        // OwnCellText is asked for the first rows.
        RegisterOpened();
        LoadListWindow(dbCVLRGT, kind_.table, kind_.listIndex);
        // Set once the list has loaded. Form_Unload calls RegisterClosing() when this is true, so
        // that hook can count on a completed load.
        bolLoaded = true;
        takeWindowTag();
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void InvoiceRegister::Form_Unload(int& cancel)
{
    (void)cancel;
    if (bolLoaded) RegisterClosing();
    // The recordsets are emptied before closeRegisterTables closes the databases they were opened
    // on.
    rsINVOICES = rsCUSTOMERS = rsTAGLIST = Recordset();
    closeRegisterTables();
}

// ---- rows ------------------------------------------------------------------------------------------

QString InvoiceRegister::OwnCellText(int index, Recordset& rs)
{
    // `index` counts from 1 and the list from 0, so column 6 arrives as index 1 and reads
    // ownFields_[0].
    return kBlank + qvNullCheck(rs[ownFields_[index - 1]]).toString();
}

QString InvoiceRegister::CellText(int column, Recordset& rs)
{
    // Maps a column to the fixed cases below, whatever number of own columns stands between. With
    // two of them, columns 6 and 7 go to OwnCellText as 1 and 2, column 8 becomes case 6 (name), 9
    // becomes case 7 (amount) and 10 falls to the default (status).
    const int own = int(ownFields_.size());
    if (column > 5 && column <= 5 + own) return OwnCellText(column - 5, rs);
    const int cell = column <= 5 ? column : column - own;
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    switch (cell) {
    case 1:
        return kBlank + field("INVNO").toString();
    case 2:
        return qvPadInt(field("CONO").toInteger(), 2);
    case 3:
        return field("JOBNO").toString();
    case 4:
    case 6: {
        const std::int32_t tag = field("CUSTAG").toLong();
        // Tag 0 names no customer, so number and name stay empty. A tag whose customer is not on
        // file shows question marks instead, which keeps the two cases apart on the page.
        if (tag == 0) return QString();
        rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
        rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(tag)});
        if (rsCUSTOMERS.noMatch())
            return kind_.unknownCustomerLead + qvRepeatStr(QStringLiteral("?"), cell == 4 ? 7 : 20);
        if (cell == 4) return kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        return kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString().left(30);
    }
    case 5:
        return kBlank + field("FDATE").toString();
    case 7:
        return invoiceMoney(field("AMOUNT"), QStringLiteral("###,###.00"));
    default: {
        const QString status = field("INVSTATUS").toString();
        // A blank status is shown as "Open" but not stored as such. RowPainted and
        // cmdInvStatus_Click read this caption back, the latter through StatusChoice::shownStatus,
        // so a change of the word affects them too.
        return qvIsBlank(status) ? QStringLiteral("Open") : status;
    }
    }
}

bool InvoiceRegister::tagged(int row)
{
    const std::int32_t tag = rowTag(row);
    // An empty row has tag 0. Neither a tag list that is not open nor a failing lookup may stop
    // the painting, so both give the untagged colours.
    if (tag == 0 || !rsTAGLIST.isOpen()) return false;
    try {
        return cvlIsItTagged(rsTAGLIST, lngDBTAG, kTagModule, kTagDocument, kind_.itemCode, tag);
    } catch (const Error&) {
        return false;
    }
}

void InvoiceRegister::RowPainted(int row, bool onBar)
{
    (void)onBar;
    Label* cell = lblINVSTATUS[row];
    // A cell with no caption keeps the colour it was painted with. An invoice with a blank status
    // does get a status colour, because its caption is "Open".
    if (intUSESTATUSCOLORS == 1 && qvIsNotBlank(cell->caption()))
        setBackColor(cell, statusCellColour(statuses_, cell->caption()));
}

// ---- keys --------------------------------------------------------------------------------------------

bool InvoiceRegister::ListKey(int keyCode, int shift)
{
    (void)shift;
    // T and S call the handlers of the buttons, which test busy() themselves, so a key and a click
    // are held back under the same condition.
    switch (keyCode) {
    case vbKeyT:
        cmdTAGEM_Click();
        return true;
    case vbKeyS:
        cmdSearch_Click();
        return true;
    case vbKeySpace:
        BrowseDetail();
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    default:
        return false;
    }
}

// ---- the entry line ------------------------------------------------------------------------------

void InvoiceRegister::showNewRow()
{
    // Company and job start from the invoice saved last (see saved()). The customer's tag is
    // cleared so that the one from an earlier row cannot end up in the new invoice.
    txtINVNO->setText(strAddINVNO);
    txtCONO->setText(qvPadInt(intAddCONO, 2));
    txtJOBNO->setText(strAddJOBNO);
    lngCUSTAG = 0;
    lblDCUSNAME->setCaption(kBlank);
    // With the preset company as the last one, CheckCONO sees no change while the user keeps it,
    // and the preset job survives.
    intLastCONO = intAddCONO;
}

void InvoiceRegister::showRow(Recordset& rs)
{
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    // The members are loaded along with the boxes, so the values the checks and the save work with
    // match the record before anything is typed. Setting intLastCONO to the stored company keeps
    // the check on Update from blanking the job.
    intCONO = intLastCONO = field("CONO").toInteger();
    strJOBNO = strLastJOBNO = field("JOBNO").toString();
    lngCUSTAG = field("CUSTAG").toLong();
    txtINVNO->setText(field("INVNO").toString());
    txtCONO->setText(qvPadInt(intCONO, 2));
    txtJOBNO->setText(strJOBNO);
    txtFDATE->setText(field("FDATE").toString());
    // The box stays blank when the invoice has no customer or the customer is not on file, and
    // CheckCUSNO then asks for a number before the row can be saved.
    txtCUSNO->setText(QString(7, u' '));
    lblDCUSNAME->setCaption(kBlank);
    if (lngCUSTAG != 0) {
        rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
        rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(lngCUSTAG)});
        if (rsCUSTOMERS.noMatch()) {
            lblDCUSNAME->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 20));
        } else {
            txtCUSNO->setText(qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString());
            lblDCUSNAME->setCaption(kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString());
        }
    }
}

bool InvoiceRegister::CheckINVNO()
{
    if (!txtINVNO->isVisible()) return true;
    if (qvIsBlank(txtINVNO->text())) {
        fieldFailed(1, QStringLiteral("Invoice Number is Empty."));
        return false;
    }
    // The upper-case text goes back into the box before the search, so "ab12" is compared and
    // shown as "AB12".
    txtINVNO->setText(txtINVNO->text().toUpper());
    const QString found = qvSeek(rsINVOICES, kind_.numberIndex,
                                 {{Value(txtINVNO->text().trimmed()), rsINVOICES[QStringLiteral("INVNO")]}});
    // While an invoice is edited, the search finds that invoice under its own number; this is no
    // duplicate, so just a hit on a different record fails.
    if (isAnotherRecord(found)) {
        fieldFailed(1, kind_.duplicateMessage);
        return false;
    }
    fieldPassed(1);
    return true;
}

bool InvoiceRegister::CheckCONO()
{
    // Text that asks for a search is not judged, because lookup replaces it with a chosen number
    // or the former one.
    if (!txtCONO->isVisible() || qvIsSearchRequest(txtCONO->text(), true)) return true;
    if (qvIsBlank(txtCONO->text())) {
        intCONO = 0;
        fieldFailed(2, QStringLiteral("Company Number is Zero."));
        return false;
    }
    const auto cono = typedInteger(txtCONO->text());
    if (!cono) {
        fieldFailed(2, invalidNumberMessage(txtCONO->text()));
        return false;
    }
    // Set before the company is looked up, so CheckJOBNO searches under the company as typed, even
    // if this check then fails.
    intCONO = *cono;
    if (qvIsBlank(
            qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}}))) {
        fieldFailed(2, QStringLiteral("Cannot Find Company Number: ") + txtCONO->text());
        return false;
    }
    // Going from company 1 to 2 blanks the job, so CheckJOBNO reports it empty until one of
    // company 2 is entered. A last company of 0 means none was chosen before, and the job is left
    // alone. intLastCONO moves along, otherwise the repeat of this check on Update would wipe the
    // job typed since.
    if (intCONO != intLastCONO && intLastCONO != 0) {
        // Another company's jobs are not this one's.
        txtJOBNO->setText(QString(8, u' '));
        strJOBNO = strLastJOBNO = QString(8, u' ');
        intLastCONO = intCONO;
    }
    fieldPassed(2);
    return true;
}

bool InvoiceRegister::CheckJOBNO()
{
    if (!txtJOBNO->isVisible() || qvIsSearchRequest(txtJOBNO->text(), true)) return true;
    if (qvIsBlank(txtJOBNO->text())) {
        fieldFailed(3, QStringLiteral("Job Number is Empty."));
        return false;
    }
    // Brought to the site's job-number type and width before the search, so the value compared is
    // also the one stored. The key pairs it with intCONO, so the result depends on the company
    // being settled first.
    strJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
    if (qvIsBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                         {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                          {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}))) {
        fieldFailed(3, QStringLiteral("Cannot Find Job Number: ") + txtJOBNO->text().trimmed());
        return false;
    }
    fieldPassed(3);
    return true;
}

bool InvoiceRegister::CheckCUSNO()
{
    if (!txtCUSNO->isVisible() || qvIsSearchRequest(txtCUSNO->text(), true)) return true;
    if (qvIsBlank(txtCUSNO->text())) {
        fieldFailed(4, QStringLiteral("Customer Number is Empty."));
        return false;
    }
    txtCUSNO->setText(txtCUSNO->text().toUpper());
    // Has to be set here each time, because CellText and showRow leave rsCUSTOMERS on the CUSTAG
    // index, and a customer number sought there would be compared with tags.
    rsCUSTOMERS.setIndex(QStringLiteral("CUSNO"));
    rsCUSTOMERS.seek(QStringLiteral("="), {Value(txtCUSNO->text())});
    if (rsCUSTOMERS.noMatch()) {
        lblDCUSNAME->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 20));
        fieldFailed(4, QStringLiteral("Cannot Find Above Customer Number."));
        return false;
    }
    // The invoice stores the customer's tag, not the number typed. On a miss the method has
    // already returned, and lngCUSTAG keeps its former value while the error stands.
    lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    lblDCUSNAME->setCaption(kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString());
    fieldPassed(4);
    return true;
}

void InvoiceRegister::lookup(int field)
{
    // The three branches work alike. A search answers with a bookmark, or a blank if nothing was
    // chosen. A choice fills the member and the box and runs the check at once, which clears an
    // earlier error; without one, the search text gives way to the value remembered on entry.
    if (field == 2) {
        const QString found = cvlCONOSearch(strDATAPATH);
        if (qvIsNotBlank(found)) {
            // The bookmark is applied to this window's own recordset, so the search dialog must
            // return one that belongs to the same table.
            rsCOLIST.setBookmark(found);
            intCONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
            txtCONO->setText(qvPadInt(intCONO, 2));
            CheckCONO();
        } else {
            txtCONO->setText(qvPadInt(intLastCONO, 2));
        }
    } else if (field == 3) {
        const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
        if (qvIsNotBlank(found)) {
            rsJOBLIST.setBookmark(found);
            strJOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
            txtJOBNO->setText(strJOBNO);
            CheckJOBNO();
        } else {
            txtJOBNO->setText(strLastJOBNO);
        }
    } else {
        const QString found = cvlRGTCUSSearch(strDATAPATH);
        if (qvIsNotBlank(found)) {
            rsCUSTOMERS.setBookmark(found);
            lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
            // The chosen customer becomes the remembered one, so a second search left without a
            // choice returns to it and not to the number before.
            strLastCUSNO = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString().toUpper();
            txtCUSNO->setText(strLastCUSNO);
            CheckCUSNO();
        } else {
            txtCUSNO->setText(strLastCUSNO);
        }
    }
    // The focus goes back to the box whichever way the search ended, so typing continues in the
    // same field.
    fieldBox(field)->setFocus();
}

bool InvoiceRegister::prepareAdd()
{
    // Tag 0 marks a document that no invoice bills: an invoice may not carry it.
    lngNewTag = qvGetNewTag(strDATAPATH, kind_.tagField, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    return lngNewTag != 0;
}

void InvoiceRegister::writeRow(Recordset& rs, bool adding)
{
    // The tag is written on an add alone; tagging and the status command identify an invoice by
    // it, so an edit must not change it.
    if (adding) rs[kind_.tagField].setValue(Value::longValue(lngNewTag));
    // The boxes as bound: a box left as loaded writes nothing (a job stored unpadded, a date's key
    // of another form); the date and its key go together.
    EntryRegister::writeRow(rs, adding);
    if (adding || entryBinding().typed(txtFDATE)) rs[QStringLiteral("LDATE")].setValue(Value(strLDATE));
}

void InvoiceRegister::writeDependents(Recordset& rs, bool adding)
{
    cvlSetSaveInfo(rs, currentBookmark(), strUSERNAME, adding);
}

// The number, the company and job and the customer the checks found hold when the invoice lands.
std::optional<rt::core::Refusal> InvoiceRegister::holdsInside(Recordset& rs, RecordMode action)
{
    // The tests run in field order and the first refusal is returned, so the user is sent to one
    // box at a time.
    if (auto refusal = EntryRegister::holdsInside(rs, action)) return refusal;
    if (auto refusal = companyAndJobHold(action, 2, intCONO, 3, strJOBNO)) return refusal;
    // The customer is judged again for a new invoice or a retyped number. A delete, or an edit
    // that left the customer box alone, is not held up by it here.
    const bool customerNamed = action == RecordMode::Add ||
                               (action == RecordMode::Edit && entryBinding().typed(txtCUSNO));
    if (!customerNamed || lngCUSTAG == 0) return std::nullopt;
    // Sought by tag, not by number, because the tag is what the row is about to store.
    if (qvIsBlank(qvSeekValue(rsCUSTOMERS, QStringLiteral("CUSTAG"),
                              {{Value::longValue(lngCUSTAG), rsCUSTOMERS[QStringLiteral("CUSTAG")]}})))
        return fieldRefusal(4, QStringLiteral("Cannot Find Above Customer Number."));
    return std::nullopt;
}

void InvoiceRegister::saved(bool adding)
{
    (void)adding;
    // The next Add presets these. `adding` is ignored, so an edited invoice passes on its company
    // and job just as a new one does.
    intAddCONO = intCONO;
    strAddJOBNO = strJOBNO;
}

// ---- commands ---------------------------------------------------------------------------------------

void InvoiceRegister::cmdSearch_Click()
{
    if (busy()) return;
    showFound(SearchInvoice());
}

void InvoiceRegister::cmdTAGEM_Click()
{
    if (busy()) return;
    if (qvIsNotBlank(currentBookmark())) {
        Recordset& rs = listRecordset();
        // Painting and searching can leave the list's recordset on another row, so it is placed on
        // the bar's invoice before the tag and number are read.
        rs.setBookmark(currentBookmark());
        toggleDocumentTag(rsTAGLIST, lngDBTAG, kind_.itemCode, qvNullCheck(rs[kind_.tagField]).toLong(),
                          qvNullCheck(rs[QStringLiteral("INVNO")]).toString(), name() + QStringLiteral(" cmdTAGEM"));
        // The bar steps down after each toggle, so pressing T repeatedly tags a run of invoices.
        MoveBar(vbKeyDown);
    }
    focusHolder();
}

void InvoiceRegister::UnTagEmAll()
{
    untagAllDocuments(rsTAGLIST, lngDBTAG, kind_.itemCode, name() + QStringLiteral(" UnTagEmAll"));
}

void InvoiceRegister::cmdClearTags_Click()
{
    if (busy()) return;
    // With no first row there is nothing to untag or redraw. Otherwise the rows are filled again,
    // because their colours depend on the tags just removed.
    if (qvIsNotBlank(firstBookmark())) {
        UnTagEmAll();
        FillRows();
    }
    focusHolder();
}

void InvoiceRegister::cmdInvStatus_Click()
{
    if (busy()) return;
    // Tagged invoices take precedence: if there are any, the choice applies to them and the bar's
    // row is not considered; with none it applies to the row under the bar.
    const bool batch = anyDocumentTagged(rsTAGLIST, lngDBTAG, kind_.itemCode);
    Recordset& rs = listRecordset();
    std::int16_t preset = 0;
    StatusChoice choice{QStringLiteral("INVSTATUS"),
                        kind_.document,
                        QStringLiteral("INVNO"),
                        kind_.tagField,
                        QStringLiteral("Cannot Find Tagged ") + kind_.document +
                            QStringLiteral(". Index File is Corrupt."),
                        QStringLiteral("Invoice Status"),
                        name() + QStringLiteral(" cmdInvStatus"),
                        {},
                        0};
    if (!batch) {
        if (qvIsBlank(currentBookmark())) {
            MsgBox(QStringLiteral("Must be on a ") + kind_.document + QStringLiteral(" to Change Status."), vbCritical,
                   QStringLiteral("Error Displaying Form"));
            focusHolder();
            return;
        }
        // The invoice and its status as the page shows them: the choice is written over that only.
        const QString shown = lblINVSTATUS[currentRow()]->caption();
        choice.takeShown(currentBookmark(), lblINVNO[currentRow()]->caption(), shown);
        // The chooser opens on the status the row shows now. For a tagged batch, which may hold
        // several statuses, the preset stays 0.
        preset = statusIndex(statuses_, StatusChoice::shownStatus(shown));
    } else {
        choice.takeTagged(rsTAGLIST, lngDBTAG, kind_.itemCode, rs);
    }
    // A choice another user's change refused is offered again.
    if (keptStatus_) preset = *std::exchange(keptStatus_, std::nullopt);
    const std::unique_ptr<InvoiceStatusChooser> chooser = StatusChooser();
    chooser->intINVSTATUS = preset;
    chooser->intUSESTATUSCOLORS = intUSESTATUSCOLORS;
    chooser->showModal();
    // Leaving the chooser without confirming writes nothing, neither a status nor the colour
    // setting.
    if (!chooser->bolGoForIt) {
        focusHolder();
        return;
    }
    // A status outside the five that the user left unchanged stays as it is.
    const bool known = chooser->intINVSTATUS >= 0 && chooser->intINVSTATUS < statuses_.size();
    // value() answers an index out of range with an empty entry instead of failing. That name is
    // not written, since `known` is then false and the outcome counts as Done.
    const QString status = statuses_.value(chooser->intINVSTATUS).name;
    const rt::core::WriteOutcome outcome = known ? choice.write(rs, status) : rt::core::WriteOutcome::Done;
    // The status is written through the list's own recordset, so its index is set back to the
    // list's order before FillRows reads from it.
    rs.setIndex(kind_.listIndex);
    // Kept for the next run of the command, which presets it once and clears it. The user can then
    // confirm the same choice against the row as it stands after the other change.
    if (outcome == rt::core::WriteOutcome::Refused) keptStatus_ = chooser->intINVSTATUS;
    // The tags stay for the command again after a refusal.
    if (batch && outcome == rt::core::WriteOutcome::Done) UnTagEmAll();
    intUSESTATUSCOLORS = chooser->intUSESTATUSCOLORS;
    // The colour choice is saved whatever became of the status, so it holds after a refusal too,
    // and FillRows below already paints with it.
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"), Value::integer(intUSESTATUSCOLORS));
    FillRows();
    focusHolder();
}
