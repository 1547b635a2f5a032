#pragma once
// A record window's customer buttons: the customer window opened over the record's customer, which
// hands its customer back through ROCUSTAG of the job site's settings row (the header's customer
// and job fields, kinds/customerjobfields.h, put it into the boxes).

#include "platform/db/engine.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace rt::customers {

// Who opens the customer window; lngDBTAG names the settings row of the hand-back.
struct CustomerOpener {
    QString strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID;
    std::int32_t lngDBTAG = 0, lngUSERTAG = 0, lngSESSION = 0;
};

// Opens frmRGTCUS2 in `mode` as a child: "A" on no customer, else on the customer `cusTag`
// (nothing happens when it is 0 or missing). `closed` runs the moment the window closes, in
// `owner`'s context, so the opener reads the hand-back before any other customer window can
// write its own.
void openCustomerWindow(QObject* owner, const CustomerOpener& opener, rt::db::Recordset& customers,
                        const QString& mode, std::int32_t cusTag, std::function<void()> closed);

}   // namespace rt::customers
