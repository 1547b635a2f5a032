#pragma once
// The rental rate windows "Rental Agreement Rates - Default" and "Rental Agreement Rates -
// Customer": one window, set up per kind of rate record (rentalrates.h).
//
// - Default: every equipment of the job site in equipment-number order, with the eight default
//   rates it has on the company and job of the selector (blank cells where it has none). Add and
//   Edit are one command that types the rates of the equipment under the browse bar; Update adds
//   the rate record (new RATETAG) or changes the one there is; Delete removes the rate record only.
//   Search ("S") finds an equipment through the equipment lookup. The delete takes only the rates
//   the user confirmed, and an add stores nothing where another user stored rates meanwhile.
// - Customer: the customer rate records of the company, job and the customer chosen in the
//   window (remembered per user when the window closes). A row is typed with its equipment number,
//   which must have default rates on the company and job; its zero rates are filled from them.
//
// Every box is checked as the cursor leaves it; Update refuses while the error box holds a message
// and checks nothing again, except that a customer row must hold a checked equipment number that
// has no other record for the customer, company and job (refused under field 1). When no RATETAG
// can be drawn nothing is written and the row stays open.
//
// The opener sets the session members and shows the window modeless. Rate Changes and Print open
// the rate-change and print windows modeless, centred on lngMAINHeight and lngMAINWidth.
//
// A save writes only the boxes the user changed and is refused when another user changed since
// the edit began a rate the row shows or its equipment (the customer window's row is the list's
// in-place entry; the default window's rate record, which is not the list's row, is a record
// window of its own over the default rates, kinds/recordwindow.h). A customer record's checks hold
// again under the save's write lock: its equipment and that equipment's default rates stand, and
// it is the one record of its customer, company, job and equipment.

#include "rental/rentalgrid.h"

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <array>
#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
}

class RentalRatesWindow : public RentalGridWindow {
    Q_OBJECT
public:
    int lngMAINHeight = 0;   // in: the main window's client size, to centre the windows opened here
    int lngMAINWidth = 0;

protected:
    RentalRatesWindow(const QString& name, const rt::rental::RateKind& kind);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override { return intCONO != 0; }
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;
    void RowPainted(int row, bool onBar) override;

private:
    void CheckEQNO();
    void SearchEQNO();
    void CheckCUSNO();
    void SearchCUSNO();
    void txtCUSNO_GotFocus();
    void txtCUSNO_LostFocus();
    void PairChosen();
    // Reads the pair's names and loads the list from its first record.
    void LoadRates();
    bool DefaultGuard();
    bool CustomerGuard();
    // A customer rate record of the row's customer, company, job and equipment other than the row
    // `own` (" " for none): the message that refuses the row, or empty.
    QString twinRefusal(const QString& own);
    // What the equipment number's check says of the row's equipment: gone, or without default
    // rates on the company and job; empty when it stands with them.
    QString equipmentRefusal();
    void DeleteDefaultRates();
    void cmdSearch_Click();
    void cmdEQRDetail_Click();
    // The equipment of a tag (the EQUIPMENT recordset stays on it): false when there is none.
    bool findEquipment(std::int32_t eqTag);
    // The default rate record of an equipment on the window's company and job.
    bool findDefaultRates(std::int32_t eqTag);

    const rt::rental::RateKind& kind_;

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    rt::ui::Label* lblHCUSNO = nullptr;
    rt::ui::TextBox* txtCUSNO = nullptr;
    rt::ui::CommandButton* cmdCUSSearch = nullptr;
    rt::ui::Label* lblCUSNAME = nullptr;
    rt::ui::Label* lblRNAME;
    rt::ui::ControlArray<rt::ui::Label> lblEQNO;
    rt::ui::TextBox* txtEQNO = nullptr;   // customer window
    rt::ui::Label* lblDEQNO = nullptr;    // default window
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdSearch = nullptr;
    rt::ui::CommandButton* cmdEQRDetail;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Recordset rsSettings;
    rt::db::Recordset rsEQUIPMENT;
    rt::db::Recordset rsRates;           // default rate records (both windows)
    rt::kinds::RecordWindow defaults_;   // the default window's rate record in the edit row
    rt::db::Recordset rsCUSTOMERS;       // customer window
    rt::db::Recordset rsTwins;           // customer rate records, for the one-record-per-key test

    std::int16_t intCONO = 0;
    QString strJOBNO;
    std::int16_t intSavedCONO = 0;
    QString strSavedJOBNO;
    QString strCONAME = QStringLiteral(" ");
    QString strJOBNAME = QStringLiteral(" ");
    std::int32_t lngCUSTAG = 0;
    QString strCUSNO;
    QString strLastSearchCUSNO;
    std::int32_t lngEQTAG = 0;
    bool bolEQChecked = false;
    std::int32_t lngNewTag = 0;
    bool bolLoaded = false;
    // The default rates of the row being drawn (default window).
    bool rowHasRates_ = false;
    std::array<float, 8> rowRates_{};
};
