/*
 * Prints chosen columns of one database table as a listing, with the whole document built during
 * the window's load. qvPrint copies the request into the window's public strings and loads it;
 * Report_Load opens the table, then runs readColumns and buildDocument in that order. readColumns
 * turns the column lists into cols_ and totalWidth_, from which buildDocument picks the
 * orientation and offset before it walks the rows. buildDocument and printHeading share x_, y_,
 * newPage_ and pageStarted_: a full page only raises newPage_, and the heading follows when
 * another row turns up.
 */
#include "print/frmqvPrint.h"

#include "print/qvprint.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/error.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/seams.h"

#include <QPointer>

#include <exception>

using rt::db::Value;

namespace {

constexpr int kRowHeight = 250;
constexpr int kHeadingGap = 600;

// The entries of a column list; more than `places` entries is a failure.
QStringList splitList(const QString& list, int places)
{
    // With places at 13, 13 entries pass and 14 throw. A shorter list is accepted, and readColumns
    // gives the missing places their defaults.
    const QStringList entries = list.split(u'|');
    if (entries.size() > places)
        throw rt::db::Error(9, QStringLiteral("Subscript out of range"));
    return entries;
}

}   // namespace

frmqvPrint::frmqvPrint(QWidget* parent) : ReportForm(QStringLiteral("frmqvPrint"), parent)
{
    setCaption(QStringLiteral("qvPrint"));
    setClientSize(9255, 5685);
    rt::ui::setBackColor(this, rt::ui::RGB(192, 255, 192));
    addReportControls({255, 120, 8760, 4830}, {285, 5130, 4140, 270}, {7365, 5115, 870, 360},
                      {8340, 5115, 690, 360});
}

frmqvPrint::~frmqvPrint() = default;

void frmqvPrint::Report_Load()
{
    cmdBegin->hide();
    const QString file =
        qvIsBlank(strDATAPATH) ? strDBNAME : strDATAPATH.trimmed() + QStringLiteral("\\") + strDBNAME;
    ws_ = rt::db::Workspace::create(QStringLiteral("wksPRINT"));
    db_ = ws_.openDatabase(file);
    // The recordset has to be open before readColumns, which binds the columns to its fields.
    rs_ = db_.openRecordset(strTable, rt::db::Table);
    readColumns();
    buildDocument();
}

void frmqvPrint::readColumns()
{
    const QStringList names = splitList(strColFName, kColumns);
    const QStringList types = splitList(strColFType, kColumns);
    // The split still matters for its count check: more than thirteen sizes throw here as in the
    // other lists.
    splitList(strColFSize, kColumns);   // sizes are read, not used
    const QStringList headings = splitList(strColHText, kColumns);
    const QStringList widths = splitList(strColWidth, kColumns);
    const QStringList aligns = splitList(strColAlign, kColumns);

    totalWidth_ = 0;
    for (int i = 0; i < kColumns; ++i) {
        Column& c = cols_[size_t(i)];
        c = Column{};
        c.name = i < names.size() ? names[i] : QString();
        const QString type = i < types.size() ? types[i] : QString();
        // "N###.00" gives type N and pattern "###.00", whose point sets right95. An empty entry
        // leaves the type blank, which cellText treats as text.
        if (!type.isEmpty())
            c.type = type.at(0);
        if (type.size() > 1)
            c.pattern = type.mid(1);
        c.right95 = c.pattern.contains(u'.');
        c.heading = i < headings.size() ? headings[i] : QString();
        c.width = i < widths.size() ? qvRound(qvVal(widths[i])) : 0;
        const QString align = i < aligns.size() ? aligns[i] : QString();
        c.centre = align == QLatin1String("+^") || align == QLatin1String("-^");
        if (c.width > 0)
            totalWidth_ += c.width;
    }
    for (Column& c : cols_) {
        if (!qvIsBlank(c.name)) {
            // Bound once here and read again for each row by cellText, so rs_ has to stay the same
            // recordset while cols_ is in use.
            c.field = rs_[c.name];
            c.hasField = true;
        }
    }
}

