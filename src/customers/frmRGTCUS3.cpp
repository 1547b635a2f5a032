/*
 * Prints the customers either as a landscape list or as portrait data sheets, one customer to a
 * page. Each button checks its input and calls start(), which notes the kind of printout and
 * starts the run; Report_Run then picks the matching print method. Both methods step through
 * rsCUSTOMERS, copy each row into text_ with FillText() and place cells at x_ and y_, which the
 * helpers move along. The data sheets also depend on strFirstBookmark and strLastBookmark, set by
 * the button before the run.
 */
#include "customers/frmRGTCUS3.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"
#include "print/qvprint.h"

using rt::report::ReportControl;
using namespace rt::ui;

namespace {

const QString kModule = QStringLiteral("Rigtally");
constexpr int kRowHeight = 250;
// Compared after a row is printed, so the last row may reach past it: a row at 10400 is printed,
// y_ becomes 10650, and the next row needs a new page.
constexpr int kPageLimit = 10500;
// Widths, headings and row texts are matched by position, so a new column has to be added to all
// of them and to the loops that count to 7. The widths add up to 14800.
constexpr int kColumnWidths[7] = {900, 3800, 2800, 2800, 2100, 1200, 1200};
const char* const kHeadings[7] = {"Customer #", "Name", "Address", "City/State/Zip", "Contact", "Phone", "Fax"};

}   // namespace

frmRGTCUS3::frmRGTCUS3(QWidget* parent) : ReportForm(QStringLiteral("frmRGTCUS3"), parent)
{
    setCaption(QStringLiteral("Print Customer Information"));
    setClientSize(9570, 5745);
    addReportControls({240, 195, 9090, 4770}, {240, 5115, 4095, 255}, {7620, 5100, 885, 375},
                      {8610, 5100, 720, 375}, QStringLiteral("&Max View"));
    cmdPrintReport = addButton(QStringLiteral("cmdPrintReport"), {225, 5100, 1455, 375},
                               QStringLiteral("&List of Customers"));
    cmdDataSheet = addButton(QStringLiteral("cmdDataSheet"), {1785, 5100, 1905, 375},
                             QStringLiteral("Customer &Data Sheet"));
    cmdPrintAll = addButton(QStringLiteral("cmdPrintAll"), {3795, 5100, 2370, 375},
                            QStringLiteral("Data Sheets for &All Customers"));
    connect(cmdPrintReport, &QPushButton::clicked, this, &frmRGTCUS3::cmdPrintReport_Click);
    connect(cmdDataSheet, &QPushButton::clicked, this, &frmRGTCUS3::cmdDataSheet_Click);
    connect(cmdPrintAll, &QPushButton::clicked, this, &frmRGTCUS3::cmdPrintAll_Click);
}

void frmRGTCUS3::Report_Load()
{
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
    rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    bolLoaded = true;
}

// The recordset goes before its database. Clearing bolLoaded keeps a second call from closing the
// database again.
void frmRGTCUS3::Report_Unload()
{
    rsCUSTOMERS = rt::db::Recordset();
    if (bolLoaded) {
        dbCVLRGT.close();
        wksCVLRGT.close();
    }
    bolLoaded = false;
}

void frmRGTCUS3::HidePrintCommands()
{
    for (QWidget* w : {cmdDataSheet, cmdPrintAll, cmdPrintReport}) w->setVisible(false);
}

// The kind of printout must be stored before runPrintout(), because Report_Run() chooses by it.
void frmRGTCUS3::start(Printout printout)
{
    printout_ = printout;
    HidePrintCommands();
    runPrintout();
}

void frmRGTCUS3::cmdDataSheet_Click()
{
    // A blank bookmark is turned away before it is looked up; a bookmark that cannot be found
    // gives the same message.
    if (!qvIsNotBlank(strCUSBookmark) || !qvGoToBookmark(rsCUSTOMERS, strCUSBookmark)) {
        MsgBox(QStringLiteral("To Print a Data Sheet Move to Target Customer, Click on Print."), vbCritical,
               QStringLiteral("No Current Customer"));
        return;
    }
    // With both ends on the same customer, PrintData() stops after one sheet.
    strFirstBookmark = strLastBookmark = strCUSBookmark;
    start(Printout::DataSheets);
}

