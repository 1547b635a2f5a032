#pragma once
// The frame of every summary-sheet window of the Reports menu: the public members the menu hands
// it, the databases kept open for the window's life, the company, job and range selector it
// adopts, the company and job details (ReadJob), the remembered selection, the period endings of
// a date range, the Begin checks and the run with its claim on the user's work table. A window
// adds its own controls, its remembered values, its checks and its sheet (RunSheet).
//
// Protocol (ReportForm's states): Begin on an idle window runs Report_Validate (the selector's
// validity flags, then the window's CheckSelection, then SaveSettings: remembered values are
// written only by a Begin that goes ahead), then Report_Run: the work table is claimed (a second
// run on the same table of the same user folder is refused with "Report Already Running"), the
// document is started (a printer problem leaves the window idle), the sheet runs, the document is
// ended (as stopped when RunSheet answers false), AfterDocument runs (a workbook is saved there,
// also after a stop, and named in a box; a run that found nothing saves none, so the user's
// previous workbook stays) and the claim is given back. Closing the window by its frame during a run
// stops the run; the window closes once the run has ended its document, never under it.
//
// Databases, opened at load, each in its own workspace, and closed at unload: "MAIN.mdb" of the
// job site (COLIST, JOBLIST, PELIST, CCALIST, CCBLIST, CCCLIST), "CVLRGT.mdb" (ETLIST, EQUIPMENT,
// CATCODES, SUBCATS, SCRATES, SCRDETAIL) and the user's "CVLUSER.mdb" (RGTSETTINGS; the work
// table must exist there, each run opens it afresh). Their tables are opened at their first use
// (WindowTable); the selectors' look-ups at load read the window's own "MAIN.mdb". A window that prints the site's unit of
// measure also reads the settings row of "CVLSYS.mdb" at load, adding it when the table is empty.
// A failure at load is the load-error box; only Exit is left.

#include "print/reportform.h"
#include "print/worktable.h"
#include "reports/frame/equipmentsheets.h"

#include "platform/db/engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace rt::ui {
class CheckBox;
class Label;
class bwCoNumber;
class bwCoJobDateRange;
class bwCoJobPERange;
}   // namespace rt::ui

class QProgressBar;

// A table of one of the window's open databases, opened at its first use rather than at load: a
// window opens only the tables its load and run read (opening one reads its first row). It stands
// for the recordset wherever one is asked for. A table never used is never opened; once opened it
// is the same recordset until the window unloads.
class WindowTable {
public:
    WindowTable() = default;
    WindowTable(const WindowTable&) = delete;
    WindowTable& operator=(const WindowTable&) = delete;
    // The recordset given stands for the table from now on.
    WindowTable& operator=(const rt::db::Recordset& rs);

    // `table` of `db`, to be opened at its first use.
    void bind(const rt::db::Database& db, const QString& table);
    // Opened (or given) already.
    bool opened() const { return opened_; }

    // The recordset, opened now when it has not been.
    rt::db::Recordset& recordset() const;
    operator rt::db::Recordset&() const { return recordset(); }

    rt::db::Field operator[](const QString& name) const { return recordset()[name]; }
    rt::db::Field operator[](int index) const { return recordset()[index]; }
    rt::db::Fields fields() const { return recordset().fields(); }
    void setIndex(const QString& name) const { recordset().setIndex(name); }
    QString index() const { return recordset().index(); }
    void seek(const QString& comparison, std::initializer_list<rt::db::Value> keys) const
    {
        recordset().seek(comparison, keys);
    }
    void seek(const QString& comparison, const QList<rt::db::Value>& keys) const { recordset().seek(comparison, keys); }
    bool noMatch() const { return recordset().noMatch(); }
    bool bof() const { return recordset().bof(); }
    bool eof() const { return recordset().eof(); }
    std::int64_t recordCount() const { return recordset().recordCount(); }
    void moveFirst() const { recordset().moveFirst(); }
    void moveLast() const { recordset().moveLast(); }
    void moveNext() const { recordset().moveNext(); }
    void movePrevious() const { recordset().movePrevious(); }
    void readAhead(int rows) const { recordset().readAhead(rows); }
    void addNew() const { recordset().addNew(); }
    void edit() const { recordset().edit(); }
    void update() const { recordset().update(); }
    void cancelUpdate() const { recordset().cancelUpdate(); }
    void remove() const { recordset().remove(); }
    rt::db::EditMode editMode() const { return recordset().editMode(); }
    QString bookmark() const { return recordset().bookmark(); }
    void setBookmark(const QString& bookmark) const { recordset().setBookmark(bookmark); }
    QString lastModified() const { return recordset().lastModified(); }
    QString name() const { return recordset().name(); }
    rt::db::Workspace workspace() const { return recordset().workspace(); }
    // Open: opened and not closed, or not yet opened from a database still open.
    bool isOpen() const;
    // Closes it; a table not yet opened is not opened for that (its later use fails as a closed one).
    void close();

private:
    rt::db::Database db_;
    QString table_;
    mutable rt::db::Recordset rs_;
    mutable bool opened_ = false;
};

