/*
 * Hands one vehicle tag back to the opener through a public member that serves as both input and
 * output. Loading copies the incoming tag aside; Transfer compares the row under the bar with that
 * copy and overwrites the member, while Exit zeroes it. Both then unload the window.
 */
#include "repair/frmRGTROV01.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Recordset;

frmRGTROV01::frmRGTROV01() : VehicleList(QStringLiteral("frmRGTROV01"))
{
    cmdTransfer = addButton(QStringLiteral("cmdTransfer"), {2910, 3270, 1785, 360}, QStringLiteral("&Transfer and Exit"));
    setVehicleCommands({cmdTransfer});
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransfer_Click(); });
}

frmRGTROV01& frmRGTROV01::instance()
{
    static frmRGTROV01* picker = new frmRGTROV01;
    return *picker;
}

void frmRGTROV01::Form_Load()
{
    lngOpenROVTAG = lngRGTROVTAG;
    openVehicles();
}

void frmRGTROV01::Form_Unload(int& cancel)
{
    (void)cancel;
    closeVehicles();
}

void frmRGTROV01::ExitList()
{
    lngRGTROVTAG = 0;
    unload();
}

void frmRGTROV01::cmdTransfer_Click()
{
    if (editMode() != RecordMode::View) return;
    if (qvIsNotBlank(currentBookmark())) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTROVTAG")]).toLong();
        bool take = true;
        // Coming in with 12, row 15 asks first, while row 12 or an incoming 0 does not. On Cancel
        // the member keeps the incoming tag and the window still closes.
        if (lngOpenROVTAG != 0 && lngOpenROVTAG != tag)
            take = MsgBox(QStringLiteral("OK to Change Existing Vehicle to Unit Number: ") +
                              qvNullCheck(rs[QStringLiteral("UNITNO")]).toString().trimmed() + QStringLiteral("?"),
                          vbOKCancel | vbQuestion, QStringLiteral("Confirm Change")) == vbOK;
        if (take) lngRGTROVTAG = tag;
    }
    unload();
}
