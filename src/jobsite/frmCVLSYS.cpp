/*
 * Shows, checks and saves the settings row of a job site, and rewrites the job numbers stored in
 * the site's databases to a chosen type and size. The build methods create the boxes, bindFields
 * ties them to fields, and record_ then loads through showRow and saves on Update. Update and the
 * refresh both start with CheckJobNumberSettings, which leaves its verdict in bolValid. The
 * refresh reads the databases for clashes first, then rewrites them one after another, each in its
 * own transaction. bolLoaded keeps the window's own filling from counting as a user's change;
 * bolBusy and bolContinue make the Update button a Cancel button while a refresh runs.
 */
#include "frmCVLSYS.h"

#include "frmZYPSET.h"
#include "frmZYPSelectProject.h"
#include "jobsite_p.h"
#include "sitesettings.h"

#include "core/qvformat.h"
#include "core/typednumber.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/refusal.h"
#include "core/utilitywrite.h"
#include "platform/ui/filelists.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"
#include "platform/ui/yieldhold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTabBar>

#include <utility>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;
using rt::jobsite::kCrLf;
using rt::jobsite::trimBlanks;

namespace {

// The two blanks at the end matter: groupLetter takes the seventh character, which here is a
// blank, so this entry stands for the letter " ". Without them the text would have six characters.
const QString kGroupNone = QStringLiteral("(none)  ");
const QString kPoLimitPattern = QStringLiteral("###,###.00");
const QString kIncomplete = QStringLiteral("Job Number Refresh is INCOMPLETE.\r\nYou MUST COMPLETE this process to \r\n"
                                           "insure proper database operation.");

// The entry is both what the list shows and what is stored as ERRORSOUND. Entries are padded to
// twelve characters and compared whole, blanks and case included, so an entry whose text or
// padding changes no longer matches settings saved before. A null file means no sound.
struct Sound {
    const char* entry;
    const char* file;
};
const Sound kSounds[] = {{"(none)      ", nullptr},     {"Windows Ding", "ding.wav"},
                         {"Error Voice ", "Error.wav"}, {"Iyiyi       ", "Iyiyi.wav"},
                         {"UhOh        ", "UhOh.wav"},  {"Umakimistaki", "Umakimistaki.wav"}};

// The sound file an entry of the sound list names; empty for "(none)" and any other text.
QString soundFile(const QString& entry)
{
    for (const Sound& s : kSounds)
        if (entry == QLatin1String(s.entry)) return s.file ? QString::fromLatin1(s.file) : QString();
    return QString();
}

// The order is that of cboGroups: the module gives steps of three (CWL, BNW, RGT) and the level
// the place within them. Index 4 is therefore level 2 of BNW. The level names in bindFields follow
// the same order, so the three must be changed together.
const char* const kGroupFields[9] = {"BQYL1OPTIONCWL", "BQYL2OPTIONCWL", "BQYL3OPTIONCWL",
                                     "BQYL1OPTIONBNW", "BQYL2OPTIONBNW", "BQYL3OPTIONBNW",
                                     "BQYL1OPTIONRGT", "BQYL2OPTIONRGT", "BQYL3OPTIONRGT"};

// The letter of a group list's text: its seventh character, " " when it has none.
QString groupLetter(const QString& text)
{
    // "Group B Cost Codes" gives "B" and "(none)  " gives " ". The same function reads the entry
    // on the screen and finds the entry for a stored letter, so any new entry has to carry its
    // letter at the seventh place.
    return text.size() >= 7 ? text.mid(6, 1) : QStringLiteral(" ");
}

QString mediaFolder()
{
    // The closing backslash is part of the result, so callers append a bare file name.
    return currentFolder() + QStringLiteral("\\CVLMedia\\");
}

// Drops an edit that a failure left open, so the recordset takes the next one.
void cancelEdit(rt::db::Recordset& rs)
{
    // Both tests come first so that a failure handler can call this without knowing how far the
    // edit had got.
    if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
}

constexpr int kTabTop = 120;

}   // namespace

// ---- the window ------------------------------------------------------------------------------------

frmCVLSYS::frmCVLSYS()
    : Form(QStringLiteral("frmCVLSYS")),
      record_(*this, {.name = [](rt::db::Recordset&) { return QStringLiteral("The job-site settings record"); },
                      .showRow = [this](rt::db::Recordset& rs) { showRow(rs); },
                      // the sound file changes after the row is written, and falls with it
                      .writeDependents = [this](rt::db::Recordset&, bool) { changeErrorSound(soundFile_); }})
{
    setCaption(QStringLiteral("Settings for Job Site:  "));
    setClientSize(10080, 7440);
    SSTab1 = new TabbedDialog(this);
    adopt(SSTab1, QStringLiteral("SSTab1"), {120, kTabTop, 9840, 6600});
    // The order of the pages is fixed by their numbers elsewhere: SSTab1_Click picks the box to
    // focus by page number, focusOnTab0 opens page 0 for the job-number and sound boxes, and
    // cmdUpdate_Click opens page 2 for the PO limit. A page put in between shifts these numbers.
    buildAllModules(SSTab1->addPage(QStringLiteral("&All Modules")));
    buildLabor(SSTab1->addPage(QStringLiteral("&Labor")));
    buildMaterials(SSTab1->addPage(QStringLiteral("&Materials ")));
    buildEquipment(SSTab1->addPage(QStringLiteral("&Equipment")));
    buildInvoicing(SSTab1->addPage(QStringLiteral("&Invoicing")));

    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7440, 6840, 1200, 420}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {8760, 6840, 1200, 420}, QStringLiteral("E&xit"));
    setExitButton(CmdExit);

    // Connected after the pages are built: a QTabWidget signals a change of page when its first
    // page is added, and the handler uses boxes that do not exist at that moment.
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmCVLSYS::SSTab1_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmCVLSYS::cmdUpdate_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmCVLSYS::CmdExit_Click);

    // Enter moves on as Tab does in every field, list, box and option.
    QList<QWidget*> filtered;
    // Text boxes are not gathered here because textBox gives them the same key filter when it
    // creates them.
    for (const Check& c : checks_) filtered << c.box;
    for (OptionButton* o : optDTSSTYLE) filtered << o;
    for (OptionButton* o : optRAMETHOD) filtered << o;
    filtered << cboSelectErrorSound;
    for (QWidget* w : filtered)
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });

    // Every other check box marks a change once the window is filled.
    const QSet<QWidget*> ruled{ckbDIDEVOXREF, ckbBNWFORMATPONO, ckbBNWUSEPONOCOUNTER, ckbBNWPRINTPONOTICE,
                               ckbBNWUSECOL2};
    // The five boxes in the set have click handlers that call markChanged themselves and also
    // enforce a rule, such as enabling another box. Connecting them here too would only mark the
    // same change twice.
    for (const Check& c : checks_)
        if (!ruled.contains(c.box)) connect(c.box, &QCheckBox::stateChanged, this, &frmCVLSYS::markChanged);
    // Comes last because the bindings take pointers to the finished boxes and read some captions
    // from them.
    bindFields();
}

