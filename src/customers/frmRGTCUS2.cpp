/*
 * Builds the customer window, ties its boxes to the fields of a CUSTOMERS row through record_, and
 * supplies the checks and hooks around a save or delete. Form_Load opens the tables and shows the
 * customer or prepares an empty one. Leaving a box runs its check, which parks a failure in
 * pending_ for the next focus-in. Update goes through record_, which calls back the hooks set in
 * the constructor, and then the window closes. lngCUSTAG links these steps: the hooks set it,
 * handBack stores it for a document window, and Form_Unload reports it.
 */
#include "customers/frmRGTCUS2.h"

#include "kinds/looks.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::RecordWindow;

// The hooks given to record_ only capture this; the boxes and pointers they use are created
// further down, so none of them may run before the body has finished.
frmRGTCUS2::frmRGTCUS2()
    : Form(QStringLiteral("frmRGTCUS2")),
      record_(*this, {.name =
                          [](Recordset& rs) {
                              // The stored number is trimmed for messages: a CUSNO of "1001   "
                              // gives "Customer 1001".
                              return QStringLiteral("Customer ") +
                                     qvNullCheck(rs[QStringLiteral("CUSNO")]).toString().trimmed();
                          },
                      .fill = [this](Recordset& rs) { lngCUSTAG = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong(); },
                      .checks = [this](bool) { return checkUpdate(); },
                      .prepareAdd = [this] { return drawTag(); },
                      .writeRecord =
                          [this](Recordset& rs, bool adding) {
                              // The tag is written for a new row only. An edit must leave it
                              // alone, because rental agreements and repair orders find their
                              // customer by it.
                              if (adding) rs[QStringLiteral("CUSTAG")].setValue(Value::longValue(lngCUSTAG));
                          },
                      .saved = [this](bool) { handBackSaved(); },
                      .mayDelete = [this](Recordset&) { return mayDelete(); },
                      .holdsInside = [this](Recordset& rs) { return heldRefusal(rs); }})
{
    setCaption(QStringLiteral("Customer Information"));
    setClientSize(7335, 6060);
    setBackColor(this, rt::kinds::kGrey);

    // A caption sits 45 below the top of its box and ends at 120 + 1815 = 1935, just left of the
    // boxes at 2040.
    auto caption = [this](const char* name, int top, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), {120, top + 45, 1815, 255}, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
    };
    caption("lblHCUSNO", 120, "Customer Number:");
    caption("lblHNAME", 465, "Name:");
    caption("lblHADDRESS", 810, "Address:");
    caption("lblHCITY", 1500, "City:");
    caption("lblHSTATE", 1845, "State/Zip/Plus 4:");
    caption("lblHCONTACT", 2190, "Contact:");
    caption("lblHPHONE", 2535, "Phone:");
    caption("lblHFAX", 2880, "Fax:");
    caption("lblHEMAIL", 3225, "E Mail:");
    caption("lblHREMARKS", 3570, "Remarks:");
    caption("lblHPOREQUIRED", 4575, "PO Required?:");

    // The last number is the box's text limit. Form_Load reads it back through maxLength() to
    // decide how many blanks a new customer's box starts with.
    txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {2040, 120, 1000, 285}, 7);
    txtNAME = addTextBox(QStringLiteral("txtNAME"), {2040, 465, 4920, 285}, 40);
    txtADDRESS1 = addTextBox(QStringLiteral("txtADDRESS1"), {2040, 810, 4920, 285}, 40);
    txtADDRESS2 = addTextBox(QStringLiteral("txtADDRESS2"), {2040, 1155, 4920, 285}, 40);
    txtCITY = addTextBox(QStringLiteral("txtCITY"), {2040, 1500, 2520, 285}, 20);
    txtSTATE = addTextBox(QStringLiteral("txtSTATE"), {2040, 1845, 420, 285}, 2);
    txtZIP = addTextBox(QStringLiteral("txtZIP"), {2520, 1845, 720, 285}, 5);
    txtPLUS4 = addTextBox(QStringLiteral("txtPLUS4"), {3300, 1845, 600, 285}, 4);
    txtCONTACT = addTextBox(QStringLiteral("txtCONTACT"), {2040, 2190, 3720, 285}, 30);
    txtPHONE = addTextBox(QStringLiteral("txtPHONE"), {2040, 2535, 1860, 285}, 14);
    txtFAX = addTextBox(QStringLiteral("txtFAX"), {2040, 2880, 1860, 285}, 14);
    txtEMAIL = addTextBox(QStringLiteral("txtEMAIL"), {2040, 3225, 3720, 285}, 30);
    txtREMARKS = addMemoBox(QStringLiteral("txtREMARKS"), {2040, 3570, 4920, 900}, 250);
    txtPOREQUIRED = addTextBox(QStringLiteral("txtPOREQUIRED"), {2040, 4575, 300, 285}, 1);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 5040, 4800, 900});
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {5280, 5565, 855, 375}, QStringLiteral("&Update"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {6240, 5565, 855, 375}, QStringLiteral("E&xit"));

    setTabOrder({txtCUSNO, txtNAME, txtADDRESS1, txtADDRESS2, txtCITY, txtSTATE, txtZIP, txtPLUS4, txtCONTACT,
                 txtPHONE, txtFAX, txtEMAIL, txtREMARKS, txtPOREQUIRED, cmdUpdate, cmdCancel});

    // The boxes and the fields they show, named in the messages as the window labels them.
    RecordBinding& fields = record_.binding();
    // The box parameter is generic because txtREMARKS is a MemoBox and the others are TextBoxes.
    auto bind = [&fields](auto* box, const char* field, const char* label) {
        fields.bind(RecordBinding::box(box), QString::fromLatin1(field),
                    RecordBinding::label(QString::fromLatin1(label)));
    };
    bind(txtCUSNO, "CUSNO", "Customer Number");
    bind(txtNAME, "Name", "Name");
    bind(txtADDRESS1, "ADDRESS1", "Address");
    bind(txtADDRESS2, "ADDRESS2", "Address");
    bind(txtCITY, "CITY", "City");
    // A blank state is shown as two blanks, the full width of the box, whether the field holds
    // nothing or spaces.
    fields.bind(RecordBinding::box(txtSTATE), QStringLiteral("State"), RecordBinding::label(QStringLiteral("State")),
                [](const Value& v) { return qvIsBlank(v.toString()) ? QStringLiteral("  ") : v.toString(); });
    bind(txtZIP, "ZIP", "Zip");
    bind(txtPLUS4, "PLUS4", "Plus 4");
    bind(txtCONTACT, "CONTACT", "Contact");
    bind(txtPHONE, "PHONE", "Phone");
    bind(txtFAX, "FAX", "Fax");
    bind(txtEMAIL, "EMAIL", "E Mail");
    bind(txtREMARKS, "REMARKS", "Remarks");
    // The field is a yes/no value behind a one-letter box: true shows as "Y" and false as "N". On
    // the way back only an exact "Y" counts as true.
    fields.bind(
        RecordBinding::box(txtPOREQUIRED), QStringLiteral("POREQUIRED"),
        RecordBinding::label(QStringLiteral("PO Required?")),
        [](const Value& v) { return v.toBool() ? QStringLiteral("Y") : QStringLiteral("N"); },
        [](const QString& t) { return Value(t == QLatin1String("Y")); });

    // Created after bwErrorBox1, which it needs. Errors are kept by field number, and
    // fieldControl() turns the number back into the box to colour.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    // The checks and rewrites of a field run as it is left (when the next field or Update is
    // entered); none of them holds the cursor back.
    checks_ = new FieldChecks(*this);
    // Adapts a function without a result to the kind of check addField() takes. The answer is true
    // even when the check failed, since failures travel through pending_.
    auto leaving = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            fn();
            return true;
        };
    };
    auto rewrite = [](TextBox* box, QString (*fn)(const QString&)) {
        return [box, fn] { box->setText(fn(box->text())); };
    };
    checks_->addField(txtCUSNO, kCUSNO, leaving([this] { CheckCUSNO(); }));
    checks_->addField(txtNAME, kNAME, leaving([this] { CheckNAME(); }));
    checks_->addField(txtPOREQUIRED, kPOREQUIRED, leaving([this] { CheckPOREQUIRED(); }));
    // Numbers 4 to 14 go to boxes whose checks raise no error. They continue after the Field
    // values 1 to 3, so a new field that can fail needs its own Field value and a case in
    // fieldControl().
    checks_->addField(txtADDRESS1, 4);
    checks_->addField(txtADDRESS2, 5);
    checks_->addField(txtCITY, 6, leaving([this] {
                          if (qvIsNotBlank(txtCITY->text()))
                              txtCITY->setText(qvProperCase(txtCITY->text(), QStringLiteral(" ")));
                      }));
    checks_->addField(txtSTATE, 7, leaving([this] { txtSTATE->setText(txtSTATE->text().toUpper()); }));
    checks_->addField(txtZIP, 8);
    checks_->addField(txtPLUS4, 9);
    checks_->addField(txtCONTACT, 10);
    checks_->addField(txtPHONE, 11, leaving(rewrite(txtPHONE, qvFormatPhone)));
    checks_->addField(txtFAX, 12, leaving(rewrite(txtFAX, qvFormatPhone)));
    checks_->addField(txtEMAIL, 13);
    checks_->addField(txtREMARKS, 14);
    // The failure of the box just left is shown before the record window hears of the newly
    // entered one.
    checks_->setAfterEnter([this](QWidget* box) {
        pending_->ShowPendingError();
        CheckFieldFocus(box);
    });
    checks_->setUpdateButton(cmdUpdate, [this] { return record_.changesAllowed(); });
    // The checks count only once loading has finished; before that the recordset CheckCUSNO()
    // seeks in may not be open.
    checks_->setActive([this] { return bolLoaded; });
    // Each typed key passes through the filter by reference: what qvFilterKey() returns replaces
    // the key.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCUSNO, txtNAME, txtADDRESS1, txtADDRESS2, txtCITY, txtSTATE,
                                                      txtZIP, txtPLUS4, txtCONTACT, txtPHONE, txtFAX, txtEMAIL,
                                                      txtREMARKS, txtPOREQUIRED})
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });

    connect(cmdUpdate, &QPushButton::clicked, this, &frmRGTCUS2::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTCUS2::cmdCancel_Click);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
}

