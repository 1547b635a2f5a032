// The invoice windows driven as a user would: the invoice list's Add offer and number checks, its
// batch status change; the agreements of an invoice by number and their subtotal; a credit's date
// and amount, and the total written when the window closes.

#include "agreementwindows_fixture.h"

#include "rental/frmRGTRAI01.h"
#include "rental/frmRGTRAI02.h"
#include "rental/frmRGTRAI03.h"
#include "rental/frmRGTRAI07.h"
#include "rental/frmRGTRAI08.h"
#include "support/lockinjector.h"
#include "support/numberbox.h"
#include "support/othertool.h"
#include "support/otheruser.h"
#include "platform/ui/geometry.h"
#include "platform/ui/textfit.h"

#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace rentaltest {
namespace {

using namespace rt::ui;

// Puts two invoices of one customer for March 2024 into the site, 1000 under tag 1 and 1045 under
// tag 2, and opens the invoice windows on them the way their callers do. A test drives the open
// window through d and then reads the tables, so it sees what was stored and not just what is
// shown. Answers to boxes and handlers for modal windows have to be queued before the key or click
// that brings them up. The invoice total is written when a window is unloaded, so tests of it call
// unload() first.
class InvoiceWindowsTest : public AgreementWindowsTest {
protected:
    void SetUp() override
    {
        AgreementWindowsTest::SetUp();
        siteSetting("RGTRANOSIZE", Value::integer(5));
        // The period is stored twice, as shown and as year, month, day (20240301), in which text
        // order is date order. The tests that price lines use this invoice; the second has no
        // LSTART and LSTOP.
        add("RGTRAIBLIST", {{"RGTRAITAG", 1},
                            {"INVNO", "1000"},
                            {"CONO", kCono},
                            {"JOBNO", kJobNo},
                            {"CUSTAG", kCusTag},
                            {"FDATE", "03/31/2024"},
                            {"FSTART", "03/01/2024"},
                            {"LSTART", "20240301"},
                            {"FSTOP", "03/31/2024"},
                            {"LSTOP", "20240331"}});
        // The higher number of the two: the list shows it on row 1, and Add offers it for the next
        // invoice.
        add("RGTRAIBLIST", {{"RGTRAITAG", 2},
                            {"INVNO", "1045"},
                            {"CONO", kCono},
                            {"JOBNO", kJobNo},
                            {"CUSTAG", kCusTag},
                            {"FSTART", "03/01/2024"},
                            {"FSTOP", "03/31/2024"}});
    }
    QString invoiceBookmark(std::int32_t tag)
    {
        // The seek needs its index chosen first, and a miss is not looked for, so the tag has to
        // be that of a stored invoice.
        auto rs = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"));
        rs.setIndex(QStringLiteral("RGTRAITAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(tag)});
        return rs.bookmark();
    }
    rt::test::RowMap invoiceRow(std::int32_t tag) const
    {
        for (const auto& row : rows("RGTRAIBLIST"))
            if (row.value("RGTRAITAG").toLong() == tag) return row;
        return {};
    }
    // Types over the whole text of a box, as a user who selects it first.
    void retype(const char* box, const QString& text)
    {
        // Taking the focus also makes the box left behind run its check, so the order of the
        // retype() calls decides which messages are up at a given point.
        d.focus(QLatin1String(box));
        d.get<QLineEdit>(QLatin1String(box))->selectAll();
        d.type(text);
    }
    // The agreement list of invoice `tag`, as the invoice list opens it.
    std::unique_ptr<frmRGTRAI02> openInvoiceAgreements(std::int32_t tag)
    {
        // The window is handed its invoice by bookmark, not by tag. The caller owns it and keeps
        // it alive for as long as d is used on it.
        auto w = std::make_unique<frmRGTRAI02>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = "tester";
        w->strRGTRAIBookmark = invoiceBookmark(tag);
        d.show(*w);
        return w;
    }
    // The line detail of the first agreement row, as the invoice's agreement list opens it.
    std::unique_ptr<frmRGTRAI03> openLineDetail()
    {
        auto w = std::make_unique<frmRGTRAI03>();
        w->strDATAPATH = site;
        w->strUSERNAME = "tester";
        auto rs = rgt.openRecordset(QStringLiteral("RGTRAIDLIST"));
        // Takes the table's first row, so a test stores one agreement row before it opens the
        // window; an empty table has no row to bookmark.
        rs.moveFirst();
        w->strRGTRAIDBookmark = rs.bookmark();
        d.show(*w);
        return w;
    }
    // Leaves the box being typed into, so that its check runs.
    void leave(const char* next) { d.focus(QLatin1String(next)); }
    // The credits of invoice 1, shown as the register opens them.
    std::unique_ptr<frmRGTRAI07> openCredits()
    {
        auto w = std::make_unique<frmRGTRAI07>();
        w->strDATAPATH = site;
        w->strUSERNAME = "tester";
        w->lngRGTRAITAG = 1;
        d.show(*w);
        return w;
    }
};

TEST_F(InvoiceWindowsTest, AgreementNumbersAreReadAsWholeNumbersOfTheInvoicesCustomer)
{
    agreement(45, "45");
    agreement(12, "12");
    agreement(14, "14");
    // 50 belongs to customer 9, not to the invoice's customer, so its number is found and then
    // refused.
    agreement(50, "50", {{"CUSTAG", 9}});
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    // Fractions are rounded with halves to the even number: 45.2 gives 45, 12.5 gives 12 and 13.5
    // gives 14, so agreements 12 and 14 exist and 13 does not. ABC reads as 0, which no agreement
    // here has. The number is shown right-justified in seven places.
    const struct {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"45", "     45", ""},
        {"0045", "     45", ""},
        {"45.2", "     45", ""},
        {"12.5", "     12", ""},
        {"13.5", "     14", ""},
        {"ABC", "      0", "Cannot Find Rental Agreement Number:       0."},
        {"50", "     50", "Rental Agreement Number Found, Wrong Customer."},
    };
    // The row stays in add mode and each case types over the one before. The message of 50 must
    // stand alone, without the one left by ABC.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        retype("txtRGTRANO", QString::fromLatin1(c.typed));
        // Moving the focus runs the check without saving, so nothing is stored for the next case
        // to collide with.
        leave("cmdUpdate");
        EXPECT_EQ(d.text(QStringLiteral("txtRGTRANO")), QString::fromLatin1(c.shown));
        EXPECT_EQ(errors()->ErrorList().trimmed(), QString::fromLatin1(c.message));
    }
}

TEST_F(InvoiceWindowsTest, AnAgreementPutOnTheInvoiceStoresTheSumOfItsLinesInThePeriod)
{
    agreement(45, "45");
    // 24-hour and 12-hour day of equipment 11: 100.00 and 50.00.
    add("RGTRADLIST", {{"RGTRATAG", 45},
                       {"RGTRADTAG", 451},
                       {"EQTAG", 11},
                       {"RATYPE", "24"},
                       {"FSTART", "03/05/2024"},
                       {"LSTART", "20240305"},
                       {"FSTOP", "03/05/2024"},
                       {"LSTOP", "20240305"}});
    add("RGTRADLIST", {{"RGTRATAG", 45},
                       {"RGTRADTAG", 452},
                       {"EQTAG", 11},
                       {"RATYPE", "12"},
                       {"FSTART", "03/06/2024"},
                       {"LSTART", "20240306"},
                       {"FSTOP", "03/06/2024"},
                       {"LSTOP", "20240306"}});
    // Both days lie inside March, so both lines are billed: 100.00 + 50.00 = 150.00.
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    d.click(QStringLiteral("cmdUpdate"));
    const auto detail = rows("RGTRAIDLIST");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_DOUBLE_EQ(detail[0].value("INVAMOUNT").toDouble(), 150.0);
    EXPECT_EQ(d.text(QStringLiteral("lblINVAMOUNT"), 0), QStringLiteral("150.00 "));
    EXPECT_EQ(rows("RGTRAILLIST").size(), 2);
    // The save also marks the agreement itself with the invoice's tag; 0 would mean that it is not
    // invoiced.
    for (const auto& row : rows("RGTRALIST"))
        if (row.value("RGTRATAG").toLong() == 45) EXPECT_EQ(row.value("RGTRAITAG").toLong(), 1);
    // Closing writes the invoice total, also with a row in edit.
    d.key(vbKeyA);
    w->unload();
    EXPECT_DOUBLE_EQ(invoiceRow(1).value("AMOUNT").toDouble(), 150.0);
}

// Another user puts the same agreement on the invoice after this user's check passed, just before
// the row is written: the index lets an invoice hold it twice, so the check holds inside the save.
TEST_F(InvoiceWindowsTest, AnAgreementAnotherUserPutOnTheInvoiceJustBeforeIsRefusedInTheChecksWords)
{
    agreement(45, "45");
    // The counter starts at 500, away from the 900 the other user stores, so the surviving row
    // tells by its tag whose it is.
    add("RGTTAGS", {{"RGTRAIDTAG", 500}});
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    // The early check has to pass first; the empty error list proves that the refusal further down
    // comes from the save.
    leave("cmdUpdate");
    EXPECT_TRUE(errors()->ErrorList().trimmed().isEmpty());
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(siteFile());
    // transaction 1 draws this user's row tag from the counter, transaction 2 is the save
    other.beforeTransaction(injector, 2, [&] {
        other.add("RGTRAIDLIST", {{"RGTRAITAG", 1}, {"RGTRAIDTAG", 900}, {"RGTRATAG", 45}});
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nRental Agreement Number is Already in List."));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    // Nothing pending means that the queued box did come up, with that title and text.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), QStringLiteral("txtRGTRANO"));
    EXPECT_EQ(d.text(QStringLiteral("txtRGTRANO")).trimmed(), QStringLiteral("45"));
    // Tag 900 is theirs: no row of this user is left, and no line was priced for one.
    const auto detail = rows("RGTRAIDLIST");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail[0].value("RGTRAIDTAG").toLong(), 900);
    EXPECT_TRUE(rows("RGTRAILLIST").isEmpty());
}

// The agreement the check found, deleted or moved to another customer by another user just before
// the save: refused in the check's words, nothing stored, the typing kept.
struct AgreementMeanwhile {
    // Also the last part of the test's name, so it has to be unique among the cases and free of
    // blanks.
    const char* name;
    // Runs between the check and the save, as the other user.
    std::function<void(const rt::test::OtherUser&)> act;
    const char* words;
};
// GoogleTest finds this by the type of its argument and prints the name for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const AgreementMeanwhile& c, std::ostream* os) { *os << c.name; }

// Joins the invoice fixture with the cases. SetUp() runs anew for each of them, and the test body
// stores agreement 45 again.
class AgreementChangedMeanwhile : public InvoiceWindowsTest, public ::testing::WithParamInterface<AgreementMeanwhile> {};

TEST_P(AgreementChangedMeanwhile, IsRefusedInTheChecksWords)
{
    const AgreementMeanwhile& c = GetParam();
    agreement(45, "45");
    add("RGTTAGS", {{"RGTRAIDTAG", 500}});
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    leave("cmdUpdate");
    EXPECT_TRUE(errors()->ErrorList().trimmed().isEmpty());
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(siteFile());
    // transaction 1 draws this user's row tag from the counter, transaction 2 is the save
    other.beforeTransaction(injector, 2, [&] { c.act(other); });
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.words));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), QStringLiteral("txtRGTRANO"));
    EXPECT_EQ(d.text(QStringLiteral("txtRGTRANO")).trimmed(), QStringLiteral("45"));
    EXPECT_TRUE(rows("RGTRAIDLIST").isEmpty());
    EXPECT_TRUE(rows("RGTRAILLIST").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Invoice, AgreementChangedMeanwhile,
    ::testing::Values(
        AgreementMeanwhile{"Deleted",
                           [](const rt::test::OtherUser& o) {
                               o.remove("RGTRALIST", rt::test::RowAt::key("RGTRATAG", rt::db::Value::longValue(45)));
                           },
                           "Cannot Find Rental Agreement Number:      45."},
        AgreementMeanwhile{"MovedToAnotherCustomer",
                           [](const rt::test::OtherUser& o) {
                               // Customer 9 is not the invoice's, so the agreement is still found
                               // and the customer check refuses it.
                               o.change("RGTRALIST", rt::test::RowAt::key("RGTRATAG", rt::db::Value::longValue(45)),
                                        "CUSTAG", rt::db::Value::longValue(9));
                           },
                           "Rental Agreement Number Found, Wrong Customer."}),
    [](const ::testing::TestParamInfo<AgreementMeanwhile>& info) { return std::string(info.param.name); });

