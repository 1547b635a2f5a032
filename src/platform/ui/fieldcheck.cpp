/*
 * Checks a field when the focus enters another one or the update button. The handlers installed on
 * the form lead to entered() and updateEntered(), which both rely on checkCurrent(). A refused
 * check queues the focus back to its box, while current_, ok_ and clickRefused_ carry the outcome
 * to the next focus change or click.
 */
#include "fieldcheck.h"

#include "form.h"

#include <QMetaObject>
#include <QWidget>

namespace rt::ui {

FieldChecks::FieldChecks(Form& form) : QObject(&form), form_(form) {}

void FieldChecks::addField(QWidget* box, int number, std::function<bool()> check)
{
    Field& f = fields_[number];
    f.box = box;
    f.check = std::move(check);
    form_.onGotFocus(box, [this, number] { entered(number); });
}

void FieldChecks::onEnter(QWidget* box, std::function<void()> fn)
{
    const int n = number(box);
    // A box not yet registered has number 0 and its function is dropped, so addField() must come
    // first.
    if (n > 0) fields_[n].enter = std::move(fn);
}

void FieldChecks::setUpdateButton(QWidget* button, std::function<bool()> when)
{
    update_ = button;
    updateWhen_ = std::move(when);
    form_.onGotFocus(button, [this] { updateEntered(); });
}

QWidget* FieldChecks::box(int number) const
{
    const auto it = fields_.constFind(number);
    return it == fields_.cend() ? nullptr : it->box.data();
}

int FieldChecks::number(const QWidget* box) const
{
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it->box == box) return it.key();
    return 0;
}

void FieldChecks::refocus(QWidget* box)
{
    QPointer<QWidget> target(box);
    QMetaObject::invokeMethod(
        box, [target] {
            // By the time this runs the box may have been deleted, hidden or disabled.
            if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool FieldChecks::checkCurrent()
{
    if (active_ && !active_()) return ok_;
    ok_ = true;
    const auto it = fields_.constFind(current_);
    if (it == fields_.cend() || !it->check) return ok_;
    const QPointer<QWidget> box = it->box;
    const auto check = it->check;   // a check may register or replace fields
    if (!check()) {
        ok_ = false;
        if (box) refocus(box);
    }
    return ok_;
}

bool FieldChecks::confirmUpdate()
{
    if (clickRefused_) {
        // One refusal stops one click; the next click runs the check again.
        clickRefused_ = false;
        return false;
    }
    return checkCurrent();
}

void FieldChecks::entered(int number)
{
    clickRefused_ = false;
    Field& f = fields_[number];
    if (beforeEnter_) beforeEnter_(f.box);
    if (f.enter) f.enter();
    // Going from field 1 to 2 with 1 refused, current_ stays 1; the queued refocus then enters 1
    // again, where the numbers match and no check runs.
    if (current_ != number && !checkCurrent()) return;   // the refused field takes the cursor back
    current_ = number;
    if (afterEnter_ && f.box) afterEnter_(f.box);
}

void FieldChecks::updateEntered()
{
    if (beforeEnter_) beforeEnter_(update_);
    if (updateWhen_ && !updateWhen_()) return;
    clickRefused_ = !checkCurrent();
}

}   // namespace rt::ui
