/*
 * Builds the options window from two tables: kSwitches ties each check box to its column and
 * caption, and kTabOrder gives its row on the window. LoadJob fills the controls from the job's
 * row, while the default buttons exchange the switches and the clone day with a separate defaults
 * row. The clone day is held in intCloneDay, with the option buttons as its display, so a day that
 * no button stands for can still be kept. bolLoadFinished keeps the overtime check box from taking
 * the focus elsewhere while a job is loading.
 */
#include "costs/frmCVLJOB03.h"

#include "core/qvformat.h"
#include "kinds/looks.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/typednumber.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

constexpr int kJOB03FrameColour = rt::kinds::kGrey;

struct Switch {
    // Also the tail of the check box's control name: "ENABLECW" belongs to "ckbENABLECW". The
    // constructor finds the boxes again by that name.
    const char* field;
    // The "&" marks the access key on the window; it is removed where the caption serves as a
    // binding's label.
    const char* caption;
};
// In the order the window reads and writes them.
constexpr Switch kSwitches[] = {
    {"ENABLECW", "Enter/Edit &Crew Numbers?"},
    {"ENABLEUA", "Enter/Edit &Agreement Codes?"},
    {"ENABLEPC", "Enter/Edit &Postion and Class Codes?"},
    {"ENABLETC", "Enter/Edit &Time Codes?"},
    {"AUTONEWL", "&Turn Off Auto New Line?"},
    {"ENABLEPR", "Enter/Edit &Rates?"},
    {"ENABLEDT", "Enter/Edit &Double Time?"},
    {"CKBURDEN", "Check &Burden Table for Valid Agreement/Position/Class Codes?"},
    {"VERIFYCC", "&Verify Cost Code Combinations?"},
    {"UPDEMPPC", "Update &Employee Position/Class Codes when Time is Entered?"},
    {"UPDEMPCC", "Update E&mployee Co/Job/Costcodes when Time is Entered?"},
    {"UPDEMPCW", "Update Em&ployee Crew Numbers when Time is Entered?"},
    {"CHECKSTHRS", "Check Straight Time Hours Limit (8 Hours/Day)?"},
    {"CHECKOTHRS", "Check Over Time Hours Limit?"},
    {"RGTUSEMETHOD2", "Equipment Usage - Use Method 2?"},
};
// Their places on the window, in tab order (rows of the options frame).
constexpr const char* kTabOrder[] = {"ENABLECW", "ENABLEUA", "ENABLEPC", "ENABLETC", "ENABLEPR", "ENABLEDT",
                                     "UPDEMPPC", "UPDEMPCC", "UPDEMPCW", "CKBURDEN", "VERIFYCC", "AUTONEWL",
                                     "CHECKSTHRS", "CHECKOTHRS", "RGTUSEMETHOD2"};

}   // namespace