// An Update with nothing typed prices the agreement's lines again, as they stand now, and leaves the
// row's stamp alone.
TEST_F(InvoiceWindowsTest, AnUpdateWithNothingTypedPricesTheLinesAgainAndStampsNothing)
{
    agreement(45, "45");
    add("RGTRADLIST", {{"RGTRATAG", 45},
                       {"RGTRADTAG", 451},
                       {"EQTAG", 11},
                       {"RATYPE", "24"},
                       {"FSTART", "03/05/2024"},
                       {"LSTART", "20240305"},
                       {"FSTOP", "03/05/2024"},
                       {"LSTOP", "20240305"}});
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    d.click(QStringLiteral("cmdUpdate"));
    // One line so far, at 100.00; the day added next must raise it to two.
    ASSERT_EQ(rows("RGTRAILLIST").size(), 1);
    // A day more on the agreement since, and the row's stamp as another session left it.
    add("RGTRADLIST", {{"RGTRATAG", 45},
                       {"RGTRADTAG", 452},
                       {"EQTAG", 11},
                       {"RATYPE", "12"},
                       {"FSTART", "03/06/2024"},
                       {"LSTART", "20240306"},
                       {"FSTOP", "03/06/2024"},
                       {"LSTOP", "20240306"}});
    // E edits the stored row. Update replaces its lines rather than adding to them: 2 lines
    // afterwards, not 3, and 100.00 + 50.00 = 150.00.
    d.key(vbKeyE);
    d.click(QStringLiteral("cmdUpdate"));
    const auto detail = rows("RGTRAIDLIST");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 2);
    EXPECT_DOUBLE_EQ(detail[0].value("INVAMOUNT").toDouble(), 150.0);
    // The empty name shows that pricing the lines again does not count as an edit by this user.
    EXPECT_EQ(detail[0].value("EDITNAME").toString().trimmed(), QString());
}

