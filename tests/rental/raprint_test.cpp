// The printed rental agreement in both layouts, built by the agreement print window as it loads:
// the rental layout's months, weeks and days at the rates in force, the changed-rates warning,
// the lease layout's pages, contract sentence, writing lines and addendum page with the default
// stamp, and the tagged agreements of a run. Checked in the drawing and in the PDF.

#include "raprint_fixture.h"

#include "rental/frmRGTRA01.h"
#include "rental/frmRGTRA04.h"
#include "support/otheruser.h"

#include <memory>

using namespace rentaltest;
using rt::report::Document;

namespace {

class RentalAgreementPrintTest : public AgreementPrintTest {
protected:
    std::unique_ptr<frmRGTRA04> w;

    const Document& print(const QString& bookmark)
    {
        w = std::make_unique<frmRGTRA04>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->lngDBTAG = 1;
        w->strRGTRABookmark = bookmark;
        d.show(*w);
        return w->reportControl()->document();
    }
    const Document& printAgreement(std::int32_t tag) { return print(bookmarkOf("RGTRALIST", "RGTRATAG", tag)); }
    void addAddendum(std::int32_t tag, const char* title, const char* text, bool isDefault)
    {
        add("RGTRAADDENDUM", {{"RANTAG", tag}, {"RANTITLE", title}, {"RANTEXT", text}, {"RANDEFAULT", isDefault}});
    }
    std::int32_t storedAddendum(std::int32_t raTag)
    {
        for (const auto& r : rows("RGTRALIST"))
            if (r["RGTRATAG"].toLong() == raTag) return r["RANTAG"].toLong();
        return -1;
    }
};

TEST_F(RentalAgreementPrintTest, MonthsAndDaysArePricedAtTheRatesInForce)
{
    addAgreement(100, "RA100");
    addLine(100, 1, 10, 8, 2, 0, 3);   // customer rates of EX100: daily 200, monthly 2500
    const Document& doc = printAgreement(100);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("Months"));
    EXPECT_TRUE(t.contains("Days"));
    EXPECT_FALSE(t.contains("Weeks"));
    EXPECT_TRUE(t.contains("24 hr"));
    EXPECT_EQ(t.count("5,600.00"), 2);   // the subtotal and the agreement total
    EXPECT_TRUE(t.contains("Rental Agreement Total:"));
    EXPECT_TRUE(t.contains("Customer Approval"));
    EXPECT_TRUE(t.contains("Springfield, IL  62701"));
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    // The Quantity column stands 4700 in from the left margin.
    const auto* quantity = findText(doc, 0, "2");
    ASSERT_NE(quantity, nullptr);
    EXPECT_GT(quantity->x, 500 + 4700);
    EXPECT_LT(quantity->x, 500 + 4700 + 1200);
}

TEST_F(RentalAgreementPrintTest, NoRateRowPrintsNoRatesAndAChangedTagWarns)
{
    addAgreement(100, "RA100");
    addLine(100, 1, 12, 0, 0, 0, 4);   // EX300 has no rates and none was stored: no warning
    addLine(100, 2, 11, 6, 0, 1, 0);   // EX200 priced from its default row, unchanged
    addLine(100, 3, 10, 5, 1, 0, 0);   // EX100 now has a customer row (8): warns
    d.answer(rt::ui::vbOK, "Warning",
             "Rates Have Changed Since R/A Detail Was Last Entered/Edited. \r\n\r\n"
             "Rental Agreement Line Items Need to be Refreshed.");
    const Document& doc = printAgreement(100);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("No Rates!"));
    EXPECT_TRUE(t.contains(".00"));
    EXPECT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(t.contains("3,000.00"));   // 500 + 2500
}

TEST_F(RentalAgreementPrintTest, AnAgreementWithoutLinesPrintsItsHeaderAndAZeroTotal)
{
    addAgreement(100, "RA100");
    const Document& doc = printAgreement(100);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = texts(doc, 0);
    EXPECT_TRUE(t.contains("Rental Agreement"));
    EXPECT_TRUE(t.contains(" RA100"));
    EXPECT_TRUE(t.contains("Rental Agreement Total:"));
    EXPECT_TRUE(t.contains(".00"));
}

TEST_F(RentalAgreementPrintTest, ABlockEndingAtThePageLimitPutsWhatFollowsUnderANewHeader)
{
    // The header leaves the first block at 3500; a block of one rate row takes 1625.
    addAgreement(100, "RA100");
    for (int n = 1; n <= 5; ++n) addLine(100, n, 11, 6, 0, 0, 1);
    EXPECT_EQ(printAgreement(100).pageCount(), 1);
    d.closeWindows();
    addLine(100, 6, 11, 6, 0, 0, 1);   // ends at 13250: the total goes on page 2
    const Document& doc = printAgreement(100);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 1).contains("Customer Approval"));
    EXPECT_TRUE(texts(doc, 1).contains("Rental Agreement Total:"));
    EXPECT_FALSE(texts(doc, 1).contains("Sub Total:"));
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
}