void frmqvPrint::buildDocument()
{
    KeyList keys;
    // The last non-blank key field sets the count, and the loop below looks up the fields before
    // it as well, so keys have to be filled from the first without gaps. Fields 1 and 2 set and 3
    // blank gives two keys.
    const int keyCount = !qvIsBlank(strIndexField3) ? 3 : !qvIsBlank(strIndexField2) ? 2
                                                      : !qvIsBlank(strIndexField1)   ? 1
                                                                                     : 0;
    const Value* values[] = {&varIndexKey1, &varIndexKey2, &varIndexKey3};
    const QString* fields[] = {&strIndexField1, &strIndexField2, &strIndexField3};
    for (int i = 0; i < keyCount; ++i)
        keys << KeyPair(*values[i], rs_[*fields[i]]);

    // Portrait is kept while the columns fit in the page width less 1000: on a page 12240 wide, a
    // total of 11240 gives "P" and 11241 gives "L". This is settled before the document starts.
    strOrientation = VSPrinter->PageWidth() - 1000 >= totalWidth_ ? QStringLiteral("P")
                                                                  : QStringLiteral("L");
    if (!startDocument())
        return;
    newPage_ = true;
    pageStarted_ = false;
    // In the orientation the document was started in.
    const int bottomLimit = VSPrinter->PageHeight() - 1200;
    // Half of the unused width centres the listing: a page 12240 wide and columns totalling 9000
    // give (12240 - 1000 - 9000) / 2 = 1120.
    offset_ = qvRound((VSPrinter->PageWidth() - 1000 - totalWidth_) / 2.0);
    if (!qvIsBlank(strIndex))
        rs_.setIndex(strIndex);

    if (rs_.recordCount() > 0) {
        if (keyCount == 0) {
            rs_.moveFirst();
        } else {
            const QString found = qvSeek(rs_, strIndex, keys);
            if (!qvIsBlank(found))
                rs_.setBookmark(found);
        }
    }
    // The key fields lead the index, so the rows of one key range lie together and the first row
    // outside it ends the listing. With no row in range, no heading is drawn either.
    while (qvInbounds(rs_, keys)) {
        QString texts[kColumns];
        for (int i = 0; i < kColumns; ++i)
            texts[i] = cellText(cols_[size_t(i)]);
        if (newPage_)
            printHeading();
        x_ = VSPrinter->MarginLeft() + offset_;
        for (int i = 0; i < kColumns; ++i) {
            const Column& c = cols_[size_t(i)];
            if (c.width <= 0)
                continue;
            x_ = qvPrintCell(*VSPrinter, x_, y_, kRowHeight, c.width, texts[i], c.centre, false,
                             c.right95, false, false, 0, QString());
        }
        y_ += kRowHeight;
        // With a page height of 15840 the limit is 14640: a row drawn at 14500 moves y_ to 14750
        // and raises the flag. The page itself waits for the next row, so a listing that ends here
        // gets no empty last page.
        if (y_ >= bottomLimit)
            newPage_ = true;
        nextRow();
        rs_.moveNext();
    }
    endDocument();
}

