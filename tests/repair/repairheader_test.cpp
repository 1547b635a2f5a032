// The repair-order header, driven as a user would: numbering, the meter checks against earlier
// orders of the vehicle, the field refusals, and what the update writes.

#include "repairorder_fixture.h"

#include "repair/frmRGTRO02.h"
#include "kinds/docnumber.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/otheruser.h"

#include <ostream>
#include <string>

using namespace repairtest;
using namespace rt::ui;

namespace {

class RepairHeaderTest : public RepairOrderTest {
protected:
    frmRGTRO02* header = nullptr;

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        d.setNow(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        add("RGTROVLIST", {{"RGTROVTAG", i32(9)}, {"CUSTAG", i32(1)}, {"VIN", "VIN9"}});
        add("CUSTOMERS", {{"CUSTAG", i32(1)}, {"CUSNO", "C1"}, {"Name", "Acme"}, {"CONTACT", "Ann"}});
    }
    void TearDown() override
    {
        if (header && header->isLoaded()) header->unload();
        delete header;
        header = nullptr;
        RepairOrderTest::TearDown();
    }
    void open(const QString& mode, const QString& bookmark = QStringLiteral(" "))
    {
        header = new frmRGTRO02();
        header->strDATAPATH = site;
        header->strUSERPATH = user;
        header->strUSERNAME = QStringLiteral("tester");
        header->lngDBTAG = 1;
        header->strUpdateMode = mode;
        header->strROBookmark = bookmark;
        d.show(*header);
    }
    // The fields every order needs: company 1, job 100 and an allocation number.
    void required()
    {
        d.type("txtCONO", "1");
        d.type("txtJOBNO", "100");
        d.type("txtALLOCATIONNO", "A1");
        d.focus("txtROTYPE");
    }
    QString bookmarkOf(int tag) const
    {
        return bookmarkIn(QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"), tag);
    }
    void counter(int next) const { add("RGTCOUNTERS", {{"RGTRONO", i32(next)}}); }
    RowMap counters() const { return rows("RGTCOUNTERS", "").value(0); }
    // Another user's save of order `tag` in a session of their own: `values`, then what `also`
    // makes of the row.
    void theySave(int tag, const Row& values, const std::function<void(rt::db::Recordset&)>& also = {}) const
    {
        theySet("RGTROLIST", "RGTROTAG", tag, values, also);
    }
};

TEST_F(RepairHeaderTest, ANewOrderIsNumberedOnceFromAnEmptyCounter)
{
    open("A");
    EXPECT_EQ(d.text("lblRGTRONO"), "1");
    EXPECT_EQ(d.text("txtFDATE"), "03/01/2025");
    required();
    d.click("cmdUpdateStay");
    EXPECT_EQ(header->windowTitle(), "Repair Order - Edit");   // the saved order, in Edit
    EXPECT_FALSE(d.visible("lblLASTRGTRONO"));
    d.click("cmdUpdateStay");
    const auto all = orders();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["RGTRONO"].toString(), "1");
    EXPECT_EQ(all[0]["ROSTATUS"].toString(), "Open");
    EXPECT_EQ(all[0]["JOBNO"].toString(), "   100");
    EXPECT_EQ(all[0]["INSTRUCTIONS"].toString(), " ");
    EXPECT_EQ(all[0]["SHORTINST"].toString(), QString(50, u' '));
    EXPECT_EQ(all[0]["VIN"].toString(), QString(17, u' '));
    EXPECT_EQ(all[0]["LUBRICATE"].toString(), "No ");
    EXPECT_EQ(all[0]["ADDNAME"].toString(), "tester");
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 2);
    EXPECT_EQ(header->lngRGTROTAG, all[0]["RGTROTAG"].toLong());
    EXPECT_EQ(settings()["ROCONO"].toLong(), 1);
    EXPECT_EQ(settings()["ROJOBNO"].toString(), "   100");
    EXPECT_EQ(d.pending(), 0);
}