// ---- lease layout

TEST_F(RentalAgreementPrintTest, LeaseRowsFillPageOneThenContinuationPagesOfTwentyOne)
{
    setMethod(2);
    const struct {
        int lines;
        int pages;   // the addendum page included
    } cases[] = {{6, 2}, {7, 3}, {27, 3}, {28, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::int32_t raTag = 1000 + c.lines;
        addAgreement(raTag, "LA1");
        for (int n = 1; n <= c.lines; ++n) addLine(raTag, raTag * 100 + n, 11, 6);
        const Document& doc = printAgreement(raTag);
        EXPECT_EQ(doc.pageCount(), c.pages);
        if (c.pages > 2) EXPECT_TRUE(texts(doc, 1).contains("Equipment Lease Agreement - Continued"));
        d.closeWindows();
    }
}

TEST_F(RentalAgreementPrintTest, LeaseFirstPageCarriesTheContractTextAndWritingLines)
{
    setMethod(2);
    addAgreement(100, "LA100");
    addLine(100, 1, 10, 8);
    const Document& doc = printAgreement(100);
    const QString page1 = joined(doc, 0);
    EXPECT_TRUE(page1.contains("is entered into this 05 day of March, 2024 between Seven Paving, hereinafter "
                               "called LESSEE, and Acme Builders, hereinafter called LESSOR."))
        << page1.toStdString();
    // Blank notes are 306 underscores under "Additional Notes:" (Y 10290), above the closing text.
    const auto* notes = findText(doc, 0, "Additional Notes:");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->y, 10290);
    EXPECT_EQ(textsBetween(doc, 0, 10291, 12000).join(QString()).count(u'_'), 306);
    // A blank equipment yard is 39 underscores in the lease paragraph.
    EXPECT_EQ(textsBetween(doc, 0, 4300, 7000).join(QString()).count(u'_'), 39);
    const auto* title = findText(doc, 0, "List of Equipment");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y, 7400);
    EXPECT_TRUE(texts(doc, 0).contains("2,500.00"));   // the monthly customer rate
    EXPECT_TRUE(texts(doc, 0).contains("LESSEE"));
}

TEST_F(RentalAgreementPrintTest, LeaseDateOfAnotherCenturyPrintsItsOwnYear)
{
    setMethod(2);
    addAgreement(100, "LA100", "12/31/1999", {{"EQUIPMENTYARD", "Joliet"}, {"NOTES", "Call before delivery."}});
    const Document& doc = printAgreement(100);
    const QString page1 = joined(doc, 0);
    EXPECT_TRUE(page1.contains("this 31 day of December, 1999 between")) << page1.toStdString();
    EXPECT_TRUE(page1.contains("equipment yard in Joliet, in good"));
    EXPECT_TRUE(page1.contains("Call before delivery."));
    EXPECT_TRUE(texts(doc, 0).contains("No Items Found"));
}

TEST_F(RentalAgreementPrintTest, AnAgreementWithoutAddendumTakesTheDefaultAndKeepsIt)
{
    setMethod(2);
    addAddendum(1, "Weather Terms", "Rain days are billed.", false);
    addAddendum(2, "  Fuel Terms ", "Fuel is extra.\r\nReturn full.", true);
    addAgreement(100, "LA100");
    const Document& doc = printAgreement(100);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 1).contains("Fuel Terms"));
    EXPECT_TRUE(texts(doc, 1).contains("Return full."));
    EXPECT_EQ(storedAddendum(100), 2);
    d.closeWindows();

    // Another default since: the agreement keeps its own text.
    auto ws = rt::db::Workspace::create("wksEDIT");
    auto rs = ws.openDatabase(siteFile()).openRecordset("RGTRAADDENDUM");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        rs["RANDEFAULT"].setValue(rs["RANTAG"].value().toLong() == 1);
        rs.update();
    }
    ws.close();
    const Document& again = printAgreement(100);
    EXPECT_TRUE(texts(again, 1).contains("Fuel Terms"));
    EXPECT_EQ(storedAddendum(100), 2);
    EXPECT_TRUE(pdfText(*w->reportControl()).contains("Fuel is extra."));
}

// The default addendum is kept on the agreement over what the print read of it only: a text
// another user gave the agreement while it printed stays theirs, and the addendum page shows it.
TEST_F(RentalAgreementPrintTest, AnAddendumAnotherUserGaveTheAgreementWhileItPrintedStaysTheirs)
{
    setMethod(2);
    addAddendum(1, "Weather Terms", "Rain days are billed.", false);
    addAddendum(2, "Fuel Terms", "Fuel is extra.", true);
    addAgreement(100, "LA100");
    addLine(100, 10001, 11, 6);
    d.onDoEvents([this](int count) {
        if (count == 1)
            rt::test::OtherUser(siteFile())
                .change("RGTRALIST", rt::test::RowAt::where("RGTRATAG", Value::longValue(100)), "RANTAG",
                        Value::longValue(1));
    });
    const Document& doc = printAgreement(100);
    d.onDoEvents({});
    EXPECT_EQ(storedAddendum(100), 1);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 1).contains("Weather Terms"));
}

