/*
 * Prints one stored rental invoice on a report control: letterhead and customer boxes, then the
 * agreements with their lines, other charges, credits, the balance and the terms line, and on
 * request the related agreements. The rows of a section flow down the page through shared vertical
 * positions, while pending flags decide when the next row must first draw a page header or a
 * section heading. Since these are settled just before a row is drawn, nothing is started that has
 * no row to follow. The tables belong to the RentalSite and are shared through references.
 */
#include "rental/raiprint.h"

#include "rental/raprint_p.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

#include <array>

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using rt::report::rgb;
using namespace rt::rental::print;
using rt::print::printCustomerBoxes;
using rt::print::printHeadingCell;
using rt::print::printInvoiceBand;
using rt::print::printInvoiceLetterhead;

namespace {

// The ten widths add up to 9700; with the amount column of 1370 they fill the bar of 11070. A
// change to one width needs the others, and the sums below, adjusted to match.
constexpr std::array<int, 10> kColumns = {1000, 1100, 1600, 1300, 400, 1100, 1100, 600, 700, 800};
constexpr int kAmountWidth = 1370;
constexpr int kIndent = 10;
// Detail rows stop near this height, while closing rows may go on down to kTermsTop. The space
// between lets a subtotal stay on the page of its rows.
constexpr int kPageLimit = 14000;
constexpr int kBoxHeight = 450;
constexpr int kTermsTop = 14870;
constexpr int kBarWidth = 11070;
constexpr int kDescriptionWidth = 7600;   // columns 3 to 10
constexpr int kDateWidth = 2100;          // columns 1 and 2

// One object prints one invoice: the running charges and the page flags start from their initial
// values and print() does not reset them.
class InvoicePrint {
public:
    InvoicePrint(RentalSite& site, ReportControl& vsp, rt::ui::Label* lblProcess, bool newPage, int method)
        : v(vsp), lblProcess(lblProcess), site(site), bolNewPage(newPage), intMethod(method),
          rsCOLIST(site.tables().COLIST), rsRGTRAIBLIST(site.tables().RGTRAIBLIST),
          rsRGTRAIDLIST(site.tables().RGTRAIDLIST), rsRGTRAILLIST(site.tables().RGTRAILLIST),
          rsRGTRAICLIST(site.tables().RGTRAICLIST), rsRGTRAIOLIST(site.tables().RGTRAIOLIST),
          rsRGTRALIST(site.tables().RGTRALIST), rsCUSTOMERS(site.tables().CUSTOMERS),
          rsEQUIPMENT(site.tables().EQUIPMENT)
    {
    }

    void print(const QString& bookmark, bool printRelated)
    {
        // The bookmark must name a row of RGTRAIBLIST; the header fields are copied out here and
        // the rest of the print works from the copies.
        rsRGTRAIBLIST.setBookmark(bookmark);
        lngRGTRAITAG = longField(rsRGTRAIBLIST, "RGTRAITAG");
        strINVNO = field(rsRGTRAIBLIST, "INVNO");
        strFDATE = field(rsRGTRAIBLIST, "FDATE");
        strFSTART = field(rsRGTRAIBLIST, "FSTART");
        strFSTOP = field(rsRGTRAIBLIST, "FSTOP");
        strJOBNO = field(rsRGTRAIBLIST, "JOBNO");
        const QString terms = field(rsRGTRAIBLIST, "TERMS");
        strTERMS = qvIsBlank(terms) ? QStringLiteral("NET 30 DAYS") : terms;
        company = readCompany(rsCOLIST, qvNullCheck(rsRGTRAIBLIST[QStringLiteral("CONO")]).toInteger());
        customer = readCustomer(rsCUSTOMERS, qvNullCheck(rsRGTRAIBLIST[QStringLiteral("CUSTAG")]).toLong());
        // The order matters: the terms go on the page where the body ended, and the related
        // agreements come after the invoice is complete.
        PrintInvoiceBody();
        PrintInvoiceTerms();
        if (printRelated) PrintRelated();
    }

private:
    enum class Section { Agreements,
                         OtherCharges,
                         Credits };

    // ---- page header

