// A record open while another user runs a utility over it: the usage line, the material line, the
// cost code and the job cost constant opened for Edit and typed into; meanwhile another user's
// utility gives the row another period tag, rewrites its code into key format, re-prices it or
// deletes its job. The save is refused with the box of its kind naming the record and what the
// utility changed; the window then shows the row as stored with the typing kept, a second save
// writes the typing and leaves what the utility wrote; a row the utility deleted is not made again.

#include "admin_fixture.h"

#include "admin/codereformat.h"
#include "admin/frmCVLDELJOBNO.h"
#include "admin/frmRGTUTILMARKUP.h"
#include "costs/frmCVLJOB01.h"
#include "costs/frmCWLCCG01.h"
#include "costs/frmCWLJC01.h"
#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "equipment/frmRGTET01.h"
#include "repair/frmRGTRO04B.h"
#include "platform/ui/keys.h"

#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

using namespace admintest;
using namespace rt::ui;

namespace {

const QString kJob = QStringLiteral("  100");

class UtilityTwoUsersTest : public AdminTest {
public:
    std::unique_ptr<rt::ui::Form> win;   // the record's window
    std::unique_ptr<rt::ui::Form> utility;

    void SetUp() override
    {
        AdminTest::SetUp();
        makeDb(QStringLiteral("CVLSYS"));
        addRow(db(QStringLiteral("CVLSYS")), "SYSSETTINGS", {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", i16(5)}});
        addRow(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        addRow(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"JOBNAME", "Dam"}});
        // Two weeks: 01/05/2024 belongs to the first.
        addRow(main(), "PELIST",
               {{"PETAG", i16(1)}, {"FBDATE", "01/01/2024"}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}});
        addRow(main(), "PELIST",
               {{"PETAG", i16(2)}, {"FBDATE", "01/08/2024"}, {"FEDATE", "01/14/2024"}, {"LDATE", "20240114"}});
    }
    void TearDown() override
    {
        for (auto* f : {utility.get(), win.get()})
            if (f && f->isLoaded()) f->unload();
        d.closeWindows();
    }

    // ---- the records and their windows

