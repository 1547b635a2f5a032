/*
 * Draws one rental agreement onto a report document that the caller supplies, either as a rental
 * sheet with priced lines and a total or as an equipment lease with a row table, contract text and
 * an addendum. The fee method of the job site picks the layout, unless the caller asks for one
 * directly. A shared base reads the agreement, its company and its customer, then walks the
 * agreement's lines and hands them to the layout with equipment and rates. Both layouts keep a
 * running position and a flag that defers the next page until another line needs it. The tables
 * belong to the site object, which must outlive the layout, and printing moves their current
 * records. Printing a lease can also store the default addendum tag in the agreement.
 */
#include "rental/raprint.h"

#include "rental/raprint_p.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::rental::print;

namespace {

// The report arithmetic's whole-number rounding (print/qvprint.h), picked by its type: a neighbour
// in the unity batch may bring core/arith.h's qvRound(double, int = 0) beside it.
int (*const raPrintRound)(double) = qvRound;

// One agreement's print: the tables both layouts read (the job site's, kept open by the caller),
// the agreement's own values, its company and customer.
class AgreementPrint {
public:
    // Binds references to the site's tables and opens nothing itself. The record positions are
    // therefore shared: whoever else uses the same site finds these tables on other records after
    // a print.
    AgreementPrint(SiteTables& t, ReportControl& vsp, rt::ui::Label* lblProcess, bool newPage)
        : v(vsp), lblProcess(lblProcess), bolNewPage(newPage), rgt(t.rgt), rsCOLIST(t.COLIST),
          rsRGTRALIST(t.RGTRALIST), rsRGTRADLIST(t.RGTRADLIST), rsRGTRARCBLIST(t.RGTRARCBLIST),
          rsRGTRARDBLIST(t.RGTRARDBLIST), rsEQUIPMENT(t.EQUIPMENT), rsCUSTOMERS(t.CUSTOMERS)
    {
    }
    virtual ~AgreementPrint() = default;

protected:
    // The agreement at the bookmark, its company and customer.
    void readAgreement(const QString& bookmark)
    {
        // Has to come first, because the field reads below take whatever record the table stands
        // on. The values are copied into members, so later moves of this table do not disturb the
        // print.
        rsRGTRALIST.setBookmark(bookmark);
        lngRGTRATAG = longField(rsRGTRALIST, "RGTRATAG");
        lngRANTAG = longField(rsRGTRALIST, "RANTAG");
        strRGTRANO = field(rsRGTRALIST, "RGTRANO");
        intCONO = qvNullCheck(rsRGTRALIST[QStringLiteral("CONO")]).toInteger();
        lngCUSTAG = longField(rsRGTRALIST, "CUSTAG");
        strJOBNO = field(rsRGTRALIST, "JOBNO");
        strCUSPONO = field(rsRGTRALIST, "CUSPONO");
        strFDATE = field(rsRGTRALIST, "FDATE");
        strEQUIPMENTYARD = field(rsRGTRALIST, "EQUIPMENTYARD").trimmed();
        strNOTES = field(rsRGTRALIST, "NOTES");
        // Company and customer are looked up by the number and tag just read, so these two calls
        // must stay below those reads.
        company = readCompany(rsCOLIST, intCONO);
        customer = readCustomer(rsCUSTOMERS, lngCUSTAG);
        showProcess(lblProcess, QStringLiteral("Now Printing..."));
    }

