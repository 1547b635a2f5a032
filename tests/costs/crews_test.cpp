// The crews of a company and job and the default crews of a company: crew numbers as typed, the
// location by code and lookup, crews whose location is gone, the blank job number of default crews,
// the delete question and what Update writes, and default crews among blanks of another width.

#include "codetable_fixture.h"

#include "costs/frmCVLCRW01A.h"
#include "costs/frmCVLCRW01B.h"
#include "platform/ui/strippictures.h"
#include "print/frmqvPrint.h"
#include "search/selectors.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QApplication>
#include <QPushButton>
#include <QFile>

using namespace cttest;
using namespace rt::ui;

namespace {

// The listing window that Print opened.
frmqvPrint* listing()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmqvPrint*>(w); p && p->isVisible()) return p;
    return nullptr;
}

void addCrew(const QString& db, int cono, const QString& job, int crew, const QString& name, int locTag = 0)
{
    addRow(db, "CREWLIST",
           {{"CONO", i16(cono)}, {"JOBNO", job}, {"CREW", i16(crew)}, {"CREWNAME", name}, {"LOCTAG", i32(locTag)}});
}

class CrewsTest : public CodeTableTest<frmCVLCRW01A> {
protected:
    void location(int tag, int code, const QString& job = QStringLiteral("   100"))
    {
        addRow(mainDb(), "LOCLIST",
               {{"LOCTAG", i32(tag)},
                {"CONO", i16(1)},
                {"JOBNO", job},
                {"Location", i16(code)},
                {"LOCNAME", QString("Place %1").arg(code)}});
    }
    // Adds a crew as typed, with a description, and updates.
    void addTyped(const QString& crew, const QString& location = QString())
    {
        d.key(vbKeyA);
        enter("txtCREW", crew);
        enter("txtCREWNAME", "Crew " + crew);
        if (!location.isNull()) enter("txtLOCATION", location);
        d.click("cmdUpdate");
    }
    QList<RowMap> crews() const { return rowsOf(mainDb(), "CREWLIST", "CREWLIST"); }
    // The stored row of a crew of job "   100".
    RowMap crew(int number) const
    {
        for (const RowMap& r : crews())
            if (r["JOBNO"].toString() == "   100" && r["CREW"].toLong() == number) return r;
        return {};
    }
};

TEST_F(CrewsTest, CrewNumbersAreTheNumbersTyped)
{
    open();
    struct {
        const char* typed;
        int crew;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-12", -12}, {"ab", 0}, {"5", 5}, {"123", 123}};
    for (const auto& c : cases) {
        addTyped(c.typed);
        EXPECT_FALSE(editing()) << c.typed;
        bool stored = false;
        for (const RowMap& r : crews())
            if (r["CREWNAME"].toString().trimmed() == QString("Crew ") + c.typed) {
                EXPECT_EQ(r["CREW"].toLong(), c.crew) << c.typed;
                stored = true;
            }
        EXPECT_TRUE(stored) << c.typed;
    }
    EXPECT_EQ(column("lblCREW").mid(0, 7), QStringList({"-12", "0", "2", "4", "5", "123", " "}));
    d.key(vbKeyHome);
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyE);   // crew 5: the box shows "5", once left " 5"
    EXPECT_EQ(d.text("txtCREW"), "5");
    enter("txtCREW", "5");
    EXPECT_EQ(d.text("txtCREW"), " 5");
    EXPECT_FALSE(errors()->HasErrors());
    enter("txtCREW", "4");
    EXPECT_EQ(errors()->message(1), "Duplicate Crew Number Detected.\r\nThe Crew Number you have entered\r\n"
                                    "already exists for Company Number.");
    enter("txtCREW", "9E9");   // beyond 16 bits
    EXPECT_EQ(errors()->message(1), "Crew Number must be a Number (-32768 - 32767).");
}

// Another user stores the same crew just before this user's: the unique index refuses the second,
// which the window tells in its duplicate check's words, not the engine's; theirs stands alone.
TEST_F(CrewsTest, ACrewAnotherUserStoredJustBeforeIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    enter("txtCREW", "12");
    enter("txtCREWNAME", "Ours");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(mainDb());
    other.beforeWrite(injector, 1, [&] {
        other.add("CREWLIST",
                  {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"CREW", i16(12)}, {"CREWNAME", "Theirs"}, {"LOCTAG", i32(0)}});
    });
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Crew Number Detected.\r\nThe Crew Number you have entered\r\n"
             "already exists for Company Number.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtCREW");
    ASSERT_EQ(crews().size(), 1);
    EXPECT_EQ(crews()[0]["CREWNAME"].toString().trimmed(), "Theirs");
}

