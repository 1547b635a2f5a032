// The date and period-ending selectors on a sample window that uses them as the report windows
// do: members put at load in order, read back when the selector loses the focus, Active while it
// has the focus and no run goes; validity of values set in code; the job list kept in TJLIST.

#include "search_fixture.h"

#include "search/periodselectors.h"

#include "core/qvdate.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/textfit.h"
#include "support/otheruser.h"

#include <QLineEdit>
#include <QPushButton>

using namespace searchtest;
using namespace rt::ui;

namespace {

class frmSelectorSample : public Form {
public:
    QString strDATAPATH;
    bool bolRunning = false;
    // What the window remembers, put into the selectors at load and read back on LostFocus.
    std::int16_t intCONO = 1;
    QString strJOBNO = "100";
    QString strBDATE = "01/02/2000";
    QString strEDATE = "01/15/2000";
    std::int16_t intPETAG = 1;
    std::int16_t intFPETAG = 1;
    std::int16_t intLPETAG = 2;
    std::int16_t intListF = 1;
    std::int16_t intListL = 2;

    frmSelectorSample() : Form(QStringLiteral("frmSelectorSample"))
    {
        setClientSize(9000, 9600);
        dates = add<bwCoJobDateRange>("bwCoJobDateRange1", {120, 60, 8700, 1680});
        single = add<bwCoJobSinglePE>("bwCoJobSinglePE1", {120, 1800, 8700, 1290});
        range = add<bwCoJobPERange>("bwCoJobPERange1", {120, 3150, 8700, 1680});
        list = add<bwCoJobListPERange>("bwCoJobListPERange1", {120, 4890, 8700, 3600});
        other = addTextBox("txtOther", {120, 8700, 1000, 285});
        for (bwCoNumber* s : {static_cast<bwCoNumber*>(dates), static_cast<bwCoNumber*>(single),
                              static_cast<bwCoNumber*>(range), static_cast<bwCoNumber*>(list)}) {
            onGotFocus(s, [this, s] {
                if (s->isVisible()) s->setActive(!bolRunning);
            });
        }
        onLostFocus(dates, [this] {
            intCONO = dates->SelectedCONO();
            strJOBNO = dates->SelectedJOBNO();
            strBDATE = dates->SelectedBDATE();
            strEDATE = dates->SelectedEDATE();
            dates->setActive(false);
        });
        onLostFocus(single, [this] {
            intPETAG = single->SelectedPETAG();
            single->setActive(false);
        });
        onLostFocus(range, [this] {
            intFPETAG = range->SelectedFPETAG();
            intLPETAG = range->SelectedLPETAG();
            range->setActive(false);
        });
        onLostFocus(list, [this] {
            intListF = list->SelectedFPETAG();
            intListL = list->SelectedLPETAG();
            list->setActive(false);
        });
    }

