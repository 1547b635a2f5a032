#pragma once
// "R/O Status": the status chooser of the repair orders, and the one place where the six statuses
// and their colours are defined (statusName, statusColour: index 0 to 5). Shown modally, a fresh
// window per use: the opener sets intSTATUS (0 to 5) and intUSESTATUSCOLORS, shows it and reads
// bolGoForIt, intSTATUS and intUSESTATUSCOLORS afterwards. Closing it by its frame counts as Cancel.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <array>
#include <cstdint>

class frmRGTRO07 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRO07();

    static constexpr int kStatusCount = 6;
    static QString statusName(int index);
    static int statusColour(int index);
    // The index of the status stored exactly as `text`, -1 for any other text.
    static int statusIndex(const QString& text);

    std::int16_t intSTATUS = 0;            // in: the option selected at load; out: the one chosen
    std::int16_t intUSESTATUSCOLORS = 0;   // in and out: "Use Colors", 1 ticked
    bool bolGoForIt = false;               // out: True after OK

protected:
    void Form_Load() override;

private:
    std::array<rt::ui::OptionButton*, kStatusCount> optStatus{};
    rt::ui::CheckBox* ckbUSECOLORS;
    rt::ui::CommandButton* cmdOK;
    rt::ui::CommandButton* cmdCancel;
    bool bolLoading = false;
};
