#pragma once
// The small "Find a ..." boxes: one text box with Find and Cancel. Shown modally; the opener reads
// strFindText afterwards: the typed text as the box makes it after Find, " " after Cancel or a
// close by the frame.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <functional>

class FindDialog : public rt::ui::Form {
    Q_OBJECT
public:
    QString strFindText = QStringLiteral(" ");   // out

protected:
    using Form::Form;
    // Adds the text box "txtFind" and the buttons "cmdFind" and `cancelName` ("&Find", "&Cancel"),
    // after the window's own labels. Find answers `answer` of the typed text.
    void addFindControls(const rt::ui::Tw& box, int maxLength, const rt::ui::Tw& find, const rt::ui::Tw& cancel,
                         std::function<QString(const QString&)> answer,
                         const QString& cancelName = QStringLiteral("cmdCancel"));
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    rt::ui::TextBox* txtFind = nullptr;
    rt::ui::CommandButton* cmdFind = nullptr;
    rt::ui::CommandButton* cmdCancel = nullptr;
};