// Each binding joins a control, a field name, a label and, where the shown text is not the stored
// value, a conversion to a Value. Some bindings read a member in place of the control, because the
// control shows a derived text. A new setting needs a binding here and a line in showRow, unless
// it is a check box made by check(), which both methods pick up from checks_.
void frmCVLSYS::bindFields()
{
    // The window fills its boxes itself (showRow); each writes its setting when the user changed
    // it, and is named by its caption.
    auto caption = [](const QString& text) {
        // Drops the access-key mark and the closing punctuation. Trimming comes first so that
        // blanks at the end cannot hide the punctuation, and the loop takes several marks in a
        // row: "Data Entry?:" loses the colon, then the question mark, and becomes "Data Entry".
        QString t = QString(text).remove(u'&').trimmed();
        while (t.endsWith(u':') || t.endsWith(u'?') || t.endsWith(u'.')) t.chop(1);
        return RecordBinding::label(t.trimmed());
    };
    // Turns a plain text function into the conversion that bind expects. It takes a function
    // pointer, so a lambda passed to it must not capture anything.
    auto text = [](QString (*stored)(const QString&)) {
        return [stored](const QString& t) { return Value(stored(t)); };
    };
    fields_.bind(RecordBinding::box(txtJOBNOTYPE), QStringLiteral("JOBNOTYPE"),
                 caption(QStringLiteral("Job Number Type")), {}, text([](const QString& t) { return t.toUpper(); }));
    // The size is read with the same qvVal and toInteger steps as in CheckJobNumberSettings, so
    // the number that was checked is the number that is stored.
    fields_.bind(RecordBinding::box(txtJOBNOSIZE), QStringLiteral("JOBNOSIZE"),
                 caption(QStringLiteral("Job Number Size")), {},
                 [](const QString& t) { return Value::integer(Value(qvVal(t)).toInteger()); });
    for (const Check& c : std::as_const(checks_)) {
        // A Boolean field gets true just for the checked state. The other kinds store the state
        // number itself, so a grayed box keeps its own value and showRow can bring it back as
        // grayed.
        const bool boolean = c.kind == Check::Boolean;
        fields_.bind(RecordBinding::box(c.box), QString::fromLatin1(c.field), caption(c.box->caption()), {},
                     [boolean](const QString& t) {
                         return boolean ? Value(t.toInt() == vbChecked) : Value::integer(t.toInt());
                     });
    }
    // Makes one bound box out of a pair of option buttons. The chosen number, 1 or 2, lives in the
    // member behind the pointer, which the buttons' own handlers keep up to date. The lambdas hold
    // the array and that member by reference, so both must outlive the binding. When a value is
    // put in, 2 selects the second button and anything else, such as 0 or 7, the first.
    auto options = [](rt::ui::ControlArray<OptionButton>& buttons, int* chosen) {
        return RecordBinding::Box{buttons[0], [chosen] { return QString::number(*chosen); },
                                  [&buttons, chosen](const QString& t) {
                                      *chosen = t.toInt() == 2 ? 2 : 1;
                                      buttons[*chosen - 1]->setValue(true);
                                  }};
    };
    // A value outside the options shows as the first option, and is stored as it at the next Update.
    fields_.writesShown(fields_.bind(options(optDTSSTYLE, &intDTSSTYLE), QStringLiteral("CWLDTSSTYLE"),
                                     caption(QStringLiteral("Daily Time Sheet Style Selections")), {},
                                     [](const QString& t) { return Value::integer(t.toInt()); }));
    fields_.writesShown(fields_.bind(options(optRAMETHOD, &intRAMETHOD), QStringLiteral("RGTRAMETHOD"),
                                     caption(QStringLiteral("Rental Agreement Calculation Option")), {},
                                     [](const QString& t) { return Value::integer(t.toInt()); }));
    fields_.bind(RecordBinding::box(txtBNWCOL2TXT), QStringLiteral("BNWCOL2TXT"), caption(lblBNWCOL2TXT->caption()), {});
    fields_.bind(RecordBinding::box(txtBNWCOL10TXT), QStringLiteral("BNWCOL10TXT"),
                 caption(QStringLiteral("Payment Detail Column 10 Heading")), {});
    fields_.bind(RecordBinding::box(txtBNWCOL11TXT), QStringLiteral("BNWCOL11TXT"),
                 caption(QStringLiteral("Payment Detail Column 11 Heading")), {});
    fields_.bind(RecordBinding::box(txtMCODEDEFAULT), QStringLiteral("MCODEDEFAULT"),
                 caption(QStringLiteral("Material Code Default")), {});
    // Text that is no number converts to 0 here, but cmdUpdate_Click refuses such text before it
    // starts the save, so a mistyped limit does not reach the row as 0.
    fields_.bind(RecordBinding::box(txtPOLIMIT), QStringLiteral("POLIMIT"),
                 caption(QStringLiteral("PO Limit for Printing of Above Notice")), {}, [](const QString& t) {
                     return Value(typedNumber(t, rt::db::FieldType::Double).value_or(0));
                 });
    static const char* const levels[9] = {"Labor Level 1", "Labor Level 2", "Labor Level 3",
                                          "Materials Level 1", "Materials Level 2", "Materials Level 3",
                                          "Equipment Level 1", "Equipment Level 2", "Equipment Level 3"};
    for (size_t i = 0; i < 9; ++i) {
        ComboBox* list = cboGroups[i];
        // Bound by letter and not by the whole entry, because the field stores just the letter.
        // The list pointer is captured by value: it is a local of the loop and changes with each
        // pass.
        fields_.bind({list, [list] { return groupLetter(list->text()); },
                      [list](const QString& letter) {
                          // The first entry is chosen before the search, so a letter that matches
                          // none of the others leaves the list at "(none)".
                          list->setListIndex(0);
                          for (int e = 1; e < list->listCount(); ++e)
                              if (groupLetter(list->list(e)) == letter) list->setListIndex(e);
                      }},
                     QString::fromLatin1(kGroupFields[i]), caption(QString::fromLatin1(levels[i])), {});
    }
    fields_.bind(RecordBinding::box(txtRGTETUOM), QStringLiteral("RGTETUOM"),
                 caption(QStringLiteral("Equipment Usage Unit of Measure")), {});
    fields_.bind({cboSelectErrorSound, [this] { return cboSelectErrorSound->text(); },
                  [this](const QString& t) {
                      // findText gives -1 for a stored text that is no entry, and the maximum with
                      // 0 turns that into the first entry.
                      const int at = cboSelectErrorSound->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
                      cboSelectErrorSound->setListIndex(std::max(at, 0));
                  }},
                 QStringLiteral("ERRORSOUND"), caption(QStringLiteral("Error Alert Sound")), {});
    // The project chosen (cmdPROJCODE) and its site type.
    fields_.bind({lblPROJCODE, [this] { return QString::number(lngPROJTAG); },
                  [this](const QString& t) { lngPROJTAG = t.toInt(); }},
                 QStringLiteral("PROJTAG"), caption(QStringLiteral("Project Code")), {},
                 [](const QString& t) { return Value(t.toInt()); });
    // The project is bound through members, not through the labels. The label can show "No
    // Selection Made" while strPROJNAME is empty, and that notice must not be taken for a project
    // name. The tag, code and name share one label text because cmdPROJCODE_Click sets them in one
    // choice.
    fields_.bind({lblPROJCODE, [this] { return strPROJCODE; }, [this](const QString& t) { strPROJCODE = t; }},
                 QStringLiteral("PROJCODE"), caption(QStringLiteral("Project Code")), {},
                 text([](const QString& t) { return trimBlanks(t); }));
    fields_.bind({lblPROJNAME, [this] { return strPROJNAME; }, [this](const QString& t) { strPROJNAME = t; }},
                 QStringLiteral("PROJNAME"), caption(QStringLiteral("Project Code")), {},
                 text([](const QString& t) { return trimBlanks(t); }));
    fields_.bind({lblSITETYPE, [this] { return QString::number(intSITETYPE); },
                  [this](const QString& t) { intSITETYPE = t.toInt(); }},
                 QStringLiteral("SITETYPE"), caption(QStringLiteral("Job Site Type")), {},
                 [](const QString& t) { return Value::integer(t.toInt()); });
}

// Besides creating the box, this enters it in checks_, and that list drives the filling in
// showRow, the bindings, the key filter and the change marks. One call is thus enough for a plain
// check box. The field name is kept as a bare pointer, so it must be a string literal or something
// else that outlives the window.
CheckBox* frmCVLSYS::check(const QString& name, const char* field, Check::Kind kind, const QString& caption,
                           const Tw& place, QWidget* container)
{
    CheckBox* box = addCheckBox(name, place, caption, container);
    checks_.append(Check{field, box, kind});
    return box;
}

TextBox* frmCVLSYS::textBox(const QString& name, int maxLength, const Tw& place, QWidget* container,
                            bool marksChange)
{
    TextBox* box = addTextBox(name, place, maxLength, container);
    onGotFocus(box, [box] { qvSelectAll(box); });
    onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // textChanged is also raised when code sets the text. markChanged ignores that while bolLoaded
    // is false, so filling the window does not count as an edit.
    if (marksChange) connect(box, &QLineEdit::textChanged, this, &frmCVLSYS::markChanged);
    return box;
}

void frmCVLSYS::buildAllModules(QWidget* page)
{
    Frame* jobNumbers = addFrame(QStringLiteral("fraJobNumber"), {120, 120, 9480, 1320},
                                 QStringLiteral("Job Number Settings "), page);
    addLabel(QStringLiteral("lblHJOBNOTYPE"), {120, 330, 1800, 285}, QStringLiteral("Job Number Type:"), jobNumbers);
    // One character is enough for both boxes: the type is C or N, and the largest size allowed is
    // 8.
    txtJOBNOTYPE = textBox(QStringLiteral("txtJOBNOTYPE"), 1, {2040, 300, 375, 315}, jobNumbers, false);
    addLabel(QStringLiteral("lblJOBNOTYPENOTE"), {2520, 330, 3600, 285},
             QStringLiteral("(C - Characters  or N - Numbers Only)"), jobNumbers);
    addLabel(QStringLiteral("lblHJOBNOSIZE"), {120, 750, 1800, 285}, QStringLiteral("Job Number Size:"), jobNumbers);
    txtJOBNOSIZE = textBox(QStringLiteral("txtJOBNOSIZE"), 1, {2040, 720, 375, 315}, jobNumbers, false);
    addLabel(QStringLiteral("lblJOBNOSIZENOTE"), {2520, 750, 3600, 285},
             QStringLiteral("(Length can be 1 to 8 characters/digits)"), jobNumbers);
    cmdJNRefresh = addButton(QStringLiteral("cmdJNRefresh"), {6480, 480, 2400, 420},
                             QStringLiteral("&Refresh Job Numbers"), jobNumbers);
    cmdJNRefresh->setToolTip(QStringLiteral("Reformats Job Numbers to Settings"));
    connect(cmdJNRefresh, &QPushButton::clicked, this, &frmCVLSYS::cmdJNRefresh_Click);

    Frame* sound = addFrame(QStringLiteral("fraErrorSound"), {120, 1560, 9480, 840},
                            QStringLiteral("Error Sound Selection "), page);
    addLabel(QStringLiteral("lblHERRORSOUND"), {120, 360, 1800, 285}, QStringLiteral("Error Alert Sound:"), sound);
    // The lists take only their own entries: a typed text could name no sound file or no group.
    cboSelectErrorSound = addComboBox(QStringLiteral("cboSelectErrorSound"), {2040, 330, 2400, 315}, 2, sound);
    cmdPlaySound = addButton(QStringLiteral("cmdPlaySound"), {4560, 300, 1440, 375}, QStringLiteral("&Play Sound"),
                             sound);
    connect(cmdPlaySound, &QPushButton::clicked, this, &frmCVLSYS::cmdPlaySound_Click);

    Frame* didEvo = addFrame(QStringLiteral("fraDidEvo"), {120, 2520, 9480, 1800}, QStringLiteral("DidEvo Option "),
                             page);
    ckbDIDEVOXREF = check(QStringLiteral("ckbDIDEVOXREF"), "DIDEVOXREF", Check::Boolean,
                          QStringLiteral("Enable DidEvo Xref Error Checking?"), {120, 300, 3600, 315}, didEvo);
    cmdZYPPATH = addButton(QStringLiteral("cmdZYPPATH"), {3840, 240, 2760, 420},
                           QStringLiteral("&Select DidEvo Database Location"), didEvo);
    cmdPROJCODE = addButton(QStringLiteral("cmdPROJCODE"), {6720, 240, 2640, 420},
                            QStringLiteral("Select &Project Code and Job Site Type"), didEvo);
    lblZYPPATH = addLabel(QStringLiteral("lblZYPPATH"), {120, 780, 9240, 285}, QString(), didEvo);
    lblHPROJCODE = addLabel(QStringLiteral("lblHPROJCODE"), {120, 1110, 1320, 285}, QStringLiteral("Project Code:"),
                            didEvo);
    lblPROJCODE = addLabel(QStringLiteral("lblPROJCODE"), {1560, 1110, 1320, 285}, QString(), didEvo);
    lblPROJNAME = addLabel(QStringLiteral("lblPROJNAME"), {3000, 1110, 6360, 285}, QString(), didEvo);
    lblHSITETYPE = addLabel(QStringLiteral("lblHSITETYPE"), {120, 1440, 1320, 285}, QStringLiteral("Job Site Type:"),
                            didEvo);
    lblSITETYPE = addLabel(QStringLiteral("lblSITETYPE"), {1560, 1440, 1800, 285}, QString(), didEvo);
    for (Label* l : {lblZYPPATH, lblPROJCODE, lblPROJNAME, lblSITETYPE}) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
    }
    connect(ckbDIDEVOXREF, &QCheckBox::stateChanged, this, &frmCVLSYS::ckbDIDEVOXREF_Click);
    connect(cmdZYPPATH, &QPushButton::clicked, this, &frmCVLSYS::cmdZYPPATH_Click);
    connect(cmdPROJCODE, &QPushButton::clicked, this, &frmCVLSYS::cmdPROJCODE_Click);

    // The empty texts are the places the refresh writes to: 2 holds the database, 4 the table, 6
    // the number of the record reached and 8 the record count. RefreshFailure also reads the
    // table's name back from 4, so these labels carry data and not just display.
    static const char* const progress[9] = {"Now Processing...", "Database:", "", "Table:", "", "Record No.:",
                                            "", "of", ""};
    static const Tw places[9] = {{120, 4440, 2400, 285},  {120, 4800, 1200, 285},  {1440, 4800, 3000, 285},
                                 {120, 5160, 1200, 285},  {1440, 5160, 3000, 285}, {120, 5520, 1200, 285},
                                 {1440, 5520, 1200, 285}, {2760, 5520, 480, 285},  {3360, 5520, 1200, 285}};
    for (int i = 0; i < 9; ++i)
        lblNP[size_t(i)] = addLabel(QStringLiteral("lblNP%1").arg(i), places[i], QString::fromLatin1(progress[i]), page);
}