    // Walks the agreement's lines in index order; `line` is called on each with the line's
    // equipment and the rates in force (after the changed-rates warning). Answers the count.
    template <class Fn>
    int eachLine(Fn&& line)
    {
        Recordset& d = rsRGTRADLIST;
        // The same key pair serves twice: it finds the agreement's first line and then tells the
        // loop when the walk has left the agreement.
        const KeyList keys{{Value::longValue(lngRGTRATAG), d[QStringLiteral("RGTRATAG")]}};
        int count = 0;
        // A blank answer from the seek means the agreement has no lines. The count of 0 is what
        // makes the lease layout print its "No Items Found" row.
        if (qvIsBlank(qvSeek(d, QStringLiteral("RGTRADLIST"), keys))) return 0;
        while (qvInbounds(d, keys)) {
            const QString raType = field(d, "RATYPE");
            const Equipment eq = readEquipment(rsEQUIPMENT, longField(d, "EQTAG"));
            // The rates are looked up now, by company, job, customer, equipment and rate type.
            // These are the figures that get printed; the RATETAG stored in the line serves only
            // for the comparison in the warning.
            const Rates rates = readRates(rsRGTRARCBLIST, rsRGTRARDBLIST, intCONO, strJOBNO, lngCUSTAG,
                                          longField(d, "EQTAG"), raType);
            warnChangedRates(longField(d, "RATETAG"), rates.rateTag);
            // The callback receives the table standing on the current line and may read it, but
            // must not move it, since the step to the next line starts from this position.
            line(d, raType, eq, rates);
            ++count;
            d.moveNext();
            // Lets waiting interface events run between two lines, so a long print does not freeze
            // the window. By then the table already stands on the next line.
            rt::ui::doEvents();
        }
        return count;
    }

    ReportControl& v;
    rt::ui::Label* lblProcess;
    bool bolNewPage;

    rt::db::Database& rgt;
    Recordset &rsCOLIST, &rsRGTRALIST, &rsRGTRADLIST, &rsRGTRARCBLIST, &rsRGTRARDBLIST, &rsEQUIPMENT, &rsCUSTOMERS;

    // lngRANTAG keeps the addendum tag as it was read. The lease layout later passes it along as
    // the old value when it stores a default, so it must not be overwritten during the print.
    std::int32_t lngRGTRATAG = 0, lngRANTAG = 0, lngCUSTAG = 0;
    std::int16_t intCONO = 0;
    QString strRGTRANO, strJOBNO, strCUSPONO, strFDATE, strEQUIPMENTYARD, strNOTES;
    Company company;
    Customer customer;
};

// ---- the rental layout ---------------------------------------------------------------------------

class RentalLayout : public AgreementPrint {
public:
    using AgreementPrint::AgreementPrint;

    // The page header is drawn on demand by the first line that needs it, because the flag starts
    // out set. Totals and flag are reset here, so a second call on the same object starts afresh.
    void print(const QString& bookmark)
    {
        readAgreement(bookmark);
        bolPageHeaderPending = true;
        dblTotal = 0;
        eachLine([this](Recordset& d, const QString& raType, const Equipment& eq, const Rates& rates) {
            if (bolPageHeaderPending) PrintRentalPageHeader();
            PrintRentalLine(d, raType, eq, rates);
        });
        // Still pending here means that there were no lines, or that the last one ended past the
        // page limit. In both cases the total needs a page with a header, and in the second that
        // page holds nothing but the total.
        if (bolPageHeaderPending) PrintRentalPageHeader();
        lngCurLeft = v.MarginLeft() + kQuantityOffset;
        lngCurTop += kRowHeight;
        closingRow(QStringLiteral("Rental Agreement Total:"), dblTotal);
    }

private:
    // Equals the width of the "Period:" pair, 1600 + 3100, so that the unit rows and the totals
    // start exactly below the "Quantity" heading. Change these widths together.
    static constexpr int kQuantityOffset = 4700;
    // Compared with the position after a finished equipment block, not before one. A block begun
    // just above this mark is still drawn whole, so the space down to the approval line at 15000
    // has to hold a full block.
    static constexpr int kPageLimit = 13000;

    // A heading 5000 wide and its amount, bold, at the current place.
    void closingRow(const QString& caption, double amount)
    {
        lngCurLeft = qvPrintAlignedHeader(v, lngCurTop, lngCurLeft, kRowHeight, 5000, caption, 0, QStringLiteral("R"));
        lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1400,
                                 qvFormatNumber(Value(amount), QStringLiteral("##,###,###.00")), false, true, true);
    }

    // A grey heading and a data cell from the current left.
    void pair(int top, const QString& caption, int captionWidth, const QString& align, const QString& value,
              int valueWidth)
    {
        lngCurLeft = qvPrintAlignedHeader(v, top, lngCurLeft, kRowHeight, captionWidth, caption, 0, align);
        lngCurLeft = qvPrintDataCell(v, top, lngCurLeft, kRowHeight, valueWidth, value, false, false, 0, false);
    }