// The first rental agreement made the counters' row, with no repair-order number in it.
TEST_F(RepairHeaderTest, TheFirstOrderAfterTheFirstAgreementIsNumberedOne)
{
    ASSERT_EQ(rt::kinds::takeDocNumber(site, rt::kinds::DocCounter::Agreement), "1");
    ASSERT_TRUE(counters()["RGTRONO"].isNull());
    open("A");
    EXPECT_EQ(d.text("lblRGTRONO"), "1");
    required();
    d.click("cmdUpdateStay");
    const auto all = orders();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["RGTRONO"].toString(), "1");
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 2);
    EXPECT_EQ(counters()["RGTRANO"].toLong(), 2);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairHeaderTest, RefusedFieldsWriteNothingAndTakeNoNumber)
{
    counter(57);
    open("A");
    EXPECT_EQ(d.text("lblRGTRONO"), "57");
    d.type("txtROTYPE", "zz");
    d.focus("txtFDATE");
    d.get<TextBox>("txtFDATE")->setText("");
    d.focus("txtCUSNO");
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nCannot Find Above Repair Order Type.\r\nInvalid Date: \r\nCompany Number is "
             "Zero.\r\nJob Number is Empty.\r\nAllocation Number is Empty.");
    d.get<TextBox>("txtCONO")->setText("");
    d.click("cmdUpdateExit");
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 57);
    EXPECT_EQ(d.text("txtROTYPE"), "ZZ");
    EXPECT_EQ(d.focused(), "txtROTYPE");
    EXPECT_TRUE(header->isLoaded());
    EXPECT_EQ(d.pending(), 0);
}

// Another user holding the counters: no number, no tag, nothing written; the next save works.
TEST_F(RepairHeaderTest, WithoutANumberNothingIsWritten)
{
    open("A");
    required();
    withCounterHeld([this] {
        d.answer(vbOK, "Number Not Assigned");
        d.click("cmdUpdateStay");
    });
    EXPECT_TRUE(orders().isEmpty());
    d.click("cmdUpdateStay");
    EXPECT_EQ(orders().size(), 1);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairHeaderTest, TheOdometerIsAskedAgainstTheLastEarlierOrder)
{
    // The vehicle's earlier orders, by date: 950, then 920; one dated later does not count.
    order(1, "1", {{"RGTROVTAG", i32(9)}, {"LDATE", "20250101"}, {"FDATE", "01/01/2025"}, {"SPEEDOMETER", "950"}});
    order(2, "2", {{"RGTROVTAG", i32(9)}, {"LDATE", "20250201"}, {"FDATE", "02/01/2025"}, {"SPEEDOMETER", "920"}});
    order(3, "3", {{"RGTROVTAG", i32(9)}, {"LDATE", "20250401"}, {"FDATE", "04/01/2025"}, {"SPEEDOMETER", "10"}});
    open("A");
    required();
    d.type("txtVIN", "vin9");
    const QString question =
        "Warning. The Milage You Have Entered is Less Than the\r\nLast Repair Order Found with a Date Earlier than "
        "\r\nthis Repair Order. The Earlier Milage is: 920\r\nOK to set the Milage to 900?";
    d.type("txtSPEEDOMETER", "900");
    d.answer(vbNo, "Warning", question);
    d.focus("txtHOURMETER");
    EXPECT_EQ(d.backColor("txtSPEEDOMETER"), RGB(255, 128, 128));
    // The update asks again; No refuses, Yes saves and is not asked again.
    d.answer(vbNo, "Warning", question);
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nMilage Entered is Less Than Earlier Repair Order Milage: 920");
    d.click("cmdUpdateStay");
    EXPECT_EQ(orders().size(), 3);
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.focused(), "txtSPEEDOMETER");
    d.answer(vbYes, "Warning", question);
    d.click("cmdUpdateStay");
    EXPECT_EQ(d.focused(), "cmdCancel");
    d.click("cmdUpdateStay");
    EXPECT_EQ(orders().size(), 4);
    EXPECT_EQ(header->lngRGTROTAG, orderTagged(header->lngRGTROTAG)["RGTROTAG"].toLong());
    EXPECT_EQ(d.pending(), 0);
}

// What the checks found stands when the order lands: another user deletes the customer or the
// type or the vehicle while the meter question is up; Yes stores nothing, and the check's words
// say why (the vehicle's check has none: the words for a picked vehicle not found).
struct GoneWhileAsked {
    const char* name;
    const char* table;
    const char* index;
    int tag;
    const char* title;
    const char* refused;
    const char* focus;
};
void PrintTo(const GoneWhileAsked& c, std::ostream* os) { *os << c.name; }

class GoneWhileAskedTest : public RepairHeaderTest, public ::testing::WithParamInterface<GoneWhileAsked> {};

