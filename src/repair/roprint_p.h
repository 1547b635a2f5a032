#pragma once
// The drawing of one repair order, shared by the customer document (roprint.cpp) and the internal
// document with burdened labor (frmRGTRO11). One object draws one order; all positions and flags
// live in it, so no order leaves anything behind for the next one.
//
// Sections: page header, lubrication row and comments (customer document only), parts table,
// labor table (printLabor, which each document gives), closing block. A table row or comment line
// after which the next position reaches 14000 fills the page, a total row 14250; the next row,
// line or section start then begins a new page under the full page header and the pending
// headings. The layout is a portrait Letter page started with margins 500, 500, 700, 500.

#include "print/docblocks.h"

#include "platform/db/engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace rt::report {
class ReportControl;
}

namespace rt::repair::print {

// The tables one order is drawn from; the caller keeps them open.
struct OrderTables {
    rt::db::Recordset& RGTROLIST;
    rt::db::Recordset& CUSTOMERS;
    rt::db::Recordset& RGTROMAT;
    rt::db::Recordset& RGTROLAB;
    rt::db::Recordset& ROTYPES;
    rt::db::Recordset& INVENTORY;
    rt::db::Recordset& COLIST;
};

// The tables of "CVLRGT.mdb", "CVLBNW.mdb" and "MAIN.mdb" of a job site, opened in workspaces of
// their own and closed again when the object goes, also after a failure.
class SiteTables {
public:
    explicit SiteTables(const QString& dataPath);
    ~SiteTables();
    SiteTables(const SiteTables&) = delete;
    SiteTables& operator=(const SiteTables&) = delete;
    OrderTables tables();

private:
    rt::db::Workspace wksRGT, wksBNW, wksMAIN;
    rt::db::Recordset CUSTOMERS, RGTROLIST, RGTROMAT, RGTROLAB, ROTYPES, INVENTORY, COLIST;
};

// The customer document of the order at `bookmark`, drawn through open tables.
void printCustomerOrder(OrderTables tables, rt::report::ReportControl& vsp, const QString& bookmark, bool newPage);

// One cell of a table row: its width and where its text stands.
enum class Align { Left,
                   Centre,
                   Right95 };
struct Column {
    int width;
    Align align;
};

// A table of the document: its heading, its column headings and the step from the section
// position to the heading's top.
struct Table {
    QString title;
    std::vector<Column> columns;
    QStringList captions;
    int headingStep = 0;
    bool pending = true;
};

class RepairOrderDocument {
public:
    RepairOrderDocument(rt::report::ReportControl& vsp, OrderTables tables, bool internal);
    virtual ~RepairOrderDocument() = default;

    // Draws the order at `bookmark`; `newPage` starts a new page before its first page header.
    void print(const QString& bookmark, bool newPage);

protected:
    // The labor section; adds to dblLaborTotal.
    virtual void printLabor() = 0;

    // The rows of one item of `table`: `first` holds the cells of the first row with the text
    // cell (index `textColumn`) left empty; the text broken by (limit, floor) fills that cell, one
    // row per line, and further rows hold only their line. A blank text prints one row.
    void printItem(Table& table, std::vector<QString> first, int textColumn, const QString& text, int limit,
                   int floor);
    // A total row at the table row position: cells from x0 + `offset` (caption bold at left + 80,
    // value bold right at 95 %); then table row position += 250 and the page check of total rows.
    void printTotalRow(const std::vector<Column>& cells, int offset, const std::vector<QString>& texts);
    // The page check before a table's heading: a pending heading past 13000 starts a new page.
    void checkHeadingRoom(const Table& table, int position);
    // TASKMEMO of the current labor line, else its TASK.
    static QString taskText(rt::db::Recordset& rgtrolab);

    rt::report::ReportControl& v;
    OrderTables t;
    const bool bolInternal;

    // The order as read.
    std::int32_t lngRGTROTAG = 0;
    std::int16_t intCONO = 0;
    QString strJOBNO;
    double dblLaborTotal = 0;

    // Positions and flags of the drawing.
    int lngSectionTop = 0;
    int lngTableRow = 0;
    bool bolPageFull = false;
    int lngLastBottom = 0;   // bottom of the last line or row of the page
    Table labor_;            // the labor table each document defines

private:
    void readOrder(const QString& bookmark);
    void PrintROPageHeader();
    void PrintROComments();
    void PrintROCommentLine(const QString& line);
    void PrintROCommentsHeading();
    void PrintROParts();
    void PrintROTotals();
    void PrintROTotalLine(const QString& label, double value, bool bold);
    void printHeading(Table& table);
    void printRow(Table& table, const std::vector<QString>& texts);
    // The lubrication and retain/discard rows: a box across the page with check squares at x0 plus
    // the two offsets.
    void markRow(int y, int square1, int square2);

    bool bolNewPage = false;
    int lngTextLine = 0;
    Table parts_;
    rt::print::Company company;
    rt::print::Customer customer;
    QString strRGTRONO, strFDATE, strWRITTENBY, strINSTRUCTIONS, strUNITNO, strMAKE, strMODEL, strMODELYEAR,
        strVIN, strHOURMETER, strSPEEDOMETER, strTOWDOCNO, strCONTACT, strPOCaption, strPOValue;
    QString strLUBRICATE, strCHANGEOIL, strRETAINPARTS, strDISCARDPARTS;
    double dblOTHERCHARGES = 0, dblGASOILGREASE = 0, dblACCESSORIES = 0, dblTAX = 0, dblPartsTotal = 0;

    // Left edge of the content: the left margin + 20.
    int x0() const;
};

}   // namespace rt::repair::print
