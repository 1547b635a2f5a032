#pragma once
// The controls windows are built from, with the members the windows use. Each is a Qt widget, so
// everything Qt offers stays available; the members below add the original platform's meanings.
//
// Events, as the windows connect them:
//   Click of a button          -> QPushButton::clicked
//   Click of a label/picture   -> Label::clicked, PictureBox::clicked (DblClick: doubleClicked)
//   Click of a check box       -> QCheckBox::stateChanged (raised by the user and by code, as Click was)
//   Click of an option button  -> OptionButton::selected (when it becomes the chosen one, by user or code)
//   Click of a combo/list box  -> currentIndexChanged / currentRowChanged (user or code)
//   Change of a text box       -> QLineEdit::textChanged (user or code)
//   KeyDown, KeyPress, GotFocus, LostFocus of any control -> Form::onKeyDown/onKeyPress/onGotFocus/onLostFocus
//   Timer of a timer           -> Timer::timer
// Colours, place, TabStop and Tag of any control: geometry.h.

#include "geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>
#include <optional>
#include <vector>

namespace rt::ui {

// Text alignment codes of labels and text boxes.
enum : int { vbLeftJustify = 0,
             vbRightJustify = 1,
             vbCenter = 2 };
// Check box values.
enum : int { vbUnchecked = 0,
             vbChecked = 1,
             vbGrayed = 2 };

// A caption on the window, optionally with a single border and a back colour. Its caption is
// kept as set; in a symbol font (Wingdings) it is shown as the equivalent Unicode symbols.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text);
    // setCaption(text) that takes the text's storage and hands the old caption's back in `text`,
    // so that a caller writing captions one after another reuses one string's storage.
    void swapCaption(QString& text);
    // The same for a caller that has compared them already: `changed` tells whether `text`
    // differs from the caption.
    void swapCaption(QString& text, bool changed);
    int borderStyle() const { return border_; }
    void setBorderStyle(int style);   // 0 none, 1 fixed single
    void setTextAlign(int align);     // vbLeftJustify, vbRightJustify, vbCenter
    int textAlign() const { return align_; }
    void setBackStyle(int style);            // 0 transparent, 1 opaque
    void setFontName(const QString& name);   // keeps size and weight
    void setWordWrap(bool on) { QLabel::setWordWrap(on); }
    // A label whose caption changes all the time (a cell of a list): it paints its caption itself,
    // exactly as a label draws its text, and hands the text to QLabel only while an assistive
    // technology is active (or when one becomes active). QLabel::setText makes an accessibility
    // interface for each label whose text is first set, screen reader or not, which costs more
    // than the rest of filling a list page. For plain cells without a buddy.
    void setCaptionDrawn(bool on);
    bool captionDrawn() const { return drawn_; }
    // The back and text colours of a drawn caption's label, which paints them itself: a palette
    // set costs more than filling a cell, and a list colours every cell of its first page.
    // setBackColor and setForeColor (geometry.h) use them for such a label.
    // Such a label keeps them itself, not beside it (geometry.cpp): a new window's cells are given
    // theirs for as little as a plain widget's members.
    void keepBackColor(int colour) { keepColors(colour, std::nullopt); }
    void keepForeColor(int colour) { keepColors(std::nullopt, colour); }
    // Both at once (either left as it is): one repaint asked, as a list colours whole rows.
    void keepColors(std::optional<int> back, std::optional<int> fore);
    std::optional<int> keptBackColor() const { return keptBack_; }
    std::optional<int> keptForeColor() const { return keptFore_; }
    // setFont (geometry.h) gave the label a font name: whether it shows symbols is told again.
    void forgetFontName() { fontKnown_ = false; }
    // The text the label shows: its caption, in a symbol font as the equivalent symbols.
    QString shownText() const { return drawn_ ? (shownIsCaption_ ? caption_ : shown_) : text(); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;   // a caption too wide wraps, then shrinks (textfit.h)
    void changeEvent(QEvent* e) override;
    void initStyleOption(QStyleOptionFrame* option) const override;   // the frame in the kept text colour

private:
    friend class DrawnCaptions;
    // The palette with the kept colours in it, as a palette set would have made it.
    QPalette shownPalette() const;
    std::optional<int> keptBack_, keptFore_;
    void refresh(bool captionChanged = false);
    // update(), which does nothing for a hidden label, without the call: a window's first page is
    // written before the window shows.
    void repaintLater()
    {
        if (isVisible()) update();
    }
    QString caption_;
    QString shown_;                 // the text painted, when drawn_ and it differs from the caption
    bool shownIsCaption_ = false;   // drawn_ in a text font: the caption is painted as it is
    QString shownFont_;             // the font name the caption was last shown in
    bool symbolFont_ = false;       // and whether that font shows symbols (symbolText)
    // shownFont_ is the label's font name while no font change reached it (the FontChange event,
    // or setFont naming another font of the same family: forgetFontName): a list shows new
    // captions by the thousand in one font.
    bool fontKnown_ = false;
    bool drawn_ = false;
    int border_ = 0;
    int align_ = vbLeftJustify;
};

// A one-line text box. It holds at most MaxLength characters (0: no limit), counted as the file
// counts them (an emoji is one): a key that would go beyond is refused, a paste keeps what fits,
// and a longer text set by code is cut to the limit, never between the halves of a character.
// Locked: read-only, still focusable.
//
// Entering: a box entered by Tab, by a click or by the program's setFocus() has its whole text
// selected (the window's GotFocus runs after that and may select otherwise), so typing replaces a
// pre-filled text; the click that entered the box leaves that selection alone. A box that gets the
// focus back because its window is active again keeps its caret and selection.
//
// Padding: the blanks that end a text (a box filled with blanks to its length, by whatever code)
// are room to type in. A click into them, in a box that already has the focus, puts the caret
// after the text and selects them; a key that would go beyond MaxLength takes its room from them
// (a caret inside them types after the text). Only what is typed beyond blanks is refused.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    int maxLength() const { return max_; }
    void setMaxLength(int n);
    bool locked() const { return isReadOnly(); }
    void setLocked(bool on) { setReadOnly(on); }
    int selStart() const;
    void setSelStart(int pos);   // moves the caret, no selection
    int selLength() const;
    void setSelLength(int n);   // selects n characters from selStart
    QString selText() const { return selectedText(); }
    void setTextAlign(int align);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void forgetEnteringClickLater();
    int max_ = 0;
    bool returning_ = false;       // the focus left for another window: its coming back is no entry
    bool enteringClick_ = false;   // the focus came by a click whose press is still to arrive
    bool holdSelection_ = false;   // that press is down: the selection made on entry stays
};