void frmCVLSYS::buildLabor(QWidget* page)
{
    Frame* style = addFrame(QStringLiteral("fraDTSSTYLE"), {120, 120, 4560, 1080},
                            QStringLiteral("Daily Time Sheet Style Selections "), page);
    optDTSSTYLE = addArray<OptionButton>(
        QStringLiteral("optDTSSTYLE"), 2, [](int i) { return Tw{120 + 2160 * i, 360, 1800, 315}; }, style);
    optDTSSTYLE[0]->setCaption(QStringLiteral("Style 1"));
    optDTSSTYLE[1]->setCaption(QStringLiteral("Style 2"));
    // The stored values count from 1 while the buttons count from 0, so button 0 stores style 1.
    // The same holds for the rental methods in buildEquipment.
    for (int i = 0; i < 2; ++i)
        connect(optDTSSTYLE[i], &OptionButton::selected, this, [this, i] {
            markChanged();
            intDTSSTYLE = i + 1;
        });

    Frame* employee = addFrame(QStringLiteral("fraEmployee"), {4800, 120, 4800, 2280},
                               QStringLiteral("Employee Record Options "), page);
    // Row i starts 330 below the row before it, so row 2 lies at 300 + 660 = 960. The frames are
    // sized for their present rows; one more row needs a higher frame and lower places for the
    // frames beneath.
    auto row = [](int i) { return Tw{120, 300 + 330 * i, 4560, 315}; };
    check(QStringLiteral("ckbCWLUSEPRIDNO"), "CWLUSEPRIDNO", Check::ZeroOne,
          QStringLiteral("Use P/R ID Number (Instead of SS No.)?"), row(0), employee);
    check(QStringLiteral("ckbUSERTF"), "USERTF", Check::Boolean,
          QStringLiteral("Enable RTF (Rich Text Format - Employee Names)?"), row(1), employee);
    check(QStringLiteral("ckbCWLNONCNO"), "CWLNONCNO", Check::ZeroOne, QStringLiteral("Turn off Corporation Number?"),
          row(2), employee);
    check(QStringLiteral("ckbCWLNOECNO"), "CWLNOECNO", Check::ZeroOne, QStringLiteral("Turn off Ethnic Code?"), row(3),
          employee);
    check(QStringLiteral("ckbCWLNOTAXSTAT"), "CWLNOTAXSTAT", Check::ZeroOne, QStringLiteral("Turn off Tax Status?"),
          row(4), employee);
    check(QStringLiteral("ckbCWLNOSSNO"), "CWLNOSSNO", Check::ZeroOne,
          QStringLiteral("Turn off Social Security Number?"), row(5), employee);

    Frame* timeCards = addFrame(QStringLiteral("fraTimeCard"), {120, 1320, 4560, 1980},
                                QStringLiteral("Time Card Data Entry Options "), page);
    check(QStringLiteral("ckbCWLUSEBILLINGCODES"), "CWLUSEBILLINGCODES", Check::ZeroOne,
          QStringLiteral("Use Billing Codes?"), row(0), timeCards);
    check(QStringLiteral("ckbCWLALLOWEMPHISTORY"), "CWLALLOWEMPHISTORY", Check::ZeroOne,
          QStringLiteral("Allow Employee History Updates?"), row(1), timeCards);
    ckbCCERRORCK = check(QStringLiteral("ckbCCERRORCK"), "CCERRORCK", Check::ZeroOne,
                         QStringLiteral("Enable \"Add New Cost Code?\"  Option?"), row(2), timeCards);
    check(QStringLiteral("ckbUSESTATECODE"), "USESTATECODE", Check::ZeroOne, QStringLiteral("Use State Codes?"), row(3),
          timeCards);
    check(QStringLiteral("ckbCWLALLOWACTIVATION"), "CWLALLOWACTIVATION", Check::ZeroOne,
          QStringLiteral("Allow Changing Employee Status to Active?"), row(4), timeCards);

    Frame* menu = addFrame(QStringLiteral("fraMainMenu"), {4800, 2520, 4800, 2640},
                           QStringLiteral("Main Menu Options "), page);
    check(QStringLiteral("ckbMENUOPTPTDL"), "MENUOPTPTDL", Check::Boolean, QStringLiteral("Enable SAP  Downloads?"),
          row(0), menu);
    check(QStringLiteral("ckbMENUOPTORLDL"), "MENUOPTORLDL", Check::Boolean, QStringLiteral("Enable ORL Downloads?"),
          row(1), menu);
    check(QStringLiteral("ckbMENUOPTECMSDL"), "MENUOPTECMSDL", Check::Boolean, QStringLiteral("Enable ECMS Downloads?"),
          row(2), menu);
    check(QStringLiteral("ckbMENUOPTGPDL"), "MENUOPTGPDL", Check::Boolean,
          QStringLiteral("Enable Great Plains Downloads?"), row(3), menu);
    check(QStringLiteral("ckbMENUOPTMAS200DL"), "MENUOPTMAS200DL", Check::Boolean,
          QStringLiteral("Enable MAS 200 Downloads?"), row(4), menu);
    check(QStringLiteral("ckbMENUOPTWORKORDERS"), "MENUOPTWORKORDERS", Check::Boolean,
          QStringLiteral("Enable Work Orders?"), row(5), menu);
    check(QStringLiteral("ckbMENUOPTORACLEDL"), "MENUOPTORACLEDL", Check::Boolean,
          QStringLiteral("Enalble Oracle Downloads?"), row(6), menu);

    Frame* costCodes = addFrame(QStringLiteral("fraCostCode"), {120, 3420, 4560, 720},
                                QStringLiteral("Cost Code  Data Entry Options "), page);
    // With NonZero, showRow checks the box for any stored number except 0, so a value such as 2
    // shows as checked and not as grayed, which is how a ZeroOne field would show it.
    check(QStringLiteral("ckbCWLCOSTCODEOPT1"), "CWLCOSTCODEOPT1", Check::NonZero,
          QStringLiteral("Turn Off Extended Cost Code Columns?"), row(0), costCodes);
}

