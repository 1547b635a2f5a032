#include "platform/workbook/workbook.h"

#include "platform/db/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

namespace rt::workbook {

using rt::db::FieldType;
using rt::db::Value;

QString xlsxName(const QString& name)
{
    if (name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return name;
    if (name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return name.chopped(4) + QStringLiteral(".xlsx");
    return name + QStringLiteral(".xlsx");
}

namespace {

// The places of the digits of a number pattern or format ("###,###.00", "#,##0.00"): how many
// stand before the point always shown (every place from the first "0" on), grouping in threes,
// the point, and the decimals with those always shown ("0") among them, the others ("#") shown
// when not zero.
struct DigitPlaces {
    int whole = 0;
    bool grouped = false, point = false;
    int decimals = 0, fixed = 0;
};

DigitPlaces digitPlaces(QStringView digits)
{
    DigitPlaces p;
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.left(point);
    p.grouped = whole.contains(u',');
    if (const qsizetype z = whole.indexOf(u'0'); z >= 0)
        for (const QChar c : whole.mid(z)) p.whole += c == u'#' || c == u'0';
    p.point = point >= 0;
    for (const QChar c : p.point ? digits.mid(point + 1) : QStringView()) {
        if (c == u'#' || c == u'0') ++p.decimals;
        if (c == u'0') p.fixed = p.decimals;
    }
    return p;
}

}   // namespace

QString numberFormatOf(const QString& pattern)
{
    if (pattern.isEmpty())
        return {};
    const auto placeholder = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype first = 0, last = pattern.size();
    while (first < last && !placeholder(pattern[first])) ++first;
    while (last > first && !placeholder(pattern[last - 1])) --last;
    const DigitPlaces p = digitPlaces(QStringView(pattern).mid(first, last - first));
    QString f;
    if (p.grouped) {
        const int places = std::max(p.whole, 4);
        for (int k = 0; k < places; ++k) {
            if (k == places - 3) f += u',';
            f += k >= places - p.whole ? u'0' : u'#';
        }
    } else {
        f += p.whole == 0 ? QStringLiteral("#") : QString(p.whole, u'0');
    }
    if (p.point)
        f += u'.' + QString(p.fixed, u'0') + QString(p.decimals - p.fixed, u'#');
    return f;
}

namespace {

double shownCharacters(const Value& v, const CellFormat& f);
double shownNumber(const Value& v);

bool isNumber(FieldType kind)
{
    return kind != FieldType::Empty && kind != FieldType::Text && kind != FieldType::Binary &&
           kind != FieldType::Guid && kind != FieldType::Boolean && kind != FieldType::Date;
}

// The text without the blanks at its end; Null when nothing else is left.
Value withoutEndBlanks(const Value& v)
{
    const QString& t = v.toString();
    if (!t.endsWith(u' ')) return v;
    qsizetype end = t.size();
    while (end > 0 && t[end - 1] == u' ') --end;
    return end == 0 ? Value() : Value(t.left(end));
}

}   // namespace

void Worksheet::setCell(int row, int col, const Value& value, const CellFormat& format)
{
    if (value.kind() == FieldType::Text) {
        put(row, col, withoutEndBlanks(value), format, -1);
        return;
    }
    // Kept as it is written: the shown digits of a Single, without the noise of binary arithmetic.
    if (isNumber(value.kind())) {
        const double d = shownNumber(value);
        put(row, col, Value(d == 0 ? 0.0 : d), format, -1);
        return;
    }
    put(row, col, value, format, -1);
}

// `shown` is the characters the cell shows when the caller knows them from the text the value
// was typed from; below 0, they are found from the value.
void Worksheet::put(int row, int col, Value value, const CellFormat& format, float shown)
{
    if (row < 1 || col < 1)
        return;
    int index = -1;
    CellFormat f = format;
    if (value.kind() == FieldType::Date && f.numberFormat.isEmpty())
        f.numberFormat = QStringLiteral("mm/dd/yyyy");
    // Unwrapped, a second line is drawn over the row above.
    if (value.kind() == FieldType::Text) {
        const QString& t = value.toString();
        if (t.contains(u'\n') || t.contains(u'\r'))
            f.wrap = true;
    }
    if (!(f == CellFormat{})) {
        for (size_t i = 0; i < formats_->size(); ++i)
            if ((*formats_)[i] == f)
                index = int(i);
        if (index < 0) {
            formats_->push_back(f);
            index = int(formats_->size() - 1);
        }
    }
    if (shown < 0)
        shown = float(shownCharacters(value, f));
    else if (f.bold)
        shown *= 1.1f;
    std::vector<Cell>& cells = rows_[row];
    if (cells.size() < size_t(col))
        cells.resize(size_t(col));
    cells[size_t(col - 1)] = Cell{std::move(value), index, shown, true};
}

namespace {

struct Entry {
    Value value;
    QString numberFormat;
    qsizetype shown = -1;   // a number's characters as the text showed them
};

// The format that shows a number as the entered text showed it: its decimals, a thousands
// separator where the text had one (or could have, below 1,000), no leading zero where it had
// none. A whole number without separator is left to General, which shows it as entered.
QString shownFormat(QStringView whole, QStringView decimals)
{
    const bool grouped = whole.contains(u',');
    if (!grouped && decimals.isEmpty())
        return {};
    // A sheet's many amounts take a few formats: each is made once and shared.
    const int kind = whole.isEmpty() ? 2 : grouped || whole.size() <= 3 ? 1
                                                                        : 0;
    const qsizetype places = std::min<qsizetype>(decimals.size(), 15);
    thread_local QString made[3][16];
    QString& f = made[kind][places];
    if (f.isNull()) {
        f = kind == 0 ? QStringLiteral("0") : kind == 1 ? QStringLiteral("#,##0")
                                                        : QStringLiteral("#,###");
        if (places > 0) f += u'.' + QString(places, u'0');
    }
    return f;
}

// A number as a report shows one: "-", then digits grouped by commas in threes ("1,234") or not
// grouped, then a point and decimals ("1,234.50", "-.50", "12"); read by hand, for every amount of
// a large sheet comes through here.
struct EnteredNumber {
    bool isNumber = false;
    bool negative = false;
    QStringView whole;   // as shown, commas and all
    QStringView decimals;
    std::string digits;   // the whole part without its commas
};

EnteredNumber readNumber(QStringView t)
{
    EnteredNumber n;
    qsizetype i = 0;
    const qsizetype size = t.size();
    const auto isDigit = [&](qsizetype k) { return k < size && t[k] >= u'0' && t[k] <= u'9'; };
    if (i < size && t[i] == u'-') {
        n.negative = true;
        ++i;
    }
    const qsizetype wholeFrom = i;
    qsizetype group = 0;   // digits since the last comma (or the start)
    bool commas = false;
    for (; i < size && (isDigit(i) || t[i] == u','); ++i) {
        if (t[i] == u',') {
            // A comma follows one to three digits, or a group of exactly three.
            if (group == 0 || group > 3 || (commas && group != 3)) return n;
            commas = true;
            group = 0;
            continue;
        }
        ++group;
        n.digits += char(t[i].unicode());
    }
    if (commas && group != 3) return n;
    n.whole = t.mid(wholeFrom, i - wholeFrom);
    if (i < size && t[i] == u'.') {
        const qsizetype decimalsFrom = ++i;
        while (isDigit(i)) ++i;
        if (i == decimalsFrom) return n;
        n.decimals = t.mid(decimalsFrom, i - decimalsFrom);
    }
    n.isNumber = i == size;
    return n;
}

// What a spreadsheet program makes of an entered text (see Worksheet::setEntry).
Entry typedEntry(const QString& text)
{
    if (text.startsWith(u'\''))
        return {Value(text.mid(1)), {}};
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    const QStringView t = QStringView(text).mid(from, to - from);
    // An amount shown blank: a cell with a blank text would break a formula over its column.
    if (t.isEmpty())
        return {Value(), {}};

    // Most texts are neither numbers nor dates.
    const QChar first = t.front();
    const bool numeric = first.isDigit() || first == u'-' || first == u'.';
    if (!numeric)
        return {Value(text), {}};
    if (const EnteredNumber n = readNumber(t); n.isNumber) {
        // Leading zeros belong to a code, and a cell keeps 15 digits: such texts stay text.
        const bool code = n.digits.size() > 1 && n.digits.front() == '0';
        if (!(n.digits.empty() && n.decimals.isEmpty()) && !code && n.digits.size() + n.decimals.size() <= 15) {
            char plain[40];
            char* end = plain;
            if (n.negative) *end++ = '-';
            *end++ = '0';
            end = std::copy(n.digits.begin(), n.digits.end(), end);
            if (!n.decimals.isEmpty()) {
                *end++ = '.';
                for (const QChar c : n.decimals) *end++ = char(c.unicode());
            }
            double d = 0;
            std::from_chars(plain, end, d);
            return {Value(d == 0 ? 0.0 : d), shownFormat(n.whole, n.decimals), t.size()};
        }
        return {Value(text), {}};
    }

    static const QRegularExpression date(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (const QRegularExpressionMatch m = date.match(t); t.contains(u'/') && m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // Before March 1900 spreadsheet programs count days differently; such a date stays text.
        if (d.isValid() && d >= QDate(1900, 3, 1))
            return {Value(rt::db::DateTime::fromDate(d)),
                    (m.captured(1).size() == 2 ? QStringLiteral("mm/") : QStringLiteral("m/")) +
                        (m.captured(2).size() == 2 ? QStringLiteral("dd/") : QStringLiteral("d/")) +
                        QStringLiteral("yyyy")};
    }
    return {Value(text), {}};
}

}   // namespace

void Worksheet::setEntry(int row, int col, const QString& text, const CellFormat& format)
{
    Entry e = typedEntry(text);
    if (e.value.kind() == FieldType::Text) {
        setCell(row, col, e.value, format);
        return;
    }
    CellFormat f = format;
    // A number shows as its text did unless another format is given: its width is the text's.
    float shown = -1;
    if (f.numberFormat.isEmpty() || f.numberFormat == e.numberFormat) {
        f.numberFormat = e.numberFormat;
        shown = float(e.shown);
    }
    if (e.value.kind() != FieldType::Double) shown = -1;
    put(row, col, std::move(e.value), f, shown);
}

void Worksheet::setColumnWidth(int col, double characters)
{
    if (col >= 1)
        widths_[col] = characters;
}

Value Worksheet::cell(int row, int col) const
{
    auto it = rows_.find(row);
    if (it == rows_.end() || col < 1 || size_t(col) > it->second.size())
        return Value();
    return it->second[size_t(col - 1)].value;
}

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

Worksheet& Workbook::addSheet(const QString& name)
{
    auto ws = std::make_unique<Worksheet>();
    ws->name_ = name.trimmed().isEmpty() ? QStringLiteral("Sheet%1").arg(sheets_.size() + 1)
                                         : name.trimmed().left(31);
    ws->formats_ = &formats_;
    sheets_.push_back(std::move(ws));
    return *sheets_.back();
}

namespace {

struct LxwWorkbook {
    lxw_workbook* wb = nullptr;
    ~LxwWorkbook()
    {
        // A workbook never closed (an error half-way) still frees its memory.
        if (wb)
            workbook_close(wb);
    }
};

// The file a workbook is written to before it takes its name; removed on every failure.
struct TempFile {
    QString path;
    bool kept = false;
    ~TempFile()
    {
        if (!kept)
            QFile::remove(path);
    }
};

QString lxwMessage(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// Why a spreadsheet program would refuse the sheet name; empty when it is allowed. Checked
// before anything is written, so the library never has to complain on its own.
QString sheetNameProblem(const QString& name, const QStringList& earlier)
{
    if (name.isEmpty())
        return QStringLiteral("is blank");
    if (name.size() > 31)
        return QStringLiteral("is longer than 31 characters");
    for (const QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("holds the character %1, which a worksheet name may not hold").arg(c);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("begins or ends with an apostrophe");
    if (earlier.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("is used by another worksheet of the workbook");
    return {};
}

// Text that already looks like an escaped character ("_x000D_") keeps its letters when read
// back: its underscore is itself escaped. A line break is written as a plain line feed: a
// carriage return would be written escaped, which some readers leave as "_x000D_".
std::string escapedText(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // a cell holds 32767 units; a character beyond the basic plane is not cut in two there
    QString s = text.left(text.size() > 32767 && text[32766].isHighSurrogate() ? 32766 : 32767);
    if (s.contains(u'\r')) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
    }
    // Nearly every text lacks the pattern; the expression is costly on hundreds of thousands of cells.
    if (!s.contains(QStringLiteral("_x"), Qt::CaseInsensitive))
        return s.toStdString();
    s.replace(escape, QStringLiteral("_x005F_\\1"));
    return s.toStdString();
}

// A number as the program shows it: a Single keeps the digits it displays (7.65, not the
// 7.65000009536743 its single-precision value widens to).
double shownNumber(const Value& v)
{
    if (v.kind() == FieldType::Single)
        return v.toString().toDouble();
    // A spreadsheet keeps 15 digits; the digits past them are the noise of binary arithmetic.
    const double d = v.toDouble();
    return std::isfinite(d) ? QString::number(d, 'g', 15).toDouble() : d;
}

// The text with each line break a plain line feed, as it is written.
QString plainLines(QString s)
{
    if (s.contains(u'\r')) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(u'\r', u'\n');
    }
    return s;
}

// The text a spreadsheet program shows for a number in the format: its decimals (those marked
// "#" only when not zero), grouped where the format groups, the digits before the point that the
// format always shows (none: .50); General shows at most 11 characters. The texts a format
// writes around the digits are left out.
QString formattedNumber(double d, const QString& numberFormat)
{
    if (numberFormat.isEmpty()) {
        QString g = QString::number(d, 'g', 15);
        return g.size() > 11 ? g.left(11) : g;
    }
    const DigitPlaces p = digitPlaces(numberFormat);
    QString t = QString::number(std::fabs(d), 'f', p.decimals);
    for (int chopped = p.decimals; chopped > p.fixed && t.endsWith(u'0'); --chopped) t.chop(1);
    qsizetype whole = t.indexOf(u'.');
    if (whole < 0)
        whole = t.size();
    if (whole == 1 && t[0] == u'0' && p.whole == 0) {
        t.remove(0, 1);
        whole = 0;
    }
    for (; whole < p.whole; ++whole) t.prepend(u'0');
    if (p.grouped)
        for (qsizetype i = whole - 3; i > 0; i -= 3)
            t.insert(i, u',');
    return d < 0 ? u'-' + t : t;
}

// The characters a line of text takes: letters are wider than the digits a column's width
// counts, bold ones more so; the blanks that place it are narrower (3 of a digit's 7 points).
double lineCharacters(QStringView line, bool bold)
{
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == u' ') ++blanks;
    return double(blanks) * 0.43 + double(line.size() - blanks) * (bold ? 1.2 : 1.1);
}

// The characters a cell shows, for its column's width: a text's longest line.
double shownCharacters(const Value& v, const CellFormat& f)
{
    switch (v.kind()) {
    case FieldType::Empty:
        return 0;
    case FieldType::Text:
    case FieldType::Binary:
    case FieldType::Guid: {
        const QString text = v.toString();
        if (!f.wrap)
            return lineCharacters(text, f.bold);
        double longest = 0;
        const QString lines = plainLines(text);
        // Blanks at a line's end show nothing: a line padded to its field's size widens nothing.
        for (QStringView line : QStringView(lines).split(u'\n')) {
            while (line.endsWith(u' ')) line.chop(1);
            longest = std::max(longest, lineCharacters(line, f.bold));
        }
        return longest;
    }
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
        return std::max<double>(10, f.numberFormat.size());
    default:
        return double(formattedNumber(v.toDouble(), f.numberFormat).size()) * (f.bold ? 1.1 : 1.0);
    }
}

// The room a column's width leaves beside its characters, and the widest a found width goes.
constexpr double kColumnPadding = 2;
constexpr double kWidestColumn = 100;
// Points per line of a row (the default font's row height).
constexpr double kLineHeight = 15;

}   // namespace

std::map<int, double> Worksheet::foundWidths() const
{
    std::map<int, double> found;
    // Texts placed by their leading blanks with an empty cell after them: row and column index.
    std::vector<std::pair<const std::vector<Cell>*, size_t>> placed;
    for (const auto& [row, cells] : rows_) {
        const auto shown = std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return !c.value.isNull(); });
        for (size_t ci = 0; ci < cells.size(); ++ci) {
            const Cell& cell = cells[ci];
            if (!cell.set || (shown == 1 && cell.value.kind() == FieldType::Text)) continue;
            if (cell.value.kind() == FieldType::Text && cell.value.toString().startsWith(u' ') &&
                (ci + 1 == cells.size() || cells[ci + 1].value.isNull())) {
                placed.emplace_back(&cells, ci);
                continue;
            }
            const double chars = cell.shown;
            if (chars <= 0)
                continue;
            const double width = std::min(kWidestColumn, chars + kColumnPadding);
            double& w = found[int(ci) + 1];
            w = std::max(w, width);
        }
    }
    const auto widthOf = [&](int col) {
        if (const auto given = widths_.find(col); given != widths_.end()) return given->second;
        const auto it = found.find(col);
        return it == found.end() ? WorkbookReader::kDefaultColumnWidth
                                 : std::max(it->second, WorkbookReader::kDefaultColumnWidth);
    };
    // A placed text runs over the empty cells after it, as spreadsheet programs draw it, up to the
    // next cell shown (past the row's last one it runs on): its own column takes only what their
    // room lacks.
    for (const auto& [cells, ci] : placed) {
        size_t next = ci + 1;
        while (next < cells->size() && (*cells)[next].value.isNull()) ++next;
        if (next == cells->size()) continue;
        double room = 0;
        for (size_t k = ci; k < next; ++k) room += widthOf(int(k) + 1);
        const double need = std::min(kWidestColumn, double((*cells)[ci].shown) + kColumnPadding);
        if (need > room) found[int(ci) + 1] = widthOf(int(ci) + 1) + need - room;
    }
    // A column whose values fit the usual width keeps it.
    std::erase_if(found, [](const auto& kv) { return kv.second <= WorkbookReader::kDefaultColumnWidth; });
    return found;
}

Result Workbook::save(const QString& path, QString* savedAs)
{
    const QString target = rt::paths::resolve(xlsxName(path));
    if (savedAs)
        *savedAs = target;
    const QFileInfo info(target);
    if (!info.dir().exists())
        return Result::failure(QStringLiteral("Cannot save the workbook %1: the folder %2 does not exist.")
                                   .arg(target, QDir::toNativeSeparators(info.absolutePath())));
    if (sheets_.empty())
        addSheet();
    QStringList names;
    for (const auto& ws : sheets_) {
        const QString problem = sheetNameProblem(ws->name_, names);
        if (!problem.isEmpty())
            return Result::failure(QStringLiteral("Cannot save the workbook %1: the worksheet name \"%2\" %3.")
                                       .arg(target, ws->name_, problem));
        names << ws->name_;
    }

    // Written beside the target first, so a failure never leaves half a workbook under its name.
    // The guard is made before the library's workbook: that one writes its file as it goes.
    TempFile temp{target + QStringLiteral(".tmp")};
    {
        QFile probe(temp.path);
        if (!probe.open(QIODevice::WriteOnly))
            return Result::failure(QStringLiteral("Cannot save the workbook %1: %2")
                                       .arg(target, probe.errorString()));
    }
    LxwWorkbook book;
    book.wb = workbook_new(QFile::encodeName(temp.path).constData());
    if (!book.wb)
        return Result::failure(QStringLiteral("Cannot save the workbook %1: the file cannot be created.").arg(target));

    std::vector<lxw_format*> lxwFormats;
    for (const CellFormat& f : formats_) {
        lxw_format* fmt = workbook_add_format(book.wb);
        if (f.bold)
            format_set_bold(fmt);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        if (f.wrap) {
            format_set_text_wrap(fmt);
            format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP);
        }
        lxwFormats.push_back(fmt);
    }

    for (const auto& ws : sheets_) {
        lxw_worksheet* sheet = workbook_add_worksheet(book.wb, ws->name_.toUtf8().constData());
        if (!sheet)
            return Result::failure(QStringLiteral("Cannot save the workbook %1: the worksheet \"%2\" cannot be added.")
                                       .arg(target, ws->name_));
        const PrintSetup& print = ws->print_;
        if (print.landscape)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        worksheet_set_paper(sheet, uint8_t(print.paper));
        worksheet_fit_to_pages(sheet, 1, 0);
        if (print.firstHeadingRow >= 1 && print.lastHeadingRow >= print.firstHeadingRow)
            worksheet_repeat_rows(sheet, lxw_row_t(print.firstHeadingRow - 1), lxw_row_t(print.lastHeadingRow - 1));
        std::map<int, double> widths = ws->foundWidths();
        for (const auto& [col, width] : ws->widths_)
            widths[col] = width;
        for (const auto& [col, width] : widths) {
            // A column of no width is a hidden one, as spreadsheet programs store it.
            lxw_row_col_options hidden{1, 0, 0};
            worksheet_set_column_opt(sheet, lxw_col_t(col - 1), lxw_col_t(col - 1), width > 0 ? width : 0, nullptr,
                                     width > 0 ? nullptr : &hidden);
        }
        for (const auto& [row, cells] : ws->rows_) {
            int lines = 1;
            for (const auto& cell : cells)
                if (cell.format >= 0 && formats_[size_t(cell.format)].wrap)
                    lines = std::max<int>(lines, int(plainLines(cell.value.toString()).count(u'\n')) + 1);
            if (lines > 1)
                worksheet_set_row(sheet, lxw_row_t(row - 1), lines * kLineHeight, nullptr);
            for (size_t ci = 0; ci < cells.size(); ++ci) {
                const auto& cell = cells[ci];
                if (!cell.set)
                    continue;
                const lxw_row_t r = lxw_row_t(row - 1);
                const lxw_col_t c = lxw_col_t(ci);
                lxw_format* fmt = cell.format >= 0 ? lxwFormats[size_t(cell.format)] : nullptr;
                const Value& v = cell.value;
                lxw_error e = LXW_NO_ERROR;
                switch (v.kind()) {
                case FieldType::Empty:
                    if (fmt)
                        e = worksheet_write_blank(sheet, r, c, fmt);
                    break;
                case FieldType::Text:
                case FieldType::Binary:
                case FieldType::Guid:
                    // A cell holds at most 32767 characters.
                    e = worksheet_write_string(sheet, r, c, escapedText(v.toString()).c_str(), fmt);
                    break;
                case FieldType::Boolean:
                    e = worksheet_write_boolean(sheet, r, c, v.toBool() ? 1 : 0, fmt);
                    break;
                case FieldType::Date:
                    e = worksheet_write_number(sheet, r, c, v.toDate().toSerial(), fmt);
                    break;
                default:
                    e = worksheet_write_number(sheet, r, c, v.toDouble(), fmt);
                    break;
                }
                if (e != LXW_NO_ERROR)
                    return Result::failure(QStringLiteral("Cannot save the workbook %1: %2 (row %3, column %4).")
                                               .arg(target, lxwMessage(e), QString::number(row),
                                                    QString::number(ci + 1)));
            }
        }
    }
    const lxw_error closed = workbook_close(book.wb);
    book.wb = nullptr;
    if (closed != LXW_NO_ERROR)
        return Result::failure(QStringLiteral("Cannot save the workbook %1: %2").arg(target, lxwMessage(closed)));
    // One step: the old workbook stays whole until the new one takes its name.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp.path).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error)
        return Result::failure(QStringLiteral("Cannot replace the workbook %1: %2")
                                   .arg(target, QString::fromLocal8Bit(error.message())));
    temp.kept = true;
    return Result::success();
}

}   // namespace rt::workbook