TEST_P(GoneWhileAskedTest, RefusesTheNewOrderInTheChecksWords)
{
    const GoneWhileAsked& c = GetParam();
    add("ROTYPES", {{"ROTTAG", i32(4)}, {"ROTYPE", "I"}});
    order(2, "2", {{"RGTROVTAG", i32(9)}, {"LDATE", "20250201"}, {"FDATE", "02/01/2025"}, {"SPEEDOMETER", "920"}});
    open("A");
    required();
    d.type("txtROTYPE", "I");
    d.type("txtCUSNO", "C1");
    d.type("txtVIN", "vin9");
    d.type("txtSPEEDOMETER", "900");
    d.answer(vbNo, "Warning");
    d.focus("txtHOURMETER");
    ASSERT_EQ(d.pending(), 0);
    ASSERT_EQ(d.text("lblCUSNAME"), "Acme");
    // Update asks again; they act while it is up, and the user lets the reading stand.
    rt::test::OtherUser::atBox(d, "Warning", [&] {
        rt::test::OtherUser(rgt()).remove(QString::fromLatin1(c.table),
                                          rt::test::RowAt::key(QString::fromLatin1(c.index), i32(c.tag)));
    });
    d.answer(vbYes, "Warning");
    d.answer(vbOK, c.title, c.refused);
    d.click("cmdUpdateStay");
    d.settle();
    d.onBox({});
    EXPECT_EQ(orders().size(), 1) << "the order was stored";
    EXPECT_EQ(d.lastBox().title, c.title) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), QString::fromLatin1(c.focus));
    EXPECT_TRUE(header->isLoaded());
    EXPECT_EQ(d.text("txtSPEEDOMETER"), "900");
}

INSTANTIATE_TEST_SUITE_P(
    References, GoneWhileAskedTest,
    ::testing::Values(GoneWhileAsked{"Customer", "CUSTOMERS", "CUSTAG", 1, "Cannot Update",
                                     "Errors Detected: \r\n\r\nCannot Find Above Customer Number.", "txtCUSNO"},
                      GoneWhileAsked{"Type", "ROTYPES", "ROTTAG", 4, "Cannot Update",
                                     "Errors Detected: \r\n\r\nCannot Find Above Repair Order Type.", "txtROTYPE"},
                      GoneWhileAsked{"Vehicle", "RGTROVLIST", "RGTROVTAG", 9, "Warning",
                                     "Cannot Find Vehicle Tag Number: 9", "txtVIN"}),
    [](const ::testing::TestParamInfo<GoneWhileAsked>& info) { return std::string(info.param.name); });

TEST_F(RepairHeaderTest, ReadingsCompareAsWholeNumbers)
{
    order(1, "1", {{"RGTROVTAG", i32(9)}, {"LDATE", "20250101"}, {"HOURMETER", "100"}});
    open("A");
    d.type("txtVIN", "VIN9");
    d.type("txtHOURMETER", "99.5");   // 100, halves to even: nothing asked
    d.focus("txtTOWDOCNO");
    d.type("txtHOURMETER", "99.4");
    d.answer(vbYes, "Warning");
    d.focus("txtTOWDOCNO");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(RepairHeaderTest, AnEditWritesChargesWithGroupingAndTheTotalsOfTheRowAsItIsNow)
{
    add("ROTYPES", {{"ROTTAG", i32(4)}, {"ROTYPE", "I"}});
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"LABOR", Value(100.0)},
           {"PARTS", Value(50.0)},
           {"LUBRICATE", "   "}});
    open("E", bookmarkOf(1));
    EXPECT_EQ(d.text("txtCUSNO"), "C1");
    EXPECT_EQ(d.text("lblCUSNAME"), "Acme");
    EXPECT_EQ(d.text("lblTLABOR"), "100.00");
    EXPECT_EQ(d.text("lblTTOTAL"), "150.00");
    EXPECT_TRUE(d.get<CheckBox>("ckbLUBRICATE")->value() == 1);
    d.type("txtROTYPE", "i");
    d.type("txtOTHERCHARGES", "1,234.50");
    d.type("txtTAX", "10");
    d.focus("txtINSTRUCTIONS");
    EXPECT_EQ(d.text("lblTSUBTOTAL"), "1,384.50");
    // A labor window saves new labor meanwhile: the update totals with it.
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksLABOR"));
        auto db = ws.openDatabase(rgt());
        auto rs = db.openRecordset(QStringLiteral("RGTROLIST"));
        rs.setBookmark(bookmarkOf(1));
        rs.edit();
        rs[QStringLiteral("LABOR")].setValue(Value(200.0));
        rs.update();
        rs.close();
        db.close();
        ws.close();
    }
    d.click("cmdUpdateExit");
    const RowMap row = orderTagged(1);
    EXPECT_DOUBLE_EQ(row["OTHERCHARGES"].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(row["Subtotal"].toDouble(), 1484.5);
    EXPECT_DOUBLE_EQ(row["TOTAL"].toDouble(), 1494.5);
    EXPECT_DOUBLE_EQ(row["LABOR"].toDouble(), 200.0);
    EXPECT_EQ(row["ROTTAG"].toLong(), 4);
    EXPECT_EQ(row["ROTYPE"].toString(), "I");
    EXPECT_EQ(row["LUBRICATE"].toString(), "   ");
    EXPECT_EQ(row["EDITNAME"].toString(), "tester");
    EXPECT_FALSE(header->isLoaded());
    EXPECT_EQ(d.pending(), 0);
}

