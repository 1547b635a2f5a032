#pragma once
// "Repair Orders": the register of the job site's repair orders (RGTROLIST of "CVLRGT.mdb"),
// sixteen rows by fifteen columns, in number order or filtered by customer, repair-order type or
// status, with tag and status colours and a whole-column scroll. Add, Edit, View and Delete open
// the header window (frmRGTRO02) modeless; the list learns what it did through its window tag at
// its next activation. Tags are the user's, per job site (TAGLIST "RGT", 1, "RO "); Status changes
// the current order or every tagged order. Labor and Materials open the order's labor and
// materials windows; Print (also P) and Print Internal print the tagged orders, else the current.
//
// The list opens on the order it was left on (LASTACTIVEROTAG), else with the last order on row 2.
// Add, Edit and Delete need the access item "RO02"; Edit and Delete refuse an order whose status is
// "Uninvoiced", "Closed" or "Voided", and Delete an invoiced order.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

struct RepairOrderCaptions;

class frmRGTRO01 : public ListWindow {
    Q_OBJECT
public:
    frmRGTRO01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strZYPPATH;
    QString strUSERNAME;
    QString strMODULEID;
    bool bolDIDEVOXREF = false;
    std::int16_t intSITETYPE = 0;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngPROJTAG = 0;
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    // The filter modes: 1 none, 2 by customer, 3 by repair-order type, 4 by status.
    int filterMode() const { return intFILTERMODE; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Activate() override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    bool StartOfList(QString& bookmark, int& row) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    void WriteCellText(int column, rt::db::Recordset& rs, CellWriter& text) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void OpenRecordWindow(QChar mode) override;
    void RowPainted(int row, bool onBar) override;

private:
    void ShowFirstPage();
    // Re-establishes the first and last order of the filter mode around the current order, keeps
    // it on its row as far as the orders allow, and repaints.
    void RefreshList();
    void MoveBrowseBar(int keyCode) { MoveBar(keyCode); }
    bool IsStatusLocked();
    bool OK2ChangeRO();
    void OpenROHeader(const QString& mode, const QString& bookmark);
    void ShowInvoicedNotice(const QString& action);
    void ShowPositionNotice();
    void UnTagEmAll();
    QString ModeIndex() const;
    void SetFilterMode(int mode, const QString& caption);
    // RGTROTAG of the order of the bookmark (0 for " "), the recordset rsRO left on it.
    std::int32_t orderTag(const QString& bookmark);
    bool IsTagged(std::int32_t tag);
    // What a repaint has read is kept while the command's list reads run (readingList), and
    // only for the one cell outside them; the names it looked up stand longer (armLookUps).
    void armPaintReads();
    void armLookUps();
    void forgetPaintReads();
    void ListReadsEnded() override;
    // The captions of the current row, as the labor and materials windows show them.
    RepairOrderCaptions rowCaptions();

    void CmdView_Click();
    void cmdSearch_Click();
    void cmdFilterbyCust_Click();
    void cmdFilterbyROType_Click();
    void cmdFilterbyROStatus_Click();
    void cmdFilterOFF_Click();
    void cmdFind_Click();
    void cmdTAGEM_Click();
    void cmdClearTags_Click();
    void cmdStatus_Click();

    static constexpr int kColumns = 15;
    std::array<rt::ui::ControlArray<rt::ui::Label>, kColumns> grid_;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::Label* lblHFilterMode;
    rt::ui::Label* lblFilterMode;
    QScrollBar* HScroll1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdView;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdExit;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsRO;   // the orders read and written by tag and bookmark, beside the list's own
    rt::db::Recordset rsRGTROILIST;
    rt::db::Recordset rsROTYPES;
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Workspace wksUseR;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;
    rt::db::Recordset rsTAGLIST;

    int intFILTERMODE = 1;
    std::int32_t lngFILTERCUSTAG = 0;
    std::int32_t lngFILTERROTTAG = 0;
    QString strFILTERROSTATUS = QStringLiteral(" ");
    int intUSESTATUSCOLORS = 0;
    std::int32_t lngLASTACTIVEROTAG = 0;
    std::int16_t intLISTWINTAG = 0;
    std::int32_t lngHOTTAG = 0;
    QString strNEXTBookmark = QStringLiteral(" ");
    // The reads of one repaint: a row is painted several times, and a page shows few types and
    // customers. The tags are asked again at every repaint; the names looked up stand from one
    // repaint to the next while the site's file reads as it did (its contentStamp).
    struct PaintReads {
        std::optional<bool> anyTagged;        // any order of the site tagged
        QHash<std::int32_t, bool> tagged;     // by RGTROTAG
        QHash<std::int32_t, QString> types;   // the cell by ROTTAG
        // The number and name cells by CUSTAG, one after the other, and where the name's begins.
        QHash<std::int32_t, std::pair<QString, qsizetype>> customers;
        QHash<std::int32_t, QString> invoices;   // the cell by RGTROINVTAG
        std::uint64_t namesStamp = 0;            // the site file's stamp they were read under
        bool namesChecked = false;               // against the stamp, in this repaint
    };
    PaintReads paint_;
    // The customer cells of the row being drawn (as in PaintReads::customers), and where its
    // name cell begins.
    QString strCusName;
    qsizetype cusNameFrom_ = 0;
    // The fields of the list's recordset that its cells read.
    enum RowField {
        fRGTRONO,
        fROTTAG,
        fFDATE,
        fCUSTAG,
        fRGTROINVTAG,
        fUNITNO,
        fCUSPONO,
        fROSTATUS,
        fCONTACT,
        fMAKE,
        fWRITTENBY,
        fCONO,
        fJOBNO,
        fINSTRUCTIONS
    };
    const CellField& rowField(RowField which, rt::db::Recordset& rs)
    {
        if (rowFieldsOpening_ != listOpenings()) takeRowFields(rs);
        return rowFields_[size_t(which)];
    }
    void takeRowFields(rt::db::Recordset& rs);
    std::array<CellField, 14> rowFields_;
    std::uint64_t rowFieldsOpening_ = 0;
    bool bolLOADED = false;
    bool bolACTIVATED = false;
    // The status another user's change refused, offered again by the next Status.
    std::optional<std::int16_t> keptStatus_;
};