TEST_F(InvoiceWindowsTest, AnAgreementWhoseInvoiceRowFailsAtItsTotalLeavesNoHalfMadeInvoice)
{
    agreement(45, "45");
    add("RGTRADLIST", {{"RGTRATAG", 45},
                       {"RGTRADTAG", 451},
                       {"EQTAG", 11},
                       {"RATYPE", "24"},
                       {"FSTART", "03/05/2024"},
                       {"LSTART", "20240305"},
                       {"FSTOP", "03/05/2024"},
                       {"LSTOP", "20240305"}});
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    // The failure at write 8 comes after seven writes have gone through, so a save that was not
    // one transaction would leave a row and a line behind without a total.
    rt::test::LockInjector lock;
    // The row's tag (1), the row (2), the agreement's mark (3), the row's stamp (4), the line's tag
    // (5), the line (6) and its stamp (7) are written; the row's total (8) fails.
    lock.failBeforeWrite(rgt.name(), 8);
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_NE(d.lastBox().text.indexOf(QStringLiteral("3218")), -1) << d.lastBox().text.toStdString();
    // The row, its line and the agreement's mark have to be undone together.
    EXPECT_TRUE(rows("RGTRAIDLIST").isEmpty());
    EXPECT_TRUE(rows("RGTRAILLIST").isEmpty());
    for (const auto& row : rows("RGTRALIST"))
        if (row.value("RGTRATAG").toLong() == 45) EXPECT_EQ(row.value("RGTRAITAG").toLong(), 0);
    // The window stays in add mode with the number still typed, so a second Update is enough. The
    // injected failure strikes once.
    EXPECT_EQ(w->editMode(), RecordMode::Add);

    d.click(QStringLiteral("cmdUpdate"));
    const auto detail = rows("RGTRAIDLIST");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_DOUBLE_EQ(detail[0].value("INVAMOUNT").toDouble(), 100.0);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 1);
    EXPECT_EQ(w->editMode(), RecordMode::View);

    // A delete that fails at its last write keeps the row, its lines and the agreement's mark.
    d.key(vbKeyUp);
    lock.failBeforeWrite(rgt.name(), 3);   // the mark (1), the line (2), the row (3)
    d.answer(vbOK, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTRAIDLIST").size(), 1);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 1);
    for (const auto& row : rows("RGTRALIST"))
        if (row.value("RGTRATAG").toLong() == 45) EXPECT_EQ(row.value("RGTRAITAG").toLong(), 1);
    w->unload();
}

TEST_F(InvoiceWindowsTest, CreditDatesAreNormalisedAndAmountsReadPastTheirCommas)
{
    auto w = openCredits();
    d.key(vbKeyA);
    // Invoice 1 has 03/31/2024 both as its own date and as the end of its period, so this check
    // does not tell which of the two is offered.
    EXPECT_EQ(d.text(QStringLiteral("txtFDATE")), QStringLiteral("03/31/2024"));
    // February 2024 has 29 days, so a date of the right shape is refused for its day.
    retype("txtFDATE", QStringLiteral("02/30/2024"));
    leave("txtITEMDESC");
    EXPECT_EQ(errors()->ErrorList().trimmed(), QStringLiteral("Invalid Date: 02/30/2024"));
    // Month before day, and a two-digit year: 2/3/24 becomes 02/03/2024, and 20240203 in LDATE.
    retype("txtFDATE", QStringLiteral("2/3/24"));
    retype("txtITEMDESC", QStringLiteral("Returned early"));
    retype("txtAMOUNT", QStringLiteral("1,250.00"));
    d.click(QStringLiteral("cmdUpdate"));
    const auto credits = rows("RGTRAICLIST");
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0].value("FDATE").toString(), QStringLiteral("02/03/2024"));
    EXPECT_EQ(credits[0].value("LDATE").toString(), QStringLiteral("20240203"));
    EXPECT_DOUBLE_EQ(credits[0].value("AMOUNT").toDouble(), 1250.0);
    EXPECT_EQ(d.text(QStringLiteral("lblAMOUNT"), 0), QStringLiteral("1,250.00 "));
    EXPECT_NE(credits[0].value("RGTRAICTAG").toLong(), 0);
    w->unload();
    // No agreement or charge stands against the credit, which is stored positive and subtracted: 0
    // - 1250 = -1250.
    EXPECT_DOUBLE_EQ(invoiceRow(1).value("AMOUNT").toDouble(), -1250.0);
}

TEST_F(InvoiceWindowsTest, LettersInACreditAmountAreRefusedAndNothingIsWritten)
{
    auto w = openCredits();
    d.key(vbKeyA);
    // With a description typed, the amount is the one thing left to refuse.
    retype("txtITEMDESC", QStringLiteral("Returned early"));
    rt::test::expectNumberRefused(d, {"txtAMOUNT", "12x"}, QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(rows("RGTRAICLIST").isEmpty());
    w->unload();
}

TEST_F(InvoiceWindowsTest, AnEmptyGridShowsOnItsNextReReadTheRowsAnotherWindowAdded)
{
    auto w = std::make_unique<frmRGTRAI08>();
    w->strDATAPATH = site;
    w->strUSERNAME = "tester";
    w->lngRGTRAITAG = 1;
    d.show(*w);
    // The } marks the current row. In an empty grid it stands on blank row 0; with one item stored
    // it moves to row 1.
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 0), QStringLiteral("}"));
    add("RGTRAIOLIST",
        {{"RGTRAITAG", 1}, {"RGTRAIOTAG", 3}, {"FDATE", "03/02/2024"}, {"ITEMDESC", "Delivery"}, {"AMOUNT", 0.125}});
    // Another window comes to the front and goes again.
    auto other = std::make_unique<frmRGTRAI07>();
    // The second window is on invoice 2, so that closing it does not touch the total of invoice 1.
    // Activating the first window afterwards is what makes it read its rows again, so that call
    // has to come last.
    other->strDATAPATH = site;
    other->lngRGTRAITAG = 2;
    d.show(*other);
    other->unload();
    d.settle();
    w->activate();
    EXPECT_EQ(d.text(QStringLiteral("lblITEMDESC"), 0), QStringLiteral(" Delivery"));
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 1), QStringLiteral("}"));
    // a row blank until now shows its marker in the symbol font
    EXPECT_EQ(rt::ui::fontName(d.find(QStringLiteral("lblRowStart"), 1)), QStringLiteral("Wingdings 3"));
    // R deletes an item; D does nothing here.
    d.key(vbKeyD);
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Credit Item?"));
    d.key(vbKeyUp);
    d.key(vbKeyR);
    EXPECT_TRUE(rows("RGTRAIOLIST").isEmpty());
    w->unload();
    // The 0.125 went with the item, so the total written at closing is 0.
    EXPECT_DOUBLE_EQ(invoiceRow(1).value("AMOUNT").toDouble(), 0.0);
}