// A pair of options never shows both chosen: a blank (or Null) pair shows Discard Parts alone, and
// the next Update writes the pair so.
TEST_F(RepairHeaderTest, ABlankPairOfPartsOptionsShowsDiscardAloneAndIsStoredSo)
{
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"RETAINPARTS", "   "},
           {"DISCARDPARTS", "   "}});
    open("E", bookmarkOf(1));
    EXPECT_FALSE(d.get<OptionButton>("optPARTS_0")->value());
    EXPECT_TRUE(d.get<OptionButton>("optPARTS_1")->value());
    d.type("txtCONTACT", "Al");
    d.key(vbKeyTab);
    d.click("cmdUpdateExit");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap row = orderTagged(1);
    EXPECT_EQ(row["RETAINPARTS"].toString(), "No ");
    EXPECT_EQ(row["DISCARDPARTS"].toString(), "Yes");
    EXPECT_EQ(row["CONTACT"].toString().trimmed(), "Al");
}

// A stored pair that reads as one choice, written otherwise than the window writes it (a "No"
// without its trailing blank, as another tool writes it, or in capitals): the window shows that
// choice, an Update that changes only the contact leaves the pair as stored, and one where the
// user picks the other option stores that option.
struct StoredPair {
    const char* retain;
    const char* discard;
    bool retained;   // as the window shows it
};

class RepairHeaderPartsPair : public RepairHeaderTest, public ::testing::WithParamInterface<StoredPair> {};

TEST_P(RepairHeaderPartsPair, APairThatReadsAsAChoiceIsLeftAsStoredUnlessTheUserPicks)
{
    const StoredPair c = GetParam();
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"RETAINPARTS", c.retain},
           {"DISCARDPARTS", c.discard}});
    open("E", bookmarkOf(1));
    EXPECT_EQ(d.get<OptionButton>("optPARTS_0")->value(), c.retained);
    EXPECT_EQ(d.get<OptionButton>("optPARTS_1")->value(), !c.retained);
    d.type("txtCONTACT", "Al");
    d.key(vbKeyTab);
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    RowMap row = orderTagged(1);
    EXPECT_EQ(row["RETAINPARTS"].toString(), c.retain);
    EXPECT_EQ(row["DISCARDPARTS"].toString(), c.discard);
    EXPECT_EQ(row["CONTACT"].toString().trimmed(), "Al");
    d.click(c.retained ? "optPARTS_1" : "optPARTS_0");
    d.click("cmdUpdateExit");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    row = orderTagged(1);
    EXPECT_EQ(row["RETAINPARTS"].toString(), c.retained ? "No " : "Yes");
    EXPECT_EQ(row["DISCARDPARTS"].toString(), c.retained ? "Yes" : "No ");
}

INSTANTIATE_TEST_SUITE_P(Pairs, RepairHeaderPartsPair,
                         ::testing::Values(StoredPair{"Yes", "No", true}, StoredPair{"Yes", "NO ", true},
                                           StoredPair{"no", "Yes", false}, StoredPair{"Yes", "No ", true}));

// Another user changes the order while "OK to Delete this Repair Order?" is up: nothing is
// deleted, the box names their change, and the header shows the order as they left it.
TEST_F(RepairHeaderTest, ADeleteConfirmedOverAnotherUsersChangeIsRefusedAndShowsTheirs)
{
    order(1, "7",
          {{"CUSTAG", i32(1)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"ALLOCATIONNO", "A1"}, {"CONTACT", "Ann"}});
    open("D", bookmarkOf(1));
    d.onBox([&](const rt::test::BoxRecord& box) {
        if (box.title == QLatin1String("Confirm Delete")) theySave(1, {{QStringLiteral("CONTACT"), Value("Bea")}});
    });
    d.answer(vbYes, "Confirm Delete", "OK to Delete this Repair Order?");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdateExit");
    d.onBox({});
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.lastBox().text.startsWith(
        QStringLiteral("Repair order 7 was changed by another user since you opened it: they changed Contact.")))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(orders().size(), 1);
    EXPECT_TRUE(header->isLoaded());
    EXPECT_EQ(d.text("txtCONTACT").trimmed(), "Bea");
}

