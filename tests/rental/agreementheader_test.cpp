// The rental agreement header driven from the list as a user would: a new agreement's number and
// tag, taken once, the saved agreement then shown in Edit; No to the delete question; a blank
// date; a typed company number read rounded; a tag that cannot be had; the customer handed back by
// the customer window it opened.

#include "agreementwindows_fixture.h"

#include "kinds/docnumber.h"
#include "rental/frmRGTRA02.h"
#include "customers/frmRGTCUS2.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <limits>
#include <string>
#include <ostream>

namespace rentaltest {
namespace {

using namespace rt::ui;

class AgreementHeaderTest : public AgreementWindowsTest {
protected:
    // A new agreement with company 1 and its job typed in.
    void startAdd()
    {
        openList();
        d.key(vbKeyA);
        ASSERT_EQ(d.window()->windowTitle(), "Rental Agreement - Add");
        d.type("txtCONO", "1");
        d.type("txtJOBNO", "100");
    }
    Value counterOf(const char* table, const char* field) const
    {
        return rows(table).value(0).value(QLatin1String(field));
    }
};

TEST_F(AgreementHeaderTest, TwoUpdatesOfANewAgreementAddOneRowWithOneNumberAndOneTag)
{
    startAdd();
    EXPECT_EQ(caption("lblRGTRANO"), "1");
    EXPECT_EQ(caption("lblROStatus"), " <NEW> ");
    EXPECT_EQ(d.text("txtFDATE"), "03/15/2021");
    d.click("cmdUpdateNow");
    // The window now shows the agreement it saved, in Edit.
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Edit");
    EXPECT_EQ(caption("lblRGTRANO"), "1");
    EXPECT_EQ(caption("lblROStatus"), "Open");
    EXPECT_FALSE(d.visible("lblLASTRANO"));
    d.click("cmdUpdateNow");
    EXPECT_TRUE(d.boxes().isEmpty());
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RGTRANO"].toString().trimmed(), "1");
    EXPECT_EQ(stored[0]["RGTRATAG"].toLong(), 1);
    EXPECT_EQ(stored[0]["RASTATUS"].toString().trimmed(), "Open");
    EXPECT_EQ(stored[0]["LDATE"].toString(), "20210315");
    EXPECT_EQ(stored[0]["JOBNO"].toString(), kJobNo);
    EXPECT_EQ(stored[0]["ADDNAME"].toString().trimmed(), "tester");
    EXPECT_EQ(stored[0]["NOTES"].toString(), " ");
    EXPECT_EQ(counterOf("RGTCOUNTERS", "RGTRANO").toLong(), 2);
    EXPECT_EQ(counterOf("RGTTAGS", "RGTRATAG").toLong(), 2);
    EXPECT_EQ(settingOf("ROCONO").toLong(), 1);
    EXPECT_EQ(settingOf("ROJOBNO").toString(), kJobNo);
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(caption("lblRGTRANO", 0), "1  ");
    EXPECT_EQ(caption("lblRowStart", 0), "}");
}

TEST_F(AgreementHeaderTest, WhileAnotherUserHoldsTheCountersNothingIsAddedAndTheUserSavesAgain)
{
    add("RGTTAGS", {{"RGTRATAG", 7}});
    startAdd();
    rt::test::OtherUser(siteFile()).holdingRow(QStringLiteral("RGTTAGS"), rt::test::RowAt::first(), [&] {
        d.answer(vbOK, "Number Not Assigned");
        d.click("cmdUpdateNow");
    });
    EXPECT_TRUE(rows("RGTRALIST").isEmpty());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Add");
    d.click("cmdUpdateExit");
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RGTRATAG"].toLong(), 7);
    EXPECT_EQ(stored[0]["RGTRANO"].toString().trimmed(), "1");
}

// Another user deletes the customer or the job after the Update's checks found them, just before
// the new agreement's transaction begins: nothing is stored, in the check's words, and the window
// stays in Add with the typing.
struct GoneBeforeTheWrite {
    const char* name;
    const char* file;
    const char* table;
    const char* index;
    QList<Value> keys;
    const char* refused;
};
void PrintTo(const GoneBeforeTheWrite& c, std::ostream* os) { *os << c.name; }

class GoneBeforeTheWriteTest : public AgreementHeaderTest, public ::testing::WithParamInterface<GoneBeforeTheWrite> {};

TEST_P(GoneBeforeTheWriteTest, TheNewAgreementIsRefusedInTheChecksWords)
{
    const GoneBeforeTheWrite& c = GetParam();
    startAdd();
    d.type("txtCUSNO", "c9");
    d.focus("txtFDATE");
    ASSERT_EQ(caption("lblCUSNAME"), "Nine Haulage");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(file(c.file));
    other.beforeTransaction(injector, 1, [&] {
        other.remove(QString::fromLatin1(c.table), rt::test::RowAt::key(QString::fromLatin1(c.index), c.keys));
    });
    d.answer(vbOK, "Cannot Update", QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.refused));
    d.click("cmdUpdateNow");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(rows("RGTRALIST").isEmpty());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Add");
    EXPECT_EQ(d.text("txtCUSNO").trimmed(), "C9");
}

INSTANTIATE_TEST_SUITE_P(
    References, GoneBeforeTheWriteTest,
    ::testing::Values(
        GoneBeforeTheWrite{
            "Customer", "CVLRGT.mdb", "CUSTOMERS", "CUSTAG", {Value::longValue(9)}, "Cannot Find Above Customer Number."},
        GoneBeforeTheWrite{
            "Job", "MAIN.mdb", "JOBLIST", "JOBLIST", {Value::integer(1), Value(kJobNo)}, "Cannot Find Job Number: 100"}),
    [](const ::testing::TestParamInfo<GoneBeforeTheWrite>& info) { return std::string(info.param.name); });

// Another user deletes the company or the job an edited agreement names after the save's own
// check found them, just before the save's stamps are written: the check's read holds the master
// database until the commit, so their delete waits and is refused, and the stored agreement names
// rows that are there.
struct GoneAfterTheCheck {
    const char* name;
    const char* table;   // in "MAIN.mdb"
    const char* index;
    QList<Value> keys;
};
void PrintTo(const GoneAfterTheCheck& c, std::ostream* os) { *os << c.name; }

class GoneAfterTheCheckTest : public AgreementHeaderTest, public ::testing::WithParamInterface<GoneAfterTheCheck> {};

TEST_P(GoneAfterTheCheckTest, TheirDeleteWaitsForTheSave)
{
    const GoneAfterTheCheck& c = GetParam();
    rt::test::addRow(file("MAIN.mdb"), QStringLiteral("COLIST"), {{"CONO", Value::integer(2)}, {"CONAME", "Beta"}});
    rt::test::addRow(file("MAIN.mdb"), QStringLiteral("JOBLIST"),
                     {{"CONO", Value::integer(2)}, {"JOBNO", kJobNo}, {"JOBNAME", "Weir"}});
    agreement(1, "1");
    openList();
    d.key(vbKeyE);
    ASSERT_EQ(d.window()->windowTitle(), "Rental Agreement - Edit");
    d.type("txtCONO", "2");
    d.type("txtJOBNO", "100");
    d.focus("txtFDATE");
    ASSERT_EQ(caption("lblJOBNAME"), "Weir");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(file("MAIN.mdb"));
    bool refused = false;
    // after the row's write and the checks judged there (write 1), at the stamps (write 2)
    rt::test::OtherUser(siteFile()).beforeWrite(injector, 2, [&] {
        try {
            other.remove(QString::fromLatin1(c.table), rt::test::RowAt::key(QString::fromLatin1(c.index), c.keys));
        } catch (const rt::db::Error&) {
            refused = true;
        }
    });
    d.click("cmdUpdateNow");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(refused) << "their delete landed while the save held the check's read";
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CONO"].toLong(), 2);
    EXPECT_TRUE(other.read(QString::fromLatin1(c.table), rt::test::RowAt::key(QString::fromLatin1(c.index), c.keys)))
        << "the agreement names a row that is gone";
}

INSTANTIATE_TEST_SUITE_P(
    References, GoneAfterTheCheckTest,
    ::testing::Values(GoneAfterTheCheck{"Company", "COLIST", "CONO", {Value::integer(2)}},
                      GoneAfterTheCheck{"Job", "JOBLIST", "JOBLIST", {Value::integer(2), Value(kJobNo)}}),
    [](const ::testing::TestParamInfo<GoneAfterTheCheck>& info) { return std::string(info.param.name); });

TEST_F(AgreementHeaderTest, WithoutATagNothingIsAddedAndTheWindowStaysInAdd)
{
    // The tag counter has run out.
    add("RGTTAGS", {{"RGTRATAG", std::numeric_limits<std::int32_t>::max()}});
    startAdd();
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update", "The Rental Agreement has not been Saved. Please Try Again.");
    d.click("cmdUpdateExit");
    EXPECT_TRUE(rows("RGTRALIST").isEmpty());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Add");
}

TEST_F(AgreementHeaderTest, NoToTheDeleteQuestionWritesNothing)
{
    agreement(1, "1", {{"LDATE", "20240301"}});
    openList();
    d.key(vbKeyD);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    d.answer(vbNo, "Confirm Delete", "OK to Delete this Rental Agreement?");
    d.click("cmdUpdateExit");
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0]["EDITNAME"].isNull());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    d.click("cmdCancel");
}

