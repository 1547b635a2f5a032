#pragma once
// The labor-line window: the labor lines of one document (a repair order, a work order), eight rows
// at a time, typed in place over their row, each line saved with its payroll time card
// (src/orderkinds/laborlines.h) in one transaction of the window's workspace, in which "CVLRGT.mdb"
// and "MAIN.mdb" are both open. The repair-order and work-order labor windows are configurations
// of it.
//
// A window derives from LaborLineWindow, names the fields the shared checks work on
// (setLaborFields), builds its grid and panel (addLaborGrid, addDetailPanel) and calls
// wireLaborBoxes(); in Form_Load it calls openLaborTables() before LoadListWindow(), and
// closeLaborTables() in Form_Unload. What differs between the windows goes through the hooks below
// and a few switches (lookups of company and job, the employee's cost codes, ...).
//
// Contract:
// - The shared checks (employee tag, company, job, cost codes, position, class, date) record their
//   failure as the pending field error, shown when the next box takes the focus or right after the
//   check on Update. The change tests are explicit state: a new employee fills company, job, cost
//   codes, position, class and pay rate; a changed company clears the job and re-checks the codes;
//   a changed job re-checks the cost codes and the position; a changed position re-checks the class.
// - The pay rate lives where the window keeps it (PayRateFound): in the line state or in a box.
// - A blank date is refused on Update (a time card needs its date); tags are taken on Update only,
//   and without both nothing is written.
// - Delete asks "OK to Delete Labor Item?" and removes the line with its time card together.
// - The in-place entry saves through the list's record binding (ListWindow::entryBinding()): the
//   tags that follow from a box (position, class, period ending, the date key) are declared as
//   computed from it, so that another user's change to any of them refuses the save; an edit
//   writes only what the boxes the user changed stand for (typedFields), so a box left as it showed
//   the line ("7.13" for 7.125 hours) writes nothing.

#include "kinds/ingrid.h"

#include "core/pendingerror.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "orderkinds/laborlines.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class LaborLineWindow : public InGridWindow {
    Q_OBJECT
public:
    ~LaborLineWindow() override;

    // A column of the grid: its cells, edit box and heading, the field shown, its place and width
    // in twips, the box's length and a tip for heading and box (optional).
    struct LaborColumn {
        const char* cells;
        const char* edit;
        const char* header;
        const char* caption;
        const char* field;
        int left, width, maxLength;
        const char* tip = nullptr;
    };