    // Usage line 7 of equipment 5, dated 01/05/2024 but tagged with the second week.
    void seedUsageLine()
    {
        addRow(rgt(), "EQUIPMENT",
               {{"EQTAG", i32(5)}, {"EQNO", "EX-5"}, {"RNAME", "Item EX-5"}, {"CONO", i16(1)}, {"JOBNO", kJob}});
        addRow(rgt(), "ETLIST",
               {{"ETTAG", i32(7)},
                {"EQTAG", i32(5)},
                {"CONO", i16(1)},
                {"JOBNO", kJob},
                {"CREW", i16(3)},
                {"ET", Value::single(8)},
                {"FDATE", "01/05/2024"},
                {"LDATE", "20240105"},
                {"PETAG", i16(2)}});
    }
    // The same line under cost code "10" of group A ("Area", numbers six wide), stored as typed
    // before the group had its width.
    void seedUsageLineWithCode()
    {
        seedUsageLine();
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSET"));
        {
            auto db = ws.openDatabase(main());
            auto jobs = db.openRecordset(QStringLiteral("JOBLIST"));
            jobs.edit();
            jobs[QStringLiteral("CCNAMEA")].setValue(QStringLiteral("Area"));
            jobs[QStringLiteral("CCTYPEA")].setValue(QStringLiteral("N"));
            jobs[QStringLiteral("CCSIZEA")].setValue(i16(6));
            jobs.update();
            auto lines = ws.openDatabase(rgt()).openRecordset(QStringLiteral("ETLIST"));
            lines.edit();
            lines[QStringLiteral("COSTCODEA")].setValue(QStringLiteral("10"));
            lines[QStringLiteral("PETAG")].setValue(i16(1));
            lines.update();
        }
        ws.close();
        addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"COSTCODEA", "10"}, {"DESCA", "Intake"}});
    }
    // Cost code A10 of group A ("Phase", characters six wide) of the job, the pair the user's
    // settings remember.
    void seedCostCode()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksSET"));
        {
            auto jobs = ws.openDatabase(main()).openRecordset(QStringLiteral("JOBLIST"));
            jobs.edit();
            jobs[QStringLiteral("CCNAMEA")].setValue(QStringLiteral("Phase"));
            jobs[QStringLiteral("CCTYPEA")].setValue(QStringLiteral("C"));
            jobs[QStringLiteral("CCSIZEA")].setValue(i16(6));
            jobs.update();
        }
        ws.close();
        addRow(main(), "CCALIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"COSTCODEA", "   A10"}, {"DESCA", "Digging"}});
        for (const char* table : {"CWLSETTINGS", "RGTSETTINGS"})
            addRow(userDb(), table,
                   {{"DBTAG", Value::longValue(1)}, {"CONO", i16(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", kJob}});
    }
    void editCostCode()
    {
        showCostCodes();
        editRow("txtDESC", "Trenching");
    }
    void showCostCodes() { showCodeTable<frmCWLCCG01>(); }
    // A code table on the pair the settings remember.
    template <class W>
    void showCodeTable()
    {
        auto table = std::make_unique<W>();
        table->strDATAPATH = site;
        table->strUSERPATH = user;
        table->strMODULEID = QStringLiteral("E");
        table->lngDBTAG = 1;
        table->strUSERNAME = QStringLiteral("tester");
        d.show(*table);
        win = std::move(table);
    }
    // Edit of the current row: the box clicked into, its text replaced and left with Tab.
    void editRow(const char* box, const char* text)
    {
        d.key(vbKeyE);
        d.focus(QLatin1String(box));
        d.key(vbKeyHome);
        d.key(vbKeyEnd, vbShiftMask);
        d.type(QLatin1String(text) + QStringLiteral("\t"));
    }
    // The job cost constant of the week ending 01/07/2024, tagged with the second week.
    void seedJobCost()
    {
        seedCostCode();
        addRow(main(), "JCLIST",
               {{"PETAG", i16(2)},
                {"CONO", i16(1)},
                {"JOBNO", kJob},
                {"FEDATE", "01/07/2024"},
                {"TDATE", "Week 1"},
                {"TAXCOST", 1.0}});
    }
    void editJobCost()
    {
        showJobCosts();
        editRow("txtTAXCOST", "2.5");
    }
    void showJobCosts() { showCodeTable<frmCWLJC01>(); }
    QList<RowMap> jobCosts() const { return rowsOf(main(), "JCLIST"); }
    QList<RowMap> costCodes() const { return rowsOf(main(), "CCALIST", "CCALIST"); }

    void editUsageLine()
    {
        showUsageLines();
        d.key(vbKeyE);
        d.focus("txtET");
        d.type("txtET", "5.5");
    }
    void showUsageLines()
    {
        auto usage = std::make_unique<frmRGTET01>();
        usage->strDATAPATH = site;
        usage->strUSERPATH = user;
        usage->strUSERNAME = QStringLiteral("tester");
        usage->strMODULEID = QStringLiteral("E");
        usage->lngDBTAG = 1;
        d.show(*usage);
        win = std::move(usage);
    }
    QList<RowMap> usageLines() const { return rowsOf(rgt(), "ETLIST", "ETTAG"); }

    // Material line 5 of repair order 101 (of type SH, whose mark-up is now 25), priced at the
    // mark-up of 12.5 it was taken with.
    void seedMaterialLine()
    {
        addRow(rgt(), "ROTYPES",
               {{"ROTYPE", "SH"}, {"ROTNAME", "Shop"}, {"ROTTAG", i32(1)}, {"MARKUP", Value::single(25)}});
        addRow(rgt(), "RGTROLIST",
               {{"RGTROTAG", i32(1)},
                {"RGTRONO", "101"},
                {"ROTTAG", i32(1)},
                {"CONO", i16(1)},
                {"JOBNO", kJob},
                {"LDATE", "20240105"}});
        addRow(bnw(), "ILCLIST", {{"ILCTAG", i32(1)}, {"ILCCODE", "01"}, {"ILCNAME", "Main Yard"}});
        addRow(bnw(), "INVENTORY",
               {{"ISNTAG", i32(8)},
                {"ILCTAG", i32(1)},
                {"UPCCODE", "111"},
                {"PARTNO", "F-8"},
                {"UOM", "EA"},
                {"Desc", "Oil filter"},
                {"WHOLESALE", Value::single(10)},
                {"AVAILABLE", Value::single(2)}});
        addRow(rgt(), "RGTROMAT",
               {{"RGTROMTAG", i32(5)},
                {"RGTROTAG", i32(1)},
                {"ILCTAG", i32(1)},
                {"ISNTAG", i32(8)},
                {"QTY", 1.0},
                {"UNIT", "EA"},
                {"Desc", "Oil filter"},
                {"SHORTDESC", "Oil filter"},
                {"UNITPRICE", 11.25},
                {"WHOLESALE", Value::single(10)},
                {"MARKUP", Value::single(12.5)},
                {"AMOUNT", 11.25},
                {"UNITFACT", " "},
                {"FDATE", "01/05/2024"},
                {"LDATE", "20240105"}});
    }
    void editMaterialLine()
    {
        showMaterialLine(QStringLiteral("E"));
        d.focus("txtQTY");
        d.get<QLineEdit>("txtQTY")->selectAll();
        d.type("2\t");
    }
    void showMaterialLineToDelete() { showMaterialLine(QStringLiteral("D")); }
    void showMaterialLine(const QString& mode)
    {
        auto line = std::make_unique<frmRGTRO04B>();
        line->strDATAPATH = site;
        line->strUSERPATH = user;
        line->strUSERNAME = QStringLiteral("tester");
        line->lngDBTAG = 1;
        line->lngRGTROTAG = 1;
        line->sngROTMARKUP = 12.5f;
        line->strUpdateMode = mode;
        line->lngRGTROMTAG = 5;
        line->strJobBookmark = bookmarkOf(main(), "JOBLIST", "", 0);
        line->strROMBookmark = bookmarkOf(rgt(), "RGTROMAT", "RGTROMRGTROMTAG", 5);
        line->lblRGTRONO->setCaption(QStringLiteral(" 101"));
        d.show(*line);
        win = std::move(line);
    }
    QList<RowMap> materialLines() const { return rowsOf(rgt(), "RGTROMAT"); }

    // The bookmark of the row whose one-field index holds `tag` (no index: the first row).
    QString bookmarkOf(const QString& file, const char* table, const char* index, int tag) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
        QString b;
        {
            auto rs = ws.openDatabase(file).openRecordset(QString::fromLatin1(table));
            if (*index) {
                rs.setIndex(QString::fromLatin1(index));
                rs.seek(QStringLiteral("="), {Value::longValue(tag)});
            }
            if (!rs.noMatch() && !rs.eof()) b = rs.bookmark();
        }
        ws.close();
        return b;
    }

    // ---- the deletes, the question answered as a user does

    // The question answered, then the box that follows it (if any), then the press.
    void confirm(int answer, const char* question, const char* then)
    {
        d.answer(answer, "Confirm Delete", QLatin1String(question));
        if (then) d.answer(vbOK, QLatin1String(then));
    }
    void deleteUsageLineGone(const char* then)
    {
        d.answer(vbOK, QLatin1String(then));
        d.click("cmdDelete");
    }
    void deleteUsageLine(const char* then)
    {
        confirm(vbOK, "OK to Delete Time Card Line?", then);
        d.click("cmdDelete");
    }
    void deleteMaterialLine(const char* then)
    {
        confirm(vbYes, "OK to Delete this Material Line Item?", then);
        d.click("cmdUpdateExit");
    }
    void deleteCostCode(const char* then)
    {
        confirm(vbOK, "OK to Delete Cost Code    A10 Digging?", then);
        d.key(vbKeyD);
    }
    void deleteJobCost(const char* then)
    {
        confirm(vbOK, "OK to Delete Job Cost Constant for PE: 01/07/2024 Week 1?", then);
        d.key(vbKeyD);
    }

    // ---- the utilities, run as another user runs them

    // The utility's window shown, `more` of its members set besides the job site.
    template <class W>
    W& runUtility(const std::function<void(W&)>& more = {})
    {
        auto* w = new W();
        utility.reset(w);
        w->strDATAPATH = site;
        if (more) more(*w);
        d.show(*w);
        return *w;
    }
    void refreshUsage()
    {
        runUtility<frmRGTUTILETREF>();
        d.answer(vbOK, "Refresh Finished");
        d.click("cmdBegin");
        utility->unload();
    }
    void updateMarkups()
    {
        runUtility<frmRGTUTILMARKUP>();
        d.get<QLineEdit>("txtASOFDATE")->setText(QStringLiteral("01/01/2024"));
        d.get<QLineEdit>("txtROTYPE")->setText(QStringLiteral("SH"));
        d.click("cmdBegin");
        utility->unload();
    }
    void reformatCostCodes()
    {
        runUtility<frmUtilCCR>();
        d.click("cmdBegin");
        utility->unload();
    }
    // Every job of the site, deleted with its rows.
    void deleteJobs()
    {
        runUtility<frmCVLDELJOBNO>([this](frmCVLDELJOBNO& w) { w.strUSERPATH = user; });
        d.key(vbKeyF10);
        d.click("cmdAutoFill");
        d.click("cmdBegin");
        d.type("txtVERIFY", "OK TO DELETE");
        d.click("cmdGO");
        utility->unload();
    }
    // The job cloned from the job list to job 200 of the same company.
    void cloneJob()
    {
        runUtility<frmCVLJOB01>([this](frmCVLJOB01& jobs) {
            jobs.strUSERPATH = user;
            jobs.strMODULEID = QStringLiteral("E");
            jobs.lngDBTAG = 1;
        });
        d.onModal(
            [&](QWidget&) {
                d.type("txtTJOBNO", "200");
                d.type("txtTJOBNAME", "Dam Copy");
                d.answer(vbYes, "Are You Sure?");
                d.click("cmdStart");
                d.click("cmdExit");
            },
            "frmCVLJOB05");
        d.click("cmdClone");
        utility->unload();
    }
    void resetPeriodTags()
    {
        runUtility<frmUtilRPE>();
        d.answer(vbOK, "Finished");
        d.click("cmdBegin");
        utility->unload();
    }
};

struct UtilityCase {
    const char* name;
    void (UtilityTwoUsersTest::*seed)();
    void (UtilityTwoUsersTest::*open)();   // opens the window, begins the edit and types
    void (UtilityTwoUsersTest::*run)();    // the other user's utility
    const char* refusal;                   // the box of the first save; nullptr: saved at once
    const char* what;                      // the record as the box names it
    const char* named;                     // what the box names as changed (nullptr: deleted)
    const char* box;                       // the box typed into, and its text after the refusal
    const char* typed;
    // The rows as the utility left them (no refusal: after the save).
    std::function<void(const QList<RowMap>&)> afterTheRefusal;
    std::function<void(const QList<RowMap>&)> savedAgain;   // after the second save
    QList<RowMap> (UtilityTwoUsersTest::*rows)() const;
    const char* save = "cmdUpdate";
};

void PrintTo(const UtilityCase& c, std::ostream* os) { *os << c.name; }

std::vector<UtilityCase> utilityCases()
{
    const auto periodOne = [](const QList<RowMap>& r) {
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
        EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 8);
    };
    const auto typedInPeriodOne = [](const QList<RowMap>& r) {
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
        EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 5.5);
    };
    return {
        {"MarkupUpdateOverAMaterialLine", &UtilityTwoUsersTest::seedMaterialLine,
         &UtilityTwoUsersTest::editMaterialLine, &UtilityTwoUsersTest::updateMarkups, "Changed by Another User",
         "Material line \"Oil filter\" of repair order 101", "MarkUp, Unit Price, Amount", "txtQTY", "2",
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_DOUBLE_EQ(r[0]["UNITPRICE"].toDouble(), 12.5);
             EXPECT_DOUBLE_EQ(r[0]["QTY"].toDouble(), 1);
         },
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_DOUBLE_EQ(r[0]["UNITPRICE"].toDouble(), 12.5);
             EXPECT_DOUBLE_EQ(r[0]["MARKUP"].toDouble(), 25);
             EXPECT_DOUBLE_EQ(r[0]["QTY"].toDouble(), 2);
             EXPECT_DOUBLE_EQ(r[0]["AMOUNT"].toDouble(), 25);
         },
         &UtilityTwoUsersTest::materialLines, "cmdUpdateStay"},
        {"CostCodeReformatOverAUsageLine", &UtilityTwoUsersTest::seedUsageLineWithCode,
         &UtilityTwoUsersTest::editUsageLine, &UtilityTwoUsersTest::reformatCostCodes, "Changed by Another User",
         "Usage line 7", "Area, Cost Code B, Cost Code C", "txtET", "5.5",
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_EQ(r[0]["COSTCODEA"].toString(), "    10");
             EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 8);
         },
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_EQ(r[0]["COSTCODEA"].toString(), "    10");
             EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 5.5);
         },
         &UtilityTwoUsersTest::usageLines},
        // The clone writes only rows of its new job: the save goes through at once.
        {"JobCloneOverACostCode",
         &UtilityTwoUsersTest::seedCostCode,
         &UtilityTwoUsersTest::editCostCode,
         &UtilityTwoUsersTest::cloneJob,
         nullptr,
         nullptr,
         nullptr,
         "txtDESC",
         "Trenching",
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 2);
             EXPECT_EQ(r[0]["JOBNO"].toString(), kJob);
             EXPECT_EQ(r[0]["DESCA"].toString(), "Trenching");
             EXPECT_EQ(r[1]["JOBNO"].toString(), "  200");
             EXPECT_EQ(r[1]["DESCA"].toString(), "Digging");
         },
         {},
         &UtilityTwoUsersTest::costCodes},
        {"JobDeletionOverAUsageLine",
         &UtilityTwoUsersTest::seedUsageLine,
         &UtilityTwoUsersTest::editUsageLine,
         &UtilityTwoUsersTest::deleteJobs,
         "Deleted by Another User",
         "Usage line 7",
         nullptr,
         "txtET",
         "5.5",
         [](const QList<RowMap>& r) { EXPECT_TRUE(r.isEmpty()) << "the line was made again"; },
         {},
         &UtilityTwoUsersTest::usageLines},
        {"PeriodTagResetOverAJobCostConstant", &UtilityTwoUsersTest::seedJobCost, &UtilityTwoUsersTest::editJobCost,
         &UtilityTwoUsersTest::resetPeriodTags, "Changed by Another User",
         "The job cost constant of period ending 01/07/2024", "Period Ending", "txtTAXCOST", "2.5",
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
             EXPECT_DOUBLE_EQ(r[0]["TAXCOST"].toDouble(), 1);
         },
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
             EXPECT_DOUBLE_EQ(r[0]["TAXCOST"].toDouble(), 2.5);
         },
         &UtilityTwoUsersTest::jobCosts},
        {"UsageRefreshOverAUsageLine", &UtilityTwoUsersTest::seedUsageLine, &UtilityTwoUsersTest::editUsageLine,
         &UtilityTwoUsersTest::refreshUsage, "Changed by Another User", "Usage line 7", "Date", "txtET", "5.5",
         periodOne, typedInPeriodOne, &UtilityTwoUsersTest::usageLines},
        {"PeriodTagResetOverAUsageLine", &UtilityTwoUsersTest::seedUsageLine, &UtilityTwoUsersTest::editUsageLine,
         &UtilityTwoUsersTest::resetPeriodTags, "Changed by Another User", "Usage line 7", "Date", "txtET", "5.5",
         periodOne, typedInPeriodOne, &UtilityTwoUsersTest::usageLines},
    };
}