// Another user closes or invoices the order after the list let the user edit or delete it (while
// the delete's question is up, or before the edit's Update): the write is refused in the list's
// words, nothing is written, and the header stays on the order.
struct StoredMeanwhile {
    const char* name;
    const char* mode;
    const char* field;
    Value theirs;
    const char* title;
    const char* refused;
};
void PrintTo(const StoredMeanwhile& c, std::ostream* os) { *os << c.name; }

class StoredMeanwhileTest : public RepairHeaderTest, public ::testing::WithParamInterface<StoredMeanwhile> {};

TEST_P(StoredMeanwhileTest, TheWriteIsRefusedInTheListsWords)
{
    const StoredMeanwhile& c = GetParam();
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"CONTACT", "Ann"},
           {"ROSTATUS", "Open"},
           {"RGTROINVTAG", i32(0)}});
    open(QString::fromLatin1(c.mode), bookmarkOf(1));
    auto theyAct = [&] { theySave(1, {{QString::fromLatin1(c.field), c.theirs}}); };
    const bool deleting = c.mode[0] == 'D';
    if (deleting) {
        rt::test::OtherUser::atBox(d, "Confirm Delete", theyAct);
        d.answer(vbYes, "Confirm Delete", "OK to Delete this Repair Order?");
    } else {
        d.type("txtCONTACT", "Bea");
        theyAct();
    }
    d.answer(vbOK, c.title, c.refused);
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const auto all = orders();
    ASSERT_EQ(all.size(), 1) << "the order was deleted";
    EXPECT_EQ(all[0]["CONTACT"].toString().trimmed(), "Ann");
    EXPECT_TRUE(header->isLoaded());
    EXPECT_EQ(d.text("txtCONTACT").trimmed(), deleting ? "Ann" : "Bea");
}

const char kLocked[] = "This Repair Order Status Setting Does Not Allow Any Changes.";
const char kInvoiced[] = "This Item is Invoiced. Cannot Allow Delete.\r\n(The Invoice must be Voided in Order to Proceed.)";

INSTANTIATE_TEST_SUITE_P(
    Orders, StoredMeanwhileTest,
    ::testing::Values(StoredMeanwhile{"DeleteInvoiced", "D", "RGTROINVTAG", i32(5), "Item is Invoiced", kInvoiced},
                      StoredMeanwhile{"DeleteClosed", "D", "ROSTATUS", Value("Closed"), "Change Not Allowed", kLocked},
                      StoredMeanwhile{"EditClosed", "E", "ROSTATUS", Value("Closed"), "Change Not Allowed", kLocked}),
    [](const ::testing::TestParamInfo<StoredMeanwhile>& info) { return std::string(info.param.name); });

// Each mode's caption and its Update and Cancel buttons.
TEST_F(RepairHeaderTest, EachModeShowsItsOwnButtons)
{
    order(1, "7");
    struct ModeCase {
        const char* mode;
        const char* title;
        const char* update;   // nullptr: hidden
        const char* cancel;
        bool updateNow;   // "Update &Now" shown
    };
    const ModeCase cases[] = {
        {"A", "Repair Order - Add", "&Update and Exit", "&Cancel", true},
        {"E", "Repair Order - Edit", "&Update and Exit", "&Cancel", true},
        {"D", "Repair Order - Delete", "&Delete", "&Cancel", false},
        {"V", "Repair Order - View", nullptr, "E&xit", false},
    };
    QRect designed;   // the Update button where changes are allowed
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        open(QString::fromLatin1(c.mode), c.mode[0] == 'A' ? QStringLiteral(" ") : bookmarkOf(1));
        EXPECT_EQ(header->windowTitle(), QString::fromLatin1(c.title));
        QWidget* update = d.find("cmdUpdateExit");
        QWidget* cancel = d.find("cmdCancel");
        EXPECT_EQ(d.visible("cmdUpdateExit"), c.update != nullptr);
        if (c.update) EXPECT_EQ(d.text("cmdUpdateExit"), QString::fromLatin1(c.update));
        EXPECT_EQ(d.text("cmdCancel"), QString::fromLatin1(c.cancel));
        EXPECT_EQ(d.visible("cmdUpdateStay"), c.updateNow);
        if (c.mode[0] == 'A') designed = update->geometry();
        if (c.mode[0] == 'E' || c.mode[0] == 'V') EXPECT_EQ(update->geometry(), designed);
        if (c.mode[0] == 'D') {
            // Delete stands at Cancel's width, its right edge where Update's stood.
            EXPECT_EQ(update->geometry().right(), designed.right());
            EXPECT_EQ(update->width(), cancel->width());
        }
        if (header->isLoaded()) header->unload();
        delete header;
        header = nullptr;
    }
}

