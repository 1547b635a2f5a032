#pragma once
// "Search by Cost Codes ": the usage lines of one company and job whose three cost codes are those
// given, over all period endings, one period ending or a range of dates, found into the user's
// buffer RGTEARCHBUF and listed eight at a time on the list window; Select hands the chosen line
// back to usage entry (strSelBookmark), which walks the buffer with F3 afterwards. Shown modally by
// usage entry, which closes its own recordset on the buffer first (the search re-creates it).
//
// Criteria mode: the eight criteria boxes, each checked when the focus leaves it (a failing field
// stays the one checked until it passes); Begin checks them all again, remembers them and
// searches; the buffer is claimed from Begin until New Search or the window closes (WorkTableClaim),
// so a second search of the user folder meanwhile is refused before anything is emptied, also
// while this one's hits are listed and printed from the buffer. List mode: the keys page the hits
// (characters typed are dropped), Enter selects, Print prints them (frmRGTET05), New Search returns
// to the criteria. Escape leaves from either.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "print/worktable.h"

#include <array>
#include <cstdint>

class frmRGTET04 : public ListWindow {
    Q_OBJECT
public:
    frmRGTET04();

    QString strDATAPATH;                            // in: job-site folder
    QString strUSERPATH;                            // in: user folder with "CVLUSER.mdb"
    QString strUSERNAME;                            // in, not used
    QString strMODULEID;                            // in, not used
    std::int32_t lngDBTAG = 0;                      // in: job-site tag, key of the remembered choices
    bool bolETTEMP = false;                         // in: search the user's own usage table
    QString strSelBookmark = QStringLiteral(" ");   // in and out: the chosen usage line, " " none

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_KeyPress(int& keyAscii) override;
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    void OpenRecordWindow(QChar mode) override;
    void ExitList() override;

private:
    enum Field { None = 0,
                 CONO,
                 JOBNO,
                 CCA,
                 CCB,
                 CCC,
                 PEDATE,
                 BDATE,
                 EDATE };
    struct Group {
        QString name;
        QString type = QStringLiteral("C");
        int size = 15;
        QString code;   // formatted by Begin
    };

    bool listMode() const;
    void enterField(int field);
    void CheckLastField();
    void check(int field);
    void fail(const QString& prompt, const QString& title);
    void CheckCONO();
    void CheckJOBNO();
    void CheckCOSTCODE(int group);
    void CheckPEDATE();
    // The beginning (first) or ending date: its key and the tag of the period ending on it or on
    // one of the six days after it.
    void CheckRangeDate(bool first);
    void ShowCompany();
    void ShowJob();
    void ShowPeriodEnding();
    // The job found in JOBLIST: its name and its groups' names, types and sizes.
    void takeJob();
    void defaultGroups();
    void ScopeChosen(int scope, bool moveFocus);
    void LookupCONO();
    void LookupJOBNO();
    void LookupPEDATE();
    void Begin();
    void FillSearchBuffer(std::int16_t firstTag, std::int16_t lastTag);
    void StartResultList();
    void NewSearch();
    void Select();
    void Print();
    int scope() const;

    rt::ui::TextBox *txtCONO, *txtJOBNO, *txtPEDATE, *txtBDATE, *txtEDATE;
    std::array<rt::ui::TextBox*, 3> txtCOSTCODE{};
    std::array<rt::ui::Label*, 3> lblCC{};
    std::array<rt::ui::Label*, 3> lblDESC{};
    rt::ui::Label *lblCONAME, *lblJOBNAME, *lblPETEXTDATE;
    rt::ui::Label *lblHPEDATE, *lblHBDATE, *lblHEDATE;
    rt::ui::CommandButton *cmdCOSearch, *cmdJOBSearch, *cmdPESearch;
    rt::ui::ControlArray<rt::ui::OptionButton> optDateRange;
    rt::ui::CommandButton *cmdBegin, *cmdNewSearch, *cmdSelect, *cmdPrint, *cmdExit;
    rt::ui::ControlArray<rt::ui::Label> lblETTAG, lblFDATE, lblEQTAG, lblRNAME, lblCATCODE, lblSUBCAT, lblRATECODE, lblET;
    QList<QWidget*> strip_;

    rt::db::Workspace wksCVLRGT, wksMAIN, wksUSER;
    rt::db::Database dbCVLRGT, dbMAIN, dbUSER;
    rt::db::Recordset rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsETLIST;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsPELIST;
    std::array<rt::db::Recordset, 3> rsCCLIST;
    rt::db::Recordset rsRGTSETTINGS, rsRGTEARCHBUF;
    WorkTableClaim bufferClaim_;   // RGTEARCHBUF, from Begin until New Search or unload

    std::int16_t intCONO = 0;
    QString strJOBNO;
    std::int16_t intPETAG = 0;
    std::int16_t intFPETAG = 0, intLPETAG = 0;
    QString strBLDATE, strELDATE;
    std::array<Group, 3> groups_;
    std::int16_t intJOBNOSIZE = 0;
    QString strJOBNOTYPE;
    bool bolValid = true;
    int intLastField = None;
    bool bolLoaded = false;
    bool bolDBOpen = false;
    bool bolSearching = false;
};
