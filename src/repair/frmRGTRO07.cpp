/*
 * Keeps the one table of status names and colours and builds the dialog that picks from it. The
 * array position serves as button number, as the argument of the static look-ups and as intSTATUS,
 * so the values need no translation. The constructor creates the controls, Form_Load copies the
 * opener's values into them when the window is shown, and the click handlers write the choice back
 * into the public members before unload() hands control back.
 */
#include "repair/frmRGTRO07.h"

#include "core/qvkeys.h"
#include "platform/ui/keys.h"

using namespace rt::ui;

namespace {

struct Status {
    const char* name;
    int colour;
};
// Order matters: "Uninvoiced" is 2 for the look-ups, the buttons and intSTATUS alike, so moving an
// entry changes what an index kept elsewhere means.
const Status kStatuses[frmRGTRO07::kStatusCount] = {
    {"Open", RGB(255, 255, 128)},   {"Pending", RGB(255, 192, 128)}, {"Uninvoiced", RGB(255, 128, 128)},
    {"Closed", RGB(128, 255, 128)}, {"Voided", RGB(128, 128, 255)},  {"On Order", RGB(255, 128, 255)}};

}   // namespace

QString frmRGTRO07::statusName(int index)
{
    return index >= 0 && index < kStatusCount ? QString::fromLatin1(kStatuses[index].name) : QString();
}

int frmRGTRO07::statusColour(int index)
{
    return index >= 0 && index < kStatusCount ? kStatuses[index].colour : kWhite;
}

// Case and spaces count: "On Order" gives 5, "on order" gives -1.
int frmRGTRO07::statusIndex(const QString& text)
{
    for (int i = 0; i < kStatusCount; ++i)
        if (text == QLatin1String(kStatuses[i].name)) return i;
    return -1;
}

frmRGTRO07::frmRGTRO07() : Form(QStringLiteral("frmRGTRO07"))
{
    setCaption(QStringLiteral("R/O Status"));
    setClientSize(3300, 3000);
    cmdOK = addButton(QStringLiteral("cmdOK"), {2160, 240, 975, 375}, QStringLiteral("&OK"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {2160, 720, 975, 375}, QStringLiteral("&Cancel"));
    QList<QWidget*> order{cmdOK, cmdCancel};
    for (int i = 0; i < kStatusCount; ++i) {
        OptionButton* o = addOption(QStringLiteral("optStatus_%1").arg(i), {240, 240 + 360 * i, 1695, 300},
                                    statusName(i));
        setBackColor(o, statusColour(i));
        optStatus[size_t(i)] = o;
        order << o;
        // intSTATUS follows the selection at once, before OK, so after Cancel it can differ from
        // what the opener set; bolGoForIt has to be tested first. intUSESTATUSCOLORS is written
        // back on OK.
        connect(o, &OptionButton::selected, this, [this] {
            if (bolLoading) return;
            for (int k = 0; k < kStatusCount; ++k)
                if (optStatus[size_t(k)]->value()) {
                    intSTATUS = std::int16_t(k);
                    break;
                }
        });
        onKeyPress(o, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    ckbUSECOLORS = addCheckBox(QStringLiteral("ckbUSECOLORS"), {240, 2520, 1695, 300}, QStringLiteral("Use Colors"));
    order << ckbUSECOLORS;
    for (int k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        bolGoForIt = true;
        intUSESTATUSCOLORS = ckbUSECOLORS->value() == 1 ? 1 : 0;
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        bolGoForIt = false;
        unload();
    });
}

void frmRGTRO07::Form_Load()
{
    bolLoading = true;
    bolGoForIt = false;   // a close by the frame is a Cancel
    // An intSTATUS outside 0 to 5 selects no button here and keeps its value until the user picks
    // one.
    if (intSTATUS >= 0 && intSTATUS < kStatusCount) optStatus[size_t(intSTATUS)]->setValue(true);
    ckbUSECOLORS->setValue(intUSESTATUSCOLORS == 1 ? 1 : 0);
    bolLoading = false;
}