void frmCVLSYS::buildMaterials(QWidget* page)
{
    // Rows are 345 apart and the caller may narrow a row to put several controls side by side. Row
    // 16, the last, starts at 120 + 5520 = 5640 in a tab control 6600 high, so there is little
    // room for further rows.
    auto row = [](int i, int left = 120, int width = 9360) { return Tw{left, 120 + 345 * i, width, 315}; };
    ckbBNWUSECOL2 = check(QStringLiteral("ckbBNWUSECOL2"), "BNWUSECOL2", Check::ZeroOne,
                          QStringLiteral("Activate Column 2 in Requisition/PO Detail."), row(0, 120, 4200), page);
    lblBNWCOL2TXT = addLabel(QStringLiteral("lblBNWCOL2TXT"), row(0, 4440, 1680), QStringLiteral("Column 2 Heading:"),
                             page);
    txtBNWCOL2TXT = textBox(QStringLiteral("txtBNWCOL2TXT"), 12, row(0, 6240, 1800), page, true);
    check(QStringLiteral("ckbBNWNODECIMAL"), "BNWNODECIMAL", Check::ZeroOne,
          QStringLiteral("Integer Quantities Only (No Decimals)."), row(1), page);
    check(QStringLiteral("ckbBNWCCSTL"), "BNWCCSTL", Check::ZeroOne,
          QStringLiteral("Print Cost Code Subtotals on PO and AFP Forms."), row(2), page);
    ckbBNWFORMATPONO = check(QStringLiteral("ckbBNWFORMATPONO"), "BNWFORMATPONO", Check::ZeroOne,
                             QStringLiteral("Format PO Numbers from Job No./Req. No Pair."), row(3), page);
    check(QStringLiteral("ckbBNWUCASEONLY"), "BNWUCASEONLY", Check::ZeroOne,
          QStringLiteral("Force Upper Case in all BNW Fields."), row(4), page);
    check(QStringLiteral("ckbBNWPRTQCSIGBLK"), "BNWPRTQCSIGBLK", Check::ZeroOne,
          QStringLiteral("Priint Receiver and Q/C Signature Blocks on PO."), row(5), page);
    addLabel(QStringLiteral("lblBNWCOL10TXT"), row(6, 120, 3000), QStringLiteral("Payment Detail Column 10 Heading:"),
             page);
    txtBNWCOL10TXT = textBox(QStringLiteral("txtBNWCOL10TXT"), 10, row(6, 3240, 1560), page, true);
    addLabel(QStringLiteral("lblBNWCOL11TXT"), row(7, 120, 3000), QStringLiteral("Payment Detail Column 11 Heading:"),
             page);
    txtBNWCOL11TXT = textBox(QStringLiteral("txtBNWCOL11TXT"), 10, row(7, 3240, 1560), page, true);
    cmdUSEDEFAULTS = addButton(QStringLiteral("cmdUSEDEFAULTS"), {4920, 120 + 345 * 6, 1440, 420},
                               QStringLiteral("Use &Defaults"), page);
    check(QStringLiteral("ckbBNWQTYNOEDIT"), "BNWQTYNOEDIT", Check::ZeroOne,
          QStringLiteral("Do Not Allow Edit of Inventory Qty. Available and Qty. on Order."), row(8), page);
    ckbBNWUSEPONOCOUNTER = check(QStringLiteral("ckbBNWUSEPONOCOUNTER"), "BNWUSEPONOCOUNTER", Check::ZeroOne,
                                 QStringLiteral("Format PO Numbers from PO Number Counter."), row(9), page);
    check(QStringLiteral("ckbBNWPRINTPOTERMS"), "BNWPRINTPOTERMS", Check::ZeroOne,
          QStringLiteral("Print Terms and Conditions Form After Printing a Purchase Order."), row(10), page);
    check(QStringLiteral("ckbBNWPRINTASSETCOL"), "BNWPRINTASSETCOL", Check::ZeroOne,
          QStringLiteral("Print Asset Column on Purchase Order Forms."), row(11), page);
    ckbBNWPRINTPONOTICE =
        check(QStringLiteral("ckbBNWPRINTPONOTICE"), "BNWPRINTPONOTICE", Check::ZeroOne,
              QStringLiteral("Print PO Notice: \"Notify Client when Vendor Billing is Within 10% of PO Limit.\""),
              row(12), page);
    addLabel(QStringLiteral("lblPOLIMIT"), row(13, 480, 3000), QStringLiteral("PO Limit for Printing of Above Notice"),
             page);
    // Ten characters hold "999,999.00", the largest amount kPoLimitPattern has digit places for.
    txtPOLIMIT = textBox(QStringLiteral("txtPOLIMIT"), 10, row(13, 3600, 1560), page, false);
    addLabel(QStringLiteral("lblMCODEDEFAULT"), row(14, 120, 2400), QStringLiteral("Material Code Default:"), page);
    txtMCODEDEFAULT = textBox(QStringLiteral("txtMCODEDEFAULT"), 1, row(14, 2640, 375), page, true);
    check(QStringLiteral("ckbBNWJOBNOPRINTOPT"), "BNWJOBNOPRINTOPT", Check::ZeroOne,
          QStringLiteral("Print Group A Costcode instead of Job Number on PO Forms."), row(15), page);
    check(QStringLiteral("ckbBNWCOMBINEJNPONO"), "BNWCOMBINEJNPONO", Check::ZeroOne,
          QStringLiteral("Print  Job Number and PO # as One Number on PO Forms."), row(16), page);

    connect(ckbBNWUSECOL2, &QCheckBox::stateChanged, this, &frmCVLSYS::ckbBNWUSECOL2_Click);
    connect(ckbBNWFORMATPONO, &QCheckBox::stateChanged, this, &frmCVLSYS::ckbBNWFORMATPONO_Click);
    connect(ckbBNWUSEPONOCOUNTER, &QCheckBox::stateChanged, this, &frmCVLSYS::ckbBNWUSEPONOCOUNTER_Click);
    connect(ckbBNWPRINTPONOTICE, &QCheckBox::stateChanged, this, &frmCVLSYS::ckbBNWPRINTPONOTICE_Click);
    // Uses the pattern that showRow uses, so a typed limit and a loaded one look alike. Whether
    // the text is a number at all is checked later, in cmdUpdate_Click.
    onLostFocus(txtPOLIMIT, [this] {
        txtPOLIMIT->setText(qvFormatNumber(Value(txtPOLIMIT->text()), kPoLimitPattern));
    });
    onLostFocus(txtMCODEDEFAULT, [this] { txtMCODEDEFAULT->setText(txtMCODEDEFAULT->text().toUpper()); });
    connect(cmdUSEDEFAULTS, &QPushButton::clicked, this, [this] {
        // "Check Date" fills the ten characters that textBox allows for this heading, so a longer
        // default would need a larger limit there.
        txtBNWCOL10TXT->setText(QStringLiteral("Check #"));
        txtBNWCOL11TXT->setText(QStringLiteral("Check Date"));
    });
}

void frmCVLSYS::buildEquipment(QWidget* page)
{
    ckbRGTETRATESENABLE = check(QStringLiteral("ckbRGTETRATESENABLE"), "RGTETRATESENABLE", Check::ZeroOne,
                                QStringLiteral("Change Rate Codes During Equipment Time Data Entry?:"),
                                {120, 240, 6000, 315}, page);
    addLabel(QStringLiteral("lblRGTETUOM"), {120, 720, 5400, 285},
             QStringLiteral("Equipment Usage Unit of Measure (Days, Shifts, ect.):"), page);
    txtRGTETUOM = textBox(QStringLiteral("txtRGTETUOM"), 8, {5640, 690, 1200, 315}, page, true);
    Frame* method = addFrame(QStringLiteral("fraRAMETHOD"), {120, 1200, 6720, 1080},
                             QStringLiteral("Rental Agreement Calculation Option"), page);
    optRAMETHOD = addArray<OptionButton>(
        QStringLiteral("optRAMETHOD"), 2, [](int i) { return Tw{120, 300 + 360 * i, 6360, 315}; }, method);
    optRAMETHOD[0]->setCaption(QStringLiteral("Calculate Rental Fees Using Method One?"));
    optRAMETHOD[1]->setCaption(QStringLiteral("Calculate Rental Fees Using Method Two?"));
    for (int i = 0; i < 2; ++i)
        connect(optRAMETHOD[i], &OptionButton::selected, this, [this, i] {
            markChanged();
            intRAMETHOD = i + 1;
        });
}

void frmCVLSYS::buildInvoicing(QWidget* page)
{
    addLabel(QStringLiteral("lblInvoicingTitle"), {120, 120, 9360, 285},
             QStringLiteral("Cost Codes/Client Invoice Codes Cross Reference Settings"), page);
    addLabel(QStringLiteral("lblInvoicingNote"), {120, 450, 9360, 285},
             QStringLiteral("Select which Cost Code Groups will be used in the Client Codes Cross Reference Table"),
             page);
    static const char* const frames[3] = {"Labor ", "Materials", "Equipment"};
    static const char* const modules[3] = {"CWL", "BNW", "RGT"};
    for (int m = 0; m < 3; ++m) {
        Frame* frame = addFrame(QStringLiteral("fraGroups%1").arg(modules[m]), {120 + 3120 * m, 900, 3000, 1680},
                                QString::fromLatin1(frames[m]), page);
        for (int level = 0; level < 3; ++level) {
            ComboBox* list = addComboBox(
                QStringLiteral("cboL%1CCG%2").arg(QString::number(level + 1), QLatin1String(modules[m])),
                {120, 300 + 420 * level, 2760, 315}, 2, frame);
            list->setToolTip(QStringLiteral("Click Down Arrow to Display List of Choices"));
            // Module and level give the place that kGroupFields uses: Equipment, level 1, is 2 * 3
            // + 0 = 6, the field BQYL1OPTIONRGT.
            cboGroups[size_t(m * 3 + level)] = list;
        }
    }
}

// ---- filling ----------------------------------------------------------------------------------------

