#include "rental/frmRGTRATEXT02.h"

#include "rental/frmRGTRATEXT03.h"

#include "costs/jobs_p.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvnet.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kTable = QStringLiteral("RGTRAADDENDUM");

}  // namespace

frmRGTRATEXT02::frmRGTRATEXT02() : Form(QStringLiteral("frmRGTRATEXT02"))
{
    setCaption(QStringLiteral("Rental Agreement Addendum Text"));
    setClientSize(12015, 7800);
    setBackColor(this, rt::costs::kGrey);
    Label* title = addLabel(QStringLiteral("lblRANTITLE"), {150, 135, 1335, 255}, QStringLiteral("Title:"));
    Label* date = addLabel(QStringLiteral("lblRANFDATE"), {150, 540, 1335, 255}, QStringLiteral("Start Date:"));
    for (Label* l : {title, date}) l->setTextAlign(vbRightJustify);
    txtRANTITLE = addTextBox(QStringLiteral("txtRANTITLE"), {1560, 90, 6180, 330}, 34);
    txtRANFDATE = addTextBox(QStringLiteral("txtRANFDATE"), {1560, 495, 1275, 330}, 34);
    txtRANTEXT = addMemoBox(QStringLiteral("txtRANTEXT"), {225, 915, 11565, 5880});
    for (QWidget* w : std::initializer_list<QWidget*>{txtRANTITLE, txtRANFDATE}) {
        QFont f(QStringLiteral("Arial"), 9);
        w->setFont(f);
    }
    txtRANTEXT->setFont(QFont(QStringLiteral("Arial"), 8));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {225, 6915, 5400, 780});
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {6240, 7050, 1095, 375}, QStringLiteral("&Update"));
    cmdSaveAndExit = addButton(QStringLiteral("cmdSaveAndExit"), {7440, 7050, 1455, 375}, QStringLiteral("&Save and Exit"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {9000, 7050, 1455, 375}, QStringLiteral("&Print Preview"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {10560, 7050, 1095, 375}, QStringLiteral("&Cancel"));
    setTabOrder({cmdCancel, txtRANTITLE, txtRANFDATE, txtRANTEXT, cmdUpdateStay, cmdSaveAndExit, cmdPrint});
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    for (TextBox* box : {txtRANTITLE, txtRANFDATE}) {
        onGotFocus(box, [this, box] { AllowFieldEntry(box); });
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        connect(box, &QLineEdit::textChanged, this, [this] { bolChanged = bolChanged || bolLoaded; });
    }
    onLostFocus(txtRANTITLE, [this] { CheckRANTITLE(); });
    onLostFocus(txtRANFDATE, [this] { CheckRANFDATE(); });
    onGotFocus(txtRANTEXT, [this] {
        AllowFieldEntry(txtRANTEXT);
        bolFirstKey = true;
        setKeyPreview(false);
    });
    onLostFocus(txtRANTEXT, [this] { setKeyPreview(true); });
    // Enter as the first key moves on; later ones start a new line.
    onKeyPress(txtRANTEXT, [this](int& keyAscii) {
        if (bolFirstKey) keyAscii = qvFilterKey(keyAscii, false, false);
        bolFirstKey = false;
    });
    connect(txtRANTEXT, &MemoBox::changed, this, [this] { bolChanged = bolChanged || bolLoaded; });

    connect(cmdUpdateStay, &QPushButton::clicked, this, &frmRGTRATEXT02::cmdUpdateStay_Click);
    connect(cmdSaveAndExit, &QPushButton::clicked, this, &frmRGTRATEXT02::cmdSaveAndExit_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRGTRATEXT02::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTRATEXT02::cmdCancel_Click);
}

void frmRGTRATEXT02::Form_Load()
{
    bwErrorBox1->setVisible(false);
    lngNormalColor = backColor(txtRANTITLE);
    if (strUpdateMode == QLatin1String("E") || strUpdateMode == QLatin1String("D")) lngLockTag = lngRANTAG;
    try {
        wksRGT = rt::db::Workspace::create(QStringLiteral("wksRGT"));
        dbRGT = wksRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        rsRGTRAADDENDUM = dbRGT.openRecordset(kTable);

        struct ModeLook {
            const char* mode;
            const char* caption;
            const char* save;     // null: hidden
            const char* cancel;
            bool edits;
        };
        static const ModeLook looks[] = {{"A", "Add", "&Save and Exit", "&Cancel", true},
                                         {"E", "Edit", "&Save and Exit", "&Cancel", true},
                                         {"D", "Delete", "&Delete", "&Cancel", false},
                                         {"V", "View", nullptr, "E&xit", false}};
        for (const ModeLook& l : looks) {
            if (strUpdateMode != QLatin1String(l.mode)) continue;
            setCaption(QStringLiteral("Rental Agreement Addendum Text - ") + QString::fromLatin1(l.caption));
            cmdSaveAndExit->setVisible(l.save != nullptr);
            if (l.save) cmdSaveAndExit->setCaption(QString::fromLatin1(l.save));
            cmdCancel->setCaption(QString::fromLatin1(l.cancel));
            bolChangesAllowed = l.edits;
        }
        cmdUpdateStay->setVisible(bolChangesAllowed);
        cmdPrint->setVisible(bolChangesAllowed);
        // Adding and editing start in the title; Cancel then comes last in the tab order.
        if (bolChangesAllowed)
            setTabOrder({txtRANTITLE, txtRANFDATE, txtRANTEXT, cmdUpdateStay, cmdSaveAndExit, cmdPrint, cmdCancel});

        if (strUpdateMode == QLatin1String("A")) {
            txtRANTITLE->setText(QString(txtRANTITLE->maxLength(), u' '));
            txtRANFDATE->setText(QString(txtRANFDATE->maxLength(), u' '));
            txtRANTEXT->setText(QString());
        } else {
            rsRGTRAADDENDUM.setBookmark(strRATEXTBookmark);
            lngRANTAG = qvNullCheck(rsRGTRAADDENDUM[QStringLiteral("RANTAG")]).toLong();
            txtRANTITLE->setText(qvNullCheck(rsRGTRAADDENDUM[QStringLiteral("RANTITLE")]).toString());
            txtRANFDATE->setText(qvNullCheck(rsRGTRAADDENDUM[QStringLiteral("RANFDATE")]).toString());
            const QString body = qvNullCheck(rsRGTRAADDENDUM[QStringLiteral("RANTEXT")]).toString();
            txtRANTEXT->setText(body == QLatin1String(" ") ? QString() : body);
        }
        bolLoaded = true;
        bolChanged = false;
        if (bolChangesAllowed)
            txtRANTITLE->setFocus();
        else
            cmdCancel->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRATEXT02::AllowFieldEntry(QWidget* box)
{
    if (!bolLoaded) return;
    if (bolChangesAllowed) {
        if (box != txtRANTEXT) qvSelectAll(box);
        return;
    }
    MsgBox(QStringLiteral("Changes Not Allowed When Viewing."), vbInformation, QStringLiteral("Changes Not Allowed"));
    cmdCancel->setFocus();
}

void frmRGTRATEXT02::CheckRANTITLE()
{
    if (!txtRANTITLE->isVisible() || !bolLoaded) return;
    if (qvIsBlank(txtRANTITLE->text()))
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtRANTITLE, kTitle,
                         QStringLiteral("Addendum Text Title is Empty."));
    else
        qvClearFieldError(bwErrorBox1, lngNormalColor, txtRANTITLE, kTitle);
}

void frmRGTRATEXT02::CheckRANFDATE()
{
    if (!txtRANFDATE->isVisible() || !bolLoaded) return;
    strFDATE = strLDATE = QString(10, u' ');
    if (qvIsNotBlank(txtRANFDATE->text())) {
        const QString display = qvFormatDate(txtRANFDATE->text(), 0, 0);
        if (qvIsBlank(display)) {
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtRANFDATE, kDate, QStringLiteral("Invalid Date."));
            return;
        }
        strFDATE = display;
        strLDATE = qvMakeDateKey(display, 0, QString());
    }
    if (txtRANFDATE->text() != strFDATE) txtRANFDATE->setText(strFDATE);
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtRANFDATE, kDate);
}

