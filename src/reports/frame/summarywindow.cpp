/*
 * Takes a report window from load, through the choice of company, job and dates or periods, to the
 * printed document. Report_Load opens the databases and binds the tables, then ReadSettings and
 * ReadJob restore the selection and its headings; leaving a selector takes its values and calls
 * ReadJob again. Report_Validate checks and saves the selection, and Report_Run claims the work
 * table, runs the sheet between the start and end of the document and then announces a saved
 * workbook. The look-ups share each table's current row, so a field is read right after the seek
 * that found its row.
 */
#include "reports/frame/summarywindow.h"

#include "core/cvlfunctions.h"
#include "costs/frmCVLTLCC.h"
#include "core/qvkeys.h"
#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "jobsite/sitesettings.h"
#include "platform/db/paths.h"
#include "platform/workbook/workbook.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"
#include "search/periodselectors.h"
#include "search/selectors.h"
#include "search/sitelookups.h"

#include <QProgressBar>

#include <optional>

using namespace rt::ui;
using rt::db::Value;

// ---- tables opened at their first use -----------------------------------------------------------------

WindowTable& WindowTable::operator=(const rt::db::Recordset& rs)
{
    // Assigning a recordset ends the binding: with opened_ set, recordset() hands out just this
    // one and opens nothing. Assigning an empty recordset therefore unbinds the table.
    db_ = rt::db::Database();
    table_.clear();
    rs_ = rs;
    opened_ = true;
    return *this;
}

// Nothing is opened here, so a table that is missing from the database shows up at its first use
// and not at the bind. Binding again drops a recordset opened earlier.
void WindowTable::bind(const rt::db::Database& db, const QString& table)
{
    db_ = db;
    table_ = table;
    rs_ = rt::db::Recordset();
    opened_ = false;
}

rt::db::Recordset& WindowTable::recordset() const
{
    if (!opened_) {
        // Not bound (before load, after unload): fails as a recordset that names nothing.
        rs_ = db_.openRecordset(table_);
        // Set only after the open has succeeded, so an open that throws is tried again at the next
        // use.
        opened_ = true;
    }
    return rs_;
}

// Until its first use a bound table answers for its database, so the question does not open the
// table.
bool WindowTable::isOpen() const { return opened_ ? rs_.isOpen() : db_.isOpen(); }

void WindowTable::close()
{
    // A table that was not used is not opened just to be closed.
    if (opened_) rs_.close();
    *this = rt::db::Recordset();
}

SummaryWindow::SummaryWindow(const QString& name, const QString& workTable, QWidget* parent)
    : ReportForm(name, parent), strWorkTable(workTable)
{
    closesDuringRun_ = true;
}

