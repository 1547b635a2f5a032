#include "frmPEBrowse.h"

#include "frmPEAutoFill.h"
#include "frmPEPassword.h"
#include "frmPEReset.h"
#include "pelock.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/utilitywrite.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "kinds/looks.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kEditColour;
using rt::kinds::kGrey;
using rt::kinds::kHeading;

namespace {

constexpr int kErrorColour = RGB(255, 128, 128);
constexpr int kPERows = 8;
constexpr int kPEParkTop = 2775;
constexpr int kPEButtonTop = 2955;

// The short date the system writes for a day (not zero-filled); the date checks normalise it.
QString shortDate(const QDate& day)
{
    return day.toString(QStringLiteral("M/d/yyyy"));
}

}   // namespace

frmPEBrowse::frmPEBrowse() : ListWindow(QStringLiteral("frmPEBrowse"))
{
    setCaption(QStringLiteral("Period Ending Dates"));
    setClientSize(8010, 4200);
    setBackColor(this, kGrey);

    struct Column {
        const char* header;
        const char* cells;
        int left;
        int width;
    };
    const Column columns[] = {{"lblCol1", "lblFBDATE", 225, 1350},
                              {"lblCo2", "lblFEDATE", 1560, 1350},
                              {"lblCol3", "lblTDATE", 2895, 3015},
                              {"lblCol4", "lblPETAG", 5895, 690},
                              {"lblHLOCKED", "lblLOCKED", 6570, 1005}};
    const char* captions[] = {"Beginning Date", "Ending Date", "Period Ending Day", "PE Tag", "Locked?"};
    ControlArray<Label>* cells[] = {&lblFBDATE, &lblFEDATE, &lblTDATE, &lblPETAG, &lblLOCKED};
    for (int c = 0; c < 5; ++c) {
        const Column& col = columns[c];
        Label* h = addLabel(QString::fromLatin1(col.header), {col.left, 255, col.width, 255},
                            QString::fromLatin1(captions[c]));
        h->setBorderStyle(1);
        h->setTextAlign(vbCenter);
        setBackColor(h, kHeading);
        *cells[c] = addArray<Label>(QString::fromLatin1(col.cells), kPERows,
                                    [col](int r) { return Tw{col.left, 495 + 285 * r, col.width, 300}; });
        for (Label* l : *cells[c]) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
    }
    for (Label* l : lblPETAG) l->setTextAlign(vbRightJustify);
    for (Label* l : lblLOCKED) l->setTextAlign(vbCenter);

    txtFBDATE = addTextBox(QStringLiteral("txtFBDATE"), {225, kPEParkTop, 1350, 300}, 10);
    txtFEDATE = addTextBox(QStringLiteral("txtFEDATE"), {1560, kPEParkTop, 1350, 300}, 10);
    lblTextDate = addLabel(QStringLiteral("lblTextDate"), {2895, kPEParkTop, 3015, 300});
    lblTextTag = addLabel(QStringLiteral("lblTextTag"), {5895, kPEParkTop, 690, 300});
    for (QWidget* w : {static_cast<QWidget*>(txtFBDATE), static_cast<QWidget*>(txtFEDATE),
                       static_cast<QWidget*>(lblTextDate), static_cast<QWidget*>(lblTextTag)})
        setBackColor(w, kEditColour);
    lblTextTag->setTextAlign(vbRightJustify);

    addNavigationStrip(7575, {240, 540, 840, 1140, 1935, 2220, 2505}, 240, 285, 795);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {225, kPEButtonTop, 780, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1065, kPEButtonTop, 780, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1905, kPEButtonTop, 780, 375}, QStringLiteral("&Delete"));
    cmdSearch = addButton(QStringLiteral("cmdSearch"), {2745, kPEButtonTop, 780, 375}, QStringLiteral("&Search"));
    cmdLOCKED = addButton(QStringLiteral("cmdLOCKED"), {3585, kPEButtonTop, 1080, 375}, QStringLiteral("&Lock/Unlock"));
    cmdAutoFill = addButton(QStringLiteral("cmdAutoFill"), {4725, kPEButtonTop, 900, 375}, QStringLiteral("Auto&Fill"));
    cmdRESET = addButton(QStringLiteral("cmdRESET"), {5685, kPEButtonTop, 1000, 375}, QStringLiteral("&Reset Tag"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {5685, kPEButtonTop, 1000, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {6750, kPEButtonTop, 1065, 375}, QStringLiteral("E&xit"));
    setTabStop(cmdRESET, false);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {225, 3420, 7590, 660});

    addColumn(lblFBDATE, QStringLiteral("FBDATE"), txtFBDATE);
    addColumn(lblFEDATE, QStringLiteral("FEDATE"), txtFEDATE);
    addColumn(lblTDATE, QStringLiteral("TDATE"));
    addColumn(lblPETAG, QStringLiteral("PETAG"));
    addColumn(lblLOCKED, QStringLiteral("PELOCKED"));
    // the dates as their checks formed them
    setColumnStored(1, [this](const QString&) { return Value(strBeginDate); });
    setColumnStored(2, [this](const QString&) { return Value(strEndDate); });
    addEditRowControl(lblTextDate);
    addEditRowControl(lblTextTag);
    // The boxes named as their headings read.
    setColumnLabel(1, QString::fromLatin1(captions[0]));
    setColumnLabel(2, QString::fromLatin1(captions[1]));
    // The ending date's key and text follow it.
    entryBinding().computed(QStringLiteral("LDATE"), RecordBinding::label(QStringLiteral("Ending Date")),
                            {QStringLiteral("FEDATE")});
    entryBinding().computed(QStringLiteral("TDATE"), RecordBinding::label(QStringLiteral("Period Ending Day")),
                            {QStringLiteral("FEDATE")});
    setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 2);
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit, {cmdSearch, cmdLOCKED, cmdAutoFill});
    setErrorBox(bwErrorBox1, kEditColour);
    setReloadOnActivate(true);

    onLostFocus(txtFBDATE, [this] { CheckBeginDate(); });
    onLostFocus(txtFEDATE, [this] { CheckEndDate(); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmPEBrowse::cmdSearch_Click);
    connect(cmdLOCKED, &QPushButton::clicked, this, &frmPEBrowse::cmdLOCKED_Click);
    connect(cmdAutoFill, &QPushButton::clicked, this, &frmPEBrowse::cmdAutoFill_Click);
    connect(cmdRESET, &QPushButton::clicked, this, &frmPEBrowse::cmdRESET_Click);
}