TEST_F(InvoiceWindowsTest, TheLineDetailWritesTheSubtotalAndTheInvoiceTotalWhenItCloses)
{
    // The agreement already bears the invoice's mark, and the row's 150.00 is the sum of the two
    // lines, as a finished save leaves them.
    agreement(45, "45", {{"RGTRAITAG", 1}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 10}, {"RGTRAITAG", 1}, {"RGTRATAG", 45}, {"INVAMOUNT", 150.0}});
    add("RGTRAILLIST", {{"RGTRAILTAG", 101}, {"RGTRAIDTAG", 10}, {"EQTAG", 11}, {"AMOUNT", 100.0}});
    add("RGTRAILLIST", {{"RGTRAILTAG", 102}, {"RGTRAIDTAG", 10}, {"EQTAG", 11}, {"AMOUNT", 50.0}});
    auto w = openLineDetail();
    EXPECT_EQ(d.text(QStringLiteral("lblRGTRANO")), QStringLiteral("45"));
    EXPECT_EQ(d.text(QStringLiteral("lblEQNO"), 0), QStringLiteral(" EX200"));
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Rental Agreement Item?"));
    // D takes the line the window opens on, the first, worth 100.00; 150.00 - 100.00 = 50.00
    // remains.
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 1);
    // Closing writes both figures, the agreement row's INVAMOUNT and the invoice's AMOUNT, which
    // was not set until now.
    w->unload();
    EXPECT_DOUBLE_EQ(rows("RGTRAIDLIST").value(0).value("INVAMOUNT").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(invoiceRow(1).value("AMOUNT").toDouble(), 50.0);
}

// Another user reprices a line while the question to delete it is up: the delete is refused,
// naming what they changed, and the line stays as they left it.
TEST_F(InvoiceWindowsTest, TheLineDetailDeletesOnlyTheLineAsItShowedIt)
{
    agreement(45, "45", {{"RGTRAITAG", 1}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 10}, {"RGTRAITAG", 1}, {"RGTRATAG", 45}, {"INVAMOUNT", 150.0}});
    add("RGTRAILLIST", {{"RGTRAILTAG", 101}, {"RGTRAIDTAG", 10}, {"EQTAG", 11}, {"AMOUNT", 100.0}});
    add("RGTRAILLIST", {{"RGTRAILTAG", 102}, {"RGTRAIDTAG", 10}, {"EQTAG", 11}, {"AMOUNT", 50.0}});
    auto w = openLineDetail();
    EXPECT_EQ(d.text(QStringLiteral("lblAMOUNT"), 0).trimmed(), QStringLiteral("100.00"));
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Rental Agreement Item?"));
    // The change runs while the question is on screen, after the window has read the line at
    // 100.00 and before it deletes.
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] {
        // In the key, 10 is the tag of the agreement row and 101 the line's own.
        rt::test::OtherUser(siteFile())
            .change(QStringLiteral("RGTRAILLIST"),
                    rt::test::RowAt::key(QStringLiteral("RGTRAILLIST"), {Value::longValue(10), Value::longValue(101)}),
                    QStringLiteral("AMOUNT"), Value(120.0));
    });
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click(QStringLiteral("CmdDelete"));
    EXPECT_EQ(d.pending(), 0);
    // The message names the line by equipment and agreement, and the changed field by its label
    // and not its column name, so the user can tell what happened.
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("The invoice line of EX200 for rental agreement 45 was "
                                                           "changed by another user")))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Amount."))) << d.lastBox().text.toStdString();
    EXPECT_EQ(rows("RGTRAILLIST").size(), 2);
    // The grid has been read again and shows their price, so a second delete would concern the
    // line as it now is.
    EXPECT_EQ(d.text(QStringLiteral("lblAMOUNT"), 0).trimmed(), QStringLiteral("120.00"));
    w->unload();
}

// Another user changes the invoice while its agreements or an agreement's lines are open: the
// lines are priced for the invoice as it stands when they are written, and an agreement of
// another customer than the invoice's now is not put on it.
struct InvoiceChange {
    const char* name;
    QList<QPair<const char*, Value>> theirs;   // what the other user stores in invoice 1
    const char* refusal;                       // the box the save ends with (null: it saves)
    double subtotal;                           // the agreement's row after it
    const char* start;                         // the invoice's start the window shows then
};

void PrintTo(const InvoiceChange& c, std::ostream* os)
{
    *os << c.name;
}

// Stores an agreement that is not yet on the invoice. Its two days differ in price, so the
// subtotal tells which were billed: 150.00 for both, 100.00 for the 5th alone, 50.00 for the 6th
// alone.
class InvoiceAgreementTest : public InvoiceWindowsTest {
protected:
    // Agreement 45 with a 24-hour day on 03/05 (100.00) and a 12-hour day on 03/06 (50.00).
    void SetUp() override
    {
        InvoiceWindowsTest::SetUp();
        agreement(45, "45");
        add("RGTRADLIST",
            {{"RGTRATAG", 45},
             {"RGTRADTAG", 451},
             {"EQTAG", 11},
             {"RATYPE", "24"},
             {"FSTART", "03/05/2024"},
             {"LSTART", "20240305"},
             {"FSTOP", "03/05/2024"},
             {"LSTOP", "20240305"}});
        add("RGTRADLIST",
            {{"RGTRATAG", 45},
             {"RGTRADTAG", 452},
             {"EQTAG", 11},
             {"RATYPE", "12"},
             {"FSTART", "03/06/2024"},
             {"LSTART", "20240306"},
             {"FSTOP", "03/06/2024"},
             {"LSTOP", "20240306"}});
    }
    void theyChangeTheInvoice(const QList<QPair<const char*, Value>>& theirs)
    {
        // The fields go to the database in one change, so that FSTART and LSTART, the same date in
        // two forms, do not part.
        rt::test::Row values;
        for (const auto& [field, value] : theirs) values.append({QLatin1String(field), value});
        rt::test::OtherUser(siteFile())
            .change(QStringLiteral("RGTRAIBLIST"),
                    rt::test::RowAt::key(QStringLiteral("RGTRAITAG"), Value::longValue(1)), values);
    }
};

// One test body serves both outcomes: a case whose refusal is null has to save, and one with a
// refusal has to store nothing.
class InvoiceChangedMeanwhile : public InvoiceAgreementTest, public ::testing::WithParamInterface<InvoiceChange> {};