void SummaryWindow::addWorkbookChoice(int left, int top, std::function<QString()> name, bool labelShowsPath)
{
    // The function is kept and called at each click, so whatever it captures must live as long as
    // the window.
    workbookName_ = std::move(name);
    labelShowsPath_ = labelShowsPath;
    ckbCreateExcel = addCheckBox(QStringLiteral("ckbCreateExcel"), {left, top, 2400, 285},
                                 QStringLiteral("Create Spreadsheet?"));
    lblCExcelFileName = addLabel(QStringLiteral("lblCExcelFileName"), {left, top + 360, 1400, 255},
                                 QStringLiteral("Excel File Name:"));
    lblExcelFileName = addLabel(QStringLiteral("lblExcelFileName"), {left, top + 660, 5100, 255});
    connect(ckbCreateExcel, &QCheckBox::clicked, this, [this] { ckbCreateExcel_Click(); });
    onKeyPress(ckbCreateExcel, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
}

void SummaryWindow::setWorkbookChoice(int value)
{
    // Any value but 1 clears the box; a remembered 2 gives 0, for example.
    ckbCreateExcel->setValue(value == 1 ? 1 : 0);
    // Qt sends clicked for a click and not for a state set from code, so the handler is called by
    // hand to bring the flag, path and labels into line.
    ckbCreateExcel_Click();
}

void SummaryWindow::ckbCreateExcel_Click()
{
    intCreateExcel = ckbCreateExcel->value();
    bolCreateExcel = intCreateExcel == 1;
    // The name the workbook is saved under, with the extension it takes.
    const QString name = rt::workbook::xlsxName(workbookName_());
    // The path is built even when the box is cleared; bolCreateExcel alone says whether a workbook
    // is wanted. It follows the name as it was at this click, not at the start of the run.
    strExcelFilePath = strUSERPATH + QStringLiteral("\\") + name;
    lblExcelFileName->setCaption(labelShowsPath_ ? rt::ui::pathText(strExcelFilePath) : name);
    lblCExcelFileName->setVisible(bolCreateExcel);
    lblExcelFileName->setVisible(bolCreateExcel);
}

void SummaryWindow::openTargetList(const QString& group)
{
    auto* w = new frmCVLTLCC();
    w->strDATAPATH = strDATAPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = strMODULEID;
    w->lngDBTAG = lngDBTAG;
    w->strGroupID = group;
    w->showChild(vbWindowState() != vbMaximized);
}

rt::reports::EquipmentSources SummaryWindow::equipmentSources()
{
    rt::reports::EquipmentSources s;
    s.userWorkspace = wksUSER;
    s.rgtWorkspace = wksCVLRGT;
    s.mainWorkspace = wksMAIN;
    s.user = dbUSER;
    s.main = dbMAIN;
    s.userFolder = strUSERPATH;
    s.ETLIST = rsETLIST;
    s.EQUIPMENT = rsEQUIPMENT;
    s.CATCODES = rsCATCODES;
    s.SUBCATS = rsSUBCATS;
    s.SCRATES = rsSCRATES;
    s.SCRDETAIL = rsSCRDETAIL;
    s.CCALIST = rsCCALIST;
    s.CCBLIST = rsCCBLIST;
    s.CCCLIST = rsCCCLIST;
    return s;
}

// Copies the selection as it stands and checks nothing. The date keys and texts are those
// normaliseDates() left, so that has to run after a change of dates and before this.
rt::reports::EquipmentSelection SummaryWindow::equipmentSelection() const
{
    rt::reports::EquipmentSelection sel;
    sel.cono = intRptCONO;
    sel.jobNo = strRptJOBNO;
    sel.firstPETag = intRptFPETAG;
    sel.lastPETag = intRptLPETAG;
    sel.beginKey = strBDateKey;
    sel.endKey = strEDateKey;
    sel.beginDate = strBDateText;
    sel.endDate = strEDateText;
    sel.coName = strRptCONAME;
    sel.jobName = strRptJOBNAME;
    sel.uom = strUOM;
    sel.inHouse = bolInHouseRate;
    sel.dayTiers = bolUseMethod2;
    sel.workbook = bolCreateExcel;
    sel.workbookPath = strExcelFilePath;
    return sel;
}

rt::reports::EquipmentSheets& SummaryWindow::equipmentSheets()
{
    // Each call replaces the sheets of the run before. The reference answered holds until the next
    // call or until AfterDocument() drops the object. The second callback lets the window system
    // run and answers false once bolContinue has been cleared, which is how a stop reaches the
    // sheets.
    equipment_ = std::make_unique<rt::reports::EquipmentSheets>(
        *VSPrinter, [this] { stepProgress(); },
        [this] {
            doEvents();
            return bolContinue;
        });
    return *equipment_;
}

void SummaryWindow::AfterDocument()
{
    // Only a run that called equipmentSheets() has something to hand over. The title and the
    // workbook are taken before the object is dropped, as both come from it.
    if (!equipment_) return;
    strSheetTitle = equipment_->sheetTitle();
    saveWorkbookOf(*equipment_);
    equipment_.reset();
}

// ---- load and unload ---------------------------------------------------------------------------------

void SummaryWindow::Report_Load()
{
    // Stays false until the last step of the load. After a load that throws partway, Report_Unload
    // drops the tables but leaves the closing of databases and workspaces alone.
    bolLoaded = false;
    // Each file is opened, its first reads made and the settings and selections read under one
    // batch of reads of its workspace: one read lock of the file for them instead of one for each
    // call, the open's look at a file kept idle (its cookie and layout) the first of them. The
    // batches let go as every batch does: once their locks have stood their time, before a box,
    // a write or a turn of the window system (the load's first compile), and at the load's end.
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    const ReadScope mainReads(wksMAIN);
    dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.MDB")));
    // Each table is opened where it is first read: a window reads only some of them.
    rsCOLIST.bind(dbMAIN, QStringLiteral("COLIST"));
    rsJOBLIST.bind(dbMAIN, QStringLiteral("JOBLIST"));
    rsCCALIST.bind(dbMAIN, QStringLiteral("CCALIST"));
    rsCCBLIST.bind(dbMAIN, QStringLiteral("CCBLIST"));
    rsCCCLIST.bind(dbMAIN, QStringLiteral("CCCLIST"));
    rsPELIST.bind(dbMAIN, QStringLiteral("PELIST"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    const ReadScope siteReads(wksCVLRGT);
    dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.MDB")));
    rsETLIST.bind(dbCVLRGT, QStringLiteral("ETLIST"));
    rsEQUIPMENT.bind(dbCVLRGT, QStringLiteral("EQUIPMENT"));
    rsCATCODES.bind(dbCVLRGT, QStringLiteral("CATCODES"));
    rsSUBCATS.bind(dbCVLRGT, QStringLiteral("SUBCATS"));
    rsSCRATES.bind(dbCVLRGT, QStringLiteral("SCRATES"));
    rsSCRDETAIL.bind(dbCVLRGT, QStringLiteral("SCRDETAIL"));
    wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    const ReadScope userReads(wksUSER);
    dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
    rsRGTSETTINGS.bind(dbUSER, QStringLiteral("RGTSETTINGS"));
    // The work table must be there at load; each run opens it afresh.
    if (!strWorkTable.isEmpty()) dbUSER.openRecordset(strWorkTable);
    // The site's settings row, read at load only; it stays open for the selectors' job number
    // format below.
    struct SiteSettings {
        rt::db::Workspace wks;
        rt::db::Recordset rs;
        std::optional<SiteSettingsShared> shared;
        ~SiteSettings()
        {
            // The shared settings and the recordset let go before their workspace closes. Errors
            // from the close are swallowed because an exception leaving a destructor would end the
            // program.
            shared.reset();
            rs = rt::db::Recordset();
            try {
                if (wks.isOpen()) wks.close();
            } catch (const rt::db::Error&) {
            }
        }
    } sys;
    std::optional<ReadScope> sysReads;   // ends before sys closes its workspace
    if (ReadsUnitOfMeasure()) {
        // An empty table gets its one row.
        sys.wks = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
        sysReads.emplace(sys.wks);
        auto db = sys.wks.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.MDB")));
        auto& rs = sys.rs = db.openRecordset(QStringLiteral("SYSSETTINGS"));
        // No frame: the site's one settings row made when the file has none, a write no screen chose.
        if (rs.eof()) {
            rs.addNew();
            rs.update();
        }
        // Makes the settings row current, also when it has just been added.
        rs.moveFirst();
        const QString uom = qvNullCheck(rs[QStringLiteral("RGTETUOM")]).toString().trimmed();
        // A blank unit falls back to "Hours", while " Days " becomes "Days". Without this block
        // strUOM keeps the value it had.
        strUOM = uom.isEmpty() ? QStringLiteral("Hours") : uom;
        sys.shared.emplace(strDATAPATH, rs);
    }
    {
        // The selectors are set one value after another: they look each one up in the window's
        // open "MAIN.mdb", in its own company, job and period tables (the window seeks its row
        // again before it reads one).
        const rt::ui::SiteLookups lookups(strDATAPATH, wksMAIN, dbMAIN, [this](const QString& table) {
            const std::pair<const char*, WindowTable*> own[] = {
                {"COLIST", &rsCOLIST}, {"JOBLIST", &rsJOBLIST}, {"PELIST", &rsPELIST}};
            // Names match in any letter case, and the first request for a table opens it. Any
            // other name gets an empty recordset.
            for (const auto& [name, t] : own)
                if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return t->recordset();
            return rt::db::Recordset();
        });
        // The settings come first because ReadJob looks up the company and job they put into the
        // fields.
        ReadSettings();
        ReadJob();
    }
    bolLoaded = true;
}

void SummaryWindow::Report_Unload()
{
    claim_.release();
    // The recordsets are dropped before their databases close. The assignment also unbinds each
    // table, so a late read fails instead of opening the table again.
    for (WindowTable* rs : {&rsCOLIST, &rsJOBLIST, &rsCCALIST, &rsCCBLIST, &rsCCCLIST, &rsPELIST, &rsETLIST,
                            &rsEQUIPMENT, &rsCATCODES, &rsSUBCATS, &rsSCRATES, &rsSCRDETAIL, &rsRGTSETTINGS})
        *rs = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

// ---- remembered values ---------------------------------------------------------------------------------

Value SummaryWindow::setting(const char* key)
{
    return cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key));
}

void SummaryWindow::saveSetting(const char* key, const Value& value)
{
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(key), value);
}

void SummaryWindow::readCommonSettings()
{
    intRptCONO = setting("CONOPAIR").toInteger();
    strRptJOBNO = cvlSiteJobNumber(strDATAPATH, setting("JOBNOPAIR").toString());
}

void SummaryWindow::saveCommonSettings()
{
    saveSetting("CONOPAIR", Value::integer(intRptCONO));
    saveSetting("JOBNOPAIR", Value(strRptJOBNO));
}

void SummaryWindow::readDateSettings(bwCoJobDateRange* s)
{
    auto remembered = [this](const char* key) {
        // Qt formats an invalid date as empty text, so a date that was not remembered stays blank.
        // The fifth of March 2024 becomes "03/05/2024".
        return setting(key).toDate().date().toString(QStringLiteral("MM/dd/yyyy"));
    };
    strRptBDATE = remembered("BDATE");
    strRptEDATE = remembered("EDATE");
    // Must run before the selector is filled, which takes the normalised texts and not the
    // remembered ones.
    normaliseDates();
    s->setDataPath(strDATAPATH);
    // Company, then job, then dates: the selector looks up each value as it is set, and a job is
    // found only under its company.
    s->setSelectedCONO(intRptCONO);
    s->setSelectedJOBNO(strRptJOBNO);
    s->setSelectedBDATE(strBDateText);
    s->setSelectedEDATE(strEDateText);
    // A window that works by dates starts without periods; periodsOfDates() finds them from the
    // dates.
    intRptFPETAG = 0;
    intRptLPETAG = 0;
}

void SummaryWindow::saveDateSettings()
{
    // Stored as a date and not as text, because readDateSettings() reads it back with toDate().
    // The normalised text is the source, so normaliseDates() must have run since the last change.
    saveSetting("BDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strBDateText))));
    saveSetting("EDATE", Value(rt::db::DateTime::fromDate(qvDateFromText(strEDateText))));
}

void SummaryWindow::readPESettings(bwCoJobPERange* s)
{
    intRptFPETAG = setting("FPETAG").toInteger();
    intRptLPETAG = setting("LPETAG").toInteger();
    s->setDataPath(strDATAPATH);
    s->setSelectedCONO(intRptCONO);
    // The job depends on the company set before it, so this order has to stay.
    s->setSelectedJOBNO(strRptJOBNO);
    s->setSelectedFPETAG(intRptFPETAG);
    s->setSelectedLPETAG(intRptLPETAG);
}

void SummaryWindow::savePESettings()
{
    saveSetting("FPETAG", Value::integer(intRptFPETAG));
    saveSetting("LPETAG", Value::integer(intRptLPETAG));
}

// ---- selectors ---------------------------------------------------------------------------------------

void SummaryWindow::adoptSelector(bwCoNumber* s, std::function<void()> take)
{
    onGotFocus(s, [this, s] {
        // A hidden selector is left alone, and during a run a visible one is kept inactive so that
        // the selection cannot change under the report.
        if (s->isVisible()) s->setActive(!bolRunning);
    });
    onLostFocus(s, [this, s, take = std::move(take)] {
        // The values are taken while the selector is still active, and ReadJob comes last because
        // it looks up the company and job just taken.
        take();
        s->setActive(false);
        ReadJob();
    });
}

void SummaryWindow::adoptDateRange(bwCoJobDateRange* s, std::function<void()> after)
{
    adoptSelector(s, [this, s, after = std::move(after)] {
        intRptCONO = s->SelectedCONO();
        strRptJOBNO = s->SelectedJOBNO();
        // These are the dates as the selector gives them. The texts and keys made from them stay
        // old until normaliseDates() runs.
        strRptBDATE = s->SelectedBDATE();
        strRptEDATE = s->SelectedEDATE();
        // `after` sees the new selection but the old headings, since ReadJob runs once it has
        // returned. It may be empty.
        if (after) after();
    });
}

void SummaryWindow::adoptPERange(bwCoJobPERange* s, std::function<void()> after)
{
    adoptSelector(s, [this, s, after = std::move(after)] {
        intRptCONO = s->SelectedCONO();
        strRptJOBNO = s->SelectedJOBNO();
        intRptFPETAG = s->SelectedFPETAG();
        intRptLPETAG = s->SelectedLPETAG();
        if (after) after();
    });
}

// ---- company and job ---------------------------------------------------------------------------------

SummaryWindow::JobFound SummaryWindow::seekJob()
{
    // The seeks leave COLIST and JOBLIST on the rows found, and the readers below take their
    // fields from there. Read a job field only when `job` is true; without its company the job is
    // not even looked for.
    JobFound found;
    found.company = qvIsNotBlank(
        qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intRptCONO), rsCOLIST[QStringLiteral("CONO")]}}));
    if (!found.company) return found;
    found.job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                    {{Value::integer(intRptCONO), rsJOBLIST[QStringLiteral("CONO")]},
                                     {Value(strRptJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}));
    return found;
}