    bwCoJobDateRange* dates;
    bwCoJobSinglePE* single;
    bwCoJobPERange* range;
    bwCoJobListPERange* list;
    TextBox* other;

protected:
    void Form_Load() override
    {
        dates->setDataPath(strDATAPATH);
        dates->setSelectedCONO(intCONO);
        dates->setSelectedJOBNO(strJOBNO);
        dates->setSelectedBDATE(strBDATE);
        dates->setSelectedEDATE(strEDATE);
        single->setDataPath(strDATAPATH);
        single->setSelectedCONO(intCONO);
        single->setSelectedJOBNO(strJOBNO);
        single->setSelectedPETAG(intPETAG);
        range->setDataPath(strDATAPATH);
        range->setSelectedCONO(intCONO);
        range->setSelectedJOBNO(strJOBNO);
        range->setSelectedFPETAG(intFPETAG);
        range->setSelectedLPETAG(intLPETAG);
        list->setDataPath(strDATAPATH);
        list->setSelectedFPETAG(intListF);
        list->setSelectedLPETAG(intListL);
        other->setFocus();
    }
};

class PeriodSelectorTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        makeDb("MAIN");
        makeDb("CVLSYS");
        addRow("CVLSYS", "SYSSETTINGS", {{"JOBNOSIZE", i16(5)}, {"JOBNOTYPE", "N"}});
        addRow("MAIN", "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        addRow("MAIN", "COLIST", {{"CONO", i16(2)}, {"CONAME", "Bravo Paving"}});
        addRow("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"JOBNAME", "North Tunnel"}});
        addRow("MAIN", "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "  250"}, {"JOBNAME", "Ring Road"}});
        // Weekly periods: tag 1 ends 01/08/2000, tag 2 01/15/2000, tag 3 01/22/2000.
        for (int t = 1; t <= 3; ++t) {
            const QString end = QDate(2000, 1, 1 + 7 * t).toString("MM/dd/yyyy");
            addRow("MAIN", "PELIST", {{"PETAG", i16(t)}, {"FEDATE", end}, {"LDATE", qvMakeDateKey(end)}});
        }
        w.strDATAPATH = site;
        d.show(w);
    }
    // Clicks into a box of a selector and types over it, as a user would.
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        d.settle();
        box->selectAll();
        d.type(text);
    }
    QList<QPair<int, QString>> tjlist() const
    {
        QList<QPair<int, QString>> rows;
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(file("MAIN")).openRecordset("TJLIST");
        rs.setIndex("TJLIST");
        while (!rs.eof()) {
            rows.append({rs["CONO"].value().toInteger(), rs["JOBNO"].value().toString()});
            rs.moveNext();
        }
        ws.close();
        return rows;
    }
    frmSelectorSample w;
};

TEST_F(PeriodSelectorTest, MembersPutAtLoadAreValid)
{
    EXPECT_TRUE(w.dates->CoJobValid());
    EXPECT_TRUE(w.dates->DatesValid());
    EXPECT_TRUE(w.single->PEValid());
    EXPECT_EQ(w.single->SelectedPEDate(), "01/08/2000");
    EXPECT_EQ(w.single->periodBox()->text(), "01/08/2000");
    EXPECT_TRUE(w.range->PEValid());
    EXPECT_TRUE(w.range->CoJobValid());
    EXPECT_TRUE(w.list->PEValid());
    EXPECT_EQ(w.list->SelectedLPEDate(), "01/15/2000");
    EXPECT_FALSE(w.list->ListValid());   // no pair chosen yet
}

TEST_F(PeriodSelectorTest, TypedValuesAreReadWhenTheSelectorLosesTheFocus)
{
    typeInto(w.dates->jobBox(), "250");
    typeInto(w.dates->companyBox(), "2");
    typeInto(w.dates->beginBox(), "1/9/0");
    d.focus("txtOther");
    EXPECT_EQ(w.intCONO, 2);
    EXPECT_EQ(w.strJOBNO, "  250");
    EXPECT_EQ(w.strBDATE, "01/09/2000");
    EXPECT_TRUE(w.dates->CoJobValid());
    EXPECT_FALSE(w.dates->Active());

    typeInto(w.single->periodBox(), "1/10/2000");   // a date: the period it belongs to
    d.focus("txtOther");
    EXPECT_EQ(w.intPETAG, 2);
    EXPECT_EQ(w.single->periodBox()->text(), "01/15/2000");

    typeInto(w.range->firstBox(), "2");   // a tag
    typeInto(w.range->lastBox(), "3");
    d.focus("txtOther");
    EXPECT_EQ(w.intFPETAG, 2);
    EXPECT_EQ(w.intLPETAG, 3);
    EXPECT_TRUE(w.range->PEValid());

    typeInto(w.list->firstBox(), "3");
    d.focus("txtOther");
    EXPECT_EQ(w.intListF, 3);
    EXPECT_FALSE(w.list->PEValid());   // the first ends after the last
}

TEST_F(PeriodSelectorTest, WhileNotActiveTheSelectorTakesNoInput)
{
    w.bolRunning = true;
    typeInto(w.single->periodBox(), "3");
    d.focus("txtOther");
    EXPECT_EQ(w.intPETAG, 1);
    EXPECT_EQ(w.single->periodBox()->text(), "01/08/2000");
}

struct RangeCase {
    const char* name;
    int first;
    int last;
    bool valid;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class PERangeValidity : public PeriodSelectorTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PERangeValidity, JudgesTagsSetInCode)
{
    const RangeCase& c = GetParam();
    w.range->setSelectedFPETAG(std::int16_t(c.first));
    w.range->setSelectedLPETAG(std::int16_t(c.last));
    EXPECT_EQ(w.range->PEValid(), c.valid);
    w.list->setSelectedFPETAG(std::int16_t(c.first));
    w.list->setSelectedLPETAG(std::int16_t(c.last));
    EXPECT_EQ(w.list->PEValid(), c.valid);
    w.single->setSelectedPETAG(std::int16_t(c.first));
    EXPECT_EQ(w.single->PEValid(), c.first >= 1 && c.first <= 3);
}

INSTANTIATE_TEST_SUITE_P(Tags, PERangeValidity,
                         ::testing::Values(RangeCase{"InOrder", 1, 3, true}, RangeCase{"OnePeriod", 2, 2, true},
                                           RangeCase{"Reversed", 3, 1, false}, RangeCase{"NoSuchTag", 1, 9, false},
                                           RangeCase{"Zero", 0, 2, false}));

struct DateCase {
    const char* name;
    const char* begin;
    const char* end;
    bool valid;
};
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name; }

