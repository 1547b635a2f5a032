/*
 * Shows one company record and carries out its add, change, delete or view. The boxes are tied to
 * COLIST fields through record_, which does the loading and writing and calls back here for the
 * checks that belong to companies. Update runs the field checks and the jobs check first, and
 * heldRefusal repeats the decisive ones inside the write, since other users may have changed the
 * tables in between. intOpenedCONO holds the number as loaded and intCONO the number as typed;
 * comparing them reveals a renumbering. On closing, intCONO travels to the list as the hot tag, so
 * its value must be final before unload.
 */
#include "costs/frmCVLCO02.h"

#include "core/typednumber.h"
#include "platform/db/paths.h"

#include "kinds/looks.h"

#include "core/frmCVLBMPSEL.h"
#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/filelists.h"
#include "platform/ui/seams.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;
using rt::kinds::kGrey;

namespace {

const QString kDuplicateCompany = QStringLiteral("Duplicate Company Number Detected.");

// The mask "(999) 999-9999" with its digits blank: both are 14 characters long, so the text fits
// the box position by position.
const QString kPhoneTemplate = QStringLiteral("(   )    -    ");
// Both backslashes belong to the constant: it is put between folder and file name as it stands,
// and ChooseLogoFile cuts a chosen path right behind it.
const QString kMedia = QStringLiteral("\\CVLMedia\\");

}   // namespace

