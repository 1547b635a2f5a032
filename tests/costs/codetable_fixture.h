#pragma once
// A job site and a user folder for the code-table windows: companies 1 and 2, jobs "   100" and
// "   200" of company 1 and "   300" of company 2 (job numbers six wide, type "C"), the user's
// remembered pair (1, "   100") and company 1 for job-site tag 1; the window under test is opened
// with those folders and that tag.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <memory>
#include "support/values.h"

namespace cttest {

using rt::db::Value;
using rt::test::addRow;
using rt::test::RowMap;
using rt::test::rowsOf;

using rt::test::i16;
using rt::test::i32;

using rt::test::kYellow;

template <class W>
class CodeTableTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    rt::test::ProgramFolder f;
    QString site = f.folder(QStringLiteral("site"));
    QString user = f.folder(QStringLiteral("user"));
    std::unique_ptr<W> win;

    void SetUp() override
    {
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
        rt::schema::createDatabase(mainDb(), QStringLiteral("MAIN"));
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("CVLSYS"));
        rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER"));
        addRow(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), "SYSSETTINGS",
               {{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}});
        addRow(mainDb(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        addRow(mainDb(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Bravo Paving"}});
        addRow(mainDb(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"JOBNAME", "North Tunnel"}});
        addRow(mainDb(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"JOBNAME", "South Yard"}});
        addRow(mainDb(), "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "   300"}, {"JOBNAME", "Ring Road"}});
        addRow(userDb(), "CWLSETTINGS",
               {{"DBTAG", i32(1)}, {"CONO", i16(1)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   100"}});
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmqvPrint")) static_cast<rt::ui::Form*>(w)->unload();
    }

    QString mainDb() const { return QDir(site).filePath(QStringLiteral("MAIN.mdb")); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }
    RowMap settings() const { return rowsOf(userDb(), "CWLSETTINGS").value(0); }

    // Opens the window for job-site tag `tag`, for which the user has a settings row that
    // remembers nothing.
    void openForNewTag(int tag)
    {
        addRow(userDb(), "CWLSETTINGS", {{"DBTAG", i32(tag)}});
        open(tag);
    }
    void open(int tag = 1)
    {
        win = std::make_unique<W>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strUSERNAME = QStringLiteral("tester");
        win->strMODULEID = QStringLiteral("E");
        win->lngDBTAG = tag;
        d.show(*win);
    }

    // The captions of a column, rows 0 to 7.
    QStringList column(const QString& name) const
    {
        QStringList out;
        for (int r = 0; r < 8; ++r) out << d.text(name, r);
        return out;
    }
    // The yellow row (-1 when none, -2 when several).
    int bar(const QString& name) const
    {
        int found = -1;
        for (int r = 0; r < 8; ++r)
            if (d.backColor(name, r) == kYellow) found = found == -1 ? r : -2;
        return found;
    }
    bool editing() const { return d.visible(QStringLiteral("cmdUpdate")); }
    rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
    // Types into a box of the edit line and leaves it with Enter.
    void enter(const QString& box, const QString& text)
    {
        d.type(box, text + QStringLiteral("\r"));
        d.settle();
    }
};

}   // namespace cttest
