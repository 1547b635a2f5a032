/*
 * Prints one stored repair-order invoice onto a report control: order rows, credit rows, balance,
 * remittance footer, an addendum page if one applies and, on request, the orders themselves. The
 * invoice is read into members first, then its rows are walked while totals build up. Page breaks
 * and headings are marked as due and drawn when the next row needs them, so the row-drawing steps
 * share the vertical positions and flags. Choosing the remittance or addendum can write its tag to
 * the invoice, so printing may change the stored row.
 */
#include "repair/roiprint.h"

#include "repair/roprint.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "print/docblocks.h"
#include "print/qvprint.h"

#include <array>
#include <vector>

using rt::db::Recordset;
using rt::db::Value;
using rt::report::ReportControl;
using namespace rt::print;

namespace {

const QString kRoiPrintArial = QStringLiteral("Arial");

constexpr int kRoiPrintRowHeight = 250;
constexpr int kInnerMargin = 20;
constexpr int kRoiPrintPageLimit = 15000;
constexpr int kRoiPrintBoxHeight = 450;
constexpr int kTitleWidth = 11060;
constexpr int kFooterTop = 12700;   // the remittance captions of the last page
constexpr int kBoxesTop = 14870;    // TERMS, notice and DATE DUE
// The six widths add up to 11060, the same as kTitleWidth, so rows end level with the section
// title. kLabelOffset repeats the first four (8060) and must change with them.
constexpr std::array<int, 6> kRoiPrintColumns = {1200, 1200, 1200, 4460, 2000, 1000};
constexpr int kLabelOffset = 1200 * 3 + 4460;   // the total rows' label cell, under "Customer PO"

QString amountText(double value)
{
    return qvFormatNonZero(Value(value), QStringLiteral("###,###.00"), false);
}

// The 18 lines of a remittance block: column c (0 to 2), line n (0 to 5) at 6 * c + n.
using RemittanceLines = std::array<QString, 18>;

// Good for one invoice: the page state starts from the member initialisers and print does not
// reset it, so PrintRepairOrderInvoice makes a new object for every call.
class InvoicePrint {
public:
    InvoicePrint(const QString& dataPath, ReportControl& vsp, rt::ui::Label* label, bool newPage)
        : v(vsp), lblProcess(label), strDATAPATH(dataPath), bolNewPage(newPage)
    {
        rt::db::Database main = dbs.open(QStringLiteral("wksMAIN"), dataPath + QStringLiteral("\\MAIN.MDB"));
        rsCOLIST = table(main, "COLIST");
        rt::db::Database rgt = dbs.open(QStringLiteral("wksRGT"), dataPath + QStringLiteral("\\CVLRGT.MDB"));
        rsRGTROLIST = table(rgt, "RGTROLIST");
        rsRGTROILIST = table(rgt, "RGTROILIST");
        rsRGTROICREDITS = table(rgt, "RGTROICREDITS");
        rsCUSTOMERS = table(rgt, "CUSTOMERS");
        rsRGTROIADDENDUM = table(rgt, "RGTROIADDENDUM");
        rsRGTREMTEXT = table(rgt, "RGTREMTEXT");
    }

    void print(const QString& bookmark, bool printRelated)
    {
        strINVBookmark = bookmark;
        Recordset& inv = rsRGTROILIST;
        inv.setBookmark(bookmark);
        lngRGTROINVTAG = longField(inv, "RGTROINVTAG");
        lngROINTAG = longField(inv, "ROINTAG");
        lngREMTAG = longField(inv, "REMTAG");
        strINVNO = field(inv, "INVNO");
        strFDATE = field(inv, "FDATE");
        strJOBNO = field(inv, "JOBNO");
        strDATEDUE = field(inv, "DATEDUE");
        const QString terms = field(inv, "TERMS");
        // The default terms go on paper only; the invoice row keeps its blank.
        strTERMS = qvIsBlank(terms) ? QStringLiteral("NET 30 DAYS") : terms;
        company = readCompany(rsCOLIST, qvNullCheck(inv[QStringLiteral("CONO")]).toInteger());
        customer = readCustomer(rsCUSTOMERS, longField(inv, "CUSTAG"));

        PrintInvoiceLines();
        ChooseRemittance();
        // Chosen before the footer is drawn, because the footer's notice box mentions the
        // attachment. The tag is stored later, when the addendum page is printed.
        const std::int32_t addendum = ChooseAddendum();
        PrintRemittanceFooter(addendum > 0);
        // The page uses the tag storeTag answers, which is the one standing on the invoice and can
        // differ from the one chosen here.
        if (addendum > 0) PrintAddendumPage(storeTag("ROINTAG", lngROINTAG, addendum));
        if (printRelated) PrintRelated();
    }

private:
    // ---- cells

