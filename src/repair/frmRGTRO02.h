#pragma once
// "Repair Order Information": the header of one repair order of RGTROLIST in the job site's
// "CVLRGT.mdb", added ("A"), edited ("E"), viewed ("V") or deleted ("D"). Opened modeless by the
// repair-order list with the list's window tag; on every close the list is told the order to show
// (lngRGTROTAG: the order's tag, the new tag after an add, -1 after a delete).
//
// Fields are checked as they are left; a failure waits (one pending error) and shows on the next
// field's focus-in, or right after its check inside Update, which runs every check again and
// refuses while the error box holds messages. A new order takes its number from RGTCOUNTERS and
// its tag from RGTTAGS in the same transaction as its row (saveNewDocument): without either, or
// when the save fails, nothing is written and no number is used up. The
// update writes TOTAL and Subtotal from LABOR and PARTS as the row holds them under the save's
// write lock (the labor and materials windows keep those two), and the upper-cased type code into
// ROTYPE. A blank or invalid date is refused. Charges read a thousands separator as grouping
// ("1,234.50" is 1234.5).
// The header is the record window's (kinds/recordwindow.h): an Edit writes only the boxes the user
// changed, and another user's change to any field the header shows (the customer whose PO rule the
// PO box is checked by, the company the job belongs to, the vehicle the meters are checked for)
// refuses the save and shows the order as they left it, with the typing kept; the next Update
// checks that again.

#include "kinds/customerjobfields.h"
#include "kinds/documentheader.h"
#include "kinds/recordwindow.h"

#include "core/listchoice.h"
#include "core/pendingerror.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <functional>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTRO02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRO02();
    ~frmRGTRO02() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;
    QString strUpdateMode;                         // "A", "E", "V" or "D"
    QString strROBookmark = QStringLiteral(" ");   // the order; after an add the new row
    std::int16_t intWINTAG = 0;                    // the opening list's window tag
    std::int32_t lngRGTROTAG = 0;                  // in: the list's hot tag; out: the order to show

    // The status caption and colour the list shows for the order.
    void setROStatus(const QString& caption, int colour);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