frmCVLJOB03::frmCVLJOB03()
    : JobWindow(QStringLiteral("frmCVLJOB03"), QStringLiteral("Job Number Settings"), 10320, 7560)
{
    addLabel(QStringLiteral("lblTAXCOST"), {120, 840, 2400, 255}, QStringLiteral("Default Job Cost Constant:"));
    txtTAXCOST = addTextBox(QStringLiteral("txtTAXCOST"), {2580, 810, 1500, 285}, 12);
    Frame* texts = addFrame(QStringLiteral("frmCSText"), {5520, 720, 4680, 1020},
                            QStringLiteral("Text for Crew Sheet Signature Lines"));
    setBackColor(texts, kJOB03FrameColour);
    addLabel(QStringLiteral("lblCOCSTEXT"), {120, 300, 900, 255}, QStringLiteral("Company:"), texts);
    addLabel(QStringLiteral("lblCLCSTEXT"), {120, 640, 900, 255}, QStringLiteral("Client:"), texts);
    txtCOCSTEXT = addTextBox(QStringLiteral("txtCOCSTEXT"), {1080, 270, 1500, 285}, 10, texts);
    txtCLCSTEXT = addTextBox(QStringLiteral("txtCLCSTEXT"), {1080, 610, 1500, 285}, 10, texts);

    Frame* options = addFrame(QStringLiteral("frmOptions"), {120, 1860, 10080, 5040},
                              QStringLiteral("Timecard Data Entry Options"));
    setBackColor(options, kJOB03FrameColour);
    QList<CheckBox*> byTab;
    int row = 0;
    for (const char* f : kTabOrder) {
        // A name added to kTabOrder needs its entry in kSwitches as well, because the caption is
        // read through this pointer.
        const Switch* sw = nullptr;
        for (const Switch& s : kSwitches)
            if (QLatin1String(s.field) == QLatin1String(f)) sw = &s;
        CheckBox* box = addCheckBox(QStringLiteral("ckb") + QLatin1String(f), {120, 270 + 300 * row, 6000, 270},
                                    QString::fromLatin1(sw->caption), options);
        setBackColor(box, kJOB03FrameColour);
        byTab << box;
        ++row;
    }
    // Collected in kSwitches order, not in window order, because the bindings, readSwitches and
    // writeSwitches pair switches_[i] with kSwitches[i]. AUTONEWL, for example, has index 4 here
    // but stands in row 11 of the window. The boxes must exist before this lookup by name.
    for (const Switch& s : kSwitches) switches_ << control<CheckBox>(QStringLiteral("ckb") + QLatin1String(s.field));
    ckbCHECKOTHRS = control<CheckBox>(QStringLiteral("ckbCHECKOTHRS"));
    ckbRGTUSEMETHOD2 = control<CheckBox>(QStringLiteral("ckbRGTUSEMETHOD2"));
    // 13 is the row of CHECKOTHRS in kTabOrder, counted from 0, which puts the limit beside its
    // check box at 270 + 3900 = 4170. Moving that entry means changing the row here and for the
    // text box below.
    lblOTHRSLIMIT = addLabel(QStringLiteral("lblOTHRSLIMIT"), {6240, 270 + 300 * 13, 900, 255},
                             QStringLiteral("OT Limit:"), options);
    txtOTHRSLIMIT = addTextBox(QStringLiteral("txtOTHRSLIMIT"), {7200, 240 + 300 * 13, 900, 285}, 6, options);
    txtOTHRSLIMIT->setTextAlign(vbRightJustify);
    Frame* clone = addFrame(QStringLiteral("frmCloneDOW"), {6240, 240, 3720, 1260},
                            QStringLiteral("Default Ending Day for Timecard Clone Option"), options);
    setBackColor(clone, kJOB03FrameColour);
    optCloneDOW = addArray<OptionButton>(
        QStringLiteral("optCloneDOW"), 3,
        [](int i) { return Tw{120, 300 + 300 * i, 2200, 270}; }, clone);
    const char* days[] = {"Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 3; ++i) {
        optCloneDOW[i]->setCaption(QString::fromLatin1(days[i]));
        // The button's index is the stored day: 0 Friday, 1 Saturday, 2 Sunday. Only a click sets
        // it here, so a loaded day without a button is not disturbed by the buttons being cleared.
        connect(optCloneDOW[i], &QRadioButton::clicked, this, [this, i] { intCloneDay = std::int16_t(i); });
    }
    CommandButton* load = addButton(QStringLiteral("cmdLoadDefaB"), {6240, 1680, 3720, 375},
                                    QStringLiteral("&Load Defaults"), options);
    load->setToolTip(QStringLiteral("Fill Checkboxs from Default Settings"));
    CommandButton* set = addButton(QStringLiteral("cmdSetDefaB"), {6240, 2160, 3720, 375},
                                   QStringLiteral("&Set Defaults"), options);
    set->setToolTip(QStringLiteral("Save Checkbox Settings as Defualts"));

    QList<QWidget*> order{txtTAXCOST, txtCOCSTEXT, txtCLCSTEXT};
    for (CheckBox* b : byTab) order << b;
    // The default buttons come last, after Update and Cancel, although they stand inside the
    // options frame.
    order << txtOTHRSLIMIT << optCloneDOW[0] << optCloneDOW[1] << optCloneDOW[2] << cmdUpdate << CmdCancel << load << set;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : order) {
        // The push buttons are left out of the key filter; the text boxes, check boxes and option
        // buttons get it.
        if (w == cmdUpdate || w == CmdCancel || w == load || w == set) continue;
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    for (TextBox* t : {txtTAXCOST, txtCOCSTEXT, txtCLCSTEXT, txtOTHRSLIMIT}) onGotFocus(t, [t] { qvSelectAll(t); });
    // stateChanged also fires when code sets the box. Without the flag, loading a job with the
    // limit switched on would pull the focus into the limit box.
    connect(ckbCHECKOTHRS, &QCheckBox::stateChanged, this, [this] {
        if (bolLoadFinished) showLimit(true);
    });
    // The boxes are filled by LoadJob; each writes its field when the user changed it.
    auto label = [](const QString& caption) { return RecordBinding::label(QString(caption).remove(u'&')); };
    // Converted as Single, the type ValidateJob checks this box with. A text that yields no number
    // becomes 0.
    fields().bind(RecordBinding::box(txtTAXCOST), QStringLiteral("TAXCOST"),
                  label(QStringLiteral("Default Job Cost Constant")), {},
                  [](const QString& t) { return Value::single(typedNumber(t, rt::db::FieldType::Single).value_or(0)); });
    fields().bind(RecordBinding::box(txtCOCSTEXT), QStringLiteral("COCSTEXT"), label(QStringLiteral("Company")), {});
    fields().bind(RecordBinding::box(txtCLCSTEXT), QStringLiteral("CLCSTEXT"), label(QStringLiteral("Client")), {});
    // The converter sees the check box as text: "0" is written as False and anything else as True.
    for (int i = 0; i < switches_.size(); ++i)
        fields().bind(RecordBinding::box(switches_[i]), QString::fromLatin1(kSwitches[i].field),
                      label(switches_[i]->caption()), {},
                      [](const QString& t) { return Value(t != QLatin1String("0")); });
    // This one is converted as Double, unlike the cost constant, and ValidateJob checks it as
    // Double too.
    fields().bind(RecordBinding::box(txtOTHRSLIMIT), QStringLiteral("OTHRSLIMIT"), label(QStringLiteral("OT Limit")),
                  {}, [](const QString& t) { return Value(typedNumber(t, rt::db::FieldType::Double).value_or(0)); });
    // The clone day as the option buttons show it: a day outside 0 to 2 chooses none.
    fields().bind({optCloneDOW[0], [this] { return QString::number(intCloneDay); },
                   [this](const QString& t) {
                       // The number is kept first and the buttons follow it, so a day such as 5
                       // stays in intCloneDay although no button shows it.
                       intCloneDay = std::int16_t(t.toInt());
                       showCloneDay(intCloneDay);
                   }},
                  QStringLiteral("CLONEDOW"), label(QStringLiteral("Default Ending Day for Timecard Clone Option")), {},
                  [](const QString& t) { return Value::integer(t.toInt()); });
    connect(set, &QPushButton::clicked, this, &frmCVLJOB03::cmdSetDefaB_Click);
    connect(load, &QPushButton::clicked, this, &frmCVLJOB03::cmdLoadDefaB_Click);
}