    void PrintInvoiceHeader()
    {
        // Only the first header can go without a new page, as bolNewPage is set to true below.
        // That lets the caller begin the invoice on a page it has already started.
        if (bolNewPage) v.NewPage();
        const int L = v.MarginLeft();
        printInvoiceLetterhead(v, company);

        const int boxLeft = L + 8280;
        // The four boxes stack without gaps: each top is the one before plus kBoxHeight, as 610 +
        // 450 = 1060.
        qvPrintFieldBox(v, 610, boxLeft, kBoxHeight, 2800, QStringLiteral("INVOICE NUMBER"), kBlank + strINVNO, true,
                        true, false);
        qvPrintFieldBox(v, 1060, boxLeft, kBoxHeight, 2800, QStringLiteral("DATE"), kBlank + strFDATE, false, false,
                        false);
        qvPrintFieldBox(v, 1510, boxLeft, kBoxHeight, 2800, QStringLiteral("INVOICE PERIOD"),
                        kBlank + strFSTART + QStringLiteral("-") + strFSTOP, false, false, false);
        qvPrintFieldBox(v, 1960, boxLeft, kBoxHeight, 2800, QStringLiteral("JOB NUMBER"), kBlank + strJOBNO, false,
                        false, false);
        printInvoiceBand(v, L, 2950);
        // The lower edge of the customer boxes is the base from which the first section heading on
        // this page is placed.
        lngSectionTop = printCustomerBoxes(v, L, 3450, customer);

        bolPageBreakPending = false;
        // A fresh page has no section heading yet, so the current section's heading is repeated
        // before its next row.
        bolHeadingPending = true;
        bolNewPage = true;
        bolHeaderDrawn = true;
    }

    // ---- section heading

    int PrintInvoiceHeadingCell(int left, int top, int height, int width, const QString& line1, bool leftAligned,
                                bool largeFont)
    {
        return printHeadingCell(v, left, top, height, width, qvIsBlank(line1) ? kBlank : line1, QString(),
                                leftAligned, largeFont);
    }

    void PrintInvoiceSectionHeading()
    {
        // The heading stands 950 below lngSectionTop. As moveDown() shifts that position along
        // with each row, the same step serves under the customer boxes and under an earlier
        // section.
        lngSectionTop += kBoxHeight + 500;
        const int L = v.MarginLeft();
        const char* title = enmSection == Section::Agreements
                                ? (intMethod == 1 ? " Rental Agreements" : " Lease Agreements")
                            : enmSection == Section::OtherCharges ? " Other Charges"
                                                                  : " Credits";
        PrintInvoiceHeadingCell(L + kIndent, lngSectionTop, 420, kBarWidth, QString::fromLatin1(title), true, true);
        // Rows are placed from where the title bar really ended, not from lngSectionTop, so the
        // two positions differ but move down together.
        lngRowTop = v.CurrentY() + 360;
        int x = L + kIndent;
        auto heading = [&](const char* caption, int width) {
            x = PrintInvoiceHeadingCell(x, lngRowTop, kRowHeight, width, QString::fromLatin1(caption), false, false);
        };
        if (enmSection == Section::Agreements) {
            const char* const captions[8] = {intMethod == 1 ? "R/A No." : "L/A No.", "Date", "Customer PO", "Equip. #",
                                             "R/T", "Start", "Stop", "Days"};
            for (int c = 0; c < 8; ++c) heading(captions[c], kColumns[size_t(c)]);
            if (intMethod == 1) {
                heading("Weeks", kColumns[8]);
                heading("Months", kColumns[9]);
            } else {
                // Covers the width of the Weeks and Months columns, 700 + 800 = 1500, so the
                // Amount column stays in place under either method.
                heading("Rate Type", kColumns[8] + kColumns[9]);
            }
        } else {
            // Date and description take 2100 + 7600 = 9700, the same as the ten agreement columns,
            // which keeps the amounts of all sections in one column.
            heading("Date", kDateWidth);
            heading("Description", kDescriptionWidth);
        }
        heading("Amount", kAmountWidth);
        lngRowTop += kRowHeight;
        bolHeadingPending = false;
    }

    // ---- rows