    int PrintHeaderCell(int left, int top, int height, int width, const QString& line1, const QString& line2,
                        bool leftAlign, bool bigFont)
    {
        return printHeadingCell(v, left, top, height, width, line1, line2, leftAlign, bigFont);
    }

    void cell(int width, const QString& text, char align, bool bold = false)
    {
        // Each call moves lngTableX on to the next cell, so cells must be printed from left to
        // right. Any align other than C or R leaves both flags false.
        lngTableX = qvPrintCell(v, lngTableX, lngRowY, kRoiPrintRowHeight, width, text, align == 'C', bold, align == 'R');
    }

    // ---- page header

    void PrintInvoiceHeader()
    {
        // The caller's flag decides about the first page only; it is set to true below, so every
        // later header starts a new page.
        if (bolNewPage) v.NewPage();
        const int L = v.MarginLeft();
        printInvoiceLetterhead(v, company);
        const QString lead = QStringLiteral("     ");
        const int boxLeft = L + kInnerMargin + 8460;
        qvPrintFieldBox(v, 610, boxLeft, kRoiPrintBoxHeight, 2600, QStringLiteral("INVOICE NUMBER"), lead + strINVNO,
                        true, true, false);
        qvPrintFieldBox(v, 1060, boxLeft, kRoiPrintBoxHeight, 2600, QStringLiteral("DATE"), lead + strFDATE, false,
                        false, false);
        qvPrintFieldBox(v, 1510, boxLeft, kRoiPrintBoxHeight, 2600, QStringLiteral("JOB NUMBER"), lead + strJOBNO,
                        false, false, false);
        // The band lands at 2500, which is 1510 + 450 + 540, and the customer boxes 500 below it.
        const int bandTop = 1510 + kRoiPrintBoxHeight + 540;
        printInvoiceBand(v, L + kInnerMargin - 10, bandTop);
        lngSectionY = printCustomerBoxes(v, L + kInnerMargin - 10, bandTop + 500, customer);

        // Where a section title would stand: the body of a page without headings starts there.
        lngRowY = lngSectionY + kRoiPrintBoxHeight + 1000;
        bolPageDue = false;
        // A new page asks for headings again, so a section that runs over repeats its title and
        // column captions.
        bolHeadingsDue = true;
        bolNewPage = true;
        bolHeaderDrawn = true;
    }

    // ---- section headings

    void PrintColumnHeaders()
    {
        const int L = v.MarginLeft();
        // Moves down by 1450, the same distance the page header uses to place lngRowY. lngSectionY
        // then stays at the title's level and is carried down by the rows that follow.
        lngSectionY += kRoiPrintBoxHeight + 1000;
        PrintHeaderCell(L + kInnerMargin, lngSectionY, 400, kTitleWidth,
                        bolCredits ? QStringLiteral("CREDITS") : QStringLiteral("REPAIR ORDERS"), QString(), true,
                        true);
        // Depends on where drawing the title left the report's current position, so nothing may be
        // drawn between the two statements.
        lngRowY = v.CurrentY() + 360;
        int x = L + kInnerMargin;
        auto heading = [&](const QString& caption, int width) {
            x = PrintHeaderCell(x, lngRowY, kRoiPrintRowHeight, width, caption, QString(), false, false);
        };
        if (bolCredits) {
            heading(QStringLiteral("  "), kRoiPrintColumns[0]);
            heading(QStringLiteral("Date"), kRoiPrintColumns[1]);
            // The description takes two columns, 1200 + 4460, so Amount stands in the same place
            // in both sections.
            heading(QStringLiteral("Description"), kRoiPrintColumns[2] + kRoiPrintColumns[3]);
            heading(kBlank, kRoiPrintColumns[4]);
        } else {
            heading(QStringLiteral("R/O Number"), kRoiPrintColumns[0]);
            heading(QStringLiteral("Date"), kRoiPrintColumns[1]);
            heading(QStringLiteral("Unit No."), kRoiPrintColumns[2]);
            heading(QStringLiteral("Make/Model"), kRoiPrintColumns[3]);
            heading(QStringLiteral("Customer PO"), kRoiPrintColumns[4]);
        }
        heading(QStringLiteral("Amount"), kRoiPrintColumns[5]);
        bolHeadingsDue = false;
        lngRowY += kRoiPrintRowHeight;
    }

