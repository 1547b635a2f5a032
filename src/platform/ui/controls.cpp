#include "controls.h"

#include "form.h"
#include "seams.h"
#include "textfit.h"

#include "platform/db/characters.h"
#include "platform/db/paths.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace rt::ui {

// ---- Label ------------------------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setTextAlign(vbLeftJustify);
}

// Hands the drawn captions to their labels when an assistive technology becomes active, so that
// it reads and follows them as any label's text.
class DrawnCaptions : public QAccessible::ActivationObserver {
public:
    static void watch()
    {
        static DrawnCaptions* observer = nullptr;   // never freed: it may be told after the statics go
        if (observer) return;
        observer = new DrawnCaptions;
        QAccessible::installActivationObserver(observer);
    }
    void accessibilityActiveChanged(bool active) override
    {
        if (!active) return;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* l = qobject_cast<Label*>(w); l && l->drawn_) l->QLabel::setText(l->shownText());
    }
};

void Label::setCaption(const QString& text)
{
    const bool changed = text != caption_;
    if (changed) {
        // A drawn caption is copied into storage of its own rather than shared: a list's cells
        // take new texts at every page, which then cost no allocation while they fit. A label
        // that hands its text to QLabel shares it there anyway.
        if (drawn_ && caption_.isDetached()) {
            caption_.resize(0);
            caption_.append(text);
        } else {
            caption_ = text;
        }
    }
    refresh(changed);
}

void Label::swapCaption(QString& text) { swapCaption(text, text != caption_); }

void Label::swapCaption(QString& text, bool changed)
{
    caption_.swap(text);
    refresh(changed);
}

void Label::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) fontKnown_ = false;
    QLabel::changeEvent(e);
}

void Label::refresh(bool captionChanged)
{
    if (!fontKnown_) {
        // Whether the font shows symbols is told again only for another font name: the name
        // asked is held, so the same storage means the same name.
        const QString font = fontName(this);
        if (font.constData() != shownFont_.constData() || font.size() != shownFont_.size()) {
            // the last name told serves the next label: a new window's labels share a few fonts
            static QString toldFont;
            static bool toldSymbols = false;
            if (font != toldFont || toldFont.isNull()) {
                toldFont = font;
                toldSymbols = symbolText(font, QStringLiteral("w}")) != QLatin1String("w}");
            }
            shownFont_ = font;
            symbolFont_ = toldSymbols;
        }
        fontKnown_ = true;
    }
    if (!drawn_) {
        QLabel::setText(symbolFont_ ? symbolText(shownFont_, caption_) : caption_);
        return;
    }
    if (!symbolFont_) {
        // In a text font the caption itself is painted, not a copy that would share its storage.
        if (QAccessible::isActive()) QLabel::setText(caption_);
        const bool same = shownIsCaption_ ? !captionChanged : shown_ == caption_;
        shown_.clear();
        shownIsCaption_ = true;
        if (!same) repaintLater();
        return;
    }
    QString shown = symbolText(shownFont_, caption_);
    if (QAccessible::isActive()) QLabel::setText(shown);
    const bool same = shownIsCaption_ ? !captionChanged && shown == caption_ : shown == shown_;
    shownIsCaption_ = false;
    if (!same) {
        shown_ = std::move(shown);
        repaintLater();
    }
}

void Label::setCaptionDrawn(bool on)
{
    if (on == drawn_) return;
    drawn_ = on;
    if (on) {
        DrawnCaptions::watch();
        shown_ = text();
        shownIsCaption_ = false;
        refresh();
    } else {
        shown_.clear();
        shownIsCaption_ = false;
        refresh();
        // QLabel paints from the palette: the kept colours go into it.
        const std::optional<int> back = std::exchange(keptBack_, std::nullopt);
        const std::optional<int> fore = std::exchange(keptFore_, std::nullopt);
        if (back) setBackColor(this, *back);
        if (fore) setForeColor(this, *fore);
    }
}

void Label::keepColors(std::optional<int> back, std::optional<int> fore)
{
    bool changed = false;
    if (back) {
        changed = keptBack_ != back;
        keptBack_ = back;
        // as a back colour set through the palette makes it opaque (which repaints it then)
        if (!autoFillBackground()) setAutoFillBackground(true);
    }
    if (fore && keptFore_ != fore) {
        keptFore_ = fore;
        changed = true;
    }
    if (changed) repaintLater();
}