protected:
    // The field numbers of the boxes the shared checks work on; the two cost codes after A and the
    // overtime and double-time hours after ST follow in order.
    struct LaborFields {
        int TAGNO, CONO, JOBNO, CREW, COSTCODEA, PCODE, CCODE, ST, FDATE;
    };
    // Where a pay rate comes from, for PayRateFound.
    enum class RateFrom {
        TypedEmployee,    // a typed tag brought a new employee: the rate of the employee's class
        PickedEmployee,   // an employee picked in the lookup: the rate of the employee's class
        PickedPosition,   // a different position picked: no rate
        PickedClass,      // a class picked in the lookup
        TypedClass,       // a class typed and found
        RecheckedClass    // the class found again under a changed position or job
    };

    explicit LaborLineWindow(const QString& name);

    // ---- building (constructor)
    // First: the fields the rest works on.
    void setLaborFields(const LaborFields& f) { f_ = f; }
    // The grid: the marker column at `markerLeft`, per column a heading (centred but for the field
    // `leftHeading`) and eight rows of cells; the boxes made in `tabOrder` (field numbers; column i
    // is field i + 1) into boxes_; each column handed to the list with its box; the cost-code
    // headings kept as lblHCC.
    void addLaborGrid(const QList<LaborColumn>& columns, int markerLeft, int headerTop, int rowTop,
                      const QList<int>& tabOrder, int leftHeading);
    // The detail panel from `top`: employee name, position, class and period ending, 300 twips apart.
    void addDetailPanel(int top);
    // Focus, keys, leave checks and lookups of the shared boxes; the pending error's boxes are
    // `errorFields`. Call once every box is in boxes_.
    void wireLaborBoxes(const QList<int>& errorFields);
    // `check` runs when the box of `field` is left while the line is entered.
    void onLeave(int field, std::function<void()> check);
    // `lookup` runs when "?" or "/" is typed first into the box of `field`, once the window loaded.
    void onSearchRequest(int field, std::function<void()> lookup);
    // The name a blank position or class shows (the repair side shows nothing, the work-order side
    // the not-found question marks).
    void setBlankCodeName(const QString& text) { strBlankCodeName = text; }
    // The company and job boxes open lookups of their own (else "?" there is refused as not found).
    void setCompanyJobLookups(bool on) { bolCompanyJobLookups = on; }
    // A blank company clears the job even when no company was accepted before.
    void setBlankCompanyClearsJob(bool on) { bolBlankCompanyClearsJob = on; }
    // A typed tag of a new employee brings the employee's cost codes too (else the boxes keep theirs).
    void setEmployeeCostCodes(bool on) { bolEmployeeCostCodes = on; }

    // ---- loading (Form_Load) and the tables
    // The load of a labor window: lookups off, key preview on, `update` and the error box hidden;
    // the shared tables, then `openOwn` (the window's own tables and its document's tag), then the
    // list of `table` on `index` and the panel of its current line. A failure shows the load error,
    // which leaves only `exit`.
    void loadLaborWindow(rt::ui::CommandButton* update, rt::ui::CommandButton* exit, const QString& table,
                         const QString& index, const std::function<void()>& openOwn);
    bool laborLoaded() const { return bolLaborLoaded; }
    // Creates the workspace "wksLabor" and opens "CVLRGT.mdb" and "MAIN.mdb" of strDATAPATH with
    // the master tables the checks read, the site's job-number width and type and the rate
    // permission. Throws rt::db::Error (number 1 when "CVLSYS.mdb" is missing).
    void openLaborTables();
    // Releases the list, every recordset and database and the workspace (Form_Unload).
    void closeLaborTables();

    // ---- hooks
    // A pay rate found for the line (none: its class was not found); the repair side keeps it in the
    // line state, the work-order side shows it in its pay-rate box.
    virtual void PayRateFound(RateFrom from, std::optional<double> rate) = 0;
    // An employee picked in the lookup: the window's own fields of the employee row.
    virtual void EmployeePicked(rt::db::Recordset& employee) { (void)employee; }
    // A cost code of group `g` accepted.
    virtual void CostCodeAccepted(int g, const QString& code)
    {
        (void)g;
        (void)code;
    }
    // The message of a date that is no date.
    virtual QString InvalidDateMessage(const QString& typed) const;
    // A box of the window took the focus (after the shared bookkeeping, before the pending error).
    virtual void BoxEntered(int field) { (void)field; }
    // The current line has been shown in the panel (`line` stands on it), or the new-line row
    // (`line` null): for what else the window shows of it.
    virtual void LineShown(rt::db::Recordset* line) { (void)line; }

    // ---- the shared checks, lookups and re-checks
    void CheckTAGNO();
    void CheckCONO();
    void CheckJOBNO();
    void CheckCOSTCODE(int group);
    void CheckPCODE();
    void CheckCCODE();
    void CheckFDATE();
    // What the checks say of a reference that names no row (the employee of a tag, the company,
    // the job, cost code, position and class of the line's company and job, its date's period
    // ending): empty when it names one, its table then on that row.
    QString employeeRefusal(std::int16_t tag);
    QString companyRefusal(std::optional<std::int16_t> cono);
    QString jobRefusal();
    QString costCodeRefusal(int group, const QString& code);
    QString positionRefusal(const QString& code);
    QString classRefusal(const QString& code);
    QString periodRefusal() const;
    void ClearJOBNO();
    void RecheckCostCodes();
    void RecheckPCODE();
    void RecheckCCODE();
    void LookupTAGNO();
    // The position and class of a new employee (`employee` stands on its row), typed or picked:
    // their tags into the line, their codes into the boxes (blanks when not found) and their names
    // into the panel, and the class's rate (PayRateFound with `from`); they become the ones the
    // re-checks compare with.
    void TakeEmployeeClassification(rt::db::Recordset& employee, RateFrom from);
    void LookupCOSTCODE(int group);
    void LookupPCODE();
    void LookupCCODE();
    // Update: a number box whose text is no number of the field's type ("abc", "9x.5") files
    // "Invalid Number: " with the text under its field, so nothing is saved; a number clears it.
    void CheckNumber(int field, rt::db::FieldType type = rt::db::FieldType::Single);
    // Runs `checks` in order on Update, each one's pending error shown right after it.
    void runChecks(const QList<std::function<void()>>& checks);
    void passed(int field);
    void setGroupLabels();

    // ---- the line
    // The texts of a pay rate ("###.000") and of hours ("###.00") in their boxes.
    static QString payRateText(double rate);
    static QString hoursText(double hours);
    // Add: the line state cleared (no employee, position or class taken yet), the hours boxes 0.
    void startNewLine(bool workOrder);
    // Edit: the line state and the shared boxes from the stored line `rs` (the window fills its own).
    void readStoredLine(rt::db::Recordset& rs, bool workOrder);
    // The line state filled from the boxes the shared checks work on (date, employee, company,
    // job, crew, cost codes, position, class, hours); the tags and the window's own fields are the
    // window's.
    void collectLine();
    // Edit: the shared fields that the boxes the user changed stand for, which the save writes from
    // the line state (the window adds its own); the others stay as stored.
    QStringList typedFields();
    // Whether the box of `field` shows other than it did at the load of the entry.
    bool typedBox(int field);
    // A new line's two tags, the line's own from `lineTagField` of RGTTAGS, then its time card's;
    // false (nothing to write) when either cannot be drawn.
    bool takeLineTags(const QString& lineTagField, std::int32_t& lineTag);
    // The names of the current line in the panel (employee, position, class, period ending), read
    // only when their key changed.
    void showLineNames(rt::db::Recordset& rs);
    void forgetShownNames() { shownTAGNO_ = shownPCTAG_ = shownCCTAG_ = shownPETAG_ = -1; }
    // The panel of the current line, blank on the new-line row; it never reports a failure.
    void ShowCurrentLine();
    // The bar's row shows its line in the panel while browsing.
    void RowPainted(int row, bool onBar) override;
    // While a line is entered the panel's names are blank; the period ending shown before comes
    // back when the entry ends. A waiting field error is dropped either way.
    void panelForEntry(bool editing);
    // Clears the field errors of a visible error box (a key pressed while browsing).
    void clearFieldErrors();
    bool ListKey(int keyCode, int shift) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void deleteRecord(rt::db::Recordset& rs) override;
    // An edited line is saved over the row as it was loaded; the time card then follows the line as
    // stored, with whatever another user changed in it meanwhile.
    QString saveRow(rt::db::Recordset& rs, bool adding) override;
    // The references the checks found (employee, company, job, cost codes, position, class, the
    // date's period ending), deleted meanwhile, and the period ending locked meanwhile refuse the
    // save in their checks' words.
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    // "Labor line of employee 12 on 03/01/2025", with DocumentName() after it when there is one.
    QString EntryName(rt::db::Recordset& rs) override;
    // How the messages name the line's document ("repair order 1103"); default none.
    virtual QString DocumentName() const { return QString(); }

    rt::ui::TextBox* box(int field) const;
    QString jobKey(const QString& text) const;
    QString costKey(int group, const QString& text) const;

    LaborFields f_{};
    std::array<rt::ui::TextBox*, 19> boxes_{};   // by field number
    rt::ui::Label *lblRNAME = nullptr, *lblPCNAME = nullptr, *lblCCNAME = nullptr, *lblPETEXTDATE = nullptr;
    std::array<rt::ui::Label*, 3> lblHCC{};        // the cost-code headings
    std::array<rt::ui::Label*, 19> headers_{};     // the columns' headings, by field number
    std::array<rt::ui::Label*, 3> lblDESC{};       // the cost codes' descriptions (optional)
    std::array<rt::ui::Label*, 3> lblGroupCap{};   // the groups' names before them (optional)
    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksLabor;
    rt::db::Database dbCVLRGT, dbMAIN;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsTCLIST, rsEMPLOYEE, rsPCLIST, rsCCLIST, rsCCRATES, rsPELIST;
    std::array<rt::db::Recordset, 3> rsCCLISTS;

    int intJOBNOSIZE = 0;
    QString strJOBNOTYPE;
    bool bolShowRates = false;
    bool bolLookupsOn = false;
    bool bolSaving = false;   // Update is running the checks

    // The line being entered.
    rt::kinds::LaborLine line_;
    std::int16_t intPrevTAGNO = 0;
    std::int16_t intPrevCONO = 0;
    QString strPrevJOBNO;
    std::int16_t intPrevPCTAG = 0;
    std::int16_t intPrevCCTAG = 0;
    QString strPrevPCODE, strPrevCCODE;
    std::array<QString, 3> strRememberedCode;
    std::array<QString, 3> strCCNAME, strCCTYPE;
    std::array<int, 3> intCCSIZE{};
    std::int16_t groupsCONO_ = -1;
    QString groupsJOBNO_;
    // The date "*" recalls: the last line saved in this window.
    QString strStarDate = QStringLiteral(" ");

private:
    QString strPETEXTAtEdit;
    // The group names, types and sizes of the job of line_.CONO and line_.JOBNO.
    void LoadJobGroups();
    void readJobGroups();

    bool bolLaborLoaded = false;
    QString strBlankCodeName = QStringLiteral(" ");
    bool bolCompanyJobLookups = false;
    bool bolBlankCompanyClearsJob = false;
    bool bolEmployeeCostCodes = false;
    std::int16_t shownTAGNO_ = -1;
    std::int16_t shownPCTAG_ = -1;
    std::int16_t shownCCTAG_ = -1;
    std::int16_t shownPETAG_ = -1;
};
