/*
 * Builds a small dialog for picking one of five invoice statuses and whether lists use the status
 * colours. The caller's intINVSTATUS and intUSESTATUSCOLORS preset the controls on load, and the
 * user's choice comes back in the same fields. bolGoForIt tells whether OK closed the window;
 * intINVSTATUS changes on picking an option, so after Cancel it may already differ from the
 * preset.
 */
#include "kinds/invoicestatus.h"

#include "core/qvkeys.h"
#include "platform/ui/geometry.h"

using namespace rt::ui;

namespace {

constexpr int kInvStatusCount = 5;

struct InvStatusPreset {
    const char* name;
    int colour;
};

// Position is the status number: picking "Mailed" sets intINVSTATUS to 2, so reordering rows
// changes what existing numbers mean.
const InvStatusPreset kInvStatusPresets[kInvStatusCount] = {
    {"Open", RGB(255, 255, 128)},
    {"Pending", RGB(255, 192, 128)},
    {"Mailed", RGB(255, 128, 255)},
    {"Closed", RGB(128, 255, 128)},
    {"Void", RGB(128, 128, 255)},
};

}   // namespace

InvoiceStatusChooser::InvoiceStatusChooser(const QString& name, const QString& caption) : Form(name)
{
    setCaption(caption);
    setClientSize(2445, 3360);
    setBackColor(this, RGB(224, 224, 224));
    // Options sit 435 twips apart; the last (i = 4) starts at 1875 and ends at 2205, just above
    // the check box at 2310.
    optINVSTATUS = addArray<OptionButton>(QStringLiteral("optINVSTATUS"), kInvStatusCount,
                                          [](int i) { return Tw{135, 135 + 435 * i, 2115, 330}; });
    for (int i = 0; i < kInvStatusCount; ++i) {
        OptionButton* o = optINVSTATUS[i];
        o->setCaption(QString::fromLatin1(kInvStatusPresets[i].name));
        rt::ui::setFont(o, QStringLiteral("MS Sans Serif"), 9.75, true);
        setBackColor(o, kInvStatusPresets[i].colour);
        connect(o, &OptionButton::selected, this, [this, i] {
            if (!bolLoaded) return;
            intINVSTATUS = std::int16_t(i);
            cmdOK->setFocus();
        });
        onKeyPress(o, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    ckbUSECOLORS = addCheckBox(QStringLiteral("ckbUSECOLORS"), {555, 2310, 1125, 285}, QStringLiteral("Use Colors"));
    cmdOK = addButton(QStringLiteral("cmdOK"), {285, 2775, 855, 375}, QStringLiteral("&OK"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {1260, 2775, 855, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        bolGoForIt = true;
        // Copied only on OK, so Cancel leaves the colour setting as it came in.
        intUSESTATUSCOLORS = std::int16_t(ckbUSECOLORS->value());
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        bolGoForIt = false;
        unload();
    });
}

void InvoiceStatusChooser::Form_Load()
{
    bolGoForIt = false;
    // Holds off the selected handlers, which would otherwise move the focus to OK while loading. A
    // status outside 0 to 4 presets no option.
    bolLoaded = false;
    // Presetting the option is not the user's choice.
    if (intINVSTATUS >= 0 && intINVSTATUS < kInvStatusCount) optINVSTATUS[intINVSTATUS]->setValue(true);
    ckbUSECOLORS->setValue(intUSESTATUSCOLORS == 1 ? 1 : 0);
    bolLoaded = true;
}

// Read back from the option buttons the constructor fills, so it needs no Form_Load; list index
// equals status number.
QList<rt::kinds::DocumentStatus> InvoiceStatusChooser::statuses() const
{
    QList<rt::kinds::DocumentStatus> list;
    for (int i = 0; i < kInvStatusCount; ++i) list.append({optINVSTATUS[i]->caption(), backColor(optINVSTATUS[i])});
    return list;
}