QString SummaryWindow::jobText(const char* field)
{
    return qvNullCheck(rsJOBLIST[QString::fromLatin1(field)]).toString();
}

void SummaryWindow::takeGroups()
{
    static const char* const names[3] = {"CCNAMEA", "CCNAMEB", "CCNAMEC"};
    static const char* const types[3] = {"CCTYPEA", "CCTYPEB", "CCTYPEC"};
    static const char* const sizes[3] = {"CCSIZEA", "CCSIZEB", "CCSIZEC"};
    for (int i = 0; i < 3; ++i) {
        strCCName[size_t(i)] = jobText(names[i]);
        strCCType[size_t(i)] = jobText(types[i]);
        intCCSize[size_t(i)] = qvNullCheck(rsJOBLIST[QString::fromLatin1(sizes[i])]).toInteger();
    }
}

SummaryWindow::JobFound SummaryWindow::readNames(const QString& noCompany, const QString& noJob)
{
    const JobFound found = seekJob();
    // Without a company the job name keeps its former value; `noJob` is used only when the company
    // exists and the job does not.
    if (!found.company) {
        strRptCONAME = noCompany;
        return found;
    }
    strRptCONAME = qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString();
    strRptJOBNAME = found.job ? jobText("JOBNAME") : noJob;
    return found;
}