frmRGTCUS2::~frmRGTCUS2() = default;

// Gives the box of a field number that can carry an error, and nullptr for any other number,
// including the plain 4 to 14.
QWidget* frmRGTCUS2::fieldControl(int number) const
{
    switch (number) {
    case kCUSNO: return txtCUSNO;
    case kNAME: return txtNAME;
    case kPOREQUIRED: return txtPOREQUIRED;
    default: return nullptr;
    }
}

// Everything runs in one try block. A failure at any step leaves bolLoaded false, which keeps the
// checks off, stops the Exit button from writing to settings that may not be open, and makes
// Form_Unload skip the closing calls.
void frmRGTCUS2::Form_Load()
{
    bwErrorBox1->setVisible(false);
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
        rsRGTRALIST = dbCVLRGT.openRecordset(QStringLiteral("RGTRALIST"));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        // Read before any look or error colour is applied, because this is the colour handed to
        // the clearing functions later.
        lngNormalColor = backColor(txtCUSNO);

        // The mode is taken from strUpdateMode here, so the opener must set it, the paths and the
        // bookmark before the window loads.
        record_.setMode(strUpdateMode);
        record_.setLooks(rt::kinds::modeLooks(QStringLiteral("Customers")), cmdUpdate, cmdCancel);
        record_.showLooks();
        record_.setRecordset(&rsCUSTOMERS);
        record_.setExitButton(cmdCancel);
        record_.setErrorBox(bwErrorBox1, [this](int number) { return fieldControl(number); });
        // A new customer's boxes start filled with blanks to their limit, such as 2 for the state
        // and 14 for the phone, so untouched ones are saved as blanks. txtCUSNO is left out
        // because it has to be typed, and the memo box is filled apart because of its type.
        if (record_.adding()) {
            for (TextBox* t : {txtNAME, txtADDRESS1, txtADDRESS2, txtCITY, txtSTATE, txtZIP, txtPLUS4, txtCONTACT,
                               txtPHONE, txtFAX, txtEMAIL})
                t->setText(QString(t->maxLength(), u' '));
            txtREMARKS->setText(QString(txtREMARKS->maxLength(), u' '));
            txtPOREQUIRED->setText(QStringLiteral("N"));
            record_.startAdd();
        } else {
            record_.load(strCUSBookmark);
        }
        bolLoaded = true;
        // Viewing and deleting start on the exit button; a field entered then refuses the change.
        if (!record_.changesAllowed()) cmdCancel->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTCUS2::CheckFieldFocus(QWidget* control)
{
    record_.enter(control);
}

// Checks for an empty number first, then upper-cases it, so that "ab12" is sought and saved as
// "AB12". The seek moves the current row of rsCUSTOMERS, the recordset record_ also uses, so the
// row current afterwards need not be the customer shown.
void frmRGTCUS2::CheckCUSNO()
{
    // isHidden() is true only for a box hidden on purpose; a box in a window not yet shown still
    // gets checked.
    if (txtCUSNO->isHidden()) return;
    if (qvIsBlank(txtCUSNO->text())) {
        pending_->SetPendingError(kCUSNO, QStringLiteral("Customer Number is Empty."));
        return;
    }
    strCUSNO = txtCUSNO->text().toUpper();
    txtCUSNO->setText(strCUSNO);
    rsCUSTOMERS.setIndex(QStringLiteral("CUSNO"));
    rsCUSTOMERS.seek(QStringLiteral("="), {Value(strCUSNO)});
    if (!rsCUSTOMERS.noMatch()) {
        // When adding, a match is a duplicate. When editing, the match may be the customer's own
        // row, which is told apart by its bookmark. Viewing and deleting never report one.
        const bool duplicate = record_.mode() == rt::kinds::RecordMode::Add ||
                               (record_.mode() == rt::kinds::RecordMode::Edit && rsCUSTOMERS.bookmark() != strCUSBookmark);
        if (duplicate) {
            pending_->SetPendingError(kCUSNO, duplicateNumber());
            return;
        }
    }
    // Reached when the number is unused or is the customer's own; it removes an error left by an
    // earlier attempt.
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtCUSNO, kCUSNO);
}