TEST_P(InvoiceChangedMeanwhile, AnAgreementPutOnTheInvoiceIsPricedForTheInvoiceAsItStandsNow)
{
    const InvoiceChange& c = GetParam();
    auto w = openInvoiceAgreements(1);
    d.key(vbKeyA);
    retype("txtRGTRANO", QStringLiteral("45"));
    // The check runs while the invoice is still unchanged. The other user's change comes after it,
    // which leaves it to the save to notice.
    leave("cmdUpdate");
    theyChangeTheInvoice(c.theirs);
    // in the check's box and words, not the engine's
    if (c.refusal) d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    if (c.refusal) {
        EXPECT_TRUE(d.lastBox().text.contains(QLatin1String(c.refusal))) << d.lastBox().text.toStdString();
        EXPECT_TRUE(rows("RGTRAIDLIST").isEmpty());
        EXPECT_TRUE(rows("RGTRAILLIST").isEmpty());
        EXPECT_EQ(w->editMode(), RecordMode::Add);
        // The checks below are for a saved row. In a refused case there is none, and start is
        // null.
        return;
    }
    // A changed period is no conflict: the save goes through without a box and prices the lines
    // for the new start.
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const auto detail = rows("RGTRAIDLIST");
    ASSERT_EQ(detail.size(), 1);
    EXPECT_DOUBLE_EQ(detail[0].value("INVAMOUNT").toDouble(), c.subtotal);
    EXPECT_EQ(d.text(QStringLiteral("lblINVFSTART")), QLatin1String(c.start));
}

TEST_F(InvoiceAgreementTest, TheLineDetailRefreshesForTheInvoicePeriodAsItStandsNow)
{
    // The row starts at 0.00 without lines, so the 50.00 at the end has to come from the refresh.
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 10}, {"RGTRAITAG", 1}, {"RGTRATAG", 45}, {"INVAMOUNT", 0.0}});
    auto w = openLineDetail();
    EXPECT_EQ(d.text(QStringLiteral("lblINVFSTART")), QStringLiteral("03/01/2024"));
    theyChangeTheInvoice({{"FSTART", "03/06/2024"}, {"LSTART", "20240306"}});
    d.answer(vbOK, QStringLiteral("Confirm Refresh"));
    d.click(QStringLiteral("cmdRefresh"));
    d.settle();
    // One box means the question alone: the moved period is taken over without a warning.
    EXPECT_EQ(d.boxes().size(), 1) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text(QStringLiteral("lblINVFSTART")), QStringLiteral("03/06/2024"));
    w->unload();
    // the 24-hour day of 03/05 is before the period now
    EXPECT_DOUBLE_EQ(rows("RGTRAIDLIST").value(0).value("INVAMOUNT").toDouble(), 50.0);
}

