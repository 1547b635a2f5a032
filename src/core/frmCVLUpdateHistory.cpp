/*
 * Builds a fixed window of two frames, one for a record's creation and one for its last change,
 * each laid out by the same helper. The constructor leaves the value labels blank; the code that
 * opens the window writes them through the public pointers. Exit unloads the window.
 */
#include "core/frmCVLUpdateHistory.h"

using rt::ui::Tw;

frmCVLUpdateHistory::frmCVLUpdateHistory() : Form(QStringLiteral("frmCVLUpdateHistory"))
{
    setCaption(QStringLiteral("Record Update History"));
    setClientSize(5040, 3900);

    // Three heading and value label pairs in a frame: name, date, time.
    const auto fill = [this](rt::ui::Frame* frame, const QString& prefix, rt::ui::Label*& name,
                             rt::ui::Label*& date, rt::ui::Label*& time) {
        const char* headings[] = {"User Name:", "Date:", "Time:"};
        const char* parts[] = {"NAME", "DATE", "TIME"};
        // Addresses of the caller's label pointers, so that the loop can set the form's members;
        // their order must match headings and parts.
        rt::ui::Label** values[] = {&name, &date, &time};
        for (int i = 0; i < 3; ++i) {
            // Rows stand 360 apart: the third starts at 300 + 720 = 1020 and ends at 1305, inside
            // the frame's height of 1440.
            const int top = 300 + 360 * i;
            addLabel(QStringLiteral("lblH") + prefix + QLatin1String(parts[i]), Tw{120, top, 1200, 285},
                     QLatin1String(headings[i]), frame)
                ->setTextAlign(rt::ui::vbRightJustify);
            rt::ui::Label* value =
                addLabel(QStringLiteral("lbl") + prefix + QLatin1String(parts[i]), Tw{1440, top, 3240, 285},
                         QString(), frame);
            value->setBorderStyle(1);
            *values[i] = value;
        }
    };

    Frame1 = addFrame(QStringLiteral("Frame1"), Tw{120, 120, 4800, 1440}, QStringLiteral("When This Record was Created"));
    fill(Frame1, QStringLiteral("ADD"), lblADDNAME, lblADDDATE, lblADDTIME);
    Frame2 = addFrame(QStringLiteral("Frame2"), Tw{120, 1680, 4800, 1440},
                      QStringLiteral("When This Record was Last Updated"));
    fill(Frame2, QStringLiteral("EDIT"), lblEDITNAME, lblEDITDATE, lblEDITTIME);

    cmdExit = addButton(QStringLiteral("cmdExit"), Tw{3720, 3300, 1200, 420}, QStringLiteral("E&xit"));
    setExitButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}