// One text for both the check on leaving the box and the check inside the save.
QString frmRGTCUS2::duplicateNumber()
{
    return QStringLiteral("A Duplicate Customer Number has been Detected.") + kCRLF +
           QStringLiteral("The Customer Number you have entered") + kCRLF +
           QStringLiteral("already exists in another record.");
}

// The index lets two customers share a number: the check holds again inside the save, the row
// written among the rows, so that a number another user stored after it passed is refused.
std::optional<rt::core::Refusal> frmRGTCUS2::heldRefusal(Recordset& rs)
{
    if (record_.deleting()) return documentsRefusal();
    // A save that leaves the number alone skips the search. Two customers that already share a
    // number can therefore still have, say, their phone edited.
    if (txtCUSNO->isHidden() || !(record_.adding() || record_.binding().typed(txtCUSNO))) return std::nullopt;
    // A second recordset does the searching, so that rs stays on the row being written.
    Recordset probe = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    // After an add the new row does not become the current one; lastModified() gives its bookmark.
    // After an edit the current row is the written one.
    const QString written = record_.adding() ? rs.lastModified() : rs.bookmark();
    // The written row already carries the number and would match itself, so its bookmark is passed
    // to be left out of the search.
    if (!qvFindsOtherRow(probe, QStringLiteral("CUSNO"),
                         {KeyPair(Value(txtCUSNO->text().toUpper()), probe[QStringLiteral("CUSNO")])}, written))
        return std::nullopt;
    // The message goes two ways: to pending_ for the field's error display, and in the returned
    // refusal, which stops the save.
    pending_->SetPendingError(kCUSNO, duplicateNumber());
    return rt::core::fieldRefusal(duplicateNumber(), txtCUSNO);
}

