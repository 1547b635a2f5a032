#pragma once
// "Equipment Information": one row of EQUIPMENT ("CVLRGT.mdb") added, edited, deleted or viewed
// (strUpdateMode "A", "E", "D" or "V") field by field. Opened modeless by the equipment list, which passes the
// mode, the row's bookmark and tag and its own window tag; on closing the window reports the tag
// the list is to show (the new tag after an add, -1 after a delete, else the tag it received).
//
// A field is checked when the cursor enters the next one (rt::ui::FieldChecks); Update repeats only
// the check of the field the cursor was in, and a field never entered is never checked. A "?" or
// "/" typed first into a code box, or its "=" button, opens the field's lookup. No record is
// locked. An add that can draw no tag writes nothing; a crew that does not fit a whole number
// is refused. The record is the record window's (kinds/recordwindow.h): an edit writes only what
// was changed in its boxes; a field of the window that another user changed meanwhile, or the row
// deleted meanwhile, refuses the save with the window left open. After another user's change the
// boxes show their row beside the typing, and the next Update checks again every code box the
// user typed into or whose company, job or category they typed (a subcategory of another
// category is refused), before anything is written.

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class FieldChecks;
}

class frmRGTEQU02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTEQU02();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUpdateMode = QStringLiteral("A");
    std::int16_t intWINTAG = 0;   // the opening list's window tag
    QString strEQUBookmark = QStringLiteral(" ");
    std::int32_t lngEQTAG = 0;   // in: the row's tag; out: the tag the list shows

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    // Usage lines of the piece refuse its delete: before the question and again inside it.
    std::optional<rt::core::Refusal> usageRefusal();
    // The checks, each true when its field passes (a refusal has shown its box).
    bool CheckEQNO();
    bool CheckCONO();
    bool CheckJOBNO();
    bool CheckCATCODE();
    bool CheckSUBCAT();
    bool CheckRATECODE();
    bool CheckFUELTYPE();
    bool CheckMOBEDATE();
    bool CheckDEMOBEDATE();
    bool CheckYEAR();
    bool CheckCREW();
    bool checkDate(rt::ui::TextBox* box, const QString& title, const QString& text);
    bool refuse(const QString& text, const QString& title);
    bool bolQuiet = false;   // the checks describe the codes without a box
    bool refuse(const rt::core::Refusal& refusal);
    QString typedNumber() const;
    // Inside the write: a delete's usage lines; a save's number and codes.
    std::optional<rt::core::Refusal> heldRefusal(rt::db::Recordset& rs);

    void ClearCATCODE();
    void ClearSUBCAT();
    void ClearRATECODE();
    void ClearFUELTYPE();

    void SearchCONO();
    void SearchJOBNO();
    void SearchCATCODE();
    void SearchSUBCAT();
    void SearchRATECODE();
    void SearchFUELTYPE();

    void fieldEntered(QWidget* box);
    void showGroupCaptions();
    void readGroupNames();
    void clearRecord();
    void loadRecord(rt::db::Recordset& rs);
    void cmdUpdate_Click();
    bool checkRecord(bool reloaded);
    // quiet: no box and no focus, the names beside the codes only (after a reload)
    bool checkShownCodes(bool quiet = false);
    void DeleteEquipment();
    void cmdEQNO_Click();

    rt::ui::TextBox* txtEQNO;
    rt::ui::TextBox* txtMAKE;
    rt::ui::TextBox* txtMODEL;
    rt::ui::TextBox* txtTYPE;
    rt::ui::TextBox* txtYEAR;
    rt::ui::TextBox* txtSERIALNO;
    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::TextBox* txtCREW;
    rt::ui::TextBox* txtCATCODE;
    rt::ui::TextBox* txtSUBCAT;
    rt::ui::TextBox* txtRATECODE;
    rt::ui::TextBox* txtFUELTYPE;
    rt::ui::TextBox* txtCOSTCODEA;
    rt::ui::TextBox* txtCOSTCODEB;
    rt::ui::TextBox* txtCOSTCODEC;
    rt::ui::TextBox* txtMOBEDATE;
    rt::ui::TextBox* txtDEMOBEDATE;
    rt::ui::TextBox* txtEQDRIVER;
    rt::ui::Label* lblEQTAG;
    rt::ui::Label* lblEQNO;
    rt::ui::Label* lblJOBNAME;
    rt::ui::Label* lblCATNAME;
    rt::ui::Label* lblSCNAME;
    rt::ui::Label* lblRCNAME;
    rt::ui::Label* lblFTDESC;
    rt::ui::Label* lblCCA;
    rt::ui::Label* lblCCB;
    rt::ui::Label* lblCCC;
    rt::ui::CommandButton* cmdEQNO;
    rt::ui::CommandButton* cmdCOSearch;
    rt::ui::CommandButton* cmdJOBSearch;
    rt::ui::CommandButton* cmdCATSearch;
    rt::ui::CommandButton* cmdSCSearch;
    rt::ui::CommandButton* cmdRCSearch;
    rt::ui::CommandButton* cmdFTSearch;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::FieldChecks* checks;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbRGT;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Recordset rsEQUIPMENT;
    rt::db::Recordset rsETLIST;
    rt::db::Recordset rsCATCODES;
    rt::db::Recordset rsFUELTYPES;
    rt::db::Recordset rsSUBCATS;
    rt::db::Recordset rsRATECODES;
    rt::db::Recordset rsSCRATES;
    rt::kinds::RecordWindow record_;
    std::int32_t lngNewTag = 0;   // the tag an add drew

    bool bolLoaded = false;
    bool bolReady = false;
    std::int16_t intCONO = 0;
    std::int16_t intCONOAtEntry = 0;
    QString strJOBNO = QString(8, u' ');
    QString strJOBNOAtEntry = QString(8, u' ');
    std::int16_t intCATTAG = 0;
    std::int16_t intCATTAGAtEntry = 0;
    std::int16_t intSCTAG = 0;
    std::int16_t intFTTAG = 0;
    QString strCATCODE;
    QString strCATNAME;
    QString strSUBCAT;
    QString strSCNAME;
    QString strSUBCATAtEntry;
    QString strRATECODE;
    QString strRCNAME;
    QString strRATECODEAtEntry;
    QString strFUELTYPE;
    QString strFTDESC;
    QString strCCNAMEA;
    QString strCCNAMEB;
    QString strCCNAMEC;
    std::int16_t intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");
};