TEST_F(RentalAgreementPrintTest, WithoutAnyDefaultTheAddendumPageSaysSoAndNothingIsStamped)
{
    setMethod(2);
    addAgreement(100, "LA100");
    const Document& doc = printAgreement(100);
    const QString page2 = joined(doc, 1);
    EXPECT_TRUE(page2.contains("Cannot Find R/A Addendum Text"));
    EXPECT_TRUE(page2.contains("R/A Addendum Text has NOT Been Entered or the Default Selection has NOT Been Set."));
    EXPECT_EQ(storedAddendum(100), 0);
    // The layout leaves the top margin as it found it.
    EXPECT_EQ(w->reportControl()->MarginTop(), 700);
}

// ---- runs of the print window

TEST_F(RentalAgreementPrintTest, TaggedAgreementsPrintEachOnItsOwnPageAndAGoneOneIsReportedOnce)
{
    addAgreement(100, "RA100");
    addAgreement(101, "RA101");
    tag("RA ", 100);
    tag("RA ", 101);
    tag("RA ", 102);   // deleted since it was tagged
    d.answer(rt::ui::vbOK, "Index Error", "Cannot Find Tagged Rental Agreement. Index File is Corrupt.");
    const Document& doc = print(" ");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 0).contains(" RA100"));
    EXPECT_TRUE(texts(doc, 1).contains(" RA101"));
    EXPECT_EQ(d.boxes().size(), 1);
}

TEST_F(RentalAgreementPrintTest, ThePrintBufferPrintsItsAgreementsAndPassesOverGoneOnes)
{
    addAgreement(100, "RA100");
    addAgreement(101, "RA101");
    for (auto [tag, number] : {std::pair{101, "RA101"}, {100, "RA100"}, {555, "RA555"}})
        rt::test::addRow(userDb(), "RGTRAPRINTBUF", {{"RGTRATAG", tag}, {"RGTRANO", number}});
    const Document& doc = print("PRINT BUFFER");
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(texts(doc, 0).contains(" RA100"));
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(RentalAgreementPrintTest, TheOpenerPrintsTheTaggedOnesOverTheCurrentOneAndNothingWithNeither)
{
    addAgreement(100, "RA100");
    addAgreement(101, "RA101");
    EXPECT_EQ(openRentalAgreementPrint(site, user, 1, " "), nullptr);
    tag("RA ", 101);
    frmRGTRA04* opened = openRentalAgreementPrint(site, user, 1, bookmarkOf("RGTRALIST", "RGTRATAG", 100));
    ASSERT_NE(opened, nullptr);
    const Document& doc = opened->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc, 0).contains(" RA101"));
    EXPECT_EQ(rt::test::rowsOf(userDb(), "TAGLIST").size(), 1);   // the tags stay
}

TEST_F(RentalAgreementPrintTest, AFinishedPreviewPrintsOnPAndSwallowsTheKey)
{
    addAgreement(100, "RA100");
    printAgreement(100);
    d.answerPrint(false);
    d.key('P');
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
}

TEST_F(RentalAgreementPrintTest, TheAgreementListsPrintOpensThePrintOfTheCurrentAgreement)
{
    addAgreement(100, "RA100");
    frmRGTRA01 list;
    showList(list);
    d.key(rt::ui::vbKeyUp);   // from the add row to the agreement
    d.click("cmdPrint");
    auto* shown = d.shown<frmRGTRA04>();
    ASSERT_NE(shown, nullptr);
    const Document& doc = shown->reportControl()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(texts(doc, 0).contains(" RA100"));
}

TEST_F(RentalAgreementPrintTest, AnAgreementThatIsGoneFailsTheLoadAndExitClosesAtOnce)
{
    addAgreement(100, "RA100");
    const QString bookmark = bookmarkOf("RGTRALIST", "RGTRATAG", 100);
    auto ws = rt::db::Workspace::create("wksDEL");
    auto rs = ws.openDatabase(siteFile()).openRecordset("RGTRALIST");
    rs.setBookmark(bookmark);
    rs.remove();
    ws.close();
    d.answer(rt::ui::vbOK, "Error Displaying Form");
    print(bookmark);
    EXPECT_FALSE(d.visible("cmdBegin"));
    EXPECT_TRUE(d.visible("CmdExit"));
    d.click("CmdExit");
    EXPECT_FALSE(w->isLoaded());
}

}   // namespace
