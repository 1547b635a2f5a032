// Every window of the program at the program's fonts: no caption, label or button text is cut off,
// and message boxes show their titles whole.

#include "support/driver.h"

#include "core/frmCVLBMPSEL.h"
#include "core/frmCVLUpdateHistory.h"
#include "core/frmDBPSearch.h"
#include "core/frmqvCalenderBox.h"
#include "core/frmqvSelectFile.h"
#include "costs/frmBQYXREF01.h"
#include "costs/frmCVLCO01.h"
#include "costs/frmCVLCO02.h"
#include "costs/frmCVLCO03.h"
#include "costs/frmCVLJOB01.h"
#include "costs/frmCVLJOB02.h"
#include "costs/frmCVLJOB03.h"
#include "costs/frmCVLCRW01A.h"
#include "costs/frmCVLCRW01B.h"
#include "costs/frmCVLJOB04.h"
#include "costs/frmCVLLOC01.h"
#include "costs/frmCWLCCG01.h"
#include "costs/frmCWLCCG03.h"
#include "costs/frmCWLJC01.h"
#include "costs/frmPEAutoFill.h"
#include "costs/frmPEBrowse.h"
#include "costs/frmPEPassword.h"
#include "costs/frmPEReset.h"
#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "customers/frmBNWINVSEARCH1.h"
#include "customers/frmBNWINVSEARCH2.h"
#include "customers/frmRGTCUS1.h"
#include "customers/frmRGTCUS2.h"
#include "customers/frmRGTCUS3.h"
#include "customers/frmRGTSE01.h"
#include "repair/frmRGTROT01.h"
#include "repair/frmRGTTC01.h"
#include "repair/frmRGTCUSV01.h"
#include "repair/frmRGTROLBR01.h"
#include "repair/frmRGTROV01.h"
#include "equipment/frmRGTCC01.h"
#include "equipment/frmRGTCC02.h"
#include "equipment/frmRGTFT01.h"
#include "equipment/frmRGTRC01.h"
#include "equipment/frmRGTSC01.h"
#include "equipment/frmRGTSCD01.h"
#include "equipment/frmRGTSCD02.h"
#include "equipment/frmRGTEQSEL.h"
#include "equipment/frmRGTEQU01.h"
#include "equipment/frmRGTEQU02.h"
#include "equipment/frmRGTEQU03.h"
#include "equipment/frmRGTEQU04.h"
#include "rental/frmRGTCUSRR01.h"
#include "rental/frmRGTCUSRR02.h"
#include "rental/frmRGTCUSRR03.h"
#include "rental/frmRGTRR01.h"
#include "rental/frmRGTRR02.h"
#include "rental/frmRGTRA05.h"
#include "rental/frmRGTRR03.h"
#include "jobsite/frmCVLSYS.h"
#include "jobsite/frmDBPBrowse.h"
#include "jobsite/frmDBPSelect.h"
#include "jobsite/frmUtilRCD.h"
#include "jobsite/frmZYPSET.h"
#include "jobsite/frmZYPSelectProject.h"
#include "jobsite/frmZYPXREFAddCodes.h"
#include "net/frmNETSET.h"
#include "net/frmUSERSET.h"
#include "net/frmqvNETNoAccess.h"
#include "net/frmqvNETRLocked.h"
#include "platform/ui/controls.h"
#include "platform/ui/textfit.h"
#include "print/frmqvPrint.h"
#include "print/logprint.h"
#include "search/frmqvSearch.h"
#include "shell/frmAboutView.h"
#include "shell/frmRGTSplash.h"
#include "shell/notices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<rt::ui::Form>()>;

// Pairs a form class with the name printed for it. W must derive from rt::ui::Form and have a
// constructor that can be called with no arguments. Only the pointer to the name is kept, so pass
// a string literal or something else that outlives the table.
template <class W>
std::pair<const char*, Maker> window(const char* name)
{
    // Nothing is built here: the lambda makes the window when it is called, and the std::function
    // turns the unique_ptr<W> into a unique_ptr<Form>. That lets one table hold makers for many
    // classes.
    return {name, [] { return std::make_unique<W>(); }};
}