bool frmRGTRATEXT02::SaveAddendum()
{
    rt::db::Recordset& rs = rsRGTRAADDENDUM;
    if (strUpdateMode == QLatin1String("D")) {
        if (MsgBox(QStringLiteral("OK to Delete?"), vbOKCancel | vbQuestion, QStringLiteral("Confirm Delete.")) != vbOK)
            return false;
        rs.setBookmark(strRATEXTBookmark);
        rs.remove();
        lngRANTAG = -1;
        return true;
    }
    CheckRANTITLE();
    CheckRANFDATE();
    if (bwErrorBox1->HasErrors()) {
        MsgBox(QStringLiteral("Errors Detected: ") + kCRLF + kCRLF + bwErrorBox1->ErrorList(), vbCritical,
               QStringLiteral("Cannot Update"));
        (bwErrorBox1->ErrorField() == kDate ? txtRANFDATE : txtRANTITLE)->setFocus();
        return false;
    }
    const bool adding = strUpdateMode == QLatin1String("A");
    if (adding) {
        // No tag, no row: the counter has said why, and the text stays in the window.
        const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("RANTAG"), QStringLiteral("CVLRGT"),
                                             QStringLiteral("RGTTAGS"), 0);
        if (tag == 0) return false;
        lngRANTAG = tag;
        rs.addNew();
    } else {
        rs.setBookmark(strRATEXTBookmark);
        rs.edit();
    }
    try {
        rs[QStringLiteral("RANTAG")].setValue(Value::longValue(lngRANTAG));
        rs[QStringLiteral("RANTITLE")].setValue(txtRANTITLE->text());
        rs[QStringLiteral("RANTEXT")].setValue(txtRANTEXT->text());
        rs[QStringLiteral("RANFDATE")].setValue(strFDATE);
        rs[QStringLiteral("RANLDATE")].setValue(strLDATE);
        rs.update();
    } catch (const Error&) {
        rs.cancelUpdate();
        throw;
    }
    if (adding) {
        strRATEXTBookmark = rs.lastModified();
        strUpdateMode = QStringLiteral("E");
        cvlSetAddInfo(rs, strRATEXTBookmark, strUSERNAME);
    } else {
        cvlSetEditInfo(rs, strRATEXTBookmark, strUSERNAME);
    }
    bolChanged = false;
    return true;
}