void frmqvPrint::printHeading()
{
    rt::report::ReportControl& v = *VSPrinter;
    // The first heading uses the page the document already has. Later ones need NewPage before the
    // footer, which would otherwise land on the page just filled.
    if (pageStarted_)
        v.NewPage();
    qvPrintFooter(v, strModule, strReportTitle, true, true, true, 0);

    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Times New Roman"));
    v.setFontSize(18);
    v.setCurrentY(kHeadingGap);
    v.setCurrentX(v.MarginLeft());
    auto line = [&v](const QString& text) {
        v.Text(text.trimmed());
        v.setCurrentX(v.MarginLeft());
        v.setCurrentY(v.CurrentY() + kHeadingGap);
    };
    if (!qvIsBlank(strCONAME))
        line(strCONAME);

    // A title wider than the page goes on two lines, split at the last blank that fits.
    const QString title = strReportTitle.trimmed();
    const double room = v.PageWidth() - v.MarginLeft() - v.MarginRight() - 500;
    if (v.TextWidth(title) <= room) {
        line(title);
    } else {
        // The whole title is known not to fit, so the search starts one character shorter. If 15
        // characters of "Monthly Usage Report" fit, the last blank among them is at 13 and cut is
        // 14, giving "Monthly Usage" and "Report".
        qsizetype fits = title.size() - 1;
        while (fits > 1 && v.TextWidth(title.left(fits)) > room)
            --fits;
        const qsizetype blank = title.left(fits).lastIndexOf(u' ');
        const qsizetype cut = blank < 0 ? 1 : blank + 1;
        line(title.left(cut));
        line(title.mid(cut));
    }
    if (!qvIsBlank(strJOBTEXT)) {
        v.setFontSize(14);
        line(strJOBTEXT);
    }

    v.setTextAlign(rt::report::taLeftTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(8);
    v.setFontBold(false);
    x_ = v.MarginLeft();
    y_ = v.CurrentY();
    lblProcess->setCaption(QStringLiteral("Printing Page: ") + QString::number(v.CurrentPage()));

    x_ = v.MarginLeft() + offset_;
    for (const Column& c : cols_) {
        if (c.width <= 0 || qvIsBlank(c.heading))
            continue;
        x_ = qvPrintColHeader(v, x_, y_, kRowHeight, c.width, c.heading, QString(), false, false);
    }
    x_ = v.MarginLeft();
    newPage_ = false;
    y_ += kRowHeight;
    pageStarted_ = true;
}

QString frmqvPrint::cellText(const Column& c) const
{
    if (c.width < 1 || !c.hasField)
        return QString();
    // Type letters are matched exactly: "n", or a letter without a case here, gives an empty cell.
    switch (c.type.unicode()) {
    case u'B': return qvNullCheck(c.field).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case u'C':
    case u' ': return QStringLiteral(" ") + qvNullCheck(c.field).toString();
    case u'N': return qvFormatNonZero(qvNullCheck(c.field), c.pattern, false);
    default: return QString();
    }
}

void frmqvPrint::cmdBegin_Click()
{
    if (!bolFinished)
        return;
    setVbWindowState(vbWindowState() == rt::ui::vbNormal ? rt::ui::vbMaximized : rt::ui::vbNormal);
    rt::ui::doEvents();   // the new size is in place before the layout reads it
    qvResizePreview(*this, *VSPrinter, vbWindowState(), vspTop, vspLeft, vspHeight, vspWidth,
                    QStringLiteral("P"), false);
}

void frmqvPrint::CmdExit_Click()
{
    unload();
}

void frmqvPrint::Report_Unload()
{
    rs_ = rt::db::Recordset();
    db_ = rt::db::Database();
    // After a load that failed before the workspace was made there is nothing to close. The
    // recordset and database handles are dropped first because they came from this workspace.
    if (ws_.isOpen())
        ws_.close();
    ws_ = rt::db::Workspace();
}

frmqvPrint* qvPrint(const QString& dataPath, const QString& dbName, const QString& table,
                    const QString& index, const QString& caption, const QString& reportTitle,
                    const QString& module, const QString& colFName, const QString& colFType,
                    const QString& colFSize, const QString& colHText, const QString& colWidth,
                    const QString& colAlign, const QString& coName, const QString& jobText,
                    bool quiet, const Value& indexKey1, const QString& indexField1,
                    const Value& indexKey2, const QString& indexField2, const Value& indexKey3,
                    const QString& indexField3)
{
    // The pointer turns null if the window is destroyed while it loads or shows, so the handler's
    // delete then does nothing and the caller does not get a dangling pointer.
    QPointer<frmqvPrint> w;
    try {
        w = new frmqvPrint();
        w->strDATAPATH = dataPath;
        w->strDBNAME = dbName;
        w->strTable = table;
        w->strIndex = index;
        w->strReportTitle = reportTitle;
        w->strModule = module;
        w->strColFName = colFName;
        w->strColFType = colFType;
        w->strColFSize = colFSize;
        w->strColHText = colHText;
        w->strColWidth = colWidth;
        w->strColAlign = colAlign;
        w->strCONAME = coName;
        w->strJOBTEXT = jobText;
        w->varIndexKey1 = indexKey1;
        w->strIndexField1 = indexField1;
        w->varIndexKey2 = indexKey2;
        w->strIndexField2 = indexField2;
        w->varIndexKey3 = indexKey3;
        w->strIndexField3 = indexField3;
        w->setCaption(caption);
        // The request has to be complete by now, since Report_Load reads it and builds the
        // document from it.
        w->load();
        w->showChild();
        return w;
    } catch (const std::exception&) {
        delete w.data();
        if (!quiet)
            rt::ui::MsgBox(QStringLiteral("Error Opening Window qvPrint"), rt::ui::vbCritical,
                           QStringLiteral("Error: qvPrint"));
        return nullptr;
    }
}