// The first case moves the start to 03/06: the 100.00 of 03/05 falls out and 50.00 is left. The
// second gives the invoice to customer 9, while agreement 45 stays with the old customer.
const InvoiceChange kInvoiceChanges[] = {
    {"TheyMovedTheStartPastTheFirstDay", {{"FSTART", "03/06/2024"}, {"LSTART", "20240306"}}, nullptr, 50.0, "03/06/2024"},
    {"TheyGaveTheInvoiceAnotherCustomer",
     {{"CUSTAG", Value::longValue(9)}},
     "Rental Agreement Number Found, Wrong Customer.",
     0.0,
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Invoice, InvoiceChangedMeanwhile, ::testing::ValuesIn(kInvoiceChanges),
                         [](const ::testing::TestParamInfo<InvoiceChange>& info) { return std::string(info.param.name); });

// Opens the invoice list, which stands on the last invoice when none is remembered: 1045 on row 1,
// with 1000 above it on row 0. T tags the current invoice and goes down one row, so Home, T, T
// tags both, and T is followed by Up where a test goes on with the same invoice.
class InvoiceListTest : public InvoiceWindowsTest {
protected:
    // Kept in the fixture so that a test can close the list and open it again; openList() replaces
    // the former window.
    std::unique_ptr<frmRGTRAI01> list;
    void openList()
    {
        list = std::make_unique<frmRGTRAI01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = "tester";
        list->strMODULEID = "E";
        list->lngDBTAG = 1;
        d.show(*list);
    }
    // Add, and a new invoice typed: number AB12, customer C7, April 2024; not yet saved.
    void typeNewInvoice()
    {
        // The number is typed in lower case and stored as AB12. The last box is left by the Update
        // click, so its check runs then.
        d.key(vbKeyA);
        retype("txtINVNO", QStringLiteral("ab12"));
        retype("txtCUSNO", QStringLiteral("C7"));
        retype("txtFSTART", QStringLiteral("04/01/2024"));
        retype("txtFSTOP", QStringLiteral("04/30/2024"));
    }
};

TEST_F(InvoiceListTest, AddOffersTheLastInvoicesOwnNumberWhichIsADuplicate)
{
    openList();
    EXPECT_EQ(d.text(QStringLiteral("lblINVNO"), 1).trimmed(), QStringLiteral("1045"));
    // The number offered is the last one itself, 1045, and not the one after it, so an Update
    // straight away is refused as a duplicate.
    d.key(vbKeyA);
    EXPECT_EQ(d.text(QStringLiteral("txtINVNO")), QStringLiteral("1045"));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Duplicate Invoice Number Detected.")));
    // The refused row is still in add mode, and the corrected values go into the same boxes.
    retype("txtINVNO", QStringLiteral("ab12"));
    retype("txtCUSNO", QStringLiteral("C7"));
    retype("txtFSTART", QStringLiteral("04/01/2024"));
    retype("txtFSTOP", QStringLiteral("04/30/2024"));
    d.click(QStringLiteral("cmdUpdate"));
    bool found = false;
    for (const auto& row : rows("RGTRAIBLIST"))
        if (row.value("INVNO").toString().trimmed() == QStringLiteral("AB12")) {
            found = true;
            EXPECT_EQ(row.value("CUSTAG").toLong(), kCusTag);
            EXPECT_NE(row.value("RGTRAITAG").toLong(), 0);
        }
    EXPECT_TRUE(found);
}

// Another user deletes the company or the job of a new invoice after the save's own check found
// them, just before the invoice's stamps are written: the check's read holds the master database
// until the commit, so their delete waits and is refused, and the stored invoice names rows that
// are there. (The registers share the check and the reading of the master database.)
struct InvoiceRowGone {
    const char* name;
    const char* table;   // in "MAIN.mdb"
    // The key values have to follow the index: COLIST takes the company number, JOBLIST the
    // company number and then the job's.
    const char* index;
    QList<rt::db::Value> keys;
};
void PrintTo(const InvoiceRowGone& c, std::ostream* os) { *os << c.name; }

class InvoiceReferenceGoneAfterTheCheck : public InvoiceListTest, public ::testing::WithParamInterface<InvoiceRowGone> {};

TEST_P(InvoiceReferenceGoneAfterTheCheck, TheirDeleteWaitsForTheSave)
{
    const InvoiceRowGone& c = GetParam();
    add("RGTTAGS", {{"RGTRAITAG", 500}});
    openList();
    typeNewInvoice();
    // Company and job are typed so that the invoice names the very rows the other user tries to
    // delete.
    retype("txtCONO", QStringLiteral("1"));
    retype("txtJOBNO", QStringLiteral("100"));
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(file("MAIN.mdb"));
    const rt::test::RowAt theirs = rt::test::RowAt::key(QString::fromLatin1(c.index), c.keys);
    bool refused = false;
    // write 1 is the invoice tag, write 2 the invoice and the checks judged there, write 3 its stamps
    rt::test::OtherUser(siteFile()).beforeWrite(injector, 3, [&] {
        // Their error is caught inside the callback, since it would otherwise come up in the
        // middle of this user's save; the flag carries the result out.
        try {
            other.remove(QString::fromLatin1(c.table), theirs);
        } catch (const rt::db::Error&) {
            refused = true;
        }
    });
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(refused) << "their delete landed while the save held the check's read";
    // Both halves matter: the delete is refused and the invoice is stored once, so holding the
    // master database did not make the save itself fail.
    int ours = 0;
    for (const auto& row : rows("RGTRAIBLIST"))
        if (row.value("INVNO").toString().trimmed() == QStringLiteral("AB12")) ++ours;
    EXPECT_EQ(ours, 1);
    EXPECT_TRUE(other.read(QString::fromLatin1(c.table), theirs)) << "the invoice names a row that is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Register, InvoiceReferenceGoneAfterTheCheck,
    ::testing::Values(InvoiceRowGone{"Company", "COLIST", "CONO", {rt::db::Value::integer(kCono)}},
                      InvoiceRowGone{"Job", "JOBLIST", "JOBLIST", {rt::db::Value::integer(kCono), rt::db::Value(kJobNo)}}),
    [](const ::testing::TestParamInfo<InvoiceRowGone>& info) { return std::string(info.param.name); });

// The Start and Stop boxes of a new row show a whole date beside their "#" buttons.
// What the new invoice's checks passed on, changed by another user just before the invoice is
// written: the save is refused in the check's words (not the engine's number), nothing is stored,
// and the typing stays.
struct InvoiceAddMeanwhile {
    const char* name;
    // Runs just before the invoice itself is written, after its number and customer have passed
    // the checks.
    std::function<void(const rt::test::OtherUser&)> act;
    const char* words;
    // The box that takes the focus after the refusal, the one the words are about.
    const char* box;
};
void PrintTo(const InvoiceAddMeanwhile& c, std::ostream* os) { *os << c.name; }

class InvoiceAddedMeanwhile : public InvoiceListTest, public ::testing::WithParamInterface<InvoiceAddMeanwhile> {};

TEST_P(InvoiceAddedMeanwhile, IsRefusedInTheChecksWords)
{
    const InvoiceAddMeanwhile& c = GetParam();
    add("RGTTAGS", {{"RGTRAITAG", 500}});
    openList();
    // The other user's own invoice adds a row in the first case and none in the second, so the
    // count afterwards may grow by one at most.
    const qsizetype before = rows("RGTRAIBLIST").size();
    typeNewInvoice();
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(siteFile());
    // write 1 is this user's invoice tag from the counter, write 2 the invoice
    other.beforeWrite(injector, 2, [&] { c.act(other); });
    d.answer(vbOK, QStringLiteral("Cannot Update"), QStringLiteral("Errors Detected: \r\n\r\n") + QLatin1String(c.words));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), QLatin1String(c.box));
    EXPECT_EQ(d.text(QStringLiteral("txtINVNO")).trimmed(), QStringLiteral("AB12"));
    EXPECT_EQ(d.text(QStringLiteral("txtFSTOP")), QStringLiteral("04/30/2024"));
    // Tag 700 is the other user's AB12 and is left out of the count; what is counted is a row that
    // this user's refused save left behind.
    int ours = 0;
    for (const auto& row : rows("RGTRAIBLIST"))
        if (row.value("INVNO").toString().trimmed() == QStringLiteral("AB12") && row.value("RGTRAITAG").toLong() != 700)
            ++ours;
    EXPECT_EQ(ours, 0);
    EXPECT_LE(rows("RGTRAIBLIST").size(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Register, InvoiceAddedMeanwhile,
    ::testing::Values(InvoiceAddMeanwhile{"TheNumber",
                                          [](const rt::test::OtherUser& o) {
                                              o.add("RGTRAIBLIST", {{"RGTRAITAG", rt::db::Value::longValue(700)},
                                                                    {"INVNO", "AB12"},
                                                                    {"FDATE", "04/02/2024"}});
                                          },
                                          "Duplicate Invoice Number Detected.", "txtINVNO"},
                      InvoiceAddMeanwhile{"TheCustomer",
                                          [](const rt::test::OtherUser& o) {
                                              o.remove("CUSTOMERS",
                                                       rt::test::RowAt::key("CUSTAG", rt::db::Value::longValue(kCusTag)));
                                          },
                                          "Cannot Find Above Customer Number.", "txtCUSNO"}),
    [](const ::testing::TestParamInfo<InvoiceAddMeanwhile>& info) { return std::string(info.param.name); });

TEST_F(InvoiceListTest, TheDateBoxesOfANewRowShowAWholeDateBesideTheirButtons)
{
    openList();
    d.key(vbKeyA);
    const struct {
        const char* box;
        const char* button;
    } dates[] = {{"txtFSTART", "cmdDateSelectStart"}, {"txtFSTOP", "cmdDateSelectStop"}};
    for (const auto& c : dates) {
        retype(c.box, QStringLiteral("12/28/2026"));
        auto* box = d.get<QLineEdit>(QLatin1String(c.box));
        ASSERT_EQ(box->text(), QStringLiteral("12/28/2026"));
        // The ten characters are measured in the box's own font, so the check holds for the font
        // in use and not for a fixed pixel width.
        const int wide = QFontMetrics(box->font()).horizontalAdvance(box->text());
        EXPECT_LE(wide, rt::ui::textBoxTextRoom(box).width()) << c.box;
        // What the button covers of the box is not the box's room.
        const QRect button = d.get<QWidget>(QLatin1String(c.button))->geometry();
        // The right text margin stands for the strip under the button. Taking it off the box gives
        // the part left for text, and that part must not meet the button.
        const QRect shown = box->geometry().adjusted(0, 0, -box->textMargins().right(), 0);
        EXPECT_FALSE(shown.intersects(button)) << c.box;
    }
}

TEST_F(InvoiceListTest, ANumberTypedStraightAfterAddReplacesTheOneOffered)
{
    openList();
    d.key(vbKeyA);
    EXPECT_EQ(d.text(QStringLiteral("txtINVNO")), QStringLiteral("1045"));
    // The test selects nothing here, unlike retype(): the offered number has to come up selected,
    // or the result would not be AB12 alone. The return at the end leaves the box and puts the
    // focus on the next one.
    d.type(QStringLiteral("ab12\r"));
    EXPECT_EQ(d.text(QStringLiteral("txtINVNO")).trimmed(), QStringLiteral("AB12"));
    EXPECT_EQ(d.focused(), QStringLiteral("txtCONO"));
}

TEST_F(InvoiceListTest, ABatchStatusChangeClearsTheInvoiceTags)
{
    openList();
    d.key(vbKeyHome);
    d.key(vbKeyT);
    d.key(vbKeyUp);
    // The bar is back on row 0, and the tagged invoice shows blue there all the same.
    EXPECT_EQ(d.backColor(QStringLiteral("lblINVNO"), 0), kBlue);
    d.key(vbKeyDown);
    d.key(vbKeyT);
    EXPECT_EQ(userRows("TAGLIST").size(), 2);
    // The chooser is modal, so its clicks have to be queued before Invoice Status opens it. Option
    // 3 is Closed.
    d.onModal([](QWidget& w) {
        auto* chooser = static_cast<rt::ui::Form*>(&w);
        chooser->control<OptionButton>(QStringLiteral("optINVSTATUS"), 3)->click();
        chooser->control<CommandButton>(QStringLiteral("cmdOK"))->click();
    },
              QStringLiteral("frmRGTRAI04"));
    d.click(QStringLiteral("cmdInvStatus"));
    EXPECT_TRUE(userRows("TAGLIST").isEmpty());
    for (const auto& row : rows("RGTRAIBLIST")) EXPECT_EQ(row.value("INVSTATUS").toString().trimmed(), "Closed");
}

// Another user's "Void" while the chooser is up is never written over: the change of the tagged
// invoices is refused, the tags stay, and Invoice Status again sets them all.
TEST_F(InvoiceListTest, ABatchStatusOverAnotherUsersVoidIsRefusedAndTheTagsStay)
{
    openList();
    d.key(vbKeyHome);
    d.key(vbKeyT);
    d.key(vbKeyT);
    ASSERT_EQ(userRows("TAGLIST").size(), 2);
    // Queues one visit to the chooser. With theyVoid the other user stores Void in invoice 1045
    // while the chooser is open, after the list has read it. Without it the visit is the second
    // one, and the chooser must come up preset to Closed, the choice made before.
    auto choose = [this](bool theyVoid) {
        d.onModal(
            [this, theyVoid](QWidget& w) {
                auto* chooser = static_cast<rt::ui::Form*>(&w);
                if (theyVoid)
                    rt::test::OtherUser(siteFile())
                        .change("RGTRAIBLIST", rt::test::RowAt::where("RGTRAITAG", Value::longValue(2)), "INVSTATUS",
                                Value("Void"));
                else
                    EXPECT_TRUE(chooser->control<OptionButton>(QStringLiteral("optINVSTATUS"), 3)->value());
                chooser->control<OptionButton>(QStringLiteral("optINVSTATUS"), 3)->click();
                chooser->control<CommandButton>(QStringLiteral("cmdOK"))->click();
            },
            QStringLiteral("frmRGTRAI04"));
    };
    choose(true);
    d.answer(vbOK, QStringLiteral("Changed by Another User"));
    d.click(QStringLiteral("cmdInvStatus"));
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral(
        "Rental Agreement Invoice 1045 was changed by another user since the list showed it: they changed Status to "
        "\"Void\".")))
        << d.lastBox().text.toStdString();
    // The other user did not touch invoice 1000, and it still has no status: one conflict holds
    // back the whole batch.
    EXPECT_EQ(invoiceRow(1).value("INVSTATUS").toString().trimmed(), QStringLiteral(""));
    EXPECT_EQ(invoiceRow(2).value("INVSTATUS").toString().trimmed(), QStringLiteral("Void"));
    EXPECT_EQ(userRows("TAGLIST").size(), 2);
    // The refusal has told the user of the Void, so a second choice is made knowingly and goes
    // over it.
    choose(false);
    d.click(QStringLiteral("cmdInvStatus"));
    EXPECT_TRUE(userRows("TAGLIST").isEmpty());
    for (const auto& row : rows("RGTRAIBLIST")) EXPECT_EQ(row.value("INVSTATUS").toString().trimmed(), "Closed");
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(InvoiceListTest, ABatchStatusChangeThatFailsHalfWayChangesNoInvoice)
{
    openList();
    d.key(vbKeyHome);
    d.key(vbKeyT);
    d.key(vbKeyT);
    EXPECT_EQ(userRows("TAGLIST").size(), 2);
    d.onModal([](QWidget& w) {
        auto* chooser = static_cast<rt::ui::Form*>(&w);
        chooser->control<OptionButton>(QStringLiteral("optINVSTATUS"), 3)->click();
        chooser->control<CommandButton>(QStringLiteral("cmdOK"))->click();
    },
              QStringLiteral("frmRGTRAI04"));
    rt::test::LockInjector lock;
    lock.failBeforeWrite(rgt.name(), 2);   // the second invoice's status
    d.answer(vbOK, QStringLiteral("Error During Processing"));
    d.click(QStringLiteral("cmdInvStatus"));
    // The first invoice's status was written before the failure and has to be undone with it.
    for (const auto& row : rows("RGTRAIBLIST")) EXPECT_NE(row.value("INVSTATUS").toString().trimmed(), "Closed");
}

