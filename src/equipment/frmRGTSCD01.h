#pragma once
// "Subcategory Rates": the rate rows of one subcategory in SCRATES of "CVLRGT.mdb", one per rate
// code of the company, on the in-grid browse window; the subcategory window opens one per choice.
// A rate code must exist for the company and be new to the subcategory; a fuel type must exist for
// the company and job; the billing rate follows the in-house rate and the mark-up as the boxes are
// left. A new row takes its own SCDTAG (an add that gets no tag the 16-bit field can hold is
// refused). "Rates By Starting Date" (or Space) opens the dated sets of the row under the bar.

#include "equipment/ratewindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTSCD01 : public RateWindow {
    Q_OBJECT
public:
    frmRGTSCD01();

    std::int16_t intCONO = 0;         // in: company of the job: its rate codes
    QString strJOBNO;                 // in: job as stored: its fuel types
    std::int16_t intSCTAG = 0;        // in: the subcategory, the list's range
    std::int32_t lngMAINHeight = 0;   // in: the main window's client size
    std::int32_t lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void reloaded() override;
    void checkFields() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    static QString rateCodeGone(const QString& code);
    static QString fuelTypeGone(const QString& code);
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;

private:
    void CheckRATECODE();
    void CheckFUELTYPE();
    void CheckETYPE();
    void CheckUOM();
    void LookupRATECODE(bool typed);
    void LookupFUELTYPE(bool typed);
    QString GetRCNAME(const QString& code);
    // Opens the dated sets of the rate row under the bar; nothing on the end row.
    void RatesByDates();

    rt::ui::ControlArray<rt::ui::Label> lblRATECODE;
    rt::ui::ControlArray<rt::ui::Label> lblRCNAME;
    rt::ui::ControlArray<rt::ui::Label> lblFUELTYPE;
    rt::ui::ControlArray<rt::ui::Label> lblETYPE;
    rt::ui::ControlArray<rt::ui::Label> lblUOM;
    rt::ui::TextBox* txtRATECODE;
    rt::ui::TextBox* txtFUELTYPE;
    rt::ui::TextBox* txtETYPE;
    rt::ui::TextBox* txtUOM;
    rt::ui::Label* lblDRCNAME;
    rt::ui::CommandButton* cmdRCSearch;
    rt::ui::CommandButton* cmdFTSearch;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdByDates;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;

    rt::db::Recordset rsRATECODES;
    rt::db::Recordset rsFUELTYPES;
    std::int16_t intFTTAG = 0;       // fuel type of the entry
    std::int16_t intNewSCDTAG = 0;   // the tag drawn for the row being added
    QString strFocusRATECODE;        // the rate code as its box held it on getting the focus
    bool bolLookupOn = false;
    bool bolPuttingBack = false;
    bool bolRechecking = false;
};