// Hands record_ its callbacks, lays out the controls and binds the boxes to their fields. The
// callbacks use members set up later, so they may run only once Form_Load has opened the tables.
frmCVLCO02::frmCVLCO02()
    : Form(QStringLiteral("frmCVLCO02")),
      record_(*this, {.name =
                          [](rt::db::Recordset& rs) {
                              return QStringLiteral("Company %1").arg(qvNullCheck(rs[QStringLiteral("CONO")]).toLong());
                          },
                      .fill =
                          [this](rt::db::Recordset& rs) {
                              // Keeps the number the company was loaded with, because the box may
                              // be retyped; jobsRefusal looks for jobs under this one.
                              intOpenedCONO = std::int16_t(qvNullCheck(rs[QStringLiteral("CONO")]).toLong());
                          },
                      .checks = [this](bool) { return checkUpdate(); },
                      .mayDelete = [this](rt::db::Recordset&) { return mayDelete(); },
                      .holdsInside = [this](rt::db::Recordset& rs) { return heldRefusal(rs); }})
{
    setCaption(QStringLiteral("Company Information"));
    setClientSize(8790, 6255);
    setBackColor(this, kGrey);

    auto caption = [this](const char* name, int left, int top, int width, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), {left, top, width, 255}, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
    };
    caption("Label1", 120, 165, 1935, "Company Number:");
    caption("Label2", 120, 510, 1935, "Company Name:");
    caption("Label3", 120, 855, 1935, "Address:");
    caption("Label4", 120, 1545, 1935, "City:");
    caption("Label5", 120, 1890, 1935, "State/Zip/Plus4:");
    caption("Label6", 120, 2235, 1935, "Phone:");
    caption("Label7", 120, 2580, 1935, "Fax:");
    caption("Label8", 120, 2925, 1935, "Information Line #1:");
    caption("Label9", 120, 3270, 1935, "Information Line #2:");
    caption("Label10", 120, 3615, 1935, "Logo File Name:");

    txtCONO = addTextBox(QStringLiteral("txtCONO"), {2160, 120, 420, 285}, 2);
    txtCONAME = addTextBox(QStringLiteral("txtCONAME"), {2160, 465, 6000, 285}, 50);
    txtADDRESS1 = addTextBox(QStringLiteral("txtADDRESS1"), {2160, 810, 6000, 285}, 50);
    txtADDRESS2 = addTextBox(QStringLiteral("txtADDRESS2"), {2160, 1155, 6000, 285}, 50);
    txtCITY = addTextBox(QStringLiteral("txtCITY"), {2160, 1500, 2000, 285}, 15);
    mebSTATE = add<MaskedEdit>(QStringLiteral("mebSTATE"), {2160, 1845, 420, 285});
    mebSTATE->setMask(QStringLiteral(">aa"));
    txtZIP = addTextBox(QStringLiteral("txtZIP"), {2640, 1845, 720, 285}, 5);
    txtPLUS4 = addTextBox(QStringLiteral("txtPLUS4"), {3420, 1845, 600, 285}, 4);
    mebVOICE = add<MaskedEdit>(QStringLiteral("mebVOICE"), {2160, 2190, 1600, 285});
    mebFAX = add<MaskedEdit>(QStringLiteral("mebFAX"), {2160, 2535, 1600, 285});
    for (MaskedEdit* m : {mebVOICE, mebFAX}) m->setMask(QStringLiteral("(999) 999-9999"));
    txtINFOLINE1 = addTextBox(QStringLiteral("txtINFOLINE1"), {2160, 2880, 6500, 285}, 60);
    txtINFOLINE2 = addTextBox(QStringLiteral("txtINFOLINE2"), {2160, 3225, 6500, 285}, 60);
    txtLOGOFILENAME = addTextBox(QStringLiteral("txtLOGOFILENAME"), {2160, 3570, 1800, 285}, 14);
    cmdSearchIMAGENAME = addButton(QStringLiteral("cmdSearchIMAGENAME"), {4000, 3570, 285, 285}, QStringLiteral("="));
    cmdSearchIMAGENAME->setToolTip(QStringLiteral("Click to Display Search Window"));
    imgLOGOFILENAME = addPicture(QStringLiteral("imgLOGOFILENAME"), {2160, 3915, 2100, 1100});
    Frame* frame = addFrame(QStringLiteral("frmCSText"), {4500, 3870, 4150, 1150},
                            QStringLiteral("Default Text for Crew Sheet Signature Lines"));
    addLabel(QStringLiteral("Label11"), {120, 330, 900, 255}, QStringLiteral("Company:"), frame);
    addLabel(QStringLiteral("Label12"), {120, 705, 900, 255}, QStringLiteral("Client:"), frame);
    txtCOCSTEXT = addTextBox(QStringLiteral("txtCOCSTEXT"), {1080, 300, 1500, 285}, 10, frame);
    txtCLCSTEXT = addTextBox(QStringLiteral("txtCLCSTEXT"), {1080, 675, 1500, 285}, 10, frame);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 5160, 5800, 900});
    CmdUpdate = addButton(QStringLiteral("CmdUpdate"), {6900, 5640, 855, 375}, QStringLiteral("&Update"));
    CmdCancel = addButton(QStringLiteral("CmdCancel"), {7845, 5640, 855, 375}, QStringLiteral("&Cancel"));

    setTabOrder({txtCONO, txtCONAME, txtADDRESS1, txtADDRESS2, txtCITY, mebSTATE, txtZIP, txtPLUS4, mebVOICE,
                 mebFAX, txtINFOLINE1, txtINFOLINE2, txtLOGOFILENAME, txtCOCSTEXT, txtCLCSTEXT, CmdUpdate,
                 CmdCancel});
    for (QWidget* w : std::initializer_list<QWidget*>{txtCONO, txtCONAME, txtADDRESS1, txtADDRESS2, txtCITY, mebSTATE,
                                                      txtZIP, txtPLUS4, mebVOICE, mebFAX, txtINFOLINE1, txtINFOLINE2,
                                                      txtLOGOFILENAME, txtCOCSTEXT, txtCLCSTEXT}) {
        onGotFocus(w, [this, w] { fieldGotFocus(w); });
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    // Leaving a field can only take its error away. A new error is first shown by checkUpdate, so
    // the user may move about freely with a field half filled in.
    onLostFocus(txtCONO, [this] { clearIfValid(CheckCONO(), txtCONO, kCONO); });
    onLostFocus(txtCONAME, [this] { clearIfValid(CheckCONAME(), txtCONAME, kCONAME); });
    onLostFocus(txtLOGOFILENAME, [this] { clearIfValid(CheckLOGOFILENAME(), txtLOGOFILENAME, kLOGO); });
    // The boxes and the fields they show, named in the messages as the window labels them.
    RecordBinding& fields = record_.binding();
    auto bind = [&fields](auto* box, const char* field, const char* label) {
        fields.bind(RecordBinding::box(box), QString::fromLatin1(field),
                    RecordBinding::label(QString::fromLatin1(label)));
    };
    // A MaskedEdit gets its own reader and writer here, where the text boxes go through
    // RecordBinding::box.
    auto masked = [](MaskedEdit* m) {
        return RecordBinding::Box{m, [m] { return m->text(); }, [m](const QString& t) { m->setText(t); }};
    };
    // A blank stored phone or fax shows as the empty template, the same text an add starts with.
    auto phone = [](const Value& v) { return qvIsBlank(v.toString()) ? kPhoneTemplate : v.toString(); };
    // Company number 0 shows as an empty box, and text that is no number turns into 0. Neither
    // reaches the table through Update, as CheckCONO refuses blank, invalid and zero numbers
    // first.
    fields.bind(
        RecordBinding::box(txtCONO), QStringLiteral("CONO"), RecordBinding::label(QStringLiteral("Company Number")),
        [](const Value& v) { return v.toLong() == 0 ? QString() : QString::number(v.toLong()); },
        [](const QString& t) { return Value::integer(typedInteger(t).value_or(0)); });
    bind(txtCONAME, "CONAME", "Company Name");
    bind(txtADDRESS1, "ADDRESS1", "Address");
    // Both address lines carry the label "Address", as the window has one caption for the two
    // boxes.
    bind(txtADDRESS2, "ADDRESS2", "Address");
    bind(txtCITY, "CITY", "City");
    fields.bind(masked(mebSTATE), QStringLiteral("State"), RecordBinding::label(QStringLiteral("State")));
    bind(txtZIP, "ZIP", "Zip");
    bind(txtPLUS4, "PLUS4", "Plus4");
    fields.bind(masked(mebVOICE), QStringLiteral("VOICE"), RecordBinding::label(QStringLiteral("Phone")), phone);
    fields.bind(masked(mebFAX), QStringLiteral("FAX"), RecordBinding::label(QStringLiteral("Fax")), phone);
    bind(txtINFOLINE1, "INFOLINE1", "Information Line #1");
    bind(txtINFOLINE2, "INFOLINE2", "Information Line #2");
    bind(txtLOGOFILENAME, "LOGOFILENAME", "Logo File Name");
    bind(txtCOCSTEXT, "COCSTEXT", "Company");
    bind(txtCLCSTEXT, "CLCSTEXT", "Client");

    connect(CmdUpdate, &QPushButton::clicked, this, &frmCVLCO02::CmdUpdate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmCVLCO02::CmdCancel_Click);
    connect(cmdSearchIMAGENAME, &QPushButton::clicked, this, &frmCVLCO02::ChooseLogoFile);
    setKeyPreview(true);
    setCancelButton(CmdCancel);
    setExitButton(CmdCancel);
}