void SummaryWindow::readJob()
{
    // Cleared before the look-up, so a job that is not found does not inherit the setting of the
    // one before. The group names, types and sizes do stay as they were in that case.
    bolUseMethod2 = false;
    if (!readNames().job) return;
    bolUseMethod2 = qvNullCheck(rsJOBLIST[QStringLiteral("RGTUSEMETHOD2")]).toBool();
    takeGroups();
}

void SummaryWindow::readPEDates()
{
    auto feDate = [this](std::int16_t tag, QString& date) {
        // Tag 0 means no period and leaves the date untouched. A tag that is not in PELIST gives
        // ten blanks, the width of a date such as "03/05/2024".
        if (tag == 0) return;
        const QString found = qvSeek(rsPELIST, QStringLiteral("PETAG"),
                                     {{Value::integer(tag), rsPELIST[QStringLiteral("PETAG")]}});
        date = qvIsBlank(found) ? QString(10, QLatin1Char(' '))
                                : qvNullCheck(rsPELIST[QStringLiteral("FEDATE")]).toString();
    };
    feDate(intRptFPETAG, strRptFPEDate);
    feDate(intRptLPETAG, strRptLPEDate);
}

// ---- dates -------------------------------------------------------------------------------------------

void SummaryWindow::normaliseDates()
{
    strBDateText = qvFormatDate(strRptBDATE, 0, 0);
    // The key is made from the normalised text and not from the raw date, so the date printed and
    // the date compared cannot differ.
    strBDateKey = qvMakeDateKey(strBDateText, 0, QString());
    strEDateText = qvFormatDate(strRptEDATE, 0, 0);
    strEDateKey = qvMakeDateKey(strEDateText, 0, QString());
}

