/*
 * Lays out a fixed yellow window with a heading, two captioned value boxes, an explanation and an
 * OK button. The constructor leaves both value boxes empty, so the opener has to set their
 * captions before the modal show, as qvOK2Access does after load(). OK just unloads the window.
 */
#include "frmqvNETNoAccess.h"

#include "platform/ui/geometry.h"

using namespace rt::ui;

namespace {
}

frmqvNETNoAccess::frmqvNETNoAccess() : Form(QStringLiteral("frmqvNETNoAccess"))
{
    setCaption(QStringLiteral("Access Denied"));
    setClientSize(6480, 3480);
    setBackColor(this, kLightYellow);

    lblAccessDenied = addLabel(QStringLiteral("lblAccessDenied"), {120, 120, 6240, 495}, QStringLiteral("Access Denied"));
    lblAccessDenied->setTextAlign(vbCenter);
    rt::ui::setFont(lblAccessDenied, QStringLiteral("Arial"), 18, true);
    lblHUserName = addLabel(QStringLiteral("lblHUserName"), {120, 840, 1320, 285}, QStringLiteral("User Name: "));
    lblHUserName->setTextAlign(vbRightJustify);
    lblUSERNAME = addLabel(QStringLiteral("lblUSERNAME"), {1560, 810, 4800, 315});
    lblHProcess = addLabel(QStringLiteral("lblHProcess"), {120, 1260, 1320, 285}, QStringLiteral("Process: "));
    lblHProcess->setTextAlign(vbRightJustify);
    lblProcess = addLabel(QStringLiteral("lblProcess"), {1560, 1230, 4800, 315});
    // Each value box starts 30 units above its heading and is 30 taller, so the bottoms meet: 840
    // + 285 and 810 + 315 both give 1125.
    for (Label* value : {lblUSERNAME, lblProcess}) {
        value->setBorderStyle(1);
        setBackColor(value, kWhite);
    }
    lblExplain = addLabel(QStringLiteral("lblExplain"), {120, 1740, 6240, 855},
                          QStringLiteral("The above User is denied access to the above process.  For permission to "
                                         "access the above process contact your network administrator."));
    lblExplain->setTextAlign(vbCenter);
    lblExplain->setWordWrap(true);
    // Centred in the client width: 2640 + 1200 / 2 = 3240, half of 6480.
    cmdOK = addButton(QStringLiteral("cmdOK"), {2640, 2880, 1200, 375}, QStringLiteral("OK"));
    setExitButton(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
}