void frmCVLJOB03::LoadJob(Recordset& job)
{
    // Silences the check box handler until the end of the load; showLimit is therefore called
    // directly below, after readSwitches has set the box it depends on.
    bolLoadFinished = false;
    const bool moduleDb = qvIsNotBlank(qvFindFile(strDATAPATH + QStringLiteral("\\CVLRGT.mdb")));
    txtTAXCOST->setText(qvFormatNumber(qvNullCheck(job[QStringLiteral("TAXCOST")]), QStringLiteral("##.000000000")));
    txtCOCSTEXT->setText(qvNullCheck(job[QStringLiteral("COCSTEXT")]).toString());
    txtCLCSTEXT->setText(qvNullCheck(job[QStringLiteral("CLCSTEXT")]).toString());
    readSwitches(job);
    txtOTHRSLIMIT->setText(qvFormatNumber(qvNullCheck(job[QStringLiteral("OTHRSLIMIT")]), QStringLiteral("##.00")));
    showLimit(false);
    intCloneDay = std::int16_t(qvNullCheck(job[QStringLiteral("CLONEDOW")]).toLong());
    showCloneDay(intCloneDay);
    // The box is hidden but remains in switches_, so its value is still loaded from the job and
    // still goes into the defaults when they are saved.
    if (!moduleDb) ckbRGTUSEMETHOD2->setVisible(false);
    bolLoadFinished = true;
}

void frmCVLJOB03::FocusFirstField()
{
    txtTAXCOST->setFocus();
}

