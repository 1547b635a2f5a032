/*
 * Shows one EQUIPMENT row in nineteen boxes and lets record_ add, change or delete it, through
 * callbacks handed over in the constructor. The row keeps category, subcategory and fuel type as
 * numeric tags, so checks and lookups turn a typed code into a tag held in a member, and the
 * binding stores that member instead of the box text. The tables are shared cursors: names are
 * read from the row the last seek found. Codes hang on one another from company to job to category
 * to subcategory and are checked in that order. At unload lngEQTAG carries the result out.
 */
#include "equipment/frmRGTEQU02.h"

#include "core/typednumber.h"

#include "equipment/equipment.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"
#include "platform/db/characters.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::RecordWindow;
using namespace rt::equipment;

namespace {

// Two different gaps in a name label: "Undefined" stands for a code not given yet, the twenty
// question marks for a code or tag that is held but whose row is not in its table.
const QString kUndefined = QStringLiteral("Undefined");
const QString kNoName = QString(20, u'?');

// Row i starts at kRowTop + kRowStep * i. The last one, i = 18, starts at 480 + 330 * 18 = 6420
// and its box ends at 6705, above the buttons at 6960; one more row would run into them.
constexpr int kCaptionLeft = 120;
constexpr int kCaptionWidth = 1800;
constexpr int kBoxLeft = 2040;
constexpr int kRowTop = 480;
constexpr int kRowStep = 330;

// The checks' words, as each check gives them and as the save gives them inside its write.
rt::core::Refusal refusal(const QString& text, const char* title)
{
    // The focus is left unset here. heldRefusal fills it in afterwards, because only there is it
    // known which box the refusal belongs to.
    return {text, vbCritical, QString::fromLatin1(title)};
}
// The holder is the description (RNAME) of the row that has the number, not the number itself, so
// the user can tell which piece is meant.
rt::core::Refusal duplicateNumber(const QString& holder)
{
    return refusal(QStringLiteral("Duplicate Equipment Number Detected.\r\nThe Equipment Number belongs to: \r\n") +
                       holder,
                   "Duplicate Detected");
}
rt::core::Refusal companyGone(const QString& typed)
{
    // The text comes straight from a box that may be padded with blanks, hence the trim before it
    // goes into the message.
    return refusal(QStringLiteral("Cannot Find Company Number: ") + typed.trimmed(), "Invalid Company Number");
}
rt::core::Refusal jobGone(const QString& typed)
{
    return refusal(QStringLiteral("Cannot Find Job Number: ") + typed.trimmed(), "Invalid Job Number");
}
rt::core::Refusal categoryGone(const QString& code)
{
    return refusal(QStringLiteral("Cannot Find Category Code: ") + code, "Invalid Category Code");
}
rt::core::Refusal subcategoryGone(const QString& code)
{
    return refusal(QStringLiteral("Cannot Find Subcategory Code: ") + code.trimmed(), "Invalid Subcategory");
}
rt::core::Refusal rateCodeGone(const QString& typed)
{
    return refusal(QStringLiteral("Cannot Rate Code: ") + typed.left(6), "Invalid Rate Code");
}
rt::core::Refusal fuelTypeGone(const QString& code)
{
    return refusal(QStringLiteral("Cannot Find Fuel Type: ") + code, "Invalid Fuel Type");
}

}   // namespace