    void PrintRentalPageHeader()
    {
        // The first header follows the caller's wish and may use the page the document is already
        // on. The flag is set at the end of this method, so later headers do start a new page.
        if (bolNewPage) v.NewPage();
        v.setTextAlign(rt::report::taLeftTop);
        const int L = v.MarginLeft(), T = v.MarginTop();
        // Company block: each line centred on L + 2600 in its own font.
        auto centred = [&](const QString& line, int y) {
            textAt(v, L + 2600 - raPrintRound(v.TextWidth(line) / 2.0), y, line);
        };
        font(v, QStringLiteral("Times New Roman"), 18, true);
        centred(company.name, T);
        font(v, QStringLiteral("Times New Roman"), 12, false);
        int step = 400;   // the first address line; the next lines 300 below the last one written
        for (const QString& line : {company.address1, company.address2, company.city}) {
            if (qvIsNotBlank(line)) centred(line, v.CurrentY() + step);
            step = 300;
        }
        qvPrintBigTitle(v, T + 100, L + 6000, QStringLiteral("Rental Agreement"), 5100, 0);

        int top = T + 1700;
        const QString left = QStringLiteral("L"), right = QStringLiteral("R");
        lngCurLeft = L;
        pair(top, QStringLiteral("Account Number:"), 1400, left, customer.number, 4000);
        lngCurLeft = L;
        pair(top + kRowHeight, QStringLiteral("Customer:"), 1400, left, customer.name, 4000);
        top += kRowHeight;
        // Blank address parts are skipped without leaving a gap, so the lines close up. The offset
        // of 1400 is the caption width, which puts them below the customer's name.
        for (const QString& line : {customer.address1, customer.address2, customer.city}) {
            if (qvIsBlank(line)) continue;
            top += kRowHeight;
            qvPrintDataCell(v, top, L + 1400, kRowHeight, 4000, line, false, false, 0, false);
        }

        // Back to the top row: the right-hand boxes start level with the account number, however
        // many address lines the left column took.
        top = T + 1700;
        lngCurLeft = L + 6000;
        pair(top, QStringLiteral("R/A Number:"), 1200, left, strRGTRANO, 3900);
        lngCurLeft = L + 6000;
        pair(top + kRowHeight, QStringLiteral("Customer PO #:"), 1200, left, strCUSPONO, 3900);
        lngCurLeft = L + 6000;
        top += 2 * kRowHeight;
        // Three pairs share this row. Their widths, 1200 + 1400 + 400 + 400 + 500 + 1200, make
        // 5100, the same as 1200 + 3900 in the rows above, so the right edges meet.
        pair(top, QStringLiteral("Date:"), 1200, left, strFDATE, 1400);
        pair(top, QStringLiteral("Co."), 400, right, qvPadInt(intCONO, 2).trimmed(), 400);
        pair(top, QStringLiteral("Job:"), 500, right, strJOBNO, 1200);
        // The first equipment block steps down one row before it draws, so it begins at this
        // position plus kRowHeight.
        lngCurTop = top + 600;

        font(v, kArial, 8, false);
        // Placed at fixed page coordinates, independent of the margins and of how far the lines
        // reach. It is drawn with the header, so every page of this layout carries it.
        v.DrawLine(8000, 15000, 11600, 15000);
        textAt(v, 8000, 15000, QStringLiteral("Customer Approval"));
        showPage(lblProcess, v);
        bolPageHeaderPending = false;
        bolNewPage = true;
    }

