#include "geometry.h"

#include "controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <optional>
#include <unordered_map>

namespace rt::ui {

namespace {
const char* const kTagProp = "rtTag";
const char* const kPlacedProp = "rtPlaced";
const char* const kSizableProp = "rtSizable";

// The colours and font name the program gave a widget, kept beside it rather than as dynamic
// properties: a property is looked for by name among all of its class's properties first, and a
// list reads these for every cell it paints. Never freed, so that a widget outliving the
// program's statics still finds it.
struct Looks {
    std::optional<int> back, fore;
    std::optional<QString> font;
    QString family;   // the family the font name stands for (fontFamilyFor)
    // The colours of a palette the program set no colour in, as last read, with the palette's
    // cache key (which any change of the widget's palette moves): a list asks every cell's
    // colours on every repaint.
    std::optional<qint64> paletteKey;
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole backRole = QPalette::Window;
    int paletteBack = 0, paletteFore = 0;
    // The palette roles of the widget's class (metaObject), as last told: only a combo box's
    // follow its state (whether it is editable), every other class's are fixed.
    const QMetaObject* rolesOf = nullptr;
    bool rolesFixed = false;
    QPalette::ColorRole fixedBack = QPalette::Window, fixedFore = QPalette::WindowText;
};
// Every widget's looks, and the last one asked: a list asks a cell's colours several times in a
// row as it paints it. The map keeps each entry in place, so the last one stays valid until its
// widget goes.
struct AllLooks {
    std::unordered_map<const QObject*, Looks> byObject;
    const QObject* last = nullptr;
    Looks* lastLooks = nullptr;
};
AllLooks& allLooks()
{
    static auto* looks = new AllLooks;
    return *looks;
}
const Looks* looksOf(const QObject* o)
{
    AllLooks& all = allLooks();
    if (o == all.last) return all.lastLooks;
    const auto it = all.byObject.find(o);
    if (it == all.byObject.end()) return nullptr;
    all.last = o;
    all.lastLooks = &it->second;
    return &it->second;
}
Looks& looksToSet(QObject* o)
{
    AllLooks& all = allLooks();
    if (o == all.last) return *all.lastLooks;
    auto it = all.byObject.find(o);
    if (it == all.byObject.end()) {
        QObject::connect(o, &QObject::destroyed, [o] {
            AllLooks& looks = allLooks();
            looks.byObject.erase(o);
            if (looks.last == o) looks.last = nullptr, looks.lastLooks = nullptr;
        });
        it = all.byObject.emplace(o, Looks()).first;
    }
    all.last = o;
    all.lastLooks = &it->second;
    return it->second;
}

// The widget whose place a window's geometry means: its MDI frame when it sits in one.
const QWidget* outer(const QWidget* w)
{
    if (w && w->isWindow()) return w;
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(w ? w->parentWidget() : nullptr)) return sub;
    return w;
}
QWidget* outer(QWidget* w) { return const_cast<QWidget*>(outer(static_cast<const QWidget*>(w))); }

QRect placeOf(const QWidget* w)
{
    const QWidget* o = outer(w);
    return o->isWindow() ? o->frameGeometry() : o->geometry();
}

// A window moved by code keeps the place it was given (placeWindow).
void markPlaced(QWidget* w)
{
    if (QWidget* o = outer(w); o && o->isWindow()) o->setProperty(kPlacedProp, true);
}

// r moved into area, top-left first where it is larger.
QRect keptWithin(QRect r, const QRect& area)
{
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

// A child window that code moves (centred on a client size taken before the frame was made
// smaller, or larger than the client area) stays within the frame's client area, top-left first
// where it is larger: it never lies partly beyond the frame's left or top edge.
QRect withinFrame(const QWidget* w, QRect r)
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(outer(w));
    // Before the frame is shown its client area has no size of its own yet.
    if (!sub || !sub->parentWidget() || !sub->parentWidget()->isVisible()) return r;
    return keptWithin(r, sub->parentWidget()->rect());
}

void setPlace(QWidget* w, const QRect& r)
{
    QWidget* o = outer(w);
    if (o->isWindow()) {
        // Outer size includes the frame the window system adds; keep that difference.
        const QRect fg = o->frameGeometry();
        const QRect g = o->geometry();
        const int dw = fg.width() - g.width();
        const int dh = fg.height() - g.height();
        o->move(r.topLeft());
        o->resize(std::max(0, r.width() - dw), std::max(0, r.height() - dh));
    } else {
        o->setGeometry(r);
    }
}

QPalette::ColorRole backRole(const QWidget* w)
{
    if (qobject_cast<const QLabel*>(w)) return QPalette::Window;   // most cells: asked first
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return QPalette::Base;
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable() ? QPalette::Base : QPalette::Button;
    if (qobject_cast<const QAbstractButton*>(w)) return QPalette::Button;
    return QPalette::Window;
}

QPalette::ColorRole foreRole(const QWidget* w)
{
    const QPalette::ColorRole b = backRole(w);
    if (b == QPalette::Base) return QPalette::Text;
    if (b == QPalette::Button) return QPalette::ButtonText;
    return QPalette::WindowText;
}
}   // namespace