class SummaryWindow : public ReportForm {
    Q_OBJECT
public:
    // Set by the opener before the window is shown.
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    bool bolInHouseRate = false;
    std::int32_t lngDBTAG = 0;
    std::int32_t lngMAINHeight = 0;   // the main window's client area, for the windows it opens
    std::int32_t lngMAINWidth = 0;

    // What the last run left: its title and workbook (empty when none was written).
    const QString& sheetTitle() const { return strSheetTitle; }
    const QString& savedWorkbook() const { return strSavedWorkbook; }

protected:
    // `workTable`: the table of "CVLUSER.mdb" that a run empties and fills; empty for a window
    // whose report prints as it reads.
    SummaryWindow(const QString& name, const QString& workTable, QWidget* parent = nullptr);

    // ---- what a window adds
    virtual bool SelectorValid() = 0;
    virtual QWidget* selector() const = 0;
    // At load, after the databases: reads the remembered values and puts them in the controls.
    virtual void ReadSettings() = 0;
    // The company and job details of the selection; at load after ReadSettings and whenever the
    // selector is left. The frame's reads the names and the rate method (readJob).
    virtual void ReadJob() { readJob(); }
    // Begin's checks after the selector's; false refuses (the window has shown its box).
    virtual bool CheckSelection() { return true; }
    // Begin's message when the selector's validity flags refuse the selection.
    virtual QString invalidSelectionText() const
    {
        return QStringLiteral("Errors Detected. Invalid Company #, Job # or Dates.");
    }
    virtual QString invalidSelectionTitle() const { return QStringLiteral("Cannot Continue"); }
    virtual void SaveSettings() = 0;
    // The sheet, in the started document; false when it stopped.
    virtual bool RunSheet() = 0;
    // In the started document, just before RunSheet.
    virtual void BeforeSheet() {}
    // After the document has ended, stopped or not, or found nothing (foundNothing()). The
    // frame's saves the workbook of the equipment sheet run, if any (saveWorkbookOf).
    virtual void AfterDocument();
    // The workbook of a run object (its finishWorkbook() and savedWorkbook()) saved, and its
    // name kept in strSavedWorkbook for the frame's box; nothing when the run found nothing: the
    // unsaved workbook goes with the run object.
    template <class Run>
    void saveWorkbookOf(Run& run)
    {
        if (foundNothing()) return;
        run.finishWorkbook();
        strSavedWorkbook = run.savedWorkbook();
    }
    // The window prints the site's unit of measure (strUOM).
    virtual bool ReadsUnitOfMeasure() const { return false; }

    void Report_Load() override;
    void Report_Unload() override;
    bool Report_Validate() override;
    void Report_Run() override;
    // The company and job of the selection, and its dates when it has a date range.
    QString Report_Choice() const override;

    // ---- selectors: active while the window is idle; on leaving one, its values are taken into
    // the window state, then ReadJob (and `after`).
    void adoptSelector(rt::ui::bwCoNumber* selector, std::function<void()> take);
    void adoptDateRange(rt::ui::bwCoJobDateRange* selector, std::function<void()> after = {});
    void adoptPERange(rt::ui::bwCoJobPERange* selector, std::function<void()> after = {});

    // ---- remembered values of this job site (RGTSETTINGS)
    rt::db::Value setting(const char* key);
    void saveSetting(const char* key, const rt::db::Value& value);
    // CONOPAIR and JOBNOPAIR into the selection.
    void readCommonSettings();
    void saveCommonSettings();
    // BDATE and EDATE into the date texts and keys, and put with company and job into the selector.
    void readDateSettings(rt::ui::bwCoJobDateRange* selector);
    // BDATE and EDATE from the date texts, as dates.
    void saveDateSettings();
    // FPETAG and LPETAG, put with company and job into the selector.
    void readPESettings(rt::ui::bwCoJobPERange* selector);
    void savePESettings();