// Builds the controls and wires them up; no table is opened before Form_Load. The lambdas given to
// record_ capture this and use members such as lngNewTag and the recordsets when they are called,
// not when they are made.
frmRGTEQU02::frmRGTEQU02()
    : Form(QStringLiteral("frmRGTEQU02")),
      record_(*this,
              {.name = [](Recordset& rs) { return QStringLiteral("Equipment ") + textOf(rs, "EQNO").trimmed(); },
               .fill = [this](Recordset& rs) { loadRecord(rs); },
               .checks = [this](bool reloaded) { return checkRecord(reloaded); },
               .prepareAdd =
                   [this] {
                       // The tag is drawn before the row is written and kept in lngNewTag, which
                       // writeRecord stores and cmdUpdate_Click later reports. A tag of 0 means
                       // none could be drawn, and the callback then answers false.
                       lngNewTag = newEquipmentTag(strDATAPATH, QStringLiteral("The Equipment"));
                       return lngNewTag != 0;
                   },
               .writeRecord =
                   [this](Recordset& rs, bool adding) {
                       // An edited row keeps the tag it has. Writing lngNewTag there as well would
                       // cut the row off from the records that refer to it by tag.
                       if (adding) rs[QStringLiteral("EQTAG")].setValue(Value::longValue(lngNewTag));
                   },
               // the names beside the codes typed describe those codes, not the row as stored
               .reloaded = [this] { checkShownCodes(true); },
               .mayDelete =
                   [this](Recordset& rs) {
                       // usageRefusal looks for time card records by lngEQTAG, so the tag is taken
                       // from the row about to be deleted before it is asked.
                       lngEQTAG = qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong();
                       return !rt::core::refused(usageRefusal());
                   },
               .holdsInside = [this](Recordset& rs) { return heldRefusal(rs); }})
{
    setCaption(QStringLiteral("Equipment Information"));
    setClientSize(9195, 7440);
    setBackColor(this, RGB(192, 192, 192));

    struct FieldDef {
        const char* box;
        const char* caption;
        int maxLength;
        int width;
    };
    // The position in this table is the key to everything below: boxes[i], captions[i], kFields[i]
    // and the case numbers of the binding switch all count the same way. A row put in or moved
    // here has to be put in or moved there too. The lengths matter as well: the blank job of 8
    // spaces and the blank codes of 6 spaces fill their boxes exactly.
    static const FieldDef defs[19] = {{"txtEQNO", "Equipment Number:", 12, 1500},
                                      {"txtMAKE", "Make:", 20, 2400},
                                      {"txtMODEL", "Model:", 20, 2400},
                                      {"txtTYPE", "Type:", 20, 2400},
                                      {"txtYEAR", "Year:", 4, 600},
                                      {"txtSERIALNO", "Serial Number:", 30, 3400},
                                      {"txtCONO", "Company Number:", 2, 420},
                                      {"txtJOBNO", "Job Number:", 8, 1100},
                                      {"txtCREW", "Crew:", 3, 540},
                                      {"txtCATCODE", "Category Code:", 6, 900},
                                      {"txtSUBCAT", "Sub Code:", 6, 900},
                                      {"txtRATECODE", "Rate Code:", 1, 300},
                                      {"txtFUELTYPE", "Fuel Type:", 2, 420},
                                      {"txtCOSTCODEA", "Cost Code A:", 15, 1900},
                                      {"txtCOSTCODEB", "Cost Code B:", 15, 1900},
                                      {"txtCOSTCODEC", "Cost Code C:", 15, 1900},
                                      {"txtMOBEDATE", "Mobilized Date:", 10, 1300},
                                      {"txtDEMOBEDATE", "Demobilized Date:", 10, 1300},
                                      {"txtEQDRIVER", "Driver:", 30, 3400}};
    TextBox* boxes[19];
    Label* captions[19];
    for (int i = 0; i < 19; ++i) {
        const int top = kRowTop + kRowStep * i;
        // The caption sits 30 lower than its box so that its text lines up with the text inside
        // the box's border.
        captions[i] = addLabel(QStringLiteral("Label%1").arg(i + 1), {kCaptionLeft, top + 30, kCaptionWidth, 255},
                               QString::fromLatin1(defs[i].caption));
        captions[i]->setTextAlign(vbRightJustify);
        boxes[i] = addTextBox(QString::fromLatin1(defs[i].box), {kBoxLeft, top, defs[i].width, 285}, defs[i].maxLength);
    }
    txtEQNO = boxes[0];
    txtMAKE = boxes[1];
    txtMODEL = boxes[2];
    txtTYPE = boxes[3];
    txtYEAR = boxes[4];
    txtSERIALNO = boxes[5];
    txtCONO = boxes[6];
    txtJOBNO = boxes[7];
    txtCREW = boxes[8];
    txtCATCODE = boxes[9];
    txtSUBCAT = boxes[10];
    txtRATECODE = boxes[11];
    txtFUELTYPE = boxes[12];
    txtCOSTCODEA = boxes[13];
    txtCOSTCODEB = boxes[14];
    txtCOSTCODEC = boxes[15];
    txtMOBEDATE = boxes[16];
    txtDEMOBEDATE = boxes[17];
    txtEQDRIVER = boxes[18];
    // These three captions are kept as members because their text changes with the job;
    // showGroupCaptions rewrites them from the job's group names.
    lblCCA = captions[13];
    lblCCB = captions[14];
    lblCCC = captions[15];
    captions[13]->setObjectName(QStringLiteral("lblCCA"));
    captions[14]->setObjectName(QStringLiteral("lblCCB"));
    captions[15]->setObjectName(QStringLiteral("lblCCC"));

    // The boxes and their fields, named as their captions read (the cost code captions follow the
    // job). The codes show for stored tags, which the checks and lookups put in the window's state.
    static const char* const kFields[19] = {"EQNO", "MAKE", "MODEL", "Type", "Year",
                                            "SERIALNO", "CONO", "JOBNO", "CREW", "CATTAG",
                                            "SCTAG", "RATECODE", "FTTAG", "COSTCODEA", "COSTCODEB",
                                            "COSTCODEC", "MOBEDATE", "DEMOBEDATE", "EQDRIVER"};
    RecordBinding& fields = record_.binding();
    for (int i = 0; i < 19; ++i) {
        // The defaults suit a plain text field: shown as text and stored as typed. The cases below
        // replace one or both for fields whose box and column differ.
        RecordBinding::Shown shown = RecordBinding::asText;
        RecordBinding::Stored stored = RecordBinding::asTyped;
        switch (i) {
        case 6:
            // The company is shown padded to two characters but stored as the number in intCONO,
            // which CheckCONO or SearchCONO has set, not parsed from the box again.
            shown = [](const Value& v) { return qvPadInt(std::int16_t(v.toLong()), 2); };
            stored = [this](const QString&) { return Value::integer(intCONO); };
            break;
        case 7:
            // CheckJOBNO formats the typed job into strJOBNO and leaves the box as typed. Storing
            // the box text could therefore write a number that does not match the JOBLIST key.
            stored = [this](const QString&) { return Value(strJOBNO); };
            break;
        case 8:
            shown = [](const Value& v) { return QString::number(v.toLong()); };
            // Text that is no number would become 0 here, but checkRecord refuses such a crew
            // before a save.
            stored = [](const QString& t) { return Value::integer(typedInteger(t).value_or(0)); };
            break;
        case 9:
            // An empty shown function keeps the binding from putting the bare tag in the box: a
            // row with category tag 17 must show its code, not 17. loadRecord looks the code up
            // and fills the box.
            shown = {}, stored = [this](const QString&) { return Value::integer(intCATTAG); };
            break;
        case 10:
            shown = {}, stored = [this](const QString&) { return Value::integer(intSCTAG); };
            break;
        case 11:
            // The row holds the rate code itself, so it is stored as typed. Only the showing is
            // left to loadRecord, which sets the box together with the name beside it.
            shown = {};
            break;
        case 12:
            shown = {}, stored = [this](const QString&) { return Value::integer(intFTTAG); };
            break;
        default:
            break;
        }
        fields.bind(RecordBinding::box(boxes[i]), QString::fromLatin1(kFields[i]),
                    RecordBinding::captionOf(captions[i]), shown, stored);
    }
    // shown under no label of its own: named by the boxes it is made from
    fields.computed(QStringLiteral("RNAME"), {},
                    {QStringLiteral("MAKE"), QStringLiteral("MODEL"), QStringLiteral("Type")},
                    [this] { return Value(equipmentDescription(txtMAKE->text(), txtMODEL->text(), txtTYPE->text())); });

    addLabel(QStringLiteral("lblPTAGNO"), {6300, 120, 1200, 255}, QStringLiteral("Tag Number:"))->setTextAlign(vbRightJustify);
    lblEQTAG = addLabel(QStringLiteral("lblEQTAG"), {7560, 90, 1200, 285});
    // This label covers the same place as txtEQNO. Form_Load shows one of the two: the box when
    // adding, the label otherwise; cmdEQNO_Click swaps them in an edit.
    lblEQNO = addLabel(QStringLiteral("lblEQNO"), {kBoxLeft, kRowTop, 1500, 285});
    for (Label* l : {lblEQTAG, lblEQNO}) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
    }
    cmdEQNO = addButton(QStringLiteral("cmdEQNO"), {kBoxLeft + 1560, kRowTop, 285, 285}, QStringLiteral("<"));
    cmdEQNO->setToolTip(QStringLiteral("Click to Edit Equipment Number"));

    // The "=" buttons and name labels beside the code boxes.
    auto beside = [this](TextBox* box, const char* button, const char* label) {
        // Button and label are placed from the box's right edge. For the company box that edge is
        // 2040 + 420 = 2460, so its button starts at 2520. For the job box it is 3140: the label
        // starts at 3545 and is 5530 wide, ending at 9075, the right edge of the Cancel button.
        const int right = rt::ui::left(box) + rt::ui::width(box);
        auto* b = addButton(QString::fromLatin1(button), {right + 60, rt::ui::top(box), 285, 285}, QStringLiteral("="));
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
        // Out of the tab order, so that the Tab key goes from one box to the next without stopping
        // at the lookup buttons.
        setTabStop(b, false);
        box->setToolTip(QStringLiteral("Enter a \"?\" or \"/\" to Display Search Window"));
        Label* l = label ? addLabel(QString::fromLatin1(label), {right + 405, rt::ui::top(box), 9075 - right - 405, 285})
                         : nullptr;
        return std::pair{b, l};
    };
    // The company has no name label, so beside makes none and the empty half of the pair is
    // dropped.
    std::tie(cmdCOSearch, std::ignore) = beside(txtCONO, "cmdCOSearch", nullptr);
    std::tie(cmdJOBSearch, lblJOBNAME) = beside(txtJOBNO, "cmdJOBSearch", "lblJOBNAME");
    std::tie(cmdCATSearch, lblCATNAME) = beside(txtCATCODE, "cmdCATSearch", "lblCATNAME");
    std::tie(cmdSCSearch, lblSCNAME) = beside(txtSUBCAT, "cmdSCSearch", "lblSCNAME");
    std::tie(cmdRCSearch, lblRCNAME) = beside(txtRATECODE, "cmdRCSearch", "lblRCNAME");
    std::tie(cmdFTSearch, lblFTDESC) = beside(txtFUELTYPE, "cmdFTSearch", "lblFTDESC");

    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7140, 6960, 915, 375}, QStringLiteral("&Update"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {8160, 6960, 915, 375}, QStringLiteral("&Cancel"));
    setKeyPreview(false);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    checks = new FieldChecks(*this);
    // Pairs each box that has a check with its method. Boxes missing here, such as make or serial
    // number, are still registered below, but with an empty function.
    const std::pair<TextBox*, bool (frmRGTEQU02::*)()> checked[] = {{txtEQNO, &frmRGTEQU02::CheckEQNO},
                                                                    {txtCONO, &frmRGTEQU02::CheckCONO},
                                                                    {txtJOBNO, &frmRGTEQU02::CheckJOBNO},
                                                                    {txtCATCODE, &frmRGTEQU02::CheckCATCODE},
                                                                    {txtSUBCAT, &frmRGTEQU02::CheckSUBCAT},
                                                                    {txtRATECODE, &frmRGTEQU02::CheckRATECODE},
                                                                    {txtFUELTYPE, &frmRGTEQU02::CheckFUELTYPE},
                                                                    {txtMOBEDATE, &frmRGTEQU02::CheckMOBEDATE},
                                                                    {txtDEMOBEDATE, &frmRGTEQU02::CheckDEMOBEDATE},
                                                                    {txtYEAR, &frmRGTEQU02::CheckYEAR},
                                                                    {txtCREW, &frmRGTEQU02::CheckCREW}};
    for (int i = 0; i < 19; ++i) {
        std::function<bool()> check;
        // A plain search through the short table. The member pointer is copied into the lambda,
        // because the lambda is called long after this loop has ended.
        for (const auto& [box, fn] : checked)
            if (box == boxes[i]) check = [this, fn = fn] { return (this->*fn)(); };
        checks->addField(boxes[i], i + 1, check);
        onKeyPress(boxes[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    // The entry values let a check or lookup see whether the field really changed. Only a real
    // change may clear what depends on it; leaving a box untouched must not wipe the job or the
    // codes below.
    checks->onEnter(txtCONO, [this] { intCONOAtEntry = typedInteger(txtCONO->text()).value_or(0); });
    checks->onEnter(txtJOBNO, [this] { strJOBNOAtEntry = txtJOBNO->text(); });
    checks->onEnter(txtSUBCAT, [this] { strSUBCATAtEntry = txtSUBCAT->text(); });
    checks->onEnter(txtRATECODE, [this] { strRATECODEAtEntry = txtRATECODE->text(); });
    checks->setAfterEnter([this](QWidget* box) { fieldEntered(box); });
    checks->setUpdateButton(cmdUpdate, [this] { return record_.changesAllowed(); });
    // isHidden asks for the box's own hidden flag, not whether the window is on the screen. So the
    // checks do not depend on the window being shown at that moment.
    checks->setActive([this] { return !txtMAKE->isHidden(); });

    // A "?" or "/" typed first asks for the field's lookup.
    const std::pair<TextBox*, void (frmRGTEQU02::*)()> lookups[] = {
        {txtCONO, &frmRGTEQU02::SearchCONO},         {txtJOBNO, &frmRGTEQU02::SearchJOBNO},
        {txtCATCODE, &frmRGTEQU02::SearchCATCODE},   {txtSUBCAT, &frmRGTEQU02::SearchSUBCAT},
        {txtRATECODE, &frmRGTEQU02::SearchRATECODE}, {txtFUELTYPE, &frmRGTEQU02::SearchFUELTYPE}};
    for (const auto& [box, fn] : lookups)
        connect(box, &QLineEdit::textChanged, this, [this, box = box, fn = fn] {
            // textChanged also fires when the program itself sets the text. bolReady is false
            // while a row is being loaded, so that a loaded text does not open a lookup window.
            if (qvIsSearchRequest(box->text(), bolReady)) (this->*fn)();
        });
    connect(cmdCOSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchCONO);
    connect(cmdJOBSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchJOBNO);
    connect(cmdCATSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchCATCODE);
    connect(cmdSCSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchSUBCAT);
    connect(cmdRCSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchRATECODE);
    connect(cmdFTSearch, &QPushButton::clicked, this, &frmRGTEQU02::SearchFUELTYPE);
    connect(cmdEQNO, &QPushButton::clicked, this, &frmRGTEQU02::cmdEQNO_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRGTEQU02::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

// ---- load and unload -------------------------------------------------------------------------

std::optional<rt::core::Refusal> frmRGTEQU02::usageRefusal()
{
    // Answers nothing unless a delete is under way, so an edit of equipment in use goes through.
    // It is asked twice in a delete: by mayDelete, and again from heldRefusal inside the write,
    // where it catches a time card record stored in between.
    if (!record_.deleting() || !equipmentHasUsage(rsETLIST, lngEQTAG)) return std::nullopt;
    return rt::core::Refusal{QStringLiteral("This Equipment has Time Card \r\nrecords related to it. You "
                                            "cannot Delete\r\nthis Equipment until all related Time "
                                            "Card\r\nrecords for this Equipment have been deleted."),
                             vbCritical | vbOKCancel, QStringLiteral("Update Not Allowed")};
}

// Opens the tables, sets up the window for strUpdateMode and fills it. strDATAPATH, strUpdateMode
// and, for an existing row, strEQUBookmark must be set before it runs. Both early ends, a bad job
// number size and a database error, show the load error and leave bolLoaded and bolReady false.
void frmRGTEQU02::Form_Load()
{
    // Both stay false until the last line of the try block, so the text set while loading starts
    // no lookup and a load that failed halfway never counts as loaded.
    bolLoaded = bolReady = false;
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        // The company and job the checks find are read in the save's workspace, whose
        // transaction so covers them.
        rt::db::Database dbMAIN = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        openEquipmentTables(dbRGT, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsFUELTYPES);
        rsETLIST = dbRGT.openRecordset(QStringLiteral("ETLIST"));
        rsSCRATES = dbRGT.openRecordset(QStringLiteral("SCRATES"));
        rsRATECODES = dbRGT.openRecordset(QStringLiteral("RATECODES"));

        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        // CheckJOBNO needs this size to bring a typed job into the form of the JOBLIST key.
        // Without a size of at least 1 no job could be checked, so the load ends here.
        if (intJOBNOSIZE < 1) {
            qvShowLoadError(*this, cmdCancel, name(), QStringLiteral("0"), QString());
            return;
        }
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);

        // record_ gets the address of the member, and the mode comes right after. Only then are
        // changesAllowed, adding and mode asked, since their answers rest on the mode.
        record_.setRecordset(&rsEQUIPMENT);
        record_.setMode(strUpdateMode);
        record_.setExitButton(cmdCancel);
        const bool bolChangesAllowed = record_.changesAllowed();
        record_.setLooks(rt::kinds::modeLooks(QStringLiteral("Equipment")), cmdUpdate, cmdCancel);
        record_.showLooks();
        // Three cases: an add shows the box for typing, an edit shows the label with the "<"
        // button that opens the box, and the other modes show just the label.
        txtEQNO->setVisible(record_.adding());
        lblEQNO->setVisible(!record_.adding());
        cmdEQNO->setVisible(record_.mode() == rt::kinds::RecordMode::Edit);
        QList<QWidget*> order{txtEQNO, txtMAKE, txtMODEL, txtTYPE, txtYEAR, txtSERIALNO,
                              txtCONO, txtJOBNO, txtCREW, txtCATCODE, txtSUBCAT, txtRATECODE,
                              txtFUELTYPE, txtCOSTCODEA, txtCOSTCODEB, txtCOSTCODEC, txtMOBEDATE, txtDEMOBEDATE,
                              txtEQDRIVER, cmdUpdate};
        // Cancel comes last when there is something to type and first when there is not, matching
        // the box or button that gets the focus further down.
        if (bolChangesAllowed)
            order.append(cmdCancel);
        else
            order.prepend(cmdCancel);
        // setTabOrder links two neighbours at a time, so the chain is built pair by pair: 21
        // widgets take 20 calls. The order must be complete before this loop.
        for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

        // An add has no row to read, so the state loadRecord would otherwise reset is cleared
        // here. For an existing row load reaches loadRecord through the fill callback.
        if (record_.adding()) {
            clearRecord();
            lblEQTAG->setCaption(QStringLiteral("New   "));
            lblJOBNAME->setCaption(QString());
            record_.startAdd();
        } else {
            record_.load(strEQUBookmark);
        }
        // An edit starts in the make box, because the equipment number box is still hidden behind
        // its label at this point.
        if (bolChangesAllowed)
            (record_.adding() ? txtEQNO : txtMAKE)->setFocus();
        else
            cmdCancel->setFocus();
        bolReady = bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTEQU02::clearRecord()
{
    // Resets the company, the job, the codes with their tags and the group names, but not the
    // plain boxes such as make or serial number. ClearCATCODE takes the subcategory, rate code and
    // fuel type with it.
    intCONO = intCONOAtEntry = 0;
    strJOBNO = strJOBNOAtEntry = QString(8, u' ');
    ClearCATCODE();
    strCCNAMEA = QStringLiteral("Group A (empty)");
    strCCNAMEB = QStringLiteral("Group B (empty)");
    strCCNAMEC = QStringLiteral("Group C (empty)");
}

// Fills what the binding cannot show by itself: codes and names looked up from stored tags, the
// captions and the entry values. The row's tags go into the members first, so a save without
// typing stores the same tags again, even where a code could not be found.
void frmRGTEQU02::loadRecord(Recordset& rs)
{
    // also on the row as another user stored it, after their change refused a save
    const bool ready = std::exchange(bolReady, false);
    // Must come before the members are read from the row, because it sets them to zero or blank.
    // It also puts "Undefined" in the names, which stays for each code the row does not have.
    clearRecord();
    intCONO = integerOf(rs, "CONO");
    strJOBNO = textOf(rs, "JOBNO");
    intCATTAG = integerOf(rs, "CATTAG");
    intSCTAG = integerOf(rs, "SCTAG");
    intFTTAG = integerOf(rs, "FTTAG");
    strRATECODE = textOf(rs, "RATECODE");
    // Copies the number out of the box, so the binding has to have filled txtEQNO before this
    // callback runs.
    lblEQNO->setCaption(txtEQNO->text());
    lblEQTAG->setCaption(qvPadLong(lngEQTAG, 5));
    intCONOAtEntry = intCONO;
    strJOBNOAtEntry = strJOBNO;
    intCATTAGAtEntry = intCATTAG;

    // For a row with a blank job none of the lookups in this block is made: the names stay
    // "Undefined", while the tags and the rate code read above stay in their members.
    if (qvIsNotBlank(strJOBNO)) {
        if (seekEqual(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(intCONO), strJOBNO}).isEmpty()) {
            lblJOBNAME->setCaption(kNoName);
        } else {
            // Reads the current row of rsJOBLIST, so it belongs directly after the seek that found
            // the job.
            readGroupNames();
            lblJOBNAME->setCaption(textOf(rsJOBLIST, "JOBNAME").trimmed());
        }
        // Looks a row up by its tag, in the index that has the tag's name, and leaves the table on
        // it so that the code and name can be read next.
        auto byTag = [](Recordset& rs, const char* index, int tag) {
            return !seekEqual(rs, QString::fromLatin1(index), {Value::integer(tag)}).isEmpty();
        };
        if (intCATTAG > 0) {
            const bool found = byTag(rsCATCODES, "CATTAG", intCATTAG);
            // A stored tag without a row shows as question marks in both box and label. They are
            // for the eye only: the binding stores intCATTAG, so they never reach the table.
            strCATCODE = found ? textOf(rsCATCODES, "CATCODE") : QStringLiteral("??????");
            strCATNAME = found ? textOf(rsCATCODES, "CATNAME") : kNoName;
        }
        if (intSCTAG > 0) {
            const bool found = byTag(rsSUBCATS, "SCTAG", intSCTAG);
            strSUBCAT = found ? textOf(rsSUBCATS, "SUBCAT") : QStringLiteral("??????");
            strSCNAME = found ? textOf(rsSUBCATS, "SCNAME") : kNoName;
        }
        // Rate codes have no tag. They are found by company and code, and the code shown is the
        // row's own even when its name is missing.
        if (qvIsNotBlank(strRATECODE)) {
            const bool found = !seekEqual(rsRATECODES, QStringLiteral("RATECODES"),
                                          {Value::integer(intCONO), strRATECODE})
                                    .isEmpty();
            strRCNAME = found ? textOf(rsRATECODES, "RCNAME") : kNoName;
        }
        if (intFTTAG != 0) {
            const bool found = byTag(rsFUELTYPES, "FTTAG", intFTTAG);
            // Unlike the two codes above, a fuel type whose row is missing leaves the box blank;
            // the question marks in its label are the sign that a tag is still held.
            strFUELTYPE = found ? textOf(rsFUELTYPES, "FUELTYPE") : QStringLiteral("  ");
            strFTDESC = found ? textOf(rsFUELTYPES, "FTDESC") : kNoName;
        }
    }
    showGroupCaptions();
    // Setting these boxes raises textChanged, and a box of question marks could pass for a lookup
    // request. That is why bolReady is off until the end of this method.
    txtCATCODE->setText(strCATCODE);
    txtSUBCAT->setText(strSUBCAT);
    txtRATECODE->setText(strRATECODE);
    txtFUELTYPE->setText(strFUELTYPE);
    lblCATNAME->setCaption(strCATNAME.trimmed());
    lblSCNAME->setCaption(strSCNAME.trimmed());
    lblRCNAME->setCaption(strRCNAME.trimmed());
    lblFTDESC->setCaption(strFTDESC.trimmed());
    // Where the mode allows no changes, the buttons that could alter a code or open the number box
    // are taken away.
    if (!record_.changesAllowed())
        for (QWidget* b : std::initializer_list<QWidget*>{cmdEQNO, cmdCOSearch, cmdJOBSearch, cmdCATSearch, cmdSCSearch,
                                                          cmdRCSearch, cmdFTSearch})
            b->setVisible(false);
    // Puts back the earlier state instead of plain true: in the first load it stays false until
    // Form_Load is done, and after a refused save it becomes true again.
    bolReady = ready;
}

void frmRGTEQU02::Form_Unload(int& cancel)
{
    (void)cancel;
    // Tells the opener what happened through the window tag: lngEQTAG holds the new tag after an
    // add and -1 after a delete.
    qvUnloadWindow(strUSERPATH, intWINTAG, lngEQTAG);
    // The recordsets are let go before the workspace they came from is closed. The test for an
    // open workspace covers a load that failed before one was made.
    for (Recordset* rs : {&rsCOLIST, &rsJOBLIST, &rsEQUIPMENT, &rsETLIST, &rsCATCODES, &rsFUELTYPES, &rsSUBCATS,
                          &rsSCRATES, &rsRATECODES})
        *rs = Recordset();
    if (wksCVLRGT.isOpen()) wksCVLRGT.close();
}

// ---- focus -----------------------------------------------------------------------------------

void frmRGTEQU02::fieldEntered(QWidget* box)
{
    record_.enter(box);
}

void frmRGTEQU02::cmdEQNO_Click()
{
    // The box is made visible before it gets the focus, since a hidden widget cannot hold it. The
    // number typed there goes through CheckEQNO, which lets the piece keep its own number.
    lblEQNO->setVisible(false);
    cmdEQNO->setVisible(false);
    txtEQNO->setVisible(true);
    txtEQNO->setFocus();
}

void frmRGTEQU02::readGroupNames()
{
    // Expects rsJOBLIST to stand on the job. A blank name in the row leaves the text as it was, so
    // callers first set the "Group A (empty)" defaults; otherwise the names of the job before
    // would remain.
    const std::pair<QString*, const char*> groups[] = {
        {&strCCNAMEA, "CCNAMEA"}, {&strCCNAMEB, "CCNAMEB"}, {&strCCNAMEC, "CCNAMEC"}};
    for (const auto& [name, field] : groups) {
        const QString value = textOf(rsJOBLIST, field);
        if (qvIsNotBlank(value)) *name = value.trimmed();
    }
}

void frmRGTEQU02::showGroupCaptions()
{
    // Adds the colon each time, so the stored names must not have one: "Labor" becomes "Labor:",
    // and a job without a name shows "Group A (empty):".
    lblCCA->setCaption(strCCNAMEA.trimmed() + QStringLiteral(":"));
    lblCCB->setCaption(strCCNAMEB.trimmed() + QStringLiteral(":"));
    lblCCC->setCaption(strCCNAMEC.trimmed() + QStringLiteral(":"));
}

// ---- the checks --------------------------------------------------------------------------------

bool frmRGTEQU02::refuse(const QString& message, const QString& title)
{
    // With bolQuiet on, the message is held back but the answer is still false. checkShownCodes
    // uses this to refresh names without a message box for each failure.
    if (!bolQuiet) MsgBox(message, vbCritical, title);
    return false;
}

bool frmRGTEQU02::refuse(const rt::core::Refusal& refusal)
{
    // Only the text and title go on; the box shown is the critical one of the other overload,
    // whatever style the refusal carries.
    return refuse(refusal.text, refusal.title);
}

bool frmRGTEQU02::CheckYEAR()
{
    // Stored as text, read as a year by the reports: a number or nothing.
    if (typedInteger(txtYEAR->text())) return true;
    return refuse(invalidNumberMessage(txtYEAR->text()), QStringLiteral("Invalid Year"));
}

bool frmRGTEQU02::CheckCREW()
{
    // The test is whether a number could be read, not what it is, so crew 0 passes.
    if (typedInteger(txtCREW->text())) return true;
    return refuse(QStringLiteral("Invalid Crew Number: ") + txtCREW->text().trimmed(),
                  QStringLiteral("Invalid Crew Number"));
}

// The number is stored as typed: any row whose number differs only by letter case or trailing
// blanks is the same number, whichever of several such rows the index finds first.
QString frmRGTEQU02::typedNumber() const
{
    return rt::db::fittedCharacters(txtEQNO->text().trimmed(), 12);
}

// Finds the first row with the typed number and walks on through the index while the number stays
// the same, refusing at the first row that is not the piece itself. With the piece stored as
// "ab12" and another as "AB12", it steps over the first and refuses at the second. A look at the
// first row alone would miss that.
bool frmRGTEQU02::CheckEQNO()
{
    const QString key = typedNumber();
    if (seekEqual(rsEQUIPMENT, QStringLiteral("EQNO"), {key}).isEmpty()) return true;
    auto sameNumber = [&key](const QString& stored) {
        // Drops blanks at the end only. A blank inside or in front of a stored number still makes
        // it a different number.
        auto bare = [](QString t) {
            while (t.endsWith(u' ')) t.chop(1);
            return t;
        };
        return QString::compare(bare(stored), bare(key), Qt::CaseInsensitive) == 0;
    };
    while (!rsEQUIPMENT.eof() && sameNumber(textOf(rsEQUIPMENT, "EQNO"))) {
        // A blank bookmark means the piece has no row of its own yet, so any match is a duplicate.
        // Otherwise the piece's own row is passed over.
        if (qvIsBlank(strEQUBookmark) || rsEQUIPMENT.bookmark() != strEQUBookmark)
            return refuse(duplicateNumber(textOf(rsEQUIPMENT, "RNAME")));
        rsEQUIPMENT.moveNext();
    }
    return true;
}

// Turns the typed company into intCONO, which the checks of job, category, rate code and fuel type
// use in their keys. It therefore has to run before them.
bool frmRGTEQU02::CheckCONO()
{
    const QString typed = txtCONO->text();
    if (qvIsBlank(typed))
        return refuse(QStringLiteral("Company Number is Empty."), QStringLiteral("Invalid Company Number"));
    const auto cono = typedInteger(typed);
    if (!cono) return refuse(invalidNumberMessage(typed), QStringLiteral("Invalid Company Number"));
    intCONO = *cono;
    if (seekEqual(rsCOLIST, QStringLiteral("CONO"), {Value::integer(intCONO)}).isEmpty())
        return refuse(companyGone(typed));
    // Jobs are kept per company, so a new company blanks the job. Numbers are compared, not text:
    // typing 1 over "01" changes nothing, going from 1 to 2 clears the job. The entry value moves
    // along, so running the check again does not clear a job typed since.
    if (intCONO != intCONOAtEntry) {
        intCONOAtEntry = intCONO;
        strJOBNO = strJOBNOAtEntry = QString(8, u' ');
        txtJOBNO->setText(strJOBNO);
        lblJOBNAME->setCaption(kUndefined);
    }
    return true;
}

bool frmRGTEQU02::CheckJOBNO()
{
    const QString typed = txtJOBNO->text();
    if (qvIsBlank(typed)) return refuse(QStringLiteral("Job Number is Empty."), QStringLiteral("Invalid Job Number."));
    // JOBLIST holds jobs in the format set by strJOBNOTYPE and intJOBNOSIZE, so the typing is
    // brought into that form for the seek. The box keeps what the user typed.
    strJOBNO = qvFormatColumn(typed, strJOBNOTYPE, intJOBNOSIZE, false);
    if (seekEqual(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(intCONO), strJOBNO}).isEmpty()) {
        lblJOBNAME->setCaption(kNoName);
        return refuse(jobGone(typed));
    }
    lblJOBNAME->setCaption(textOf(rsJOBLIST, "JOBNAME").trimmed());
    // The captions follow the typed job as they follow its lookup; the cost codes stay as typed.
    strCCNAMEA = QStringLiteral("Group A (empty)");
    strCCNAMEB = QStringLiteral("Group B (empty)");
    strCCNAMEC = QStringLiteral("Group C (empty)");
    readGroupNames();
    showGroupCaptions();
    return true;
}

// Finds the category by company, job and code, and keeps its tag in intCATTAG for the binding and
// for CheckSUBCAT. The code is put in capitals and fitted to six characters first, and the box
// shows it that way.
bool frmRGTEQU02::CheckCATCODE()
{
    strCATCODE = qvFormatColumn(txtCATCODE->text().toUpper(), QStringLiteral("C"), 6, false);
    txtCATCODE->setText(strCATCODE);
    // A blank category is allowed, but it clears the subcategory, rate code and fuel type too,
    // through the chain of clears.
    if (qvIsBlank(strCATCODE)) {
        ClearCATCODE();
        return true;
    }
    if (seekEqual(rsCATCODES, QStringLiteral("CATCODES"), {Value::integer(intCONO), strJOBNO, strCATCODE}).isEmpty()) {
        lblCATNAME->setCaption(kNoName);
        return refuse(categoryGone(strCATCODE));
    }
    intCATTAG = integerOf(rsCATCODES, "CATTAG");
    strCATNAME = textOf(rsCATCODES, "CATNAME");
    lblCATNAME->setCaption(strCATNAME.trimmed());
    return true;
}

// Subcategories are found under the tag of the category, so intCATTAG must already be that of the
// category shown.
bool frmRGTEQU02::CheckSUBCAT()
{
    strSUBCAT = qvFormatColumn(txtSUBCAT->text().toUpper(), QStringLiteral("C"), 6, false);
    txtSUBCAT->setText(strSUBCAT);
    if (qvIsBlank(strSUBCAT)) {
        ClearSUBCAT();
        return true;
    }
    if (seekEqual(rsSUBCATS, QStringLiteral("SUBCAT"), {Value::integer(intCATTAG), strSUBCAT}).isEmpty()) {
        lblSCNAME->setCaption(kNoName);
        // SearchSUBCAT puts this value back in the box when nothing is picked. Blanking it keeps
        // the refused code from coming back that way.
        strSUBCATAtEntry = QString(6, u' ');
        return refuse(subcategoryGone(strSUBCAT));
    }
    intSCTAG = integerOf(rsSUBCATS, "SCTAG");
    strSCNAME = textOf(rsSUBCATS, "SCNAME");
    lblSCNAME->setCaption(strSCNAME.trimmed());
    return true;
}

// The key is company and code alone; job and category play no part. The message names the code as
// typed, before it was put in capitals.
bool frmRGTEQU02::CheckRATECODE()
{
    const QString typed = txtRATECODE->text();
    strRATECODE = typed.toUpper();
    txtRATECODE->setText(strRATECODE);
    strRATECODEAtEntry = strRATECODE;
    if (qvIsBlank(strRATECODE)) {
        ClearRATECODE();
        return true;
    }
    if (seekEqual(rsRATECODES, QStringLiteral("RATECODES"), {Value::integer(intCONO), strRATECODE}).isEmpty()) {
        lblRCNAME->setCaption(kNoName);
        // As with the subcategory, a lookup that ends without a pick falls back on this value, so
        // a refused code is not kept in it.
        strRATECODEAtEntry = QStringLiteral(" ");
        return refuse(rateCodeGone(typed));
    }
    strRCNAME = textOf(rsRATECODES, "RCNAME");
    lblRCNAME->setCaption(strRCNAME.trimmed());
    return true;
}

bool frmRGTEQU02::CheckFUELTYPE()
{
    strFUELTYPE = txtFUELTYPE->text().toUpper().left(2);
    txtFUELTYPE->setText(strFUELTYPE);
    if (qvIsBlank(strFUELTYPE)) {
        // Tag 0 stands for no fuel type, the same reading loadRecord has of it.
        intFTTAG = 0;
        lblFTDESC->setCaption(kUndefined);
        return true;
    }
    if (seekEqual(rsFUELTYPES, QStringLiteral("FUELTYPES"), {Value::integer(intCONO), strJOBNO, strFUELTYPE}).isEmpty())
        return refuse(fuelTypeGone(strFUELTYPE));
    intFTTAG = integerOf(rsFUELTYPES, "FTTAG");
    strFTDESC = textOf(rsFUELTYPES, "FTDESC");
    lblFTDESC->setCaption(strFTDESC.trimmed());
    return true;
}

// Shared by both date boxes. A blank date is allowed. A date that qvFormatDate can read is written
// back to the box in its format, so the same date looks the same however it was typed; a blank
// result means it was no date.
bool frmRGTEQU02::checkDate(TextBox* box, const QString& title, const QString& message)
{
    if (qvIsBlank(box->text())) return true;
    const QString date = qvFormatDate(box->text(), 0, 0);
    if (qvIsBlank(date)) return refuse(message + box->text().trimmed(), title);
    box->setText(date);
    return true;
}

bool frmRGTEQU02::CheckMOBEDATE()
{
    return checkDate(txtMOBEDATE, QStringLiteral("Invalid Mobe Date"), QStringLiteral("Invalid Mobe Date: "));
}

bool frmRGTEQU02::CheckDEMOBEDATE()
{
    return checkDate(txtDEMOBEDATE, QStringLiteral("Invalid Demobe Date"), QStringLiteral("Invalid Demobe Date: "));
}

// ---- the clears --------------------------------------------------------------------------------

void frmRGTEQU02::ClearCATCODE()
{
    // First link of the chain of clears: category calls subcategory, which calls rate code and
    // fuel type. Clearing a code thus leaves nothing below it that belonged to the old one.
    intCATTAG = intCATTAGAtEntry = 0;
    strCATNAME = kUndefined;
    lblCATNAME->setCaption(kUndefined);
    strCATCODE = QString(6, u' ');
    txtCATCODE->setText(strCATCODE);
    ClearSUBCAT();
}

void frmRGTEQU02::ClearSUBCAT()
{
    // Clears the tag, the name, the code and the entry value together. A tag left behind would
    // still be stored by the binding although the box is blank.
    intSCTAG = 0;
    strSCNAME = kUndefined;
    lblSCNAME->setCaption(kUndefined);
    strSUBCAT = strSUBCATAtEntry = QString(6, u' ');
    txtSUBCAT->setText(strSUBCAT);
    ClearRATECODE();
    ClearFUELTYPE();
}

void frmRGTEQU02::ClearRATECODE()
{
    strRCNAME = kUndefined;
    lblRCNAME->setCaption(kUndefined);
    strRATECODE = strRATECODEAtEntry = QStringLiteral(" ");
    txtRATECODE->setText(strRATECODE);
}

void frmRGTEQU02::ClearFUELTYPE()
{
    intFTTAG = 0;
    strFTDESC = kUndefined;
    lblFTDESC->setCaption(kUndefined);
    // The blanks are as many as the box holds, two for the fuel type.
    strFUELTYPE = QString(txtFUELTYPE->maxLength(), u' ');
    txtFUELTYPE->setText(strFUELTYPE);
}

// ---- the lookups -------------------------------------------------------------------------------

void frmRGTEQU02::SearchCONO()
{
    // The lookup answers with a bookmark, blank when nothing was picked. It is set in this
    // window's own rsCOLIST, from which the number is then read.
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        rsCOLIST.setBookmark(found);
        intCONO = integerOf(rsCOLIST, "CONO");
        txtCONO->setText(qvPadInt(intCONO, 2));
        // Picking the same company again changes nothing else. Another one blanks the job,
        // category, subcategory and cost codes, since jobs and categories are found under the
        // company.
        if (intCONO != intCONOAtEntry) {
            intCONOAtEntry = intCONO;
            strJOBNO = strJOBNOAtEntry = QString(txtJOBNO->maxLength(), u' ');
            txtJOBNO->setText(strJOBNO);
            intCATTAG = intCATTAGAtEntry = 0;
            txtCATCODE->setText(QString(6, u' '));
            intSCTAG = 0;
            strSUBCAT = strSUBCATAtEntry = QString(6, u' ');
            txtSUBCAT->setText(strSUBCAT);
            for (TextBox* t : {txtCOSTCODEA, txtCOSTCODEB, txtCOSTCODEC}) t->setText(QString(15, u' '));
        }
    }
    txtCONO->setFocus();
}

void frmRGTEQU02::SearchJOBNO()
{
    const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
    if (qvIsNotBlank(found)) {
        rsJOBLIST.setBookmark(found);
        strJOBNO = textOf(rsJOBLIST, "JOBNO");
        txtJOBNO->setText(strJOBNO);
        // Another job brings other cost code groups, so codes picked for the old job are blanked
        // and the captions start again from their defaults. This differs from a job typed in,
        // where CheckJOBNO leaves the cost codes standing.
        if (strJOBNO != strJOBNOAtEntry) {
            strJOBNOAtEntry = strJOBNO;
            for (TextBox* t : {txtCOSTCODEA, txtCOSTCODEB, txtCOSTCODEC}) t->setText(QString(15, u' '));
            strCCNAMEA = QStringLiteral("Group A (empty)");
            strCCNAMEB = QStringLiteral("Group B (empty)");
            strCCNAMEC = QStringLiteral("Group C (empty)");
            if (qvIsNotBlank(strJOBNO) &&
                !seekEqual(rsJOBLIST, QStringLiteral("JOBLIST"), {Value::integer(intCONO), strJOBNO}).isEmpty())
                readGroupNames();
            showGroupCaptions();
        }
    }
    txtJOBNO->setFocus();
}

void frmRGTEQU02::SearchCATCODE()
{
    const QString found = cvlRGTCATCODESearch(strDATAPATH, intCONO, strJOBNO);
    if (qvIsNotBlank(found)) {
        rsCATCODES.setBookmark(found);
        intCATTAG = integerOf(rsCATCODES, "CATTAG");
        txtCATCODE->setText(textOf(rsCATCODES, "CATCODE"));
        strCATCODE = txtCATCODE->text();
        strCATNAME = textOf(rsCATCODES, "CATNAME");
        lblCATNAME->setCaption(strCATNAME.trimmed());
        // A subcategory belongs to one category tag. Picking the same category again keeps it; a
        // different one clears it along with the rate code and fuel type.
        if (intCATTAG != intCATTAGAtEntry) ClearSUBCAT();
    }
    txtCATCODE->setFocus();
}

void frmRGTEQU02::SearchSUBCAT()
{
    // The lookup needs the category's code and name for its window, so the category is found by
    // its tag first. When no row has that tag, the user gets the message and no lookup opens.
    if (seekEqual(rsCATCODES, QStringLiteral("CATTAG"), {Value::integer(intCATTAG)}).isEmpty()) {
        MsgBox(QStringLiteral("Error: Cannot Find Category Code Tag: ") + qvPadInt(intCATTAG, 5), vbCritical,
               QStringLiteral("Invalid Equipment Category Code"));
    } else {
        const QString found = cvlRGTSUBCATSearch(strDATAPATH, textOf(rsCATCODES, "CATCODE"),
                                                 textOf(rsCATCODES, "CATNAME"), intCATTAG);
        if (qvIsNotBlank(found)) {
            rsSUBCATS.setBookmark(found);
            strSUBCAT = textOf(rsSUBCATS, "SUBCAT");
            txtSUBCAT->setText(strSUBCAT);
            intSCTAG = integerOf(rsSUBCATS, "SCTAG");
            strSCNAME = textOf(rsSUBCATS, "SCNAME");
            lblSCNAME->setCaption(strSCNAME.trimmed());
        } else {
            // Nothing was picked: the text from before goes back in, which also removes the "?" or
            // "/" that asked for the lookup.
            txtSUBCAT->setText(strSUBCATAtEntry);
        }
    }
    txtSUBCAT->setFocus();
}

void frmRGTEQU02::SearchRATECODE()
{
    // The rates offered are those of the current subcategory, so its row has to be found before
    // the lookup can open.
    if (seekEqual(rsSUBCATS, QStringLiteral("SCTAG"), {Value::integer(intSCTAG)}).isEmpty()) {
        MsgBox(QStringLiteral("Error: Cannot Find Subcategory Code Tag: ") + qvPadInt(intSCTAG, 5), vbCritical,
               QStringLiteral("Invalid Equipment Subcategory Code"));
    } else {
        const QString found =
            cvlRGTSCRATESSearch(strDATAPATH, textOf(rsSUBCATS, "SUBCAT"), textOf(rsSUBCATS, "SCNAME"), intSCTAG);
        if (qvIsNotBlank(found)) {
            rsSCRATES.setBookmark(found);
            strRATECODE = textOf(rsSCRATES, "RATECODE");
            txtRATECODE->setText(strRATECODE);
            // The picked row comes from SCRATES; the name is taken from RATECODES under company
            // and code, so a second seek is needed. A rate without such a row shows question
            // marks.
            strRCNAME = seekEqual(rsRATECODES, QStringLiteral("RATECODES"), {Value::integer(intCONO), strRATECODE})
                                .isEmpty()
                            ? kNoName
                            : textOf(rsRATECODES, "RCNAME");
        } else {
            txtRATECODE->setText(strRATECODEAtEntry);
        }
    }
    // Outside the branches, so the label follows strRCNAME in each case; with nothing picked it
    // simply shows the name it had.
    lblRCNAME->setCaption(strRCNAME.trimmed());
    txtRATECODE->setFocus();
}

void frmRGTEQU02::SearchFUELTYPE()
{
    const QString found = cvlRGTFUELTYPESSearch(strDATAPATH, intCONO, strJOBNO);
    // Tag, code and name are taken over together from the picked row. With nothing picked, the
    // three stay as they were.
    if (qvIsNotBlank(found)) {
        rsFUELTYPES.setBookmark(found);
        intFTTAG = integerOf(rsFUELTYPES, "FTTAG");
        strFUELTYPE = textOf(rsFUELTYPES, "FUELTYPE");
        txtFUELTYPE->setText(strFUELTYPE);
        strFTDESC = textOf(rsFUELTYPES, "FTDESC");
        lblFTDESC->setCaption(strFTDESC.trimmed());
    }
    txtFUELTYPE->setFocus();
}

// ---- update and delete -------------------------------------------------------------------------

void frmRGTEQU02::cmdUpdate_Click()
{
    // The same button serves a delete, which has its own question and outcomes, so that case
    // leaves before the field checks.
    if (record_.deleting()) {
        DeleteEquipment();
        return;
    }
    // The field checks come before the write, since they set the tags and the formatted job that
    // the binding stores.
    if (!record_.changesAllowed() || !checks->confirmUpdate()) return;
    // Any outcome but Done leaves the window open with the user's typing still in it.
    if (record_.update() != RecordWindow::Outcome::Done) return;
    // Form_Unload reports lngEQTAG, so after an add it must name the new piece. After an edit it
    // already does.
    if (record_.adding()) lngEQTAG = lngNewTag;
    unload();
}

// Last check before a save. When the boxes have taken over another user's row, the codes are
// checked against that row first; year and crew are looked at on each call.
bool frmRGTEQU02::checkRecord(bool reloaded)
{
    if (reloaded && !checkShownCodes()) return false;
    if (!CheckYEAR()) {
        txtYEAR->setFocus();
        return false;
    }
    if (!typedInteger(txtCREW->text())) {
        // Called just for its message; the test above has already found the crew wrong.
        CheckCREW();
        txtCREW->setFocus();
        return false;
    }
    return true;
}

// Returns false at the first box that fails. The quiet form serves the reloaded callback, which
// wants the names refreshed and no messages; the other form is part of a save, shows the message
// and puts the focus on the box.
bool frmRGTEQU02::checkShownCodes(bool quiet)
{
    // The boxes show another user's row beside the typing: each box typed into is checked again,
    // and each code whose company, job or category was typed, on what the window shows now. The
    // entry values are what the boxes show, so that no check clears a box the user left alone.
    intCONOAtEntry = typedInteger(txtCONO->text()).value_or(intCONO);
    // The box text, not strJOBNO, is what CheckONO's and the lookups' comparisons should start
    // from after a reload.
    strJOBNOAtEntry = txtJOBNO->text();
    intCATTAGAtEntry = intCATTAG;
    strSUBCATAtEntry = txtSUBCAT->text();
    strRATECODEAtEntry = txtRATECODE->text();
    const RecordBinding& shown = record_.binding();
    auto typed = [&shown](std::initializer_list<TextBox*> boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&shown](TextBox* b) { return shown.typed(b); });
    };
    // The order matters, because each check leaves in members what later ones use in their keys.
    // If only the company was typed, then company, job, category, subcategory, rate code and fuel
    // type are checked again, but not the number or the dates. The rate code lists just the
    // company beside itself, as job and category are not in its key.
    const struct {
        TextBox* box;
        bool (frmRGTEQU02::*check)();
        bool again;
    } order[] = {
        {txtEQNO, &frmRGTEQU02::CheckEQNO, typed({txtEQNO})},
        {txtCONO, &frmRGTEQU02::CheckCONO, typed({txtCONO})},
        {txtJOBNO, &frmRGTEQU02::CheckJOBNO, typed({txtCONO, txtJOBNO})},
        {txtCATCODE, &frmRGTEQU02::CheckCATCODE, typed({txtCONO, txtJOBNO, txtCATCODE})},
        {txtSUBCAT, &frmRGTEQU02::CheckSUBCAT, typed({txtCONO, txtJOBNO, txtCATCODE, txtSUBCAT})},
        {txtRATECODE, &frmRGTEQU02::CheckRATECODE, typed({txtCONO, txtRATECODE})},
        {txtFUELTYPE, &frmRGTEQU02::CheckFUELTYPE, typed({txtCONO, txtJOBNO, txtFUELTYPE})},
        {txtMOBEDATE, &frmRGTEQU02::CheckMOBEDATE, typed({txtMOBEDATE})},
        {txtDEMOBEDATE, &frmRGTEQU02::CheckDEMOBEDATE, typed({txtDEMOBEDATE})},
    };
    // Sets bolQuiet for this call and puts the old value back on each way out, including the early
    // return in the loop.
    const QScopedValueRollback<bool> quietly(bolQuiet, quiet);
    for (const auto& c : order) {
        // a blank code left alone stays as it is (its check would clear the codes below it)
        if (!c.again || (qvIsBlank(c.box->text()) && !shown.typed(c.box))) continue;
        if (!(this->*c.check)()) {
            if (!quiet) c.box->setFocus();
            return false;
        }
    }
    return true;
}