    // ---- body

    void beforeRow()
    {
        // The break waits for a row that needs it, so a page filled exactly by the last row is not
        // followed by an empty one.
        if (bolPageDue) PrintInvoiceHeader();
        // Headings placed where their first row would already be past the page's last row.
        if (bolHeadingsDue && lngSectionY + kRoiPrintBoxHeight + 1000 + 400 + kRoiPrintRowHeight >=
                                  kRoiPrintPageLimit - 2 * kRoiPrintRowHeight)
            PrintInvoiceHeader();
        if (bolHeadingsDue) PrintColumnHeaders();
        lngTableX = v.MarginLeft() + kInnerMargin;
    }
    void moveDown()
    {
        // Both positions move together, so the credits' title is placed below the last order row
        // and its total, not at the top of the page.
        lngRowY += kRoiPrintRowHeight;
        lngSectionY += kRoiPrintRowHeight;
    }
    void afterRow()
    {
        moveDown();
        // A row may start at 14250 but not at 14500. The two row heights held back leave room for
        // a total row beneath the last one.
        if (lngRowY >= kRoiPrintPageLimit - 2 * kRoiPrintRowHeight) bolPageDue = true;
        rt::ui::doEvents();
    }
    void totalRow(const QString& caption, double value)
    {
        // Bypasses beforeRow on purpose of position: the total stays on the page of the row above
        // it even when a page break is already due.
        lngTableX = v.MarginLeft() + kInnerMargin + kLabelOffset;
        cell(kRoiPrintColumns[4], caption, 'L', true);
        cell(kRoiPrintColumns[5], amountText(value), 'R', true);
        moveDown();
    }