// Another user puts the agreement on an invoice while "OK to Delete this Rental Agreement?" is up:
// the delete is refused in the list's words, the agreement and its lines stay, and so does the
// window.
TEST_F(AgreementHeaderTest, AnAgreementInvoicedWhileTheDeleteIsAskedIsNotDeleted)
{
    agreement(1, "1", {{"LDATE", "20240301"}});
    add("RGTRADLIST", {{"RGTRATAG", 1}, {"RGTRADTAG", 21}, {"EQTAG", 10}, {"AMOUNT", 50.0}});
    openList();
    d.key(vbKeyD);
    ASSERT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] {
        rt::test::OtherUser(siteFile())
            .change(QStringLiteral("RGTRALIST"), rt::test::RowAt::key("RGTRATAG", 1), QStringLiteral("RGTRAITAG"),
                    Value::longValue(5));
    });
    d.answer(vbYes, "Confirm Delete", "OK to Delete this Rental Agreement?");
    d.answer(vbOK, "Item is Invoiced",
             "This Item is Invoiced. Cannot Allow Delete.\r\n(The Invoice must be Voided in Order to Proceed.)");
    d.click("cmdUpdateExit");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(rows("RGTRALIST").size(), 1);
    EXPECT_EQ(rows("RGTRADLIST").size(), 1);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    d.click("cmdCancel");
}