void frmRGTCUS3::cmdPrintAll_Click()
{
    if (rsCUSTOMERS.recordCount() <= 0) {
        MsgBox(QStringLiteral("There are No Customers to Print. Table is Empty."), vbCritical,
               QStringLiteral("Customer Table Empty"));
        return;
    }
    // The index is set before the ends are read: first and last mean the ends in CUSNAME order,
    // the order PrintData() then follows.
    rsCUSTOMERS.setIndex(QStringLiteral("CUSNAME"));
    rsCUSTOMERS.moveFirst();
    strFirstBookmark = rsCUSTOMERS.bookmark();
    rsCUSTOMERS.moveLast();
    strLastBookmark = rsCUSTOMERS.bookmark();
    start(Printout::DataSheets);
}

void frmRGTCUS3::cmdPrintReport_Click()
{
    start(Printout::List);
}

void frmRGTCUS3::Report_Run()
{
    if (printout_ == Printout::List)
        PrintCustomerList();
    else
        PrintData();
}

void frmRGTCUS3::FillText()
{
    auto field = [this](const char* name) { return qvNullCheck(rsCUSTOMERS[QString::fromLatin1(name)]).toString(); };
    text_.number = field("CUSNO");
    text_.name = field("Name");
    text_.address1 = field("ADDRESS1");
    text_.address2 = field("ADDRESS2");
    // The comma appears only with a city: "Dallas ", "tx", "75201" and "1234" give "Dallas, TX
    // 75201 1234", and without the city "TX  75201 1234".
    const QString city = field("CITY").trimmed();
    text_.cityStateZip = city + (city.isEmpty() ? QString() : QStringLiteral(", ")) + field("State").toUpper() +
                         QStringLiteral("  ") + field("ZIP") + QStringLiteral(" ") + field("PLUS4");
    text_.phone = field("PHONE").trimmed();
    text_.fax = field("FAX").trimmed();
    text_.contact = field("CONTACT");
    text_.email = field("EMAIL");
    text_.remarks = field("REMARKS");
}

void frmRGTCUS3::PrintData()
{
    // The orientation is set before startDocument(), and a document that did not start is left
    // without endDocument().
    strOrientation = QStringLiteral("P");
    if (!startDocument()) return;
    ReportControl& v = *VSPrinter;
    strReportTitle = QStringLiteral("Customer Data Sheet");
    bolPageStarted = false;
    rsCUSTOMERS.setBookmark(strFirstBookmark);
    while (qvInbounds(rsCUSTOMERS)) {
        FillText();
        // The first sheet uses the page the document opened with; asking for a new one there would
        // leave a blank page in front.
        if (bolPageStarted) v.NewPage();
        qvPrintFooter(v, kModule, strReportTitle, true, true, true, 0);
        printTitle(strReportTitle, 1000);
        x_ = 2000;
        y_ = 2000;
        lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
        PrintDataBar(QStringLiteral("Customer Number:"), text_.number);
        PrintDataBar(QStringLiteral("Customer Name:"), text_.name);
        PrintDataBar(QStringLiteral("Address:"),
                     text_.address1.trimmed() + QStringLiteral(" ") + text_.address2.trimmed());
        PrintDataBar(QStringLiteral("City/State/Zip:"), text_.cityStateZip);
        PrintDataBar(QStringLiteral("Phone:"), text_.phone);
        PrintDataBar(QStringLiteral("Fax:"), text_.fax);
        PrintDataBar(QStringLiteral("Contact:"), text_.contact);
        PrintDataBar(QStringLiteral("Email:"), text_.email);
        PrintDataBar(QStringLiteral("Remarks:"), text_.remarks);
        bolPageStarted = true;
        // Tested after printing and before moving on, so the last customer is included and the row
        // after it is not.
        if (rsCUSTOMERS.bookmark() == strLastBookmark) break;
        rsCUSTOMERS.moveNext();
        if (!nextRow()) break;
    }
    endDocument();
}