void frmPEBrowse::Form_Load()
{
    try {
        cmdRESET->setVisible(false);
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsLookup = dbMAIN.openRecordset(QStringLiteral("PELIST"));
        dbMAIN.openRecordset(QStringLiteral("SYSTAGS")).close();
        LoadListWindow(dbMAIN, QStringLiteral("PELIST"), QStringLiteral("PELIST"));
        // The latest end date stands on row 2 when two periods end before it.
        Recordset& rs = listRecordset();
        if (rs.recordCount() > 0) {
            rs.moveLast();
            setCurrentBookmark(rs.bookmark());
            setCurrentRow(2);
            ReloadList();
        }
        setListIndex(QStringLiteral("PETAG"));
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmPEBrowse::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    rsLookup.close();
    wksMAIN.close();
}

QString frmPEBrowse::CellText(int column, Recordset& rs)
{
    if (column == 4) {
        const std::int16_t tag = qvNullCheck(rs[QStringLiteral("PETAG")]).toInteger();
        return tag == 0 ? kBlank : QString::number(tag);
    }
    if (column == 5)
        return qvNullCheck(rs[QStringLiteral("PELOCKED")]).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    return ListWindow::CellText(column, rs);
}

bool frmPEBrowse::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == vbKeyF10) {
        bolResetShown = true;
        cmdRESET->setVisible(true);
        return true;
    }
    return keyCode == vbKeySpace || keyCode == vbKeyS;
}

void frmPEBrowse::EditCommandsShown(bool editing)
{
    cmdRESET->setVisible(!editing && bolResetShown);
}

std::int16_t frmPEBrowse::counterValue()
{
    Recordset tags = dbMAIN.openRecordset(QStringLiteral("SYSTAGS"));
    if (tags.recordCount() == 0) return 0;
    tags.moveFirst();
    return qvNullCheck(tags[QStringLiteral("PETAG")]).toInteger();
}