void frmCVLSYS::Form_Load()
{
    // Cleared before the filling starts, so the signals raised by setting the boxes are not taken
    // for the user's edits. FillWindow sets it near its end; if it fails earlier, bolLoaded stays
    // false and markChanged does nothing.
    bolLoaded = false;
    bolChanged = false;
    try {
        FillWindow();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCVLSYS::FillWindow()
{
    // The workspace, database and recordset are members because they stay open as long as the
    // window does: Update and SaveJobNumberSettings write through this recordset, and Form_Unload
    // closes it.
    wksCVLSYS = rt::db::Workspace::create(QStringLiteral("wksCVLSYS"));
    dbCVLSYS = wksCVLSYS.openDatabase(strDATAPATH + QStringLiteral("\\CVLSYS.mdb"));
    rsSYSSETTINGS = dbCVLSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
    // A new site has no row yet. Adding an empty one means that moveFirst below has a row to stand
    // on and that the window can work in Edit mode throughout, without a separate way to add the
    // first record.
    if (rsSYSSETTINGS.recordCount() == 0) {
        rsSYSSETTINGS.addNew();
        rsSYSSETTINGS.update();
    }
    rsSYSSETTINGS.moveFirst();
    // record_ needs the recordset and the mode before load, because load reads the row and fills
    // the boxes through showRow.
    record_.setRecordset(&rsSYSSETTINGS);
    record_.setMode(RecordMode::Edit);
    record_.setFollowsSave(false);
    record_.load(rsSYSSETTINGS);
    showProgress(false);
    SSTab1->setTab(0);
    // Set after the boxes are filled and the first page is chosen, so from here on a changed box
    // is the user's doing.
    bolLoaded = true;
    txtJOBNOTYPE->setFocus();
}

// Puts a row into the boxes and into the members behind them. It can run more than once in the
// life of the window, so it resets what an earlier row left behind: the project names are cleared
// and the lists are emptied before they are filled.
void frmCVLSYS::showRow(rt::db::Recordset& rs)
{
    auto field = [&rs](const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]); };

    txtJOBNOTYPE->setText(field("JOBNOTYPE").toString());
    txtJOBNOSIZE->setText(qvPadInt(field("JOBNOSIZE").toInteger(), 1));
    // The size and type as stored are the base against which CheckJobNumberSettings recognizes a
    // narrower size or a change from C to N. SaveJobNumberSettings moves them on when a refresh
    // stores new values.
    intOldJOBNOSIZE = int(qvVal(txtJOBNOSIZE->text()));
    strOldJOBNOTYPE = trimBlanks(txtJOBNOTYPE->text()).toUpper();
    // Setting a box raises its signal, so the rule between the two PO number boxes works here too.
    // If a row holds both as checked, the counter's box is set later and clears the other one.
    for (const Check& c : checks_) {
        const Value v = field(c.field);
        if (c.kind == Check::ZeroOne) {
            // Just 0 and the grayed value are shown as they are. Any other number, such as -1 or
            // 5, counts as checked.
            const int state = v.toInteger();
            c.box->setValue(state == 0 || state == vbGrayed ? state : vbChecked);
        } else {
            c.box->setValue(v.toDouble() != 0 ? vbChecked : vbUnchecked);
        }
    }
    intDTSSTYLE = field("CWLDTSSTYLE").toInteger();
    intRAMETHOD = field("RGTRAMETHOD").toInteger();
    txtBNWCOL2TXT->setText(field("BNWCOL2TXT").toString());
    txtBNWCOL10TXT->setText(field("BNWCOL10TXT").toString());
    txtBNWCOL11TXT->setText(field("BNWCOL11TXT").toString());
    txtMCODEDEFAULT->setText(field("MCODEDEFAULT").toString());
    txtRGTETUOM->setText(field("RGTETUOM").toString());
    txtPOLIMIT->setText(qvFormatNumber(field("POLIMIT"), kPoLimitPattern));
    bolDIDEVOXREF = field("DIDEVOXREF").toBool();
    lngPROJTAG = field("PROJTAG").toLong();
    intSITETYPE = field("SITETYPE").toInteger();

    lblZYPPATH->setCaption(strZYPPATH);
    lblSITETYPE->setCaption(cvlSiteTypeText(intSITETYPE));
    ShowDidEvo(bolDIDEVOXREF);
    // Emptied so that a row whose project is not looked up or not found keeps no name from the row
    // before. showState relies on empty names to mean that there is nothing to show.
    strPROJCODE.clear();
    strPROJNAME.clear();

    for (size_t i = 0; i < 9; ++i) strGroupLetters[i] = field(kGroupFields[i]).toString();
    strERRORSOUND = field("ERRORSOUND").toString();

    // The members are brought to 1 or 2 here as well, so they are right even if the chosen button
    // was already set and raises no signal. A stored 0 thus becomes 1 and selects the first
    // button.
    optDTSSTYLE[intDTSSTYLE == 2 ? 1 : 0]->setValue(true);
    optRAMETHOD[intRAMETHOD == 2 ? 1 : 0]->setValue(true);
    intDTSSTYLE = intDTSSTYLE == 2 ? 2 : 1;
    intRAMETHOD = intRAMETHOD == 2 ? 2 : 1;

    // The settings row leads to the project by its tag; the code and name shown come from the
    // PROJECTS table. The lookup is left out when the cross reference is off or the database file
    // is not found, so a missing file does not keep the window from opening.
    if (bolDIDEVOXREF && qvIsNotBlank(qvFindFile(strZYPPATH + QStringLiteral("\\ZYPMAIN.mdb")))) {
        rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksZYPMAIN"));
        try {
            rt::db::Recordset projects =
                ws.openDatabase(strZYPPATH + QStringLiteral("\\ZYPMAIN.mdb")).openRecordset(QStringLiteral("PROJECTS"));
            // seek works on the current index, so the index has to be set first.
            projects.setIndex(QStringLiteral("PROJTAG"));
            projects.seek(QStringLiteral("="), {Value(int(lngPROJTAG))});
            if (projects.noMatch()) {
                lblPROJNAME->setCaption(QStringLiteral("No Selection Made"));
            } else {
                strPROJCODE = qvNullCheck(projects[QStringLiteral("PROJCODE")]).toString();
                strPROJNAME = qvNullCheck(projects[QStringLiteral("PROJNAME")]).toString();
                lblPROJCODE->setCaption(strPROJCODE);
                lblPROJNAME->setCaption(strPROJNAME);
            }
        } catch (...) {
            // The workspace is closed on a failure as well, and the error then goes on to the
            // caller, which shows it.
            ws.close();
            throw;
        }
        ws.close();
        lblSITETYPE->setCaption(cvlSiteTypeText(intSITETYPE));
    }

    // The click handlers of these two check boxes return at once while bolLoaded is false, so the
    // boxes that depend on them must be enabled or disabled here.
    const bool col2 = ckbBNWUSECOL2->value() == vbChecked;
    txtBNWCOL2TXT->setEnabled(col2);
    lblBNWCOL2TXT->setEnabled(col2);
    txtPOLIMIT->setEnabled(ckbBNWPRINTPONOTICE->value() == vbChecked);

    // A stored text that is no entry shows as the first entry, "(none)".
    cboSelectErrorSound->clear();
    for (const Sound& s : kSounds) cboSelectErrorSound->addItem(QString::fromLatin1(s.entry));
    const int sound = cboSelectErrorSound->findText(strERRORSOUND, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cboSelectErrorSound->setListIndex(std::max(sound, 0));

    for (size_t i = 0; i < 9; ++i) {
        ComboBox* list = cboGroups[i];
        list->clear();
        for (const QString& entry : {kGroupNone, QStringLiteral("Group A Cost Codes"),
                                     QStringLiteral("Group B Cost Codes"), QStringLiteral("Group C Cost Codes")})
            list->addItem(entry);
        // The first entry is the fallback: a stored letter "B" moves the list to entry 2, while a
        // blank, an empty text or an unknown letter leaves it at "(none)".
        list->setListIndex(0);
        for (int e = 1; e < list->listCount(); ++e)
            if (groupLetter(list->list(e)) == strGroupLetters[i]) {
                list->setListIndex(e);
                break;
            }
    }
}

// Applies the rules that normally follow a click, for the times when bolLoaded is held false while
// record_ puts values into the boxes. A rule added to a click handler that changes the look of the
// window belongs here as well.
void frmCVLSYS::showState()
{
    const bool col2 = ckbBNWUSECOL2->value() == vbChecked;
    txtBNWCOL2TXT->setEnabled(col2);
    lblBNWCOL2TXT->setEnabled(col2);
    txtPOLIMIT->setEnabled(ckbBNWPRINTPONOTICE->value() == vbChecked);
    bolDIDEVOXREF = ckbDIDEVOXREF->value() == vbChecked;
    ShowDidEvo(bolDIDEVOXREF);
    // With both names empty the labels are left alone, so that "No Selection Made", as set by
    // showRow, stays in place.
    if (!strPROJCODE.isEmpty() || !strPROJNAME.isEmpty()) {
        lblPROJCODE->setCaption(strPROJCODE);
        lblPROJNAME->setCaption(strPROJNAME);
    }
    lblSITETYPE->setCaption(cvlSiteTypeText(intSITETYPE));
}

void frmCVLSYS::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // A refresh in progress is stopped with its own Cancel, not by closing the window.
    if (bolBusy) cancel = 1;
}

void frmCVLSYS::Form_Unload(int& cancel)
{
    (void)cancel;
    // Closed from the inside out: the recordset was opened from the database, and the database
    // from the workspace.
    rsSYSSETTINGS.close();
    dbCVLSYS.close();
    wksCVLSYS.close();
}

void frmCVLSYS::ShowDidEvo(bool on)
{
    // The casts give the list one element type. Buttons and labels are different pointer types,
    // and a braced list in a range loop must have a single one.
    for (QWidget* w : {static_cast<QWidget*>(cmdZYPPATH), static_cast<QWidget*>(cmdPROJCODE),
                       static_cast<QWidget*>(lblZYPPATH), static_cast<QWidget*>(lblHPROJCODE),
                       static_cast<QWidget*>(lblPROJCODE), static_cast<QWidget*>(lblPROJNAME),
                       static_cast<QWidget*>(lblHSITETYPE), static_cast<QWidget*>(lblSITETYPE)})
        w->setVisible(on);
}

// bolChanged just decides whether Exit asks about abandoning changes. What Update writes is worked
// out by record_ from its bindings, not from this flag.
void frmCVLSYS::markChanged()
{
    if (bolLoaded) bolChanged = true;
}

void frmCVLSYS::SSTab1_Click(int tab)
{
    QWidget* target = nullptr;
    switch (tab) {
    case 0: target = txtJOBNOTYPE; break;
    case 1: target = ckbCCERRORCK; break;
    case 2: target = ckbBNWUSECOL2; break;
    case 3: target = ckbRGTETRATESENABLE; break;
    case 4: target = cboGroups[0]; break;
    default: break;
    }
    // A disabled box cannot take the focus, so the focus then stays where it is.
    if (target && target->isEnabled()) target->setFocus();
}

// ---- rules between options ---------------------------------------------------------------------------