// Builds the windows of the table one after another and collects their clipped texts, so a single
// run reports them all instead of stopping at the first. A window is checked only if it has a row
// in the table; including its header is not enough.
TEST(TextFit, NoWindowCutsOffATextOfItsControls)
{
    // Declared before the windows, so it is set up before the first of them is made and destroyed
    // after the last is gone.
    rt::test::Driver d;
    // The class in angle brackets decides what is built, while the string only labels the report.
    // Change both together, or a failure is reported under another window's name.
    const std::vector<std::pair<const char*, Maker>> windows{
        window<frmCVLBMPSEL>("frmCVLBMPSEL"),
        window<frmCVLUpdateHistory>("frmCVLUpdateHistory"),
        window<frmDBPSearch>("frmDBPSearch"),
        window<frmqvCalenderBox>("frmqvCalenderBox"),
        window<frmqvSelectFile>("frmqvSelectFile"),
        window<frmCVLCO01>("frmCVLCO01"),
        window<frmCVLCO02>("frmCVLCO02"),
        window<frmCVLCO03>("frmCVLCO03"),
        window<frmCVLJOB01>("frmCVLJOB01"),
        window<frmCVLJOB02>("frmCVLJOB02"),
        window<frmCVLJOB03>("frmCVLJOB03"),
        window<frmCVLJOB04>("frmCVLJOB04"),
        window<frmCVLLOC01>("frmCVLLOC01"),
        window<frmCVLCRW01A>("frmCVLCRW01A"),
        window<frmCVLCRW01B>("frmCVLCRW01B"),
        window<frmCWLJC01>("frmCWLJC01"),
        window<frmCWLCCG01>("frmCWLCCG01"),
        window<frmCWLCCG03>("frmCWLCCG03"),
        window<frmBQYXREF01>("frmBQYXREF01"),
        window<frmPEAutoFill>("frmPEAutoFill"),
        window<frmPEBrowse>("frmPEBrowse"),
        window<frmPEPassword>("frmPEPassword"),
        window<frmPEReset>("frmPEReset"),
        window<frmRGTUTILETREF>("frmRGTUTILETREF"),
        window<frmUtilRPE>("frmUtilRPE"),
        window<frmCVLSYS>("frmCVLSYS"),
        window<frmDBPBrowse>("frmDBPBrowse"),
        window<frmDBPSelect>("frmDBPSelect"),
        window<frmUtilRCD>("frmUtilRCD"),
        window<frmZYPSET>("frmZYPSET"),
        window<frmZYPSelectProject>("frmZYPSelectProject"),
        window<frmZYPXREFAddCodes>("frmZYPXREFAddCodes"),
        window<frmNETSET>("frmNETSET"),
        window<frmUSERSET>("frmUSERSET"),
        window<frmqvNETNoAccess>("frmqvNETNoAccess"),
        window<frmqvNETRLocked>("frmqvNETRLocked"),
        window<frmqvPrint>("frmqvPrint"),
        window<frmCVLPRINTACT>("frmCVLPRINTACT"),
        window<frmCVLERRLOG02>("frmCVLERRLOG02"),
        window<frmqvSearch>("frmqvSearch"),
        window<frmAboutView>("frmAboutView"),
        window<frmRGTSplash>("frmRGTSplash"),
        window<frmCVLWarning>("frmCVLWarning"),
        window<frmCVLShutdown>("frmCVLShutdown"),
        window<frmRGTEQU01>("frmRGTEQU01"),
        window<frmRGTEQU02>("frmRGTEQU02"),
        window<frmRGTEQU03>("frmRGTEQU03"),
        window<frmRGTEQU04>("frmRGTEQU04"),
        window<frmRGTEQSEL>("frmRGTEQSEL"),
        window<frmRGTRR01>("frmRGTRR01"),
        window<frmRGTCUSRR01>("frmRGTCUSRR01"),
        window<frmRGTRR02>("frmRGTRR02"),
        window<frmRGTCUSRR02>("frmRGTCUSRR02"),
        window<frmRGTRR03>("frmRGTRR03"),
        window<frmRGTCUSRR03>("frmRGTCUSRR03"),
        window<frmRGTRA05>("frmRGTRA05"),
        window<frmRGTCUS1>("frmRGTCUS1"),
        window<frmRGTCUS2>("frmRGTCUS2"),
        window<frmRGTCUS3>("frmRGTCUS3"),
        window<frmRGTSE01>("frmRGTSE01"),
        window<frmBNWINVSEARCH1>("frmBNWINVSEARCH1"),
        window<frmRGTROT01>("frmRGTROT01"),
        window<frmRGTTC01>("frmRGTTC01"),
        window<frmRGTROLBR01>("frmRGTROLBR01"),
        window<frmRGTCUSV01>("frmRGTCUSV01"),
        window<frmRGTROV01>("frmRGTROV01"),
        window<frmBNWINVSEARCH2>("frmBNWINVSEARCH2"),
        window<frmRGTCC01>("frmRGTCC01"),
        window<frmRGTCC02>("frmRGTCC02"),
        window<frmRGTFT01>("frmRGTFT01"),
        window<frmRGTRC01>("frmRGTRC01"),
        window<frmRGTSC01>("frmRGTSC01"),
        window<frmRGTSCD01>("frmRGTSCD01"),
        window<frmRGTSCD02>("frmRGTSCD02"),
    };
    QStringList clipped;
    for (const auto& [name, make] : windows) {
        // Owned by the loop body, so each window is destroyed before the next one is made.
        std::unique_ptr<rt::ui::Form> w = make();
        w->ensurePolished();   // its fonts and style as shown, without running its window events
        // An entry of clippedControls already holds the control's name and its text. A control
        // cmdNarrow with the text Unbelievably in frmPEBrowse would be listed as
        // "frmPEBrowse.cmdNarrow: Unbelievably".
        for (const QString& c : rt::ui::clippedControls(w.get())) clipped << QString::fromLatin1(name) + "." + c;
    }
    EXPECT_TRUE(clipped.isEmpty()) << "Texts cut off:\n"
                                   << clipped.join(QLatin1Char('\n')).toStdString();
}