void frmPEBrowse::showNewRow()
{
    // New periods follow the one with the highest tag by a week.
    rsLookup.setIndex(QStringLiteral("PETAG"));
    if (rsLookup.recordCount() > 0) {
        rsLookup.moveLast();
        const QDate begin = qvDateFromText(qvNullCheck(rsLookup[QStringLiteral("FBDATE")]).toString());
        const QDate end = qvDateFromText(qvNullCheck(rsLookup[QStringLiteral("FEDATE")]).toString());
        if (begin.isValid() && end.isValid()) {
            txtFBDATE->setText(qvFormatDate(shortDate(begin.addDays(7))));
            txtFEDATE->setText(qvFormatDate(shortDate(end.addDays(7))));
        }
    }
    rsLookup.setIndex(QStringLiteral("PELIST"));
    lblTextDate->setCaption(QString(30, u' '));
    lblTextTag->setCaption(qvPadInt(counterValue(), 5));
    intTag = 0;
}

void frmPEBrowse::showRow(Recordset& rs)
{
    intTag = qvNullCheck(rs[QStringLiteral("PETAG")]).toInteger();
    txtFBDATE->setText(qvNullCheck(rs[QStringLiteral("FBDATE")]).toString());
    txtFEDATE->setText(qvNullCheck(rs[QStringLiteral("FEDATE")]).toString());
    lblTextDate->setCaption(qvNullCheck(rs[QStringLiteral("TDATE")]).toString());
    lblTextTag->setCaption(qvPadInt(intTag, 5));
}

void frmPEBrowse::CheckBeginDate()
{
    if (editMode() == RecordMode::View) return;
    const QString text = txtFBDATE->text();
    if (qvIsBlank(text)) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtFBDATE, 1,
                         QStringLiteral("Empty Period Beginning Date Detected."));
        return;
    }
    strBeginDate = qvFormatDate(text);
    const QDate begin = qvDateFromText(strBeginDate);
    if (qvIsBlank(strBeginDate) || !begin.isValid()) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtFBDATE, 1, QStringLiteral("Invalid Beginning Date Detected."));
        return;
    }
    txtFBDATE->setText(strBeginDate);
    if (qvIsBlank(txtFEDATE->text())) {
        txtFEDATE->setText(shortDate(begin.addDays(6)));
        lblTextDate->setCaption(qvFormatLongDate(txtFEDATE->text()));
    }
    qvClearFieldError(bwErrorBox1, kEditColour, txtFBDATE, 1);
}

void frmPEBrowse::CheckEndDate()
{
    if (editMode() == RecordMode::View) return;
    const QString text = txtFEDATE->text();
    if (qvIsBlank(text)) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtFEDATE, 2, QStringLiteral("Empty Period Ending Date Detected."));
        return;
    }
    strEndDate = qvFormatDate(text);
    if (qvIsBlank(strEndDate) || !qvDateFromText(strEndDate).isValid()) {
        qvShowFieldError(bwErrorBox1, kErrorColour, txtFEDATE, 2, QStringLiteral("Invalid Period Ending Date Detected."));
        return;
    }
    const QString duplicate = QStringLiteral("Duplicate Ending Date Detected.\r\nThe PE Date you have entered\r\n"
                                             "already exists in another record.");
    // The index refuses a date another user stores after this check: the save says so in its words.
    refuseTakenKey(txtFEDATE, QStringLiteral("PELIST"), duplicate);
    try {
        rsLookup.setIndex(QStringLiteral("PELIST"));
        rsLookup.seek(QStringLiteral("="), {Value(qvMakeDateKey(strEndDate))});
        const bool taken = !rsLookup.noMatch() && isAnotherRecord(rsLookup.bookmark());
        if (taken) {
            qvShowFieldError(bwErrorBox1, kErrorColour, txtFEDATE, 2, duplicate);
            return;
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": CheckEndDate()"), QString::number(e.number), e.description);
        qvShowFieldError(bwErrorBox1, kErrorColour, txtFEDATE, 2, QStringLiteral("Ending Date Cannot Be Checked."));
        return;
    }
    lblTextDate->setCaption(qvFormatLongDate(strEndDate));
    qvClearFieldError(bwErrorBox1, kEditColour, txtFEDATE, 2);
}

void frmPEBrowse::checkFields()
{
    CheckBeginDate();
    CheckEndDate();
}

bool frmPEBrowse::prepareAdd()
{
    // Tag 0 is no period: without a tag of its own the period is not added.
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("PETAG"), QString(), QString(), 0);
    if (tag >= 1 && tag <= 32767) {
        intTag = std::int16_t(tag);
        return true;
    }
    if (tag > 32767)
        MsgBox(QStringLiteral("No Period Ending Tag Is Left: Tags End at 32767."), vbCritical,
               QStringLiteral("Cannot Update"));
    txtFBDATE->setFocus();
    return false;
}

