#pragma once
// The record windows' field-check protocol ("current field, field OK"): a field is checked when
// the cursor enters the next one, and a refused field pulls the cursor back.
//
// Contract:
// - Each field is registered with its number (1, 2, ...) and its check (none: the field always
//   passes). FieldChecks installs the fields' GotFocus handlers itself; the window gives its own
//   focus-in work through onEnter (before the check: remember the entry value) and afterEnter
//   (after it: select the text, or refuse changes).
// - Focus-in of field N: beforeEnter, then N's onEnter; when the current field is not N, the
//   check of the current field runs (checkCurrent); N becomes the current field only when that
//   check passed, and afterEnter(N) runs only then. A field never entered is never checked:
//   the current field starts at 0, which has no check.
// - A check returns false after it has shown its message: field OK becomes false and the focus
//   goes back to the refused field, deferred until the present focus change and its box are
//   done, so a box shown during a focus change never starts another round of checks.
// - The update button's focus-in (while `when` holds) runs the check of the current field and
//   leaves the current field as it is; a click on it goes through confirmUpdate(), which repeats
//   that check. A click whose own focus-in check was refused is dropped there (the user has
//   already seen the box), so one click shows one box.
// - While inactive (setActive: a load that failed), no check runs and field OK stays as it is.
//
// Variants build on beforeEnter (runs first on every field's and the update button's focus-in):
// a window that holds a pending field error shows it there.

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace rt::ui {

class Form;

class FieldChecks : public QObject {
    Q_OBJECT
public:
    explicit FieldChecks(Form& form);

    // Registers `box` as field `number` (> 0); `check` returns true when the field passes.
    void addField(QWidget* box, int number, std::function<bool()> check = {});
    // Focus-in work of one field, run before the check of the field being left.
    void onEnter(QWidget* box, std::function<void()> fn);
    // Focus-in work of every field once it is the current one (select all, view-mode refusal).
    void setAfterEnter(std::function<void(QWidget* box)> fn) { afterEnter_ = std::move(fn); }
    // Runs first on every focus-in of a field or of the update button.
    void setBeforeEnter(std::function<void(QWidget* control)> fn) { beforeEnter_ = std::move(fn); }
    // The button whose focus-in checks the field being left, while `when` holds (always when empty).
    void setUpdateButton(QWidget* button, std::function<bool()> when = {});
    // False while the window cannot check (its load failed).
    void setActive(std::function<bool()> active) { active_ = std::move(active); }

    // CheckField: runs the check of the current field. Returns field OK.
    bool checkCurrent();
    // For the update button's click: false when the click must stop here (its focus-in check
    // refused, or the repeated check refuses now).
    bool confirmUpdate();

    int currentField() const { return current_; }
    void setCurrentField(int number) { current_ = number; }
    bool fieldOK() const { return ok_; }
    QWidget* box(int number) const;
    int number(const QWidget* box) const;
    // Puts the focus into `box` once the present event is done.
    static void refocus(QWidget* box);

private:
    struct Field {
        QPointer<QWidget> box;
        std::function<bool()> check;
        std::function<void()> enter;
    };
    void entered(int number);
    void updateEntered();

    Form& form_;
    QHash<int, Field> fields_;
    QPointer<QWidget> update_;
    std::function<bool()> updateWhen_;
    std::function<bool()> active_;
    std::function<void(QWidget*)> afterEnter_;
    std::function<void(QWidget*)> beforeEnter_;
    int current_ = 0;
    bool ok_ = true;
    bool clickRefused_ = false;
};

}   // namespace rt::ui