    // ---- the company and job: the frame's ReadJob. Rate method cleared; company not found:
    // company name " " (the job name stays); job not found: "Cannot Find Job Number in
    // Database."; found: the job's name, rate method, group names, types and sizes.
    void readJob();
    // Seeks the company and then the job of the selection (rsCOLIST, rsJOBLIST on their rows).
    struct JobFound {
        bool company = false;
        bool job = false;
    };
    JobFound seekJob();
    // seekJob, then the names: the company's (`noCompany` when it is missing, the job name then
    // unchanged) and the job's (`noJob` when it is missing).
    JobFound readNames(const QString& noCompany = QStringLiteral(" "),
                       const QString& noJob = QStringLiteral("Cannot Find Job Number in Database."));
    QString jobText(const char* field);
    // The job's group names, types and sizes from rsJOBLIST on its row.
    void takeGroups();

    // ---- period endings: the dates (FEDATE) of the first and last tag of the selection into
    // strRptFPEDate and strRptLPEDate; ten blanks for a tag without its row, a tag of 0 leaves
    // its date as it was.
    void readPEDates();

    // ---- dates: the period endings of the begin and the end date (each the date itself or one
    // of the 13 days after it). False with the message of the first that has none.
    bool periodsOfDates(QString& message);
    // The selector's date texts normalised (strBDateText, strEDateText) with their keys.
    void normaliseDates();

    // Steps the progress bar.
    void stepProgress();

    // ---- the equipment sheets: the window's open tables, the selection as the frame knows it,
    // and the run object (kept until AfterDocument).
    rt::reports::EquipmentSources equipmentSources();
    rt::reports::EquipmentSelection equipmentSelection() const;
    rt::reports::EquipmentSheets& equipmentSheets();

    // Opens a new target-list window for `group` with this window's members, centred unless this
    // window is maximised; nothing comes back from it.
    void openTargetList(const QString& group);

    // ---- the spreadsheet choice: "Create Spreadsheet?" with the workbook's name shown while it
    // is ticked (its full path, or its name alone). `name` gives the workbook's file name.
    void addWorkbookChoice(int left, int top, std::function<QString()> name, bool labelShowsPath = true);
    void setWorkbookChoice(int value);
    void ckbCreateExcel_Click();
    rt::ui::CheckBox* ckbCreateExcel = nullptr;
    rt::ui::Label* lblCExcelFileName = nullptr;
    rt::ui::Label* lblExcelFileName = nullptr;
    int intCreateExcel = 0;
    bool bolCreateExcel = false;
    QString strExcelFilePath;

    // ---- controls
    QProgressBar* ProgressBar1 = nullptr;

    // ---- databases, open for the window's life
    rt::db::Workspace wksMAIN, wksCVLRGT, wksUSER;
    rt::db::Database dbMAIN, dbCVLRGT, dbUSER;
    WindowTable rsCOLIST, rsJOBLIST, rsCCALIST, rsCCBLIST, rsCCCLIST, rsPELIST;
    WindowTable rsETLIST, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsSCRATES, rsSCRDETAIL;
    WindowTable rsRGTSETTINGS;
    bool bolLoaded = false;

    // ---- window state
    std::int16_t intRptCONO = 0;
    QString strRptJOBNO;
    std::int16_t intRptFPETAG = 0, intRptLPETAG = 0;
    QString strRptFPEDate, strRptLPEDate;   // mm/dd/yyyy of the period endings of the tags
    QString strRptBDATE, strRptEDATE;       // the selector's date texts
    QString strBDateText, strEDateText;     // mm/dd/yyyy
    QString strBDateKey, strEDateKey;       // yyyymmdd
    QString strRptCONAME = QStringLiteral(" ");
    QString strRptJOBNAME = QStringLiteral(" ");
    std::array<QString, 3> strCCName{QStringLiteral("CC Group A"), QStringLiteral("CC Group B"),
                                     QStringLiteral("CC Group C")};
    std::array<QString, 3> strCCType{QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    std::array<int, 3> intCCSize{15, 15, 15};
    bool bolUseMethod2 = false;
    QString strUOM = QStringLiteral("Hours");
    QString strSheetTitle;
    QString strSavedWorkbook;
    QString strWorkTable;

private:
    WorkTableClaim claim_;
    std::unique_ptr<rt::reports::EquipmentSheets> equipment_;
    std::function<QString()> workbookName_;
    bool labelShowsPath_ = true;
};
