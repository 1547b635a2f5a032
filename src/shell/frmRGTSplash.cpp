#include "frmRGTSplash.h"

#include "platform/ui/icon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>

using namespace rt::ui;

frmRGTSplash::frmRGTSplash() : Form(QStringLiteral("frmRGTSplash"))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setClientSize(7380, 4245);
    setKeyPreview(true);
    // Strong focus lets the form itself take the keyboard by tab or click; it holds only a frame,
    // a picture and labels, with no input field for a key to go to.
    setFocusPolicy(Qt::StrongFocus);

    Frame1 = addFrame(QStringLiteral("Frame1"), {150, 60, 7080, 4050});
    setBackColor(Frame1, RGB(255, 255, 255));
    Image1 = addPicture(QStringLiteral("Image1"), {240, 360, 1800, 1800}, Frame1);
    setBackColor(Image1, RGB(0, 64, 128));
    // The picture is requested at the widget's real width in pixels, not the 1800 design units
    // used to place it, so it matches the control at whatever scale the form was laid out.
    Image1->setPixmap(programPicture(Image1->width()));

    lblCompanyProduct = addLabel(QStringLiteral("lblCompanyProduct"), {2280, 300, 3600, 435},
                                 QStringLiteral("Corvelle"), Frame1);
    rt::ui::setFont(lblCompanyProduct, QStringLiteral("Arial"), 18, true);
    lblProductName = addLabel(QStringLiteral("lblProductName"), {2280, 780, 3900, 735}, QStringLiteral("Rigtally"),
                              Frame1);
    rt::ui::setFont(lblProductName, QStringLiteral("Arial"), 32, true);
    setForeColor(lblProductName, RGB(0, 64, 128));
    lblTrademark = addLabel(QStringLiteral("lblTrademark"), {6180, 780, 480, 435}, QStringLiteral("\u2122"), Frame1);
    rt::ui::setFont(lblTrademark, QStringLiteral("Arial"), 14, true);
    // The sign follows the product name as it is drawn, its top level with the name's capitals.
    {
        // Both fonts must be set before this block, because it replaces the sign's designed
        // position with one measured from them. With a name ascent of 40 and capital height of 31,
        // the capitals start 9 pixels below the label's top; a sign with 18 and 14 starts 4 below
        // its own, so the sign is placed 5 pixels under the name label's top.
        const QFontMetrics name(lblProductName->font());
        const QFontMetrics sign(lblTrademark->font());
        const int after = lblProductName->x() + name.horizontalAdvance(lblProductName->caption()) + 1;
        const int top = lblProductName->y() + (name.ascent() - name.capHeight()) - (sign.ascent() - sign.capHeight());
        lblTrademark->move(after, top);
        lblTrademark->resize(sign.horizontalAdvance(lblTrademark->caption()) + 2, sign.height());
    }
    lblVersion = addLabel(QStringLiteral("lblVersion"), {2280, 1620, 3900, 315}, QString(), Frame1);
    rt::ui::setFont(lblVersion, QStringLiteral("Arial"), 10, true);
    lblCopyright = addLabel(QStringLiteral("lblCopyright"), {2280, 2040, 4560, 285}, QString(), Frame1);

    lblAttribution = addLabel(QStringLiteral("lblAttribution"), {240, 2700, 2160, 285},
                              QStringLiteral("An Application from the"), Frame1);
    lblMakerName = addLabel(QStringLiteral("lblMakerName"), {2400, 2700, 2700, 285},
                            QStringLiteral("Corvelle Software Group"), Frame1);
    rt::ui::setFont(lblMakerName, QStringLiteral("Arial"), 8.25, true);
    lblConnect = addLabel(QStringLiteral("lblConnect"), {5100, 2700, 300, 285}, QStringLiteral("of"), Frame1);
    lblMakerLocation = addLabel(QStringLiteral("lblMakerLocation"), {240, 3000, 6600, 285},
                                QStringLiteral("Portland, Oregon"), Frame1);
    lblTagline = addLabel(QStringLiteral("lblTagline"), {240, 3420, 6600, 285},
                          QStringLiteral("Project Administration Software for Contractors"), Frame1);
    rt::ui::setFont(lblTagline, QStringLiteral("Arial"), 8.25, false);

    // Clicks on the product texts close the splash; the trade-mark sign and the maker's name do not.
    for (Label* l : {lblCompanyProduct, lblProductName, lblVersion, lblCopyright, lblAttribution, lblMakerLocation,
                     lblTagline})
        connect(l, &Label::clicked, this, [this] { unload(); });
    connect(Image1, &PictureBox::clicked, this, [this] { unload(); });
    // The frame has no click signal connected here, so its mouse releases are picked up in
    // eventFilter().
    Frame1->installEventFilter(this);
}

void frmRGTSplash::Form_Load()
{
    lblCopyright->setCaption(QStringLiteral("Copyright \u00a9 Corvelle Software Group. All rights reserved."));
}

void frmRGTSplash::Form_KeyPress(int& keyAscii)
{
    // Zero is written back through the reference so that the caller finds no character left to
    // process.
    keyAscii = 0;
    unload();
}

bool frmRGTSplash::eventFilter(QObject* watched, QEvent* e)
{
    // The event type is tested before the cast, since only then is the event known to be a mouse
    // event. Returning true ends its handling, so the frame does not process a release after the
    // form was unloaded; everything else goes on to the base class.
    if (watched == Frame1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        unload();
        return true;
    }
    return Form::eventFilter(watched, e);
}
