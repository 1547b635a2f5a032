/*
 * Copies one job's JOBLIST row and its chosen per-job tables to a new company and job number. The
 * constructor fills steps_, which ties each box to its progress texts and to a function yielding
 * the copy step; Form_Load opens the databases and proves that the steps' tables exist.
 * cmdStart_Click checks the input, turns the checked boxes into steps, claims and empties the
 * buffers, and then writes the job row and the steps' rows together. intTCONO carries the target
 * company from the check to the write, and intStep picks the progress line in use.
 */
#include "costs/frmCVLJOB05.h"

#include "kinds/cojobboxes.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/readscope.h"
#include "core/refusal.h"
#include "core/utilitywrite.h"
#include "jobsite/sitesettings.h"
#include "platform/db/error.h"
#include "platform/ui/seams.h"
#include "print/worktable.h"
#include "search/lookups.h"

#include <list>

using namespace rt::ui;
using rt::costs::CloneKeys;
using rt::costs::ClonePlan;
using rt::costs::JobCloner;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// These three columns get new values in the clone, so CloneJobRecord leaves them out of the copied
// ones.
const QString kCONO = QStringLiteral("CONO");
const QString kJOBNO = QStringLiteral("JOBNO");
const QString kJOBNAME = QStringLiteral("JOBNAME");

}   // namespace