void frmCVLSYS::ckbDIDEVOXREF_Click()
{
    bolDIDEVOXREF = ckbDIDEVOXREF->value() == vbChecked;
    ShowDidEvo(bolDIDEVOXREF);
    markChanged();
}

// This handler and the next keep at most one source of PO numbers chosen; both may be off.
// Clearing the other box raises its handler in turn, but that one finds its box unchecked and does
// nothing more, so the two do not call each other without end.
void frmCVLSYS::ckbBNWFORMATPONO_Click()
{
    markChanged();
    if (ckbBNWFORMATPONO->value() == vbChecked) ckbBNWUSEPONOCOUNTER->setValue(vbUnchecked);
}

void frmCVLSYS::ckbBNWUSEPONOCOUNTER_Click()
{
    markChanged();
    if (ckbBNWUSEPONOCOUNTER->value() == vbChecked) ckbBNWFORMATPONO->setValue(vbUnchecked);
}

void frmCVLSYS::ckbBNWPRINTPONOTICE_Click()
{
    if (!bolLoaded) return;
    markChanged();
    txtPOLIMIT->setEnabled(ckbBNWPRINTPONOTICE->value() == vbChecked);
}

void frmCVLSYS::ckbBNWUSECOL2_Click()
{
    // While the window is filled, showRow sets the enabled states itself. Going on here would also
    // move the focus to a box on a page that is not in front.
    if (!bolLoaded) return;
    markChanged();
    const bool on = ckbBNWUSECOL2->value() == vbChecked;
    txtBNWCOL2TXT->setEnabled(on);
    lblBNWCOL2TXT->setEnabled(on);
    if (on) txtBNWCOL2TXT->setFocus();
}

// ---- job-number check --------------------------------------------------------------------------------

void frmCVLSYS::focusOnTab0(QWidget* control)
{
    // The page comes first because a control on a hidden page cannot take the focus. A change of
    // page also runs SSTab1_Click, which puts the focus in txtJOBNOTYPE, so the wanted control
    // must be focused after it.
    SSTab1->setTab(0);
    control->setFocus();
}

// Reports through bolValid, which both callers must test, and leaves the checked values in
// strJOBNOTYPE and intJOBNOSIZE. The refresh formats with these two members and does not read the
// boxes again, so this has to run before RefreshJobNumbers.
void frmCVLSYS::CheckJobNumberSettings()
{
    bolValid = true;
    strJOBNOTYPE = txtJOBNOTYPE->text().toUpper();
    intJOBNOSIZE = Value(qvVal(txtJOBNOSIZE->text())).toInteger();
    txtJOBNOTYPE->setText(strJOBNOTYPE);
    if (strJOBNOTYPE != QLatin1String("C") && strJOBNOTYPE != QLatin1String("N")) {
        MsgBox(QStringLiteral("Type Must Be 'C' or 'N'"), vbCritical, QStringLiteral("Invalid Job Number Type"));
        bolValid = false;
        focusOnTab0(txtJOBNOTYPE);
        return;
    }
    if (intJOBNOSIZE < 1 || intJOBNOSIZE > 8) {
        MsgBox(QStringLiteral("Size Must Be Between 1 and 8 Characters"), vbCritical,
               QStringLiteral("Invalid Job Number Size"));
        bolValid = false;
        focusOnTab0(txtJOBNOSIZE);
        return;
    }
    // A narrower width cuts long job numbers; numbers only blanks job numbers that hold letters.
    const bool narrower = intJOBNOSIZE < intOldJOBNOSIZE;
    const bool toNumbers = strOldJOBNOTYPE == QLatin1String("C") && strJOBNOTYPE == QLatin1String("N");
    // A change that can lose nothing passes without a question: from size 5 to 8 with the type
    // kept, or from N to C. From C with size 8 to N with size 5 both warnings are shown, with an
    // empty line between them.
    if (!narrower && !toNumbers) return;
    QStringList lines;
    if (narrower)
        lines << QStringLiteral("The New Job Number Size is less than the Old")
              << QStringLiteral("Job Number Size. If you have any Job Numbers")
              << QStringLiteral("in your database with a length greater then the new ")
              << QStringLiteral("size they will not be properly formatted and you will ")
              << QStringLiteral("CORRUPT the database with INVALID JOB NUMBERS. ")
              << QStringLiteral("If your Job Numbers will fit in ") + txtJOBNOSIZE->text() + QStringLiteral(" spaces")
              << QStringLiteral("then it is OK to save the new settings. ");
    if (narrower && toNumbers) lines << QString();
    if (toNumbers)
        lines << QStringLiteral("The New Job Number Type is N (Numbers Only). When the")
              << QStringLiteral("Job Numbers are refreshed, the letters and other characters")
              << QStringLiteral("of a Job Number are lost, and a Job Number that does not ")
              << QStringLiteral("begin with a number becomes BLANK. ")
              << QStringLiteral("If all your Job Numbers are numbers only ")
              << QStringLiteral("then it is OK to save the new settings. ");
    lines << QString() << QStringLiteral("Save New Settings?");
    if (MsgBox(lines.join(kCrLf), vbYesNo | vbQuestion, QStringLiteral("DATA MAY BE LOST")) == vbNo) {
        bolValid = false;
        // When both warnings applied, the focus goes to the size.
        focusOnTab0(narrower ? txtJOBNOSIZE : txtJOBNOTYPE);
    }
}

// ---- Update, Exit, sound --------------------------------------------------------------------------------

void frmCVLSYS::cmdUpdate_Click()
{
    // While a refresh runs, this button reads Cancel. The click just clears bolContinue and
    // returns; the refresh sees it after the row it is working on and ends by itself, so the
    // Update steps below do not run in the middle of it.
    if (bolBusy) {
        bolContinue = false;
        return;
    }
    // Everything is checked before anything is written, the row is written before the sound file
    // changes, and both stand or fall together: a failure leaves the row, the sound and the
    // window as they were, so the user can mend the cause and press Update again.
    CheckJobNumberSettings();
    if (!bolValid) return;
    if (!typedNumber(txtPOLIMIT->text(), rt::db::FieldType::Double)) {
        // The Materials page is brought up first, so that txtPOLIMIT is in view when boxNumber
        // deals with the text.
        SSTab1->setTab(2);
        boxNumber(txtPOLIMIT, rt::db::FieldType::Double, QStringLiteral("Cannot Update"));
        return;
    }
    const QString sound = cboSelectErrorSound->text();
    const QString file = soundFile(sound);
    // An empty file name stands for "(none)", which needs no file. soundFileFound has told the
    // user already when it returns false, so nothing is added here.
    if (!file.isEmpty() && !soundFileFound(file)) return;
    std::array<QString, 9> letters;
    // Taken before the save and copied to strGroupLetters after it succeeds, so a refused save
    // leaves the member as it was.
    for (size_t i = 0; i < 9; ++i) letters[i] = groupLetter(cboGroups[i]->text());

    // Only what the user changed is written; a change another user made meanwhile to any setting
    // the window shows refuses the save, and the window then shows their row with the changes kept.
    soundFile_ = file;
    // The boxes' own rules stay still while the flow shows another user's row.
    const bool wasLoaded = std::exchange(bolLoaded, false);
    const RecordEdit::Outcome done = record_.update();
    // On Changed the boxes hold another user's row, set while the click rules were held still. The
    // enabled boxes and labels are brought in line before the user goes on.
    if (done == RecordEdit::Outcome::Changed) showState();
    bolLoaded = wasLoaded;
    // An outcome other than Done leaves the window open with the user's entries, and the members
    // below keep their former values.
    if (done != RecordEdit::Outcome::Done) return;
    strERRORSOUND = sound;
    strGroupLetters = letters;
    MsgBox(QStringLiteral("System Settings Have Been Updated."), vbInformation, QStringLiteral("Changes Saved"));
    unload();
}

void frmCVLSYS::showAgain()
{
    // The row as stored now, the user's changes kept; the window's own rules follow what it shows.
    const bool wasLoaded = std::exchange(bolLoaded, false);
    // SaveJobNumberSettings writes the row directly and not through record_. Reading it again
    // gives record_ the row as it now stands, so the next Update does not compare against values
    // from before the refresh.
    record_.reload();
    showState();
    bolLoaded = wasLoaded;
}

// The chosen sound is kept as a copy under one fixed name, ErrorSound.wav. "Windows Ding" copies
// ding.wav over it, and "(none)" deletes it; if there is no copy to delete, that is no failure.
// Other failures are thrown as an Error, because this runs as part of saving the row and must make
// the save fail with it.
void frmCVLSYS::changeErrorSound(const QString& file)
{
    const QString destination = mediaFolder() + QStringLiteral("ErrorSound.wav");
    if (!file.isEmpty()) {
        if (!copyFile(mediaFolder() + file, destination))
            throw Error(75, QStringLiteral("Path/File access error: cannot copy ") + pathText(mediaFolder() + file) +
                                QStringLiteral(" to ") + pathText(destination));
    } else if (qvIsNotBlank(qvFindFile(destination)) && !deleteFile(destination)) {
        throw Error(75, QStringLiteral("Path/File access error: cannot delete ") + pathText(destination));
    }
}

bool frmCVLSYS::soundFileFound(const QString& file)
{
    const QString path = mediaFolder() + file;
    if (fileExists(path)) return true;
    MsgBox(QStringLiteral("Cannot find the sound file: ") + pathText(path) + kCrLf + kCrLf +
               QStringLiteral("Choose another Error Alert Sound, or put the file back."),
           vbExclamation, QStringLiteral("Sound File Missing"));
    focusOnTab0(cboSelectErrorSound);
    return false;
}

void frmCVLSYS::CmdExit_Click()
{
    if (bolChanged &&
        MsgBox(QStringLiteral("Abandon Changes?"), vbYesNo | vbQuestion, QStringLiteral("Verify Exit")) == vbNo) {
        cmdUpdate->setFocus();
        return;
    }
    unload();
}