// The folder is taken from the current folder at the time of the call, so the result is not worth
// keeping across a change of folder.
QString frmCVLCO02::mediaPath(const QString& name) const
{
    return currentFolder() + kMedia + name;
}

// Opens the tables, sets record_ up for the mode and fills the boxes. A database error ends the
// load with a message, and the window remains for the user to close.
void frmCVLCO02::Form_Load()
{
    bwErrorBox1->setVisible(false);
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        // Set once both tables are open; Form_Unload closes the database and workspace only when
        // it is true.
        bolLoaded = true;

        // The mode comes first, because the looks, the adding() test and changesAllowed() below
        // depend on it.
        record_.setMode(strUpdateMode);
        record_.setLooks(rt::kinds::modeLooks(QStringLiteral("Company Numbers")), CmdUpdate, CmdCancel);
        record_.showLooks();

        record_.setRecordset(&rsCOLIST);
        record_.setExitButton(CmdCancel);
        record_.setHandler(QStringLiteral("CmdUpdate_Click()"));
        record_.setErrorBox(bwErrorBox1, [this](int number) { return fieldControl(number); });
        if (record_.adding()) {
            // Zero marks a company that has no stored number yet, which makes jobsRefusal pass an
            // add without reading JOBLIST.
            intOpenedCONO = 0;
            // Each box starts with as many spaces as it can hold, for example four in txtPLUS4 and
            // fifty in txtCONAME.
            for (TextBox* t : {txtCONO, txtCONAME, txtADDRESS1, txtADDRESS2, txtCITY, txtZIP, txtPLUS4, txtINFOLINE1,
                               txtINFOLINE2, txtLOGOFILENAME, txtCOCSTEXT, txtCLCSTEXT})
                t->setText(QString(t->maxLength(), u' '));
            mebSTATE->setText(QStringLiteral("  "));
            mebVOICE->setText(kPhoneTemplate);
            mebFAX->setText(kPhoneTemplate);
            record_.startAdd();
        } else {
            record_.load(strCOBookmark);
        }
        // The colour is read after the looks are applied, so clearing an error later restores the
        // shade this mode gave the box.
        lngNormalColor = backColor(txtCONO);
        // A logo that is missing or no picture is passed over here, so the company stays usable;
        // the logo check names the missing file at Update.
        const QString logo = txtLOGOFILENAME->text().trimmed();
        if (!logo.isEmpty() && qvIsNotBlank(qvFindFile(mediaPath(logo)))) imgLOGOFILENAME->loadPicture(mediaPath(logo));
        // Where nothing may be changed, the focus starts on the button that closes the window.
        if (!record_.changesAllowed()) CmdCancel->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmCVLCO02::fieldGotFocus(QWidget* field)
{
    record_.enter(field);
}

// Maps an error number to its box. The numbers must match those the checks pass with their
// messages; one not listed leads to txtCONO.
QWidget* frmCVLCO02::fieldControl(int number) const
{
    switch (number) {
    case kCONAME: return txtCONAME;
    case kLOGO: return txtLOGOFILENAME;
    default: return txtCONO;
    }
}

void frmCVLCO02::clearIfValid(const QString& message, QWidget* field, int number)
{
    if (message.isEmpty()) qvClearFieldError(bwErrorBox1, lngNormalColor, field, number);
}

// Besides judging the number, this stores it in intCONO and rewrites the box padded to two places.
// The tests run from blank to unreadable to zero to duplicate, so the seek gets a usable number.
QString frmCVLCO02::CheckCONO()
{
    if (qvIsBlank(txtCONO->text())) return QStringLiteral("Company Number is Empty.");
    const auto cono = typedInteger(txtCONO->text());
    if (!cono) return invalidNumberMessage(txtCONO->text());
    // Stored before the remaining tests, so even a zero or duplicate number stays in intCONO and
    // becomes the hot tag if the window is then cancelled. Blank or unreadable text leaves the
    // earlier value.
    intCONO = *cono;
    if (intCONO == 0) return QStringLiteral("Company Number is Zero.");
    txtCONO->setText(qvPadInt(intCONO, 2));
    const QString found = qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                 {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}});
    if (!found.isEmpty()) {
        // In an add, a row found is a duplicate in any case. In an edit the seek normally finds
        // the company itself, so the row counts as a duplicate only if its bookmark differs from
        // the opened one. Delete and view never report one.
        const bool other = record_.adding() ||
                           (record_.mode() == rt::kinds::RecordMode::Edit && found != strCOBookmark);
        if (other) return kDuplicateCompany;
    }
    return QString();
}