QPalette Label::shownPalette() const
{
    QPalette p = palette();
    if (keptBack_) p.setColor(QPalette::Window, toQColor(*keptBack_));
    if (keptFore_) p.setColor(QPalette::WindowText, toQColor(*keptFore_));
    return p;
}

void Label::initStyleOption(QStyleOptionFrame* option) const
{
    QLabel::initStyleOption(option);
    if (keptFore_) option->palette.setColor(QPalette::WindowText, toQColor(*keptFore_));
}

void Label::setBorderStyle(int style)
{
    border_ = style;
    setFrameStyle(style ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setTextAlign(int align)
{
    align_ = align;
    Qt::Alignment h = Qt::AlignLeft;
    if (align == vbRightJustify) h = Qt::AlignRight;
    if (align == vbCenter) h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignTop);
}

void Label::setBackStyle(int style) { setAutoFillBackground(style != 0); }

void Label::setFontName(const QString& name)
{
    const QFont f = font();
    rt::ui::setFont(this, name, f.pointSizeF(), f.bold());
    refresh();
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

void Label::paintEvent(QPaintEvent* e)
{
    const int m = margin();
    const QRect room = contentsRect().adjusted(m, m, -m, -m);
    const QString shown = shownText();
    const FittedText fit = fitText(shown, font(), room.size(), true, false);
    if (!fit.changed && !drawn_) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const bool kept = keptBack_ || keptFore_;
    const QPalette shownColours = kept ? shownPalette() : QPalette();
    if (keptBack_ && autoFillBackground()) p.fillRect(rect(), shownColours.brush(QPalette::Window));
    drawFrame(&p);
    if (!fit.changed) {
        // As QLabel draws a plain text: a framed label without an indent of its own indents by
        // half an "x", the alignment follows the text's direction.
        QRect r = room;
        int indent = this->indent();
        if (indent < 0 && frameWidth()) indent = fontMetrics().horizontalAdvance(u'x') / 2 - m;
        const Qt::LayoutDirection dir = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int align = int(QStyle::visualAlignment(dir, alignment()));
        if (indent > 0) {
            if (align & Qt::AlignLeft) r.setLeft(r.left() + indent);
            if (align & Qt::AlignRight) r.setRight(r.right() - indent);
            if (align & Qt::AlignTop) r.setTop(r.top() + indent);
            if (align & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
        }
        int flags = align | (dir == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        if (wordWrap()) flags |= Qt::TextWordWrap;
        QStyleOption opt;
        opt.initFrom(this);
        if (kept) {
            const QPalette::ColorGroup group = opt.palette.currentColorGroup();
            opt.palette = shownColours;
            opt.palette.setCurrentColorGroup(group);
        }
        style()->drawItemText(&p, r, flags, opt.palette, isEnabled(), shown, foregroundRole());
        return;
    }
    p.setFont(fit.font);
    p.setPen(
        (kept ? shownColours : palette()).color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(room, int(alignment()), fit.text);
}

// ---- TextBox ----------------------------------------------------------------------------------

namespace {
// Without a MaxLength the box still holds as much as the original platform's box did.
constexpr int kNoLimit = 32767 * 16;

// The window a control belongs to: its form, or its top-level window outside a form.
const QWidget* homeOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const Form*>(p)) return p;
    return w->window();
}

// Where the blanks that end `t` begin (its length when it ends with none).
int paddingStart(const QString& t)
{
    int i = int(t.size());
    while (i > 0 && t[i - 1] == u' ') --i;
    return i;
}

// Whether a key's text begins with a printable character, one beyond the basic plane among them.
bool printable(const QString& t)
{
    if (t.isEmpty()) return false;
    if (t.size() > 1 && t[0].isHighSurrogate() && t[1].isLowSurrogate())
        return QChar::isPrint(QChar::surrogateToUcs4(t[0], t[1]));
    return t[0].isPrint();
}

// A key that types a character (not a shortcut).
bool typesText(const QKeyEvent* e)
{
    return printable(e->text()) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Whether `over` characters too many can be made room for by dropping blanks from the end of a
// text of `length` whose padding begins at `pad`, typing at `start` over `selected` characters.
// A caret amid the padding types after the text, so `start` moves there.
bool paddingMakesRoom(int over, int length, int pad, int selected, int& start)
{
    if (selected == 0 && start > pad) start = pad;
    return length - std::max(pad, start + selected) >= over;
}
}   // namespace

// The box's MaxLength in characters as the file counts them. Qt's own limit counts UTF-16 units,
// which would let a box take fewer characters than its field and cut an emoji in two; this one
// sees every change (typing, a paste from the menu, a drop, an input method, setText) with the
// caret just after what came in, and keeps of that what fits, in whole characters.
class CharacterLimit : public QValidator {
public:
    explicit CharacterLimit(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& pos) const override
    {
        const int max = box_->maxLength();
        if (max <= 0 || rt::db::characterCount(input) <= max) return Acceptable;
        pos = std::clamp(pos, 0, int(input.size()));
        const QString after = input.mid(pos);
        const qsizetype room = max - rt::db::characterCount(after);
        if (room < 0) {
            input = rt::db::leftCharacters(input, max);
            pos = int(input.size());
        } else {
            input = rt::db::leftCharacters(input.left(pos), room);
            pos = int(input.size());
            input += after;
        }
        return Acceptable;
    }

private:
    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setMaxLength(kNoLimit);
    setValidator(new CharacterLimit(this));
    setFocusPolicy(Qt::StrongFocus);
}

// A lower limit cuts the text there, as Qt's own limit did.
void TextBox::setMaxLength(int n)
{
    max_ = std::max(0, n);
    if (max_ > 0 && rt::db::characterCount(text()) > max_) setText(rt::db::leftCharacters(text(), max_));
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);   // Tab selects the whole text there
    const Qt::FocusReason reason = e->reason();
    const bool returning = std::exchange(returning_, false);
    if (returning || (reason != Qt::MouseFocusReason && reason != Qt::OtherFocusReason)) return;
    if (!hasSelectedText()) selectAll();
    if (reason != Qt::MouseFocusReason) return;
    // The press that gave the focus is delivered right after this, in the same event; a focus
    // given as a click without one must not hold back the next real click.
    enteringClick_ = true;
    forgetEnteringClickLater();
}

void TextBox::forgetEnteringClickLater()
{
    QTimer::singleShot(0, this, [this] {
        // A window's focus handler that yields lets this run before the press has arrived.
        if (focusHandlersRunning()) {
            if (enteringClick_) forgetEnteringClickLater();
            return;
        }
        enteringClick_ = false;
    });
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    const QWidget* now = QApplication::focusWidget();
    returning_ = e->reason() == Qt::ActiveWindowFocusReason || !now || !homeOf(this)->isAncestorOf(now);
    enteringClick_ = holdSelection_ = false;
    QLineEdit::focusOutEvent(e);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    if (!isReadOnly() && max_ > 0 && typesText(e)) {
        const QString t = text();
        const int selected = selLength();
        const int drop = int(rt::db::characterCount(t) - rt::db::characterCount(selectedText()) +
                             rt::db::characterCount(e->text())) -
                         max_;
        int start = selStart();
        if (drop > 0 && paddingMakesRoom(drop, int(t.size()), paddingStart(t), selected, start)) {
            // The blanks go unannounced: the key's own change follows at once.
            const QSignalBlocker quiet(this);
            setText(t.left(t.size() - drop));
            if (selected > 0) setSelection(start, selected);
            else setCursorPosition(start);
        } else if (drop > 0 && selected == 0) {
            e->accept();   // refused, the text unchanged and unannounced
            return;
        }
    }
    if (!isReadOnly() && max_ > 0 && e->matches(QKeySequence::Paste)) {
        // What fits, so that a paste of which nothing fits changes nothing, and can be undone.
        const QString clip = QApplication::clipboard()->text();
        const qsizetype room =
            max_ - rt::db::characterCount(text()) + rt::db::characterCount(selectedText());
        const QString fits = rt::db::leftCharacters(clip, std::max<qsizetype>(room, 0));
        if (!fits.isEmpty() || hasSelectedText()) insert(fits);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    if (std::exchange(enteringClick_, false) && e->button() == Qt::LeftButton) {
        holdSelection_ = true;
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || (e->modifiers() & Qt::ShiftModifier) || isReadOnly()) return;
    // A click into the padding: the caret after the text, the blanks selected to be typed over,
    // and held so through the rest of the click.
    const QString t = text();
    const int pad = paddingStart(t);
    if (pad == int(t.size()) || cursorPosition() < pad) return;
    setSelection(int(t.size()), pad - int(t.size()));
    holdSelection_ = true;
}

void TextBox::mouseMoveEvent(QMouseEvent* e)
{
    if (holdSelection_) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) holdSelection_ = false;
    QLineEdit::mouseReleaseEvent(e);
}

int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int pos) { setCursorPosition(std::clamp(pos, 0, int(text().size()))); }

int TextBox::selLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void TextBox::setSelLength(int n)
{
    const int start = selStart();
    const int len = std::clamp(n, 0, int(text().size()) - start);
    if (len == 0) setCursorPosition(start);
    else setSelection(start, len);
}

void TextBox::setTextAlign(int align)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (align == vbRightJustify) h = Qt::AlignRight;
    if (align == vbCenter) h = Qt::AlignHCenter;
    setAlignment(h | Qt::AlignVCenter);
}

// ---- MemoBox ----------------------------------------------------------------------------------

namespace {
QString toCrLf(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

// Position in the CR LF text for a position in the editor's LF text, and back.
int crlfPos(const QString& lf, int pos)
{
    int extra = 0;
    for (int i = 0; i < pos && i < lf.size(); ++i)
        if (lf[i] == QLatin1Char('\n')) ++extra;
    return pos + extra;
}
int lfPos(const QString& lf, int crlf)
{
    int p = 0;
    int i = 0;
    while (i < lf.size() && p < crlf) {
        p += (lf[i] == QLatin1Char('\n')) ? 2 : 1;
        ++i;
    }
    return i;
}
}   // namespace

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::changed);
}