    void beforeDetailRow()
    {
        // The break was noted by the row before and is carried out only now that another row
        // follows; a last row at the foot of the page therefore opens no empty page.
        if (bolPageBreakPending) PrintInvoiceHeader();
        // A heading, with room for its first row, that would reach the terms line starts a new page.
        if (bolHeadingPending && lngSectionTop + kBoxHeight + 500 + 400 + 2 * kRowHeight > kTermsTop)
            PrintInvoiceHeader();
        // Tested again because a new page header sets the flag, so a section that continues
        // overleaf gets its heading there too.
        if (bolHeadingPending) PrintInvoiceSectionHeading();
    }
    void moveDown()
    {
        // Both positions must move by the same step, or the next section's heading would land on
        // rows already printed.
        lngRowTop += kRowHeight;
        lngSectionTop += kRowHeight;
    }
    void afterDetailRow()
    {
        moveDown();
        // Looks ahead by two row heights and only sets a flag, leaving closing rows free to stay
        // on this page.
        if (lngRowTop >= kPageLimit - 2 * kRowHeight) bolPageBreakPending = true;
    }
    void cell(int width, const QString& text, char align, bool bold = false)
    {
        // Cells chain through lngNextX: a row sets it to its left edge once, and each cell leaves
        // it at the start of the next. Any alignment other than 'C' or 'R' prints to the left.
        lngNextX = qvPrintCell(v, lngNextX, lngRowTop, kRowHeight, width, text, align == 'C', bold, align == 'R');
    }
    // Amounts are rounded to the cent as the stored invoice total is (halves to the even cent),
    // so the printed balance is the amount the invoice carries.
    static QString amount(double value, const char* pattern)
    {
        return qvFormatNonZero(Value(qvRound(value, 2)), QString::fromLatin1(pattern), false);
    }

    // A subtotal, total or balance row: on the page of the rows before it unless it would reach the
    // terms line; the page header and the section's heading come first when none stands above it.
    void closingRow(const QString& caption, double value)
    {
        // bolPageBreakPending is not looked at here, so a total stays with its rows even when the
        // page is already marked full for detail rows.
        if (!bolHeaderDrawn || lngRowTop + kRowHeight > kTermsTop) PrintInvoiceHeader();
        if (bolHeadingPending) PrintInvoiceSectionHeading();
        // Skips 7600 so that the 2100 wide caption ends at 9700, where the amount column begins.
        lngNextX = v.MarginLeft() + kIndent + kDescriptionWidth;
        cell(kDateWidth, caption, 'L', true);
        cell(kAmountWidth, amount(value, "##,###,###.00"), 'R', true);
        moveDown();
    }

    void chargeRow(const QString& date, const QString& description, double value)
    {
        // Must come before lngNextX is set and the cells are drawn, since it can change the page
        // and with it lngRowTop.
        beforeDetailRow();
        lngNextX = v.MarginLeft() + kIndent;
        cell(kDateWidth, date, 'C');
        cell(kDescriptionWidth, description.trimmed(), 'L');
        cell(kAmountWidth, amount(value, "##,###,###.00"), 'R');
        afterDetailRow();
    }

