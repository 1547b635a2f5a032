#pragma once
// "Repair Order - Labor": the labor lines of one repair order, eight rows at a time, typed in
// place over their row with a detail panel of the current line's names above the grid. Each line
// is saved with its payroll time card in one transaction (src/orderkinds/laborwindow.h). Closing the
// window writes the order's labor total, Subtotal and TOTAL.
//
// The line's eleven checks run as their box is left and again, in field order, on Update. Most
// record their failure as the pending field error, shown when the next box takes the focus or
// right after the check on Update; the state-code check shows its own at once. The change tests
// are explicit state: a new employee fills company, job, position, class and pay rate; a changed
// company clears the job and re-checks the codes; a changed job re-checks the cost codes,
// position and class; a changed position re-checks the class; a changed cost code A brings its
// billing rate.
//
// Opened by openRepairOrderLabor (below) or by setting the public members and showing it.

#include "orderkinds/laborwindow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class frmRGTRO03 : public LaborLineWindow {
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
        fTAGNO = 1,
        fTASKCODE,
        fCONO,
        fJOBNO,
        fCREW,
        fCOSTCODEA,
        fCOSTCODEB,
        fCOSTCODEC,
        fSTATECODE,
        fPCODE,
        fCCODE,
        fLABORRATE,
        fBT,
        fST,
        fOT,
        fDT,
        fFDATE,
        fTASK
    };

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
    void checkFields() override;
    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void writeDependents(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    QString DocumentName() const override;
    void PrintList() override;
    void ExitList() override;
    void EditCommandsShown(bool editing) override;
    void LineShown(rt::db::Recordset* line) override;
    void PayRateFound(RateFrom from, std::optional<double> rate) override;
    void EmployeePicked(rt::db::Recordset& employee) override;
    void CostCodeAccepted(int g, const QString& code) override;
    void BoxEntered(int field) override;

private:
    friend class LaborWindowProbe;

    // ---- guards
    bool CheckStatusLock();
    bool CheckRO03Access();
    void CheckTASKCODE();
    void CheckSTATECODE();
    // Inside the save: the task and state codes the checks found still stand, else the refusal.
    std::optional<rt::core::Refusal> codesHold(bool adding);
    void openCrossReference();
    void LookupTASKCODE();
    void LookupCONO();
    void LookupJOBNO();
    void LookupSTATECODE();
    // ---- panel and memo
    void ShowGroupNames(std::int16_t cono, const QString& jobno);
    void cmdTASKMEMO_Click();
    void EndMemo(bool store);
    // The five commands of the browsing state, given way to the memo's Update.
    void showListButtons(bool shown);

    // Controls (boxes_[18] is txtTASK).
    rt::ui::Label *lblROTYPE, *lblLocked;
    rt::ui::MemoBox* txtTASKMEMO;
    rt::ui::CommandButton *cmdAdd, *cmdEdit, *cmdDelete, *cmdTASKMEMO, *cmdPrint, *cmdUpdate, *CmdExit;

    // The order's own tables, beside the shared ones of the window's workspace.
    rt::db::Database dbCVLUSER, dbCVLSYS;
    rt::db::Recordset rsRGTROLIST, rsROTYPES, rsTASKCODES, rsRGTROLBRATES, rsSTATECODES;
    rt::db::Recordset rsRGTSETTINGS;
    // With the cross-reference check on: ZYPCCXREF of "ZYPMAIN.mdb", and the project's code and name.
    rt::db::Recordset rsZYPCCXREF;
    QString strPROJCODE, strPROJNAME;

    // The order.
    std::int32_t lngRGTROTAG = 0;
    std::int32_t lngROTTAG = 0;
    bool bolUseStateCodes = false;
    bool bolMemo = false;
    // The memo's box bound to its field, the line as it stood when its memo was opened: its save
    // refuses over another user's change to the memo and then shows theirs beside the typing.
    RecordEdit memo_;

    // The company, job and cost code A whose billing rate the rate box took last.
    QString strRateKey_;
    std::int16_t intTaskAtFocus = 0;
    std::int16_t intRememberedState = 0;
    // Defaults of the next line.
    QString strDefaultDate;
    std::int16_t intDefaultState = 0;

    // The company and job whose group names the panel shows.
    std::int16_t shownCONO_ = -1;
    QString shownJOBNO_;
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
