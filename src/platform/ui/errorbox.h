#pragma once
// bwErrorBox: the field-error list of the entry windows. It holds at most one message per field
// number and shows them in field order.
//
// Contract (what the windows rely on):
// - AddError(message, field) files the message under the field number; a second message for the
//   same number replaces the first. ClearError(field) removes that field's message, if any;
//   ClearAll() removes every message.
// - HasErrors() is true exactly while a message is held.
// - ErrorList() gives the held messages as one text, in field-number order, separated by CR LF.
// - ErrorField() names the lowest field number held (0 when none), the field to focus after a
//   refused Update.
// - Visible()/setVisible(): the windows show and hide the box themselves; filing and clearing
//   messages never changes its visibility.

#include <QFrame>
#include <QMap>
#include <QString>

#include <functional>

class QListWidget;

namespace rt::ui {

class bwErrorBox : public QFrame {
    Q_OBJECT
public:
    explicit bwErrorBox(QWidget* parent = nullptr);

    void AddError(const QString& message, int field);
    void ClearError(int field);
    void ClearAll(bool on = true);
    bool HasErrors() const { return !messages_.isEmpty(); }
    QString ErrorList() const;
    int ErrorField() const { return messages_.isEmpty() ? 0 : messages_.firstKey(); }
    bool Visible() const { return !isHidden(); }

    // The message held for a field (empty when none).
    QString message(int field) const { return messages_.value(field); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refresh();
    QMap<int, QString> messages_;
    QListWidget* list_;
};

// The "Errors Detected" refusal of an Update or a Begin, as every window with an error box shows
// it: one critical box listing the held messages under `title` ("Cannot Update", "Cannot
// Continue"), then the focus on the control that `focusOf` names for ErrorField() (none when it
// names none).
void refuseErrors(const bwErrorBox& errors, const QString& title, const std::function<QWidget*(int field)>& focusOf);
// The same, the focus on `focus` whichever field failed.
void refuseErrors(const bwErrorBox& errors, const QString& title, QWidget* focus);
// The box alone, for messages held without an error box (`list`: one message a line), and its
// text (vbCritical, for a refusal given later).
void showErrorsDetected(const QString& list, const QString& title);
QString errorsDetected(const QString& list);

}   // namespace rt::ui