private:
    enum Field {
        kROTYPE = 1,
        kFDATE,
        kCUSNO,
        kCUSPONO,
        kVIN,
        kSPEEDOMETER,
        kHOURMETER,
        kTOWDOCNO,
        kCONO,
        kJOBNO,
        kALLOCATIONNO,
        kOTHERCHARGES,
        kGASOILGREASE,
        kACCESSORIES,
        kTAX
    };
    QWidget* fieldControl(int number) const;
    void EnterField(QWidget* control);
    void RecordFieldError(int number, const QString& message) { pending_->SetPendingError(number, message); }
    void ShowPendingError() { pending_->ShowPendingError(); }
    void ClearFieldError(int number);

    void CheckROTYPE();
    // The type and the customer the checks found, judged again inside the save.
    std::optional<rt::core::Refusal> referencesRefusal();
    // Inside the write: the status lock and, for a delete, the invoice, on the order as stored;
    // then the references.
    std::optional<rt::core::Refusal> storedOrderRefusal(rt::db::Recordset& rs);
    void CheckFDATE();
    void CheckCUSNO() { customerJob_.checkCustomer(); }
    void CheckCUSPONO() { customerJob_.checkPO(); }
    void CheckVIN();
    void CheckSPEEDOMETER();
    void CheckHOURMETER();
    // The meter check of the odometer and the hour meter: the reading against the last order of the
    // vehicle dated earlier than this one.
    void CheckMeter(rt::ui::TextBox* box, const QString& column, int number, bool& armed, bool hours);
    // A charge box (other charges, gas oil and grease, freight, tax): its amount and the totals, or
    // "Invalid Number: " with the text as the field's error.
    void CheckAmount(int number);
    void CheckCONO() { customerJob_.checkCompany(); }
    void CheckJOBNO() { customerJob_.checkJob(); }
    void CheckALLOCATIONNO();
    void ShowTotals();
    // A lookup of a field: `take` the chosen row's bookmark (fill the field and check it), or
    // `restore` the field after a cancel; then a waiting error shows and the cursor returns.
    void RunLookup(rt::ui::TextBox* field, const std::function<QString()>& search,
                   const std::function<void(const QString&)>& take, const std::function<void()>& restore);
    void LookupROTYPE();
    // The boxes and the fields they show, named as the window labels them.
    void bindFields();
    void runAllChecks(bool reloaded);
    void deleteOrder();
    // What the header shows of its row beyond the bound boxes (the type code, the customer, the
    // names, the totals), at the load and after another user's change refused a save; then again
    // for the boxes the user typed into.
    void showOrder(rt::db::Recordset& rs);
    void showTyped();
    // The charges as the boxes show them, into the totals.
    void takeCharges();
    // The number's fields of a first save (header_), the date's key, the short instructions and
    // the totals read under the save's write lock.
    void writeOrder(rt::db::Recordset& rs, bool adding);
    static QString orderName(rt::db::Recordset& rs);   // as the messages of a refused save name it
    bool changesAllowed() const { return record_.changesAllowed(); }
    void openCustomerWindow(const QString& mode);
    void cmdAddVIN_Click();
    // What Add VIN writes of the customer's vehicle, the boxes' values; the vehicle as the window
    // last read it (vehicleShown_) is taken with it.
    rt::core::ListChoice vehicleChoice();
    void takeVehicle(rt::db::Recordset& rs);
    void cmdDisplayVIN_Click();
    void cmdPrintVIN_Click();
    void update_Click(bool andExit);
    void cmdCancel_Click();

    rt::ui::Label* lblRGTRONO;
    rt::ui::Label* lblHLASTRGTRONO;
    rt::ui::Label* lblLASTRGTRONO;
    rt::ui::Label* lblROStatus;
    rt::ui::Label* lblCUSNAME;
    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblJOBNAME;
    rt::ui::TextBox* txtROTYPE;
    rt::ui::TextBox* txtFDATE;
    rt::ui::TextBox* txtCUSNO;
    rt::ui::TextBox* txtCONTACT;
    rt::ui::TextBox* txtCUSPONO;
    rt::ui::TextBox* txtVIN;
    rt::ui::TextBox* txtUNITNO;
    rt::ui::TextBox* txtMODELYEAR;
    rt::ui::TextBox* txtMAKE;
    rt::ui::TextBox* txtMODEL;
    rt::ui::TextBox* txtSPEEDOMETER;
    rt::ui::TextBox* txtHOURMETER;
    rt::ui::TextBox* txtTOWDOCNO;
    rt::ui::TextBox* txtOTHERCHARGES;
    rt::ui::TextBox* txtGASOILGREASE;
    rt::ui::TextBox* txtACCESSORIES;
    rt::ui::TextBox* txtTAX;
    rt::ui::MemoBox* txtINSTRUCTIONS;
    rt::ui::ComboBox* cboWRITTENBY;
    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::TextBox* txtALLOCATIONNO;
    rt::ui::CheckBox* ckbLUBRICATE;
    rt::ui::CheckBox* ckbCHANGEOIL;
    rt::ui::OptionButton* optPARTS0;
    rt::ui::OptionButton* optPARTS1;
    rt::ui::Label* lblTLABOR;
    rt::ui::Label* lblTPARTS;
    rt::ui::Label* lblTOTHERCHARGES;
    rt::ui::Label* lblTGASOILGREASE;
    rt::ui::Label* lblTACCESSORIES;
    rt::ui::Label* lblTSUBTOTAL;
    rt::ui::Label* lblTTAX;
    rt::ui::Label* lblTTOTAL;
    rt::ui::CommandButton* cmdROTYPESearch;
    rt::ui::CommandButton* cmdCUSSearch;
    rt::ui::CommandButton* cmdCOSearch;
    rt::ui::CommandButton* cmdJOBNOSearch;
    rt::ui::CommandButton* cmdCustomerAdd;
    rt::ui::CommandButton* cmdCustomerEdit;
    rt::ui::CommandButton* cmdCustomerView;
    rt::ui::CommandButton* cmdAddVIN;
    rt::ui::CommandButton* cmdDisplayVIN;
    rt::ui::CommandButton* cmdPrintVIN;
    rt::ui::CommandButton* cmdUpdateStay;
    rt::ui::CommandButton* cmdUpdateExit;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;
    std::unique_ptr<PendingFieldError> pending_;

    // "CVLRGT.MDB" (RGTROLIST, CUSTOMERS, SHOPEMP), "MAIN.MDB" (COLIST, JOBLIST), "CVLUSER.mdb"
    // (RGTSETTINGS): opened and closed by header_; the window's own further tables of CVLRGT.
    rt::kinds::DocumentDatabases site_;
    rt::db::Recordset rsROTYPES;
    rt::db::Recordset rsRGTROVLIST;

    // The customer, company and job: their boxes' checks, lookups and values.
    rt::kinds::CustomerJobFields customerJob_;
    rt::kinds::RecordWindow record_;
    // The number, the first save, the stay on what it added, the remembered settings.
    rt::kinds::DocumentHeader header_{*this, record_, customerJob_};
    bool bolLOADED = false;
    bool bolDBOpen = false;
    bool bolFromPrint = false;
    bool bolCheckSPEEDOMETER = true;
    bool bolCheckHOURMETER = true;
    bool bolFirstKey = false;   // the instructions' first key after entering them
    std::int32_t lngCurRGTROVTAG = 0;
    // The customer's vehicle as the window last read it (its VIN looked up, or picked): Add VIN
    // writes over that only, another user's change since is refused.
    std::optional<rt::core::ListChoice::Document> vehicleShown_;
    std::int32_t lngCurROTTAG = 0;
    QString strCurFDATE;
    QString strCurLDATE;
    QString strCurROTYPE = QStringLiteral(" ");
    QString strROTYPEAtFocus;
    double dblLABOR = 0, dblPARTS = 0, dblOTHERCHARGES = 0, dblGASOILGREASE = 0, dblACCESSORIES = 0, dblTAX = 0;
    double dblSubtotal = 0, dblTOTAL = 0;
    int lngNormalColor = 0;
    int lngErrorColor = 0;
};