    void PrintAgreements()
    {
        enmSection = Section::Agreements;
        Recordset& ad = rsRGTRAIDLIST;
        const KeyList keys{{Value::longValue(lngRGTRAITAG), ad[QStringLiteral("RGTRAITAG")]}};
        // An invoice without agreements prints neither the heading nor Total Charges, and
        // dblTotalCharges stays 0 for the balance.
        if (qvIsBlank(qvSeek(ad, QStringLiteral("RGTRAIDLIST"), keys))) return;
        while (qvInbounds(ad, keys)) {
            const std::int32_t aidTag = qvNullCheck(ad[QStringLiteral("RGTRAIDTAG")]).toLong();
            const std::int32_t raTag = qvNullCheck(ad[QStringLiteral("RGTRATAG")]).toLong();
            // These marks remain when the agreement row is missing; its invoice lines are still
            // printed and charged.
            QString number = QStringLiteral("????????"), date = number, po = number;
            if (seekRow(rsRGTRALIST, QStringLiteral("RGTRATAG"),
                        {{Value::longValue(raTag), rsRGTRALIST[QStringLiteral("RGTRATAG")]}})) {
                number = field(rsRGTRALIST, "RGTRANO");
                date = field(rsRGTRALIST, "FDATE");
                po = field(rsRGTRALIST, "CUSPONO");
            }
            // Number, date and customer PO appear on an agreement's first line only; later lines
            // leave those cells blank, also after a page break.
            bool firstLine = true;
            double subtotal = 0;
            Recordset& il = rsRGTRAILLIST;
            // The lines are walked in their own recordset, so the position in the agreement rows
            // is kept for the outer loop.
            const KeyList lineKeys{{Value::longValue(aidTag), il[QStringLiteral("RGTRAIDTAG")]}};
            if (qvIsNotBlank(qvSeek(il, QStringLiteral("RGTRAILLIST"), lineKeys))) {
                while (qvInbounds(il, lineKeys)) {
                    const double value = qvNullCheck(il[QStringLiteral("AMOUNT")]).toDouble();
                    auto count = [&](const char* name) {
                        return qvPadInt(qvNullCheck(il[QString::fromLatin1(name)]).toInteger(), 4);
                    };
                    const std::int32_t eqTag = qvNullCheck(il[QStringLiteral("EQTAG")]).toLong();
                    QString eqNo = QStringLiteral("?????");
                    if (seekRow(rsEQUIPMENT, QStringLiteral("EQTAG"),
                                {{Value::longValue(eqTag), rsEQUIPMENT[QStringLiteral("EQTAG")]}}))
                        eqNo = field(rsEQUIPMENT, "EQNO");
                    beforeDetailRow();
                    lngNextX = v.MarginLeft() + kIndent;
                    cell(kColumns[0], firstLine ? number : kBlank, 'L');
                    cell(kColumns[1], firstLine ? date : kBlank, 'L');
                    cell(kColumns[2], firstLine ? po : kBlank, 'L');
                    cell(kColumns[3], eqNo, 'L');
                    cell(kColumns[4], field(il, "RATYPE"), 'C');
                    cell(kColumns[5], field(il, "FSTART"), 'C');
                    cell(kColumns[6], field(il, "FSTOP"), 'C');
                    cell(kColumns[7], count("NOOFDAYS"), 'C');
                    if (intMethod == 1) {
                        cell(kColumns[8], count("NOOFWEEKS"), 'C');
                        cell(kColumns[9], count("NOOFMONTHS"), 'C');
                    } else {
                        cell(kColumns[8] + kColumns[9], field(il, "FEETYPE"), 'C');
                    }
                    cell(kAmountWidth, amount(value, "#,###,###.00"), 'R');
                    firstLine = false;
                    afterDetailRow();
                    // The unrounded value is added and rounding happens on printing: two lines of
                    // 10.004 each print as 10.00, and their subtotal of 20.008 as 20.01.
                    subtotal += value;
                    il.moveNext();
                    rt::ui::doEvents();
                }
            }
            // Printed for an agreement without lines too, with a subtotal of 0; the section
            // heading is then drawn by closingRow().
            closingRow(QStringLiteral("Subtotal:"), subtotal);
            dblTotalCharges += subtotal;
            ad.moveNext();
            rt::ui::doEvents();
        }
        closingRow(QStringLiteral("Total Charges:"), dblTotalCharges);
    }

    // Other charges (as stored) or credits (negated); answers their sum.
    double PrintCharges(Section section, Recordset& rs, const char* index, double sign, const QString& totalCaption)
    {
        const KeyList keys{{Value::longValue(lngRGTRAITAG), rs[QStringLiteral("RGTRAITAG")]}};
        double total = 0;
        // A section without rows leaves no trace on the page and adds 0 to the balance.
        if (qvIsBlank(qvSeek(rs, QString::fromLatin1(index), keys))) return total;
        enmSection = section;
        // Forces the new section's heading before its first row; enmSection must be set by then
        // because it selects the title and columns.
        bolHeadingPending = true;
        while (qvInbounds(rs, keys)) {
            // The sign is applied before summing, so a credit stored as 25 prints as -25 and the
            // returned total is negative as well.
            const double value = qvNullCheck(rs[QStringLiteral("AMOUNT")]).toDouble() * sign;
            total += value;
            chargeRow(field(rs, "FDATE"), field(rs, "ITEMDESC"), value);
            rs.moveNext();
            rt::ui::doEvents();
        }
        closingRow(totalCaption, total);
        return total;
    }

    void PrintInvoiceBody()
    {
        bolPageBreakPending = true;
        PrintInvoiceHeader();   // every invoice begins under its header, rows or none
        PrintAgreements();
        const double other = PrintCharges(Section::OtherCharges, rsRGTRAIOLIST, "RGTRAIOLIST", 1.0,
                                          QStringLiteral("Other Charges:"));
        const double credits =
            PrintCharges(Section::Credits, rsRGTRAICLIST, "RGTRAICLIST", -1.0, QStringLiteral("Total Credits:"));
        // Credits are already negative and are therefore added: charges of 500, other charges of
        // 40 and credits of -600 give -60, which prints as a Credit Balance.
        const double balance = (other + dblTotalCharges) + credits;
        // Leaves one empty row above the balance; closingRow() then checks the lowered position
        // for room.
        lngRowTop += kRowHeight;
        closingRow(balance < 0 ? QStringLiteral("Credit Balance:") : QStringLiteral("Balance Due:"), balance);
    }