TEST_F(RepairHeaderTest, DeleteAsksAndViewRefusesChanges)
{
    order(1, "7");
    open("D", bookmarkOf(1));
    d.answer(vbNo, "Confirm Delete", "OK to Delete this Repair Order?");
    d.click("cmdUpdateExit");
    EXPECT_EQ(orders().size(), 1);
    EXPECT_FALSE(header->isLoaded());
    delete header;
    open("D", bookmarkOf(1));
    EXPECT_EQ(d.text("cmdUpdateExit"), "&Delete");
    d.answer(vbYes, "Confirm Delete");
    d.click("cmdUpdateExit");
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(header->lngRGTROTAG, -1);
    delete header;
    order(2, "8");
    open("V", bookmarkOf(2));
    EXPECT_FALSE(d.visible("cmdUpdateStay"));
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    d.focus("txtCONTACT");
    EXPECT_EQ(d.focused(), "cmdCancel");
    EXPECT_EQ(d.pending(), 0);
}

// Letters in a charge box: the order is refused, nothing written and no number taken.
class RepairHeaderNumbers : public RepairHeaderTest, public ::testing::WithParamInterface<rt::test::NumberCase> {};

TEST_P(RepairHeaderNumbers, LettersInAChargeBoxAreRefusedAndNothingIsWritten)
{
    counter(57);
    open("A");
    required();
    rt::test::expectNumberRefused(d, GetParam(), QStringLiteral("cmdUpdateExit"));
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 57);
    EXPECT_TRUE(header->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Boxes, RepairHeaderNumbers,
                         ::testing::Values(rt::test::NumberCase{"txtACCESSORIES", "abc"},   // "Freight:"
                                           rt::test::NumberCase{"txtOTHERCHARGES", "x2"},
                                           rt::test::NumberCase{"txtGASOILGREASE", "9x.5"},
                                           rt::test::NumberCase{"txtTAX", "1-"}));

// The boxes an Add fills with blanks to their length take what is typed after a click.
TEST_F(RepairHeaderTest, TheBoxesOfANewOrderTakeTypingAfterAClick)
{
    open("A");
    for (const char* box : {"txtALLOCATIONNO", "txtCONTACT", "txtTAX"}) {
        d.click(QString::fromLatin1(box));
        d.click(QString::fromLatin1(box));   // the box has the focus: the caret lands among the blanks
        d.type("12");
        EXPECT_EQ(d.text(QString::fromLatin1(box)).trimmed(), "12") << box;
    }
}

// A Written By never saved reads as the field's width of blanks: the box shows none of them, so
// what is typed after a click is what is stored.
TEST_F(RepairHeaderTest, WrittenByTypedIntoTheBoxIsStoredAsTyped)
{
    open("A");
    required();
    EXPECT_EQ(d.text("cboWRITTENBY"), "");
    d.type("cboWRITTENBY", "Clerk\t");
    d.click("cmdUpdateExit");
    EXPECT_TRUE(d.boxes().isEmpty());
    const auto all = orders();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["WRITTENBY"].toString(), "Clerk");
    EXPECT_EQ(settings()["WRITTENBY"].toString(), "Clerk");
}

// The number shown at Add is the number stored: a save that fails takes none, and the next save
// stores the number the window showed.
TEST_F(RepairHeaderTest, ASaveThatFailsStoresNothingAndTakesNoNumber)
{
    counter(57);
    add("RGTTAGS", {{"RGTROTAG", i32(30)}});
    open("A");
    EXPECT_EQ(d.text("lblRGTRONO"), "57");
    required();
    // More than the field holds.
    d.type("cboWRITTENBY", "Clerk of the North Yard, standing in for the Yard Foreman\t");
    d.answer(vbOK, "Error During Processing");
    d.click("cmdUpdateStay");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains("3163"));
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 57);
    EXPECT_EQ(rows("RGTTAGS", "").value(0)["RGTROTAG"].toLong(), 30);
    EXPECT_EQ(header->windowTitle(), "Repair Order - Add");
    EXPECT_EQ(d.text("lblRGTRONO"), "57");
    d.choose("cboWRITTENBY", 0);
    d.click("cmdUpdateStay");
    EXPECT_EQ(d.boxes().size(), 1);   // the failure's only
    const auto all = orders();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["RGTRONO"].toString(), "57");
    EXPECT_EQ(all[0]["RGTROTAG"].toLong(), 30);
    EXPECT_EQ(all[0]["WRITTENBY"].toString(), "N/A");
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 58);
    EXPECT_EQ(rows("RGTTAGS", "").value(0)["RGTROTAG"].toLong(), 31);
    EXPECT_EQ(header->windowTitle(), "Repair Order - Edit");
}

