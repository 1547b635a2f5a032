#include "platform/workbook/workbook.h"

#include "platform/db/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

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

void Worksheet::setCell(int row, int col, const Value& value, const CellFormat& format)
{
    if (row < 1 || col < 1)
        return;
    int index = -1;
    CellFormat f = format;
    if (value.kind() == FieldType::Date && f.numberFormat.isEmpty())
        f.numberFormat = QStringLiteral("mm/dd/yyyy");
    if (!(f == CellFormat{})) {
        for (size_t i = 0; i < formats_->size(); ++i)
            if ((*formats_)[i] == f)
                index = int(i);
        if (index < 0) {
            formats_->push_back(f);
            index = int(formats_->size() - 1);
        }
    }
    cells_[{row, col}] = Cell{value, index};
}

void Worksheet::setColumnWidth(int col, double characters)
{
    if (col >= 1)
        widths_[col] = characters;
}

Value Worksheet::cell(int row, int col) const
{
    auto it = cells_.find({row, col});
    return it == cells_.end() ? Value() : it->second.value;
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

QString lxwMessage(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

}  // namespace

Result Workbook::save(const QString& path, QString* savedAs)
{
    const QString target = rt::paths::resolve(xlsxName(path));
    if (savedAs)
        *savedAs = target;
    const QFileInfo info(target);
    if (!info.dir().exists())
        return Result::failure(QStringLiteral("Cannot save the workbook %1: the folder %2 does not exist.")
                                   .arg(target, QDir::toNativeSeparators(info.absolutePath())));
    // Written beside the target first, so a failure never leaves half a workbook under its name.
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);

    if (sheets_.empty())
        addSheet();
    LxwWorkbook book;
    book.wb = workbook_new(QFile::encodeName(temp).constData());
    if (!book.wb)
        return Result::failure(QStringLiteral("Cannot save the workbook %1: the file cannot be created.").arg(target));

    std::vector<lxw_format*> lxwFormats;
    for (const CellFormat& f : formats_) {
        lxw_format* fmt = workbook_add_format(book.wb);
        if (f.bold)
            format_set_bold(fmt);
        if (!f.numberFormat.isEmpty())
            format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        lxwFormats.push_back(fmt);
    }

    for (const auto& ws : sheets_) {
        lxw_worksheet* sheet = workbook_add_worksheet(book.wb, ws->name_.toUtf8().constData());
        if (!sheet)
            return Result::failure(QStringLiteral("Cannot save the workbook %1: the worksheet name \"%2\" is not allowed.")
                                       .arg(target, ws->name_));
        for (const auto& [col, width] : ws->widths_)
            worksheet_set_column(sheet, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
        for (const auto& [rc, cell] : ws->cells_) {
            const lxw_row_t r = lxw_row_t(rc.first - 1);
            const lxw_col_t c = lxw_col_t(rc.second - 1);
            lxw_format* fmt = cell.format >= 0 ? lxwFormats[size_t(cell.format)] : nullptr;
            const Value& v = cell.value;
            lxw_error e = LXW_NO_ERROR;
            switch (v.kind()) {
            case FieldType::Empty:
                if (fmt)
                    e = worksheet_write_blank(sheet, r, c, fmt);
                break;
            case FieldType::Text:
                // A cell holds at most 32767 characters.
                e = worksheet_write_string(sheet, r, c, v.toString().left(32767).toUtf8().constData(), fmt);
                break;
            case FieldType::Boolean:
                e = worksheet_write_boolean(sheet, r, c, v.toBool() ? 1 : 0, fmt);
                break;
            case FieldType::Date:
                e = worksheet_write_number(sheet, r, c, v.toDate().toSerial(), fmt);
                break;
            case FieldType::Binary:
            case FieldType::Guid:
                e = worksheet_write_string(sheet, r, c, v.toString().left(32767).toUtf8().constData(), fmt);
                break;
            default:
                e = worksheet_write_number(sheet, r, c, v.toDouble(), fmt);
                break;
            }
            if (e != LXW_NO_ERROR)
                return Result::failure(QStringLiteral("Cannot save the workbook %1: %2 (row %3, column %4).")
                                           .arg(target, lxwMessage(e)).arg(rc.first).arg(rc.second));
        }
    }
    const lxw_error closed = workbook_close(book.wb);
    book.wb = nullptr;
    if (closed != LXW_NO_ERROR) {
        QFile::remove(temp);
        return Result::failure(QStringLiteral("Cannot save the workbook %1: %2").arg(target, lxwMessage(closed)));
    }
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(temp);
        return Result::failure(QStringLiteral("Cannot replace the workbook %1: it may be open in another program.")
                                   .arg(target));
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        return Result::failure(QStringLiteral("Cannot save the workbook %1.").arg(target));
    }
    return Result::success();
}

}  // namespace rt::workbook
