#pragma once
// "Select Super Costcode Filter Code": the modal choice of the cost-code filter that limits a
// report, for the report's company and job. The code is typed (upper case is sought, the box keeps
// what was typed) or found with the filter search ("?" or "/" typed first, or "="); it is checked
// as the cursor leaves for Select. Select with a filter of the pair remembers its code per user and
// job site (UDSCODE of CWLSETTINGS) and closes. Reads filters only.
//
// Out, after the dialog has closed: lngUDSTAG, the chosen filter's tag; 0 after Cancel, Esc or a
// close by the title bar (none of which remembers anything).

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

class frmCVLSELUDS : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLSELUDS();

    // Set by the caller before the dialog is shown.
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int16_t intCONO = 0;
    QString strCONO;   // right-justified in two
    QString strCONAME;
    QString strJOBNO;
    QString strJOBNAME;

    std::int32_t lngUDSTAG = 0;   // out

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    // Checks the code box: the description label and lngUDSTAG follow it; a failure shows its box
    // when `showMessage` and puts the cursor back into the box when `returnCursor`. True when valid.
    bool ValidateUDSCODE(bool showMessage, bool returnCursor);
    void CheckPendingUDSCODE(bool returnCursor);
    void SearchUDSCODE();
    void cmdSelect_Click();
    void cmdCancel_Click();

    rt::ui::TextBox* txtUDSCODE;
    rt::ui::CommandButton* cmdUDSSearch;
    rt::ui::Label* lblUDSNAME;
    rt::ui::Label* lblCONO;
    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblJOBNAME;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Recordset rsUDSLIST;
    rt::db::Recordset rsCWLSETTINGS;
    bool bolLoaded = false;
    bool bolPending = false;
    bool bolLastValid = true;
    bool bolRefused = false;   // the check refused the code as Select took the focus
    bool bolPuttingBack = false;
    QString strCheckedCode;   // upper case, of the last check
};