frmCVLJOB05::frmCVLJOB05() : Form(QStringLiteral("frmCVLJOB05"))
{
    setCaption(QStringLiteral("Clone a Job Number"));
    setClientSize(7560, 6600);

    Frame1 = addFrame(QStringLiteral("Frame1"), {120, 60, 7320, 1020}, QStringLiteral("Clone From: "));
    addLabel(QStringLiteral("lblHFCONO"), {120, 270, 1560, 255}, QStringLiteral("Company Number:"), Frame1)
        ->setTextAlign(vbRightJustify);
    lblFCONO = addLabel(QStringLiteral("lblFCONO"), {1800, 270, 480, 255}, QString(), Frame1);
    lblFCONAME = addLabel(QStringLiteral("lblFCONAME"), {2400, 270, 4800, 255}, QString(), Frame1);
    addLabel(QStringLiteral("lblHFJOBNO"), {120, 630, 1560, 255}, QStringLiteral("Job Number:"), Frame1)
        ->setTextAlign(vbRightJustify);
    lblFJOBNO = addLabel(QStringLiteral("lblFJOBNO"), {1800, 630, 1080, 255}, QString(), Frame1);
    lblFJOBNAME = addLabel(QStringLiteral("lblFJOBNAME"), {3000, 630, 4200, 255}, QString(), Frame1);

    Frame2 = addFrame(QStringLiteral("Frame2"), {120, 1200, 7320, 1440}, QStringLiteral("Clone To: "));
    addLabel(QStringLiteral("lblCTCONO"), {120, 300, 1560, 255}, QStringLiteral("Company Number:"), Frame2)
        ->setTextAlign(vbRightJustify);
    txtTCONO = addTextBox(QStringLiteral("txtTCONO"), {1800, 270, 480, 315}, 2, Frame2);
    txtTCONO->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    cmdTCOSearch = addButton(QStringLiteral("cmdTCOSearch"), {2340, 270, 300, 315}, QStringLiteral("="), Frame2);
    lblTCONAME = addLabel(QStringLiteral("lblTCONAME"), {2760, 300, 4440, 255}, QString(), Frame2);
    addLabel(QStringLiteral("lblHTJOBNO"), {120, 690, 1560, 255}, QStringLiteral("New Job Number:"), Frame2)
        ->setTextAlign(vbRightJustify);
    txtTJOBNO = addTextBox(QStringLiteral("txtTJOBNO"), {1800, 660, 1080, 315}, 0, Frame2);
    txtTJOBNAME = addTextBox(QStringLiteral("txtTJOBNAME"), {1800, 1020, 5400, 315}, 50, Frame2);

    // Boxes stand 300 apart from 2760, so row 8 sits at 5160. Each starts checked; Form_Load
    // clears and hides those whose database is missing.
    auto box = [this](const char* name, int row, const char* caption) {
        CheckBox* b = addCheckBox(QString::fromLatin1(name), {240, 2760 + row * 300, 3480, 255},
                                  QString::fromLatin1(caption));
        b->setChecked(true);
        return b;
    };
    ckbCCA = box("ckbCCA", 0, "Clone Cost Code Group A");
    ckbCCB = box("ckbCCB", 1, "Clone Cost Code Group B");
    ckbCCC = box("ckbCCC", 2, "Clone Cost Code Group C");
    ckbPC = box("ckbPC", 3, "Clone Postion/Class Codes");
    ckbEXTCOSTCATS = box("ckbEXTCOSTCATS", 4, "Clone External Cost Categories");
    ckbUA = box("ckbUA", 5, "Clone Agreement Codes");
    ckbRGTCAT = box("ckbRGTCAT", 6, "Clone Equipment Cat./Subcats.");
    ckbBNWJND = box("ckbBNWJND", 7, "Clone Materials Job No. Defaults");
    ckbRGTFUELTYPES = box("ckbRGTFUELTYPES", 8, "Clone Equipment Fuel Types.");

    // Ten lines: one for the job row and one for each of the nine steps. intStep indexes them, so
    // another step needs another line here.
    lblProcess = addArray<Label>(QStringLiteral("lblProcess"), 10,
                                 [](int i) { return Tw{3840, 2760 + i * 300, 3600, 255}; });
    for (Label* l : lblProcess) l->hide();

    cmdStart = addButton(QStringLiteral("cmdStart"), {4680, 6060, 1200, 375}, QStringLiteral("&Start"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {6000, 6060, 1200, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    // The search button is for the mouse: Tab goes from the company on to the new job's number.
    cmdTCOSearch->setFocusPolicy(Qt::ClickFocus);
    setTabOrder({txtTCONO, txtTJOBNO, txtTJOBNAME, ckbCCA, ckbCCB, ckbCCC, ckbPC, ckbEXTCOSTCATS, ckbUA, ckbRGTCAT,
                 ckbBNWJND, ckbRGTFUELTYPES, cmdStart, cmdExit});

    // Wraps a step that is the same for any keys. The external cost step is built per call
    // instead, as it needs the source job number and the current time.
    auto fixed = [](rt::costs::CloneStep step) { return [step](const CloneKeys&) { return step; }; };
    // The order here is the order of the progress lines, of the preparation and of the writes. An
    // entry with an empty first text, as for the materials defaults, shows a blank line until its
    // closing text is set.
    steps_ = {{ckbCCA, QStringLiteral("Now Cloning Cost Code Group A..."), QStringLiteral("Cost Code Group A Cloned."),
               fixed(rt::costs::costCodeListStep(u'A'))},
              {ckbCCB, QStringLiteral("Now Cloning Cost Code Group B..."), QStringLiteral("Cost Code Group B Cloned."),
               fixed(rt::costs::costCodeListStep(u'B'))},
              {ckbCCC, QStringLiteral("Now Cloning Cost Code Group C..."), QStringLiteral("Cost Code Group C Cloned."),
               fixed(rt::costs::costCodeListStep(u'C'))},
              {ckbPC, QStringLiteral("Now Cloning Position/Class Codes..."),
               QStringLiteral("Position & Class Codes Cloned."), fixed(rt::costs::positionCodeStep())},
              {ckbEXTCOSTCATS, QStringLiteral("Now Cloning External Cost Categories..."),
               QStringLiteral("External Cost Categories Cloned."),
               [](const CloneKeys& keys) { return rt::costs::externalCostStep(keys.sourceJOBNO, rt::ui::now()); }},
              {ckbUA, QStringLiteral("Now Cloning Union Agreements..."), QStringLiteral("Union Agreements Cloned."),
               fixed(rt::costs::unionAgreementStep())},
              {ckbRGTCAT, QStringLiteral("Now Cloning Equipment Cat/Subcat Codes..."),
               QStringLiteral("Equipment Cat/Subcat Codes Cloned."), fixed(rt::costs::equipmentCategoryStep())},
              {ckbBNWJND, QString(), QStringLiteral("Materials Job Number Defaults Cloned."),
               fixed(rt::costs::materialsDefaultsStep())},
              {ckbRGTFUELTYPES, QStringLiteral("Now Cloning Equipment Fuel Types..."),
               QStringLiteral("Equipment Fuel Types Cloned."), fixed(rt::costs::fuelTypeStep())}};

    // textEdited fires for typing and not for setText, so filling the box from showSource or a
    // search does not open the search again.
    connect(txtTCONO, &QLineEdit::textEdited, this, [this] {
        if (qvIsSearchRequest(txtTCONO->text(), true)) SearchTargetCompany();
    });
    onGotFocus(txtTCONO, [this] { qvSelectAll(txtTCONO); });
    onLostFocus(txtTCONO, [this] { CheckTargetCompany(); });
    connect(cmdTCOSearch, &QPushButton::clicked, this, &frmCVLJOB05::SearchTargetCompany);
    connect(cmdStart, &QPushButton::clicked, this, &frmCVLJOB05::cmdStart_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

// The captions set here are more than display: cmdStart_Click and CloneJobRecord read the source
// company and job number back from them, so this must run before Start is used.
void frmCVLJOB05::showSource(const QString& cono, const QString& coname, const QString& jobno, const QString& jobname)
{
    lblFCONO->setCaption(cono);
    lblFCONAME->setCaption(coname);
    lblFJOBNO->setCaption(jobno);
    lblFJOBNAME->setCaption(jobname);
    txtTCONO->setText(cono);
    lblTCONAME->setCaption(coname);
}

void frmCVLJOB05::Form_Load()
{
    try {
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        // A size below 1 takes the same path as a failed open: the error is shown and bolLoaded
        // stays false.
        if (intJOBNOSIZE < 1) throw Error(3024, QStringLiteral("Cannot Retreive Job Number Settings"));
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        txtTJOBNO->setMaxLength(intJOBNOSIZE);
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        // The equipment and materials steps are offered only on a site with their databases.
        auto openIfThere = [this](const char* file, std::initializer_list<CheckBox*> boxes) {
            // Without the file its boxes are cleared and hidden and the database returned is a
            // closed one: the table check below skips the closed database, and Start skips the
            // hidden boxes.
            const QString path = strDATAPATH + QStringLiteral("\\") + QLatin1String(file);
            const bool there = qvIsNotBlank(qvFindFile(path));
            for (CheckBox* b : boxes) {
                b->setChecked(there);
                b->setVisible(there);
            }
            return there ? wksMAIN.openDatabase(path) : rt::db::Database();
        };
        dbCVLRGT = openIfThere("CVLRGT.mdb", {ckbRGTCAT, ckbRGTFUELTYPES});
        dbBNW = openIfThere("CVLBNW.mdb", {ckbBNWJND});
        // Every table of the run is there before anything is asked; their definitions are read
        // under one read lock of each file rather than one for every table.
        const ReadScope mainReads(wksMAIN);
        const ReadScope userReads(wksUSER);
        // Default keys are enough here, as this loop reads just the step's file, tables and flag.
        // Opening and closing each table makes a missing one fail at load. Steps with firstRowOnly
        // have no buffer to open.
        for (const Step& s : steps_) {
            const rt::costs::CloneStep step = s.copy(CloneKeys());
            const rt::db::Database db = databaseOf(step);
            if (!db.isOpen()) continue;
            for (const rt::costs::CloneLevel& l : step.levels) {
                db.openRecordset(l.table).close();
                if (!step.firstRowOnly) dbUSER.openRecordset(rt::costs::cloneBufferOf(l.table)).close();
            }
        }
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCVLJOB05::Form_Unload(int& cancel)
{
    (void)cancel;
    rsCOLIST = rsJOBLIST = Recordset();
    if (bolLoaded) {
        for (rt::db::Database* db : {&dbCVLRGT, &dbBNW})
            if (db->isOpen()) db->close();
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
        bolLoaded = false;
    }
}

// Any file name other than the two optional ones falls through to MAIN.mdb. The answer may be a
// closed database, so callers either test isOpen or have left the step out beforehand.
rt::db::Database frmCVLJOB05::databaseOf(const rt::costs::CloneStep& step) const
{
    if (step.dataFile.compare(QStringLiteral("CVLRGT.mdb"), Qt::CaseInsensitive) == 0) return dbCVLRGT;
    if (step.dataFile.compare(QStringLiteral("CVLBNW.mdb"), Qt::CaseInsensitive) == 0) return dbBNW;
    return dbMAIN;
}

// Gives a job number the form used as a key. The duplicate seek, the new row and the clone keys
// pass through it, so all three agree on one typed number.
QString frmCVLJOB05::formatJobNo(const QString& typed) const
{
    return qvFormatColumn(typed, strJOBNOTYPE, intJOBNOSIZE, false);
}

// Runs when the box loses focus and again from Start. It also sets intTCONO, even when it then
// answers false for an unknown company; each refusal of a number shows its own message.
bool frmCVLJOB05::CheckTargetCompany()
{
    if (!bolLoaded) return false;
    intTCONO = std::int16_t(qvVal(txtTCONO->text()));
    if (intTCONO == 0) {
        lblTCONAME->setCaption(qvRepeatStr(QStringLiteral(" "), 30));
        MsgBox(QStringLiteral("Target Company Number is Zero"), vbCritical, QStringLiteral("Invalid Company No."));
        return false;
    }
    const QString unknown = qvRepeatStr(QStringLiteral("?"), 30);
    // An empty answer means the company was found. The string of 30 question marks is passed for
    // the name label of an unknown one.
    if (!rt::kinds::checkCompanyBox(rsCOLIST, txtTCONO->text(), intTCONO, lblTCONAME, unknown).isEmpty()) {
        MsgBox(QStringLiteral("Cannot Find Target Company Number: ") + txtTCONO->text().trimmed(), vbCritical,
               QStringLiteral("Cannot Find Company No."));
        return false;
    }
    return true;
}

// The search answers with a bookmark; a blank one leaves the box as it was. Focus returns to the
// box either way, also after a database error.
void frmCVLJOB05::SearchTargetCompany()
{
    if (!bolLoaded) return;
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        try {
            rsCOLIST.setBookmark(found);
            intTCONO = qvNullCheck(rsCOLIST[kCONO]).toInteger();
            lblTCONAME->setCaption(qvNullCheck(rsCOLIST[QStringLiteral("CONAME")]).toString());
            txtTCONO->setText(qvPadInt(intTCONO, 2));
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": SearchTargetCompany()"), QString::number(e.number), e.description);
        }
    }
    txtTCONO->setFocus();
}

// Shows a text on the line intStep points at without moving on; the caller raises intStep, so a
// step that is skipped gives its line to the next.
Label* frmCVLJOB05::progress(const QString& text)
{
    Label* l = lblProcess[intStep];
    l->setCaption(text);
    l->show();
    return l;
}

void frmCVLJOB05::CloneJobRecord(Recordset& jobs)
{
    // The job being cloned as it stands under the write: another user may have deleted or
    // renumbered it while the question was up.
    const rt::core::Refused gone{rt::core::Refusal{
        QStringLiteral("Cannot Clone. Cannot Find Job Number: ") + lblFJOBNO->caption().trimmed(), vbCritical,
        QStringLiteral("Cannot Find Job No."), nullptr}};
    // The bookmark alone is not enough, because it may still lead to a row that has been
    // renumbered: company and job number must also match the labels. Any mismatch throws before a
    // row is added.
    if (!rt::core::standOnRow(jobs, strJobBookmark) ||
        qvNullCheck(jobs[kCONO]).toInteger() != std::int16_t(qvVal(lblFCONO->caption())) ||
        !rt::db::keyEquals(Value(lblFJOBNO->caption()), qvNullCheck(jobs[kJOBNO])))
        throw gone;
    // The values are taken into a list first, since addNew replaces the current row with an empty
    // new one and the source fields could no longer be read.
    const rt::db::Fields fields = jobs.fields();
    QList<std::pair<QString, Value>> values;
    for (int i = 0; i < fields.count(); ++i) {
        const QString f = fields[i].name();
        if (f.compare(kCONO, Qt::CaseInsensitive) == 0 || f.compare(kJOBNO, Qt::CaseInsensitive) == 0 ||
            f.compare(kJOBNAME, Qt::CaseInsensitive) == 0)
            continue;
        values << std::pair{f, qvNullValue(fields[i])};
    }
    jobs.addNew();
    jobs[kCONO].setValue(Value::integer(intTCONO));
    jobs[kJOBNO].setValue(Value(formatJobNo(txtTJOBNO->text())));
    jobs[kJOBNAME].setValue(Value(txtTJOBNAME->text()));
    for (const auto& [f, v] : values) jobs[f].setValue(v);
    jobs.update();
}

// Works in a fixed order: checks, question, buffer claims, preparation, write. A return before the
// button is hidden leaves the window ready for another try; after that point the run is spent,
// whether it succeeds or not.
void frmCVLJOB05::cmdStart_Click()
{
    if (!bolLoaded || !CheckTargetCompany()) return;
    if (qvIsBlank(txtTJOBNO->text())) {
        MsgBox(QStringLiteral("Cannot Clone. Job Number is Empty."), vbCritical, QStringLiteral("Blank Job Number"));
        return;
    }
    if (qvIsBlank(txtTJOBNAME->text())) {
        MsgBox(QStringLiteral("Cannot Clone. Job Name is Empty."), vbCritical, QStringLiteral("Blank Job Name"));
        return;
    }
    const QString jobno = formatJobNo(txtTJOBNO->text());
    if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(intTCONO), rsJOBLIST[kCONO]}, {jobno, rsJOBLIST[kJOBNO]}}))) {
        MsgBox(QStringLiteral("Cannot Clone. Job Number Already in Job Number Table."), vbCritical,
               QStringLiteral("Job Number Already Exists."));
        return;
    }
    if (MsgBox(QStringLiteral("Cannot Undo Clone Process. OK to Proceed?"), vbYesNo | vbQuestion,
               QStringLiteral("Are You Sure?")) != vbYes)
        return;

    CloneKeys keys;
    keys.sourceCONO = std::int16_t(qvVal(lblFCONO->caption()));
    keys.sourceJOBNO = formatJobNo(lblFJOBNO->caption());
    keys.targetCONO = intTCONO = std::int16_t(qvVal(txtTCONO->text()));
    keys.targetJOBNO = formatJobNo(txtTJOBNO->text());
    QList<std::pair<const Step*, rt::costs::CloneStep>> chosen;
    // A hidden box stands for a missing database. The pointers into steps_ stay valid because the
    // list is filled once, in the constructor.
    for (const Step& s : steps_)
        if (!s.box->isHidden() && s.box->isChecked()) chosen.append({&s, s.copy(keys)});
    // The buffers are this user folder's: another clone filling them meanwhile would mix its rows
    // into this one's.
    std::list<WorkTableClaim> claims;
    // The claims live in a list outside the loop, so they are held until this function returns,
    // through preparation and write. A step with several levels claims one buffer for each; the
    // first refusal ends the run before any buffer is emptied.
    for (const auto& [s, copy] : chosen) {
        if (copy.firstRowOnly) continue;
        for (const rt::costs::CloneLevel& l : copy.levels)
            if (!claims.emplace_back().claimOrTell(strUSERPATH, rt::costs::cloneBufferOf(l.table),
                                                   QStringLiteral("Start")))
                return;
    }
    cmdStart->hide();
    intStep = 0;

    JobCloner cloner(dbUSER, strUSERPATH, keys);
    // Carries a prepared step to the write: what to copy, the plan prepare made for it, and the
    // line whose text is changed at the end.
    struct Ready {
        const Step* step;
        rt::costs::CloneStep copy;
        Label* label;
        ClonePlan plan;
    };
    QList<Ready> ready;
    Label* jobLabel = progress(QStringLiteral("Adding New Record to Job Table"));
    ++intStep;
    // The failure names the step it met: the words are read once it is told.
    rt::core::UtilityWords words{QStringLiteral("Clone Failed"), QString(),
                                 QStringLiteral("Nothing Was Added to the New Job.")};
    // words is changed in place, so a failure reports the latest name given: "New Job Record"
    // yields "Clone Failed While Cloning New Job Record."
    const auto at = [&words](const QString& step) {
        words.what = QStringLiteral("Clone Failed While Cloning ") + step + QLatin1Char('.');
    };
    try {
        // The buffers emptied and the blocks of tags taken first, each committed on its own
        // before the transaction below begins: it must not wait for them, nor undo numbers
        // handed out. The rows are read inside it.
        for (const auto& [s, copy] : chosen) {
            at(copy.title);
            Label* label = progress(s->first);
            ClonePlan plan = cloner.prepare(copy, databaseOf(copy));
            // A step that could not be emptied is left out of ready and so is not copied, while
            // the other steps go on.
            if (!plan.emptied) continue;   // qvZap said why; the next step takes the label
            ready << Ready{s, copy, label, std::move(plan)};
            ++intStep;
        }
    } catch (const Error& e) {
        rt::core::showUtilityFailure(words, e);
        return;
    }
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
        wksMAIN, words,
        [&] {
            at(QStringLiteral("New Job Record"));
            // First, because the two checks below count on the write lock this row takes.
            CloneJobRecord(rsJOBLIST);
            // Judged again under the write lock the new row holds, where no other user can add the
            // job meanwhile: another user may have added it since the check above.
            const KeyList job{{Value::integer(intTCONO), rsJOBLIST[kCONO]}, {jobno, rsJOBLIST[kJOBNO]}};
            // The clone's own row is already counted: 1 means it stands alone, 2 that another user
            // added the same number.
            if (qvCountRows(rsJOBLIST, QStringLiteral("JOBLIST"), job, true) > 1)
                rt::core::holdOrRefuse(rt::core::Refusal{
                    QStringLiteral("Cannot Clone. Job Number Already in Job Number Table."), vbCritical,
                    QStringLiteral("Job Number Already Exists."), nullptr});
            // The target company the check found holds so too: another user may have deleted it
            // while the question was up.
            if (qvSeekValue(rsCOLIST, kCONO, {{Value::integer(intTCONO), rsCOLIST[kCONO]}}).isEmpty())
                rt::core::holdOrRefuse(rt::core::Refusal{
                    QStringLiteral("Cannot Find Target Company Number: ") + txtTCONO->text().trimmed(), vbCritical,
                    QStringLiteral("Cannot Find Company No."), nullptr});
            // Every step's rows as the source job holds them under the write.
            for (Ready& r : ready) {
                at(r.copy.title);
                cloner.copy(r.copy, databaseOf(r.copy), r.plan);
            }
            return true;
        },
        {.flush = false, .edits = {&rsJOBLIST}});
    if (outcome != rt::core::WriteOutcome::Done) return;
    // The closing texts wait for the finished write, so no line says Cloned for rows that were
    // rolled back.
    jobLabel->setCaption(QStringLiteral("New Record Added to Job Table"));
    for (const Ready& r : ready) r.label->setCaption(r.step->last);
}