    // Draws one equipment block: the equipment row, the period with the column headings, a row for
    // each unit in use, and the subtotal. With all three units the block takes 8.5 row heights,
    // including the space after it.
    void PrintRentalLine(Recordset& d, const QString& raType, const Equipment& eq, const Rates& rates)
    {
        // A rate type of "8" prints as "8 hr". Without a matching rate the warning text takes its
        // place in the Shift column, and the unit rows are still printed.
        const QString shift = rates.found ? raType.trimmed() + QStringLiteral(" hr") : QStringLiteral("No Rates!");
        const int L = v.MarginLeft();
        double subtotal = 0;
        lngCurLeft = L;
        lngCurTop += kRowHeight;
        const QString right = QStringLiteral("R");
        pair(lngCurTop, QStringLiteral("Equipment Number:"), 1600, right, eq.number, 1400);
        pair(lngCurTop, QStringLiteral("Description:"), 1100, right, eq.description, 7000);

        lngCurLeft = L;
        lngCurTop += kRowHeight + kRowHeight / 2;
        pair(lngCurTop, QStringLiteral("Period:"), 1600, QStringLiteral("L"),
             field(d, "FSTART") + QStringLiteral(" - ") + field(d, "FSTOP"), 3100);
        for (const auto& [caption, width] :
             {std::pair{"Quantity", 1200}, {"Unit", 1000}, {"Shift", 1200}, {"Rate", 1600}, {"Amount", 1400}})
            lngCurLeft = qvPrintColHeader(v, lngCurLeft, lngCurTop, kRowHeight, width, QString::fromLatin1(caption));

        const struct {
            const char* count;
            const char* unit;
            float rate;
        } units[] = {{"NOOFMONTHS", "Months", rates.monthly},
                     {"NOOFWEEKS", "Weeks", rates.weekly},
                     {"NOOFDAYS", "Days", rates.daily}};
        // Units with a count of 0, or with a null one, get no row. For example, 2 weeks at 400 and
        // 3 days at 90 give rows of 800.00 and 270.00, and a subtotal of 1070.00.
        for (const auto& u : units) {
            const int count = qvNullCheck(d[QString::fromLatin1(u.count)]).toInteger();
            if (count == 0) continue;
            // The rate is widened to double before it is multiplied, and the sums stay unrounded.
            // Only the printed text is formatted to two decimals.
            const double amount = count * double(u.rate);
            lngCurLeft = L + kQuantityOffset;
            lngCurTop += kRowHeight;
            lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1200, QString::number(count), true);
            lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1000, QString::fromLatin1(u.unit), true);
            lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1200, shift, true);
            lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1600,
                                     qvFormatNumber(Value(u.rate), QStringLiteral("###,###.00")), false, false, true);
            lngCurLeft = qvPrintCell(v, lngCurLeft, lngCurTop, kRowHeight, 1400,
                                     qvFormatNumber(Value(amount), QStringLiteral("##,###,###.00")), false, false, true);
            subtotal += amount;
        }
        lngCurLeft = L + kQuantityOffset;
        lngCurTop += kRowHeight;
        closingRow(QStringLiteral("Sub Total:"), subtotal);
        dblTotal += subtotal;
        lngCurTop += 2 * kRowHeight;
        // Only marks the page as full. The header comes with the next line, or from print() before
        // the total, so a position of 13100 after a block sends whatever follows to a new page.
        if (lngCurTop >= kPageLimit) bolPageHeaderPending = true;
    }

    int lngCurLeft = 0, lngCurTop = 0;
    bool bolPageHeaderPending = true;
    double dblTotal = 0;
};

// ---- the lease layout ------------------------------------------------------------------------------

class LeaseLayout : public AgreementPrint {
public:
    LeaseLayout(SiteTables& t, ReportControl& vsp, rt::ui::Label* lblProcess, bool newPage)
        : AgreementPrint(t, vsp, lblProcess, newPage)
    {
        // Opened afresh: the default text is the last one marked in stored order.
        rsRGTRAADDENDUM = table(rgt, "RGTRAADDENDUM");
    }