double twipsPerPixel()
{
    static double tpp = 0;
    if (tpp <= 0) {
        double dpi = 96;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (QScreen* s = app->primaryScreen(); s && s->logicalDotsPerInchY() > 0) dpi = s->logicalDotsPerInchY();
        }
        tpp = 1440.0 / dpi;
    }
    return tpp;
}

int twipsToPixels(int twips) { return int(std::lround(twips / twipsPerPixel())); }
int pixelsToTwips(int pixels) { return int(std::lround(pixels * twipsPerPixel())); }

QRect toPixels(const Tw& p)
{
    return QRect(twipsToPixels(p.left), twipsToPixels(p.top), twipsToPixels(p.width), twipsToPixels(p.height));
}

QColor toQColor(int c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
int fromQColor(const QColor& c)
{
    const QRgb rgb = c.rgb();   // converted once, not once per component
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

int top(const QWidget* w) { return pixelsToTwips(placeOf(w).y()); }
int left(const QWidget* w) { return pixelsToTwips(placeOf(w).x()); }
int width(const QWidget* w) { return pixelsToTwips(placeOf(w).width()); }
int height(const QWidget* w) { return pixelsToTwips(placeOf(w).height()); }

void setTop(QWidget* w, int twips)
{
    markPlaced(w);
    QRect r = placeOf(w);
    r.moveTop(twipsToPixels(twips));
    setPlace(w, withinFrame(w, r));
}

void setLeft(QWidget* w, int twips)
{
    markPlaced(w);
    QRect r = placeOf(w);
    r.moveLeft(twipsToPixels(twips));
    setPlace(w, withinFrame(w, r));
}

void setWidth(QWidget* w, int twips)
{
    QRect r = placeOf(w);
    r.setWidth(twipsToPixels(twips));
    setPlace(w, r);
}

void setHeight(QWidget* w, int twips)
{
    QRect r = placeOf(w);
    r.setHeight(twipsToPixels(twips));
    setPlace(w, r);
}

void move(QWidget* w, int l, int t, int wd, int h)
{
    markPlaced(w);
    QRect r = placeOf(w);
    r.moveTopLeft(QPoint(twipsToPixels(l), twipsToPixels(t)));
    if (wd >= 0) r.setWidth(twipsToPixels(wd));
    if (h >= 0) r.setHeight(twipsToPixels(h));
    setPlace(w, withinFrame(w, r));
}

bool placedByCode(const QWidget* window) { return window && window->property(kPlacedProp).toBool(); }

void placeWindow(QWidget* window)
{
    if (!window || !window->isWindow()) return;
    // Before the first show the window system has added no frame yet: allow for a usual one.
    QMargins frame(4, 28, 4, 4);
    if (window->isVisible() || window->testAttribute(Qt::WA_WState_Created)) {
        const QRect fg = window->frameGeometry();
        const QRect g = window->geometry();
        if (fg != g) frame = QMargins(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(),
                                      fg.bottom() - g.bottom());
    }
    QRect outerRect = window->geometry().marginsAdded(frame);
    if (!placedByCode(window)) {
        QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (!owner || !owner->isVisible()) owner = QApplication::activeWindow();
        if (owner == window) owner = nullptr;
        if (owner && owner->isVisible()) outerRect.moveCenter(owner->frameGeometry().center());
        else if (QScreen* sc = QGuiApplication::primaryScreen()) outerRect.moveCenter(sc->availableGeometry().center());
    }
    QScreen* screen = QGuiApplication::screenAt(outerRect.center());
    if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) outerRect = keptWithin(outerRect, screen->availableGeometry());
    window->move(outerRect.topLeft());
}

bool sizable(const QWidget* window) { return window && window->property(kSizableProp).toBool(); }
void setSizable(QWidget* window, bool on) { window->setProperty(kSizableProp, on); }

namespace {
// The looks of `w` with the back and text colours of its palette brought up to date: read once
// per palette (and colour group and role), where the program set no colour.
const Looks& looksWithPalette(const QWidget* w)
{
    Looks& l = looksToSet(const_cast<QWidget*>(w));
    if (l.back && l.fore) return l;
    const QPalette& p = w->palette();
    // The last class's roles and the last palette's colours serve the next widget too: the cells
    // of a new window are of one class and share their window's palette.
    struct Roles {
        const QMetaObject* of = nullptr;
        bool fixed = false;
        QPalette::ColorRole back = QPalette::Window, fore = QPalette::WindowText;
    };
    static Roles lastRoles;
    const QMetaObject* const meta = w->metaObject();
    if (l.rolesOf != meta) {
        if (lastRoles.of != meta)
            lastRoles = Roles{meta, !qobject_cast<const QComboBox*>(w), backRole(w), foreRole(w)};
        l.rolesOf = meta;
        l.rolesFixed = lastRoles.fixed;
        l.fixedBack = lastRoles.back;
        l.fixedFore = lastRoles.fore;
    }
    const QPalette::ColorRole role = l.rolesFixed ? l.fixedBack
                                                  : backRole(w);   // a combo box's follows its being editable
    const qint64 key = p.cacheKey();
    const QPalette::ColorGroup group = p.currentColorGroup();
    if (l.paletteKey != key || l.group != group || l.backRole != role) {
        struct Read {
            qint64 key = 0;
            QPalette::ColorGroup group = QPalette::Active;
            QPalette::ColorRole back = QPalette::NoRole, fore = QPalette::NoRole;
            int backColour = 0, foreColour = 0;
        };
        static Read lastRead;
        const QPalette::ColorRole foreRoleNow = l.rolesFixed ? l.fixedFore : foreRole(w);
        if (lastRead.back != role || lastRead.fore != foreRoleNow || lastRead.key != key || lastRead.group != group)
            lastRead = Read{key, group, role, foreRoleNow, fromQColor(p.color(role)), fromQColor(p.color(foreRoleNow))};
        l.paletteKey = key;
        l.group = group;
        l.backRole = role;
        l.paletteBack = lastRead.backColour;
        l.paletteFore = lastRead.foreColour;
    }
    return l;
}
}   // namespace

namespace {
unsigned long long colourSetsSoFar = 0;

// A label that paints its caption itself paints its colours too, and keeps them itself
// (Label::keepColors): they are not kept beside it.
Label* drawnLabel(QWidget* w)
{
    auto* l = qobject_cast<Label*>(w);
    return l && l->captionDrawn() ? l : nullptr;
}
const Label* drawnLabel(const QWidget* w) { return drawnLabel(const_cast<QWidget*>(w)); }
}   // namespace

unsigned long long colourChanges() { return colourSetsSoFar; }

int backColor(const QWidget* w)
{
    if (const Label* l = drawnLabel(w); l && l->keptBackColor()) return *l->keptBackColor();
    if (const Looks* set = looksOf(w); set && set->back) return *set->back;   // the palette is not asked
    const Looks& l = looksWithPalette(w);
    return l.back ? *l.back : l.paletteBack;
}

void setBackColor(QWidget* w, int colour)
{
    ++colourSetsSoFar;
    if (Label* l = drawnLabel(w)) {
        l->keepBackColor(colour);
        return;
    }
    looksToSet(w).back = colour;
    QPalette p = w->palette();
    const QPalette::ColorRole role = backRole(w);
    p.setColor(role, toQColor(colour));
    if (role == QPalette::Window) w->setAutoFillBackground(true);
    w->setPalette(p);
}

int foreColor(const QWidget* w)
{
    if (const Label* l = drawnLabel(w); l && l->keptForeColor()) return *l->keptForeColor();
    if (const Looks* set = looksOf(w); set && set->fore) return *set->fore;
    const Looks& l = looksWithPalette(w);
    return l.fore ? *l.fore : l.paletteFore;
}

void setForeColor(QWidget* w, int colour)
{
    ++colourSetsSoFar;
    if (Label* l = drawnLabel(w)) {
        l->keepForeColor(colour);
        return;
    }
    looksToSet(w).fore = colour;
    QPalette p = w->palette();
    p.setColor(foreRole(w), toQColor(colour));
    w->setPalette(p);
}

void setColors(Label* l, std::optional<int> back, std::optional<int> fore)
{
    if (!l->captionDrawn()) {
        setColors(static_cast<QWidget*>(l), back, fore);
        return;
    }
    if (back && l->keptBackColor() == back && l->autoFillBackground()) back.reset();
    if (fore && l->keptForeColor() == fore) fore.reset();
    if (!back && !fore) return;
    ++colourSetsSoFar;
    l->keepColors(back, fore);
}

void setColors(QWidget* w, std::optional<int> back, std::optional<int> fore)
{
    if (Label* l = drawnLabel(w)) {
        setColors(l, back, fore);
        return;
    }
    if (back && backColor(w) != *back) setBackColor(w, *back);
    if (fore && foreColor(w) != *fore) setForeColor(w, *fore);
}

bool visible(const QWidget* w) { return w && !w->isHidden(); }

bool tabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

void setTabStop(QWidget* w, bool on)
{
    if (w->focusPolicy() == Qt::NoFocus) return;   // controls that never take the focus stay so
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QString tag(const QObject* o) { return o->property(kTagProp).toString(); }
void setTag(QObject* o, const QString& text) { o->setProperty(kTagProp, text); }

QString fontFamilyFor(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("arial") || n == QLatin1String("ms sans serif") || n == QLatin1String("tahoma") ||
        n == QLatin1String("verdana") || n == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("times new roman") || n == QLatin1String("times") || n == QLatin1String("ms serif"))
        return QStringLiteral("Liberation Serif");
    if (n.startsWith(QLatin1String("wingdings"))) return QStringLiteral("DejaVu Sans");
    return name;
}

QString symbolText(const QString& fontName, const QString& text)
{
    const QStringView n = QStringView(fontName).trimmed();
    // Most cells are in a text font: the first letter tells them apart without the comparison.
    if (n.isEmpty() || (n.front() != u'w' && n.front() != u'W') || !n.startsWith(u"wingdings", Qt::CaseInsensitive))
        return text;
    const bool three = n.endsWith(u'3');
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!three && c == QLatin1Char('w')) out += QChar(0x25C6);       // the new-row diamond
        else if (three && c == QLatin1Char('}')) out += QChar(0x25BA);   // the current-row pointer
        else out += c;
    }
    return out;
}

void setFont(QWidget* w, const QString& name, double points, bool bold)
{
    // A font the widget has already is not set again (a list sets its row markers' fonts on
    // every repaint, and setting a font costs far more than comparing it).
    if (const Looks* l = looksOf(w); l && l->font && *l->font == name) {
        const QFont& now = w->font();
        if (now.bold() == bold && (points <= 0 || now.pointSizeF() == points) && now.family() == l->family) return;
    }
    Looks& looks = looksToSet(w);
    looks.font = name;
    // the last name's family serves the next widget: a list gives its markers a font each
    static QString lastName, lastFamily;
    if (lastName.isNull() || name != lastName) {
        lastName = name;
        lastFamily = fontFamilyFor(name);
    }
    looks.family = lastFamily;
    QFont f = w->font();
    f.setFamily(looks.family);
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
    // Another name of the same family changes no font, so no FontChange tells the label.
    if (auto* l = qobject_cast<Label*>(w)) l->forgetFontName();
}

QString fontName(const QWidget* w)
{
    const Looks* l = looksOf(w);
    return l && l->font ? *l->font : w->font().family();
}

}   // namespace rt::ui