void frmCVLJOB03::showCloneDay(int day)
{
    // A day outside 0 to 2 chooses no button.
    for (int i = 0; i < 3; ++i) optCloneDOW[i]->setAutoExclusive(false);
    // Qt does not let the checked button of an exclusive set be cleared by itself, so exclusivity
    // is off while the values are set. Day 1 checks Saturday alone and day 5 clears all three.
    // Turning it on again afterwards makes a user's click choose a single day.
    for (int i = 0; i < 3; ++i) optCloneDOW[i]->setValue(i == day);
    for (int i = 0; i < 3; ++i) optCloneDOW[i]->setAutoExclusive(true);
}

// The focus moves only when the check box handler asks for it; LoadJob and JobReloaded pass false
// so that the user's place is left alone. Hiding the limit also takes it out of ValidateJob.
void frmCVLJOB03::showLimit(bool focus)
{
    const bool on = ckbCHECKOTHRS->value() != 0;
    txtOTHRSLIMIT->setVisible(on);
    lblOTHRSLIMIT->setVisible(on);
    if (on && focus) txtOTHRSLIMIT->setFocus();
}

// Serves the job's row and the defaults row alike, so both need the columns of kSwitches. The
// clone day is read by the callers, because they treat a day outside 0 to 2 differently.
void frmCVLJOB03::readSwitches(Recordset& rs)
{
    for (int i = 0; i < switches_.size(); ++i)
        switches_[i]->setValue(qvNullCheck(rs[QString::fromLatin1(kSwitches[i].field)]).toBool() ? 1 : 0);
}

// Used for the defaults only; the job's fields have their own bindings. The caller opens the edit
// before this and calls update after it.
void frmCVLJOB03::writeSwitches(Recordset& rs)
{
    for (int i = 0; i < switches_.size(); ++i)
        rs[QString::fromLatin1(kSwitches[i].field)].setValue(Value(switches_[i]->value() != 0));
    // Written as held, even outside 0 to 2; cmdLoadDefaB_Click ignores such a day when it reads
    // the defaults back.
    rs[QStringLiteral("CLONEDOW")].setValue(Value::integer(intCloneDay));
}

// The first box refused ends the check, so one message shows at a time. A hidden limit is not
// tested, as the user could not reach it to correct it. Qt's isVisible also depends on the
// parents, so this expects the window to be on screen.
bool frmCVLJOB03::ValidateJob()
{
    return boxNumber(txtTAXCOST, rt::db::FieldType::Single, QStringLiteral("Cannot Update")) &&
           (!txtOTHRSLIMIT->isVisible() ||
            boxNumber(txtOTHRSLIMIT, rt::db::FieldType::Double, QStringLiteral("Cannot Update")));
}

void frmCVLJOB03::cmdSetDefaB_Click()
{
    try {
        Recordset& rs = defaultsRow(true);
        // No frame: the user's own settings (CVLUSER.mdb), one row's own Update that no other user shares.
        rs.edit();
        writeSwitches(rs);
        rs.update();
    } catch (const rt::db::Error& e) {
        qvShowError(name() + QStringLiteral(": cmdSetDefaB_Click()"), QString::number(e.number), e.description);
        // Leaves before the confirmation, which must not appear after a failed save.
        return;
    }
    MsgBox(QStringLiteral("Check Box Settings Have Been Set as Defaults"), vbInformation,
           QStringLiteral("Defaults Saved"));
}

// Fills the controls and writes nothing to the job's row itself. The limit, the cost constant and
// the signature texts are not part of the defaults and keep what they show.
void frmCVLJOB03::cmdLoadDefaB_Click()
{
    try {
        Recordset& rs = defaultsRow(true);
        // The load flag is set by now, so a change of the overtime switch here also shows or hides
        // the limit, and showing it moves the focus there.
        readSwitches(rs);
        // Held as an int until the range test is done: 65536 cut to 16 bits first would become 0
        // and pass as Friday.
        const int day = int(qvNullCheck(rs[QStringLiteral("CLONEDOW")]).toLong());
        // Only a day the window can show is taken from the defaults.
        if (day >= 0 && day <= 2) {
            intCloneDay = std::int16_t(day);
            showCloneDay(day);
        }
    } catch (const rt::db::Error& e) {
        // Switches set before the error keep their new state; there is no return to the former
        // ones.
        qvShowError(name() + QStringLiteral(": cmdLoadDefaB_Click()"), QString::number(e.number), e.description);
    }
}