    void PrintInvoiceLines()
    {
        bolCredits = false;
        double charges = 0, credits = 0;
        const KeyList orderKeys{{Value::longValue(lngRGTROINVTAG), rsRGTROLIST[QStringLiteral("RGTROINVTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTROLIST, QStringLiteral("RGTRORGTROINVTAG"), orderKeys))) {
            Recordset& ro = rsRGTROLIST;
            while (qvInbounds(ro, orderKeys)) {
                const double total = qvNullCheck(ro[QStringLiteral("TOTAL")]).toDouble();
                charges += total;
                beforeRow();
                cell(kRoiPrintColumns[0], field(ro, "RGTRONO"), 'L');
                cell(kRoiPrintColumns[1], field(ro, "FDATE"), 'C');
                cell(kRoiPrintColumns[2], field(ro, "UNITNO"), 'L');
                cell(kRoiPrintColumns[3], field(ro, "MAKE").trimmed() + kBlank + field(ro, "MODEL").trimmed(), 'L');
                // An order whose ROTYPE is exactly "I" shows its allocation number in the Customer
                // PO column.
                cell(kRoiPrintColumns[4],
                     field(ro, "ROTYPE") == QLatin1String("I") ? field(ro, "ALLOCATIONNO") : field(ro, "CUSPONO"), 'L');
                cell(kRoiPrintColumns[5], amountText(total), 'R');
                afterRow();
                ro.moveNext();
            }
            totalRow(QStringLiteral("Total Charges:"), charges);
        }
        const KeyList creditKeys{{Value::longValue(lngRGTROINVTAG), rsRGTROICREDITS[QStringLiteral("RGTROINVTAG")]}};
        if (qvIsNotBlank(qvSeek(rsRGTROICREDITS, QStringLiteral("RGTROICREDITS"), creditKeys))) {
            Recordset& cr = rsRGTROICREDITS;
            bolCredits = true;
            // Forces a second set of headings on the same page, now with the credit captions
            // because bolCredits is set.
            bolHeadingsDue = true;
            while (qvInbounds(cr, creditKeys)) {
                // Credits are negated as they are read, so the balance is a plain sum: charges of
                // 500.00 and a credit of 120.00 print -120.00 and leave 380.00.
                const double amount = qvNullCheck(cr[QStringLiteral("AMOUNT")]).toDouble() * -1;
                credits += amount;
                beforeRow();
                cell(kRoiPrintColumns[0], QStringLiteral("CREDIT"), 'L');
                cell(kRoiPrintColumns[1], field(cr, "FDATE"), 'C');
                cell(kRoiPrintColumns[2] + kRoiPrintColumns[3], field(cr, "ITEMDESC").trimmed(), 'L');
                cell(kRoiPrintColumns[4], kBlank, 'L');
                cell(kRoiPrintColumns[5], amountText(amount), 'R');
                afterRow();
                cr.moveNext();
            }
            totalRow(QStringLiteral("Total Credits:"), credits);
        }
        const double balance = credits + charges;
        // The balance stands on the page of the footer, above it; an invoice without rows gets its
        // own page header.
        if (!bolHeaderDrawn || bolPageDue || lngRowY + 2 * kRoiPrintRowHeight > kFooterTop) PrintInvoiceHeader();
        lngRowY += kRoiPrintRowHeight;
        totalRow(balance < 0 ? QStringLiteral("Credit Balance:") : QStringLiteral("Balance Due:"), balance);
    }

    // ---- texts of the invoice

    // Stores a text's tag on the invoice when it is not there yet, over what the print read of it
    // only; answers the tag that stands on the invoice.
    std::int32_t storeTag(const char* name, std::int32_t read, std::int32_t tag)
    {
        // Nothing is written when the invoice already holds the tag, so reprinting with the same
        // text leaves the row alone.
        if (read == tag) return tag;
        return rt::print::keepDocumentText(rsRGTROILIST, strINVBookmark, QString::fromLatin1(name), read, tag);
    }

    void ChooseRemittance()
    {
        std::int32_t tag = lngREMTAG;
        // The marked default is used only for an invoice without a block of its own; once stored,
        // a later change of default does not affect this invoice.
        if (tag == 0) tag = lastMarkedTag(rsRGTREMTEXT, "REMDEFAULT", "REMTAG");
        if (tag > 0) tag = storeTag("REMTAG", lngREMTAG, tag);
        // Without a remittance block the footer's columns stay blank.
        remittance.fill(kBlank);
        Recordset& r = rsRGTREMTEXT;
        if (qvIsBlank(qvSeek(r, QStringLiteral("REMTAG"), {{Value::longValue(tag), r[QStringLiteral("REMTAG")]}})))
            return;
        // Fields are numbered from 1 and the array from 0: c = 1 and n = 2 read REMTEXT23 into
        // element 8.
        for (int c = 0; c < 3; ++c)
            for (int n = 0; n < 6; ++n)
                remittance[size_t(6 * c + n)] = field(
                    r, QStringLiteral("REMTEXT%1%2").arg(c + 1).arg(n + 1).toLatin1().constData());
    }

    // The addendum of this print: the invoice's own while any addendum is marked default, else
    // the default's; 0 for none.
    std::int32_t ChooseAddendum()
    {
        // Looked up even when the invoice has its own addendum, since having no default marked
        // switches addenda off. Own 4 with default 9 gives 4, own 0 with default 9 gives 9, and
        // own 4 with no default gives 0.
        const std::int32_t fallback = lastMarkedTag(rsRGTROIADDENDUM, "ROINDEFAULT", "ROINTAG");
        if (lngROINTAG != 0) return fallback == 0 ? 0 : lngROINTAG;
        return fallback;
    }

    void PrintRemittanceFooter(bool withAddendum)
    {
        const int L = v.MarginLeft();
        font(v, kRoiPrintArial, 10, true);
        const std::array<int, 3> columns = {L + 300, L + 3800, L + 7700};
        const std::array<const char*, 3> captions = {"Remittance by ACH (Preferred):", "Remittance by Wire Transfer:",
                                                     "Remittance by Check:"};
        // The six lines under each caption run from 13000 to 14500 in steps of 300, ending above
        // the boxes at 14870.
        for (size_t c = 0; c < 3; ++c) {
            textAt(v, columns[c], kFooterTop, QString::fromLatin1(captions[c]));
            for (int n = 0; n < 6; ++n)
                textAt(v, columns[c], kFooterTop + 300 * (n + 1), remittance[6 * c + size_t(n)]);
        }
        v.setFontBold(false);
        const int left = L + kInnerMargin - 10;
        // The three boxes are 2200, 7000 and 1860 wide, together 11060 like the rows above; each
        // left edge is the sum of the widths before it.
        qvPrintFieldBox(v, kBoxesTop, left, kRoiPrintBoxHeight, 2200, QStringLiteral("TERMS"), strTERMS, false, false,
                        false);
        qvPrintFieldBox(v, kBoxesTop, left + 2200, kRoiPrintBoxHeight, 7000, kBlank,
                        withAddendum ? QStringLiteral("For remittance information see attached notice.") : kBlank,
                        false, false, false);
        qvPrintFieldBox(v, kBoxesTop, left + 9200, kRoiPrintBoxHeight, 1860, QStringLiteral("DATE DUE"), strDATEDUE,
                        false, false, false);
    }

    void PrintAddendumPage(std::int32_t tag)
    {
        // These texts are printed when the tag finds no addendum row, so the attachment promised
        // in the footer still gets a page.
        QString title = QStringLiteral("Cannot Find R/O Invoice Addendum Text");
        QString text = QStringLiteral("R/O Invoice Addendum Text has NOT Been Entered") +
                       QStringLiteral(" or the Default Selection has NOT Been Set.");
        Recordset& a = rsRGTROIADDENDUM;
        if (qvIsNotBlank(qvSeek(a, QStringLiteral("ROINTAG"), {{Value::longValue(tag), a[QStringLiteral("ROINTAG")]}}))) {
            title = field(a, "ROINTITLE").trimmed();
            if (title.isEmpty()) title = QStringLiteral("NOTICE");
            text = field(a, "ROINTEXT");
        }
        printAddendumPage(v, title, text, rt::report::taJustTop);
    }

    void PrintRelated()
    {
        // The bookmarks are collected before any order is printed, so the walk does not depend on
        // the recordset's position while orders print and events run.
        std::vector<QString> orders;
        Recordset& ro = rsRGTROLIST;
        const KeyList keys{{Value::longValue(lngRGTROINVTAG), ro[QStringLiteral("RGTROINVTAG")]}};
        if (qvIsNotBlank(qvSeek(ro, QStringLiteral("RGTRORGTROINVTAG"), keys)))
            for (; qvInbounds(ro, keys); ro.moveNext()) orders.push_back(ro.bookmark());
        for (const QString& order : orders) {
            // bolNewPage is true by now, because PrintInvoiceLines has drawn at least one page
            // header.
            PrintRepairOrder(strDATAPATH, order, v, lblProcess, bolNewPage);
            rt::ui::doEvents();
        }
    }

    ReportControl& v;
    rt::ui::Label* lblProcess;
    QString strDATAPATH, strINVBookmark;

    // Declared ahead of the recordsets so that it is destroyed after them; members go in reverse
    // order of declaration.
    PrintWorkspaces dbs;
    Recordset rsCOLIST, rsRGTROLIST, rsRGTROILIST, rsRGTROICREDITS, rsCUSTOMERS, rsRGTROIADDENDUM, rsRGTREMTEXT;

    // The print record.
    std::int32_t lngRGTROINVTAG = 0, lngROINTAG = 0, lngREMTAG = 0;
    QString strINVNO, strFDATE, strJOBNO, strDATEDUE, strTERMS;
    Company company;
    Customer customer;
    RemittanceLines remittance;

    // The page state.
    int lngRowY = 0, lngTableX = 0, lngSectionY = 0;
    // Both due flags start true, so the first row, whether order or credit, brings the page header
    // and its headings with it.
    bool bolPageDue = true, bolHeadingsDue = true, bolNewPage = false, bolCredits = false;
    bool bolHeaderDrawn = false;
};

}   // namespace

void PrintRepairOrderInvoice(const QString& strDATAPATH, const QString& strINVBookmark, ReportControl& vsp,
                             rt::ui::Label* lblProcess, bool bolNewPage, bool bolPrintRelated)
{
    InvoicePrint(strDATAPATH, vsp, lblProcess, bolNewPage).print(strINVBookmark, bolPrintRelated);
}