// An empty name is an error. Otherwise the rewritten name replaces the typing, so the box shows
// what will be saved.
void frmRGTCUS2::CheckNAME()
{
    if (txtNAME->isHidden()) return;
    if (qvIsBlank(txtNAME->text())) {
        pending_->SetPendingError(kNAME, QStringLiteral("Customer Name is Empty."));
        return;
    }
    txtNAME->setText(qvProperCase(txtNAME->text(), QStringLiteral(" ")));
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtNAME, kNAME);
}

// Upper-casing comes first: a typed "y" becomes "Y" and passes, whereas the binding would store a
// lower-case "y" as No. An empty box fails as well.
void frmRGTCUS2::CheckPOREQUIRED()
{
    if (txtPOREQUIRED->isHidden()) return;
    txtPOREQUIRED->setText(txtPOREQUIRED->text().toUpper());
    const QString answer = txtPOREQUIRED->text();
    if (answer != QLatin1String("Y") && answer != QLatin1String("N")) {
        pending_->SetPendingError(kPOREQUIRED, QStringLiteral("PO Required? is a Yes/No Item. Enter a 'Y' or an 'N'."));
        return;
    }
    qvClearFieldError(bwErrorBox1, lngNormalColor, txtPOREQUIRED, kPOREQUIRED);
}

