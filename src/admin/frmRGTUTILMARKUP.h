#pragma once
// "Update Repair Order Material Items with New Markup by As Of Date": every material line of the
// repair orders of one type dated on or after a date takes the type's mark-up, the unit price of
// its wholesale price at that mark-up and the amount of its quantity at that price by its unit
// factor, as the parts window prices a line (markupUnitPrice, factorAmount). Each changed line is
// logged with its old and new unit price; a line whose unit factor is unknown is logged and left
// as it is. The orders' totals are not touched, so the lines of an invoiced order (one on an
// invoice) are passed over, once logged per order. A unit price is stored as the parts window
// stores one (storedUnitPrice). Opened modeless as a single window.
//
// Each line is one write (rt::core::runUtilityWrite) that judges it as it stands then: the line
// (its wholesale price, quantity and unit factor) and its order (type, date, invoice) are read
// inside it, so another user's change just before lands in the amount or passes the line over.
// An invoice tag or a value of the line that does not read leaves the line unknown: nothing of
// it is written, and the run stops there with a box in its own words.

#include "admin/utilityreport.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTUTILMARKUP : public UtilityLogReport {
    Q_OBJECT
public:
    explicit frmRGTUTILMARKUP(QWidget* parent = nullptr);

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;   // UpdateMaterialItems

private:
    void CheckASOFDATE();
    void CheckROTYPE();
    void SearchROTYPE();

    rt::ui::TextBox* txtASOFDATE;
    rt::ui::TextBox* txtROTYPE;
    rt::ui::Label* lblASOFTDATE;
    rt::ui::Label* lblROTNAME;
    rt::ui::Label* lblMARKUP;
    rt::ui::CommandButton* cmdROTYPESearch;
    rt::ui::bwErrorBox* bwErrorBox1;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsRGTROLIST, rsROTYPES, rsRGTROMAT;
    bool bolLoaded = false;
    bool bolLookup = false;
    QString strASOFDATE, strASOFKEY;
    QString strROTYPE, strLastLookup;
    std::int32_t lngROTTAG = 0;
    float sngMARKUP = 0;
};