void frmPEBrowse::writeRow(Recordset& rs, bool adding)
{
    // An Edit writes only the dates the user changed (the boxes as bound), the ending date's key
    // and text with it.
    if (adding) rs[QStringLiteral("PETAG")].setValue(Value(intTag));
    ListWindow::writeRow(rs, adding);
    if (adding || entryBinding().typed(txtFEDATE)) {
        rs[QStringLiteral("LDATE")].setValue(qvMakeDateKey(strEndDate));
        rs[QStringLiteral("TDATE")].setValue(qvFormatLongDate(strEndDate));
    }
}

QString frmPEBrowse::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete PE Date ") + qvNullCheck(rs[QStringLiteral("FEDATE")]).toString() +
           QStringLiteral("?");
}

QString frmPEBrowse::EntryName(Recordset& rs)
{
    return QStringLiteral("Period ending %1").arg(qvNullCheck(rs[QStringLiteral("FEDATE")]).toString().trimmed());
}

void frmPEBrowse::cmdSearch_Click()
{
    if (editMode() != RecordMode::View) return;
    const QString bookmark = cvlPESearch(strDATAPATH);
    if (qvIsNotBlank(bookmark)) {
        setCurrentBookmark(bookmark);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

void frmPEBrowse::cmdLOCKED_Click()
{
    if (editMode() != RecordMode::View) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    const auto failed = [this](const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdLOCKED_Click()"), QString::number(e.number), e.description);
        if (e.number == rt::db::errc::ChangedSinceLoad) ReloadList();
    };
    try {
        if (!rt::costs::periodLockWordSet(strDATAPATH)) {
            MsgBox(QStringLiteral("No Period Lock Password Has Been Set for This Job Site.\r\n"
                                  "Periods Cannot Be Locked or Unlocked Until an Administrator Sets One."),
                   vbInformation, QStringLiteral("Period Lock"));
            focusHolder();
            return;
        }
        // The lock toggles from what the bar shows: another user's change of it since refuses.
        const int row = currentRow();
        const bool shownLocked =
            row >= 0 && row < lblLOCKED.count() && lblLOCKED[row]->caption().trimmed() == QLatin1String("Yes");
        const QString bookmark = currentBookmark();
        frmPEPassword prompt;
        prompt.strPASSWORD = QString(10, u' ');
        prompt.showModal();
        if (rt::costs::periodLockWordMatches(strDATAPATH, prompt.strPASSWORD.toUpper())) {
            Recordset& rs = listRecordset();
            const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
                rs.workspace(), rt::core::TellFailure{failed},
                [&] {
                    rs.setBookmark(bookmark);
                    rs.edit();
                    if (qvNullCheck(rs[QStringLiteral("PELOCKED")]).toBool() != shownLocked)
                        throw changedSinceShown(rs, 5, QStringLiteral("period"));
                    rs[QStringLiteral("PELOCKED")].setValue(Value(!shownLocked));
                    rs.update();
                    return true;
                },
                {.flush = false, .edits = {&rs}});
            if (outcome == rt::core::WriteOutcome::Done) FillRows();
        }
    } catch (const Error& e) {
        failed(e);
    }
    focusHolder();
}

void frmPEBrowse::cmdAutoFill_Click()
{
    if (editMode() != RecordMode::View) return;
    try {
        // The run proposed starts the day after the latest end date.
        QString last = QStringLiteral("01/01/2000");
        rsLookup.setIndex(QStringLiteral("PELIST"));
        if (rsLookup.recordCount() > 0) {
            rsLookup.moveLast();
            last = qvNullCheck(rsLookup[QStringLiteral("FEDATE")]).toString();
        }
        const QDate day = qvDateFromText(last);
        frmPEAutoFill fill;
        fill.bolGoForIt = false;
        fill.strAFBDATE = day.isValid() ? shortDate(day.addDays(1)) : QString();
        fill.strDATAPATH = strDATAPATH;
        fill.showModal();
        if (fill.bolGoForIt) ReloadList();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdAutoFill_Click()"), QString::number(e.number), e.description);
    }
    focusHolder();
}

void frmPEBrowse::cmdRESET_Click()
{
    if (editMode() != RecordMode::View) return;
    frmPEReset reset;
    reset.strDATAPATH = strDATAPATH;
    reset.showModal();
    focusHolder();
}
