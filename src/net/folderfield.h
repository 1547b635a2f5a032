#pragma once
// A folder shown in a label and changed in place, with the folder chooser at hand.
//
// Changing puts a text box in the label's place, with the "=" button of the folder chooser beside
// it, and turns two buttons into "&Update Location Setting" and "&Cancel"; the exit button is
// hidden meanwhile unless it is the cancel button itself. Ending the change puts captions, controls
// and the tab order back and the focus on the exit button. What the buttons do (start, save,
// cancel) and what is stored stays with the window.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class FolderField {
public:
    struct Controls {
        rt::ui::Label* label;             // the folder while not changing
        rt::ui::TextBox* text;            // the folder while changing
        rt::ui::CommandButton* chooser;   // opens the folder chooser; shown only while changing
        rt::ui::CommandButton* save;
        rt::ui::CommandButton* cancel;
        rt::ui::CommandButton* exit;
    };

    // Takes the window's controls once they are built: the text box's keys (Enter moves on) and
    // focus (selects all), the chooser's click, and the tab order outside a change.
    void attach(rt::ui::Form& form, const Controls& controls);

    // The most characters a stored folder holds.
    static constexpr int kMaxFolder = 255;

    bool changing() const { return changing_; }
    // True when `folder` fits the setting; otherwise the user is told, the text box keeps the text
    // and the focus, and nothing is to be stored.
    bool fits(const QString& folder);
    // The folder in its label; the text box and the chooser hidden.
    void show(const QString& folder);
    // Starts the change with `folder` in the text box, focused.
    void start(const QString& folder);
    void end();

private:
    void choose();
    void setViewingTabOrder();

    rt::ui::Form* form_ = nullptr;
    Controls c_{};
    bool changing_ = false;
    QString saveCaption_;   // captions kept while changing
    QString cancelCaption_;
};