// A multi-line text box. Lines are separated by CR LF in text(), as the system stores them;
// setText() takes CR LF or LF. MaxLength counts characters as TextBox does, CR LF as two; as in TextBox, a key
// beyond it takes its room from the blanks that end the text.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& t);
    int maxLength() const { return max_; }
    void setMaxLength(int n) { max_ = n; }
    bool locked() const { return isReadOnly(); }
    void setLocked(bool on) { setReadOnly(on); }
    int selStart() const;
    void setSelStart(int pos);
    int selLength() const;
    void setSelLength(int n);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int roomFor() const;   // characters that may still be typed, -1 without limit
    // Makes room for `need` characters from the blanks that end the text; false when too few.
    bool roomFromPadding(int need);
    int max_ = 0;
    bool holdSelection_ = false;   // a click selected the padding: it stays through the click
};

// A command button. setValue(true) clicks it, as assigning Value did.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& t) { setText(t); }
    void setValue(bool on)
    {
        if (on) click();
    }

protected:
    void paintEvent(QPaintEvent* e) override;   // a caption too wide wraps, then shrinks (textfit.h)
};

// A check box with the values vbUnchecked, vbChecked, vbGrayed.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    int value() const;
    void setValue(int v);
    QString caption() const { return text(); }
    void setCaption(const QString& t) { setText(t); }
};

// An option button; the option buttons of one container exclude each other.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }
    QString caption() const { return text(); }
    void setCaption(const QString& t) { setText(t); }

signals:
    void selected();
};

// A combo box: style 0 lets the user type (dropdown combo), style 2 only picks (dropdown list).
// List indexes count from 0; -1 is no choice. Each item carries a number (ItemData).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, int style = 2);
    int style() const { return isEditable() ? 0 : 2; }
    int listIndex() const { return currentIndex(); }
    void setListIndex(int i) { setCurrentIndex(i); }
    int listCount() const { return count(); }
    QString list(int i) const { return itemText(i); }
    void addItem(const QString& text, int itemValue = 0);
    int itemValue(int i) const;
    void setItemValue(int i, int v);
    QString text() const { return currentText(); }
    // The typed text without the blanks that end it (style 0), or the item with that text (style 2).
    void setText(const QString& t);
};

