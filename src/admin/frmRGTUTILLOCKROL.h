#pragma once
// "Lock/Unlock Repair Order Labor Items by Date Range Utility": sets or clears ISLOCKED of every
// repair-order labor line (RGTROLAB of "CVLRGT.mdb") dated within a range, both ends included,
// and logs the count on the window's report. The range is remembered per job site in the user's
// RGTSETTINGS. Opened modeless as a single window.

#include "admin/utilityreport.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmRGTUTILLOCKROL : public UtilityLogReport {
    Q_OBJECT
public:
    explicit frmRGTUTILLOCKROL(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;   // LockLaborItems

private:
    struct DateField;
    // The check of one date field; false (after its box) when it names no date.
    bool CheckDate(DateField& field);

    rt::ui::TextBox* txtBDATE;
    rt::ui::TextBox* txtEDATE;
    rt::ui::Label* lblBTDATE;
    rt::ui::Label* lblETDATE;
    rt::ui::OptionButton* optLOCK0;
    rt::ui::OptionButton* optLOCK1;

    rt::db::Workspace wksCVLRGT, wksUSER;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsRGTROLAB, rsRGTSETTINGS;
    bool bolOpened = false;
    QString strBDATE, strBKEY, strEDATE, strEKEY;
};
