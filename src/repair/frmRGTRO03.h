#pragma once
// "Repair Order - Labor": the labor lines of one repair order, eight rows at a time, typed in
// place over their row with a detail panel of the current line's names above the grid. Each line
// is saved with its payroll time card (src/repair/laborlines.h) in one transaction of the window's
// workspace, in which "CVLRGT.mdb" and "MAIN.mdb" are both open. Closing the window writes the
// order's labor total, Subtotal and TOTAL.
//
// The line's eleven checks run as their box is left and again, in field order, on Update. Most
// record their failure as the pending field error, shown when the next box takes the focus or
// right after the check on Update; the state-code check shows its own at once. The change tests
// are explicit state: a new employee fills company, job, position, class and pay rate; a changed
// company clears the job and re-checks the codes; a changed job re-checks the cost codes,
// position and class; a changed position re-checks the class; cost code A brings its billing rate.
//
// Opened by openRepairOrderLabor (below) or by setting the public members and showing it.

#include "equipment/ingrid.h"

#include "core/pendingerror.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "repair/laborlines.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class frmRGTRO03 : public InGridWindow {
    Q_OBJECT
public:
    frmRGTRO03();
    ~frmRGTRO03() override;

    // In (besides InGridWindow's strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID, lngDBTAG).
    QString strZYPPATH;
    QString strRGTROBookmark;
    bool bolDIDEVOXREF = false;
    std::int16_t intSITETYPE = 0;
    std::int32_t lngPROJTAG = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

    // The labels the opener fills from its row.
    rt::ui::Label* lblRGTRONO;
    rt::ui::Label* lblCUSNO;
    rt::ui::Label* lblCUSNAME;
    rt::ui::Label* lblROCONO;
    rt::ui::Label* lblROJOBNO;
    rt::ui::Label* lblROFDATE;
    rt::ui::Label* lblSHORTINST;
    rt::ui::Label* lblROStatus;

    // The field numbers of the line's boxes.
    enum Field {
        fTAGNO = 1, fTASKCODE, fCONO, fJOBNO, fCREW, fCOSTCODEA, fCOSTCODEB, fCOSTCODEC, fSTATECODE,
        fPCODE, fCCODE, fLABORRATE, fBT, fST, fOT, fDT, fFDATE, fTASK
    };

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    KeyList ListRange(rt::db::Recordset& rs) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool ActionAllowed(QChar action) override;
    void FillNewRow() override;
    void FillEditBoxes(rt::db::Recordset& rs) override;
    void RecheckFields() override;
    bool ValidateRow() override;
    bool PrepareNewRecord() override;
    void WriteRow(rt::db::Recordset& rs, bool adding) override;
    void WriteDependentRows(rt::db::Recordset& rs, bool adding) override;
    void RowSaved(bool adding) override;
    QString DeleteQuestion(rt::db::Recordset& rs) override;
    void DeleteRecord(rt::db::Recordset& rs) override;
    void PrintList() override;
    void ExitList() override;
    void EditCommandsShown(bool editing) override;
    void RowPainted(int row, bool onBar) override;