QString MemoBox::text() const { return toCrLf(toPlainText()); }

void MemoBox::setText(const QString& t)
{
    QString lf = t;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(lf);
}

int MemoBox::selStart() const
{
    return crlfPos(toPlainText(), textCursor().selectionStart());
}

void MemoBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(lfPos(toPlainText(), pos), 0, int(toPlainText().size())));
    setTextCursor(c);
}

int MemoBox::selLength() const
{
    const QTextCursor c = textCursor();
    const QString lf = toPlainText();
    return crlfPos(lf, c.selectionEnd()) - crlfPos(lf, c.selectionStart());
}

void MemoBox::setSelLength(int n)
{
    const QString lf = toPlainText();
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = lfPos(lf, crlfPos(lf, start) + std::max(0, n));
    c.setPosition(start);
    c.setPosition(std::min(end, int(lf.size())), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int MemoBox::roomFor() const
{
    if (max_ <= 0) return -1;
    // in characters as the file counts them, CR LF as two
    const QString t = text();
    const qsizetype selected = rt::db::characterCount(QStringView(t).mid(selStart(), selLength()));
    return std::max(0, int(max_ - rt::db::characterCount(t) + selected));
}

void MemoBox::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool newline = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const int need = newline ? 2 : int(rt::db::characterCount(t));
    if (need > 0 && (newline || printable(t)) && !isReadOnly()) {
        const int room = roomFor();
        if (room >= 0 && need > room && !roomFromPadding(need)) {
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool MemoBox::roomFromPadding(int need)
{
    // The blanks count one each in the limit as in the editor's text.
    const int drop = need - roomFor();
    const QString lf = toPlainText();
    const QTextCursor c = textCursor();
    const int selected = c.selectionEnd() - c.selectionStart();
    int start = c.selectionStart();
    if (!paddingMakesRoom(drop, int(lf.size()), paddingStart(lf), selected, start)) return false;
    // The blanks go unannounced: the key's own change follows at once.
    const QSignalBlocker quiet(this);
    QTextCursor cut(document());
    cut.setPosition(int(lf.size()) - drop);
    cut.setPosition(int(lf.size()), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    QTextCursor at(document());
    at.setPosition(start);
    if (selected > 0) at.setPosition(start + selected, QTextCursor::KeepAnchor);
    setTextCursor(at);
    return true;
}

void MemoBox::mousePressEvent(QMouseEvent* e)
{
    QPlainTextEdit::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || (e->modifiers() & Qt::ShiftModifier) || isReadOnly()) return;
    // A click into the blanks that end the text, as in TextBox.
    const QString lf = toPlainText();
    const int pad = paddingStart(lf);
    if (pad == int(lf.size()) || textCursor().position() < pad) return;
    QTextCursor c(document());
    c.setPosition(int(lf.size()));
    c.setPosition(pad, QTextCursor::KeepAnchor);
    setTextCursor(c);
    holdSelection_ = true;
}

void MemoBox::mouseMoveEvent(QMouseEvent* e)
{
    if (holdSelection_) {
        e->accept();
        return;
    }
    QPlainTextEdit::mouseMoveEvent(e);
}

void MemoBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) holdSelection_ = false;
    QPlainTextEdit::mouseReleaseEvent(e);
}

void MemoBox::insertFromMimeData(const QMimeData* source)
{
    const int room = roomFor();
    if (room < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Paste what fits, as the original text box did.
    QString t = rt::db::leftCharacters(toCrLf(source->text()), room);
    if (t.endsWith(QLatin1Char('\r'))) t.chop(1);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    textCursor().insertText(t);
}

// ---- Buttons --------------------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void CommandButton::paintEvent(QPaintEvent* e)
{
    const FittedText fit = fitText(text(), font(), buttonTextRoom(this));
    if (!fit.changed) {
        QPushButton::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    p.setFont(fit.font);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)) flags |= Qt::TextHideMnemonic;
    const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    style()->drawItemText(&p, r, flags, opt.palette, isEnabled(), fit.text, QPalette::ButtonText);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::StrongFocus); }

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int v)
{
    if (v == vbGrayed) setTristate(true);
    setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked
                                                               : Qt::Unchecked);
}

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit selected();
    });
}