TEST_F(AgreementHeaderTest, ViewingRefusesChanges)
{
    agreement(1, "1", {{"CUSPONO", "PO-7"}});
    openList();
    d.key(vbKeySpace);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - View");
    EXPECT_EQ(d.text("txtCUSPONO"), "PO-7");
    EXPECT_EQ(caption("lblCUSNAME"), "Seven Paving");
    EXPECT_EQ(caption("lblJOBNAME"), "North Yard");
    EXPECT_FALSE(d.visible("cmdUpdateExit"));
    EXPECT_EQ(caption("cmdCancel"), "E&xit");
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    d.focus("txtCUSPONO");
    EXPECT_EQ(d.focused(), "cmdCancel");
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(caption("lblRowStart", 0), "}");
}

TEST_F(AgreementHeaderTest, ABlankDateIsStoredBlankInBothHalves)
{
    agreement(1, "1", {{"LDATE", "20240301"}});
    openList();
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtFDATE"), "03/01/2024");
    d.type("txtFDATE", " ");
    d.click("cmdUpdateExit");
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["FDATE"].toString().trimmed(), "");
    EXPECT_EQ(stored[0]["LDATE"].toString().trimmed(), "");
    EXPECT_EQ(stored[0]["EDITNAME"].toString().trimmed(), "tester");
}

TEST_F(AgreementHeaderTest, ATypedCompanyNumberIsReadRoundedAsAnInteger)
{
    openList();
    d.key(vbKeyA);
    d.type("txtCONO", ".6");
    d.type("txtJOBNO", "100");
    EXPECT_EQ(caption("lblCONAME"), "Acme Builders");
    d.click("cmdUpdateExit");
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["CONO"].toLong(), 1);
    EXPECT_EQ(settingOf("ROCONO").toLong(), 1);
}

TEST_F(AgreementHeaderTest, TheCustomerWindowHandsItsCustomerBackToItsHeader)
{
    startAdd();
    auto* header = qobject_cast<Form*>(d.window());
    ASSERT_NE(header, nullptr);
    d.click("cmdCusAdd");
    ASSERT_NE(d.window(), header);
    d.type("txtCUSNO", "C5");
    d.type("txtNAME", "Five Cranes");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(header->control<TextBox>("txtCUSNO")->text(), "C5");
    EXPECT_EQ(header->control<Label>("lblCUSNAME")->caption(), "Five Cranes");
    header->control<CommandButton>("cmdUpdateExit")->click();
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_NE(stored[0]["CUSTAG"].toLong(), 0);
}

TEST_F(AgreementHeaderTest, TwoOpenHeadersNeverTakeEachOthersCustomer)
{
    std::unique_ptr<frmRGTRA02> headers[2];
    for (auto& h : headers) {
        h = std::make_unique<frmRGTRA02>();
        h->strDATAPATH = site;
        h->strUSERPATH = user;
        h->strUSERNAME = "tester";
        h->lngDBTAG = 1;
        h->strUpdateMode = "A";
        d.show(*h);
    }
    // Both open a customer window; the second saves a customer, then the first is left unsaved.
    // The customer window a click opens: the one not open before it.
    auto opened = [](const QList<frmRGTCUS2*>& before) -> frmRGTCUS2* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmRGTCUS2*>(w); c && c->isVisible() && !before.contains(c)) return c;
        return nullptr;
    };
    headers[0]->control<CommandButton>("cmdCusAdd")->click();
    QPointer<frmRGTCUS2> first = opened({});
    ASSERT_NE(first, nullptr);
    headers[1]->control<CommandButton>("cmdCusAdd")->click();
    frmRGTCUS2* second = opened({first.data()});
    ASSERT_NE(second, nullptr);
    second->control<TextBox>("txtCUSNO")->setText("C5");
    second->control<TextBox>("txtNAME")->setText("Five Cranes");
    second->control<CommandButton>("cmdUpdate")->click();
    d.settle();
    first->control<CommandButton>("cmdCancel")->click();
    d.settle();
    headers[1]->activate();
    headers[0]->activate();
    EXPECT_EQ(headers[1]->control<TextBox>("txtCUSNO")->text(), "C5");
    EXPECT_EQ(headers[1]->control<Label>("lblCUSNAME")->caption(), "Five Cranes");
    EXPECT_EQ(headers[0]->control<TextBox>("txtCUSNO")->text().trimmed(), "");
}

