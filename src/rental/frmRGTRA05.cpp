/*
 * Lets the user pick one of six statuses and whether the list is coloured by them. One table gives
 * the options their names and colours; each pick is stored in intSTATUS at once, while the check
 * box is read only by OK. Since a cancelled pick has already changed intSTATUS, bolGoForIt has to
 * be looked at first. agreementStatuses reads the same options back from a chooser that is never
 * shown.
 */
#include "rental/frmRGTRA05.h"

#include "core/qvkeys.h"
#include "platform/ui/geometry.h"

using namespace rt::ui;

namespace {

constexpr int kStatusCount = 6;

struct Preset {
    const char* name;
    int colour;
};

// The position in this table is the status number, option index and intSTATUS value alike: 0 is
// Open, 5 is Invoiced. Reordering the rows changes what a given number means.
const Preset kPresets[kStatusCount] = {
    {"Open", RGB(255, 255, 128)},
    {"Pending", RGB(255, 192, 128)},
    {"Uninvoiced", RGB(255, 128, 128)},
    {"Closed", RGB(128, 255, 128)},
    {"Voided", RGB(128, 128, 255)},
    {"Invoiced", RGB(255, 128, 255)},
};

// Option i stands at 240 + 360 * i, so the sixth is at 2040 and the check box below them at 240 +
// 2160 + 60 = 2460.
constexpr int kOptionTop = 240;
constexpr int kOptionStep = 360;

}   // namespace

frmRGTRA05::frmRGTRA05() : Form(QStringLiteral("frmRGTRA05"))
{
    setCaption(QStringLiteral("R/A Status"));
    setClientSize(3000, 3960);
    optStatus = addArray<OptionButton>(QStringLiteral("optStatus"), kStatusCount, [](int i) {
        return Tw{360, kOptionTop + kOptionStep * i, 2280, 315};
    });
    for (int i = 0; i < kStatusCount; ++i) {
        OptionButton* o = optStatus[i];
        o->setCaption(QString::fromLatin1(kPresets[i].name));
        rt::ui::setFont(o, QStringLiteral("MS Sans Serif"), 8.25, true);
        setBackColor(o, kPresets[i].colour);
        connect(o, &OptionButton::selected, this, [this, i] {
            if (!bolLoading) intSTATUS = std::int16_t(i);
        });
        onKeyPress(o, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    ckbUSECOLORS = addCheckBox(QStringLiteral("ckbUSECOLORS"),
                               {360, kOptionTop + kOptionStep * kStatusCount + 60, 2280, 285},
                               QStringLiteral("Use Colors"));
    cmdOK = addButton(QStringLiteral("cmdOK"), {360, 3360, 1080, 375}, QStringLiteral("&OK"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {1560, 3360, 1080, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        bolGoForIt = true;
        intUSESTATUSCOLORS = std::int16_t(ckbUSECOLORS->value());
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        bolGoForIt = false;
        unload();
    });
}

void frmRGTRA05::Form_Load()
{
    bolGoForIt = false;
    // The value indexes the option array below, so 7 becomes 5 and -1 becomes 0 before it is used.
    if (intSTATUS > kStatusCount - 1) intSTATUS = kStatusCount - 1;
    if (intSTATUS < 0) intSTATUS = 0;
    // Presetting the option is not the user's choice.
    bolLoading = true;
    optStatus[intSTATUS]->setValue(true);
    bolLoading = false;
    // Only 1 ticks the box; every other value leaves it clear.
    ckbUSECOLORS->setValue(intUSESTATUSCOLORS == 1 ? 1 : 0);
}

namespace rt::rental {

QList<rt::kinds::DocumentStatus> agreementStatuses()
{
    // The constructor alone gives the options their captions and colours, so the chooser needs no
    // showing.
    frmRGTRA05 chooser;
    QList<rt::kinds::DocumentStatus> statuses;
    for (int i = 0; i < kStatusCount; ++i) {
        const auto* o = chooser.control<OptionButton>(QStringLiteral("optStatus"), i);
        statuses.append({o->caption(), backColor(o)});
    }
    return statuses;
}

}   // namespace rt::rental
