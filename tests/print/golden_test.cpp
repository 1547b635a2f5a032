// Golden tests of the printed documents: a fixture, a headless run, the drawing operations compared
// with the references in golden/ (RIGTALLY_UPDATE_GOLDEN=1 writes them anew).

#include "print_support.h"

#include "print/frmqvPrint.h"
#include "print/logprint.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

using namespace print_test;
using rt::test::Driver;

namespace {

// Builds a small DBPATHS database in a temporary folder, prints it through qvPrint and compares
// the drawn document with its reference.
TEST(Golden, JobSiteListing)
{
    Driver d;
    QTemporaryDir dir;
    // qvPrint below gets only the bare name DBPATHS.mdb, so the temporary folder has to be current
    // before it runs.
    d.setCurrentFolder(dir.path());
    rt::schema::createDatabase(dir.filePath("DBPATHS.mdb"), "DBPATHS");
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(dir.filePath("DBPATHS.mdb")).openRecordset("DBPATHS");
        // The names are deliberately out of alphabetical order, so the reference also pins down
        // the row order of the listing.
        for (const auto& [name, path] : {std::pair{"CVLDEMO", "C:\\CVLDATA\\CVLDEMO"},
                                         std::pair{"NORTHYARD", "\\\\server\\sites\\north"},
                                         std::pair{"BRIDGE 7", "C:\\CVLDATA\\BRIDGE7"}}) {
            rs.addNew();
            rs["PATHNAME"].setValue(name);
            rs["PathText"].setValue(path);
            rs.update();
        }
        ws.close();
    }
    // The lists split at the bars run in parallel: PATHNAME goes with C, 50, Job Site and 2000,
    // PATHTEXT with C, 255, Folder and 8000. Adding a column means extending each of them.
    QPointer<frmqvPrint> w = qvPrint("", "DBPATHS.mdb", "DBPATHS", "DBPATHS", "Job Sites", "Job Site List",
                                     "Rigtally", "PATHNAME|PATHTEXT", "C|C", "50|255", "Job Site|Folder",
                                     "2000|8000", "-|-", "", "");
    ASSERT_TRUE(w);
    expectGolden("job_site_listing", w->reportControl()->document());
    // Unload only after the comparison, which reads the document through the form's report
    // control.
    w->unload();
}

TEST(Golden, ActivityLog)
{
    Driver d;
    QTemporaryDir dir;
    rt::schema::createUserFolder(dir.path());
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(dir.filePath("CVLUSER.mdb")).openRecordset("ACTIVITYLOG");
        for (const char* line : {"Checking RGTTAGS", "EQTAG 1041 is below the highest tag 1207", "",
                                 "Check finished: 1 problem"}) {
            rs.addNew();
            // The empty third entry still adds a record, but REMARK is left unassigned, so the log
            // is also printed with a row that has no text.
            if (*line) rs["REMARK"].setValue(line);
            rs.update();
        }
        ws.close();
    }
    frmCVLPRINTACT w;
    // The form takes its inputs from these fields, so they are filled before it is shown and
    // cmdBegin is clicked.
    w.strUSERPATH = dir.path();
    w.strMODULEID = "E";
    w.strReportTitle = "Check RGT Tags Utility - Error Log";
    d.show(w);
    d.click("cmdBegin");
    // A run that has not finished ends the test here, before a partial document can be compared or
    // written as the reference.
    ASSERT_TRUE(w.finished());
    expectGolden("activity_log", w.reportControl()->document());
}

}   // namespace
