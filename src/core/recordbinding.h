#pragma once
// The binding of a window's boxes to the fields of the one record it loads and saves later: the
// one piece of code behind the save of every record window (rt::kinds::RecordWindow, in
// src/kinds/recordwindow.h) and of the in-place entry of the list windows (ListWindow). It lives
// in core because ListWindow does.
//
// Contract:
// - A box is bound to one field, with the label the window shows it under (the messages name the
//   field so), how it shows a stored value (Shown, given the value as qvNullCheck reads it) and
//   what its text stores (Stored). Either may be left out: a box that the window fills itself (a
//   code shown for a stored tag) or whose field it writes itself. Any control can be a box
//   (Box: its text and how to set it); a control may be bound to several fields.
// - reads() declares a field that the window's checks and computations read without a box of
//   their own (the start date for the stop's check); computed() a field the window computes from
//   others (an amount from quantity and price), written by every save, its sources declared too.
// - take() makes the current row the image of the load; fill() shows it in the boxes that have a
//   Shown; keepShown() takes what every box shows now as what it showed at load (after the
//   window's own filling) and declares every bound, read and computed field to the image with its
//   label, as the labels stand then (rt::db::LoadedRow::declare): a save then refuses whenever
//   another user changed any of them since the load.
// - A box whose text is still what it showed at load is untyped: write() leaves its field alone,
//   so a "7.13" shown for 7.125, a blank for Null or a padded code store nothing. A text that
//   differs only in its trailing blanks, or in how it writes the same number (a numeric field:
//   "10.000" for "10.00"), as a window's own check may write it again, is still untyped. Adding
//   (no image) writes every box.
// - save() runs a record's writes as one transaction of the workspace, all or nothing; nothing
//   may show a box or yield inside it. A failure rolls it back, cancels the open edits, is shown
//   (the processing-error box; the two refusals "Changed by Another User" and "Deleted by Another
//   User" in boxes of their own, naming the record and the fields by their labels) and keeps the
//   typing: the window stays as it was.
// - reload(), after "Changed by Another User": the row as stored now becomes the image; the
//   untyped boxes show it, the typed ones keep their text. reloaded() then holds until the window
//   calls checked(): its next save runs its checks on what it shows before anything is written.
//   A second save never writes a value the user was not shown. A row deleted meanwhile is never
//   made again (editLoaded refuses it with "Deleted by Another User").
// - A delete is judged as a save is: seekUnchanged(), inside the delete's transaction, refuses it
//   when another user changed any declared field since the load ("Changed by Another User", the
//   fields by their labels) or deleted the row (a row added again under the same key is another
//   row: "Deleted by Another User"); reload() then shows the row as stored.
// - A box may show a stored value as another (a value outside its options shown as the first
//   option, a pair of flags shown as one choice): a box marked writesShown() whose text at load
//   stores a value other than the row holds writes it at the next save, typed or not, so that a
//   window never stores a value other than the one it shows. A stored text that reads as the
//   shown one, blanks and letter case aside ("No" or "NO " for "No "), has a reading of its own
//   and is left as stored unless the user changes that box. (Not for a number shown rounded:
//   that box stays untyped and writes nothing.)

#include "core/refusal.h"
#include "platform/db/engine.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

class QLabel;
class QWidget;

namespace rt::ui {
class CheckBox;
class ComboBox;
class MemoBox;
class TextBox;
}   // namespace rt::ui

class RecordBinding {
public:
    using Value = rt::db::Value;
    // The text a box shows for a stored value (a Null read as qvNullCheck reads it).
    using Shown = std::function<QString(const Value&)>;
    // The value a box's text stores.
    using Stored = std::function<Value(const QString&)>;
    // The label a field is named by, asked when the load is complete (a caption may follow the row).
    using Label = std::function<QString()>;

    // A control as the binding reads and sets it.
    struct Box {
        QWidget* control = nullptr;
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
    };
    static Box box(rt::ui::TextBox* box);
    static Box box(rt::ui::MemoBox* box);
    static Box box(rt::ui::ComboBox* box);
    static Box box(rt::ui::CheckBox* box);   // its value as text: "0", "1", "2"
    static Label label(const QString& text);
    // The caption of the window's label beside the box, as it stands then, without its ":".
    static Label captionOf(const QLabel* caption);
    // The text of the value, as qvNullCheck's text of a field (the default Shown); the text as it
    // stands (the default Stored: the engine converts it to the field's type).
    static QString asText(const Value& v);
    static Value asTyped(const QString& text);

    // ---- declaring (the window's constructor) -------------------------------------------------
    // Answers the binding's number, for typed(int).
    int bind(const Box& box, const QString& field, Label label, Shown shown = asText, Stored stored = asTyped);
    void reads(const QString& field, Label label);
    // Without `value`: a field the window computes and writes itself (its writeRow), declared here.
    // Without a label (a field shown under none, a description made of the boxes): it is named by
    // its sources; another user's change to it alone is no conflict, as the save writes it again
    // from what the window shows.
    void computed(const QString& field, Label label, const QStringList& from, std::function<Value()> value = {});
    // What a bound box's text stores, given after the binding (a list's column bound as it was
    // added).
    void setStored(int binding, Stored stored);
    // The field a bound box shows, given after the binding (a list's column whose field the window
    // knows only at its load); empty: none, the box is then neither declared nor written.
    void setField(int binding, const QString& field);
    // The box may show a stored value as another (see the contract): what it shows is written.
    void writesShown(int binding);
    // Fields whoever saves last writes (the stamp of the last edit): no conflict.
    void keepLast(const QStringList& fields) { keepLast_ = fields; }
    // A box bound after the load (a list's edit box) is filled and kept with the next load.
    int count() const { return int(boxes_.size()); }

