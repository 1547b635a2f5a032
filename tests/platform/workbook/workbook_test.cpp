/*
 * Checks the writing and reading of .xlsx workbooks from both ends. Most tests save a Workbook
 * into a temporary folder and open it again with WorkbookReader, comparing values, kinds, formats,
 * widths and page set-up. Where the stored form itself matters, a part is pulled out of the zip
 * and searched as text. Input that the writer would not produce is assembled by hand from XML
 * parts and zipped. Sheets are counted from 0 when read, rows and columns from 1, and the tests
 * that loop over cases give each case the row of its place in the table.
 */
#include "platform/workbook/workbook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace rt::workbook;
using rt::db::Currency;
using rt::db::DateTime;
using rt::db::FieldType;
using rt::db::Value;

namespace {

// Writes a zip whose entries are the given names and contents.
void writeZip(const QString& path, const std::map<QString, QByteArray>& entries)
{
    int err = 0;
    // ZIP_TRUNCATE drops whatever the file held, so the archive has just the entries given.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    // With a last argument of 0, zip_source_buffer neither copies nor frees the bytes, and libzip
    // reads them only in zip_close. The arrays must therefore stay alive until then, which this
    // vector sees to.
    std::vector<QByteArray> keep;
    keep.reserve(entries.size());
    for (const auto& [name, data] : entries) {
        keep.push_back(data);
        zip_source_t* src = zip_source_buffer(za, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        ASSERT_GE(zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The parts of a small workbook as another spreadsheet program writes it: inline strings,
// rich-text shared strings, formula results, cells without references, a custom date format.
std::map<QString, QByteArray> handMadeParts()
{
    // The sheet is reached through rId7, whose target is an absolute path with a name of its own,
    // not sheet1.xml. A cell's s attribute counts from 0 into cellXfs: 1 is the custom d-mmm-yy, 2
    // the built-in date format 14, and 3 a number format with a quoted d. The second row has no r,
    // so it follows row 2 as row 3. The phonetic text x in the second shared string is not part of
    // its value.
    return {
        {QStringLiteral("[Content_Types].xml"),
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("xl/workbook.xml"),
         "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Upload\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId7\" Type=\"worksheet\" Target=\"/xl/worksheets/upload.xml\"/></Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"),
         "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<si><t xml:space=\"preserve\">  EQ-101 </t></si>"
         "<si><r><t>Cat</t></r><r><rPr><b/></rPr><t>erpillar</t></r><rPh><t>x</t></rPh></si></sst>"},
        {QStringLiteral("xl/styles.xml"),
         "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<numFmts><numFmt numFmtId=\"165\" formatCode=\"d-mmm-yy\"/><numFmt numFmtId=\"166\" formatCode=\"#,##0.00&quot; d&quot;\"/></numFmts>"
         "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"165\"/><xf numFmtId=\"14\"/><xf numFmtId=\"166\"/></cellXfs></styleSheet>"},
        {QStringLiteral("xl/worksheets/upload.xml"),
         "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
         "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c>"
         "<c r=\"G2\"><v>12.5</v></c><c r=\"H2\" t=\"inlineStr\"><is><t>123</t></is></c></row>"
         "<row><c t=\"str\"><f>A1</f><v>formula text</v></c><c s=\"1\"><v>45731</v></c>"
         "<c s=\"2\"><v>45731.5</v></c><c s=\"3\"><v>7</v></c><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c></row>"
         "</sheetData></worksheet>"},
    };
}

// Saves a workbook of one sheet holding one text in A1.
void saveText(const QString& path, const QString& text)
{
    Workbook wb;
    wb.addSheet().setCell(1, 1, Value(text));
    ASSERT_TRUE(wb.save(path).ok());
}

// One entry of a zip as text; empty when it is missing.
QByteArray zipEntry(const QString& path, const char* name)
{
    int err = 0;
    // Opened read-only; a file that cannot be opened gives the same empty result as a missing
    // entry.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(za, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(za, name, 0)) {
            out.resize(qsizetype(st.size));
            // The buffer is first made as large as the entry, then cut to what was really read.
            // zip_fread returns -1 on failure, which the max turns into an empty result.
            out.resize(qsizetype(std::max<zip_int64_t>(0, zip_fread(f, out.data(), st.size))));
            zip_fclose(f);
        }
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return out;
}

// The hand-made workbook with another workbook part and worksheet.
std::map<QString, QByteArray> handMadeParts(const QByteArray& workbookPr, const QByteArray& sheetData)
{
    auto parts = handMadeParts();
    // Only the contents of these two parts change. Their names, the relation rId7 and the styles
    // stay as in the plain version, so tests can still use the style numbers from there. The
    // workbookPr goes before the sheets, as the format orders them.
    parts[QStringLiteral("xl/workbook.xml")] =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
        workbookPr +
        "<sheets><sheet name=\"Upload\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>";
    parts[QStringLiteral("xl/worksheets/upload.xml")] =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>" +
        sheetData + "</sheetData></worksheet>";
    return parts;
}

// A workbook of one sheet written by `write`, saved at `path` and opened again.
WorkbookReader savedAndRead(const QString& path, const std::function<void(Worksheet&)>& write)
{
    Workbook wb;
    write(wb.addSheet());
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. After a failure the caller still gets a reader, and its own checks then fail too.
    EXPECT_TRUE(wb.save(path).ok()) << path.toStdString();
    WorkbookReader rd;
    EXPECT_TRUE(rd.open(path).ok()) << path.toStdString();
    return rd;
}

}   // namespace

TEST(WorkbookName, TakesTheXlsxExtension)
{
    struct Case {
        const char* given;
        const char* saved;
    };
    // An .xls ending of any case is replaced, .xlsx is left alone, and a name without an extension
    // gets one. The rest of the name keeps its case, its blanks and its folder.
    for (const Case c : {Case{"EBS04.xls", "EBS04.xlsx"},
                         Case{"C:\\Users\\Summary Sheet by PE.XLS", "C:\\Users\\Summary Sheet by PE.xlsx"},
                         Case{"rates.xlsx", "rates.xlsx"}, Case{"Master List", "Master List.xlsx"}})
        EXPECT_EQ(xlsxName(QString::fromUtf8(c.given)), QString::fromUtf8(c.saved)) << c.given;
}

TEST(Workbook, WrittenCellsReadBackWithTheirKinds)
{
    QTemporaryDir dir;
    const QDate day(2025, 3, 15);
    {
        Workbook wb;
        wb.addSheet();   // the sheet a new workbook already holds stays empty
        Worksheet& ws = wb.addSheet(QStringLiteral("Billing"));
        // The last argument is the cell's style: bold first, then the number format. An empty
        // format leaves the choice to the writer.
        ws.setCell(1, 1, Value(QStringLiteral("Equipment Billing Summary Sheet")), {true, {}});
        ws.setCell(2, 1, Value(QStringLiteral("Date Range: From 03/01/2025 thru  03/15/2025")));
        ws.setCell(5, 1, Value(QStringLiteral("  DZ-01 ")));
        ws.setCell(5, 11, Value::single(7.65));
        ws.setCell(5, 12, Value::integer(40));
        ws.setCell(5, 13, Value(1234.5678), {false, QStringLiteral("#,##0.00")});
        ws.setCell(5, 14, Value(Currency::fromDouble(99.99)));
        ws.setCell(5, 15, Value(DateTime::fromDate(day)));
        ws.setCell(5, 16, Value(true));
        ws.setCell(5, 17, Value());   // nothing
        ws.setColumnWidth(1, 30);
        QString saved;
        // The second argument receives the name really written, which differs from the one asked
        // for: EBS04.xls becomes EBS04.xlsx. Code that goes on to open or show the file needs that
        // name.
        const Result r = wb.save(dir.filePath(QStringLiteral("EBS04.xls")), &saved);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(saved, dir.filePath(QStringLiteral("EBS04.xlsx")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("EBS04.xls"))));

    WorkbookReader rd;
    const Result r = rd.open(dir.filePath(QStringLiteral("EBS04.xlsx")));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(rd.sheetCount(), 2);
    EXPECT_EQ(rd.sheetName(0), QStringLiteral("Sheet1"));
    EXPECT_EQ(rd.sheetName(1), QStringLiteral("Billing"));
    // A sheet without cells has a last row of 0. Billing reports 5, the highest row written,
    // although rows 3 and 4 are empty.
    EXPECT_EQ(rd.lastRow(0), 0);
    EXPECT_EQ(rd.lastRow(1), 5);
    EXPECT_EQ(rd.cellText(1, 1, 1), QStringLiteral("Equipment Billing Summary Sheet"));
    EXPECT_EQ(rd.cellText(1, 5, 1), QStringLiteral("  DZ-01"));   // leading blanks kept, the padding after it not
    // The file has one kind of number, so a Single comes back as a Double.
    EXPECT_EQ(rd.cell(1, 5, 11).kind(), FieldType::Double);
    EXPECT_NEAR(rd.cell(1, 5, 11).toDouble(), 7.65, 1e-6);
    EXPECT_EQ(rd.cellText(1, 5, 12), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(rd.cell(1, 5, 13).toDouble(), 1234.5678);   // the format shows, the value stays
    EXPECT_DOUBLE_EQ(rd.cell(1, 5, 14).toDouble(), 99.99);
    // A date is stored as a number, and only its number format tells the reader to give it back as
    // a date.
    EXPECT_EQ(rd.cell(1, 5, 15).kind(), FieldType::Date);
    EXPECT_EQ(rd.cell(1, 5, 15).toDate().date(), day);
    EXPECT_EQ(rd.cellText(1, 5, 15), QStringLiteral("03/15/2025"));
    EXPECT_EQ(rd.cell(1, 5, 16), Value(true));
    EXPECT_TRUE(rd.cell(1, 5, 17).isNull());
    // A cell outside the used area, like one on a sheet that does not exist, reads as Null and
    // raises no error.
    EXPECT_TRUE(rd.cell(1, 99, 99).isNull());
    EXPECT_TRUE(rd.cell(7, 1, 1).isNull());   // no such sheet
}

TEST(Workbook, ALineBreakInACellIsWrittenAsAPlainLineFeed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BREAKS.xlsx"));
    // The three line endings, CR LF, a lone CR and a lone LF, are all stored as one LF. A CR that
    // stayed would be written as the escape _x000D_, which is looked for below.
    const struct {
        QString written, read;
    } cases[] = {
        {QStringLiteral("North\r\nArea"), QStringLiteral("North\nArea")},
        {QStringLiteral("Old\rMac"), QStringLiteral("Old\nMac")},
        {QStringLiteral("Unix\nLine"), QStringLiteral("Unix\nLine")},
    };
    {
        Workbook wb;
        Worksheet& ws = wb.addSheet(QStringLiteral("Codes"));
        int row = 0;
        for (const auto& c : cases) ws.setCell(++row, 1, Value(c.written));
        const Result r = wb.save(path);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
    }
    // What any reader finds in the file: a line feed, and no escaped carriage return.
    const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
    ASSERT_FALSE(strings.isEmpty());
    EXPECT_TRUE(strings.contains("North\nArea"));
    EXPECT_FALSE(strings.contains("_x000D_")) << strings.toStdString();

    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    int row = 0;
    // The rows are counted again in the order they were written, so each case meets its own cell.
    for (const auto& c : cases) EXPECT_EQ(rd.cellText(0, ++row, 1).toUtf8(), c.read.toUtf8()) << row;
}

TEST(Workbook, SavingReplacesTheFileOfTheSameName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Master List.xls"));
    // Both rounds save under the same name, and the second must replace the first without a
    // question or an error.
    for (const char* text : {"first run", "second run"}) {
        Workbook wb;
        wb.addSheet().setCell(1, 1, Value(QString::fromUtf8(text)));
        ASSERT_TRUE(wb.save(path).ok());
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());   // the .xls name finds the .xlsx written
    EXPECT_EQ(rd.cellText(0, 1, 1), QStringLiteral("second run"));
    // The folder listing shows that neither an .xls nor a leftover working file stays beside the
    // result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Master List.xlsx")});
}

TEST(Workbook, SaveIntoAMissingFolderFailsWithAMessage)
{
    Workbook wb;
    wb.addSheet().setCell(1, 1, Value(1.0));
    const Result r = wb.save(QStringLiteral("/nonexistent-folder/EBS04.xls"));
    EXPECT_FALSE(r.ok());
    // The message names the file as it would have been written, with the new extension, not as the
    // caller gave it.
    EXPECT_TRUE(r.message().contains(QStringLiteral("/nonexistent-folder/EBS04.xlsx"))) << r.message().toStdString();
}

TEST(WorkbookReader, ReadsWhatOtherProgramsWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upload.xlsx"));
    writeZip(path, handMadeParts());
    WorkbookReader rd;
    const Result r = rd.open(path);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(rd.sheetCount(), 1);
    EXPECT_EQ(rd.sheetName(0), QStringLiteral("Upload"));
    // The blanks at both ends survive here. It is the writer that cuts closing blanks, not the
    // reader.
    EXPECT_EQ(rd.cellText(0, 2, 1), QStringLiteral("  EQ-101 "));
    EXPECT_EQ(rd.cellText(0, 2, 2), QStringLiteral("Caterpillar"));
    EXPECT_EQ(rd.cell(0, 2, 7), Value(12.5));
    // Digits stored as text stay text; the reader does not turn them into a number.
    EXPECT_EQ(rd.cell(0, 2, 8), Value(QStringLiteral("123")));
    EXPECT_TRUE(rd.cell(0, 2, 3).isNull());
    // Row 3 has no references: its cells follow one another from column 1.
    EXPECT_EQ(rd.cellText(0, 3, 1), QStringLiteral("formula text"));
    EXPECT_EQ(rd.cellText(0, 3, 2), QStringLiteral("03/15/2025"));
    // The whole part of 45731.5 is the day, 15 March 2025, and the half is half a day, so the time
    // is 12:00.
    EXPECT_EQ(rd.cell(0, 3, 3).toDate().toQDateTime(), QDateTime(QDate(2025, 3, 15), QTime(12, 0)));
    EXPECT_EQ(rd.cell(0, 3, 4), Value(7.0));   // a quoted " d" is no date format
    EXPECT_EQ(rd.cell(0, 3, 5), Value(true));
    // An error value is given as the text that the cell shows.
    EXPECT_EQ(rd.cellText(0, 3, 6), QStringLiteral("#N/A"));
    EXPECT_EQ(rd.lastRow(0), 3);
}

TEST(WorkbookReader, RefusesBadFilesWithAMessage)
{
    QTemporaryDir dir;
    // A good workbook to spoil.
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    // A real workbook is saved first, so that the truncated case below fails for its missing half
    // and not for its contents.
    saveText(good, QStringLiteral("x"));
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bytes = g.readAll();

    // Writes raw bytes and returns the path. The QFile closes when the lambda returns, so the
    // contents are on disk before a reader opens them.
    auto file = [&](const char* name, const QByteArray& data) {
        const QString p = dir.filePath(QString::fromUtf8(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return p;
    };
    auto parts = handMadeParts();
    // The workbook part still lists the sheet Upload and its relation still points to the part,
    // but the part itself is gone. The message can therefore name the sheet.
    parts.erase(QStringLiteral("xl/worksheets/upload.xml"));
    const QString noSheet = dir.filePath(QStringLiteral("nosheet.xlsx"));
    writeZip(noSheet, parts);
    auto noWorkbook = handMadeParts();
    noWorkbook.erase(QStringLiteral("xl/workbook.xml"));
    const QString noWbPart = dir.filePath(QStringLiteral("nowb.xlsx"));
    writeZip(noWbPart, noWorkbook);

    struct Case {
        QString path;
        const char* says;
    };
    // The files are written while this table is built. Half of a zip lacks the directory at its
    // end, so it counts as damaged, while a file of no bytes gets a message of its own.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.xlsx")), "Cannot find the workbook"},
        {file("empty.xlsx", {}), "is empty"},
        {file("truncated.xlsx", bytes.left(bytes.size() / 2)), "damaged"},
        {file("old.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0')), "not an .xlsx"},
        {noSheet, "worksheet \"Upload\" is missing"},
        {noWbPart, "workbook part is missing"},
        {dir.path(), "folder"},
    };
    for (const Case& c : cases) {
        WorkbookReader rd;
        const Result r = rd.open(c.path);
        EXPECT_FALSE(r.ok()) << c.path.toStdString();
        EXPECT_TRUE(r.message().contains(QString::fromUtf8(c.says))) << r.message().toStdString();
        // Each message names the file as well as the reason, so the user can tell which of several
        // was refused.
        EXPECT_TRUE(r.message().contains(c.path)) << r.message().toStdString();
        // A failed open leaves no sheets behind, even where the workbook part could be read.
        EXPECT_EQ(rd.sheetCount(), 0);
    }
}

TEST(Workbook, NumbersAndTextReadBackAsTheProgramShowsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EBS04.xlsx"));
    const QString lines = QStringLiteral("Hauled to yard\r\nBack on site");
    // This text looks like the escape for a carriage return. The writer has to escape it in turn,
    // or the reader would give back a line break in place of what was typed.
    const QString escapeLike = QStringLiteral("tag _x000D_ as typed");
    {
        Workbook wb;
        Worksheet& ws = wb.addSheet();
        // A Single 7.65 widened to a Double is about 7.6500001, which a spreadsheet program would
        // show. The writer must store the short number, and the checks below look for 7.65 both in
        // the XML and in the value.
        ws.setCell(1, 1, Value::single(7.65));
        ws.setCell(1, 2, Value(lines));
        ws.setCell(1, 3, Value(escapeLike));
        ASSERT_TRUE(wb.save(path).ok());
    }
    // What a spreadsheet program shows is the number the program shows.
    EXPECT_TRUE(zipEntry(path, "xl/worksheets/sheet1.xml").contains("<v>7.65</v>"));
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    EXPECT_EQ(rd.cell(0, 1, 1), Value(7.65));
    EXPECT_EQ(rd.cellText(0, 1, 2), QStringLiteral("Hauled to yard\nBack on site"));   // a plain line feed
    EXPECT_EQ(rd.cellText(0, 1, 3), escapeLike);
}

// setEntry looks at the text to decide between number, date, text and nothing, and takes the
// number format from the way the text is written. A text that fits no pattern exactly stays text,
// so codes keep their digits.
TEST(Workbook, AnEnteredTextIsTypedAsASpreadsheetProgramTypesIt)
{
    struct Case {
        const char* entered;
        FieldType kind;
        const char* value;    // as cellText reads it back
        const char* format;   // the cell's number format
    };
    // The format follows the text. 1,234.50 has a comma and two decimals and gives #,##0.00. So
    // does 12.50, which is too short to need a comma. 1234.50 could have had one and does not, so
    // it gives 0.00. Without a digit before the point, .50 gives #,###.00. Commas must part groups
    // of three, so 1,23 and 1,2345 stay text. A leading apostrophe forces text and is not stored
    // itself.
    const Case cases[] = {
        {"1,234.50", FieldType::Double, "1234.5", "#,##0.00"},
        {"12.50", FieldType::Double, "12.5", "#,##0.00"},
        {"1234.50", FieldType::Double, "1234.5", "0.00"},
        {".50", FieldType::Double, "0.5", "#,###.00"},
        {"-1,015.25", FieldType::Double, "-1015.25", "#,##0.00"},
        {"   42.5", FieldType::Double, "42.5", "#,##0.0"},
        {"1,059", FieldType::Double, "1059", "#,##0"},
        {"40", FieldType::Double, "40", ""},
        {"03/15/2021", FieldType::Date, "03/15/2021", "mm/dd/yyyy"},
        {"3/5/2021", FieldType::Date, "03/05/2021", "m/d/yyyy"},
        {"'0071", FieldType::Text, "0071", ""},   // the text mark
        {"'R-1", FieldType::Text, "R-1", ""},
        {"'    ", FieldType::Empty, "", ""},                             // a text of blanks shows nothing
        {"0071", FieldType::Text, "0071", ""},                           // leading zeros: a code
        {"1234567890123456", FieldType::Text, "1234567890123456", ""},   // more than a cell keeps
        {"02/30/2021", FieldType::Text, "02/30/2021", ""},               // no such day
        {"12A", FieldType::Text, "12A", ""},
        {"1,23", FieldType::Text, "1,23", ""},
        {"1,2345", FieldType::Text, "1,2345", ""},
        {",123", FieldType::Text, ",123", ""},
        {"1,234,", FieldType::Text, "1,234,", ""},
        {"1.", FieldType::Text, "1.", ""},
        {"12,345,678.9", FieldType::Double, "12345678.9", "#,##0.0"},
        {"-.50", FieldType::Double, "-0.5", "#,###.00"},
        {"-", FieldType::Text, "-", ""},
        {" ", FieldType::Empty, "", ""},   // an amount shown blank
        {"Report Totals:", FieldType::Text, "Report Totals:", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ENTRIES.xlsx"));
    {
        Workbook wb;
        Worksheet& ws = wb.addSheet();
        int row = 0;
        for (const Case& c : cases) ws.setEntry(++row, 1, QString::fromUtf8(c.entered));
        // Goes into the row after the last case. The text alone would give #,##0.0, but the format
        // given by the caller is the one stored.
        ws.setEntry(++row, 1, QStringLiteral("1,234.5"), {true, QStringLiteral("0.000")});   // a format given wins
        ASSERT_TRUE(wb.save(path).ok());
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        EXPECT_EQ(rd.cell(0, row, 1).kind(), c.kind) << c.entered;
        EXPECT_EQ(rd.cellText(0, row, 1), QString::fromUtf8(c.value)) << c.entered;
        EXPECT_EQ(rd.numberFormat(0, row, 1), QString::fromUtf8(c.format)) << c.entered;
    }
    // row still stands at the last case, so row + 1 is the extra entry with its own format.
    EXPECT_EQ(rd.numberFormat(0, row + 1, 1), QStringLiteral("0.000"));
    EXPECT_DOUBLE_EQ(rd.cell(0, row + 1, 1).toDouble(), 1234.5);
}

TEST(Workbook, AColumnOfNoWidthIsHidden)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EBS04.xlsx"));
    Workbook wb;
    Worksheet& ws = wb.addSheet();
    ws.setCell(1, 1, Value(QStringLiteral("shown")));
    ws.setCell(1, 2, Value(QStringLiteral("hidden")));
    ws.setColumnWidth(1, 12);
    // A width of 0 is the way to hide a column. Its cells are still written.
    ws.setColumnWidth(2, 0);
    ASSERT_TRUE(wb.save(path).ok());
    const QByteArray xml = zipEntry(path, "xl/worksheets/sheet1.xml");
    // Picks the col elements out of the sheet in their order, so cols[0] is column 1 and cols[1]
    // is column 2. The size is asserted first because both are indexed below.
    const QRegularExpression col(QStringLiteral("<col [^>]*/>"));
    QStringList cols;
    for (auto it = col.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        cols << it.next().captured();
    ASSERT_EQ(cols.size(), 2) << xml.toStdString();
    EXPECT_FALSE(cols[0].contains(QStringLiteral("hidden"))) << cols[0].toStdString();
    EXPECT_TRUE(cols[1].contains(QStringLiteral("hidden=\"1\""))) << cols[1].toStdString();
}

TEST(Workbook, AFailedSaveLeavesTheOldFileAndNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Billing.xlsx"));
    // The file that must come through every failed save below unchanged.
    saveText(path, QStringLiteral("kept"));
    struct Case {
        QStringList sheets;
        int row;
        const char* says;
    };
    // The names break the rules for sheets: a slash, square brackets, apostrophes at the ends, and
    // two names that differ only in case. In the last case the name is fine but the row is not, as
    // an .xlsx sheet ends at row 1048576. In each case the message must point to the cause.
    const Case cases[] = {
        {{QStringLiteral("Billing 03/2025")}, 1, "Billing 03/2025"},
        {{QStringLiteral("Rates [A]")}, 1, "Rates [A]"},
        {{QStringLiteral("'Quoted'")}, 1, "apostrophe"},
        {{QStringLiteral("Billing"), QStringLiteral("BILLING")}, 1, "another worksheet"},
        {{QStringLiteral("Billing")}, 2000000, "row 2000000"},   // past the last row a sheet has
    };
    for (const Case& c : cases) {
        Workbook wb;
        for (const QString& name : c.sheets)
            wb.addSheet(name).setCell(c.row, 1, Value(1.0));
        // The reason belongs in the result alone. Whatever is printed to the error stream during
        // the save is caught here and must be empty.
        testing::internal::CaptureStderr();
        const Result r = wb.save(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(r.ok()) << c.says;
        EXPECT_TRUE(r.message().contains(QString::fromUtf8(c.says))) << r.message().toStdString();
        EXPECT_EQ(err, std::string()) << c.says;
        // Hidden files are listed too, so a temporary file left by the failed save would be
        // noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Billing.xlsx")})
            << c.says;
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    // Opening the old file and reading its text shows that it was not just left in place but is
    // still whole.
    EXPECT_EQ(rd.cellText(0, 1, 1), QStringLiteral("kept"));
}

TEST(WorkbookReader, ReadsEscapesDateSystemsAndFormulasAsWritten)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray workbookPr;
        double serial;
    };
    // 2025-03-15 is 45731 counted from 1900 and 44269 counted from 1904.
    for (const Case& c : {Case{"1900.xlsx", {}, 45731}, Case{"1904.xlsx", "<workbookPr date1904=\"1\"/>", 44269},
                          Case{"1904true.xlsx", "<workbookPr date1904=\"true\"/>", 44269}}) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Each cell tests one rule. In B1, _x000D_ stands for a carriage return. In C1, _x005F_
        // stands for an underscore, so the rest is plain text. D1 is a formula with a stored
        // result, E1 and F1 are formulas without one, and G1 has the escape inside a formula's
        // result.
        writeZip(path, handMadeParts(c.workbookPr,
                                     "<row r=\"1\"><c r=\"A1\" s=\"2\"><v>" + QByteArray::number(c.serial) +
                                         "</v></c>"
                                         "<c r=\"B1\" t=\"inlineStr\"><is><t>Hauled_x000D_\nBack</t></is></c>"
                                         "<c r=\"C1\" t=\"inlineStr\"><is><t>_x005F_x000D_ kept</t></is></c>"
                                         "<c r=\"D1\"><f>G2*2</f><v>25</v></c>"
                                         "<c r=\"E1\"><f>G2*2</f></c>"
                                         "<c r=\"F1\" t=\"str\"><f>A1&amp;\"\"</f></c>"
                                         "<c r=\"G1\" t=\"str\"><f>\"a_x000D_b\"</f><v>a_x000D_b</v></c></row>"));
        WorkbookReader rd;
        const Result r = rd.open(path);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(rd.cellText(0, 1, 1), QStringLiteral("03/15/2025")) << c.name;
        EXPECT_EQ(rd.cellText(0, 1, 2), QStringLiteral("Hauled\r\nBack"));
        EXPECT_EQ(rd.cellText(0, 1, 3), QStringLiteral("_x000D_ kept"));
        EXPECT_EQ(rd.cell(0, 1, 4), Value(25.0));
        // Asks whether the cell is a formula saved without its result. Null alone does not tell
        // that apart from an empty cell, so E1 and F1 give Null and true, while D1 with its 25
        // gives false.
        EXPECT_FALSE(rd.hasNoResult(0, 1, 4));
        for (int col : {5, 6}) {
            EXPECT_TRUE(rd.cell(0, 1, col).isNull()) << col;
            EXPECT_TRUE(rd.hasNoResult(0, 1, col)) << col;
        }
        EXPECT_EQ(rd.cellText(0, 1, 7), QStringLiteral("a\rb"));
        // A plain value has no formula, so nothing is missing.
        EXPECT_FALSE(rd.hasNoResult(0, 1, 1));
    }
}

// Columns given no width are fitted to their contents when the workbook is saved. The cases say
// which cells count towards the width, and each is checked from below and above, so a column that
// is much too wide fails as well.
TEST(Workbook, EachColumnIsAsWideAsItsWidestShownValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WIDTHS.xlsx"));
    struct Case {
        const char* what;
        int col;
        double atLeast;   // the characters its widest shown value takes
    };
    const Case cases[] = {
        {"a date mm/dd/yyyy under a short heading", 1, 10},
        {"an amount shown 1,234,567.80 under a head its blanks place over the columns after it", 2, 12},
        {"a heading longer than its values", 3, 26},
        {"the longest line of a text of two", 4, 16},
        {"a number in General", 5, 9},
        {"a bold total", 6, 13},
        {"a name padded with blanks to its field's size", 10, 19},
    };
    {
        Workbook wb;
        Worksheet& ws = wb.addSheet();
        // This title is far longer than the 10 characters expected of column 1. As it stands alone
        // in its row it may run over the empty cells beside it, so it must not widen the column.
        ws.setCell(1, 1, Value(QStringLiteral("Equipment Billing Summary Sheet for the whole month")));   // a title alone
        const QStringList heads{"Date", "Amount", "Rate Code Description Here", "Notes", "Count", "Total"};
        for (int c = 0; c < heads.size(); ++c) ws.setCell(3, c + 1, Value(heads[c]));
        // With its 20 blanks this head is 25 characters long, while column 2 may be at most 12 *
        // 1.25 + 4 = 19 wide. It must therefore not count towards the width.
        ws.setCell(2, 2, Value(QString(20, u' ') + QStringLiteral("Money")));
        ws.setCell(2, 5, Value(QStringLiteral("Counted")));
        ws.setEntry(4, 1, QStringLiteral("03/15/2025"));
        ws.setEntry(4, 2, QStringLiteral("1,234,567.80"));
        ws.setCell(4, 3, Value(QStringLiteral("RT")));
        // A text of several lines counts by its longest line, not by its whole length.
        ws.setCell(4, 4, Value(QStringLiteral("Short\r\nthe second line")));
        ws.setCell(4, 5, Value(123456789.0));
        // The 19 characters are padded to 60. The padding is cut when the text is written and must
        // not count, as column 10 may be at most 19 * 1.25 + 4 = 27.75 wide.
        ws.setCell(4, 10, Value(QStringLiteral("North Tunnel Loader").leftJustified(60)));
        ws.setEntry(5, 2, QStringLiteral("5.00"));
        ws.setCell(5, 6, Value(QStringLiteral("Report Totals")), {true, {}});
        ws.setCell(6, 7, Value(QStringLiteral("x")));
        ws.setCell(6, 8, Value(QStringLiteral("kept as given, wider than its values")));
        // The text in this column is much longer than 6, but a width that was set is not replaced
        // by a fitted one.
        ws.setColumnWidth(8, 6);
        ASSERT_TRUE(wb.save(path).ok());
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    for (const Case& c : cases) {
        const double width = rd.columnWidth(0, c.col);
        // For the 12 characters of 1,234,567.80 the width has to lie between 13 and 19.
        EXPECT_GE(width, c.atLeast + 1) << c.what;          // room beside the characters
        EXPECT_LE(width, c.atLeast * 1.25 + 4) << c.what;   // and not much more
    }
    EXPECT_EQ(rd.columnWidth(0, 7), WorkbookReader::kDefaultColumnWidth);   // a short column keeps the usual width
    EXPECT_NEAR(rd.columnWidth(0, 8), 6, 1);   // a width given stays (as stored, with the cell's margin)
    EXPECT_EQ(rd.columnWidth(0, 9), WorkbookReader::kDefaultColumnWidth);   // nothing in it
}

TEST(Workbook, AmountsAreWrittenAsTheReportShowsThem)
{
    // Numbers handed over as values, and amounts as the report prints them in a given format.
    struct Case {
        const char* what;
        Value value;           // written with setCell, unless
        const char* printed;   // the text written with setEntry in `format`
        FieldType kind;        // as read back
        double number;
        const char* format;
    };
    // A sum of doubles such as 629.0999999999999 is written as 629.1, the amount that a report
    // would show. In the printed cases the text goes through setEntry with its format, so the
    // decimals shown stay those of the report. A printed blank gives an empty cell.
    const Case cases[] = {
        {"noise of a sum", Value(629.0999999999999), nullptr, FieldType::Double, 629.1, ""},
        {"noise of a product", Value(5335.200000000001), nullptr, FieldType::Double, 5335.2, ""},
        {"a Single as the program shows it", Value::single(7.65f), nullptr, FieldType::Double, 7.65, ""},
        {"a whole count", Value::longValue(12), nullptr, FieldType::Double, 12, ""},
        {"an exact currency", Value::currency(1015.25), nullptr, FieldType::Double, 1015.25, ""},
        {"Null", Value(), nullptr, FieldType::Empty, 0, ""},
        {"an amount as printed", {}, "1,015.25", FieldType::Double, 1015.25, "#,##0.00"},
        {"a rate as printed to four decimals", {}, "12.3457", FieldType::Double, 12.3457, "#,##0.0000"},
        {"hours as printed to one decimal", {}, "123.4", FieldType::Double, 123.4, "#,##0.0"},
        {"a negative printed as nothing", {}, "-0.00", FieldType::Double, 0, "#,##0.00"},
        {"an amount printed blank", {}, " ", FieldType::Empty, 0, ""},
    };
    QTemporaryDir dir;
    const WorkbookReader rd = savedAndRead(dir.filePath(QStringLiteral("AMOUNTS.xlsx")), [&](Worksheet& ws) {
        int row = 0;
        for (const Case& c : cases) {
            ++row;
            // A case with a printed text takes the path of entries; the others hand over their
            // value as it is.
            if (c.printed)
                ws.setEntry(row, 1, QString::fromUtf8(c.printed), {false, QString::fromUtf8(c.format)});
            else
                ws.setCell(row, 1, c.value);
        }
        // In doubles this sum is 0.30000000000000004. It must come back as exactly 0.3, and
        // without a number format.
        ws.setCell(++row, 1, Value(0.1 + 0.2));   // a number of no given decimals loses only the noise
    });
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        EXPECT_EQ(rd.cell(0, row, 1).kind(), c.kind) << c.what;
        // Only numbers are compared, and exactly, since a tolerance would hide the very noise this
        // test is about.
        if (c.kind == FieldType::Double)
            EXPECT_EQ(rd.cell(0, row, 1).toDouble(), c.number) << c.what;
        EXPECT_EQ(rd.numberFormat(0, row, 1), QString::fromUtf8(c.format)) << c.what;
    }
    EXPECT_EQ(rd.cell(0, row + 1, 1).toDouble(), 0.3);
    EXPECT_EQ(rd.numberFormat(0, row + 1, 1), QString());
}

TEST(Workbook, TextsLoseTheirEndBlanksAndABlankTextLeavesItsCellEmpty)
{
    struct Case {
        const char* what;
        const char* text;
        bool entry;            // written with setEntry, else setCell
        const char* written;   // nullptr: an empty cell
    };
    // Blanks at the end of a text are cut and those in front are kept, as they set a heading in.
    // In a text of two lines the first line keeps its closing blanks, because only the end of the
    // whole text is cut. When nothing but blanks is left, no cell text is written.
    const Case cases[] = {
        {"a name padded to its field's size", "Halberg, A30, Haul Truck                ", false,
         "Halberg, A30, Haul Truck"},
        {"a description of blanks only", "                                                            ", false, nullptr},
        {"the one blank of an empty cell", " ", false, nullptr},
        {"an empty text", "", false, nullptr},
        {"a heading set in by blanks", "  Customer: C100  Carl", false, "  Customer: C100  Carl"},
        {"a code behind the text mark, padded", "'0071  ", true, "0071"},
        {"the text mark before blanks", "'   ", true, nullptr},
        {"a text entered with blanks around it", "  Totals:  ", true, "  Totals:"},
        {"lines, each line's own blanks kept", "North  \r\nArea  ", false, "North  \nArea"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEXTS.xlsx"));
    const WorkbookReader rd = savedAndRead(path, [&](Worksheet& ws) {
        int row = 0;
        for (const Case& c : cases) {
            ++row;
            if (c.entry)
                ws.setEntry(row, 1, QString::fromUtf8(c.text));
            else
                ws.setCell(row, 1, Value(QString::fromUtf8(c.text)));
            // Column 2 is filled in each case, so the row is in the file even when its first cell
            // is not.
            ws.setCell(row, 2, Value(QStringLiteral("x")));
        }
        // A bold blank stays an empty cell too, whatever its format.
        ws.setCell(++row, 1, Value(QStringLiteral("   ")), {true, {}});
    });
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        // Where no text is expected the cell must read as Null; an empty text would not do.
        if (c.written)
            EXPECT_EQ(rd.cell(0, row, 1), Value(QString::fromUtf8(c.written))) << c.what;
        else
            EXPECT_TRUE(rd.cell(0, row, 1).isNull()) << c.what << ": " << rd.cellText(0, row, 1).toStdString();
    }
    EXPECT_TRUE(rd.cell(0, row + 1, 1).isNull());
    // No text of blanks is in the file at all.
    const QString strings = QString::fromUtf8(zipEntry(path, "xl/sharedStrings.xml"));
    // The pattern finds a t element holding blanks only, or nothing at all. The cell checks above
    // go through the reader, while this one looks at the stored part itself.
    EXPECT_FALSE(strings.contains(QRegularExpression(QStringLiteral("<t[^>]*> *</t>")))) << strings.toStdString();
}

TEST(Workbook, PrintsOnThePageGivenFitToItsWidthWithItsHeadsOnEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PRINT.xlsx"));
    {
        Workbook wb;
        Worksheet& wide = wb.addSheet(QStringLiteral("Wide"));
        wide.setCell(1, 1, Value(QStringLiteral("Title")));
        wide.setCell(4, 1, Value(QStringLiteral("Head")));
        // All four values must come back unchanged below. The first is the flag for landscape.
        wide.setPrintSetup({true, 5, 4, 5});
        wb.addSheet(QStringLiteral("Plain")).setCell(1, 1, Value(QStringLiteral("x")));
        ASSERT_TRUE(wb.save(path).ok());
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    EXPECT_EQ(rd.printSetup(0), (PrintSetup{true, 5, 4, 5}));
    // Fitting to the page width was not asked for in the set-up; the writer turns it on for every
    // sheet here.
    EXPECT_TRUE(rd.fitsToPageWidth(0));
    // A sheet given nothing prints portrait on letter, fit to the width all the same.
    EXPECT_EQ(rd.printSetup(1), (PrintSetup{false, 1, 0, 0}));
    EXPECT_TRUE(rd.fitsToPageWidth(1));
    // What other programs write without a page set-up: the defaults, not fit.
    const QString other = dir.filePath(QStringLiteral("OTHER.xlsx"));
    writeZip(other, handMadeParts());
    // The same reader is opened on another file, and from then on it answers for that file alone.
    ASSERT_TRUE(rd.open(other).ok());
    EXPECT_EQ(rd.printSetup(0), PrintSetup{});
    EXPECT_FALSE(rd.fitsToPageWidth(0));
}

// CR LF, LF and a lone CR each count as one line break. The wrapping belongs to the cell that
// holds the break, while the height belongs to its whole row.
TEST(Workbook, ATextWithALineBreakWrapsInARowAsHighAsItsLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WRAP.xlsx"));
    {
        Workbook wb;
        Worksheet& ws = wb.addSheet();
        ws.setCell(1, 1, Value(QStringLiteral("Area")));
        ws.setCell(2, 1, Value(QStringLiteral("North\r\nArea")));
        ws.setCell(2, 2, Value(12.5));
        // The bold style given here must not keep the cell from wrapping; both apply together.
        ws.setCell(3, 1, Value(QStringLiteral("One\nTwo\rThree")), {true, {}});
        ASSERT_TRUE(wb.save(path).ok());
    }
    WorkbookReader rd;
    ASSERT_TRUE(rd.open(path).ok());
    EXPECT_FALSE(rd.wraps(0, 1, 1));
    EXPECT_TRUE(rd.wraps(0, 2, 1));
    // The number beside the broken text does not wrap, although it stands in the same high row.
    EXPECT_FALSE(rd.wraps(0, 2, 2));
    EXPECT_TRUE(rd.wraps(0, 3, 1));
    EXPECT_EQ(rd.cellText(0, 3, 1), QStringLiteral("One\nTwo\nThree"));
    // Rows of several lines are as high as their lines; the others keep the usual height.
    const QString xml = QString::fromUtf8(zipEntry(path, "xl/worksheets/sheet1.xml"));
    // Catches the row number and its height. A row without an ht attribute does not match, so row
    // 1 is missing from the map, and that is how its usual height is checked.
    const QRegularExpression height(QStringLiteral("<row r=\"(\\d+)\"[^>]* ht=\"(\\d+)\""));
    std::map<int, int> heights;
    for (auto it = height.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        heights[m.captured(1).toInt()] = m.captured(2).toInt();
    }
    // Each line takes 15: two lines give 30 and three give 45.
    EXPECT_EQ(heights, (std::map<int, int>{{2, 30}, {3, 45}})) << xml.toStdString();
}