QString frmCVLCO02::CheckCONAME()
{
    return qvIsBlank(txtCONAME->text()) ? QStringLiteral("Company Name is Empty.") : QString();
}

// Checks the name and also brings the picture into line with it, which is why ChooseLogoFile calls
// it after a choice. The box is rewritten with the trimmed name; an error leaves both box and
// picture as they were.
QString frmCVLCO02::CheckLOGOFILENAME()
{
    // A search request in the box is no file name yet, so it passes without being looked up or
    // changed.
    if (qvIsSearchRequest(txtLOGOFILENAME->text(), true)) return QString();
    QString name = txtLOGOFILENAME->text().trimmed();
    if (!name.isEmpty()) {
        // The name is looked up in the media folder, where every printout looks for it: it never
        // leads out of it.
        if (!rt::paths::isBareName(name)) return QStringLiteral("Invalid Image File Name: ") + name;
        const QString path = mediaPath(name);
        if (qvIsBlank(qvFindFile(path))) return QStringLiteral("Cannot Find Image File: +") + path;
        // A file that exists but cannot be shown as a picture is still accepted; the picture area
        // is merely emptied.
        if (!imgLOGOFILENAME->loadPicture(path)) imgLOGOFILENAME->clear();
    } else {
        imgLOGOFILENAME->clear();
        // An empty name is valid and becomes a full box of spaces, 14 here, as an add starts with.
        name = QString(txtLOGOFILENAME->maxLength(), u' ');
    }
    txtLOGOFILENAME->setText(name);
    return QString();
}

