#pragma once
// A check's refusal of a write, as a value: the box the check shows (its text, its buttons and
// icon, its title) and where the focus goes after it. A check that must hold when the write lands
// answers one (std::optional<Refusal>: none, the write may go on), so that the same check serves
// before the user's question, shown at once, and inside the write's transaction, where nothing
// shows a box: there it is thrown as Refused, the transaction rolls back, and the record
// window's or the list entry's write flow shows it after the rollback.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace rt::core {

struct Refusal {
    QString text;
    int style = 0;   // MsgBox's buttons and icon
    QString title;
    QPointer<QWidget> focus;   // none: the focus stays where it is

    // The box, then the focus.
    void show() const;
};

// A field check's refusal as the window's error box gives its own: `message` in the "Errors
// Detected" list under "Cannot Update", the focus to `box`; the same before the question and
// inside the write.
Refusal fieldRefusal(const QString& message, QWidget* box);

// Shows the refusal when there is one; true when there was (the check refused).
bool refused(const std::optional<Refusal>& refusal);

// Thrown inside a write's transaction by a check that holds there; the write flow catches it
// after the rollback and shows the refusal.
struct Refused {
    Refusal refusal;
};

// Inside a write's transaction: throws Refused when the check refused.
void holdOrRefuse(const std::optional<Refusal>& refusal);

// The lines listing what a refusal names: the first `shown` of `items`, then how many more there are.
QStringList listedLines(const QStringList& items, int shown = 10);

}   // namespace rt::core