// A Written By never saved reads as the field's width of blanks: the box shows none of them, so
// what is typed after a click is what is stored.
TEST_F(AgreementHeaderTest, WrittenByTypedIntoTheBoxIsStoredAsTyped)
{
    agreement(1, "1");
    for (const int key : {vbKeyE, vbKeyA}) {
        openList();
        d.key(key);
        SCOPED_TRACE(d.window()->windowTitle().toStdString());
        if (key == vbKeyA) {
            d.type("txtCONO", "1");
            d.type("txtJOBNO", "100");
        }
        EXPECT_EQ(d.text("cboWRITTENBY"), "");
        d.type("cboWRITTENBY", "Clerk\t");
        EXPECT_EQ(d.text("cboWRITTENBY"), "Clerk");
        d.click("cmdUpdateExit");
        EXPECT_TRUE(d.boxes().isEmpty());
        EXPECT_EQ(settingOf("WRITTENBY").toString(), "Clerk");
        setting("WRITTENBY", Value());
        backToList();
    }
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 2);
    for (const auto& row : stored) EXPECT_EQ(row["WRITTENBY"].toString(), "Clerk");
}

// The number shown at Add is the number stored: a save that fails takes none, and the next save
// stores the number the window showed.
TEST_F(AgreementHeaderTest, ASaveThatFailsStoresNothingAndTakesNoNumber)
{
    add("RGTCOUNTERS", {{"RGTRANO", 2405}});
    add("RGTTAGS", {{"RGTRATAG", 30}});
    startAdd();
    EXPECT_EQ(caption("lblRGTRANO"), "2405");
    // More than the field holds.
    d.type("cboWRITTENBY", "Clerk of the North Yard, standing in for the Yard Foreman\t");
    d.answer(vbOK, "Error During Processing");
    d.click("cmdUpdateExit");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains("3163"));
    EXPECT_TRUE(rows("RGTRALIST").isEmpty());
    EXPECT_EQ(counterOf("RGTCOUNTERS", "RGTRANO").toLong(), 2405);
    EXPECT_EQ(counterOf("RGTTAGS", "RGTRATAG").toLong(), 30);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Add");
    EXPECT_EQ(caption("lblRGTRANO"), "2405");
    d.choose("cboWRITTENBY", 0);
    d.click("cmdUpdateExit");
    EXPECT_EQ(d.boxes().size(), 1);   // the failure's only
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RGTRANO"].toString(), "2405");
    EXPECT_EQ(stored[0]["RGTRATAG"].toLong(), 30);
    EXPECT_EQ(stored[0]["WRITTENBY"].toString(), "N/A");
    EXPECT_EQ(counterOf("RGTCOUNTERS", "RGTRANO").toLong(), 2406);
    EXPECT_EQ(counterOf("RGTTAGS", "RGTRATAG").toLong(), 31);
}

// Another user saved the number shown meanwhile: the agreement takes the next one, and a box says
// so.
TEST_F(AgreementHeaderTest, ANumberTakenByAnotherUserMeanwhileIsToldAtTheSave)
{
    add("RGTCOUNTERS", {{"RGTRANO", 5}});
    startAdd();
    EXPECT_EQ(caption("lblRGTRANO"), "5");
    ASSERT_EQ(rt::kinds::takeDocNumber(site, rt::kinds::DocCounter::Agreement), "5");
    d.answer(vbOK, "Rental Agreement Number Changed",
             "Rental Agreement Number 5 was Taken by Another User Meanwhile.\r\n"
             "This Rental Agreement was Saved as Number 6.");
    d.click("cmdUpdateNow");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(caption("lblRGTRANO"), "6");
    const auto stored = rows("RGTRALIST");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RGTRANO"].toString(), "6");
    EXPECT_EQ(counterOf("RGTCOUNTERS", "RGTRANO").toLong(), 7);
    d.click("cmdCancel");
}

}   // namespace
}   // namespace rentaltest