    void print(const QString& bookmark)
    {
        readAgreement(bookmark);
        // An agreement without notes gets a run of underscores instead, as writing lines to fill
        // in by hand.
        if (qvIsBlank(strNOTES)) strNOTES = qvRepeatStr(QStringLiteral("_"), 306);
        bolContinuation = false;
        intRowCount = 0;
        // The limit is tested after the row is drawn and with "greater than", so the first page
        // takes six rows, not five.
        intRowLimit = 5;
        // Drawn before the walk, and complete with the text below the table, so an agreement
        // without lines still gets its contract page. The rows are then filled into the gap left
        // for them.
        PrintLeaseFirstPage();
        const int lines = eachLine([this](Recordset& d, const QString& raType, const Equipment& eq, const Rates& r) {
            // The new page is opened by the line that needs it, not by the row that filled the old
            // one. With exactly six lines no empty continuation page appears; with 28 lines the
            // pages hold 6, 21 and 1.
            if (bolContinuation) PrintLeaseContinuationPage();
            const QString texts[8] = {eq.number,
                                      eq.description,
                                      raType,
                                      qvFormatNumber(Value(r.daily), QStringLiteral("#,###.00")),
                                      qvFormatNumber(Value(r.weekly), QStringLiteral("#,###.00")),
                                      qvFormatNumber(Value(r.monthly), QStringLiteral("#,###.00")),
                                      field(d, "FSTART"),
                                      field(d, "FSTOP")};
            PrintRow(texts);
            if (++intRowCount > intRowLimit) bolContinuation = true;
        });
        if (lines == 0) {
            const QString texts[8] = {kBlank, QStringLiteral("No Items Found"), kBlank, kBlank,
                                      kBlank, kBlank, kBlank, kBlank};
            PrintRow(texts);
        }
        PrintAddendum(DefaultAddendumTag());
    }

private:
    // The first three add up to 5900, the three rates to 3000 and the two dates to 2400. These are
    // the widths of the group headings above the table, so both sets must change together.
    static constexpr int kWidths[8] = {1200, 3800, 900, 1000, 1000, 1000, 1200, 1200};

    // Takes an array of exactly eight texts, one per column, and moves lngRowTop down a row
    // afterwards, so callers just call it again for the next row.
    void PrintRow(const QString (&texts)[8])
    {
        // Equipment and description from 80 in, rate type and dates centred, rates at 95 %.
        static constexpr char kAlign[8] = {'L', 'L', 'C', 'R', 'R', 'R', 'C', 'C'};
        int left = v.MarginLeft();
        for (int c = 0; c < 8; ++c)
            left = qvPrintCell(v, left, lngRowTop, kRowHeight, kWidths[c], texts[c], kAlign[c] == 'C', false,
                               kAlign[c] == 'R');
        lngRowTop += kRowHeight;
    }

    // The logo, title, lessor lines and the customer and agreement boxes of every page.
    void PrintPageTop(const QString& title, int titleOffset)
    {
        if (bolNewPage) v.NewPage();
        v.setTextAlign(rt::report::taLeftTop);
        const int L = v.MarginLeft(), T = v.MarginTop();
        printLogo(v, company.logo, 300, 430, 1000, 800);
        font(v, kArial, 18, true);
        textAt(v, L + titleOffset, T + 300, title);
        font(v, kArial, 10, true);
        // The fax number is only added behind a voice number. Without a voice number the whole
        // line is blank and the loop below skips it.
        const QString phone = qvIsBlank(company.voice)
                                  ? kBlank
                                  : company.voice + (qvIsNotBlank(company.fax) ? QStringLiteral(" Fax: ") + company.fax
                                                                               : kBlank);
        bool first = true;
        for (const QString& line : {company.address1, company.address2, company.city, phone}) {
            if (qvIsNotBlank(line)) textAt(v, L + 100, first ? 2400 : v.CurrentY() + 250, line);
            // Only the first address line has a place of its own; the others follow the last line written.
            first = false;
        }
        v.setFontBold(false);
        const QString left = QStringLiteral("L");
        auto boxes = [&](int x, int top, const QString& caption, const QString& value, int width) {
            const int next = qvPrintAlignedHeader(v, top, x, kRowHeight, 1400, caption, 0, left);
            qvPrintDataCell(v, top, next, kRowHeight, width, value, false, false, 0, false);
        };
        int top = T + 3000;
        boxes(L, top, QStringLiteral("Account Number:"), customer.number, 4000);
        boxes(L, top + kRowHeight, QStringLiteral("Customer:"), customer.name, 4000);
        top += kRowHeight;
        for (const QString& line : {customer.address1, customer.address2, customer.city}) {
            if (qvIsBlank(line)) continue;
            top += kRowHeight;
            qvPrintDataCell(v, top, L + 1400, kRowHeight, 4000, line, false, false, 0, false);
        }
        // These rows are spaced by a literal 250, while the customer column steps by kRowHeight. A
        // change of the row height has to be carried over here.
        boxes(L + 6000, T + 3000, QStringLiteral("L/A Number:"), strRGTRANO, 3900);
        boxes(L + 6000, T + 3250, QStringLiteral("Customer PO #:"), strCUSPONO, 3900);
        boxes(L + 6000, T + 3500, QStringLiteral("Date:"), strFDATE, 3900);
    }

