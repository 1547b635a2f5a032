#pragma once
// "Equipment Maintenance Work Order - Labor": the labor lines of one work order (STLIST), eight
// rows at a time, typed in place over their row under the work order's information and a detail
// panel of the current line's names. A line is saved with its payroll time card in one
// transaction (src/orderkinds/laborwindow.h); its pay rate is the box's, replaced on Update by the
// class's rate dated on or before the line's date when there is one.
//
// Opened by the work-order register for its current work order: set strDATAPATH, strUSERNAME,
// strRGTWONOBookmark and the captions, then show it. Closing it writes nothing.

#include "orderkinds/laborwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

struct WorkOrderCaptions;

class frmRGTWO02 : public LaborLineWindow {
    Q_OBJECT
public:
    frmRGTWO02();
    ~frmRGTWO02() override;

    // In (besides InGridWindow's strDATAPATH and strUSERNAME).
    QString strRGTWONOBookmark;

    // The header cells from the register's row.
    void setCaptions(const WorkOrderCaptions& c);

    // The field numbers of the line's boxes, in tab order.
    enum Field {
        fTAGNO = 1,
        fTASK,
        fCONO,
        fJOBNO,
        fCREW,
        fCOSTCODEA,
        fCOSTCODEB,
        fCOSTCODEC,
        fPCODE,
        fCCODE,
        fPAYRATE,
        fST,
        fOT,
        fDT,
        fFDATE
    };

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    QWidget* fieldFocus(int field) override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    void EditCommandsShown(bool editing) override;
    void PayRateFound(RateFrom from, std::optional<double> rate) override;
    QString InvalidDateMessage(const QString& typed) const override;
    void BoxEntered(int field) override;

private:
    void TaskLeft();

    rt::ui::Label *lblRGTWONO, *lblREMARKS, *lblEQNO, *lblEQRNAME, *lblWOCONO, *lblWOCONAME, *lblWOJOBNO,
        *lblWOJOBNAME, *lblFSTART, *lblFSTOP;
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdUpdate, *CmdExit;

    rt::db::Recordset rsRGTWOLIST;
    std::int32_t lngRGTWOTAG = 0;
    int intTaskWidth = 0;   // the task box's design width, in twips
};