// A list box. List indexes count from 0; -1 is no choice. Each item carries a number (ItemData).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    int listIndex() const { return currentRow(); }
    void setListIndex(int i);
    int listCount() const { return count(); }
    QString list(int i) const;
    void setList(int i, const QString& t);
    void addItem(const QString& text, int itemValue = 0);
    void removeItem(int i);
    int itemValue(int i) const;
    void setItemValue(int i, int v);
    bool selected(int i) const;
    void setSelected(int i, bool on);
    int topIndex() const;
    void setTopIndex(int i);
    QString text() const { return listIndex() >= 0 ? list(listIndex()) : QString(); }
};

// A control made of boxes and lookups of its own (the maker's company and job selectors).
// `picked` is raised when one of its lookups has put the chosen row into it; the focus stays in
// the control, so a window that acts on the choice when the control is left acts on it here too.
class ChoiceControl : public QFrame {
    Q_OBJECT
public:
    explicit ChoiceControl(QWidget* parent = nullptr) : QFrame(parent) {}

    // The box a user fills first while the control's choice names nothing that exists; nullptr
    // once it does. A window opening on no valid choice gives this box the focus.
    virtual QWidget* unchosenBox() { return nullptr; }

signals:
    void picked();
};

// A frame with a caption; it holds other controls, and option buttons inside it form one group.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);
    QString caption() const { return title(); }
    void setCaption(const QString& t) { setTitle(t); }
    void setBorderStyle(int style);   // 0 none, 1 single

protected:
    void paintEvent(QPaintEvent* e) override;   // a caption too wide shrinks (textfit.h)
};

// A picture (or image) box: shows a picture loaded from a file; can hold other controls.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Loads a picture file (path rules apply); false when it cannot be read. An empty path clears.
    bool loadPicture(const QString& pathText);
    bool hasPicture() const;
    void setStretch(bool on);   // Stretch of an image: the picture fills the box

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// A progress bar. Its text, when not shown, is not made: QProgressBar asks for it on every
// value set to decide whether to repaint, and formatting the percentage cost more than a row of
// the runs that step the bar once a row.
class ProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    QString text() const override { return isTextVisible() ? QProgressBar::text() : QString(); }
};

// A timer: fires `timer` every Interval milliseconds while Enabled and Interval > 0 and, when it
// belongs to a window, while that window is loaded. Setting Enabled or Interval starts the count
// again. Under manual time (tests) timers fire only from
// advanceTimers().
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

signals:
    void timer();

private:
    friend void advanceTimers(int, const std::function<void(int)>&);
    friend void setManualTime(bool);
    void restart();
    void tick();
    void fire();
    bool running() const;
    int interval_ = 0;
    bool enabled_ = true;
    int remaining_ = 0;   // manual time: milliseconds to the next tick
    QTimer* qt_ = nullptr;
};

// Manual time, for tests: while on, timers do not run by themselves.
void setManualTime(bool on);
bool manualTime();
// Lets `ms` milliseconds pass for every enabled timer, firing each tick in time order; `passed`
// is told each stretch of time before the tick that ends it (a test clock follows it).
void advanceTimers(int ms, const std::function<void(int)>& passed = {});
// Starts counting afresh every timer that `owner` holds, itself or through its children: a
// window's timers count from its load.
void restartTimersOf(const QObject* owner);

// A control array: controls of one name told apart by index (lblPATHNAME[0..7]). The controls'
// object names are name + "_" + index ("lblPATHNAME_3"); Form::control(name, index) finds them.
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(QString name, std::vector<T*> items) : name_(std::move(name)), items_(std::move(items)) {}
    T* operator[](int i) const { return items_.at(size_t(i)); }
    int count() const { return int(items_.size()); }
    int lbound() const { return 0; }
    int ubound() const { return count() - 1; }
    // The index of a control of this array, -1 for another control.
    int indexOf(const QObject* o) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == o) return int(i);
        return -1;
    }
    const QString& name() const { return name_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    QString name_;
    std::vector<T*> items_;
};

// The object name of element `index` of a control array.
QString arrayElementName(const QString& name, int index);
// The index of a control within its array (-1 when it is not an element of one).
int controlIndex(const QObject* o);

}   // namespace rt::ui