    // The table title at the current line + 400, the two heading rows 600 below it; the rows
    // follow 500 below the first heading row.
    void PrintLeaseEquipmentHeading()
    {
        const int L = v.MarginLeft();
        font(v, kArial, 18, true);
        textAt(v, L + 3800, v.CurrentY() + 400, QStringLiteral("List of Equipment"));
        font(v, kArial, 10, false);
        const int headingTop = v.CurrentY() + 600;
        int x = L;
        for (const auto& [caption, width] : {std::pair{" ", 5900}, {"Rates", 3000}, {"Rental Date Range", 2400}})
            x = qvPrintColHeader(v, x, headingTop, kRowHeight, width, QString::fromLatin1(caption));
        static const char* const kCaptions[8] = {"Equipment #", "Description", "Rate Type", "Daily",
                                                 "Weekly", "Monthly", "Beginning", "Ending"};
        x = L;
        for (int c = 0; c < 8; ++c)
            x = qvPrintColHeader(v, x, headingTop + kRowHeight, kRowHeight, kWidths[c],
                                 QString::fromLatin1(kCaptions[c]));
        // The two heading rows end here. PrintRow draws its first row at this position.
        lngRowTop = headingTop + 2 * kRowHeight;
    }

    void PrintLeaseFirstPage()
    {
        PrintPageTop(QStringLiteral("Equipment Lease Agreement"), 3500);
        const int L = v.MarginLeft(), T = v.MarginTop();
        const QString lead = QStringLiteral("THIS AGREEMENT ");
        font(v, kArial, 10, true);
        textAt(v, L, T + 4300, lead);
        v.setFontBold(false);
        v.setCurrentX(L + raPrintRound(v.TextWidth(lead)));
        // The month comes from the date's first two characters, the day and the four-digit year as
        // written; a date that is not one still prints, with the month as "????????".
        bool monthOk = false;
        const int month = strFDATE.left(2).trimmed().toInt(&monthOk);
        // The day is taken from the fourth and fifth characters and the year from the seventh to
        // the tenth. On a string that is too short, Qt's mid answers an empty string, so a blank
        // date leaves gaps in the sentence instead of failing.
        v.Text(QStringLiteral("is entered into this ") + strFDATE.mid(3, 2) + QStringLiteral(" day of ") +
               qvMonthName(monthOk ? month : 0) + QStringLiteral(", ") + strFDATE.mid(6, 4) + QStringLiteral(" between ") +
               customer.name.trimmed() + QStringLiteral(", hereinafter called LESSEE, and ") + company.name +
               QStringLiteral(", hereinafter called LESSOR."));
        font(v, kArial, 10, true);
        textAt(v, L, v.CurrentY() + 400,
               QStringLiteral("WITNESSETH, that the LESSEE and the LESSOR, for the consideration hereinafter named, "
                              "agree as follows:"));
        v.setFontBold(false);
        const QString yard = qvIsBlank(strEQUIPMENTYARD) ? qvRepeatStr(QStringLiteral("_"), 39) : strEQUIPMENTYARD;
        textAt(v, L, v.CurrentY() + 400,
               QStringLiteral("Under the General Conditions of Lease included with this agreement, LESSOR hereby leases "
                              "to LESSEE all equipment named and identified in the following List of Equipment at the "
                              "rental rates stated for approximately such time as is therein stated.  Such equipment "
                              "shall be furnished to LESSEE at LESSOR's equipment yard in ") +
                   yard +
                   QStringLiteral(", in good operationg condition, with all necessary tools peculiar to the equipment "
                                  "and not standard, but without extra cable, sheaves, bolts, repair parts, piping, "
                                  "hoses, fuel, lubricants, supplies or crew."));
        // Fixes the place of the table, since the paragraphs above wrap to a varying height with
        // the names and the yard.
        v.setCurrentY(7000);
        PrintLeaseEquipmentHeading();
        const int firstRow = lngRowTop;

        font(v, kArial, 10, true);
        // The 2000 left open here is the room for the equipment rows, which are drawn after this
        // page's text. A higher row limit for the first page needs a larger gap.
        textAt(v, L, v.CurrentY() + 2000, QStringLiteral("Additional Notes:"));
        v.setFontBold(false);
        textAt(v, L, v.CurrentY() + 300, strNOTES);
        // A fixed position again, so the closing text and signatures do not move with the length
        // of the notes. The notes have the room above it.
        textAt(v, L, 12000,
               QStringLiteral("The LESSOR and the LESSEE for themselves, their successors, executors, administrators "
                              "and assigns, hereby agree to the full performance of the covenants herein contained."));
        textAt(v, L, v.CurrentY() + 500,
               QStringLiteral("IN WITNESS HEREOF, LESSOR and LESSEE have executed this Agreement the day and year "
                              "first written above."));
        // The writing lines of the right column reach a little past the right margin: they stay whole.
        auto twoColumns = [&](int step, const QString& left, const QString& right) {
            // The height is taken once, before the left text moves the current line, so both
            // columns start level. The right margin is put back afterwards because later text
            // wraps by it.
            const int y = v.CurrentY() + step;
            const int margin = v.MarginRight();
            v.setMarginRight(0);
            textAt(v, L, y, left);
            textAt(v, L + 5800, y, right);
            v.setMarginRight(margin);
        };
        v.setFontBold(true);
        twoColumns(600, QStringLiteral("LESSOR"), QStringLiteral("LESSEE"));
        v.setFontBold(false);
        const QString line = QStringLiteral("_");
        const QString signature = QStringLiteral("Signature:  ") + qvRepeatStr(line, 40);
        const QString name = QStringLiteral("Printed Name: ") + qvRepeatStr(line, 37);
        twoColumns(400, signature, signature);
        twoColumns(400, name, name);
        twoColumns(400, QStringLiteral("Return Date: ") + qvRepeatStr(line, 38),
                   QStringLiteral("Phone Number: ") + qvRepeatStr(line, 36));
        textAt(v, L, v.CurrentY() + 400, QStringLiteral("Received By: ") + qvRepeatStr(line, 38));

        showPage(lblProcess, v);
        intRowCount = 0;
        bolNewPage = true;
        lngRowTop = firstRow;
    }