class DateRangeValidity : public PeriodSelectorTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateRangeValidity, JudgesDatesSetInCode)
{
    const DateCase& c = GetParam();
    w.dates->setSelectedBDATE(c.begin);
    w.dates->setSelectedEDATE(c.end);
    EXPECT_EQ(w.dates->DatesValid(), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Dates, DateRangeValidity,
                         ::testing::Values(DateCase{"InOrder", "1/2/2000", "01/15/2000", true},
                                           DateCase{"OneDay", "01/15/2000", "01/15/2000", true},
                                           DateCase{"Reversed", "01/16/2000", "01/15/2000", false},
                                           DateCase{"NoCalendarDate", "02/30/2001", "03/01/2001", false},
                                           DateCase{"Blank", "", "01/15/2000", false}));

TEST_F(PeriodSelectorTest, TheJobListIsKeptInTJLIST)
{
    w.list->setFocus();
    d.settle();
    typeInto(w.list->companyBox(), "2");
    typeInto(w.list->jobBox(), "250");
    d.click("cmdAddJob");
    typeInto(w.list->companyBox(), "1");
    typeInto(w.list->jobBox(), "100");
    d.click("cmdAddJob");
    d.click("cmdAddJob");   // a pair already listed is not added again
    EXPECT_EQ(tjlist(), (QList<QPair<int, QString>>{{1, "  100"}, {2, "  250"}}));
    EXPECT_TRUE(w.list->ListValid());

    d.answer(vbOK, "Error", "Invalid Company/Job Number Pair Detected.");
    typeInto(w.list->jobBox(), "999");
    d.click("cmdAddJob");
    EXPECT_EQ(tjlist().size(), 2);

    w.list->pairList()->setListIndex(0);
    d.click("cmdRemoveJob");
    EXPECT_EQ(tjlist(), (QList<QPair<int, QString>>{{2, "  250"}}));

    // Another window on the same site reads the list as left.
    frmSelectorSample again;
    again.strDATAPATH = site;
    d.show(again);
    EXPECT_EQ(again.list->pairs().size(), 1);
    EXPECT_TRUE(again.list->ListValid());
    again.unload();
}

// The list is one per job site: a pair another user stored after this selector read the list
// stays when this user adds or removes one of theirs, and the selector then shows the list as
// stored.
TEST_F(PeriodSelectorTest, AnotherUsersPairsStayWhenAPairIsAddedOrRemoved)
{
    w.list->setFocus();
    d.settle();
    typeInto(w.list->companyBox(), "2");
    typeInto(w.list->jobBox(), "250");
    d.click("cmdAddJob");
    addRow("MAIN", "TJLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}});   // another user's, meanwhile
    addRow("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  300"}, {"JOBNAME", "South Yard"}});
    typeInto(w.list->companyBox(), "1");
    typeInto(w.list->jobBox(), "300");
    d.click("cmdAddJob");
    EXPECT_EQ(tjlist(), (QList<QPair<int, QString>>{{1, "  100"}, {1, "  300"}, {2, "  250"}}));
    EXPECT_EQ(w.list->pairs().size(), 3);