TEST_F(CrewsTest, TheMarkerColumnShowsTheBarAndTheEnd)
{
    addCrew(mainDb(), 1, "   100", 1, "One");
    open();
    EXPECT_EQ(d.text("lblRowStart", 0), "}");
    EXPECT_EQ(d.text("lblRowStart", 1), "w");
    EXPECT_EQ(d.text("lblCREWNAME", 1), " ");
    d.answer(vbOK, "No Active Record.");
    d.key(vbKeyDown);
    d.key(vbKeyDelete);
    EXPECT_EQ(d.text("lblRowStart", 1), "}");
}

TEST_F(CrewsTest, LocationsShowByCodeAndADeletedOneAsQuestionMarks)
{
    location(11, 7);
    addCrew(mainDb(), 1, "   100", 1, "No place");
    addCrew(mainDb(), 1, "   100", 2, "At seven", 11);
    addCrew(mainDb(), 1, "   100", 3, "Lost", 99);
    addCrew(mainDb(), 1, "   200", 4, "Other job");
    addCrew(mainDb(), 1, "      ", 5, "Default");
    open();
    EXPECT_EQ(column("lblCREW").mid(0, 4), QStringList({"1", "2", "3", " "}));
    EXPECT_EQ(column("lblLOCATION").mid(0, 3), QStringList({"  ", "7", "??"}));
    // Editing the lost crew's description keeps its tag; clearing the box of crew 2 drops its location.
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtLOCATION"), "  ");
    d.focus("txtCREWNAME");
    d.type("Lost crew");
    d.click("cmdUpdate");
    EXPECT_EQ(crew(3)["LOCTAG"].toLong(), 99);
    EXPECT_EQ(crew(3)["CREWNAME"].toString(), "Lost crew");
    d.key(vbKeyUp);
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtLOCATION"), "7");
    enter("txtLOCATION", " ");
    d.click("cmdUpdate");
    EXPECT_EQ(crew(2)["LOCTAG"].toLong(), 0);
}

TEST_F(CrewsTest, ALocationOfTheJobIsFoundByItsCode)
{
    location(11, 7);
    location(12, 8, "   200");
    open();
    d.key(vbKeyA);
    enter("txtCREW", "1");
    enter("txtCREWNAME", "Day");
    enter("txtLOCATION", "8");   // a location of another job
    EXPECT_EQ(errors()->message(3), "Cannot Find Location Code.");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nCannot Find Location Code.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtLOCATION");
    enter("txtLOCATION", "7");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    EXPECT_EQ(crew(1)["LOCTAG"].toLong(), 11);
    EXPECT_EQ(d.text("lblLOCATION", 0), "7");
}