class UtilityCases : public UtilityTwoUsersTest, public ::testing::WithParamInterface<UtilityCase> {};

TEST_P(UtilityCases, AWindowLoadedBeforeTheUtilityNeverWritesOverWhatItDid)
{
    const UtilityCase& c = GetParam();
    (this->*c.seed)();
    (this->*c.open)();
    QWidget* editing = d.window();
    ASSERT_TRUE(d.visible(QLatin1String(c.box))) << "the edit did not begin";
    (this->*c.run)();
    d.clearBoxes();
    if (!c.refusal) {
        d.click(QLatin1String(c.save));
        d.settle();
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_FALSE(d.visible(QLatin1String(c.box))) << "the entry stayed open";
        c.afterTheRefusal((this->*c.rows)());
        return;
    }
    d.answer(vbOK, QLatin1String(c.refusal));
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    const QString told = QLatin1String(c.what) + (c.named ? QStringLiteral(" was changed by another user since you "
                                                                           "opened it: they changed ") +
                                                                QLatin1String(c.named) + QStringLiteral(".")
                                                          : QStringLiteral(" was deleted by another user"));
    EXPECT_TRUE(d.lastBox().text.startsWith(told)) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.window(), editing);
    ASSERT_TRUE(d.visible(QLatin1String(c.box))) << "the entry was closed";
    EXPECT_EQ(d.text(QLatin1String(c.box)).trimmed(), QLatin1String(c.typed));
    c.afterTheRefusal((this->*c.rows)());
    if (!c.savedAgain) return;
    d.clearBoxes();
    d.click(QLatin1String(c.save));
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    c.savedAgain((this->*c.rows)());
}