    // ---- loading ------------------------------------------------------------------------------
    void take(rt::db::Recordset& rs, const QString& what);
    void fill(rt::db::Recordset& rs);
    void keepShown();
    // No image: an add, every box written.
    void clear();
    const rt::db::LoadedRow& image() const { return image_; }
    bool loaded() const { return image_.isValid(); }

    // ---- saving -------------------------------------------------------------------------------
    bool typed(int binding) const;
    bool typed(const QWidget* control) const;   // any of its bindings
    // Edit of the loaded row (Recordset::editLoaded).
    void edit(rt::db::Recordset& rs) const { rs.editLoaded(image_); }
    // After the save's Update, inside its transaction, rs on the row: what the image holds of the
    // fields of the boxes that write what they show follows the row as stored (as the image itself
    // does).
    void stored(rt::db::Recordset& rs);
    // Inside a delete's transaction: rs on the loaded row, which must hold what the window was
    // shown in every declared field (keepLast aside; Recordset::seekUnchanged, as a list's delete
    // is judged). Fails with errc::ChangedSinceLoad naming the fields changed by their labels, or
    // errc::DeletedSinceLoad.
    void seekUnchanged(rt::db::Recordset& rs) const { rs.seekUnchanged(image_); }
    // Into the open AddNew or Edit of rs: the typed boxes (every box when adding) and the
    // computed fields.
    void write(rt::db::Recordset& rs, bool adding) const;

    enum class Saved { Done,
                       Failed,
                       Changed,
                       Deleted,
                       Refused };
    // The writes as one transaction of ws (qvWriteTogether); a failure is shown under `place`
    // (the window's name and handler) and answered, the edits of `edits` cancelled, and the image
    // is the load's again (not the row the undone Update wrote). A check that holds inside the
    // writes refuses them by throwing rt::core::Refused (core/refusal.h): its box is shown after
    // the rollback, as the check gives it, and the answer is Refused.
    Saved save(const rt::db::Workspace& ws, const QString& place, const std::function<void()>& writes,
               std::span<rt::db::Recordset* const> edits);
    // save() with the transaction run by `together` in place of one of the workspace: it runs the
    // writes as one transaction of its own and cancels its open edits when that fails (a new
    // document whose number is drawn in the same transaction).
    Saved saveTogether(const QString& place, const std::function<void()>& together);
    // The failure the last save showed (none after one that succeeded), and the refusal of a
    // check inside it.
    const std::optional<rt::db::Error>& failure() const { return failure_; }
    const std::optional<rt::core::Refusal>& refusal() const { return refusal_; }
    // A refusal inside the next saves is left to the caller to show (refusal()), after what it
    // shows first. Default: shown after the rollback.
    void setRefusalShownByCaller(bool byCaller) { refusalByCaller_ = byCaller; }

    // After Saved::Changed: the row as stored now is taken, shown by `fill` (the window's filling
    // of its boxes, fill() among it) and kept, and the typed boxes get their typing back. False
    // when the row is gone meanwhile (nothing changes; the next save says so).
    bool reload(rt::db::Recordset& rs, const std::function<void(rt::db::Recordset&)>& fill);
    bool reloaded() const { return reloaded_; }
    // After reload(): each field both users changed, the user's typing kept in its box, named by
    // its label with the other user's value as the window showed it ("Notes: Call first"); none
    // where they stored what the user typed.
    const QStringList& theirsUnderTyping() const { return theirs_; }
    // Another user's change refusing the next saves (Saved::Changed) is left to the caller to
    // tell, after its reload(), with what they stored. Default: told at once.
    void setChangeToldByCaller(bool byCaller) { changeByCaller_ = byCaller; }
    void checked() { reloaded_ = false; }

private:
    struct Bound {
        Box box;
        QString field;
        Label label;
        Shown shown;
        Stored stored;
        std::optional<QString> atLoad;
        rt::db::FieldType type = rt::db::FieldType::Empty;   // of the field, as the load found it
        bool writesShown = false;
        bool shownAsAnother = false;   // its text at load stores another value than the row holds
    };
    struct Computed {
        QString field;
        std::function<Value()> value;
    };
    struct Named {
        QString field;
        Label label;
    };
    struct Held {
        QString field;
        Value value;
    };
    QList<Bound> boxes_;
    QList<Named> reads_;   // read and computed fields, and the sources of those
    QList<Computed> computed_;
    QStringList keepLast_;   // and the computed fields without a label
    QStringList unlabelled_;
    rt::db::LoadedRow image_;
    QList<Held> held_;   // the fields of the boxes that write what they show, as the image holds them
    bool reloaded_ = false;
    std::optional<rt::db::Error> failure_;
    std::optional<rt::core::Refusal> refusal_;
    bool refusalByCaller_ = false;
    bool changeByCaller_ = false;
    QStringList theirs_;
};
