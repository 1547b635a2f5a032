#include "core/recordbinding.h"

#include "core/refusal.h"

#include "core/qvfunctions.h"
#include "platform/db/error.h"
#include "platform/ui/controls.h"

#include <QLabel>

#include <algorithm>

using rt::db::Error;
using rt::db::Recordset;

RecordBinding::Box RecordBinding::box(rt::ui::TextBox* box)
{
    return {box, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }};
}

RecordBinding::Box RecordBinding::box(rt::ui::MemoBox* box)
{
    return {box, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }};
}

RecordBinding::Box RecordBinding::box(rt::ui::ComboBox* box)
{
    return {box, [box] { return box->text(); }, [box](const QString& t) { box->setText(t); }};
}

RecordBinding::Box RecordBinding::box(rt::ui::CheckBox* box)
{
    return {box, [box] { return QString::number(box->value()); }, [box](const QString& t) { box->setValue(t.toInt()); }};
}

RecordBinding::Label RecordBinding::label(const QString& text)
{
    return [text] { return text; };
}

RecordBinding::Label RecordBinding::captionOf(const QLabel* caption)
{
    return [caption = QPointer<const QLabel>(caption)] {
        // a label of the kit may paint its caption itself, leaving its text behind
        const auto* own = qobject_cast<const rt::ui::Label*>(caption.data());
        QString t = own ? own->caption().trimmed() : caption ? caption->text().trimmed()
                                                             : QString();
        if (t.endsWith(u':')) t.chop(1);
        return t.remove(u'&').trimmed();
    };
}

QString RecordBinding::asText(const Value& v)
{
    return v.toString();
}

rt::db::Value RecordBinding::asTyped(const QString& text)
{
    return Value(text);
}

int RecordBinding::bind(const Box& box, const QString& field, Label label, Shown shown, Stored stored)
{
    boxes_.append({box, field, std::move(label), std::move(shown), std::move(stored), std::nullopt});
    return int(boxes_.size()) - 1;
}

void RecordBinding::setStored(int binding, Stored stored)
{
    if (binding >= 0 && binding < boxes_.size()) boxes_[binding].stored = std::move(stored);
}

void RecordBinding::writesShown(int binding)
{
    if (binding >= 0 && binding < boxes_.size()) boxes_[binding].writesShown = true;
}

void RecordBinding::setField(int binding, const QString& field)
{
    if (binding >= 0 && binding < boxes_.size()) boxes_[binding].field = field;
}

void RecordBinding::reads(const QString& field, Label label)
{
    reads_.append({field, std::move(label)});
}

void RecordBinding::computed(const QString& field, Label label, const QStringList& from, std::function<Value()> value)
{
    if (!label) unlabelled_.append(field);
    reads_.append({field, std::move(label)});
    for (const QString& source : from) reads_.append({source, {}});
    if (value) computed_.append({field, std::move(value)});
}

void RecordBinding::take(Recordset& rs, const QString& what)
{
    image_ = rs.loaded(what);
    if (!keepLast_.isEmpty() || !unlabelled_.isEmpty()) image_.keepLast(keepLast_ + unlabelled_);
    const rt::db::Fields fields = rs.fields();
    for (Bound& b : boxes_)
        b.type = !b.field.isEmpty() && fields.contains(b.field) ? rs[b.field].type() : rt::db::FieldType::Empty;
    stored(rs);
}

namespace {

// Field names as the engine tells them apart; most differ in length, told at once.
bool sameField(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether a stored value reads as the one a box's text stores: a text that differs only in its
// blanks or letter case ("No" or "NO " for "No ", as another tool writes it) is the same option,
// and is left as it is stored.
bool sameReading(const rt::db::Value& shown, const rt::db::Value& stored)
{
    if (shown == stored) return true;
    if (!shown.isText() || !stored.isText()) return false;
    return shown.toString().trimmed().compare(stored.toString().trimmed(), Qt::CaseInsensitive) == 0;
}

}   // namespace

void RecordBinding::stored(Recordset& rs)
{
    // Only a box that writes what it shows compares its text with the stored value (keepShown).
    held_.clear();
    const rt::db::Fields fields = rs.fields();
    for (const Bound& b : std::as_const(boxes_)) {
        if (!b.writesShown || b.field.isEmpty() || !fields.contains(b.field)) continue;
        if (std::none_of(held_.cbegin(), held_.cend(), [&](const Held& h) { return sameField(h.field, b.field); })) {
            try {
                held_.append({b.field, rs[b.field].value()});
            } catch (const Error& e) {
                // a value stored that cannot be read: its box, left as shown, writes nothing
                if (!rt::db::unreadableValue(e)) throw;
            }
        }
    }
}

void RecordBinding::fill(Recordset& rs)
{
    for (const Bound& b : std::as_const(boxes_))
        if (b.shown && !b.field.isEmpty()) b.box.setText(b.shown(qvNullCheck(rs[b.field])));
}

void RecordBinding::keepShown()
{
    QList<rt::db::LoadedRow::Declared> declared;
    auto declare = [&](const QString& field, const Label& label) {
        if (field.isEmpty()) return;
        for (rt::db::LoadedRow::Declared& d : declared) {
            if (!sameField(d.field, field)) continue;
            if (d.label.isEmpty() && label) d.label = label();
            return;
        }
        declared.append({field, label ? label() : QString()});
    };
    for (Bound& b : boxes_) {
        b.atLoad = b.box.text();
        b.shownAsAnother = false;
        if (b.writesShown && b.stored && image_.isValid())
            for (const Held& h : std::as_const(held_))
                if (sameField(h.field, b.field)) b.shownAsAnother = !sameReading(b.stored(*b.atLoad), h.value);
        declare(b.field, b.label);
    }
    for (const Named& r : std::as_const(reads_)) declare(r.field, r.label);
    if (image_.isValid()) image_.declare(declared);
}

void RecordBinding::clear()
{
    image_ = rt::db::LoadedRow();
    held_.clear();
    reloaded_ = false;
    for (Bound& b : boxes_) {
        b.atLoad.reset();
        b.shownAsAnother = false;
    }
}

namespace {

// Whether a box's text shows the same as it did at load: a window that pads a code with blanks or
// writes a number again in its own format ("10.000" for "10.00") changed nothing.
bool sameShown(rt::db::FieldType type, const QString& now, const QString& atLoad)
{
    auto untrailed = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == u' ') --n;
        return QStringView(t).left(n);
    };
    if (untrailed(now) == untrailed(atLoad)) return true;
    using rt::db::FieldType;
    switch (type) {
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double: {
        auto number = [](QString t, bool* ok) { return t.remove(u',').trimmed().toDouble(ok); };
        bool a = false, b = false;
        const double x = number(now, &a), y = number(atLoad, &b);
        return a && b && x == y;
    }
    default:
        return false;
    }
}

}   // namespace

