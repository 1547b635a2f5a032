#pragma once
// "Retal Agreement Invoices": the invoices that bill one rental agreement, one row for each of its
// rows in RGTRAIDLIST, with the invoice's number and date from RGTRAIBLIST (ten question marks in
// both cells when the invoice is gone). Read-only and read once: the rows are those of the load.
// Closing it tells the agreement list (intWINTAG) to re-read and stand on the agreement.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTRA06 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRA06();

    QString strDATAPATH;
    QString strUSERPATH;
    std::int16_t intWINTAG = 0;
    std::int32_t lngRGTRATAG = 0;
    // The header label: the agreement number as the list's row shows it.
    void setAgreementNumber(const QString& number) { lblRGTRANO->setCaption(number); }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool mayBegin(RecordMode action) override;

private:
    rt::ui::Label* lblRGTRANO;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblINVNO;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::CommandButton* cmdExit;
    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsRGTRAIBLIST;
    QString strInvoiceDate;
};
