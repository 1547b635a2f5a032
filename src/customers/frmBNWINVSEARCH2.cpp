/*
 * Lets the user type or look up a series code and, in the wider mode, a subcategory under it, and
 * keeps the record tags of what was accepted. Leaving a box runs its Check method, which seeks the
 * code and either accepts it or parks an error in pending_; a "?" or the "=" button runs its
 * Lookup method instead. Both paths for the series end in acceptSeries, which drops a subcategory
 * chosen under another series. The lngLast and strLast members remember the accepted state, so
 * that a cancelled lookup can restore it. Next repeats both checks, series first, because the
 * subcategory is sought under the series tag.
 */
#include "customers/frmBNWINVSEARCH2.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

namespace {

// Shown as the name when a tag or code has no row.
const QString kUnknownName = QString(30, u'?');

// The code as the tables hold it: without surrounding blanks, padded or cut to its width, upper case.
QString codeOf(const QString& text, int width)
{
    // For width 3, " ab" becomes "AB " and "abcd" becomes "ABC". The seeks compare with the stored
    // code, so the padding matters as much as the case.
    return text.trimmed().leftJustified(width, u' ', true).toUpper();
}

}   // namespace

frmBNWINVSEARCH2::frmBNWINVSEARCH2() : Form(QStringLiteral("frmBNWINVSEARCH2"))
{
    setCaption(QStringLiteral("Select Series/Subcategory Codes"));
    setClientSize(6600, 2700);
    lblHSERIESCODE = addLabel(QStringLiteral("lblHSERIESCODE"), {120, 270, 1200, 255}, QStringLiteral("Series Code:"));
    txtSERIESCODE = addTextBox(QStringLiteral("txtSERIESCODE"), {1380, 240, 600, 285}, 3);
    cmdSCSearch = addButton(QStringLiteral("cmdSCSearch"), {2040, 240, 285, 285}, QStringLiteral("="));
    lblSERIESNAME = addLabel(QStringLiteral("lblSERIESNAME"), {2400, 240, 4080, 285});
    lblHSUBCATCODE = addLabel(QStringLiteral("lblHSUBCATCODE"), {120, 630, 1200, 255}, QStringLiteral("Subcategory:"));
    txtSUBCATCODE = addTextBox(QStringLiteral("txtSUBCATCODE"), {1380, 600, 600, 285}, 4);
    cmdSUBCATSearch = addButton(QStringLiteral("cmdSUBCATSearch"), {2040, 600, 285, 285}, QStringLiteral("="));
    lblSUBCATNAME = addLabel(QStringLiteral("lblSUBCATNAME"), {2400, 600, 4080, 285});
    for (Label* l : {lblHSERIESCODE, lblHSUBCATCODE}) l->setTextAlign(vbRightJustify);
    for (Label* l : {lblSERIESNAME, lblSUBCATNAME}) l->setBorderStyle(1);
    for (CommandButton* b : {cmdSCSearch, cmdSUBCATSearch}) {
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
        setTabStop(b, false);
    }
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 1020, 4200, 1020});
    cmdNext = addButton(QStringLiteral("cmdNext"), {4560, 2160, 900, 375}, QStringLiteral("&Next"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5580, 2160, 900, 375}, QStringLiteral("&Cancel"));
    setTabOrder({txtSERIESCODE, txtSUBCATCODE, cmdNext, cmdCancel});

    // Holds a failed check until it is shown. The field numbers used here, in addField and in the
    // error box must be the same, as fieldControl turns them back into the box to mark.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    checks_ = new FieldChecks(*this);
    // The handler returns true even for a code that failed: the failure is carried by pending_,
    // not by the return value.
    checks_->addField(txtSERIESCODE, kSERIES, [this] {
        CheckSERIESCODE();
        return true;
    });
    checks_->addField(txtSUBCATCODE, kSUBCAT, [this] {
        CheckSUBCATCODE();
        return true;
    });
    // The error is shown only once the focus has arrived in a box, and the text is then selected
    // so that typing replaces it.
    checks_->setAfterEnter([this](QWidget* box) {
        pending_->ShowPendingError();
        qvSelectAll(box);
    });
    checks_->setUpdateButton(cmdNext);
    // Keeps the checks from running before the load has opened the recordsets they seek in.
    checks_->setActive([this] { return bolLoaded; });
    for (TextBox* box : {txtSERIESCODE, txtSUBCATCODE}) {
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        // Runs at every change of the text, also one made by the program. bolSearchOn tells the
        // two apart, which is why code that sets a box goes through putBack or runs while the flag
        // is off.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            if (!qvIsSearchRequest(text, bolSearchOn)) return;
            if (box == txtSERIESCODE)
                LookupSERIESCODE();
            else
                LookupSUBCATCODE();
        });
    }
    connect(cmdSCSearch, &QPushButton::clicked, this, &frmBNWINVSEARCH2::LookupSERIESCODE);
    connect(cmdSUBCATSearch, &QPushButton::clicked, this, &frmBNWINVSEARCH2::LookupSUBCATCODE);
    connect(cmdNext, &QPushButton::clicked, this, &frmBNWINVSEARCH2::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBNWINVSEARCH2::cmdCancel_Click);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
}

