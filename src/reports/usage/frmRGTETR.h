#pragma once
// "Daily Usage by Equipment Number": for a range of equipment numbers and a range of dates, every
// usage line of each item day by day, each item on its own pages with its total hours; the totals
// are left in the table EUTOTALS of the user's "EUTOTALS.mdb" (made at load when it is missing).
//
// The four fields are checked one by one as the user moves on, and all four as Begin is reached:
// each equipment number must name an item, the last not before the first; each date must be a
// date ending a period within seven days of it ("=" today, "+" and "-" a day on or back), the
// beginning not after the ending. The dates are remembered (BDATE, EDATE).
//
// One report per window; a run holds the claim on the user's EUTOTALS, so a second run in the
// same user folder is refused while one fills it.

#include "print/reportform.h"
#include "print/worktable.h"

#include "platform/db/engine.h"

#include <cstdint>

namespace rt::ui {
class TextBox;
}

class frmRGTETR : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTETR(QWidget* parent = nullptr);

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;

    bool valid() const { return bolValid; }

protected:
    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;
    void Report_AfterResize() override;

private:
    enum Field { None = 0,
                 FirstEquipment = 1,
                 LastEquipment = 2,
                 BeginDate = 3,
                 EndDate = 4 };
    void enterField(Field f);
    void cmdBegin_GotFocus();
    void CheckField();
    void CheckBEQNO();
    void CheckEEQNO();
    void CheckBDATE();
    void CheckEDATE();
    // One date field's check: normalised, shown long, its period ending found; 0 after the box.
    std::int16_t checkDate(rt::ui::TextBox* txt, rt::ui::Label* longDate, const QString& invalidText,
                           const QString& missingText, const QString& missingTitle);
    // One equipment field's check: the item found, its description shown; false after the box.
    bool checkEquipment(rt::ui::TextBox* txt, rt::ui::Label* name, std::int32_t& tag);
    void SearchEquipment(bool first);
    void dateKey(rt::ui::TextBox* txt, rt::ui::Label* longDate, int& keyAscii);
    void PrintDailyUsage();

    rt::ui::TextBox* txtBEQNO = nullptr;
    rt::ui::TextBox* txtEEQNO = nullptr;
    rt::ui::TextBox* txtBDATE = nullptr;
    rt::ui::TextBox* txtEDATE = nullptr;
    rt::ui::Label* lblBRNAME = nullptr;
    rt::ui::Label* lblERNAME = nullptr;
    rt::ui::Label* lblBTDATE = nullptr;
    rt::ui::Label* lblETDATE = nullptr;
    rt::ui::CommandButton* cmdBEQUSearch = nullptr;
    rt::ui::CommandButton* cmdEEQUSearch = nullptr;

    rt::db::Workspace wksMAIN, wksCVLRGT, wksEUTOTALS, wksUSER;
    rt::db::Database dbMAIN, dbCVLRGT, dbEUTOTALS, dbUSER;
    rt::db::Recordset rsPELIST, rsEQUIPMENT, rsETLIST, rsCATCODES, rsSUBCATS, rsSCRATES, rsSCRDETAIL;
    rt::db::Recordset rsEUTOTALS, rsRGTSETTINGS;
    bool bolLoaded = false;
    bool bolSearch = false;
    bool bolValid = true;
    Field intCurrentField = None;
    std::int32_t lngBEQTAG = 0, lngEEQTAG = 0;
    std::int16_t intBPETAG = 0, intEPETAG = 0;
    QString strBDateKey, strEDateKey;
    WorkTableClaim claim_;
};