    void PrintInvoiceTerms()
    {
        const int L = v.MarginLeft() + kIndent;
        // Drawn at a fixed height on the current page, which is the invoice's last; the rows above
        // keep clear of it by their tests against kTermsTop.
        qvPrintFieldBox(v, kTermsTop, L, kBoxHeight, 2200, QStringLiteral("TERMS"), strTERMS, false, false, false);
        qvPrintFieldBox(v, kTermsTop, L + 2200, kBoxHeight, 8880, kBlank,
                        QStringLiteral("Please remit to the address referenced on this invoice."), false, false, false);
    }

    void PrintRelated()
    {
        Recordset& ad = rsRGTRAIDLIST;
        const KeyList keys{{Value::longValue(lngRGTRAITAG), ad[QStringLiteral("RGTRAITAG")]}};
        // Uses a different index from PrintAgreements(), so the agreements may follow in another
        // order than on the invoice.
        if (qvIsBlank(qvSeek(ad, QStringLiteral("RGTRAIDRGTRAITAG"), keys))) return;
        while (qvInbounds(ad, keys)) {
            const std::int32_t raTag = qvNullCheck(ad[QStringLiteral("RGTRATAG")]).toLong();
            const QString bookmark = qvSeek(rsRGTRALIST, QStringLiteral("RGTRATAG"),
                                            {{Value::longValue(raTag), rsRGTRALIST[QStringLiteral("RGTRATAG")]}});
            // Agreements that no longer exist are skipped. bolNewPage is true by now, set by the
            // invoice's own header. The loop relies on rsRGTRAIDLIST keeping its place while the
            // agreement is printed from the same site.
            if (qvIsNotBlank(bookmark)) printAgreement(site, bookmark, v, lblProcess, bolNewPage);
            rt::ui::doEvents();
            ad.moveNext();
        }
    }

    ReportControl& v;
    rt::ui::Label* lblProcess;
    // Held by reference, like the report control and the tables, so the site must outlive this
    // object.
    RentalSite& site;
    bool bolNewPage;
    int intMethod;

    // These are the site's own recordsets, not copies: a seek here also moves the position that
    // other code using the same site sees.
    Recordset &rsCOLIST, &rsRGTRAIBLIST, &rsRGTRAIDLIST, &rsRGTRAILLIST, &rsRGTRAICLIST, &rsRGTRAIOLIST, &rsRGTRALIST,
        &rsCUSTOMERS, &rsEQUIPMENT;

    std::int32_t lngRGTRAITAG = 0;
    QString strINVNO, strFDATE, strFSTART, strFSTOP, strJOBNO, strTERMS;
    Company company;
    Customer customer;

    // Top of the section measure, top of the next row and left edge of the next cell, all changed
    // by drawing calls, so the order of those calls sets the layout.
    int lngSectionTop = 0, lngRowTop = 0, lngNextX = 0;
    bool bolPageBreakPending = true, bolHeadingPending = true, bolHeaderDrawn = false;
    Section enmSection = Section::Agreements;
    // Summed from the agreements' subtotals and used again for the balance, so PrintAgreements()
    // has to run before that is worked out.
    double dblTotalCharges = 0;
};

}   // namespace

namespace rt::rental::print {

bool printInvoice(RentalSite& site, const QString& bookmark, ReportControl& vsp, rt::ui::Label* lblProcess,
                  bool newPage, bool printRelated)
{
    const int method = site.method();
    // Stops before anything is drawn. Method 1 prints rental agreement captions with weeks and
    // months; any other nonzero method prints lease captions with the rate type.
    if (method == 0) {
        rt::ui::MsgBox(QStringLiteral("Error: cvlRGTRAPRINT Sub: PrintRentalAgreement"), rt::ui::vbCritical,
                       QStringLiteral("Error"));
        return false;
    }
    InvoicePrint(site, vsp, lblProcess, newPage, method).print(bookmark, printRelated);
    return true;
}

}   // namespace rt::rental::print

bool PrintRentalAgreementInvoice(const QString& strDATAPATH, const QString& strINVBookmark, ReportControl& VSPrinter,
                                 rt::ui::Label* lblProcess, bool bolNewPage, bool bolPrintRelated)
{
    // The site is built for this one call and lives until printing ends, as the printing code
    // holds references into it.
    RentalSite site(strDATAPATH);
    return printInvoice(site, strINVBookmark, VSPrinter, lblProcess, bolNewPage, bolPrintRelated);
}
