#pragma once
// "Equipment Maintenance Workorder - Materials": the material lines of one work order (RGTWOMAT
// of "CVLRGT.mdb"), eight rows by fourteen columns with a whole-column scroll. Add, Edit, Delete
// and View open a line window (frmRGTWO03B) modeless; the list learns which line it worked on
// through its own window tag at its next activation. "&Fill From a PO" makes a line of every item
// of a purchase order of the materials module, dated as the purchase order. Closing tells the
// work-order register (the opener's window tag) to show this work order again.
//
// In: the public members below and the header labels, set before the window is shown. The lines
// are never rewritten by showing them; nothing else of the job site is written.

#include "orderkinds/materialswindow.h"

#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

struct WorkOrderCaptions;

class frmRGTWO03A : public MaterialsWindow {
    Q_OBJECT
public:
    frmRGTWO03A();

    QString strRGTWONOBookmark = QStringLiteral(" ");
    std::int32_t lngRGTWOTAG = 0;

    // The header labels from the register's row and details.
    void setCaptions(const WorkOrderCaptions& c);

    rt::ui::Label *lblRGTWONO, *lblEQNO, *lblEQRNAME, *lblCONO, *lblCONAME, *lblJOBNO, *lblJOBNAME, *lblFSTART,
        *lblFSTOP, *lblREMARKS;

protected:
    void Form_Load() override;

    std::int32_t OrderTag() const override { return lngRGTWOTAG; }
    void OpenLineWindow(const QString& mode, const QString& lineBookmark, std::int32_t lineTag) override;
    QString UploadItems(const QString& poBookmark, bool& refused) override;

private:
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdView, *cmdPOFill, *cmdPOEnter, *cmdPONOSearch,
        *cmdSearchbyVendor, *cmdFillCancel, *CmdExit;
};