TEST_F(CrewsTest, AQuestionMarkOpensTheLookupAndACancelledOneFailsWhenLeft)
{
    location(11, 7);
    open();
    d.key(vbKeyA);
    enter("txtCREW", "1");
    enter("txtCREWNAME", "Day");
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmqvSearch");
    d.type("txtLOCATION", "?");
    EXPECT_EQ(d.text("txtLOCATION"), "?");
    EXPECT_EQ(d.focused(), "txtLOCATION");
    d.type("\r");
    d.settle();
    EXPECT_EQ(errors()->message(3), "Cannot Find Location Code.");

    d.onModal(
        [&](QWidget& w) {
            EXPECT_EQ(w.windowTitle(), "Search Locations");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.click("cmdLOCSearch");
    EXPECT_EQ(d.text("txtLOCATION"), " 7");
    d.type("\r");
    d.settle();
    EXPECT_FALSE(errors()->HasErrors());
    d.click("cmdUpdate");
    EXPECT_EQ(crew(1)["LOCTAG"].toLong(), 11);
}

TEST_F(CrewsTest, UpdateChecksAnAddWhoseDescriptionWasNeverLeft)
{
    open();
    d.key(vbKeyA);
    enter("txtCREW", "3");
    d.focus("txtLOCATION");
    d.answer(vbOK, "Cannot Update", "Errors Detected: \r\n\r\nBlank Description Detected.");
    d.click("cmdUpdate");
    EXPECT_TRUE(crews().isEmpty());
    EXPECT_EQ(d.focused(), "txtCREWNAME");
}

TEST_F(CrewsTest, TheDeleteQuestionShowsTheNumberAndTheTrimmedDescription)
{
    addCrew(mainDb(), 1, "   100", 12, "  Night Shift   ");
    open();
    d.answer(vbOK, "Confirm Delete", "OK to Delete Crew Number: 12 Night Shift?");
    d.key(vbKeyD);
    EXPECT_TRUE(crews().isEmpty());
}

TEST_F(CrewsTest, PrintListsNumbersAndDescriptionsOfTheJob)
{
    addCrew(mainDb(), 1, "   100", 1, "One");
    open();
    d.click("cmdPrint");
    frmqvPrint* p = listing();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strReportTitle, "List of Crews");
    EXPECT_EQ(p->strColFName, "CREW|CREWNAME");
    EXPECT_EQ(p->strCONAME, "Acme Builders");
    EXPECT_EQ(p->strJOBTEXT, "100 - North Tunnel");
    EXPECT_EQ(p->varIndexKey2.toString(), "   100");
}

class DefaultCrewsTest : public CodeTableTest<frmCVLCRW01B> {
protected:
    QList<RowMap> crews() const { return rowsOf(mainDb(), "CREWLIST", "CREWLIST"); }
};

TEST_F(DefaultCrewsTest, DefaultCrewsCarryBlanksOfTheSiteWidthAndNoLocation)
{
    addCrew(mainDb(), 1, "   100", 1, "Job crew");
    addCrew(mainDb(), 2, "      ", 2, "Other company");
    addCrew(mainDb(), 1, "      ", 12, "  Night Shift   ", 5);
    open();
    EXPECT_EQ(column("lblCREW").mid(0, 2), QStringList({"12", " "}));
    EXPECT_EQ(d.text("lblCREWNAME", 1), "End of List.");
    d.key(vbKeyA);
    enter("txtCREW", "3");
    enter("txtCREWNAME", "Day");
    d.click("cmdUpdate");
    EXPECT_EQ(column("lblCREW").mid(0, 3), QStringList({"3", "12", " "}));
    RowMap added;
    for (const RowMap& r : crews())
        if (r["CREW"].toLong() == 3) added = r;
    EXPECT_EQ(added["JOBNO"].toString(), "      ");
    EXPECT_EQ(added["CONO"].toLong(), 1);
    EXPECT_EQ(added["LOCTAG"].toLong(), 0);

    d.key(vbKeyS);   // no search here
    d.key(vbKeyDown);
    d.key(vbKeyE);
    d.focus("txtCREWNAME");
    d.type("Nights");
    d.click("cmdUpdate");
    d.answer(vbOK, "Confirm Delete", "OK to Delete Crew Number: 12 Nights?");
    d.key(vbKeyDelete);
    EXPECT_EQ(crews().size(), 3);
    EXPECT_TRUE(d.boxes().size() == 1);

    d.click("cmdPrint");
    frmqvPrint* p = listing();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->strReportTitle, "Crew Number Defaults by Company");
    EXPECT_EQ(p->strJOBTEXT, "Default Crews for Above Company");
    EXPECT_EQ(p->varIndexKey2.toString(), "      ");
}

