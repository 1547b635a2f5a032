#pragma once
// "Customer's Vehicle List" of the main menu: the vehicles of the customer chosen in the number
// box above the rows (typed, or picked with "=" or a leading "?" or "/"), remembered per job site
// as RGTCUSTAG of RGTSETTINGS, the same setting the customer rental rates keep. Add, Edit and
// Delete are refused until a customer is chosen.

#include "repair/vehiclelist.h"

#include <cstdint>

class frmRGTCUSV01 : public VehicleList {
    Q_OBJECT
public:
    frmRGTCUSV01();

    QString strUSERPATH;         // in: user folder
    QString strUSERNAME;         // in
    QString strMODULEID;         // in
    std::int32_t lngDBTAG = 0;   // in: job-site tag, the key of the remembered customer

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    std::int32_t CustomerTag() const override { return lngSelCUSTAG; }
    QString CustomerText() const override { return lblCUSNAME->caption(); }
    bool RangeChosen() override { return lngSelCUSTAG != 0; }
    bool mayBegin(RecordMode action) override;
    void EditCommandsShown(bool editing) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

private:
    void CheckCUSNO();
    void PickCustomer();
    void ShowCustomerRows();
    void showCustomerName();

    rt::ui::TextBox* txtCUSNO;
    rt::ui::CommandButton* cmdCUSSearch;
    rt::db::Workspace wksUseR;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;
    rt::db::Recordset rsCUSTOMERS;
    std::int32_t lngSelCUSTAG = 0;
    QString strSelCUSNO;
    QString strPickedCUSNO;
    bool bolLookups = false;
    bool bolLoaded = false;
};
