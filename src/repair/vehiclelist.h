#pragma once
// The vehicles of one customer in RGTROVLIST of the job site's "CVLRGT.mdb", seven rows at a time
// in unit-number order, typed in place. What the customer vehicle list and the vehicle picker of a
// repair order share: the six columns, the VIN check (required, one per customer, compared
// upper-cased, run as the box is left and again on Update), a new vehicle's tag (none drawn: nothing
// is added and the edit stays open), the delete question and the two vehicle searches.
//
// A window derives from VehicleList, adds its own controls and commands (setVehicleCommands), and
// names its customer through CustomerTag(); Form_Load calls openVehicles().
// Its rows are typed in place, so it is no record window: ListWindow's entry saves them through
// the same record binding (core/recordbinding.h), writing only the boxes typed into and refusing
// another user's change to any field it shows.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>

namespace rt::ui {
class bwErrorBox;
}

class VehicleList : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;   // in: job-site folder

protected:
    explicit VehicleList(const QString& name);

    // The customer whose vehicles the list shows and new vehicles belong to.
    virtual std::int32_t CustomerTag() const = 0;
    // The customer text the searches show.
    virtual QString CustomerText() const = 0;

    // The commands below the rows; the searches and `extra` give way to Update while a row is edited.
    void setVehicleCommands(const QList<rt::ui::CommandButton*>& extra);
    // Opens "CVLRGT.MDB" of strDATAPATH and the list; a failure shows the load-error box. False on
    // failure.
    bool openVehicles();
    void closeVehicles();
    const rt::db::Database& vehicleDatabase() const { return dbCVLRGT; }

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void checkFields() override;
    void showRow(rt::db::Recordset& rs) override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdSearchUNITNO;
    rt::ui::CommandButton* cmdSearchVIN;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;
    rt::ui::Label* lblHCUSNAME;
    rt::ui::Label* lblCUSNAME;

private:
    void CheckVIN();
    void searchVehicles(bool byVin);

    std::array<rt::ui::TextBox*, 6> boxes_{};
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsVIN;
    std::int32_t newTag_ = 0;
    std::int32_t rowCustomer_ = 0;   // the edited vehicle's, as loaded
    bool opened_ = false;
};