void frmCVLSYS::cmdPlaySound_Click()
{
    // Plays the file of the entry shown in the list, not ErrorSound.wav, so a sound can be heard
    // before it is saved. "(none)" plays nothing and gives no message.
    const QString file = soundFile(cboSelectErrorSound->text());
    if (!file.isEmpty() && soundFileFound(file)) qvPlaySound(mediaFolder() + file);
}

// ---- DidEvo ------------------------------------------------------------------------------------------

void frmCVLSYS::cmdZYPPATH_Click()
{
    frmZYPSET dialog;
    dialog.showModal();
    if (dialog.bolPATHISOK) {
        strZYPPATH = dialog.strZYPPATH;
        bolDIDEVOXREF = true;
        lblZYPPATH->setCaption(trimBlanks(strZYPPATH));
    } else {
        // A dialog left without an accepted path also drops the path held until now; twenty blanks
        // stand for no path.
        strZYPPATH = QString(20, u' ');
        bolDIDEVOXREF = false;
        lblZYPPATH->setCaption(QStringLiteral("Undefined"));
    }
}

void frmCVLSYS::cmdPROJCODE_Click()
{
    frmZYPSelectProject chooser;
    // The present choice is handed over before load, so the chooser has it while it prepares
    // itself. load can already close the chooser, and bolClosed then keeps it from being shown.
    // Without bolGoForIt nothing is taken over, so the tag, code, name and site type change
    // together or not at all.
    chooser.lngPROJTAG = lngPROJTAG;
    chooser.intSITETYPE = intSITETYPE;
    chooser.load();
    if (!chooser.bolClosed) chooser.showModal();
    if (!chooser.bolGoForIt) return;
    lngPROJTAG = chooser.lngPROJTAG;
    intSITETYPE = chooser.intSITETYPE;
    strPROJCODE = chooser.strPROJCODE;
    strPROJNAME = chooser.strPROJNAME;
    lblPROJCODE->setCaption(strPROJCODE);
    lblPROJNAME->setCaption(strPROJNAME);
    lblSITETYPE->setCaption(cvlSiteTypeText(intSITETYPE));
}

// ---- the job-number refresh ------------------------------------------------------------------------

namespace {

struct SiteDatabase {
    const char* file;
    const char* testFile;   // its presence decides the visit
};
// The order counts: RefreshJobNumbers saves the new settings after the first database it rewrites,
// which is MAIN.mdb where that exists. The file names also serve as keys in jobNumbers_ and
// written_.
const SiteDatabase kRefreshed[] = {{"MAIN.mdb", "MAIN.mdb"},
                                   {"CVLBNW.mdb", "CVLBNW.mdb"},
                                   {"CVLRGT.mdb", "CVLRGT.mdb"},
                                   {"CVLBQY.mdb", "YOSK.mdb"}};

// The position of the field named exactly "JOBNO", -1 when the table has none.
int jobNumberField(const rt::db::Fields& fields)
{
    for (int i = 0; i < fields.count(); ++i)
        if (fields.item(i).name() == QLatin1String("JOBNO")) return i;
    return -1;
}

}   // namespace

void frmCVLSYS::showProgress(bool on)
{
    for (Label* l : lblNP) l->setVisible(on);
}

void frmCVLSYS::cmdJNRefresh_Click()
{
    // The refresh lets events through while it works, so this button can be clicked again before
    // it has ended.
    if (bolBusy) return;
    CheckJobNumberSettings();
    if (!bolValid) return;
    const QStringList lines{QStringLiteral("All Job Numbers will be reformatted for all "),
                            QStringLiteral("databases located in: ") + pathText(trimBlanks(strDATAPATH)) +
                                QStringLiteral("."),
                            QStringLiteral("This process must not be interrupted. If the "),
                            QStringLiteral("process is interrupted for some reason you "),
                            QStringLiteral("will have to run the Job Number Refresh process "),
                            QStringLiteral("again to insure database integrity. "),
                            QString(),
                            QStringLiteral("OK to Proceed?")};
    if (MsgBox(lines.join(kCrLf), vbYesNo | vbQuestion, QStringLiteral("Ready to Refresh")) == vbYes)
        RefreshJobNumbers();
}

// Collects, for one database, which stored job numbers would take which new form. The key is the
// company and the new form, the value the set of old numbers. If "12A" and "12B" both become "12",
// that key holds two numbers, and JobNumberClashes reports them. The map is cleared first, so
// reading a database again replaces its earlier result.
void frmCVLSYS::ReadJobNumbers(rt::db::Database& db, const QString& database, JobNumbers& numbers)
{
    numbers.clear();
    rt::db::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count(); ++t) {
        const QString table = trimBlanks(tables.item(t).name());
        if (qvIsEngineTable(table)) continue;
        rt::db::Recordset rs = db.openRecordset(table);
        const int jobField = jobNumberField(rs.fields());
        if (jobField < 0) continue;
        lblNP[4]->setCaption(table);
        // Where a table has CONO, the company is part of the key, so equal job numbers of two
        // companies do not clash. Rows of tables without it share the empty company and are
        // compared among themselves.
        const bool byCompany = rs.fields().contains(QStringLiteral("CONO"));
        // The key must be built exactly as in RefreshJobNumbersInDB, which fills written_. Rows
        // are found again by bookmark, so this relies on a row having the same bookmark in each
        // recordset opened on the table.
        const auto ours = written_.constFind(database + QLatin1Char('|') + table);
        while (!rs.eof()) {
            // Read without a default: a job number taken as blanks would merge with none.
            QString stored = qvNullValue(rs[jobField]).toString();
            if (ours != written_.cend()) {
                // The new form the run wrote is the job it rewrote, not one more job.
                const auto it = ours->constFind(rs.bookmark());
                // Suppose the run turned "12A" into "12" in one database and another one still
                // holds "12A". Without this step the second reading would find "12A" and "12" as
                // two jobs that both become "12" and would refuse the refresh because of its own
                // work. A row changed since then no longer equals the written form and is taken as
                // it stands.
                if (it != ours->cend() && it->now == stored) stored = it->was;
            }
            const QString old = trimBlanks(stored);
            // Blank job numbers are left out, so they are not reported as a clash. The others are
            // collected trimmed, so the same number with and without blanks at its end counts
            // once.
            if (!old.isEmpty()) {
                const QString company = byCompany ? qvNullValue(rs[QStringLiteral("CONO")]).toString() : QString();
                numbers[{company, qvFormatColumn(stored, strJOBNOTYPE, intJOBNOSIZE, false)}].insert(old);
            }
            rs.moveNext();
        }
    }
}

QStringList frmCVLSYS::JobNumberClashes() const
{
    // (company, new job number) -> the distinct job numbers stored that would become it
    JobNumbers becoming;
    // The databases are joined before counting, so two numbers also clash when they are stored in
    // different databases. The same old number found in many tables still counts once, because the
    // values are sets.
    for (const JobNumbers& numbers : jobNumbers_)
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) becoming[it.key()].unite(it.value());
    QStringList clashes;
    for (auto it = becoming.cbegin(); it != becoming.cend(); ++it) {
        if (it->size() < 2) continue;
        QStringList olds(it->cbegin(), it->cend());
        // A QSet has no fixed order; sorting gives the same message for the same clash. A line
        // reads like "Company 1: 12A, 12B -> 12".
        olds.sort();
        const QString now = trimBlanks(it.key().second);
        clashes << (it.key().first.isEmpty() ? QString()
                                             : QStringLiteral("Company ") + it.key().first + QStringLiteral(": ")) +
                       olds.join(QStringLiteral(", ")) + QStringLiteral(" -> ") +
                       (now.isEmpty() ? QStringLiteral("(blank)") : now);
    }
    return clashes;
}

// An empty database name means that nothing has been rewritten yet in this run. A name means that
// earlier databases already have the new form, so the text speaks of that database alone and adds
// that the refresh is incomplete.
rt::core::Refusal frmCVLSYS::ClashRefusal(const QStringList& clashes, const QString& database) const
{
    QStringList lines{QStringLiteral("These Job Numbers would become equal with the new settings:")};
    lines << rt::core::listedLines(clashes);
    lines << QString()
          << (database.isEmpty() ? QStringLiteral("Nothing has been changed.")
                                 : QStringLiteral("Nothing in ") + database + QStringLiteral(" was changed.")) +
                 QStringLiteral(" Change these Job Numbers first,")
          << QStringLiteral("or choose settings that keep them apart.");
    if (!database.isEmpty()) lines << QString() << kIncomplete;
    return {lines.join(kCrLf), vbCritical, QStringLiteral("Cannot Refresh Job Numbers"), nullptr};
}

// The table named is the one lblNP[4] shows; ReadJobNumbers and RefreshJobNumbersInDB set it
// before they go through a table's rows. refreshed tells whether an earlier database has already
// been rewritten, and so whether "nothing has been changed" holds for the whole site or just for
// this database.
rt::core::Refusal frmCVLSYS::RefreshFailure(const QString& database, bool refreshed, const Error& e) const
{
    QString text = QStringLiteral("Job Numbers of ") + database + QStringLiteral(" could not be refreshed (table ") +
                   lblNP[4]->caption() + QStringLiteral("):") + kCrLf + QString::number(e.number) +
                   QStringLiteral(": ") + e.description + kCrLf;
    if (refreshed)
        text += QStringLiteral("Nothing in ") + database + QStringLiteral(" was changed.") + kCrLf + kCrLf + kIncomplete;
    else
        text += QStringLiteral("Nothing has been changed.");
    return {text, vbCritical, QStringLiteral("Process STOPPED"), nullptr};
}