frmBNWINVSEARCH2::~frmBNWINVSEARCH2() = default;

QWidget* frmBNWINVSEARCH2::fieldControl(int number) const
{
    return number == kSERIES ? txtSERIESCODE : number == kSUBCAT ? txtSUBCATCODE
                                                                 : nullptr;
}

void frmBNWINVSEARCH2::putBack(TextBox* box, const QString& text)
{
    // The earlier state is restored rather than true, so a call made while searching is off does
    // not turn it on.
    const bool on = bolSearchOn;
    bolSearchOn = false;
    box->setText(text);
    bolSearchOn = on;
}

void frmBNWINVSEARCH2::Form_Load()
{
    bolLoaded = false;
    // Off while the boxes are filled below, so that no text set here can open a lookup window.
    bolSearchOn = false;
    bolGoForIt = false;
    try {
        wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
        dbBNW = wksBNW.openDatabase(strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
        rsSERIESCODES = dbBNW.openRecordset(QStringLiteral("SERIESCODES"));
        rsSUBCATEGORIES = dbBNW.openRecordset(QStringLiteral("SUBCATEGORIES"));
        bwErrorBox1->setVisible(false);
        // Read before any error has coloured the box; the checks use it to restore the normal
        // look.
        lngNormalColor = backColor(txtSERIESCODE);
        lngLastSERIESTAG = lngSERIESTAG;
        lngLastSUBCATTAG = lngSUBCATTAG;
        // Blank boxes are the starting state; the presets below overwrite them only where a row is
        // found.
        txtSERIESCODE->setText(QString(3, u' '));
        txtSUBCATCODE->setText(QString(4, u' '));
        strLastSERIESCODE = QString(3, u' ');
        strLastSUBCATCODE = QString(4, u' ');
        if (lngSERIESTAG != 0) {
            rsSERIESCODES.setIndex(QStringLiteral("SERIESTAG"));
            rsSERIESCODES.seek(QStringLiteral("="), {Value::longValue(lngSERIESTAG)});
            // The preset series no longer exists: its name shows question marks and the preset
            // subcategory is not looked up at all.
            if (rsSERIESCODES.noMatch()) {
                txtSERIESCODE->setText(QStringLiteral("  "));
                txtSUBCATCODE->setText(QString(4, u' '));
                strLastSERIESCODE = QStringLiteral("  ");
                lblSERIESNAME->setCaption(kUnknownName);
                lblSUBCATNAME->setCaption(QStringLiteral(" "));
            } else {
                strLastSERIESCODE = qvNullCheck(rsSERIESCODES[QStringLiteral("SERIESCODE")]).toString();
                txtSERIESCODE->setText(strLastSERIESCODE);
                lblSERIESNAME->setCaption(qvNullCheck(rsSERIESCODES[QStringLiteral("SERIESNAME")]).toString());
                // Reached only under a series that was found, since a subcategory has no meaning
                // without one.
                if (lngSUBCATTAG != 0) {
                    rsSUBCATEGORIES.setIndex(QStringLiteral("SUBCATTAG"));
                    rsSUBCATEGORIES.seek(QStringLiteral("="), {Value::longValue(lngSUBCATTAG)});
                    if (rsSUBCATEGORIES.noMatch()) {
                        lblSUBCATNAME->setCaption(kUnknownName);
                    } else {
                        strLastSUBCATCODE = qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATCODE")]).toString();
                        txtSUBCATCODE->setText(strLastSUBCATCODE);
                        lblSUBCATNAME->setCaption(
                            qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATNAME")]).toString());
                    }
                }
            }
        }
        // The subcategory controls are hidden, not removed: CheckSUBCATCODE sees the hidden box
        // and returns, so Next works unchanged in this mode.
        if (intSearchMode == 0) {
            setCaption(QStringLiteral("Select Series Code"));
            for (QWidget* w : std::initializer_list<QWidget*>{txtSUBCATCODE, cmdSUBCATSearch, lblHSUBCATCODE,
                                                              lblSUBCATNAME})
                w->setVisible(false);
        }
        // Set last, so that a load broken off by an error leaves it false. The checks and lookups
        // then stay off, and Form_Unload does not close a database that may not have been opened.
        bolLoaded = true;
        bolSearchOn = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmBNWINVSEARCH2::acceptSeries(const QString& code)
{
    // rsSERIESCODES must stand on the accepted row, as the tag and the name are read from it.
    lngSERIESTAG = qvNullCheck(rsSERIESCODES[QStringLiteral("SERIESTAG")]).toLong();
    lblSERIESNAME->setCaption(qvNullCheck(rsSERIESCODES[QStringLiteral("SERIESNAME")]).toString());
    // The same series again keeps the subcategory. With tag 7 accepted, a mistyped code sets
    // lngSERIESTAG to 0 but leaves lngLastSERIESTAG at 7, so typing the right code again ends here
    // with the subcategory untouched.
    if (lngSERIESTAG == lngLastSERIESTAG) return;
    // Another series: the subcategory chosen under the old one no longer holds.
    lngLastSERIESTAG = lngSERIESTAG;
    strLastSERIESCODE = code;
    lngSUBCATTAG = 0;
    lngLastSUBCATTAG = 0;
    strLastSUBCATCODE = QString(4, u' ');
    putBack(txtSUBCATCODE, strLastSUBCATCODE);
    lblSUBCATNAME->setCaption(QStringLiteral(" "));
}

void frmBNWINVSEARCH2::CheckSERIESCODE()
{
    const QString text = txtSERIESCODE->text();
    // isHidden() is true only for a box hidden on purpose, not for one whose window is not on
    // screen yet. A search request is no code, so it is passed over without an error; true is
    // given so that the text alone decides, whatever bolSearchOn says.
    if (txtSERIESCODE->isHidden() || qvIsSearchRequest(text, true)) return;
    if (qvIsBlank(text)) {
        lngSERIESTAG = 0;
        // Unlike a code that is not found, an emptied box also forgets the last tag. The next
        // accepted series, even the same one, then counts as new and clears the subcategory.
        lngLastSERIESTAG = 0;
        lblSERIESNAME->setCaption(QStringLiteral("Undefined"));
        pending_->SetPendingError(kSERIES, QStringLiteral("Series Code is Empty."));
        return;
    }
    const QString code = codeOf(text, 3);
    // The box shows the code in the form it is sought, without opening the lookup.
    putBack(txtSERIESCODE, code);
    rsSERIESCODES.setIndex(QStringLiteral("SERIESCODE"));
    // The key has two parts, so a code is found only under the lngILCTAG the caller gave.
    rsSERIESCODES.seek(QStringLiteral("="), {Value::longValue(lngILCTAG), Value(code)});
    if (rsSERIESCODES.noMatch()) {
        // With the tag at 0, LookupSUBCATCODE sends the user back to the series box until a code
        // is accepted.
        lngSERIESTAG = 0;
        pending_->SetPendingError(kSERIES, QStringLiteral("Cannot Find Series Code: ") + code);
        lblSERIESNAME->setCaption(kUnknownName);
        return;
    }
    acceptSeries(code);
    // Takes away an error shown earlier for this box, which would otherwise still make Next
    // refuse.
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtSERIESCODE, kSERIES);
}

void frmBNWINVSEARCH2::CheckSUBCATCODE()
{
    const QString text = txtSUBCATCODE->text();
    if (txtSUBCATCODE->isHidden() || qvIsSearchRequest(text, true)) return;
    if (qvIsBlank(text)) {
        lblSUBCATNAME->setCaption(QStringLiteral("Undefined"));
        pending_->SetPendingError(kSUBCAT, QStringLiteral("Subcategory Code is Blank"));
        return;
    }
    const QString code = codeOf(text, 4);
    putBack(txtSUBCATCODE, code);
    rsSUBCATEGORIES.setIndex(QStringLiteral("SUBCATCODE"));
    // Sought under the series tag now in force, so the series check must have run first: the same
    // four letters may belong to a different series.
    rsSUBCATEGORIES.seek(QStringLiteral("="), {Value::longValue(lngSERIESTAG), Value(code)});
    if (rsSUBCATEGORIES.noMatch()) {
        lblSUBCATNAME->setCaption(kUnknownName);
        // lngSUBCATTAG keeps the tag last accepted after a failure; the error parked here is what
        // makes Next refuse.
        pending_->SetPendingError(kSUBCAT, QStringLiteral("Cannot Find Subcategory for Above Series Code."));
        return;
    }
    lngSUBCATTAG = qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATTAG")]).toLong();
    lngLastSUBCATTAG = lngSUBCATTAG;
    strLastSUBCATCODE = code;
    lblSUBCATNAME->setCaption(qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATNAME")]).toString());
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtSUBCATCODE, kSUBCAT);
}

void frmBNWINVSEARCH2::LookupSERIESCODE()
{
    if (!bolLoaded) return;
    const QString found = cvlBNWSERIESCODESSearch(strDATAPATH, lngILCTAG);
    if (qvIsNotBlank(found)) {
        // The search hands back a bookmark, blank when nothing was picked, and the row is read
        // through this window's own recordset.
        rsSERIESCODES.setBookmark(found);
        const QString code = qvNullCheck(rsSERIESCODES[QStringLiteral("SERIESCODE")]).toString();
        putBack(txtSERIESCODE, code);
        acceptSeries(code);
    } else {
        putBack(txtSERIESCODE, strLastSERIESCODE);
    }
    // Clicking the search button leaves the box and may have parked an error for its old text. It
    // is dropped before setFocus, since entering a box shows whatever error waits.
    pending_->Drop();
    txtSERIESCODE->setFocus();
}

void frmBNWINVSEARCH2::LookupSUBCATCODE()
{
    if (!bolLoaded) return;
    if (lngSERIESTAG == 0) {
        // No series code is accepted yet: a subcategory cannot be looked for.
        putBack(txtSUBCATCODE, strLastSUBCATCODE);
        txtSERIESCODE->setFocus();
        return;
    }
    const QString found = cvlBNWSUBCATEGORIESSearch(strDATAPATH, txtSERIESCODE->text(), lblSERIESNAME->caption(),
                                                    lngSERIESTAG);
    if (qvIsNotBlank(found)) {
        rsSUBCATEGORIES.setBookmark(found);
        lngSUBCATTAG = qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATTAG")]).toLong();
        lngLastSUBCATTAG = lngSUBCATTAG;
        putBack(txtSUBCATCODE, qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATCODE")]).toString());
        lblSUBCATNAME->setCaption(qvNullCheck(rsSUBCATEGORIES[QStringLiteral("SUBCATNAME")]).toString());
        // The picked code goes through the normal check as well, which records it as the last
        // accepted one and clears an error shown for the box.
        CheckSUBCATCODE();
    } else {
        // The code last accepted comes back, so that Next checks a code, never the "?" typed.
        putBack(txtSUBCATCODE, strLastSUBCATCODE);
    }
    txtSUBCATCODE->setFocus();
}

void frmBNWINVSEARCH2::cmdNext_Click()
{
    if (!checks_->confirmUpdate()) return;
    // The checks run again here because the box last typed in may hold a code not yet checked.
    // Each one only parks its failure, so ShowPendingError must follow it before HasErrors is
    // asked.
    CheckSERIESCODE();
    pending_->ShowPendingError();
    CheckSUBCATCODE();
    pending_->ShowPendingError();
    if (!bwErrorBox1->HasErrors()) {
        bolGoForIt = true;
        unload();
        return;
    }
    // The window stays open; the field numbers of the listed errors are turned into their boxes by
    // fieldControl.
    refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Continue"), [this](int field) { return fieldControl(field); });
}

void frmBNWINVSEARCH2::cmdCancel_Click()
{
    bolGoForIt = false;
    // Dropped so that an error parked on the way to this button is not shown while the window
    // closes.
    pending_->Drop();
    unload();
}

void frmBNWINVSEARCH2::Form_Unload(int& cancel)
{
    (void)cancel;
    // The recordsets are let go before the database and workspace they came from are closed.
    rsSERIESCODES = rt::db::Recordset();
    rsSUBCATEGORIES = rt::db::Recordset();
    if (bolLoaded) {
        dbBNW.close();
        wksBNW.close();
    }
}