bool SummaryWindow::periodsOfDates(QString& message)
{
    normaliseDates();
    intRptFPETAG = cvlPeriodOfDate(rsPELIST, strBDateText, 14);
    // Tag 0 means that no period was found. The first failure ends the check, so the last period's
    // tag keeps its former value, and the message quotes the date as it was entered.
    if (intRptFPETAG == 0) {
        message = QStringLiteral("Cannot Find a Period Ending Date for Beginning date: ") + strRptBDATE.trimmed();
        return false;
    }
    intRptLPETAG = cvlPeriodOfDate(rsPELIST, strEDateText, 14);
    if (intRptLPETAG == 0) {
        message = QStringLiteral("Cannot Find a Period Ending Date for Ending date: ") + strRptEDATE.trimmed();
        return false;
    }
    return true;
}

void SummaryWindow::stepProgress()
{
    // A window may have no progress bar; the step then does nothing.
    if (ProgressBar1) qvStepProgress(*ProgressBar1);
}

// ---- Begin -------------------------------------------------------------------------------------------

bool SummaryWindow::Report_Validate()
{
    // Set anew for each run; otherwise a stop in the run before would end this one at its first
    // yield.
    bolContinue = true;
    if (!SelectorValid()) {
        MsgBox(selectionRefusal(selector(), invalidSelectionText()), vbCritical, invalidSelectionTitle());
        selector()->setFocus();
        return false;
    }
    if (!CheckSelection()) return false;
    // Saved only after both checks have passed, so a refused selection does not replace the
    // remembered one.
    SaveSettings();
    return true;
}

