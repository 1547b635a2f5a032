#pragma once
// The vehicle picker of a repair order: the vehicles of the order's customer (lngCUSTAG, its name
// written into lblCUSNAME by the opener), kept in place like the customer vehicle list. Opened
// modally through its single instance: the opener sets the members before the first use of a
// control loads it and reads lngRGTROVTAG after it closes. "Transfer and Exit" hands back the vehicle
// under the bar (asking first when the order has another one); Exit hands back 0.

#include "repair/vehiclelist.h"

#include <cstdint>

class frmRGTROV01 : public VehicleList {
    Q_OBJECT
public:
    frmRGTROV01();
    // The one instance the repair-order header opens.
    static frmRGTROV01& instance();

    std::int32_t lngCUSTAG = 0;      // in: the order's customer
    std::int32_t lngRGTROVTAG = 0;   // in: the order's vehicle (0 none); out: the vehicle handed back
    std::int32_t lngDBTAG = 0;       // in
    int lngMAINHeight = 0;           // in
    int lngMAINWidth = 0;            // in

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    std::int32_t CustomerTag() const override { return lngCUSTAG; }
    QString CustomerText() const override { return lblCUSNAME->caption(); }
    void ExitList() override;

private:
    void cmdTransfer_Click();

    rt::ui::CommandButton* cmdTransfer;
    std::int32_t lngOpenROVTAG = 0;
};
