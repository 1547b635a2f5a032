#pragma once
// "Add Cost Codes to DidEvo XRef Table": asks whether a company, job and cost-code group that the
// DidEvo cross reference does not list is to be added to it.
//
// The caller fills the value labels, places the dialog and shows it modally; bolGoForIt is True
// only after "&Add Cost Codes to X Ref List". Enter (the focus starts on Cancel), Esc and the
// window's close box decline.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The dialog's caption and the first sentence of its instruction, which the cross-reference
// check's refusal at the write repeats.
inline const QString kZYPXREFCaption = QStringLiteral("Add Cost Codes to DidEvo XRef Table");
inline const QString kZYPXREFNotFound =
    QStringLiteral("The Cost Code Group displayed below was not found in the DidEvo Cross Reference Table.");

class frmZYPXREFAddCodes : public rt::ui::Form {
    Q_OBJECT
public:
    frmZYPXREFAddCodes();

    bool bolGoForIt = false;   // out

    rt::ui::Label* lblINSTRUCT;
    rt::ui::Label* lblPROJCODE;
    rt::ui::Label* lblPROJNAME;
    rt::ui::Label* lblSITETYPE;
    rt::ui::Label* lblCONO;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblCCNAMEA;
    rt::ui::Label* lblCOSTCODEA;
    rt::ui::Label* lblDESCA;
    rt::ui::Label* lblCCNAMEB;
    rt::ui::Label* lblCOSTCODEB;
    rt::ui::Label* lblDESCB;
    rt::ui::Label* lblCCNAMEC;
    rt::ui::Label* lblCOSTCODEC;
    rt::ui::Label* lblDESCC;

protected:
    void Form_Load() override;

private:
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdUpdate;
};