// The same records shown and deleted after the utility: a record the utility changed where the
// window shows it is kept, refused with the box of its kind; one it deleted is told as deleted;
// one it left alone as shown goes.
struct DeleteCase {
    const char* name;
    void (UtilityTwoUsersTest::*seed)();
    void (UtilityTwoUsersTest::*show)();
    void (UtilityTwoUsersTest::*run)();
    void (UtilityTwoUsersTest::*remove)(const char* then);   // asks and answers the question
    const char* refusal;                                     // the box after the question; nullptr: deleted
    const char* what;
    std::function<void(const QList<RowMap>&)> after;
    QList<RowMap> (UtilityTwoUsersTest::*rows)() const;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

std::vector<DeleteCase> deleteCases()
{
    const auto kept = [](const char* field, Value v) {
        return [field, v](const QList<RowMap>& r) {
            ASSERT_EQ(r.size(), 1) << "their row was deleted";
            EXPECT_EQ(r[0][QLatin1String(field)], v);
        };
    };
    const auto gone = [](const QList<RowMap>& r) { EXPECT_TRUE(r.isEmpty()); };
    using T = UtilityTwoUsersTest;
    return {
        {"MarkupUpdateThenTheMaterialLineDeleted", &T::seedMaterialLine, &T::showMaterialLineToDelete,
         &T::updateMarkups, &T::deleteMaterialLine, "Changed by Another User",
         "Material line \"Oil filter\" of repair order 101", kept("UNITPRICE", Value(12.5)), &T::materialLines},
        // the period tag is none of the columns the list shows: the constant goes as the user saw it
        {"PeriodTagResetThenTheJobCostConstantDeleted", &T::seedJobCost, &T::showJobCosts, &T::resetPeriodTags,
         &T::deleteJobCost, nullptr, nullptr, gone, &T::jobCosts},
        {"JobDeletionThenTheUsageLineDeleted", &T::seedUsageLine, &T::showUsageLines, &T::deleteJobs,
         &T::deleteUsageLineGone, "Deleted by Another User", "Usage line 7", gone, &T::usageLines},
        {"UsageRefreshThenTheUsageLineDeleted", &T::seedUsageLine, &T::showUsageLines, &T::refreshUsage,
         &T::deleteUsageLine, "Changed by Another User",
         "Usage line 7 was changed by another user since you opened it: they changed Date.",
         kept("PETAG", Value::integer(1)), &T::usageLines},
        {"CostCodeReformatThenTheUsageLineDeleted", &T::seedUsageLineWithCode, &T::showUsageLines,
         &T::reformatCostCodes, &T::deleteUsageLine, "Changed by Another User",
         "Usage line 7 was changed by another user since you opened it: they changed Area",
         kept("COSTCODEA", Value("    10")), &T::usageLines},
        // the clone's copy of the code stays
        {"JobCloneThenTheCostCodeDeleted", &T::seedCostCode, &T::showCostCodes, &T::cloneJob, &T::deleteCostCode,
         nullptr, nullptr,
         [](const QList<RowMap>& r) {
             ASSERT_EQ(r.size(), 1);
             EXPECT_EQ(r[0]["JOBNO"].toString(), "  200");
         },
         &T::costCodes},
    };
}

class DeleteCases : public UtilityTwoUsersTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteCases, ADeleteAfterTheUtilityTakesOnlyTheRowTheUserSaw)
{
    const DeleteCase& c = GetParam();
    (this->*c.seed)();
    (this->*c.show)();
    (this->*c.run)();
    d.clearBoxes();
    (this->*c.remove)(c.refusal);
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    if (c.refusal) {
        EXPECT_EQ(d.lastBox().icon(), vbExclamation);
        EXPECT_TRUE(d.lastBox().text.startsWith(QLatin1String(c.what))) << d.lastBox().text.toStdString();
    } else {
        EXPECT_TRUE(d.boxes().size() == 1) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    }
    c.after((this->*c.rows)());
}

std::string deleteCaseName(const ::testing::TestParamInfo<DeleteCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Utilities, DeleteCases, ::testing::ValuesIn(deleteCases()), deleteCaseName);

std::string utilityCaseName(const ::testing::TestParamInfo<UtilityCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Utilities, UtilityCases, ::testing::ValuesIn(utilityCases()), utilityCaseName);

}   // namespace
