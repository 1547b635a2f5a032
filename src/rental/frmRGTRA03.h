#pragma once
// "Rental Agreement Detail": the equipment lines of one rental agreement (RGTRADLIST rows of its
// tag), eight at a time, with the in-place line editor: Add, Edit and Delete of a line, each line
// priced by the rental-line checks and fee as it is written. Closing the window writes the
// agreement's TOTAL (the unrounded sum of its lines) and tells the agreement list (intWINTAG) to
// stand on the agreement. The list re-reads its lines on every activation while nothing is edited.
//
// Rules of the editor:
// - Update is refused while the error box holds a message; otherwise it runs the fee computation
//   when one is owed (from the start of every edit, and after every change of equipment, rental
//   type or start date) and writes the line only when that passes.
// - A new line takes its tag at Update; without one nothing is written and the edit stays open.
// - An invoiced line is edited only after a warning and never deleted.
// - After each Update the dates written become the defaults of the next new line.
// - An Edit is refused when another user changed since it began any field the line shows or
//   prices by (equipment, rental type, dates, readings, fuel, and the fee computed from them);
//   the line then shows what they stored beside the typing, its checks and fee run again on that,
//   and the next Update is judged on what it shows (a start after the stop they saved is "Out of
//   Sequence").

#include "core/listwindow.h"
#include "rental/rentalline.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}

class frmRGTRA03 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRA03();
    ~frmRGTRA03() override;

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    QString strRGTRABookmark = QStringLiteral(" ");
    std::int16_t intWINTAG = 0;
    // The header labels, as the agreement list's row shows them.
    void setHeader(const QString& number, const QString& company, const QString& job, const QString& customer);

    // The invoice numbers of a line (trimmed, ", " between), blank when it is on no invoice.
    // The invoices the line is on; `inside` a write's transaction, silently (a failure is thrown).
    QString invoiceNumbers(std::int32_t lineTag, bool inside = false);
    // An invoiced line is not deleted: before the question and again inside the delete.
    std::optional<rt::core::Refusal> invoicedRefusal(const QString& invoices) const;
    // The warning before an invoiced line is edited; without `asking`, its words as a refusal.
    static QString invoicedWarning(const QString& invoices, bool asking);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void EditCommandsShown(bool editing) override;
    void reloaded() override;

private:
    rt::ui::TextBox* box(int field) const;
    void showLabels();
    void refuseUpdate(int field);
    void pickDate(rt::ui::TextBox* field, rt::ui::TextBox* fallback);
    // The line's invoices name one the user was not warned of in this edit.
    bool newlyInvoiced(const QString& invoices) const;
    // Asks the warning over invoices the user was not warned of; false: No.
    bool allowEditing(const QString& invoices);
    // Inside the save: the equipment the number's check found still stands, else its refusal.
    std::optional<rt::core::Refusal> equipmentHolds();
    // Inside the save: the rates that priced the fee still price it, else the refusal (the fee
    // then computed again on the rates as they stand).
    std::optional<rt::core::Refusal> ratesHold();
    // Both dates are given: the line is priced.
    bool priced() const;

    rt::ui::Label* lblRGTRANO;
    rt::ui::Label* lblCONO;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblCUSNAME;
    rt::ui::Label* lblHNOOFWEEKS;
    rt::ui::Label* lblHNOOFMONTHS;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> cells_[14];
    rt::ui::TextBox* txtEQNO;
    rt::ui::TextBox* txtRATYPE;
    rt::ui::TextBox* txtFSTART;
    rt::ui::TextBox* txtFSTOP;
    rt::ui::TextBox* txtMILEAGEOUT;
    rt::ui::TextBox* txtMILEAGEIN;
    rt::ui::TextBox* txtHOURSOUT;
    rt::ui::TextBox* txtHOURSIN;
    rt::ui::TextBox* txtFULLYFUELED;
    rt::ui::Label* lblDRNAME;
    rt::ui::Label* lblDNOOFDAYS;
    rt::ui::Label* lblDNOOFWEEKS;
    rt::ui::Label* lblDNOOFMONTHS;
    rt::ui::Label* lblDAMOUNT;
    rt::ui::CommandButton* cmdDateSelectStart;
    rt::ui::CommandButton* cmdDateSelectStop;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;
    rt::ui::bwErrorBox* bwErrorBox1;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsEQUIPMENT;
    rt::db::Recordset rsRGTRAILLIST;
    rt::db::Recordset rsRGTRAIDLIST;
    rt::db::Recordset rsRGTRAIBLIST;
    std::unique_ptr<rt::rental::RentalLine> line_;

    std::int32_t lngRGTRATAG = 0;
    QString strRGTRANO;   // the agreement's number, as the messages of a refused save name its lines
    std::int16_t intFeeMethod = 1;
    QString strDefaultStart;
    QString strDefaultStop;
    std::int32_t lngNewLineTag = 0;
    std::int32_t lngEditLineTag = 0;   // the line of the edit
    QStringList allowedInvoices_;      // the invoices the user let this edit go on over
    bool bolEquipmentFound = false;    // the row being filled names equipment that exists
    int lngNormalColor = 0;
};