// Another user saved the number shown meanwhile: the order takes the next one, and a box says so.
TEST_F(RepairHeaderTest, ANumberTakenByAnotherUserMeanwhileIsToldAtTheSave)
{
    counter(5);
    open("A");
    EXPECT_EQ(d.text("lblRGTRONO"), "5");
    required();
    ASSERT_EQ(rt::kinds::takeDocNumber(site, rt::kinds::DocCounter::RepairOrder), "5");
    d.answer(vbOK, "Repair Order Number Changed",
             "Repair Order Number 5 was Taken by Another User Meanwhile.\r\nThis Repair Order was Saved as Number 6.");
    d.click("cmdUpdateStay");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("lblRGTRONO"), "6");
    const auto all = orders();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["RGTRONO"].toString(), "6");
    EXPECT_EQ(counters()["RGTRONO"].toLong(), 7);
}

// The materials window stores new parts while the header saves: the header's totals are of the
// parts as stored when it writes them, never of those it loaded, so the row's totals always
// agree with its charges.
TEST_F(RepairHeaderTest, TheTotalsSavedAreOfThePartsStoredWhenTheHeaderWritesThem)
{
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"LABOR", Value(100.0)},
           {"PARTS", Value(50.0)},
           {"TAX", Value(10.0)},
           {"Subtotal", Value(150.0)},
           {"TOTAL", Value(160.0)}});
    open("E", bookmarkOf(1));
    EXPECT_EQ(d.text("lblTTOTAL"), "160.00");
    retype("txtCONTACT", QStringLiteral("Al"));
    // The materials window's save of 80 in parts, with the totals it computes from the row.
    const auto materials = [this] {
        theySave(1, {{QStringLiteral("PARTS"), Value(80.0)}}, [](rt::db::Recordset& rs) {
            auto amount = [&rs](const char* f) { return rs[QString::fromLatin1(f)].value().toDouble(); };
            const double subtotal = amount("LABOR") + amount("PARTS") + amount("OTHERCHARGES") +
                                    amount("GASOILGREASE") + amount("ACCESSORIES");
            rs[QStringLiteral("Subtotal")].setValue(Value(subtotal));
            rs[QStringLiteral("TOTAL")].setValue(Value(subtotal + amount("TAX")));
        });
    };
    bool waited = false;
    {
        rt::test::LockInjector other;
        // just before the header's row is written
        other.beforeWrite(rgt(), 1, [&] {
            try {
                materials();
            } catch (const rt::db::Error&) {
                waited = true;   // the header holds the row: theirs is saved after it
            }
        });
        d.click("cmdUpdateExit");
    }
    if (waited) materials();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap row = orderTagged(1);
    EXPECT_EQ(row["CONTACT"].toString().trimmed(), "Al");
    EXPECT_DOUBLE_EQ(row["PARTS"].toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(row["Subtotal"].toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(row["TOTAL"].toDouble(), 190.0);
}

// Another user's tax refuses the save of the other charges typed: the header then shows their tax
// and the parts the materials window stored meanwhile, totals the typing with them, and saves
// those totals.
TEST_F(RepairHeaderTest, AfterARefusalTheTotalsAreOfTheRowAsStoredAndTheTyping)
{
    order(1, "7",
          {{"CUSTAG", i32(1)},
           {"CONO", i16(1)},
           {"JOBNO", "   100"},
           {"ALLOCATIONNO", "A1"},
           {"LABOR", Value(100.0)},
           {"PARTS", Value(50.0)},
           {"TAX", Value(10.0)},
           {"Subtotal", Value(150.0)},
           {"TOTAL", Value(160.0)}});
    open("E", bookmarkOf(1));
    retype("txtOTHERCHARGES", QStringLiteral("20"));
    d.key(vbKeyTab);
    EXPECT_EQ(d.text("lblTTOTAL"), "180.00");
    theySave(1, {{QStringLiteral("TAX"), Value(15.0)}, {QStringLiteral("PARTS"), Value(80.0)}});
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdateStay");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.contains(QStringLiteral("they changed Tax."))) << d.boxes()[0].text.toStdString();
    EXPECT_EQ(d.text("txtTAX"), "15.00");
    EXPECT_EQ(d.text("txtOTHERCHARGES").trimmed(), "20");
    EXPECT_EQ(d.text("lblTPARTS"), "80.00");
    EXPECT_EQ(d.text("lblTSUBTOTAL"), "200.00");
    EXPECT_EQ(d.text("lblTTOTAL"), "215.00");
    EXPECT_DOUBLE_EQ(orderTagged(1)["OTHERCHARGES"].toDouble(), 0.0);
    d.clearBoxes();
    d.click("cmdUpdateStay");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap row = orderTagged(1);
    EXPECT_DOUBLE_EQ(row["OTHERCHARGES"].toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(row["TAX"].toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(row["Subtotal"].toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(row["TOTAL"].toDouble(), 215.0);
}

// Another user changes a field whose pair the user edits: the save is refused naming their
// change, the header shows the order as they left it beside the typing, and the next Update
// checks the pair as it now stands.
struct PairCase {
    const char* name;
    const char* box;   // the user types here, and leaves the box
    const char* typed;
    QList<QPair<const char*, Value>> theirs;
    const char* named;
    QList<QPair<const char*, const char*>> shown;   // the boxes after the refusal
    const char* refusal;                            // what the second Update refuses with
    QList<QPair<const char*, Value>> stored;        // the row after it
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class RepairHeaderPairs : public RepairHeaderTest, public ::testing::WithParamInterface<PairCase> {
protected:
    void SetUp() override
    {
        RepairHeaderTest::SetUp();
        add("CUSTOMERS", {{"CUSTAG", i32(9)}, {"CUSNO", "C9"}, {"Name", "Nine Haulage"}, {"POREQUIRED", true}});
        rt::test::addRow(mainDb(), QStringLiteral("JOBLIST"),
                         {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"JOBNAME", "South"}});
        rt::test::addRow(mainDb(), QStringLiteral("JOBLIST"),
                         {{"CONO", i16(2)}, {"JOBNO", "   300"}, {"JOBNAME", "Bridge"}});
        order(1, "7",
              {{"CUSTAG", i32(1)}, {"CUSPONO", "PO-1"}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"ALLOCATIONNO", "A1"}});
    }
};

TEST_P(RepairHeaderPairs, ASaveIsJudgedOnTheOrderAsAnotherUserLeftIt)
{
    const PairCase& c = GetParam();
    open("E", bookmarkOf(1));
    retype(c.box, QString::fromLatin1(c.typed));
    d.key(vbKeyTab);
    Row theirs;
    for (const auto& [field, value] : c.theirs) theirs.push_back({QString::fromLatin1(field), value});
    theySave(1, theirs);
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdateStay");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(
        QStringLiteral("Repair order 7 was changed by another user since you opened it: ") + QLatin1String(c.named)))
        << d.boxes()[0].text.toStdString();
    for (const auto& [box, text] : c.shown) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    for (const auto& [field, value] : c.theirs)
        EXPECT_EQ(orderTagged(1).value(QLatin1String(field)), value) << field << ": their change was written over";
    d.clearBoxes();
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdateStay");
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.boxes()[0].text.contains(QLatin1String(c.refusal))) << d.boxes()[0].text.toStdString();
    EXPECT_TRUE(header->isLoaded());
    const RowMap now = orderTagged(1);
    for (const auto& [field, value] : c.stored) {
        if (value.isText())
            EXPECT_EQ(now.value(QLatin1String(field)).toString().trimmed(), value.toString()) << field;
        else
            EXPECT_EQ(now.value(QLatin1String(field)).toLong(), value.toLong()) << field;
    }
}

const PairCase kPairCases[] = {
    {"APOClearedWhileTheyGaveTheOrderACustomerThatRequiresOne",
     "txtCUSPONO",
     " ",
     {{"CUSTAG", Value::longValue(9)}},
     "they changed Customer Number.",
     {{"txtCUSNO", "C9"}, {"lblCUSNAME", "Nine Haulage"}, {"txtCUSPONO", ""}},
     "Customer PO Number is Empty. (Required for this Customer).",
     {{"CUSTAG", Value::longValue(9)}, {"CUSPONO", "PO-1"}}},
    {"AJobTypedForTheCompanyTheyMovedTheOrderTo",
     "txtJOBNO",
     "200",
     {{"CONO", Value::integer(2)}, {"JOBNO", "   300"}},
     "they changed Company Number, Job Number.",
     {{"txtCONO", "2"}, {"lblCONAME", "Bravo Paving"}, {"txtJOBNO", "200"}},
     "Cannot Find Job Number: 200",
     {{"CONO", Value::integer(2)}, {"JOBNO", "300"}}},
};

INSTANTIATE_TEST_SUITE_P(Pairs, RepairHeaderPairs, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}   // namespace
