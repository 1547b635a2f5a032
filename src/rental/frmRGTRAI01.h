#pragma once
// "Rental Agreement Invoices": every rental-agreement invoice of the job site (RGTRAIBLIST of
// "CVLRGT.mdb"), sixteen rows at a time in invoice-number order, where invoice headers are added
// and edited in place and deleted with everything under them, and from which an invoice's
// agreements, credits and other charges, its status and its tags are reached.
//
// The list starts on the invoice current when it last closed (LASTACTIVERAITAG of the user's
// settings for the job site) on row 0, else on the last invoice on row 2, whose company, job and
// number are then offered to Add. It re-reads its table on every activation after the first and
// keeps its current invoice.
//
// Contract:
// - The editor's seven boxes are checked as they are left (the first five show their message when
//   the next box is entered) and all again on Update; a refused Update keeps every typed value.
// - A new invoice whose tag cannot be drawn is not added; the editor stays open.
// - Delete removes the invoice with its agreement rows, their lines, its credits and other charges
//   in one transaction and frees its agreements, then its tag.
// - Tags are the user's TAGLIST rows "RGT", 1, "RAI" of the job site; a batch status change clears
//   them.

#include "core/listwindow.h"
#include "core/pendingerror.h"
#include "rental/frmRGTRA05.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}
class InvoiceItemsWindow;

class frmRGTRAI01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRAI01();
    ~frmRGTRAI01() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    void cmdTAGEM_Click();
    void cmdClearTags_Click();
    void cmdInvStatus_Click();
    void cmdSearch_Click();
    void cmdDetail_Click();
    void cmdCredits_Click();
    void cmdOtherCharges_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    bool StartOfList(QString& bookmark, int& row) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void FillNewRow() override;
    void FillEditBoxes(rt::db::Recordset& rs) override;
    void RecheckFields() override;
    bool PrepareNewRecord() override;
    void WriteRow(rt::db::Recordset& rs, bool adding) override;
    void RowSaved(bool adding) override;
    QString DeleteQuestion(rt::db::Recordset& rs) override;
    void DeleteRecord(rt::db::Recordset& rs) override;
    void RowPainted(int row, bool onBar) override;
    void PrintList() override;

private:
    bool CheckINVNO();
    bool CheckCONO();
    bool CheckJOBNO();
    bool CheckCUSNO();
    bool CheckFDATE();
    bool CheckFSTART();
    bool CheckFSTOP();
    // The box's date normalised into `date` with its sortable `key`; false for no valid date.
    bool takeDate(rt::ui::TextBox* box, QString& date, QString& key);
    bool checkPeriodDate(int field, QString& date, QString& key);
    void fieldFailed(int field, const QString& message);
    void fieldPassed(int field);
    void showError(int field, const QString& message);
    rt::ui::TextBox* fieldBox(int field) const;
    void lookup(int field);
    void pickDate(rt::ui::TextBox* box, rt::ui::TextBox* fallback);
    bool tagged(int row);
    bool busy() const;
    template <class W>
    W* openDetail();
    void showItems(InvoiceItemsWindow* w);

    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblINVNO;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNAME;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblFSTART;
    rt::ui::ControlArray<rt::ui::Label> lblFSTOP;
    rt::ui::ControlArray<rt::ui::Label> lblAMOUNT;
    rt::ui::ControlArray<rt::ui::Label> lblINVSTATUS;
    rt::ui::TextBox* txtINVNO;
    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::TextBox* txtCUSNO;
    rt::ui::TextBox* txtFDATE;
    rt::ui::TextBox* txtFSTART;
    rt::ui::TextBox* txtFSTOP;
    rt::ui::Label* lblDCUSNAME;
    rt::ui::CommandButton* cmdCUSSearch;
    rt::ui::CommandButton* cmdDateSelectStart;
    rt::ui::CommandButton* cmdDateSelectStop;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdTAGEM;
    rt::ui::CommandButton* cmdClearTags;
    rt::ui::CommandButton* cmdInvStatus;
    rt::ui::CommandButton* cmdDetail;
    rt::ui::CommandButton* cmdCredits;
    rt::ui::CommandButton* cmdOtherCharges;
    rt::ui::CommandButton* CmdExit;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsINVOICES;   // look-ups by number and tag, beside the list's own
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsTAGLIST;
    rt::db::Recordset rsRGTSETTINGS;

    QList<rt::rental::AgreementStatus> statuses_;
    std::int16_t intUSESTATUSCOLORS = 0;
    std::int32_t lngLASTACTIVERAITAG = 0;
    std::int16_t intWINTAG = 0;
    std::int16_t intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");
    int lngNormalColor = 0;
    bool bolLoaded = false;

    // The editor's working values and what the boxes showed when entered.
    std::int16_t intCONO = 0;
    QString strJOBNO;
    std::int32_t lngCUSTAG = 0;
    QString strFDATE = QStringLiteral(" ");
    QString strLDATE = QStringLiteral(" ");
    QString strFSTART;
    QString strLSTART;
    QString strFSTOP;
    QString strLSTOP;
    std::int16_t intLastCONO = 0;
    QString strLastJOBNO;
    QString strLastCUSNO;
    std::int32_t lngNewTag = 0;
    // What Add offers.
    std::int16_t intAddCONO = 0;
    QString strAddJOBNO;
    QString strAddINVNO;
};
