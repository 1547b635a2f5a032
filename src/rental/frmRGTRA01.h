#pragma once
// "Rental Agreements": every rental agreement of the job site (RGTRALIST of "CVLRGT.mdb"), sixteen
// rows at a time, in number order at load and in tag order after the first re-read, with the
// customer, company, job, PO, total and status of each. The heading names the company and job of
// the agreement under the cursor. Add, Edit, Delete and View open the header window; Browse Detail
// the lines window; Invoice List the invoices of the agreement; Tag, Clear Tags and Status act on
// the current or the tagged agreements.
//
// The list starts on the agreement current when it last closed (LASTACTIVERATAG of the user's
// settings for the job site) on row 0, else on the last agreement on row 2. It re-reads its table
// on every activation after the first and stands on the agreement the closing child window named
// (the neighbour chosen at Delete after a deletion, the first agreement for a tag that is gone).

#include "core/listwindow.h"
#include "rental/frmRGTRA05.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class frmRGTRA01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRA01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    // The commands of the list, as their buttons run them.
    void cmdTAGEM_Click();
    void cmdClearTags_Click();
    void cmdStatus_Click();
    void cmdInvoiceList_Click();
    void cmdSearch_Click();
    void cmdView_Click();
    void cmdBrowse_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    bool StartOfList(QString& bookmark, int& row) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void OpenRecordWindow(QChar mode) override;
    void RowPainted(int row, bool onBar) override;
    void PrintList() override;

private:
    // RGTRATAG of the current agreement, 0 on the add row.
    std::int32_t currentTag();
    bool tagged(int row);
    void showHeading();
    void openHeader(const QString& mode, const QString& bookmark);
    bool setHotTag(std::int32_t tag);
    bool busy() const;
    // Shows a dialog of the list's own command; the activation its closing brings re-reads nothing.
    void ownDialog(const std::function<void()>& show);

    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblJOBNAME;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblRGTRANO;
    rt::ui::ControlArray<rt::ui::Label> lblFDATE;
    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNO;
    rt::ui::ControlArray<rt::ui::Label> lblCUSNAME;
    rt::ui::ControlArray<rt::ui::Label> lblCUSPONO;
    rt::ui::ControlArray<rt::ui::Label> lblTOTAL;
    rt::ui::ControlArray<rt::ui::Label> lblRASTATUS;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdView;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdBrowse;
    rt::ui::CommandButton* cmdStatus;
    rt::ui::CommandButton* cmdInvoiceList;
    rt::ui::CommandButton* cmdTAGEM;
    rt::ui::CommandButton* cmdClearTags;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;
    rt::db::Recordset rsTAGLIST;

    QList<rt::kinds::DocumentStatus> statuses_;
    std::int16_t intUSESTATUSCOLORS = 0;
    std::int32_t lngLASTACTIVERATAG = 0;
    std::int16_t intWINTAG = 0;
    std::int32_t lngHOTTAG = 0;
    QString strNextBookmark = QStringLiteral(" ");
    QString strCustomerName;   // the name found by the row's customer number cell
    bool bolReread = false;    // the first re-read has put the list in tag order
    bool bolLastCONO = false;
    std::int16_t intLastCONO = 0;
    bool bolLastJOB = false;
    QString strLastJOBNO;
    bool bolActivated = false;
    bool bolOwnDialog = false;
    // The status another user's change refused, offered again by the next Status.
    std::optional<std::int16_t> keptStatus_;
};