// Draws the icons of the six strip buttons to images in both windows and compares them pixel by
// pixel, then counts dark pixels to show that the arrows are filled and not mere outlines. Both
// windows must keep the same object names for these buttons.
TEST(StripPictures, TheListAndSearchStripsShowTheSameSolidDarkArrows)
{
    rt::test::Driver d;
    // Neither window is shown, so the icons must already be in place once the constructors have
    // run.
    frmDBPBrowse list;
    frmqvSearch search;
    for (const char* name : {"cmdQVBHOME", "cmdQVBPGUP", "cmdQVBUPARROW", "cmdQVBDNARROW", "cmdQVBPGDN", "cmdQVBEND"}) {
        auto* a = list.control<QPushButton>(QString::fromLatin1(name));
        auto* b = search.control<QPushButton>(QString::fromLatin1(name));
        // Ends the whole test if either button is not found, because the lines below dereference
        // both pointers.
        ASSERT_TRUE(a && b) << name;
        // Each icon is drawn at its own button's icon size. Images of different sizes never
        // compare equal, so a differing icon size fails the comparison as well.
        const QImage pa = a->icon().pixmap(a->iconSize()).toImage();
        const QImage pb = b->icon().pixmap(b->iconSize()).toImage();
        EXPECT_EQ(pa, pb) << name;
        // Solid: the middle column is filled with the button's text colour.
        int dark = 0;
        // Walks down the column at half the width. The alpha limit leaves out the faint pixels of
        // smoothed edges. Going through QColor drops the pixel's alpha, so a nearly opaque pixel
        // can still equal the palette's opaque colour.
        for (int y = 0; y < pa.height(); ++y)
            if (qAlpha(pa.pixel(pa.width() / 2, y)) > 200 &&
                QColor(pa.pixel(pa.width() / 2, y)).rgb() == a->palette().color(QPalette::ButtonText).rgb())
                ++dark;
        // Integer division: an image 15 pixels high needs at least 7 dark rows.
        EXPECT_GE(dark, pa.height() / 2) << name;
    }
}

TEST(TextFit, ACaptionTooWideForItsButtonWrapsAndStillShowsWhole)
{
    rt::test::Driver d;
    QWidget host;
    rt::ui::CommandButton b(&host);
    // 15 twips to the pixel: 2640 / 15 = 176 and 420 / 15 = 28. The size has to be set before the
    // room for the text is measured.
    b.setGeometry(0, 0, 176, 28);   // 2640 x 420 twips
    b.setCaption(QStringLiteral("Select &Project Code and Job Site Type"));
    const rt::ui::FittedText fit = rt::ui::fitText(b.caption(), b.font(), rt::ui::buttonTextRoom(&b));
    EXPECT_TRUE(fit.fits);
    // Proves that the caption really was too wide for one line; without a break the test would say
    // nothing about wrapping.
    EXPECT_TRUE(fit.text.contains(QLatin1Char('\n')));
    // Turning each break back into a space must give the caption again, so a break may only
    // replace a space. A word split in two would gain a space here and fail.
    EXPECT_EQ(QString(fit.text).replace(QLatin1Char('\n'), QLatin1Char(' ')), b.caption());
    EXPECT_TRUE(rt::ui::clippedControls(&host).isEmpty());

    // A word that no size fits is named.
    b.setObjectName(QStringLiteral("cmdNarrow"));
    // The same button is made narrower and given a single word, so there is no space at which
    // wrapping could help.
    b.setGeometry(0, 0, 30, 28);
    b.setCaption(QStringLiteral("Unbelievably"));
    // Compares the whole list: exactly one entry, made of the object name, a colon, a space and
    // the caption.
    EXPECT_EQ(rt::ui::clippedControls(&host), QStringList{QStringLiteral("cmdNarrow: Unbelievably")});
}

// Measures the title in bold and requires the shown box to be wider than that by a margin.
TEST(TextFit, AMessageBoxIsWideEnoughForItsTitle)
{
    rt::test::Driver d;
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Cannot Update Record"));
    // Kept short so that the message itself cannot make the box wide enough; the width has to come
    // from the title.
    box.setText(QStringLiteral("OK"));
    rt::ui::fitTitle(box);
    // A message box works out its size when it is shown, so its width is read only afterwards.
    // show() returns at once, where exec() would wait for an answer.
    box.show();
    QApplication::processEvents();
    // A copy, so making it bold leaves the application's font as it was.
    QFont f = QApplication::font();
    f.setBold(true);
    // A title 150 pixels wide would need a box of at least 250.
    EXPECT_GE(box.width(), QFontMetrics(f).horizontalAdvance(box.windowTitle()) + 100);
    box.hide();
}

}   // namespace
