#pragma once
// "Rental Agreement - Add/Edit/Delete/View": one rental-agreement header of RGTRALIST, opened by
// the agreement list with its window tag. A new agreement takes its number from the counter and
// its tag from RGTTAGS at its first save, then stays in edit mode, so "Update &Now" never adds it
// twice. Closing tells the list which agreement to show (lngRGTRATAG; -1 after a deletion).
//
// Fields are checked as they are left; a failure waits and is shown as the next field is entered,
// or by Update, which runs every check again and refuses while the error box holds messages.
// Failure rules chosen here:
// - no number (the counter row is held by another user) or no tag, or a save that fails: nothing
//   is added and no number used up (saveNewDocument), the window stays open in add mode and the
//   user may save again;
// - Delete answered No writes nothing and leaves the window open;
// - a blank date is stored blank in both halves;
// - the customer window opened from here hands its customer back to this window only: the
//   ROCUSTAG it writes is read as it closes, and taken at the next activation.
// The header is the record window's (kinds/recordwindow.h): an Edit writes only the boxes the user
// changed, and another user's change to any field the header shows (the customer, whose PO rule
// the PO box is checked by, the company the job belongs to) refuses the save and shows the header
// as they left it, with the typing kept; the next Update checks that again. A delete is judged
// the same way, and takes the agreement's lines in its transaction.

#include "kinds/customerjobfields.h"
#include "kinds/documentheader.h"
#include "kinds/recordwindow.h"

#include "core/pendingerror.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTRA02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRA02();
    ~frmRGTRA02() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;
    QString strUpdateMode;                         // "A", "E", "D" or "V"
    QString strROBookmark = QStringLiteral(" ");   // in; the new row's after the first save of an add
    QString strRAStatusText;
    int lngRAStatusBackColor = 0;
    std::int16_t intWINTAG = 0;
    std::int32_t lngRGTRATAG = 0;   // in: the list's agreement; out: see above

    void cmdUpdate_Click(bool andExit);
    void cmdDelete_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kDate = 2,
                 kCustomer = 3,
                 kPO = 4,
                 kCompany = 5,
                 kJob = 6 };
    QWidget* fieldControl(int number) const;
    void enterField(QWidget* field);
    bool changesAllowed() const { return record_.changesAllowed(); }
    void fieldFailed(int number, const QString& message);
    void fieldPassed(int number);
    void CheckFDATE();
    void CheckCUSNO() { customerJob_.checkCustomer(); }
    void CheckCUSPONO() { customerJob_.checkPO(); }
    void CheckCONO() { customerJob_.checkCompany(); }
    void CheckJOBNO() { customerJob_.checkJob(); }
    // Inside the write: a delete's invoice; a save's customer, company and job.
    std::optional<rt::core::Refusal> storedAgreementRefusal(rt::db::Recordset& rs);
    void runAllChecks();
    void openCustomerWindow(const QString& mode);
    // What the header shows of its row beyond the bound boxes (the customer, the names, the date's
    // key), at the load and after another user's change refused a save; then again for the boxes
    // the user typed into.
    void showAgreement(rt::db::Recordset& rs);
    void showTyped();
    void writeAgreement(rt::db::Recordset& rs, bool adding);
    static QString agreementName(rt::db::Recordset& rs);   // as the messages of a refused save name it
    void cmdCancel_Click();

    rt::ui::TextBox* txtFDATE;
    rt::ui::TextBox* txtCUSNO;
    rt::ui::TextBox* txtCONTACT;
    rt::ui::TextBox* txtCUSPONO;
    rt::ui::MemoBox* txtNOTES;
    rt::ui::ComboBox* cboWRITTENBY;
    rt::ui::TextBox* txtEQUIPMENTYARD;
    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::Label* lblCUSNAME;
    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblJOBNAME;
    rt::ui::Label* lblRGTRANO;
    rt::ui::Label* lblROStatus;
    rt::ui::Label* lblHLASTRANO;
    rt::ui::Label* lblLASTRANO;
    rt::ui::CommandButton* cmdCusAdd;
    rt::ui::CommandButton* cmdCusEdit;
    rt::ui::CommandButton* cmdCusView;
    rt::ui::CommandButton* cmdCUSSearch;
    rt::ui::CommandButton* cmdCONOSearch;
    rt::ui::CommandButton* cmdJOBNOSearch;
    rt::ui::CommandButton* cmdUpdateExit;
    rt::ui::CommandButton* cmdUpdateNow;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;
    std::unique_ptr<PendingFieldError> pending_;

    // "CVLRGT.mdb" (RGTRALIST, CUSTOMERS, SHOPEMP), "MAIN.mdb" (COLIST, JOBLIST), "CVLUSER.mdb"
    // (RGTSETTINGS): opened and closed by header_.
    rt::kinds::DocumentDatabases site_;

    // The customer, company and job: their boxes' checks, lookups and values.
    rt::kinds::CustomerJobFields customerJob_;
    rt::kinds::RecordWindow record_;
    // The number, the first save, the stay on what it added, the remembered settings.
    rt::kinds::DocumentHeader header_{*this, record_, customerJob_};
    QString strFDATE = QStringLiteral(" ");
    QString strLDATE = QStringLiteral(" ");
    QString strEQUIPMENTYARD;
    int lngNormalColor = 0;
    bool bolNotesFirstKey = false;
    bool bolLoaded = false;
};
