/*
 * Opens the customer window for another window and has it report its closing. For every mode but
 * "A" the customer is first sought by tag in the caller's recordset, and its bookmark goes to the
 * new window. All members are set and the closing signal is connected before the window is shown.
 */
#include "customers/customerhandback.h"

#include "customers/frmRGTCUS2.h"

using rt::db::Recordset;
using rt::db::Value;

namespace rt::customers {

namespace {

bool seekCustomer(Recordset& customers, std::int32_t tag)
{
    // This changes the index and the position of the caller's own recordset. A caller that relies
    // on either must set it again afterwards.
    customers.setIndex(QStringLiteral("CUSTAG"));
    customers.seek(QStringLiteral("="), {Value::longValue(tag)});
    return !customers.noMatch();
}

}   // namespace

void openCustomerWindow(QObject* owner, const CustomerOpener& opener, Recordset& customers, const QString& mode,
                        std::int32_t cusTag, std::function<void()> closed)
{
    QString bookmark = QStringLiteral(" ");
    std::int32_t tag = 0;
    if (mode != QLatin1String("A")) {
        if (cusTag == 0 || !seekCustomer(customers, cusTag)) return;
        // The bookmark is that of the row just found, so it must be read before the recordset
        // moves again.
        bookmark = customers.bookmark();
        tag = cusTag;
    }
    auto* customer = new frmRGTCUS2();
    customer->strDATAPATH = opener.strDATAPATH;
    customer->strUSERPATH = opener.strUSERPATH;
    customer->strUSERNAME = opener.strUSERNAME;
    customer->strMODULEID = opener.strMODULEID;
    customer->lngDBTAG = opener.lngDBTAG;
    customer->lngUSERTAG = opener.lngUSERTAG;
    customer->lngSESSION = opener.lngSESSION;
    customer->strUpdateMode = mode;
    customer->strCUSBookmark = bookmark;
    customer->lngCUSTAG = tag;
    customer->intWINTAG = 0;
    // With owner as the context object, Qt drops the connection when owner is destroyed, so closed
    // cannot run on an opener that is gone.
    QObject::connect(customer, &rt::ui::Form::unloaded, owner, std::move(closed));
    customer->showChild(false);
}

}   // namespace rt::customers