// Prints one label and value, then returns x_ to the left edge and moves y_ down a row. From 2000,
// the nine bars of a sheet stand at 2000, 2250 and so on to 4000.
void frmRGTCUS3::PrintDataBar(const QString& label, const QString& value)
{
    ReportControl& v = *VSPrinter;
    x_ = qvPrintAlignedHeader(v, y_, x_, kRowHeight, 3400, label, 0, QStringLiteral(" "));
    qvPrintDataCell(v, y_, x_, kRowHeight, 5000, value, false, false, 0, false);
    x_ = 2000;
    y_ += kRowHeight;
}

void frmRGTCUS3::printListRow(const QString* texts)
{
    ReportControl& v = *VSPrinter;
    x_ = v.MarginLeft();
    for (int c = 0; c < 7; ++c) x_ = qvPrintSmallCell(v, x_, y_, kRowHeight, kColumnWidths[c], texts[c]);
    y_ += kRowHeight;
    // Only notes that the page is full. The new page waits for the next row, so a list ending
    // exactly here gets no page with headings alone.
    if (y_ >= kPageLimit) bolHeadingNeeded = true;
}

// An empty table still gives a page, with the heading and one line saying so. Otherwise customers
// are printed in CUSNAME order until the rows run out or nextRow() returns false.
void frmRGTCUS3::PrintCustomerList()
{
    strOrientation = QStringLiteral("L");
    if (!startDocument()) return;
    strReportTitle = QStringLiteral("Customer List");
    bolHeadingNeeded = true;
    bolPageStarted = false;
    lblProcess->setCaption(QStringLiteral("Now Printing..."));
    const QString blank = QStringLiteral(" ");
    if (rsCUSTOMERS.recordCount() < 1) {
        PrintListHeading();
        const QString texts[7] = {blank, QStringLiteral("List of Customers is Empty."), blank, blank, blank, blank,
                                  blank};
        printListRow(texts);
    } else {
        rsCUSTOMERS.setIndex(QStringLiteral("CUSNAME"));
        rsCUSTOMERS.moveFirst();
        while (qvInbounds(rsCUSTOMERS)) {
            FillText();
            if (bolHeadingNeeded) PrintListHeading();
            const QString first[7] = {text_.number, text_.name, text_.address1.trimmed(), text_.cityStateZip,
                                      text_.contact, text_.phone, text_.fax};
            printListRow(first);
            if (qvIsNotBlank(text_.address2)) {
                // The customer's first line may have filled the page, so the heading is checked
                // again; the second address line then goes under a heading on the new page.
                if (bolHeadingNeeded) PrintListHeading();
                const QString second[7] = {blank, blank, text_.address2.trimmed(), blank, blank, blank, blank};
                printListRow(second);
            }
            rsCUSTOMERS.moveNext();
            if (!nextRow()) break;
        }
    }
    endDocument();
}

// Starts a page of the list: new page first, except for the opening one, then footer, title and
// column headings. It leaves y_ on the first free row and clears bolHeadingNeeded, without which
// each row would start a page.
void frmRGTCUS3::PrintListHeading()
{
    ReportControl& v = *VSPrinter;
    if (bolPageStarted) v.NewPage();
    qvPrintFooter(v, kModule, strReportTitle, true, true, true, 0);
    printTitle(strReportTitle, 800);
    x_ = v.MarginLeft();
    y_ = v.CurrentY() + 800;
    for (int c = 0; c < 7; ++c)
        x_ = qvPrintSmallColHeader(v, x_, y_, kRowHeight, kColumnWidths[c], QString::fromLatin1(kHeadings[c]));
    x_ = v.MarginLeft();
    y_ += kRowHeight;
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));
    bolHeadingNeeded = false;
    bolPageStarted = true;
}