// Runs as part of the write or delete and answers with the first reason to refuse it, or nothing.
// A delete has one question, whether time card records exist; the number and codes do not matter
// there.
std::optional<rt::core::Refusal> frmRGTEQU02::heldRefusal(Recordset& rs)
{
    if (record_.deleting()) return usageRefusal();
    // The number and the codes the checks found hold when the piece lands: another user may have
    // stored the number or deleted a code since. Judged on the rows as they stand, the row written
    // among them; each code sought as its check found it (by the tag the row keeps).
    const bool adding = record_.adding();
    const RecordBinding& shown = record_.binding();
    // An add judges each box that is filled; an edit just those typed into. So a piece whose
    // category was deleted long ago can still have its crew changed, while a category typed now
    // must exist.
    auto judged = [&](TextBox* box) { return (adding || shown.typed(box)) && qvIsNotBlank(box->text()); };
    auto gone = [](Recordset& table, const char* index, const QList<Value>& keys) {
        return seekEqual(table, QString::fromLatin1(index), keys).isEmpty();
    };
    std::optional<rt::core::Refusal> refusal;
    if (judged(txtEQNO)) {
        // A recordset of its own, so that the search does not move rs away from the row being
        // written.
        Recordset probe = dbRGT.openRecordset(QStringLiteral("EQUIPMENT"));
        // The row just written has the number too and must not count as its own duplicate. In an
        // add it is identified by lastModified, in an edit by the current bookmark.
        const QString written = adding ? rs.lastModified() : rs.bookmark();
        if (qvFindsOtherRow(probe, QStringLiteral("EQNO"),
                            {KeyPair(Value(typedNumber()), probe[QStringLiteral("EQNO")])}, written))
            refusal = duplicateNumber(textOf(probe, "RNAME"));
    }
    // each code's look-up and words, made only for a box judged
    const struct {
        TextBox* box;
        std::function<bool()> gone;
        rt::core::Refusal (*words)(const QString&);
        const QString* named;   // what the words name; none: the box's text
    } held[] = {
        {txtCONO, [&] { return gone(rsCOLIST, "CONO", {Value::integer(intCONO)}); }, companyGone, nullptr},
        {txtJOBNO,
         [&] {
             // The job has no tag; the row holds company and job number, so these are sought in
             // the same key CheckJOBNO used.
             return gone(rsJOBLIST, "JOBLIST", {Value::integer(intCONO), strJOBNO});
         },
         jobGone, nullptr},
        {txtCATCODE, [&] { return gone(rsCATCODES, "CATTAG", {Value::integer(intCATTAG)}); }, categoryGone, &strCATCODE},
        {txtSUBCAT, [&] { return gone(rsSUBCATS, "SCTAG", {Value::integer(intSCTAG)}); }, subcategoryGone, &strSUBCAT},
        {txtRATECODE,
         [&] {
             return gone(rsRATECODES, "RATECODES", {Value::integer(intCONO), strRATECODE});
         },
         rateCodeGone, &strRATECODE},
        {txtFUELTYPE, [&] { return gone(rsFUELTYPES, "FTTAG", {Value::integer(intFTTAG)}); }, fuelTypeGone, &strFUELTYPE},
    };
    if (refusal) {
        // A duplicate number is reported ahead of any missing code, and the focus takes the user
        // to the box to correct.
        refusal->focus = txtEQNO;
        return refusal;
    }
    for (const auto& h : held) {
        // The seek runs only for a box that is judged, so codes left blank or untouched cost no
        // lookup and cannot refuse the save.
        if (!judged(h.box) || !h.gone()) continue;
        // Where the window formats the code itself, the words name that form; company and job are
        // named as they stand in the box.
        refusal = h.words(h.named ? *h.named : h.box->text());
        refusal->focus = h.box;
        break;
    }
    return refusal;
}

void frmRGTEQU02::DeleteEquipment()
{
    // The question, the usage check and the delete all run inside remove; its outcome decides
    // whether the window stays and what the list is told.
    const RecordWindow::Outcome done = record_.remove(QStringLiteral("OK to Delete?"), QStringLiteral("Confirm Delete."));
    // Another user changed it meanwhile: the window stays, showing the piece as they left it; a
    // check refused it inside the delete (a usage line stored while the question was up): the
    // piece stands as the window shows it.
    if (done == RecordWindow::Outcome::Changed || record_.refusedInside()) return;
    // Deleted, or another user deleted it meanwhile: what the user asked for is done either way.
    if (done == RecordWindow::Outcome::Done || done == RecordWindow::Outcome::Gone) lngEQTAG = -1;
    // Reached by the remaining outcomes as well. The window then closes with lngEQTAG unchanged,
    // so the piece is still the one reported.
    unload();
}
