#pragma once
// "Customer Information": one customer of CUSTOMERS in the job site's "CVLRGT.mdb", added ("A"),
// edited ("E"), deleted ("D") or viewed ("V"). Opened modeless by the customer list (with the
// list's window tag) and by the repair-order and rental-agreement windows (window tag 0).
//
// What the openers rely on:
// - A list (intWINTAG > 0) is told, whenever the window closes, the customer to show: lngCUSTAG,
//   the new tag after a saved add, the row's tag after an edit, a view or a refused or cancelled
//   delete, -1 after a deletion, the tag the list passed after a cancelled add.
// - A document window (intWINTAG 0) finds the saved customer's tag in ROCUSTAG of its job site's
//   row (lngDBTAG) of RGTSETTINGS in the user's "CVLUSER.mdb" after Update, and 0 there after the
//   Cancel/Exit button; the row is created (ROCONO 0, ROJOBNO eight blanks) when missing. Closing
//   the window any other way leaves ROCUSTAG as it was.
//
// Fields are checked as they are left; a failure waits and is shown on the next field's focus-in
// or by Update, which refuses while the error box holds messages. A customer that rental
// agreements or repair orders name cannot be deleted. When no new tag can be had, nothing is
// saved and the window stays open. The record is the record window's (kinds/recordwindow.h): an
// Edit writes only the boxes the user changed, and another user's change to any field the window
// shows refuses the save and shows the customer as they left it, with the typing kept.

#include "core/pendingerror.h"
#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
class FieldChecks;
}   // namespace rt::ui

class frmRGTCUS2 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTCUS2();
    ~frmRGTCUS2() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    QString strUpdateMode;   // "A", "E", "D" or "V"
    QString strCUSBookmark = QStringLiteral(" ");
    std::int16_t intWINTAG = 0;   // the opening list's window tag; 0: a document window
    std::int32_t lngDBTAG = 0;    // the job site whose settings row takes the hand-back
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    std::int32_t lngCUSTAG = 0;   // in: the customer shown; out: reported to the list

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kCUSNO = 1,
                 kNAME = 2,
                 kPOREQUIRED = 3 };
    void CheckFieldFocus(QWidget* control);
    void CheckCUSNO();
    void CheckNAME();
    void CheckPOREQUIRED();
    void DeleteCustomer();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    bool checkUpdate();
    bool drawTag();
    bool mayDelete();
    // Rental agreements or repair orders of the customer refuse its delete: before the question
    // and again inside it. A failure to read is thrown.
    std::optional<rt::core::Refusal> documentsRefusal();
    static QString duplicateNumber();
    // Inside the write: a delete's documents; a save's number.
    std::optional<rt::core::Refusal> heldRefusal(rt::db::Recordset& rs);
    // Writes ROCUSTAG into the job site's settings row, creating the row when missing.
    void handBack(std::int32_t tag);
    void handBackSaved();
    QWidget* fieldControl(int number) const;

    rt::ui::TextBox* txtCUSNO;
    rt::ui::TextBox* txtNAME;
    rt::ui::TextBox* txtADDRESS1;
    rt::ui::TextBox* txtADDRESS2;
    rt::ui::TextBox* txtCITY;
    rt::ui::TextBox* txtSTATE;
    rt::ui::TextBox* txtZIP;
    rt::ui::TextBox* txtPLUS4;
    rt::ui::TextBox* txtCONTACT;
    rt::ui::TextBox* txtPHONE;
    rt::ui::TextBox* txtFAX;
    rt::ui::TextBox* txtEMAIL;
    rt::ui::MemoBox* txtREMARKS;
    rt::ui::TextBox* txtPOREQUIRED;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::FieldChecks* checks_;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Recordset rsRGTRALIST;
    rt::db::Recordset rsRGTROLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;
    bool bolLoaded = false;
    rt::kinds::RecordWindow record_;
    int lngNormalColor = 0;
    QString strCUSNO;   // the upper-cased number of the last number check, written by Update
};