// Rows whose job number is blanks of another width sort among the default crews (the index orders
// text without regard to trailing blanks); they are passed over, and the crews after them still show.
TEST_F(DefaultCrewsTest, BlanksOfAnotherWidthArePassedOver)
{
    addCrew(mainDb(), 1, "    ", 0, "Old width first");
    for (int crew : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11})
        addCrew(mainDb(), 1, "      ", crew, QString("Crew %1").arg(crew));
    addCrew(mainDb(), 1, "    ", 5, "Old width");
    addCrew(mainDb(), 1, "   100", 1, "Job crew");
    addCrew(mainDb(), 2, "      ", 12, "Other company");
    open();
    const auto page = [&] { return column("lblCREW").mid(0, 8); };
    // The crew under the bar, as Edit shows it.
    const auto current = [&] {
        d.key(vbKeyE);
        if (!editing()) return QString();
        const QString crew = d.text("txtCREW");
        d.click("cmdExit");
        return crew;
    };
    EXPECT_EQ(page(), QStringList({"1", "2", "3", "4", "6", "7", "8", "9"}));
    for (int i = 0; i < 4; ++i) d.key(vbKeyDown);
    EXPECT_EQ(current(), "6");
    d.key(vbKeyUp);
    EXPECT_EQ(current(), "4");

    d.key(vbKeyEnd);
    EXPECT_EQ(page().mid(0, 2), QStringList({"11", " "}));
    EXPECT_EQ(d.text("lblCREWNAME", 1), "End of List.");
    d.key(vbKeyPageUp);
    EXPECT_EQ(page(), QStringList({"3", "4", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(current(), "3");
    d.key(vbKeyHome);
    d.key(vbKeyPageDown);
    EXPECT_EQ(page().mid(0, 4), QStringList({"9", "10", "11", " "}));
    EXPECT_EQ(d.text("lblCREWNAME", 3), "End of List.");
    for (int i = 0; i < 4; ++i) d.key(vbKeyDown);   // stops on the end row
    d.key(vbKeyUp);
    EXPECT_EQ(current(), "11");

    // Deleting crew 4 leaves the bar on crew 6, not on the row between them.
    d.key(vbKeyHome);
    for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
    d.answer(vbOK, "Confirm Delete", "OK to Delete Crew Number: 4 Crew 4?");
    d.key(vbKeyDelete);
    EXPECT_EQ(page(), QStringList({"1", "2", "3", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(current(), "6");
    int oldWidth = 0;
    for (const RowMap& r : crews()) oldWidth += r["JOBNO"].toString() == "    " ? 1 : 0;
    EXPECT_EQ(oldWidth, 2);
}

TEST_F(DefaultCrewsTest, WithoutTheSiteSettingsTheWindowDoesNotLoad)
{
    QFile::remove(QDir(site).filePath("CVLSYS.mdb"));
    d.answer(vbOK, "Error");   // the missing settings database
    d.answer(vbOK, "Error Displaying Form");
    open();
    EXPECT_FALSE(d.visible("cmdAdd"));
    EXPECT_TRUE(d.visible("cmdExit"));
}

TEST_F(DefaultCrewsTest, TheCompanyIsRememberedAndAskedForFirst)
{
    addCrew(mainDb(), 2, "      ", 4, "Four");
    openForNewTag(2);
    EXPECT_EQ(d.text("lblCREWNAME", 0), "Select Company Number First.");
    // The window opens with the focus in the company box: typing names the company at once.
    auto* box = d.get<bwCoNumber>("bwCoNumber1")->companyBox();
    EXPECT_EQ(QApplication::focusWidget(), box);
    d.type("2");
    d.focus("hsbMAIN");
    EXPECT_EQ(d.text("lblCREW", 0), "4");
    RowMap mine;
    for (const RowMap& r : rowsOf(userDb(), "CWLSETTINGS"))
        if (r["DBTAG"].toLong() == 2) mine = r;
    EXPECT_EQ(mine["CONO"].toLong(), 2);
}

// The strip's thumb counts only the crews the list shows: the rows of blanks of another width and
// the job's crew among the company's rows are passed over there too.
TEST_F(DefaultCrewsTest, TheThumbCountsOnlyTheCrewsShown)
{
    addCrew(mainDb(), 1, "    ", 0, "Old width first");
    for (int crew : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11})
        addCrew(mainDb(), 1, "      ", crew, QString("Crew %1").arg(crew));
    addCrew(mainDb(), 1, "    ", 5, "Old width");
    addCrew(mainDb(), 1, "   100", 1, "Job crew");
    open();
    auto* action = d.get<QPushButton>("cmdQVBACTION");
    ASSERT_TRUE(action);
    auto place = [&] { return rt::ui::stripPlace(action).value_or(rt::ui::StripPlace{-1, -1, -1}); };
    EXPECT_EQ(column("lblCREW").first(), "1");
    EXPECT_EQ(place(), (rt::ui::StripPlace{0, 8, 11}));   // ten crews and the end row
    d.key(vbKeyDown);
    d.key(vbKeyPageDown);
    EXPECT_EQ(column("lblCREW").first(), "9");
    EXPECT_EQ(place(), (rt::ui::StripPlace{3, 8, 11}));   // at the end
    d.key(vbKeyPageUp);
    EXPECT_EQ(place().first, 0);
}

}   // namespace