bool RecordBinding::typed(int binding) const
{
    if (binding < 0 || binding >= boxes_.size()) return false;
    const Bound& b = boxes_.at(binding);
    return !b.atLoad || !sameShown(b.type, b.box.text(), *b.atLoad);
}

bool RecordBinding::typed(const QWidget* control) const
{
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_.at(i).box.control == control && typed(i)) return true;
    return false;
}

void RecordBinding::write(Recordset& rs, bool adding) const
{
    for (int i = 0; i < boxes_.size(); ++i) {
        const Bound& b = boxes_.at(i);
        if (b.stored && !b.field.isEmpty() && (adding || b.shownAsAnother || typed(i))) {
            const Value v = b.stored(b.box.text());
            const rt::db::Field field = rs[b.field];
            // an emptied box of a number or a date is the save's fault, not a Null stored unseen
            // (the engine takes an empty text there as Null, as from other tools): a window that
            // means Null writes Null
            if (const QString* t = v.get<QString>(); t && t->isEmpty() && rt::db::emptyTextIsNull(field.type()))
                throw rt::db::emptyTextRefused(field.name(), field.type());
            field.setValue(v);
        }
    }
    for (const Computed& c : computed_) rs[c.field].setValue(c.value());
}

RecordBinding::Saved RecordBinding::save(const rt::db::Workspace& ws, const QString& place,
                                         const std::function<void()>& writes, std::span<Recordset* const> edits)
{
    return saveTogether(place, [&] {
        qvWriteGuarded(
            ws,
            [&writes] {
                writes();
                return true;
            },
            false, edits);
    });
}

RecordBinding::Saved RecordBinding::saveTogether(const QString& place, const std::function<void()>& together)
{
    const rt::db::LoadedRow before = image_.copy();
    const QList<Held> heldBefore = held_;
    std::optional<Error>& failure = failure_;
    std::optional<rt::core::Refusal>& refusal = refusal_;
    failure.reset();
    refusal.reset();
    try {
        together();
        return Saved::Done;
    } catch (const Error& e) {
        failure = e;
    } catch (const rt::core::Refused& r) {
        refusal = r.refusal;
    }
    // the image of the load again; an add that failed took none
    image_ = before;
    held_ = heldBefore;
    if (refusal) {
        if (!refusalByCaller_) refusal->show();
        return Saved::Refused;
    }
    const bool changed = failure->number == rt::db::errc::ChangedSinceLoad;
    // shown once the transaction is over
    if (!changed || !changeByCaller_) qvShowError(place, QString::number(failure->number), failure->description);
    if (changed) return Saved::Changed;
    if (rt::db::rowGone(*failure)) return Saved::Deleted;
    return Saved::Failed;
}

bool RecordBinding::reload(Recordset& rs, const std::function<void(Recordset&)>& fill)
{
    theirs_.clear();
    QList<std::optional<QString>> typing, before;
    for (int i = 0; i < boxes_.size(); ++i) {
        typing.append(typed(i) ? std::optional<QString>(boxes_.at(i).box.text()) : std::nullopt);
        before.append(boxes_.at(i).atLoad);
    }
    try {
        rs.seekLoaded(image_);
    } catch (const Error& e) {
        if (rt::db::rowGone(e)) return false;
        throw;
    }
    take(rs, image_.what());
    fill(rs);
    keepShown();
    QList<const QWidget*> named;
    for (int i = 0; i < boxes_.size() && i < typing.size(); ++i) {
        if (!typing.at(i)) continue;
        const Bound& b = boxes_.at(i);
        // What the box shows of the row now is theirs where it differs from the load and from the
        // typing the box gets back: the user would not see it otherwise.
        const QString theirs = b.box.text();
        if (before.at(i) && !sameShown(b.type, theirs, *before.at(i)) && !sameShown(b.type, theirs, *typing.at(i)) &&
            !named.contains(b.box.control)) {
            named.append(b.box.control);
            const QString label = b.label ? b.label() : QString();
            QString shown = theirs;
            while (shown.endsWith(u' ')) shown.chop(1);
            theirs_.append((label.isEmpty() ? b.field : label) + QStringLiteral(": ") +
                           (shown.trimmed().isEmpty() ? QStringLiteral("(blank)") : shown));
        }
        b.box.setText(*typing.at(i));
    }
    reloaded_ = true;
    return true;
}
