#pragma once
// Spreadsheet workbooks: the reports write theirs as .xlsx; the equipment upload reads one.
// Rows and columns are numbered from 1, as the reports count them. Nothing here shows a message:
// a failure comes back as a Result carrying the text the caller puts in its box.

#include "platform/db/value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace rt::workbook {

class [[nodiscard]] Result {
public:
    static Result success() { return Result(); }
    static Result failure(QString message)
    {
        Result r;
        r.message_ = std::move(message);
        r.ok_ = false;
        return r;
    }
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return message_; }

private:
    bool ok_ = true;
    QString message_;
};

// The name a workbook is saved under: the given name with the extension ".xlsx" in place of
// ".xls" ("EBS04.xls" -> "EBS04.xlsx"); a name without either gets ".xlsx" added.
QString xlsxName(const QString& name);

// The number format that shows a number as a report's number pattern prints it (the patterns of
// qvFormatNumber: "#" a digit shown when it counts, "0" one always shown, "," grouping in threes,
// "." and the decimals, "0" always shown and "#" when not zero): a leading zero only where the
// pattern has one ("###,###.00" gives "#,###.00", which shows .50; "#,##0.00" shows 0.50), and
// the pattern's decimals and grouping. Texts a pattern writes around its digits are not taken (a
// number printed with them is a text to a spreadsheet). An empty pattern gives General.
QString numberFormatOf(const QString& pattern);

struct CellFormat {
    bool bold = false;
    QString numberFormat;   // Excel number format ("#,##0.00", "mm/dd/yyyy"); empty: General
    bool wrap = false;      // wrapped in its cell; every text with a line break is
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

// How a worksheet prints from a spreadsheet program: on the report's page (its orientation and
// paper: 1 letter, 5 legal, 9 A4), fit to the page's width (as many pages down as it takes), the
// rows of its column heads printed again at the top of every page (none when 0).
struct PrintSetup {
    bool landscape = false;
    int paper = 1;
    int firstHeadingRow = 0, lastHeadingRow = 0;
    friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};

// What every worksheet does for its writers, so that a workbook reads as the report does:
// - a text is written without the blanks at its end (the padding of its field), and a text of
//   blanks only, which shows nothing, leaves its cell empty, as a spreadsheet's own empty cell
//   that a formula over the column passes by;
// - a column not given a width is made wide enough for its widest shown value (a date, an
//   amount in its number format, the longest line of a text without the blanks at its end, its
//   heading); a text alone on its
//   row (a title, a section's heading) runs over the empty cells beside it, as spreadsheet
//   programs draw it, and widens nothing; a text its leading blanks place (a head over several
//   columns) runs over the empty cells after it and widens its column only where those columns
//   leave it too little room; blanks count at their width, narrower than a digit's;
// - a text with a line break wraps in its cell, its row as high as its lines;
// - numbers are written to the 15 digits a spreadsheet keeps, never with the noise of binary
//   arithmetic (629.0999999999999 is written 629.1).
// The typing of setEntry is for the columns of amounts, quantities, hours and dates; names,
// descriptions, models and codes go through setCell as text, whatever they look like.

class Worksheet {
public:
    const QString& name() const { return name_; }
    // Text, numbers (every numeric kind), Boolean and dates (shown "mm/dd/yyyy" unless a format
    // is given); Null leaves the cell empty.
    void setCell(int row, int col, const rt::db::Value& value, const CellFormat& format = {});
    // A cell given as the text a spreadsheet program is handed for a cell's value, typed as the
    // program types what is entered in a cell:
    // - "'" first (the text mark): the text after it, as text, so that a code keeps its zeros;
    // - a number as a report shows one ("1,234.50", "-.50", "12", blanks around it): that number,
    //   with the number format that shows it as the text did ("#,##0.00", "#,###.00", "0.0");
    // - a date "mm/dd/yyyy" (or "m/d/yyyy"): that date, with the date format of the text;
    // - anything else (a blank, a code with leading zeros, a number of more digits than a cell
    //   keeps): the text itself.
    // - blanks only (an amount shown blank): an empty cell.
    // A number format in `format` takes the place of the one found. A report hands an amount
    // over as the text it prints, so that the cell holds what the page shows, to its decimals.
    void setEntry(int row, int col, const QString& text, const CellFormat& format = {});
    // A width given here (0: hidden) takes the place of the one the worksheet finds.
    void setColumnWidth(int col, double characters);
    void setPrintSetup(const PrintSetup& setup) { print_ = setup; }
    const PrintSetup& printSetup() const { return print_; }
    rt::db::Value cell(int row, int col) const;   // what was written; Null when nothing

private:
    friend class Workbook;
    // The widths the columns' shown values need, for those wider than the usual width.
    std::map<int, double> foundWidths() const;
    void put(int row, int col, rt::db::Value value, const CellFormat& format, float shown);
    struct Cell {
        rt::db::Value value;
        int format = -1;
        // The characters the cell shows, for its column's width: found when it is set, for an
        // entry from the text it was typed from.
        float shown = 0;
        bool set = false;
    };
    QString name_;
    // Row by row, each row's cells by column: reports write hundreds of thousands of cells.
    std::map<int, std::vector<Cell>> rows_;
    std::map<int, double> widths_;
    std::vector<CellFormat>* formats_ = nullptr;
    PrintSetup print_;
};

// A workbook being written. It starts with no worksheet; addSheet adds one.
class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Worksheet& addSheet(const QString& name = {});   // "Sheet1", "Sheet2", ... when blank
    int sheetCount() const { return int(sheets_.size()); }
    Worksheet& sheet(int index) { return *sheets_[size_t(index)]; }   // 0-based