void SummaryWindow::Report_Run()
{
    // Another run filling the same work table of this user folder keeps this one from starting.
    if (!strWorkTable.isEmpty() && !claim_.claimOrTell(strUSERPATH, strWorkTable)) return;
    // Frees the claim on every way out, including a document that does not start and an exception.
    // It is declared after the claim succeeded, so a refused run does not release anything.
    struct Release {
        WorkTableClaim& claim;
        ~Release() { claim.release(); }
    } release{claim_};
    if (!startDocument()) return;
    // Cleared so that a run without a workbook does not announce the one saved before it.
    strSavedWorkbook.clear();
    BeforeSheet();
    // A run that stops still goes on to endDocument() and AfterDocument(), so the started document
    // is closed and a workbook is handed over after a stop too.
    if (!RunSheet()) requestStop();
    endDocument();
    AfterDocument();
    if (!strSavedWorkbook.isEmpty()) qvShowWorkbookSaved(strSavedWorkbook);
}

QString SummaryWindow::Report_Choice() const
{
    // Both texts go in with one arg() call, so a "%1" inside a job number is not replaced in turn.
    QString choice = QStringLiteral("Company # %1, Job # %2").arg(QString::number(intRptCONO), strRptJOBNO.trimmed());
    // The range is added only when both dates are there: company 1 and job 1204 give "Company # 1,
    // Job # 1204", followed by ", 03/01/2024 thru 03/31/2024" for March.
    if (qvIsNotBlank(strBDateText) && qvIsNotBlank(strEDateText))
        choice += QStringLiteral(", ") + strBDateText + QStringLiteral(" thru ") + strEDateText;
    return choice;
}
