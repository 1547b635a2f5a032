#pragma once
// "Subcategory  Rates by Starting Date": the dated rate sets of one subcategory rate row in
// SCRDETAIL of "CVLRGT.mdb", in starting-date order, on the in-grid browse window; the subcategory
// rates window opens one per choice. A new set starts on the user's last working date (TDATE of
// RGTSETTINGS) with the rates last worked on; every stored set writes its date back there. A rate
// row has at most one set per starting date, so the set that prices a usage date is never in doubt.

#include "equipment/ratewindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTSCD02 : public RateWindow {
    Q_OBJECT
public:
    frmRGTSCD02();

    QString strRATECODE;          // in: rate code of the rate row, for the header
    std::int16_t intSCDTAG = 0;   // in: the rate row, the list's range
    // in: the rate row's rates; the in-house rate, mark-up and billing rate are the defaults of a
    // new set and afterwards hold the values last worked on; Update keeps what it stores.
    float sngIHWORKING = 0.0f;
    float sngMARKUP = 0.0f;
    float sngHOURLY = 0.0f;
    float sngRATE12D = 0.0f;
    float sngRATE12W = 0.0f;
    float sngRATE12M = 0.0f;
    float sngRATE24D = 0.0f;
    float sngRATE24W = 0.0f;
    float sngRATE24M = 0.0f;
    float sngSTANDBY = 0.0f;

    // The rate code's description for the header (the opener's description cell).
    void setRateDescription(const QString& text);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void reloaded() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;

private:
    void CheckPEFDATE();
    // The duplicate check's words for a set of `date`.
    static QString duplicateDate(const QString& date);

    rt::ui::Label* lblRATECODE;
    rt::ui::Label* lblRCDESC;
    rt::ui::ControlArray<rt::ui::Label> lblPEFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblPETEXTDATE;
    rt::ui::TextBox* txtPEFDATE;
    rt::ui::Label* lblTPETEXTDATE;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsSettings;
    QString strStoredDate;           // the starting date of the set just stored
    bool bolTextDateClick = false;   // a click on a long date while browsing
};