TEST_F(InvoiceListTest, ComingBackFromTheCreditsShowsTheNewTotal)
{
    openList();
    d.key(vbKeyHome);
    // A credit written meanwhile; the credits window writes the total as it closes.
    add("RGTRAICLIST", {{"RGTRAITAG", 1}, {"RGTRAICTAG", 5}, {"AMOUNT", 1234.5}});
    list->control<CommandButton>(QStringLiteral("cmdCredits"))->click();
    auto* credits = d.shown<frmRGTRAI07>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->lngRGTRAITAG, 1);
    EXPECT_EQ(credits->customerNameLabel()->caption(), QStringLiteral(" Seven Paving"));
    EXPECT_EQ(credits->control<Label>(QStringLiteral("lblAMOUNT"), 0)->caption(), QStringLiteral("1,234.50 "));
    // Closing writes -1234.50 to the invoice. The list picks it up when it is activated, so
    // activate() has to come after unload().
    credits->unload();
    d.settle();
    list->activate();
    EXPECT_EQ(list->control<Label>(QStringLiteral("lblAMOUNT"), 0)->caption(), QStringLiteral("-1,234.50 "));
}

TEST_F(InvoiceListTest, DeleteTakesTheInvoiceWithItsRowsAfterConfirmation)
{
    agreement(45, "45", {{"RGTRAITAG", 2}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 20}, {"RGTRAITAG", 2}, {"RGTRATAG", 45}});
    add("RGTRAIOLIST", {{"RGTRAITAG", 2}, {"AMOUNT", 3.0}});
    openList();
    // The tag is there to show that the delete removes it too; Up brings the bar back to 1045.
    d.key(vbKeyT);
    d.key(vbKeyUp);
    EXPECT_EQ(userRows("TAGLIST").size(), 1);
    d.answer(vbOK, QStringLiteral("Confirm Delete"),
             QStringLiteral("OK to Delete Invoice 1045\r\nand all related Invoice Items and Credit Items\r\n"
                            "and Reset the Related Rental Agreements as Uninvoiced?"));
    d.key(vbKeyD);
    EXPECT_EQ(rows("RGTRAIBLIST").size(), 1);
    EXPECT_TRUE(rows("RGTRAIDLIST").isEmpty());
    EXPECT_TRUE(rows("RGTRAIOLIST").isEmpty());
    // The agreement outlives the invoice, with 0 as its mark.
    EXPECT_EQ(rows("RGTRALIST").value(0).value("RGTRAITAG").toLong(), 0);
    EXPECT_EQ(d.text(QStringLiteral("lblINVNO"), 0).trimmed(), QStringLiteral("1000"));
    EXPECT_TRUE(userRows("TAGLIST").isEmpty());
}