// A first look at the databases that are present, without writing. It leaves its findings in
// jobNumbers_, where RefreshDatabase later replaces the part of the database it works on and
// compares it with the rest. Returns false after showing a message, both for a read failure and
// for clashes.
bool frmCVLSYS::FindJobNumberCollisions()
{
    jobNumbers_.clear();
    for (const SiteDatabase& site : kRefreshed) {
        if (qvIsBlank(qvFindFile(strDATAPATH + QStringLiteral("\\") + QLatin1String(site.testFile)))) continue;
        rt::db::Workspace ws;
        try {
            ws = rt::db::Workspace::create(QStringLiteral("wksCHECK"));
            rt::db::Database db = ws.openDatabase(strDATAPATH + QStringLiteral("\\") + QLatin1String(site.file));
            ReadJobNumbers(db, QString::fromLatin1(site.file), jobNumbers_[QString::fromLatin1(site.file)]);
        } catch (const Error& e) {
            // Every database is read before any is written: one that cannot be read stops the
            // refresh with nothing changed.
            ws.close();
            MsgBox(QStringLiteral("Job Numbers of ") + QLatin1String(site.file) + QStringLiteral(" could not be read:") +
                       kCrLf + QString::number(e.number) + QStringLiteral(": ") + e.description + kCrLf + kCrLf +
                       QStringLiteral("Nothing has been changed."),
                   vbCritical, QStringLiteral("Process STOPPED"));
            return false;
        }
        ws.close();
    }
    const QStringList clashes = JobNumberClashes();
    if (clashes.isEmpty()) return true;
    ClashRefusal(clashes, QString()).show();
    return false;
}

// Rewrites one database as a single change. It returns true for a finished and for a cancelled
// change, so the caller must look at bolContinue to tell them apart; false means that the run has
// to stop. refreshed affects just the wording of messages, while leftOnly selects the second
// round.
bool frmCVLSYS::RefreshDatabase(const QString& database, bool refreshed, bool leftOnly)
{
    lblNP[2]->setCaption(database);
    const auto failure = [&](const Error& e) { return RefreshFailure(database, refreshed, e); };
    rt::db::Workspace ws;
    rt::db::Database db;
    try {
        ws = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        db = ws.openDatabase(strDATAPATH + QStringLiteral("\\") + database);
    } catch (const Error& e) {
        ws.close();
        failure(e).show();
        return false;
    }
    // The whole database changes together: a cancel, a refusal or a failure leaves it as it was.
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(ws, failure, [&] {
        // Its job numbers are read again inside its change: another user may have stored one
        // since the check that the new form would make equal to another.
        ReadJobNumbers(db, database, jobNumbers_[database]);
        // The clashes are worked out over jobNumbers_ as a whole, so the fresh reading of this
        // database is compared with what was read from the others.
        const QStringList clashes = JobNumberClashes();
        if (!clashes.isEmpty()) throw rt::core::Refused{ClashRefusal(clashes, refreshed ? database : QString())};
        RefreshJobNumbersInDB(db, database, leftOnly);
        // False after a Cancel makes runUtilityWrite undo the rows rewritten in this database.
        // Databases finished earlier in the run keep their new form.
        return bolContinue;
    });
    ws.close();
    return outcome == rt::core::WriteOutcome::Done || outcome == rt::core::WriteOutcome::Canceled;
}

void frmCVLSYS::RefreshJobNumbers()
{
    showProgress(true);
    cmdUpdate->setCaption(QStringLiteral("&Cancel"));
    CmdExit->setVisible(false);
    bolBusy = true;
    bolContinue = true;
    // Has to be emptied before the check below: ReadJobNumbers looks in it, and entries of an
    // earlier run would give old forms for rows that this run has not touched.
    written_.clear();
    bool stopped = !FindJobNumberCollisions();
    bool refreshed = false;   // a database has been rewritten already
    bool saved = false;
    {
        // Each database is changed in one transaction; its turns repaint the progress and see Cancel.
        YieldHold hold(*this, cmdUpdate);
        // A second round takes what another user stored in the old form into a database already
        // rewritten, while later ones were (a window opened before the settings changed writes it).
        for (const bool leftOnly : {false, true}) {
            for (const SiteDatabase& site : kRefreshed) {
                // This leaves the inner loop alone. The second round then starts, meets the same
                // test at its first database and ends too.
                if (stopped || !bolContinue) break;
                if (qvIsBlank(qvFindFile(strDATAPATH + QStringLiteral("\\") + QLatin1String(site.testFile)))) continue;
                // refreshed is still false for the first database, so its messages can say that
                // nothing was changed. It becomes true below, once that database has been
                // rewritten.
                stopped = !RefreshDatabase(QString::fromLatin1(site.file), refreshed, leftOnly);
                if (stopped || !bolContinue) break;
                if (!refreshed) {
                    // The settings follow the first database rewritten (the job list's): windows
                    // opened from now on write the new form, and a run that stops before leaves
                    // the site as it was.
                    try {
                        saved = SaveJobNumberSettings();
                    } catch (const Error& e) {
                        stopped = true;
                        cancelEdit(rsSYSSETTINGS);
                        qvShowError(name() + QStringLiteral(": RefreshJobNumbers"), QString::number(e.number),
                                    e.description);
                    }
                }
                refreshed = true;
            }
        }
    }
    // The window's own change is part of the row it shows from now on.
    if (saved) showAgain();

    // Whatever set stopped has already shown its own message, so a closing one is given for a
    // finished or a cancelled run alone. The line about saved settings appears just when the row
    // really was written.
    if (!stopped) {
        if (bolContinue)
            MsgBox(QStringLiteral("Job Numbers have been Refreshed.") +
                       (saved ? kCrLf + QStringLiteral("Job Number Settings Have Been Saved.") : QString()),
                   vbInformation, QStringLiteral("Process Finished."));
        else
            MsgBox(kIncomplete, vbInformation, QStringLiteral("Process CANCELLED"));
    }
    // bolBusy stays set until the closing message has been answered, so Form_QueryUnload refuses
    // to close the window up to here.
    bolBusy = false;
    showProgress(false);
    cmdUpdate->setCaption(QStringLiteral("&Update"));
    CmdExit->setVisible(true);
}

// Writes the type and size that were used for the rewriting, and no other setting the user may
// have edited. Returns true after a write and false when the row already holds both values, which
// decides whether the window reads the row again. Failures leave as an Error, possibly with the
// edit still open; the caller then cancels it.
bool frmCVLSYS::SaveJobNumberSettings()
{
    rsSYSSETTINGS.moveFirst();
    const QString storedType = qvNullCheck(rsSYSSETTINGS[QStringLiteral("JOBNOTYPE")]).toString();
    const int storedSize = qvNullCheck(rsSYSSETTINGS[QStringLiteral("JOBNOSIZE")]).toInteger();
    if (strJOBNOTYPE == storedType && intJOBNOSIZE == storedSize) return false;
    rsSYSSETTINGS.edit();
    rsSYSSETTINGS[QStringLiteral("JOBNOTYPE")].setValue(strJOBNOTYPE);
    rsSYSSETTINGS[QStringLiteral("JOBNOSIZE")].setValue(Value::integer(intJOBNOSIZE));
    rsSYSSETTINGS.update();
    // Moved on after the update has succeeded, so the next check measures against what is stored
    // now and does not warn again about the same change.
    intOldJOBNOSIZE = intJOBNOSIZE;
    strOldJOBNOTYPE = strJOBNOTYPE;
    return true;
}

// Goes through the tables that have a JOBNO field and stores the new form in their rows. It runs
// inside the transaction of RefreshDatabase and stops early when bolContinue is cleared; undoing
// the rows written by then is left to that caller.
void frmCVLSYS::RefreshJobNumbersInDB(rt::db::Database& db, const QString& database, bool leftOnly)
{
    rt::db::TableDefs tables = db.tableDefs();
    for (int t = 0; t < tables.count() && bolContinue; ++t) {
        const QString table = trimBlanks(tables.item(t).name());
        if (qvIsEngineTable(table)) continue;
        lblNP[4]->setCaption(table);
        lblNP[6]->setCaption(QStringLiteral(" "));
        lblNP[8]->setCaption(QString::number(tables.item(t).recordCount()));
        rt::db::Recordset rs = db.openRecordset(table);
        const int jobField = jobNumberField(rs.fields());
        if (jobField < 0) {
            rs.close();
            continue;
        }
        // Creates the table's entry on first use. The reference may be held through the loop
        // because written_ gets no further entry until the next table.
        QHash<QString, Written>& written = written_[database + QLatin1Char('|') + table];
        int rewritten = 0;
        while (!rs.eof()) {
            const QString stored = qvNullCheck(rs[jobField]).toString();
            const QString bookmark = rs.bookmark();
            if (leftOnly) {
                // Only what the first round did not write, or what was changed since, is taken
                // (a number too large for the width, written as question marks, must stay so).
                const auto it = written.constFind(bookmark);
                // Example: the first round wrote "12" for "12A". In the second round that row
                // still holds "12" and is passed over. A row added since has no entry, and a row
                // changed to "15B" no longer matches; both are rewritten.
                if (it != written.cend() && it->now == stored) {
                    rs.moveNext();
                    continue;
                }
            }
            const QString now = qvFormatColumn(stored, strJOBNOTYPE, intJOBNOSIZE, false);
            // Notes the old and the new form together. ReadJobNumbers uses the pair to recognize a
            // rewritten row, and the second round uses it to skip one. A row rewritten again
            // replaces its earlier pair.
            written.insert(bookmark, {stored, now});
            rs.edit();
            rs[jobField].setValue(now);
            // The update has to come before moveNext, since moving off a row gives up an edit that
            // has not been stored.
            rs.update();
            rs.moveNext();
            lblNP[6]->setCaption(QString::number(++rewritten));
            // Lets the progress labels repaint and a click on Cancel get through. bolContinue is
            // tested right after it, so a Cancel takes effect after the current row.
            doEvents();
            if (!bolContinue) break;
        }
        rs.close();
    }
    lblNP[6]->setCaption(QStringLiteral("Finished"));
}
