/*
 * Narrows the vehicle list to one customer, held as lngSelCUSTAG, which the base class reads
 * through CustomerTag and RangeChosen. The tag comes from the saved setting at load, from a number
 * typed and checked when the box is left, or from the search. Entering the box blanks the rows and
 * leaving it loads them again. All lookups share rsCUSTOMERS, so each one moves its current record
 * and may change its index.
 */
#include "repair/frmRGTCUSV01.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/error.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

frmRGTCUSV01::frmRGTCUSV01() : VehicleList(QStringLiteral("frmRGTCUSV01"))
{
    txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {945, 90, 1605, 315}, 7);
    cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {2295, 120, 240, 240}, QStringLiteral("="));
    cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
    setTabStop(cmdCUSSearch, false);
    onKeyPress(txtCUSNO, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    setVehicleCommands({});
    setRangeSelector(
        txtCUSNO,
        [this](bool active) {
            if (!active) return;
            // The rows stand for the customer being chosen: none until the box is left.
            BlankRows();
            qvSelectAll(txtCUSNO);
        },
        [this] {
            // A search request still in the box is no customer number, so neither the check nor
            // the loading of rows runs for it.
            if (qvIsSearchRequest(txtCUSNO->text(), bolLookups)) return;
            CheckCUSNO();
            ShowCustomerRows();
        });
    // This also fires when the code itself sets the text, which is why the search test takes
    // bolLookups.
    connect(txtCUSNO, &QLineEdit::textChanged, this, [this] {
        if (qvIsSearchRequest(txtCUSNO->text(), bolLookups)) PickCustomer();
    });
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { PickCustomer(); });
}

void frmRGTCUSV01::Form_Load()
{
    try {
        wksUseR = rt::db::Workspace::create(QStringLiteral("wksUseR"));
        dbUSER = wksUseR.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        lngSelCUSTAG = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("RGTCUSTAG")).toLong();
    } catch (const rt::db::Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        return;
    }
    // Nothing after this runs when the vehicles do not open, so bolLoaded stays false.
    if (!openVehicles()) return;
    try {
        rsCUSTOMERS = vehicleDatabase().openRecordset(QStringLiteral("CUSTOMERS"));
        if (lngSelCUSTAG != 0) {
            rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
            rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(lngSelCUSTAG)});
            if (rsCUSTOMERS.noMatch()) {
                lblCUSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
            } else {
                strSelCUSNO = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
                txtCUSNO->setText(strSelCUSNO);
                showCustomerName();
            }
        } else {
            lblCUSNAME->setCaption(QStringLiteral("Select a Customer"));
        }
    } catch (const rt::db::Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
        return;
    }
    // Set only now, so that filling the box with the remembered number above happens while lookups
    // are still off.
    bolLookups = true;
    bolLoaded = true;
    if (lngSelCUSTAG != 0) ShowCustomerRows();
}

void frmRGTCUSV01::Form_Unload(int& cancel)
{
    (void)cancel;
    // After a load that failed the tag may still be 0; saving it would overwrite the remembered
    // customer.
    if (bolLoaded)
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("RGTCUSTAG"), Value::longValue(lngSelCUSTAG));
    // The recordsets are released before the databases and the workspace they came from are
    // closed.
    rsRGTSETTINGS = Recordset();
    rsCUSTOMERS = Recordset();
    closeVehicles();
    // The load may have failed before this database was opened.
    if (dbUSER.isOpen()) dbUSER.close();
    wksUseR.close();
}

void frmRGTCUSV01::showCustomerName()
{
    lblCUSNAME->setCaption(qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString());
}

void frmRGTCUSV01::CheckCUSNO()
{
    const QString text = txtCUSNO->text();
    // A blank box or a search request leaves the selected tag as it was.
    if (qvIsSearchRequest(text, bolLookups) || qvIsBlank(text)) return;
    strSelCUSNO = text.toUpper();
    txtCUSNO->setText(strSelCUSNO);
    // The index is set before every seek here because the load and the check before an Add seek
    // the same recordset by CUSTAG.
    rsCUSTOMERS.setIndex(QStringLiteral("CUSNO"));
    rsCUSTOMERS.seek(QStringLiteral("="), {Value(strSelCUSNO)});
    if (rsCUSTOMERS.noMatch()) {
        lblCUSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 20));
        MsgBox(QStringLiteral("Cannot Find Above Customer Number."), vbCritical,
               QStringLiteral("Invalid Customer Number"));
        // With tag 0, RangeChosen is false and mayBegin refuses every action until another
        // customer is found.
        lngSelCUSTAG = 0;
        return;
    }
    lngSelCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    showCustomerName();
}

// The customer chosen stands when a vehicle is added for it (another user may have deleted it
// since it was chosen): refused in the choice's words.
std::optional<rt::core::Refusal> frmRGTCUSV01::holdsInside(Recordset& rs, RecordMode action)
{
    // The lookup is by tag, not by the number in the box; an empty result means that the
    // customer's record is gone.
    if (action == RecordMode::Add &&
        qvSeekValue(rsCUSTOMERS, QStringLiteral("CUSTAG"),
                    {{Value::longValue(lngSelCUSTAG), rsCUSTOMERS[QStringLiteral("CUSTAG")]}})
            .isEmpty())
        return rt::core::Refusal{QStringLiteral("Cannot Find Above Customer Number."), vbCritical,
                                 QStringLiteral("Invalid Customer Number"), txtCUSNO};
    return VehicleList::holdsInside(rs, action);
}

void frmRGTCUSV01::PickCustomer()
{
    // While a record is being added or edited the customer must not change under it.
    if (editMode() != RecordMode::View) return;
    const QString found = cvlRGTCUSSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        // The search answers with a bookmark, which is applied to this window's own recordset to
        // read the tag and number.
        rsCUSTOMERS.setBookmark(found);
        lngSelCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
        strSelCUSNO = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        strPickedCUSNO = strSelCUSNO;
        txtCUSNO->setText(strSelCUSNO);
        // Seeks the number again, which also fills in the customer's name.
        CheckCUSNO();
    } else {
        txtCUSNO->setText(strPickedCUSNO);
    }
    // Focus goes back to the number box, so the rows of the customer picked load when the box is
    // left.
    txtCUSNO->setFocus();
}

void frmRGTCUSV01::ShowCustomerRows()
{
    LoadList();
    focusHolder();
}

bool frmRGTCUSV01::mayBegin(RecordMode action)
{
    (void)action;
    if (lngSelCUSTAG != 0) return true;
    MsgBox(QStringLiteral("Select a Customer First."), vbInformation, QStringLiteral("No Customer Selected"));
    return false;
}

void frmRGTCUSV01::EditCommandsShown(bool editing)
{
    // Locks the number box and its search button while a record is edited, alongside the mode test
    // in PickCustomer.
    txtCUSNO->setEnabled(!editing);
    cmdCUSSearch->setEnabled(!editing);
}