// A row of the invoice whose tag another program left past its kind (a Long of 99999999999)
// decides which lines go with it: the delete deletes nothing and says which table, row and field
// it could not read and that nothing was changed.
TEST_F(InvoiceListTest, ADeleteOverARowTagThatDoesNotReadDeletesNothingAndSaysWhy)
{
    agreement(45, "45", {{"RGTRAITAG", 2}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 20}, {"RGTRAITAG", 2}, {"RGTRATAG", 45}});
    for (int line = 1; line <= 3; ++line)
        add("RGTRAILLIST", {{"RGTRAILTAG", 200 + line}, {"RGTRAIDTAG", 20}, {"RGTRADTAG", line}});
    add("RGTRAIOLIST", {{"RGTRAITAG", 2}, {"AMOUNT", 3.0}});
    // A Long ends at 2147483647, and a direct statement forces the column past it. An empty answer
    // means that the statement ran; without that the test would check an ordinary delete.
    ASSERT_EQ(
        rt::test::writeAsOtherTool(siteFile(), QStringLiteral("UPDATE \"RGTRAIDLIST\" SET \"RGTRAIDTAG\"=99999999999")),
        QString());
    openList();
    // The list still opens and stands on 1045: the tag that does not read is in a row under the
    // invoice, not in the invoice.
    ASSERT_EQ(d.text(QStringLiteral("lblINVNO"), 1).trimmed(), QStringLiteral("1045"));
    d.answer(vbOK, QStringLiteral("Confirm Delete"));
    d.answer(vbOK, QStringLiteral("Cannot Delete Invoice"));
    d.key(vbKeyD);
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    const QString told = d.lastBox().text;
    EXPECT_TRUE(told.startsWith(QLatin1String("Invoice 1045 was not Deleted.\r\n"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("RGTRAIDLIST")) && told.contains(QLatin1String("RGTRAIDTAG")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QLatin1String("Nothing was Changed."))) << told.toStdString();
    EXPECT_EQ(rows("RGTRAIBLIST").size(), 2);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 3);
    EXPECT_EQ(rows("RGTRAIOLIST").size(), 1);
    EXPECT_EQ(rt::test::rowsOf(siteFile(), QStringLiteral("RGTRALIST")).value(0).value("RGTRAITAG").toLong(), 2);
    // The row is counted through a recordset, because its tag does not read as its kind.
    auto detail = rgt.openRecordset(QStringLiteral("RGTRAIDLIST"));
    EXPECT_EQ(detail.recordCount(), 1);
}

TEST_F(InvoiceListTest, ClosingRemembersTheCurrentInvoiceWhichTheNextOpeningShowsOnRowZero)
{
    openList();
    d.key(vbKeyHome);
    list->unload();
    EXPECT_EQ(settingOf("LASTACTIVERAITAG").toLong(), 1);
    openList();
    EXPECT_EQ(d.text(QStringLiteral("lblINVNO"), 0).trimmed(), QStringLiteral("1000"));
    // Without a remembered invoice the list would open on 1045, on row 1; the marker on row 0 is
    // what proves that the setting was used.
    EXPECT_EQ(d.text(QStringLiteral("lblRowStart"), 0), QStringLiteral("}"));
    // Keeping its own number passes the duplicate check.
    d.key(vbKeyE);
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_EQ(d.text(QStringLiteral("lblINVNO"), 0).trimmed(), QStringLiteral("1000"));
    // Down from the last invoice reaches the blank row, where no invoice is current, so closing
    // stores 0 and not the tag of the invoice last visited.
    d.key(vbKeyEnd);
    d.key(vbKeyDown);
    list->unload();
    EXPECT_EQ(settingOf("LASTACTIVERAITAG").toLong(), 0);
}

TEST_F(InvoiceListTest, WithoutTheSiteSettingsTheLoadFailsAndOnlyExitRemains)
{
    QFile::remove(file("CVLSYS.mdb"));
    // Two boxes come up in this order, and the one shown last has to name the missing file.
    d.answer(vbOK);
    d.answer(vbOK, QStringLiteral("Error Displaying Form"));
    openList();
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Database File: CVLSYS.mdb is Missing")));
    EXPECT_TRUE(d.visible(QStringLiteral("CmdExit")));
    EXPECT_FALSE(d.visible(QStringLiteral("cmdAdd")));
    // Closing must still work after the failed load, and the remembered tag reads 0, since no
    // invoice was current.
    list->unload();
    EXPECT_EQ(settingOf("LASTACTIVERAITAG").toLong(), 0);
}

TEST_F(InvoiceListTest, StatusCellsTakeTheirStatusColourAlsoUnderTheBar)
{
    setting("USESTATUSCOLORS", Value::integer(1));
    // The highest number, so the list opens on it, on row 2 under the bar. The amount has a third
    // decimal to show the rounding: 1234567.891 is shown as 1,234,567.89.
    add("RGTRAIBLIST", {{"RGTRAITAG", 3}, {"INVNO", "1100"}, {"INVSTATUS", "Closed"}, {"AMOUNT", 1234567.891}});
    openList();
    EXPECT_EQ(d.text(QStringLiteral("lblINVNO"), 2).trimmed(), QStringLiteral("1100"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblINVSTATUS"), 2), RGB(128, 255, 128));
    // The bar paints this cell of the row yellow and leaves the status cell its own colour.
    EXPECT_EQ(d.backColor(QStringLiteral("lblINVNO"), 2), kYellow);
    // Invoice 1045 has no status and no amount stored: it counts as Open, colour included, and
    // shows .00.
    EXPECT_EQ(d.text(QStringLiteral("lblINVSTATUS"), 1), QStringLiteral("Open"));
    EXPECT_EQ(d.backColor(QStringLiteral("lblINVSTATUS"), 1), RGB(255, 255, 128));
    EXPECT_EQ(d.text(QStringLiteral("lblAMOUNT"), 2), QStringLiteral("1,234,567.89 "));
    EXPECT_EQ(d.text(QStringLiteral("lblAMOUNT"), 1), QStringLiteral(".00 "));
}

}   // namespace
}   // namespace rentaltest