    void PrintLeaseContinuationPage()
    {
        PrintPageTop(QStringLiteral("Equipment Lease Agreement - Continued"), 3000);
        v.setCurrentY(5000);
        PrintLeaseEquipmentHeading();
        showPage(lblProcess, v);
        intRowCount = 0;
        // A continuation page has no contract text below its table, so it takes more rows: 21, by
        // the same "greater than" test.
        intRowLimit = 20;
        bolContinuation = false;
        bolNewPage = true;
    }

    // The agreement's addendum tag; an agreement without one takes the default text's (the last
    // row marked default in stored order) and keeps it from now on.
    std::int32_t DefaultAddendumTag()
    {
        std::int32_t tag = lngRANTAG;
        if (tag == 0) tag = rt::print::lastMarkedTag(rsRGTRAADDENDUM, "RANDEFAULT", "RANTAG");
        // Returns early when the agreement has its own tag, or when no default is marked. In the
        // second case the tag stays 0 and PrintAddendum prints its notice.
        if (tag <= 0 || tag == lngRANTAG) return tag;
        // Over what the print read of the agreement only: a text another user gave it since stands.
        const QString agreement = qvSeek(rsRGTRALIST, QStringLiteral("RGTRATAG"),
                                         {{Value::longValue(lngRGTRATAG), rsRGTRALIST[QStringLiteral("RGTRATAG")]}});
        // The agreement is sought again by its tag, not by the old bookmark. If it is gone by now,
        // the default text is still printed but nothing is stored.
        if (qvIsBlank(agreement)) return tag;
        return rt::print::keepDocumentText(rsRGTRALIST, agreement, QStringLiteral("RANTAG"), lngRANTAG, tag);
    }