// A delete takes its own path because its outcomes decide what the list is told. For the other
// modes only Done closes the window; after any other outcome it stays open.
void frmRGTCUS2::cmdUpdate_Click()
{
    if (!checks_->confirmUpdate()) return;
    if (record_.mode() == rt::kinds::RecordMode::Delete)
        DeleteCustomer();
    else if (record_.update() == RecordWindow::Outcome::Done)
        unload();
}

// Runs the two required-field checks again at save time, for a box that was never entered. Each
// failure is shown at once, since no further focus-in will come to show it. The result is true in
// every case; a failure is found in the error box, not here.
bool frmRGTCUS2::checkUpdate()
{
    CheckCUSNO();
    pending_->ShowPendingError();
    CheckNAME();
    pending_->ShowPendingError();
    return true;
}

// lngCUSTAG changes only when a valid tag was drawn. After a failure it keeps the tag the opener
// passed, which is what Form_Unload reports if the user then gives up.
bool frmRGTCUS2::drawTag()
{
    // A tag of 0 means "no customer" everywhere: without a new tag nothing is saved.
    const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("CUSTAG"), QStringLiteral("CVLRGT"),
                                         QStringLiteral("RGTTAGS"), 0);
    if (tag <= 0) {
        MsgBox(QStringLiteral("The Customer has not been Saved. Please Try Again."), vbCritical,
               QStringLiteral("Cannot Update"));
        return false;
    }
    lngCUSTAG = tag;
    return true;
}

void frmRGTCUS2::handBackSaved()
{
    // The customer is stored: a failure to remember it in the user's settings is shown, and the
    // window ends as after any save (staying in Add would only offer to store it a second time).
    if (intWINTAG != 0) return;
    try {
        handBack(lngCUSTAG);
    } catch (const Error& e) {
        // handBack() can fail between edit() or addNew() and update(). The unfinished change is
        // dropped so that the recordset does not stay in edit state; isOpen() is asked first
        // because the edit state means nothing without an open table.
        if (rsRGTSETTINGS.isOpen() && rsRGTSETTINGS.editMode() != rt::db::EditNone) rsRGTSETTINGS.cancelUpdate();
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
    }
}

void frmRGTCUS2::handBack(std::int32_t tag)
{
    // No frame: the user's own settings (CVLUSER.mdb), one row's own Update that no other user shares.
    rt::db::Recordset& rs = rsRGTSETTINGS;
    rs.setIndex(QStringLiteral("RGTSETTINGS"));
    rs.seek(QStringLiteral("="), {Value::longValue(lngDBTAG)});
    if (rs.noMatch()) {
        // A new row needs its key and starting values for the other fields. An existing row keeps
        // all of its values except ROCUSTAG.
        rs.addNew();
        rs[QStringLiteral("DBTAG")].setValue(Value::longValue(lngDBTAG));
        rs[QStringLiteral("CONO")].setValue(Value::integer(0));
        rs[QStringLiteral("CONOPAIR")].setValue(Value::integer(0));
        rs[QStringLiteral("JOBNOPAIR")].setValue(QStringLiteral(" "));
        rs[QStringLiteral("ROCONO")].setValue(Value::integer(0));
        rs[QStringLiteral("ROJOBNO")].setValue(QString(8, u' '));
    } else {
        rs.edit();
    }
    rs[QStringLiteral("ROCUSTAG")].setValue(Value::longValue(tag));
    rs.update();
}

