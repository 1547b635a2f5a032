/*
 * Measures captions with the font metrics and the current style's geometry to tell whether they
 * show whole. The fitting routine lays a text out again at each smaller size until it fits or the
 * sizes run out; the room functions supply the pixel space it needs for buttons and text boxes.
 * The window check runs the same measurements over a window's controls and only reports, so a
 * caller must apply a fitted font or text itself. The message box routine alone alters what it is
 * given, by adding to the box's layout.
 */
#include "textfit.h"

#include "controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace rt::ui {

namespace {

// The text as shown: access-key marks removed.
QString shown(const QString& text, bool accessKeys)
{
    if (!accessKeys) return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the character after it unseen, so "&Save" gives "Save" and "&&"
        // gives one "&"; a lone "&" at the end stays.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

int widthOf(const QFontMetrics& fm, const QString& line, bool accessKeys)
{
    return fm.horizontalAdvance(shown(line, accessKeys));
}

// Greedy wrap at blanks; a word wider than the room keeps a line of its own.
QStringList wrapped(const QString& line, const QFontMetrics& fm, int width, bool accessKeys)
{
    QStringList out;
    QString cur;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tried = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
        // An empty line takes its word at any width, so no empty line is put out before a long
        // word; the caller then finds the line too wide and tries a smaller size.
        if (cur.isEmpty() || widthOf(fm, tried, accessKeys) <= width) cur = tried;
        else {
            out << cur;
            cur = word;
        }
    }
    // A line of nothing but blanks still yields one empty line.
    if (!cur.isEmpty() || out.isEmpty()) out << cur;
    return out;
}

}   // namespace

FittedText fitText(const QString& text, const QFont& font, const QSize& room, bool wrap, bool accessKeys)
{
    const QStringList given = text.split(QLatin1Char('\n'));
    // A font set in pixels reports no point size; it is measured as it is first, and the smaller
    // sizes then count down from 8.25.
    const double asked = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
    FittedText r;
    for (double pt = asked;; pt -= 0.5) {
        QFont f = font;
        if (pt != asked) f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        QStringList lines;
        // Each size starts again from the given lines, since a smaller font may need fewer breaks.
        for (const QString& line : given) {
            if (!wrap || widthOf(fm, line, accessKeys) <= room.width()) lines << line;
            else lines << wrapped(line, fm, room.width(), accessKeys);
        }
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, widthOf(fm, line, accessKeys));
        const int n = int(lines.size());
        // A single line is judged by width alone. With a spacing of 14 and a height of 13, three
        // lines need 41 pixels and still pass in a room of 40.
        const bool tallEnough = n == 1 || (n - 1) * fm.lineSpacing() + fm.height() <= room.height() + 1;
        r.font = f;
        r.text = lines.join(QLatin1Char('\n'));
        r.fits = widest <= room.width() && tallEnough;
        r.changed = pt != asked || n != given.size();
        // From 8.25 the sizes tried are 7.75, 7.25 and 6.75; 6.25 would be under the minimum, so
        // the 6.75 layout is returned even if it does not fit. A font already below the minimum is
        // tried once.
        if (r.fits || pt - 0.5 < kMinFitPoints) return r;
    }
}

QSize buttonTextRoom(const QWidget* button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    const QRect r = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    // The style draws the caption a little inside its contents rectangle.
    return r.adjusted(2, 0, -2, 0).size();
}

QSize textBoxTextRoom(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // A box without a frame loses no room to one.
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box) - box->textMargins();
    // A line edit keeps two pixels clear at either side of its text.
    return r.adjusted(2, 0, -2, 0).size();
}

QStringList clippedControls(const QWidget* window)
{
    QStringList out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Visibility is asked relative to the window, so the check also works before the window is
        // shown.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisibleTo(window)) continue;
        QString caption;
        bool fits = true;
        if (auto* l = qobject_cast<const Label*>(w)) {
            caption = l->shownText();
            const int m = l->margin();
            const QSize room = l->contentsRect().adjusted(m, m, -m, -m).size();
            fits = caption.trimmed().isEmpty() || fitText(caption, l->font(), room, true, false).fits;
        } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
            caption = b->text();
            fits = caption.trimmed().isEmpty() || fitText(caption, b->font(), buttonTextRoom(b)).fits;
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            auto* b = static_cast<const QAbstractButton*>(w);
            caption = b->text();
            QStyleOptionButton opt;
            opt.initFrom(b);
            const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
            const QRect r = b->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
            // Measured as one line, by width only.
            fits = caption.trimmed().isEmpty() || widthOf(QFontMetrics(b->font()), caption, true) <= r.width();
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            caption = g->title();
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = caption;
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            opt.textAlignment = g->alignment();
            const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            // A label that runs past the frame is measured again in the space from its left edge
            // to the frame's right edge, without wrapping.
            const QSize room(g->rect().right() - label.left(), label.height());
            fits = caption.trimmed().isEmpty() || label.right() <= g->rect().right() ||
                   fitText(caption, g->font(), room, false).fits;
        }
        if (!fits) out << name + QStringLiteral(": ") + caption;
    }
    return out;
}

void fitTitle(QMessageBox& box)
{
    QFont f = QApplication::font();
    f.setBold(true);
    // The title bar also holds the window's icon and its close button.
    const int need = QFontMetrics(f).horizontalAdvance(box.windowTitle()) + 120;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // An item of no height in a new last row, spanning all columns, forces the minimum width; the
    // layout owns it. The title must be set before this call.
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}   // namespace rt::ui