// ---- ComboBox ---------------------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, int style) : QComboBox(parent)
{
    setEditable(style == 0);
    if (isEditable()) setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
}

void ComboBox::addItem(const QString& text, int itemValue) { QComboBox::addItem(text, itemValue); }

int ComboBox::itemValue(int i) const { return itemData(i).toInt(); }

void ComboBox::setItemValue(int i, int v) { setItemData(i, v); }

void ComboBox::setText(const QString& t)
{
    if (isEditable()) {
        // A stored text comes padded (a Null reads as its field's width of blanks): shown so, the
        // typing after a click would land behind blanks nobody sees, past what the field holds.
        setEditText(t.left(paddingStart(t)));
        return;
    }
    setCurrentIndex(findText(t, Qt::MatchFixedString));
}

// ---- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QListWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void ListBox::setListIndex(int i)
{
    if (i < 0 || i >= count()) setCurrentRow(-1);
    else setCurrentRow(i);
}

QString ListBox::list(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListBox::setList(int i, const QString& t)
{
    if (QListWidgetItem* it = item(i)) it->setText(t);
}

void ListBox::addItem(const QString& text, int itemValue)
{
    auto* it = new QListWidgetItem(text);
    it->setData(Qt::UserRole, itemValue);
    QListWidget::addItem(it);
}

void ListBox::removeItem(int i) { delete takeItem(i); }

int ListBox::itemValue(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemValue(int i, int v)
{
    if (QListWidgetItem* it = item(i)) it->setData(Qt::UserRole, v);
}

bool ListBox::selected(int i) const
{
    const QListWidgetItem* it = item(i);
    return it && it->isSelected();
}

void ListBox::setSelected(int i, bool on)
{
    if (QListWidgetItem* it = item(i)) it->setSelected(on);
}

int ListBox::topIndex() const
{
    const QModelIndex idx = indexAt(QPoint(1, 1));
    return idx.isValid() ? idx.row() : 0;
}

void ListBox::setTopIndex(int i)
{
    if (QListWidgetItem* it = item(i)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

// ---- Frame, PictureBox ------------------------------------------------------------------------

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

void Frame::setBorderStyle(int style) { setFlat(style == 0); }

void Frame::paintEvent(QPaintEvent* e)
{
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
    if (title().isEmpty() || label.right() <= rect().right()) {
        QGroupBox::paintEvent(e);
        return;
    }
    // The frame as the style draws it, but for its title, which is written in a size that fits.
    QStylePainter p(this);
    p.save();
    p.setClipRegion(QRegion(rect()).subtracted(QRegion(label)));
    p.drawComplexControl(QStyle::CC_GroupBox, opt);
    p.restore();
    const QRect room(label.left(), label.top(), rect().right() - label.left(), label.height());
    const FittedText fit = fitText(title(), font(), room.size(), false);
    p.setFont(fit.font);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)) flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, room, flags, palette(), isEnabled(), fit.text, QPalette::WindowText);
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool PictureBox::loadPicture(const QString& pathText)
{
    if (pathText.trimmed().isEmpty()) {
        clear();
        return true;
    }
    QPixmap pm;
    if (!pm.load(rt::paths::resolve(pathText))) return false;
    setPixmap(pm);
    return true;
}

bool PictureBox::hasPicture() const { return !pixmap().isNull(); }

void PictureBox::setStretch(bool on) { setScaledContents(on); }

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit doubleClicked();
}

// ---- Timer ------------------------------------------------------------------------------------

namespace {
bool g_manual = false;
std::vector<Timer*>& allTimers()
{
    static std::vector<Timer*> t;
    return t;
}
}   // namespace

Timer::Timer(QObject* parent) : QObject(parent), qt_(new QTimer(this))
{
    connect(qt_, &QTimer::timeout, this, &Timer::tick);
    allTimers().push_back(this);
}

Timer::~Timer()
{
    auto& v = allTimers();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::setInterval(int ms)
{
    interval_ = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool on)
{
    enabled_ = on;
    restart();
}

void Timer::restart()
{
    remaining_ = interval_;
    qt_->stop();
    if (enabled_ && interval_ > 0 && !g_manual) qt_->start(interval_);
}

bool Timer::running() const
{
    if (!enabled_ || interval_ <= 0) return false;
    // A window's timers run while the window is loaded, as they did on the original platform.
    const auto* f = qobject_cast<const Form*>(parent());
    return !f || f->isLoaded();
}

void Timer::tick()
{
    if (running()) fire();
}

void Timer::fire()
{
    // A tick is one of its window's handlers (see Form::handle).
    const auto emitTimer = [this] { emit timer(); };
    if (auto* f = qobject_cast<Form*>(parent())) f->handle(objectName(), emitTimer);
    else guard(objectName(), emitTimer);
}

void setManualTime(bool on)
{
    g_manual = on;
    for (Timer* t : allTimers()) t->restart();
}

bool manualTime() { return g_manual; }

void restartTimersOf(const QObject* owner)
{
    // The process holds a few timers, a window hundreds of children: the timers are asked.
    const std::vector<Timer*> timers = allTimers();
    for (Timer* t : timers) {
        for (const QObject* o = t->parent(); o; o = o->parent()) {
            if (o == owner) {
                t->setEnabled(t->enabled());
                break;
            }
        }
    }
}

void advanceTimers(int ms, const std::function<void(int)>& passed)
{
    int left = std::max(0, ms);
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : allTimers())
            if (t->running() && (!next || t->remaining_ < next->remaining_)) next = t;
        if (!next || next->remaining_ > left) break;
        const int step = next->remaining_;
        left -= step;
        for (Timer* t : allTimers())
            if (t->running()) t->remaining_ -= step;
        if (passed && step > 0) passed(step);
        next->remaining_ = next->interval_;
        next->fire();
    }
    for (Timer* t : allTimers())
        if (t->running()) t->remaining_ -= left;
    if (passed && left > 0) passed(left);
}

// ---- Control arrays ---------------------------------------------------------------------------

QString arrayElementName(const QString& name, int index) { return name + QLatin1Char('_') + QString::number(index); }

int controlIndex(const QObject* o)
{
    const QVariant v = o ? o->property("rtIndex") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

}   // namespace rt::ui