    // The list shows theirs now; this user removes their own 2/250.
    addRow("MAIN", "TJLIST", {{"CONO", i16(2)}, {"JOBNO", "  250"}});   // and another of theirs: the same pair again
    w.list->pairList()->setListIndex(2);
    d.click("cmdRemoveJob");
    EXPECT_EQ(tjlist(), (QList<QPair<int, QString>>{{1, "  100"}, {1, "  300"}}));
    EXPECT_EQ(w.list->pairs().size(), 2);
}

// Add Job is judged on the list as stored inside its write, not on the copy the selector read: a
// pair another user removed meanwhile, still shown here, is stored again when added, so that a
// report reading the stored list does not leave the job out.
TEST_F(PeriodSelectorTest, APairAnotherUserRemovedMeanwhileIsStoredWhenAdded)
{
    w.list->setFocus();
    d.settle();
    typeInto(w.list->companyBox(), "2");
    typeInto(w.list->jobBox(), "250");
    d.click("cmdAddJob");
    ASSERT_EQ(tjlist(), (QList<QPair<int, QString>>{{2, "  250"}}));
    rt::test::OtherUser(file("MAIN")).remove("TJLIST", rt::test::RowAt::first());
    ASSERT_EQ(w.list->pairs().size(), 1);   // as read before they removed it
    d.click("cmdAddJob");
    EXPECT_EQ(tjlist(), (QList<QPair<int, QString>>{{2, "  250"}}));
    EXPECT_EQ(w.list->pairs().size(), 1);
    EXPECT_TRUE(w.list->ListValid());
}

// A selector placed in less room than its rows take (as a window of the work-order reports does)
// still shows every row, and each caption shows whole.
TEST(SelectorLayout, EveryRowAndCaptionShowsWholeInASmallPlace)
{
    rt::test::app();
    Form form(QStringLiteral("frmSmall"));
    form.setClientSize(9000, 4000);
    auto* dates = new bwCoJobDateRange(&form);
    rt::ui::move(dates, 120, 60, 8700, 1200);
    auto* single = new bwCoJobSinglePE(&form);
    rt::ui::move(single, 120, 2000, 8700, 900);
    for (bwCoNumber* s : {static_cast<bwCoNumber*>(dates), static_cast<bwCoNumber*>(single)}) {
        for (QLineEdit* box : s->findChildren<QLineEdit*>())
            EXPECT_LE(box->geometry().bottom(), s->height());
        QStringList captions;
        for (QLabel* l : s->findChildren<QLabel*>()) {
            if (!l->text().endsWith(u':')) continue;
            captions << l->text();
            auto* fitted = qobject_cast<Label*>(l);
            ASSERT_NE(fitted, nullptr) << l->text().toStdString();
            EXPECT_TRUE(fitText(l->text(), l->font(), l->contentsRect().size(), true, false).fits)
                << l->text().toStdString();
        }
        EXPECT_GE(captions.size(), 3);
    }
}

}   // namespace