// The seek gives the company number alone as its key, so one job found under it is enough,
// whatever its job number. A read error is thrown to the caller.
bool frmCVLCO02::companyHasJobs(std::int16_t cono)
{
    return !qvSeekValue(rsJOBLIST, QStringLiteral("JOBLIST"), {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]}})
                .isEmpty();
}

// Delete takes its own route, with a question and no field checks. Otherwise the window closes
// only when the update is done; after any other outcome it stays open with the typing.
void frmCVLCO02::CmdUpdate_Click()
{
    if (record_.mode() == rt::kinds::RecordMode::Delete)
        deleteCompany();
    else if (record_.update() == rt::kinds::RecordWindow::Outcome::Done)
        unload();
}

// Runs every field check before deciding, so the user sees all errors at once, and asks about jobs
// only when the fields are valid.
bool frmCVLCO02::checkUpdate()
{
    // Building the array runs the three checks in the order written. CheckCONO thereby sets
    // intCONO before jobsRefusal compares it.
    const std::pair<QString, std::pair<QWidget*, int>> checks[] = {{CheckCONO(), {txtCONO, kCONO}},
                                                                   {CheckCONAME(), {txtCONAME, kCONAME}},
                                                                   {CheckLOGOFILENAME(), {txtLOGOFILENAME, kLOGO}}};
    for (const auto& [message, field] : checks) {
        if (message.isEmpty())
            qvClearFieldError(bwErrorBox1, lngNormalColor, field.first, field.second);
        else
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, field.first, field.second, message);
    }
    if (bwErrorBox1->HasErrors()) return true;   // refused with the list of errors
    intCONO = typedInteger(txtCONO->text()).value_or(0);
    // jobsRefusal reads JOBLIST and throws if that fails. The error is shown here and the answer
    // is false, so the company is not written without knowing about its jobs.
    try {
        return !rt::core::refused(jobsRefusal());
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": CmdUpdate_Click()"), QString::number(e.number), e.description);
        return false;
    }
}

// Builds the refusal without showing it, so the same rule serves the check before the write and
// the one inside it. Nothing here depends on which of the two is asking.
std::optional<rt::core::Refusal> frmCVLCO02::jobsRefusal()
{
    // A number of 0 appears in the message as empty text.
    auto two = [](std::int16_t n) { return n == 0 ? QString() : QString::number(n); };
    if (record_.deleting()) {
        // For a delete the jobs are looked up under intCONO, the number of the row being removed.
        if (!companyHasJobs(intCONO)) return std::nullopt;
        return rt::core::Refusal{
            QStringLiteral("Company Number ") + two(intCONO) +
                QStringLiteral(" cannot be deleted.\r\nJob Numbers related to this Company\r\nNumber have been "
                               "detected.\r\n\r\nThe Company Number cannot be deleted until\r\nall related Job "
                               "Numbers have been deleted."),
            vbCritical, QStringLiteral("Cannot Update Record"), CmdCancel};
    }
    // For a save the jobs are looked up under the old number, as that is what their rows carry.
    // Renumbering 3 to 7 is refused if company 3 has jobs; jobs under 7 play no part. An unchanged
    // number or an add returns before JOBLIST is read.
    if (intCONO == intOpenedCONO || intOpenedCONO == 0 || !companyHasJobs(intOpenedCONO)) return std::nullopt;
    return rt::core::Refusal{
        QStringLiteral("You have changed the Company Number\r\nfrom ") + two(intOpenedCONO) + QStringLiteral(" to ") +
            two(intCONO) +
            QStringLiteral(". Job Numbers\r\nhave been entered under the old\r\ncompany number. The company "
                           "number \r\ncannot be changed until all jobs related\r\nto the company number have "
                           "been deleted."),
        vbCritical, QStringLiteral("Cannot Update Record"), txtCONO};
}