    // Saves under xlsxName(path), the path resolved as every path of the program is
    // (separators, drive prefix, letter case); an existing file is replaced. The saved file's
    // path is left in *savedAs. A workbook without sheets is saved with one empty sheet.
    Result save(const QString& path, QString* savedAs = nullptr);

private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::vector<CellFormat> formats_;
};

// A workbook opened for reading (.xlsx). Cells come back as values: text, Double, Boolean, or
// Date when the cell's number format is a date format (in either date system); an empty or
// missing cell is Null. A formula cell gives the result saved with it; one saved without a
// result (by a program that does not compute formulas) is Null and hasNoResult says so.
class WorkbookReader {
public:
    // Opens and reads the whole workbook. A missing, locked, empty or damaged file, or one that
    // is not an .xlsx workbook, gives a failure with a message naming the file. Given a ".xls"
    // name that does not exist, the ".xlsx" of the same name is opened.
    Result open(const QString& path);

    int sheetCount() const { return int(sheets_.size()); }
    QString sheetName(int index) const { return sheets_[size_t(index)].name; }   // 0-based
    rt::db::Value cell(int sheet, int row, int col) const;
    // The cell as text: numbers in their plain shortest form, dates "mm/dd/yyyy", Boolean
    // "True"/"False", empty cells "".
    QString cellText(int sheet, int row, int col) const;
    int lastRow(int sheet) const;   // 0 for an empty sheet
    // True for a formula cell that the file holds without its result.
    bool hasNoResult(int sheet, int row, int col) const;
    // The cell's number format ("#,##0.00", "mm/dd/yyyy"); "" for General or an empty cell.
    QString numberFormat(int sheet, int row, int col) const;
    // True for a cell whose text wraps.
    bool wraps(int sheet, int row, int col) const;
    // The column's width in characters as the sheet gives it; 0 for a hidden column, and
    // kDefaultColumnWidth for one the sheet gives no width.
    double columnWidth(int sheet, int col) const;
    // How the sheet prints: orientation, paper and the rows repeated at the top of each page.
    PrintSetup printSetup(int sheet) const;
    // True when the sheet prints fit to one page wide and as many pages down as it takes.
    bool fitsToPageWidth(int sheet) const;
    static constexpr double kDefaultColumnWidth = 8.43;

private:
    struct Sheet {
        QString name;
        QHash<quint64, rt::db::Value> cells;
        QHash<quint64, QString> formats;   // cells of a number format other than General
        QSet<quint64> wrapped;
        std::map<int, double> widths;
        QSet<quint64> noResult;
        int lastRow = 0;
        PrintSetup print;
        bool fitsToWidth = false;
    };
    std::vector<Sheet> sheets_;
};

}   // namespace rt::workbook