private:
    friend class LaborWindowProbe;

    // ---- guards
    bool CheckStatusLock();
    bool CheckRO03Access();
    // ---- the checks
    void CheckTAGNO();
    void CheckTASKCODE();
    void CheckCONO();
    void CheckJOBNO();
    void CheckCOSTCODE(int group);
    void CheckSTATECODE();
    void CheckPCODE();
    void CheckCCODE();
    void CheckFDATE();
    void ClearJOBNO();
    // The group names, types and sizes of the job of line_.CONO and line_.JOBNO.
    void LoadJobGroups();
    void readJobGroups();
    void RecheckCostCodes();
    void RecheckPCODE();
    void RecheckCCODE();
    void passed(int field);
    // ---- lookups
    void LookupTAGNO();
    void LookupTASKCODE();
    void LookupCONO();
    void LookupJOBNO();
    void LookupCOSTCODE(int group);
    void LookupSTATECODE();
    void LookupPCODE();
    void LookupCCODE();
    // ---- panel and memo
    void ShowCurrentLine();
    void ShowGroupNames(std::int16_t cono, const QString& jobno);
    void setGroupLabels();
    void cmdTASKMEMO_Click();
    void EndMemo(bool store);
    // The five commands of the browsing state, given way to the memo's Update.
    void showListButtons(bool shown);
    rt::ui::TextBox* box(int field) const;
    QString jobKey(const QString& text) const;
    QString costKey(int group, const QString& text) const;

    // Controls.
    std::array<rt::ui::TextBox*, 19> boxes_{};   // by field number; [18] is txtTASK
    rt::ui::Label *lblROTYPE, *lblRNAME, *lblPCNAME, *lblCCNAME, *lblPETEXTDATE, *lblLocked;
    std::array<rt::ui::Label*, 3> lblDESC{}, lblCCNAME_{}, lblHCC{};
    rt::ui::MemoBox* txtTASKMEMO;
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdTASKMEMO, *cmdPrint, *cmdUpdate, *CmdExit;
    rt::ui::bwErrorBox* bwErrorBox1;
    std::unique_ptr<PendingFieldError> pending_;

    // Databases: both module and master database in one workspace, so a line and its time card
    // commit together.
    rt::db::Workspace wksLabor;
    rt::db::Database dbCVLRGT, dbMAIN, dbCVLUSER, dbCVLSYS;
    rt::db::Recordset rsRGTROLIST, rsROTYPES, rsTASKCODES, rsRGTROLBRATES;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsTCLIST, rsEMPLOYEE, rsPCLIST, rsCCLIST, rsCCRATES, rsPELIST,
        rsSTATECODES;
    std::array<rt::db::Recordset, 3> rsCCLISTS;
    rt::db::Recordset rsRGTSETTINGS;
    bool bolDatabasesOpened = false;

    // The order.
    std::int32_t lngRGTROTAG = 0;
    std::int32_t lngROTTAG = 0;
    // Site.
    int intJOBNOSIZE = 0;
    QString strJOBNOTYPE;
    bool bolUseStateCodes = false;
    bool bolShowRates = false;
    bool bolLookupsOn = false;
    bool bolMemo = false;
    bool bolSaving = false;   // Update is running the checks

    // The line being entered.
    rt::repair::LaborLine line_;
    std::int16_t intPrevTAGNO = 0;
    std::int16_t intPrevCONO = 0;
    QString strPrevJOBNO;
    std::int16_t intPrevPCTAG = 0;
    std::int16_t intPrevCCTAG = 0;
    std::int16_t intTaskAtFocus = 0;
    std::int16_t intRememberedState = 0;
    QString strPrevPCODE, strPrevCCODE;
    std::array<QString, 3> strRememberedCode;
    std::array<QString, 3> strCCNAME, strCCTYPE;
    std::array<int, 3> intCCSIZE{};
    QString strFormattedCCA;
    std::int16_t groupsCONO_ = -1;
    QString groupsJOBNO_;
    QString strPETEXTAtEdit;
    // Defaults of the next line.
    QString strDefaultDate;
    std::int16_t intDefaultState = 0;
    QString strStarDate = QStringLiteral(" ");

    // What the panel shows.
    std::int16_t shownCONO_ = -1;
    QString shownJOBNO_;
    std::int16_t shownTAGNO_ = -1;
    std::int16_t shownPETAG_ = -1;
    std::array<QString, 3> panelGroup_;
};

// Opens a labor window for the order of `orderBookmark` (RGTROLIST) as the register does, with the
// captions of the register's row; the window is shown modeless and returned.
struct RepairOrderCaptions {
    QString RGTRONO, CUSNO, CUSNAME, ROCONO, ROJOBNO, ROFDATE, SHORTINST, ROStatus;
    int statusColour = -1;
};
frmRGTRO03* openRepairOrderLabor(const QString& orderBookmark, const QString& strDATAPATH,
                                 const QString& strUSERPATH, const QString& strUSERNAME,
                                 const QString& strZYPPATH, std::int32_t lngDBTAG, bool bolDIDEVOXREF,
                                 std::int16_t intSITETYPE, std::int32_t lngPROJTAG, int lngMAINHeight,
                                 int lngMAINWidth, const RepairOrderCaptions& captions);
