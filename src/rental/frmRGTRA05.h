#pragma once
// "R/A Status": the modal chooser of a rental agreement's status, and the one place where the six
// status names and their colours are defined (the captions and back colours of its options).
//
// The opener sets intSTATUS (an index above 5 presets the last status, "Invoiced") and
// intUSESTATUSCOLORS, shows the chooser modally and reads bolGoForIt; only when it is true are
// intSTATUS (the chosen option) and intUSESTATUSCOLORS (the "Use Colors" box) the answer. Any
// close but OK answers false. A fresh chooser serves each use.

#include "kinds/documenttags.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QList>
#include <QString>

#include <cstdint>

class frmRGTRA05 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRA05();

    std::int16_t intSTATUS = 0;            // in and out
    std::int16_t intUSESTATUSCOLORS = 0;   // in and out
    bool bolGoForIt = false;               // out

protected:
    void Form_Load() override;

private:
    rt::ui::ControlArray<rt::ui::OptionButton> optStatus;
    rt::ui::CheckBox* ckbUSECOLORS;
    rt::ui::CommandButton* cmdOK;
    rt::ui::CommandButton* cmdCancel;
    bool bolLoading = false;
};

namespace rt::rental {

// The six statuses, index 0 to 5, read from a chooser loaded unseen.
QList<rt::kinds::DocumentStatus> agreementStatuses();

}   // namespace rt::rental