void frmRGTCUS2::DeleteCustomer()
{
    switch (record_.remove(QStringLiteral("OK to Delete?"), QStringLiteral("Confirm Delete."))) {
    case RecordWindow::Outcome::Done:
        // Set only after the row is really gone; with any other outcome the list must still be
        // given a customer it can find.
        lngCUSTAG = -1;
        break;
    case RecordWindow::Outcome::Failed:
    case RecordWindow::Outcome::Gone:
    case RecordWindow::Outcome::Changed:
        return;   // the window stays, as after any failure; changed: it shows the customer as stored
    case RecordWindow::Outcome::Refused:
        // a document stored while the question was up: the customer stands as the window shows it
        if (record_.refusedInside()) return;
        break;
    default:
        break;
    }
    // A refusal made before the question, and any outcome not named above, also ends here.
    // lngCUSTAG then still holds the customer's tag, so the list goes back to that row.
    unload();
}

bool frmRGTCUS2::mayDelete()
{
    // Must come before documentsRefusal(), which looks for documents by lngCUSTAG.
    lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    return !rt::core::refused(documentsRefusal());
}

std::optional<rt::core::Refusal> frmRGTCUS2::documentsRefusal()
{
    if (!record_.deleting()) return std::nullopt;
    QString refusal;
    // Looks for one document with the customer's tag through the given index; one is enough to
    // refuse. An empty result means none was found and adds nothing to the message.
    auto guard = [&](rt::db::Recordset& rs, const char* index, const char* documents) {
        if (qvSeekValue(rs, QString::fromLatin1(index), {{Value::longValue(lngCUSTAG), rs[QStringLiteral("CUSTAG")]}})
                .isEmpty())
            return;
        const QString kind = QString::fromLatin1(documents);
        const QString lines = kind + QStringLiteral(" have been found for this Customer.") + kCRLF +
                              QStringLiteral("You cannot delete this Customer until all related") + kCRLF + kind +
                              QStringLiteral(" have been deleted.");
        // A second kind of document is added below the first, with an empty line between. A
        // customer with both agreements and repair orders thus learns of both in one message.
        refusal = qvIsNotBlank(refusal) ? refusal + kCRLF + kCRLF + lines : lines;
    };
    guard(rsRGTRALIST, "RGTRACUSTAG", "Rental Agreements");
    guard(rsRGTROLIST, "RGTROCUSTAG", "Repair Orders");
    if (qvIsBlank(refusal)) return std::nullopt;
    return rt::core::Refusal{refusal, vbCritical, QStringLiteral("Delete Not Allowed")};
}

void frmRGTCUS2::cmdCancel_Click()
{
    // A failure still waiting is dropped first, so that it does not appear while the user is
    // leaving.
    pending_->Drop();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    // Only a document window gets the 0, and only after a full load, since handBack() needs the
    // settings table open. A failure is shown but does not keep the window from closing.
    if (intWINTAG == 0 && bolLoaded) {
        try {
            handBack(0);
        } catch (const Error& e) {
            if (rsRGTSETTINGS.isOpen() && rsRGTSETTINGS.editMode() != rt::db::EditNone) rsRGTSETTINGS.cancelUpdate();
            qvShowError(name() + QStringLiteral(": cmdCancel_Click()"), QString::number(e.number), e.description);
        }
    }
    unload();
}

void frmRGTCUS2::Form_Unload(int& cancel)
{
    (void)cancel;
    // Reported whether or not the load succeeded, so the opening list hears of every close.
    qvUnloadWindow(strUSERPATH, intWINTAG, lngCUSTAG);
    // Recordsets are released before their databases are closed, and databases before their
    // workspaces. The closing calls run only after a full load.
    rsCUSTOMERS = rt::db::Recordset();
    rsRGTRALIST = rt::db::Recordset();
    rsRGTROLIST = rt::db::Recordset();
    rsRGTSETTINGS = rt::db::Recordset();
    if (bolLoaded) {
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUSER.close();
    }
}