void frmRGTRATEXT02::cmdUpdateStay_Click()
{
    if (SaveAddendum()) txtRANTEXT->setFocus();
}

void frmRGTRATEXT02::cmdSaveAndExit_Click()
{
    const bool deleting = strUpdateMode == QLatin1String("D");
    if (SaveAddendum() || deleting) {
        bolChanged = false;
        unload();
    }
}

void frmRGTRATEXT02::cmdPrint_Click()
{
    if (bolChanged) {
        if (MsgBox(QStringLiteral("OK to Save Changes Before Print Preview?"), vbYesNo | vbQuestion,
                   QStringLiteral("Confirm Save Changes.")) != vbYes)
            return;
        if (!SaveAddendum()) return;
    }
    if (qvIsBlank(strRATEXTBookmark)) return;   // a new text not stored yet
    frmRGTRATEXT03 preview;
    preview.strDATAPATH = strDATAPATH;
    preview.strRATEXTBookmark = strRATEXTBookmark;
    preview.showModal();
}

bool frmRGTRATEXT02::MayAbandon()
{
    if (!bolChanged) return true;
    if (MsgBox(QStringLiteral("OK to Exit and Abandon Any Changes?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirm Cancel.")) == vbYes)
        return true;
    txtRANTITLE->setFocus();
    return false;
}

void frmRGTRATEXT02::cmdCancel_Click()
{
    if (!MayAbandon()) return;
    bolAbandonAsked = true;
    unload();
}

void frmRGTRATEXT02::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Closing by the frame asks as Cancel does, so typed text is not lost unasked.
    if (unloadMode == vbFormControlMenu && !bolAbandonAsked && !MayAbandon()) cancel = 1;
}

void frmRGTRATEXT02::Form_Unload(int& cancel)
{
    (void)cancel;
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRANTAG);
    rsRGTRAADDENDUM = rt::db::Recordset();
    if (bolLoaded) {
        dbRGT.close();
        wksRGT.close();
    }
    if (lngLockTag != 0) qvUnlockRecord(lngLockTag, kTable, strDATAPATH);
}
