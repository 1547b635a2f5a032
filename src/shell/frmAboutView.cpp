#include "frmAboutView.h"

#include "core/qvformat.h"
#include "platform/ui/icon.h"
#include "platform/ui/seams.h"

using namespace rt::ui;

namespace {
const QString kDefaultCopyRight = QStringLiteral("Copyright \u00a9 Corvelle Software Group. All rights reserved.");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
}   // namespace

frmAboutView::frmAboutView() : Form(QStringLiteral("frmAboutView"))
{
    setCaption(QStringLiteral("About "));
    setClientSize(6540, 4260);

    Image1 = addPicture(QStringLiteral("Image1"), {240, 240, 720, 720});
    setBackColor(Image1, RGB(0, 64, 128));
    // The picture is made for the width of the box, so the box must be placed first.
    Image1->setPixmap(programPicture(Image1->width()));
    lblCorvelle = addLabel(QStringLiteral("lblCorvelle"), {1200, 240, 3000, 375}, QStringLiteral("Corvelle\u00ae"));
    rt::ui::setFont(lblCorvelle, QStringLiteral("Arial"), 12, true);
    lblModuleName = addLabel(QStringLiteral("lblModuleName"), {1200, 660, 5040, 480});
    rt::ui::setFont(lblModuleName, QStringLiteral("Arial"), 16, true);
    lblVersionNumber = addLabel(QStringLiteral("lblVersionNumber"), {1200, 1200, 5040, 285});
    lblCRNotice = addLabel(QStringLiteral("lblCRNotice"), {1200, 1560, 5040, 285});
    lblViewerCredit = addLabel(QStringLiteral("lblViewerCredit"), {1200, 1920, 5040, 285},
                               QStringLiteral("Reports are previewed and printed with the Qt print system."));
    lblMakerName = addLabel(QStringLiteral("lblMakerName"), {1200, 2400, 5040, 285},
                            QStringLiteral("Corvelle Software Group"));
    rt::ui::setFont(lblMakerName, QStringLiteral("Arial"), 8.25, true);
    lblHyperLink = addLabel(QStringLiteral("lblHyperLink"), {1200, 2700, 5040, 285}, QStringLiteral("www.corvelle.com"));
    setForeColor(lblHyperLink, RGB(0, 0, 255));
    lblHyperLink->setCursor(Qt::PointingHandCursor);
    // The click handler opens the tag and not the caption, so a changed address has to be entered
    // in both places.
    setTag(lblHyperLink, QStringLiteral("http://www.corvelle.com"));

    cmdOK = addButton(QStringLiteral("cmdOK"), {4980, 3240, 1260, 375}, QStringLiteral("OK"));
    cmdSysInfo = addButton(QStringLiteral("cmdSysInfo"), {4980, 3720, 1260, 375}, QStringLiteral("&System Info..."));
    // One button takes the default, cancel and exit roles, since the other button does not close
    // the window.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    setExitButton(cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAboutView::StartSysInfo);
    connect(lblHyperLink, &Label::clicked, this, [this] { openUrl(tag(lblHyperLink)); });
}

void frmAboutView::Form_Load()
{
    // This waits for the load because strCopyRight is still empty while the constructor runs.
    lblCRNotice->setCaption(qvIsNotBlank(strCopyRight) ? strCopyRight : kDefaultCopyRight);
}

void frmAboutView::StartSysInfo()
{
    // The system-information tool belongs to another platform and cannot be found here.
    MsgBox(kUnavailable, vbOKOnly);
}
