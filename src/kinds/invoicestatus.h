#pragma once
// The modal chooser of an invoice's status, and the one place where the five invoice status names
// and their colours are defined (the captions and back colours of its options). The rental-agreement
// invoices and the repair-order invoices have the same five statuses: their choosers (frmRGTRAI04,
// frmRGTROI03) are this one under their own names and captions.
//
// The opener sets intINVSTATUS and intUSESTATUSCOLORS, shows the chooser modally and reads
// bolGoForIt; only when it is true are intINVSTATUS (the chosen option) and intUSESTATUSCOLORS (the
// "Use Colors" box) the answer. Any close but OK answers false. An index outside 0 to 4 selects no
// option and comes back unchanged unless the user picks one. A fresh chooser serves each use.

#include "kinds/documenttags.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>

class InvoiceStatusChooser : public rt::ui::Form {
    Q_OBJECT
public:
    std::int16_t intINVSTATUS = 0;         // in and out
    std::int16_t intUSESTATUSCOLORS = 0;   // in and out
    bool bolGoForIt = false;               // out

    // The five statuses as the options define them.
    QList<rt::kinds::DocumentStatus> statuses() const;

protected:
    InvoiceStatusChooser(const QString& name, const QString& caption);
    void Form_Load() override;

private:
    rt::ui::ControlArray<rt::ui::OptionButton> optINVSTATUS;
    rt::ui::CheckBox* ckbUSECOLORS;
    rt::ui::CommandButton* cmdOK;
    rt::ui::CommandButton* cmdCancel;
    bool bolLoaded = false;
};