// The jobs of the company; and, the index letting two companies share a number, a number another
// user stored after its check passed, judged on the rows as they stand, the row written among them.
std::optional<rt::core::Refusal> frmCVLCO02::heldRefusal(rt::db::Recordset& rs)
{
    // Jobs come first because they concern both deletes and saves; the duplicate test below is for
    // saves alone.
    if (auto jobs = jobsRefusal()) return jobs;
    // An edit that left the number box alone skips the duplicate test, so a company already
    // sharing its number can still have its address or phone changed.
    if (record_.deleting() || !(record_.adding() || record_.binding().typed(txtCONO))) return std::nullopt;
    // The search uses a recordset of its own, so rs keeps its place on the row being written.
    rt::db::Recordset probe = dbMAIN.openRecordset(QStringLiteral("COLIST"));
    // The row just written carries the number too and must not count against itself. An added row
    // is named by lastModified, an edited one by the current bookmark.
    const QString written = record_.adding() ? rs.lastModified() : rs.bookmark();
    if (!qvFindsOtherRow(probe, QStringLiteral("CONO"),
                         {KeyPair(Value::integer(intCONO), probe[QStringLiteral("CONO")])}, written))
        return std::nullopt;
    return rt::core::fieldRefusal(kDuplicateCompany, txtCONO);
}

// Shows the jobs refusal ahead of the delete question; heldRefusal asks again inside the write, as
// a job may be entered while the question is open.
bool frmCVLCO02::mayDelete()
{
    return !rt::core::refused(jobsRefusal());
}

// Asks and deletes through record_, then closes the window if the company is gone. When the user
// declines or the delete is refused, the window stays open and intCONO keeps its number.
void frmCVLCO02::deleteCompany()
{
    switch (record_.remove(QStringLiteral("Ok to Delete Company Number: ") + qvPadInt(intCONO, 2) + QStringLiteral("?"),
                           QStringLiteral("Confirm Delete"))) {
    case rt::kinds::RecordWindow::Outcome::Done:
    case rt::kinds::RecordWindow::Outcome::Gone:
        // Gone already: what the user asked for stands, and the list is read again as after a delete.
        intCONO = -1;
        // intCONO has to be -1 by now, because unloading passes it on; the list answers -1 by
        // showing the neighbour it saved beforehand.
        unload();
        return;
    default:
        return;
    }
}

// Lets the user pick a logo from the media folder, starting from the name in the box. A blank
// result leaves the box unchanged, and the focus returns to the box either way.
void frmCVLCO02::ChooseLogoFile()
{
    frmCVLBMPSEL chooser;
    chooser.setFolderPath(currentFolder() + kMedia);
    chooser.strSelectedFileName = txtLOGOFILENAME->text().trimmed();
    chooser.showModal();
    const QString chosen = chooser.strSelectedFileName;
    if (qvIsNotBlank(chosen)) {
        // Keeps what follows the media folder: in "X\CVLMedia\A.BMP" the folder text starts at 1
        // and is 10 long, so the name is taken from 11, giving "A.BMP". A path without that folder
        // blanks the box.
        const int at = chosen.indexOf(kMedia);
        txtLOGOFILENAME->setText(at >= 0 ? chosen.mid(at + kMedia.size()) : QString(20, u' '));
        // The check is run for its side effects as well: it loads the picture of the new name and
        // tidies the text, then an old logo error is cleared if the name is valid.
        clearIfValid(CheckLOGOFILENAME(), txtLOGOFILENAME, kLOGO);
    }
    txtLOGOFILENAME->setFocus();
}

// Closes the window without writing. intCONO is left as it is, so the list is sent the last number
// typed, or the opened one if none was.
void frmCVLCO02::CmdCancel_Click()
{
    // Events still waiting, such as a field losing the focus, are handled before the errors are
    // cleared and the window goes.
    doEvents();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    unload();
}

void frmCVLCO02::Form_Unload(int& cancel)
{
    (void)cancel;
    // The list is told even when the load failed or the user cancelled, since it waits for this
    // tag to learn that the window has closed.
    qvUnloadWindow(strUSERPATH, intWINTAG, intCONO);
    // Both recordsets are released before their database is closed.
    rsCOLIST = rt::db::Recordset();
    rsJOBLIST = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
    }
}
