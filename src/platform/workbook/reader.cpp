/*
 * Loads a whole .xlsx file into memory and then answers questions about single cells from that
 * copy. WorkbookReader::open reads the zip through Archive, parses each XML part, and collects
 * part targets, shared strings, styles and print titles first, because the sheet loop looks all of
 * them up by id or index. Each sheet becomes one entry of sheets_, with its cells filed under a
 * combined row and column key. The file is closed before parsing starts, and the lookup methods
 * touch nothing but sheets_. A failed open leaves sheets_ empty, so the lookups then give their
 * fallback values.
 */
#include "platform/workbook/workbook.h"

#include "platform/db/paths.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>
#include <zip.h>

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

namespace rt::workbook {

using rt::db::DateTime;
using rt::db::Value;

namespace {

// Read-only view of a zip held in memory. has() and read() use za_ without checking it, so they
// may be called only after open() returned true.
class Archive {
public:
    ~Archive()
    {
        // Discarding closes the archive without trying to write anything back.
        if (za_)
            zip_discard(za_);
    }
    // Opens a zip held in memory; the bytes must outlive the archive.
    bool open(const QByteArray& bytes)
    {
        zip_error_t err;
        zip_error_init(&err);
        // The 0 tells libzip not to free the buffer: it stays the caller's, and libzip reads from
        // it for as long as the archive is open.
        zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
        if (!src) {
            zip_error_fini(&err);
            return false;
        }
        // ZIP_CHECKCONS adds stricter consistency checks, so a damaged zip is refused here and not
        // halfway through the sheets.
        za_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
        // A successful open hands the source over to the archive; only after a failed one does it
        // still have to be freed here.
        if (!za_)
            zip_source_free(src);
        zip_error_fini(&err);
        return za_ != nullptr;
    }
    bool has(const QString& name) const
    {
        // Part names are matched without regard to case, here and in read(), so both agree on
        // which entries exist.
        return zip_name_locate(za_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }
    // The entry's bytes; false when it is missing or cannot be read whole.
    bool read(const QString& name, QByteArray* out) const
    {
        const zip_int64_t index = zip_name_locate(za_, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0)
            return false;
        zip_stat_t st;
        zip_stat_init(&st);
        // The stated size decides how much room is made below, so an entry without a known size
        // counts as unreadable.
        if (zip_stat_index(za_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return false;
        zip_file_t* f = zip_fopen_index(za_, zip_uint64_t(index), 0);
        if (!f)
            return false;
        out->resize(qsizetype(st.size));
        zip_int64_t got = 0;
        // One zip_fread may deliver less than was asked for, so reading goes on until the stated
        // size is reached. An error or an early end stops the loop, and the count compared at the
        // end then makes the result false.
        while (got < zip_int64_t(st.size)) {
            const zip_int64_t n = zip_fread(f, out->data() + got, st.size - zip_uint64_t(got));
            if (n <= 0)
                break;
            got += n;
        }
        zip_fclose(f);
        return got == zip_int64_t(st.size);
    }

private:
    zip_t* za_ = nullptr;
};

// The parser works on its own copy of the bytes, which lets open() reuse one buffer for part after
// part. The whitespace option keeps a text made only of blanks when it is the sole content of its
// element; otherwise a cell holding a single space would come back empty.
bool parseXml(const QByteArray& bytes, pugi::xml_document* doc)
{
    return doc->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// Element names may carry a namespace prefix ("x:row"); compare the local part.
bool isNamed(const pugi::xml_node& n, const char* local)
{
    // The last colon ends the prefix: "x:row" compares as "row", and a name without a colon is
    // compared whole.
    const char* name = n.name();
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

// First child with that local name, or a null node. A null node has no children, attributes or
// text, so calls can be chained through absent elements without a test at each step.
pugi::xml_node child(const pugi::xml_node& n, const char* local)
{
    for (pugi::xml_node c : n.children())
        if (isNamed(c, local))
            return c;
    return {};
}

// Characters a spreadsheet file cannot hold as they are (a carriage return, other control
// characters, an underscore that would look like an escape) are stored as "_xHHHH_".
QString unescaped(const char* utf8)
{
    QString s = QString::fromUtf8(utf8);
    // Nearly all texts have no escape and are returned as they are.
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An escape takes seven characters, from the underscore at i to the one at i + 6. The
        // bound keeps the look-ahead inside the text, so an escape cut short at the end is copied
        // literally.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = true;
            // The test against 128 comes first because isxdigit accepts only values that fit an
            // unsigned char.
            for (qsizetype k = i + 2; k < i + 6; ++k)
                ok = ok && s[k].unicode() < 128 && std::isxdigit(s[k].unicode());
            const ushort code = ok ? s.mid(i + 2, 4).toUShort(nullptr, 16) : 0;
            if (ok) {
                out += QChar(code);
                // Together with the loop's own step this passes all seven characters, and what was
                // decoded is not examined again. "_x005F_x000D_" gives "_" for its first seven
                // characters, then "x000D_" is copied, so the result is the literal text
                // "_x000D_".
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Text of a shared or inline string: its <t>, or the <t> of each of its runs (phonetic runs left out).
QString stringItem(const pugi::xml_node& si)
{
    // Runs are joined without a separator: a word with one bold letter is stored as several runs
    // but is still one word.
    QString s;
    for (pugi::xml_node c : si.children()) {
        if (isNamed(c, "t"))
            s += unescaped(c.text().get());
        else if (isNamed(c, "r"))
            s += unescaped(child(c, "t").text().get());
    }
    return s;
}

// Decides whether a number in this format is to be read as a date or time. What is left after the
// literal parts are dropped is searched for a date letter: 0.00" days" leaves "0.00" and is a
// number, while "d-mmm" is a date. Without the bracket rule the "d" of [Red] would turn an amount
// into a date.
bool isDateFormatCode(QString code)
{
    // Quoted texts, escaped characters and [colour]/[condition] parts say nothing about dates.
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        // Each of these three marks takes the next character as its argument (shown as is, as a
        // space of its width, or repeated), so both are skipped.
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u'[') {
            ++bracket;
            continue;
        }
        if (c == u']') {
            --bracket;
            continue;
        }
        if (bracket > 0) continue;
        plain += c.toLower();
    }
    if (plain.contains(QStringLiteral("general")))
        return false;
    for (QChar c : plain)
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's')
            return true;
    return false;
}

// The number formats a workbook may use by number alone, without writing them out.
QString builtInFormat(int id)
{
    static const QHash<int, QString> formats{{1, QStringLiteral("0")},
                                             {2, QStringLiteral("0.00")},
                                             {3, QStringLiteral("#,##0")},
                                             {4, QStringLiteral("#,##0.00")},
                                             {9, QStringLiteral("0%")},
                                             {10, QStringLiteral("0.00%")},
                                             {11, QStringLiteral("0.00E+00")},
                                             {14, QStringLiteral("m/d/yyyy")},
                                             {15, QStringLiteral("d-mmm-yy")},
                                             {16, QStringLiteral("d-mmm")},
                                             {17, QStringLiteral("mmm-yy")},
                                             {18, QStringLiteral("h:mm AM/PM")},
                                             {19, QStringLiteral("h:mm:ss AM/PM")},
                                             {20, QStringLiteral("h:mm")},
                                             {21, QStringLiteral("h:mm:ss")},
                                             {22, QStringLiteral("m/d/yyyy h:mm")},
                                             {37, QStringLiteral("#,##0 ;(#,##0)")},
                                             {38, QStringLiteral("#,##0 ;[Red](#,##0)")},
                                             {39, QStringLiteral("#,##0.00;(#,##0.00)")},
                                             {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")},
                                             {45, QStringLiteral("mm:ss")},
                                             {46, QStringLiteral("[h]:mm:ss")},
                                             {47, QStringLiteral("mmss.0")},
                                             {48, QStringLiteral("##0.0E+0")},
                                             {49, QStringLiteral("@")}};
    // An id not in the table gives an empty text, which open() does not store as a format.
    return formats.value(id);
}

// Covers more ids than builtInFormat has texts for: a cell with format 30 becomes a date, yet
// numberFormat() has nothing to report for it.
bool isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// "BC12" -> column 55, row 12; false when the reference is not one.
bool parseRef(const char* ref, int* row, int* col)
{
    // Letters count in base 26 with A as 1, since there is no zero digit: B is 2, then C makes 2 *
    // 26 + 3 = 55. The outputs are written only on success, so the caller's defaults survive a
    // refused reference.
    int c = 0, r = 0;
    const char* p = ref;
    while (*p >= 'A' && *p <= 'Z') {
        c = c * 26 + (*p - 'A' + 1);
        ++p;
    }
    while (*p >= 'a' && *p <= 'z') {
        c = c * 26 + (*p - 'a' + 1);
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        ++p;
    }
    // Anything left over, such as the "$" of "$A$1", or a reference without letters is refused.
    if (*p != 0 || c == 0)
        return false;
    *col = c;
    *row = r;
    return true;
}

// Row in the upper 32 bits, column in the lower 32. Both pass through quint32 first, because a
// negative column widened directly would set the row's bits too. Storing and looking up must both
// go through this function.
quint64 key(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// Turns a relationship target into the entry's name in the zip. "/xl/worksheets/sheet1.xml" loses
// its slash, and "worksheets/sheet1.xml" gets "xl/" in front, being relative to the folder of the
// workbook part; both name the same entry.
QString partPath(const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString t = target;
    while (t.startsWith(QStringLiteral("../")))
        t = t.mid(3);
    return t.startsWith(QStringLiteral("xl/")) ? t : QStringLiteral("xl/") + t;
}

}   // namespace

Result WorkbookReader::open(const QString& pathText)
{
    // Cleared before anything can fail, so a reader used again never answers from the workbook it
    // held before.
    sheets_.clear();
    QString path = rt::paths::resolve(pathText);
    // A path ending in .xls that is no file falls back to the same name with an "x" added:
    // "book.xls" finds "book.xlsx". If that is missing too, the message names the path first asked
    // for.
    if (!QFileInfo(path).isFile() && path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) {
        const QString x = rt::paths::resolve(pathText + u'x');
        if (QFileInfo(x).isFile())
            path = x;
    }
    const QFileInfo info(path);
    if (!info.exists())
        return Result::failure(QStringLiteral("Cannot find the workbook %1.").arg(path));
    if (!info.isFile())
        return Result::failure(QStringLiteral("%1 is a folder, not a workbook.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Cannot open the workbook %1: it is locked or in use (%2).")
                                   .arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return Result::failure(QStringLiteral("The workbook %1 is empty.").arg(path));

    const QString damaged = QStringLiteral("The workbook %1 is damaged or is not an .xlsx workbook").arg(path);
    // Declared after the bytes, hence destroyed before them, as Archive requires.
    Archive zip;
    if (!zip.open(bytes))
        return Result::failure(damaged + QStringLiteral("."));

    QByteArray xml;
    pugi::xml_document wbDoc, relDoc;
    if (!zip.read(QStringLiteral("xl/workbook.xml"), &xml) || !parseXml(xml, &wbDoc))
        return Result::failure(damaged + QStringLiteral(": its workbook part is missing or unreadable."));
    if (!zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), &xml) || !parseXml(xml, &relDoc))
        return Result::failure(damaged + QStringLiteral(": its part list is missing or unreadable."));

    // Serial numbers count from 1904-01-01 in a workbook of the 1904 date system, 1462 days
    // after where the usual system counts from.
    const pugi::xml_attribute date1904 = child(child(wbDoc, "workbook"), "workbookPr").attribute("date1904");
    const double dateOffset = date1904 && (std::strcmp(date1904.value(), "1") == 0 ||
                                           std::strcmp(date1904.value(), "true") == 0)
                                  ? 1462
                                  : 0;

    // Relationship id to target: the workbook part names its sheets only by such ids, and the part
    // list says which entry each id means.
    QHash<QString, QString> targets;
    for (pugi::xml_node r : child(relDoc, "Relationships").children())
        if (isNamed(r, "Relationship"))
            targets.insert(QString::fromUtf8(r.attribute("Id").value()),
                           QString::fromUtf8(r.attribute("Target").value()));

    // Cells refer to these texts by position, so each item is added in file order, even an empty
    // one. A workbook without this part is accepted, but one that has it and cannot be read is
    // refused, for its texts would be lost.
    QStringList shared;
    if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
        pugi::xml_document ss;
        if (!zip.read(QStringLiteral("xl/sharedStrings.xml"), &xml) || !parseXml(xml, &ss))
            return Result::failure(damaged + QStringLiteral(": its shared strings are unreadable."));
        for (pugi::xml_node si : child(ss, "sst").children())
            if (isNamed(si, "si"))
                shared << stringItem(si);
    }

    // Three lists with one entry per cell style, in step with each other; a cell's "s" attribute
    // is the index into them. An unreadable styles part is no failure: the lists stay empty, and
    // numbers are then read as plain numbers without format.
    std::vector<bool> dateStyle;
    std::vector<QString> styleFormat;
    std::vector<bool> wrapStyle;
    if (zip.has(QStringLiteral("xl/styles.xml"))) {
        pugi::xml_document st;
        if (zip.read(QStringLiteral("xl/styles.xml"), &xml) && parseXml(xml, &st)) {
            const pugi::xml_node root = child(st, "styleSheet");
            std::set<int> customDates;
            QHash<int, QString> custom;
            // The workbook's own formats have to be gathered before the cell styles, which refer
            // to them by id.
            for (pugi::xml_node nf : child(root, "numFmts").children())
                if (isNamed(nf, "numFmt")) {
                    const QString code = QString::fromUtf8(nf.attribute("formatCode").value());
                    custom.insert(nf.attribute("numFmtId").as_int(), code);
                    if (isDateFormatCode(code))
                        customDates.insert(nf.attribute("numFmtId").as_int());
                }
            for (pugi::xml_node xf : child(root, "cellXfs").children())
                if (isNamed(xf, "xf")) {
                    const int id = xf.attribute("numFmtId").as_int();
                    dateStyle.push_back(isBuiltInDate(id) || customDates.count(id) > 0);
                    // A format written out in the workbook wins over the built-in text of the same
                    // id.
                    styleFormat.push_back(custom.contains(id) ? custom.value(id) : builtInFormat(id));
                    const pugi::xml_attribute wrap = child(xf, "alignment").attribute("wrapText");
                    wrapStyle.push_back(wrap && (std::strcmp(wrap.value(), "1") == 0 ||
                                                 std::strcmp(wrap.value(), "true") == 0));
                }
        }
    }

    // The rows each sheet repeats at the top of its printed pages ("Sheet1!$4:$5"), by the
    // sheet's place among the sheets.
    QHash<int, std::pair<int, int>> headingRows;
    for (pugi::xml_node n : child(child(wbDoc, "workbook"), "definedNames").children()) {
        if (!isNamed(n, "definedName") || std::strcmp(n.attribute("name").value(), "_xlnm.Print_Titles") != 0 ||
            !n.attribute("localSheetId"))
            continue;
        // Only digits may follow the "$", so repeated columns are passed over: in
        // "Sheet1!$A:$B,Sheet1!$4:$5" the match is rows 4 to 5. A title that repeats columns alone
        // gives no entry.
        static const QRegularExpression rows(QStringLiteral("\\$(\\d+):\\$(\\d+)"));
        const QRegularExpressionMatch m = rows.match(QString::fromUtf8(n.text().get()));
        if (m.hasMatch())
            headingRows.insert(n.attribute("localSheetId").as_int(), {m.captured(1).toInt(), m.captured(2).toInt()});
    }

    // Used once sheets may already have been stored: it drops them, so a failure at the third
    // sheet does not leave the first two readable.
    auto fail = [this](const QString& message) {
        sheets_.clear();
        return Result::failure(message);
    };
    const pugi::xml_node sheetsNode = child(child(wbDoc, "workbook"), "sheets");
    for (pugi::xml_node s : sheetsNode.children()) {
        if (!isNamed(s, "sheet"))
            continue;
        Sheet sheet;
        sheet.name = QString::fromUtf8(s.attribute("name").value());
        QString rid;
        // The prefix of the relationship id is the file's choice ("r:id" is the usual one), so any
        // prefix is accepted.
        for (pugi::xml_attribute a : s.attributes()) {
            const char* colon = std::strrchr(a.name(), ':');
            if (colon && std::strcmp(colon + 1, "id") == 0)
                rid = QString::fromUtf8(a.value());
        }
        const QString part = partPath(targets.value(rid));
        pugi::xml_document sd;
        if (rid.isEmpty() || !targets.contains(rid) || !zip.read(part, &xml) || !parseXml(xml, &sd))
            return fail(damaged + QStringLiteral(": its worksheet \"%1\" is missing or unreadable.")
                                      .arg(sheet.name));
        for (pugi::xml_node col : child(child(sd, "worksheet"), "cols").children()) {
            if (!isNamed(col, "col"))
                continue;
            const pugi::xml_attribute hidden = col.attribute("hidden");
            const bool isHidden = hidden &&
                                  (std::strcmp(hidden.value(), "1") == 0 || std::strcmp(hidden.value(), "true") == 0);
            // Width 0 stands for a hidden column, whatever width the file gives it; Workbook::save
            // writes a width of 0 as hidden again.
            const double width = isHidden ? 0 : col.attribute("width").as_double(kDefaultColumnWidth);
            // A sheet may give one width to thousands of columns; only those up to the widest
            // any sheet can hold are kept.
            const int last = std::min(col.attribute("max").as_int(0), 16384);
            // One entry describes a range: min 3 and max 5 set columns 3, 4 and 5. Without a max
            // the limit is 0 and nothing is stored, so those columns keep the default width.
            for (int c = std::max(1, col.attribute("min").as_int(1)); c <= last; ++c)
                sheet.widths[c] = width;
        }
        const pugi::xml_node page = child(child(sd, "worksheet"), "pageSetup");
        sheet.print.landscape = std::strcmp(page.attribute("orientation").value(), "landscape") == 0;
        sheet.print.paper = page.attribute("paperSize").as_int(1);
        // sheets_ does not hold the current sheet yet, so its size is this sheet's zero-based
        // place, the number that localSheetId counts by. Rows 0 to 0 mean that no rows are
        // repeated.
        const auto heading = headingRows.value(int(sheets_.size()), {0, 0});
        sheet.print.firstHeadingRow = heading.first;
        sheet.print.lastHeadingRow = heading.second;
        const pugi::xml_attribute fit =
            child(child(child(sd, "worksheet"), "sheetPr"), "pageSetUpPr").attribute("fitToPage");
        // True only for one page across and any number down, which the file writes as a
        // fitToHeight of 0. A missing height counts as 1, meaning the sheet is squeezed onto a
        // single page, and gives false.
        sheet.fitsToWidth = fit && (std::strcmp(fit.value(), "1") == 0 || std::strcmp(fit.value(), "true") == 0) &&
                            page.attribute("fitToWidth").as_int(1) == 1 && page.attribute("fitToHeight").as_int(1) == 0;
        const pugi::xml_node data = child(child(sd, "worksheet"), "sheetData");
        int rowNo = 0;
        for (pugi::xml_node row : data.children()) {
            if (!isNamed(row, "row"))
                continue;
            // A row may leave out its number and then follows the one before it: after row 7 it is
            // row 8.
            rowNo = row.attribute("r") ? row.attribute("r").as_int() : rowNo + 1;
            int colNo = 0;
            for (pugi::xml_node c : row.children()) {
                if (!isNamed(c, "c"))
                    continue;
                // The same holds for cells: one without a reference stands right of the previous
                // cell, so after C5 it is D5. With a reference, both row and column come from the
                // reference.
                int r = rowNo, col = colNo + 1;
                if (c.attribute("r") && !parseRef(c.attribute("r").value(), &r, &col))
                    return fail(damaged + QStringLiteral(": a cell of worksheet \"%1\" has no proper place.")
                                              .arg(sheet.name));
                colNo = col;
                const QString t = QString::fromUtf8(c.attribute("t").value());
                const pugi::xml_node vNode = child(c, "v");
                const char* v = vNode.text().get();
                // A formula saved by a program that does not compute it carries no result.
                if (child(c, "f") && !vNode && t != u"inlineStr") {
                    // Recorded apart from the cells, so that cell() returns a null value here
                    // while hasNoResult() tells the place from a truly empty one. It still counts
                    // toward the last row.
                    sheet.noResult.insert(key(r, col));
                    sheet.lastRow = std::max(sheet.lastRow, r);
                    continue;
                }
                Value value;
                if (t == u"s") {
                    // A missing or non-numeric index reads as -1 and fails the open, as does one
                    // past the end of the list; a blank in its place would hide lost data.
                    const int i = vNode.text().as_int(-1);
                    if (i < 0 || i >= shared.size())
                        return fail(damaged + QStringLiteral(": a cell of worksheet \"%1\" names a missing text.")
                                                  .arg(sheet.name));
                    value = Value(shared[i]);
                } else if (t == u"inlineStr") {
                    value = Value(stringItem(child(c, "is")));
                } else if (t == u"str" || t == u"e") {
                    // The text result of a formula and an error such as "#N/A" are both kept as
                    // text.
                    value = Value(unescaped(v));
                } else if (t == u"b") {
                    value = Value(std::strcmp(v, "1") == 0 || std::strcmp(v, "true") == 0);
                } else if (t == u"d") {
                    const QDateTime dt = QDateTime::fromString(QString::fromUtf8(v), Qt::ISODate);
                    if (dt.isValid())
                        value = Value(DateTime::fromQDateTime(dt));
                    else
                        value = Value(QString::fromUtf8(v));
                } else if (*v) {
                    const double d = vNode.text().as_double();
                    // A cell without a style attribute uses style 0.
                    const int style = c.attribute("s").as_int(0);
                    // A number becomes a date only if its style says so and its serial is in
                    // range; others, negative ones included, stay numbers. The upper limit applies
                    // after the 1904 shift: 100 in such a workbook is tested and converted as
                    // 1562.
                    if (style >= 0 && size_t(style) < dateStyle.size() && dateStyle[size_t(style)] &&
                        d >= 0 && d + dateOffset < 2958466)
                        value = Value(DateTime::fromSerial(d + dateOffset));
                    else
                        value = Value(d);
                }
                if (!value.isNull()) {
                    const int style = c.attribute("s").as_int(0);
                    // Style 0 is left out here, so a cell in it reports no number format, even
                    // though its value may have been read as a date by that style.
                    if (style > 0 && size_t(style) < styleFormat.size() && !styleFormat[size_t(style)].isEmpty())
                        sheet.formats.insert(key(r, col), styleFormat[size_t(style)]);
                    if (style >= 0 && size_t(style) < wrapStyle.size() && wrapStyle[size_t(style)])
                        sheet.wrapped.insert(key(r, col));
                    sheet.cells.insert(key(r, col), value);
                    // The maximum is taken because nothing requires the file's rows to come in
                    // ascending order.
                    sheet.lastRow = std::max(sheet.lastRow, r);
                }
            }
        }
        sheets_.push_back(std::move(sheet));
    }
    // A workbook whose sheet list is empty or absent gets here without any earlier failure.
    if (sheets_.empty())
        return fail(damaged + QStringLiteral(": it has no worksheet."));
    return Result::success();
}

// Sheets count from 0, rows and columns from 1 as in the file. An unknown sheet and a cell without
// a value both give a null value, so callers need no bounds check.
Value WorkbookReader::cell(int sheet, int row, int col) const
{
    if (sheet < 0 || size_t(sheet) >= sheets_.size())
        return {};
    return sheets_[size_t(sheet)].cells.value(key(row, col));
}

// True for a formula that was saved without its result, a case in which cell() gives only a null
// value.
bool WorkbookReader::hasNoResult(int sheet, int row, int col) const
{
    return sheet >= 0 && size_t(sheet) < sheets_.size() && sheets_[size_t(sheet)].noResult.contains(key(row, col));
}

// Empty when the sheet is unknown, the cell has no value, or its style names no format with a
// known text.
QString WorkbookReader::numberFormat(int sheet, int row, int col) const
{
    if (sheet < 0 || size_t(sheet) >= sheets_.size())
        return {};
    return sheets_[size_t(sheet)].formats.value(key(row, col));
}

// Known only for cells with a value: a wrapping style on an empty cell is not recorded.
bool WorkbookReader::wraps(int sheet, int row, int col) const
{
    return sheet >= 0 && size_t(sheet) < sheets_.size() && sheets_[size_t(sheet)].wrapped.contains(key(row, col));
}

// A result of 0 means the column is hidden; the default is returned for a column the sheet gives
// no width.
double WorkbookReader::columnWidth(int sheet, int col) const
{
    if (sheet < 0 || size_t(sheet) >= sheets_.size())
        return kDefaultColumnWidth;
    // Looked up with find, as operator[] on a map would insert missing columns and cannot be used
    // in a const method.
    const auto& widths = sheets_[size_t(sheet)].widths;
    const auto it = widths.find(col);
    return it == widths.end() ? kDefaultColumnWidth : it->second;
}

PrintSetup WorkbookReader::printSetup(int sheet) const
{
    return sheet >= 0 && size_t(sheet) < sheets_.size() ? sheets_[size_t(sheet)].print : PrintSetup{};
}

bool WorkbookReader::fitsToPageWidth(int sheet) const
{
    return sheet >= 0 && size_t(sheet) < sheets_.size() && sheets_[size_t(sheet)].fitsToWidth;
}

// Made from the value alone: the number format stored for the cell is not applied.
QString WorkbookReader::cellText(int sheet, int row, int col) const
{
    return cell(sheet, row, col).toString();
}

// Highest row with a value or a formula without result, not the number of rows. An empty or
// unknown sheet gives 0, so a loop from row 1 to it does not run.
int WorkbookReader::lastRow(int sheet) const
{
    return sheet >= 0 && size_t(sheet) < sheets_.size() ? sheets_[size_t(sheet)].lastRow : 0;
}

}   // namespace rt::workbook
