#pragma once
// The calendar "Calendar". The opener makes a new window, sets Calendar1's date (its field's date,
// today for a blank field), shows it modally and reads strSelectedDate: the date chosen as
// mm/dd/yyyy after Select, ten blanks after Cancel, empty when the window was closed otherwise.
// Only a non-blank result belongs in the opener's field.

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/form.h"

#include <QDate>

class frmqvCalenderBox : public rt::ui::Form {
    Q_OBJECT
public:
    frmqvCalenderBox();

    QString strSelectedDate;   // out

    // The calendar's date, as the opener sets it before showing the window.
    rt::ui::Calendar* calendar() const { return Calendar1; }

private:
    rt::ui::Calendar* Calendar1;
    rt::ui::CommandButton* cmdPrevious;
    rt::ui::CommandButton* cmdNext;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;
};
