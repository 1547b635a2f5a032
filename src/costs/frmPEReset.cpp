/*
 * Edits one number, the counter that new period tags are drawn from, through a RecordWindow bound
 * to its row. Form_Load opens SYSTAGS and PELIST, makes the counter row if there is none and hands
 * it to record_. Update leaves the saving to record_, which was given two judges in the
 * constructor: checkCounter for the typed text and aboveHighest for the test inside the save. Both
 * share rsPELIST, whose index and position aboveHighest sets anew at each call. bolLoaded keeps
 * Update and the unload from using tables that a failed load did not open.
 */
#include "frmPEReset.h"

#include "core/qvformat.h"
#include "core/typednumber.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

// The callbacks handed to record_ read txtPETAG when they run, not here: the box is made only in
// the body below, so none of them may be called before that.
frmPEReset::frmPEReset()
    : Form(QStringLiteral("frmPEReset")),
      record_(*this, {.name = [](rt::db::Recordset&) { return QStringLiteral("The period ending tag counter"); },
                      .checks = [this](bool) { return checkCounter(); },
                      .holdsInside =
                          [this](rt::db::Recordset&) {
                              // Rounded the same way as in checkCounter, so that both judge the
                              // same number. Text that is no number counts as 0 here, as there is
                              // no box to report it from inside the save.
                              return aboveHighest(std::nearbyint(
                                  typedNumber(txtPETAG->text(), rt::db::FieldType::Double).value_or(0)));
                          }})
{
    setCaption(QStringLiteral("Reset PETAG Utility"));
    setClientSize(6480, 3600);
    lblInstruct = addLabel(QStringLiteral("lblInstruct"), {240, 180, 6000, 2160});
    lblInstruct->setWordWrap(true);
    lblHPETAG = addLabel(QStringLiteral("lblHPETAG"), {240, 2550, 2040, 285}, QStringLiteral("New Value for PETAG:"));
    lblHPETAG->setTextAlign(vbRightJustify);
    txtPETAG = addTextBox(QStringLiteral("txtPETAG"), {2400, 2520, 960, 315}, 6);
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3600, 3000, 1200, 375}, QStringLiteral("&Update"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5040, 3000, 1200, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({txtPETAG, cmdUpdate, cmdCancel});

    record_.binding().bind(
        RecordBinding::box(txtPETAG), QStringLiteral("PETAG"), RecordBinding::captionOf(lblHPETAG),
        [](const Value& v) { return qvPadInt(v.toInteger(), 5); },
        [](const QString& t) {
            // The cast to 16 bits is defined only for values that fit, which is the range
            // checkCounter admits. A wider range there would need a wider type here.
            return Value(std::int16_t(std::nearbyint(typedNumber(t, rt::db::FieldType::Double).value_or(0))));
        });
    onGotFocus(txtPETAG, [this] { record_.enter(txtPETAG); });
    onKeyPress(txtPETAG, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmPEReset::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmPEReset::Form_Load()
{
    try {
        lblInstruct->setCaption(
            QStringLiteral("This Utility allows you to edit the Period Ending "
                           "Tag counter (called PETAG).  In order for the application to work "
                           "properly this PETAG must be at least one more in value than the last "
                           "PETAG displayed in your list of period endings.\r\n\r\n"
                           "For example: If the last PETAG in the list is 234 then the next PETAG "
                           "will be 235. You would enter 235 in the text box below and then click "
                           "on Update to reset the Period Ending Tag.\r\n\r\n"
                           "Then populate the List of Period Endings using the AutoFill Utility."));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rt::db::Database db = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsSYSTAGS = db.openRecordset(QStringLiteral("SYSTAGS"));
        rsPELIST = db.openRecordset(QStringLiteral("PELIST"));
        // No frame: the counter's one row made when the file has none, a write no screen chose.
        if (rsSYSTAGS.recordCount() == 0) {
            rsSYSTAGS.addNew();
            // A fresh counter of 0 is below any tag from 1 up, so with such periods in the list a
            // higher value has to be typed before Update accepts it.
            rsSYSTAGS[QStringLiteral("PETAG")].setValue(Value(std::int16_t(0)));
            rsSYSTAGS.update();
        }
        // The load below takes the bookmark of the current row, so the cursor is put on the
        // counter row first, whether that row was found or just added.
        rsSYSTAGS.moveFirst();
        record_.setRecordset(&rsSYSTAGS);
        record_.setMode(rt::kinds::RecordMode::Edit);
        record_.setExitButton(cmdCancel);
        record_.load(rsSYSTAGS.bookmark());
        // Set only once both tables are open and the row is loaded. After an error on the way it
        // stays false, and then Update returns at once and Form_Unload closes nothing.
        bolLoaded = true;
        txtPETAG->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmPEReset::Form_Unload(int& cancel)
{
    (void)cancel;
    if (!bolLoaded) return;
    rsSYSTAGS.close();
    rsPELIST.close();
    wksMAIN.close();
    bolLoaded = false;
}

void frmPEReset::cmdUpdate_Click()
{
    if (!bolLoaded) return;
    // Any outcome but Done returns before the message and the unload, so success is never
    // announced for a counter that was not saved.
    if (record_.update() != rt::kinds::RecordWindow::Outcome::Done) return;
    MsgBox(QStringLiteral("PETAG Has Been Reset to ") + txtPETAG->text().trimmed(), vbInformation,
           QStringLiteral("Update Complete"));
    unload();
}

// Judges the text in three steps, each relying on the one before: it is a number, it lies in the
// range, it is above the highest tag. The first failure ends the check with false.
bool frmPEReset::checkCounter()
{
    const auto typed = boxNumber(txtPETAG, rt::db::FieldType::Double, QStringLiteral("Cannot Reset PETAG"));
    if (!typed) return false;
    // Rounding comes before both comparisons, in the default mode with halves going to the even
    // number: 234.4 and 234.5 become 234, 235.5 becomes 236. With 234 as the highest tag, 234.5 is
    // therefore refused.
    const double value = std::nearbyint(*typed);
    // Written as the negation of "in range" so that a NaN, for which every such comparison is
    // false, is refused too.
    if (!(value >= 0 && value <= 32767)) {
        MsgBox(QStringLiteral("PETAG must be a Whole Number from 0 to 32767."), vbCritical,
               QStringLiteral("Cannot Reset PETAG"));
        txtPETAG->setFocus();
        return false;
    }
    try {
        return !rt::core::refused(aboveHighest(value));
    } catch (const Error& e) {
        // An error while PELIST is read counts as a failed check, since the highest tag is then
        // not known.
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
        return false;
    }
}

// Judged again inside the save too, where another user may have added a period (taking the
// counter's tag) since the check: a counter at or below it would hand out that tag again.
std::optional<rt::core::Refusal> frmPEReset::aboveHighest(double value)
{
    // In the order of this index the last row carries the highest tag, so one moveLast finds it
    // without a walk through the list.
    rsPELIST.setIndex(QStringLiteral("PETAG"));
    // With no periods no tag is in use, so any value is accepted, and moveLast is kept off an
    // empty table.
    if (rsPELIST.recordCount() == 0) return std::nullopt;
    rsPELIST.moveLast();
    const int highest = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
    // The comparison is strict: with 234 as the highest tag, 234 is refused and 235 passes.
    if (value > highest) return std::nullopt;
    return rt::core::Refusal{
        QStringLiteral("PETAG must be greater than the highest PE Tag in the list: ") + QString::number(highest),
        vbCritical, QStringLiteral("Cannot Reset PETAG"), txtPETAG};
}