    void PrintAddendum(std::int32_t tag)
    {
        // These texts stay in place when the tag is 0 or its row is not found, so the lease ends
        // with an addendum page in any case. A row that is found but has no title is headed
        // "NOTICE".
        QString title = QStringLiteral("Cannot Find R/A Addendum Text");
        QString body = QStringLiteral("R/A Addendum Text has NOT Been Entered or the Default Selection has NOT Been Set.");
        Recordset& a = rsRGTRAADDENDUM;
        if (tag != 0 && qvIsNotBlank(qvSeek(a, QStringLiteral("RANTAG"),
                                            {{Value::longValue(tag), a[QStringLiteral("RANTAG")]}}))) {
            title = field(a, "RANTITLE").trimmed();
            if (title.isEmpty()) title = QStringLiteral("NOTICE");
            body = field(a, "RANTEXT");
        }
        rt::print::printAddendumPage(v, title, body, rt::report::taLeftTop);
    }

    // The layout's own recordset, unlike the shared references in the base class, so moving it
    // does not affect other users of the site.
    Recordset rsRGTRAADDENDUM;
    int lngRowTop = 0;
    int intRowCount = 0, intRowLimit = 5;
    bool bolContinuation = false;
};

}   // namespace

namespace rt::rental::print {

// Method 1 gives the rental layout, any other value except 0 the lease, and 0 only a message box
// with nothing drawn. A new layout object is built for each call, so totals and row counts do not
// carry over when several agreements are printed from one site.
void printAgreement(RentalSite& site, const QString& bookmark, ReportControl& vsp, rt::ui::Label* lblProcess,
                    bool newPage)
{
    const int method = site.method();
    if (method == 1)
        RentalLayout(site.tables(), vsp, lblProcess, newPage).print(bookmark);
    else if (method != 0)
        LeaseLayout(site.tables(), vsp, lblProcess, newPage).print(bookmark);
    else
        rt::ui::MsgBox(QStringLiteral("Error: cvlRGTRAPRINT Sub: PrintRentalAgreement"),
                       rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Error"));
}

}   // namespace rt::rental::print

// Prints the rental layout without asking for the site's fee method. The site is a named local so
// that its tables stay open until the layout, which only refers to them, has finished, also when
// an exception ends the print.
void PrintRentalLayout(const QString& strDATAPATH, const QString& strRGTRABookmark, ReportControl& VSPrinter,
                       rt::ui::Label* lblProcess, bool bolNewPage)
{
    RentalSite site(strDATAPATH);
    RentalLayout(site.tables(), VSPrinter, lblProcess, bolNewPage).print(strRGTRABookmark);
}

// The lease counterpart, likewise independent of the fee method. It may write to the agreement, as
// the default addendum tag is stored during the print.
void PrintLeaseLayout(const QString& strDATAPATH, const QString& strRGTRABookmark, ReportControl& VSPrinter,
                      rt::ui::Label* lblProcess, bool bolNewPage)
{
    RentalSite site(strDATAPATH);
    LeaseLayout(site.tables(), VSPrinter, lblProcess, bolNewPage).print(strRGTRABookmark);
}

// Lets the fee method choose the layout, for a single agreement with a site of its own. A caller
// that prints several can hold one site and call printAgreement directly, which saves opening it
// anew each time.
void PrintRentalAgreement(const QString& strDATAPATH, const QString& strRGTRABookmark, ReportControl& VSPrinter,
                          rt::ui::Label* lblProcess, bool bolNewPage)
{
    RentalSite site(strDATAPATH);
    printAgreement(site, strRGTRABookmark, VSPrinter, lblProcess, bolNewPage);
}
