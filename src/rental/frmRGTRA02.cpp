/*
 * Runs the window in which one rental agreement is added, edited, viewed or deleted. The
 * constructor builds the controls and ties them to three helpers: record_ drives load, save and
 * delete and calls back into this window, header_ handles the databases, numbering and remembered
 * settings, and customerJob_ looks after the customer, company and job boxes. Typed text passes
 * through a check, which keeps the accepted value in a member; for the date, customer, company and
 * job the save stores that member, not the box text. Until Form_Load sets bolLoaded, focus events,
 * updates and deletes do nothing. On closing, lngRGTRATAG is passed on as the window's result,
 * with -1 standing for a deleted agreement.
 */
#include "rental/frmRGTRA02.h"

#include "rental/agreements.h"

#include "customers/customerhandback.h"
#include "kinds/looks.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

// The callbacks given to record_ capture this before the body below has created a single control,
// so none of them may run until the constructor has finished. The designated initializers must
// stay in the order in which the members are declared.
frmRGTRA02::frmRGTRA02()
    : Form(QStringLiteral("frmRGTRA02")),
      record_(*this,
              {.name = [](Recordset& rs) { return agreementName(rs); },
               .fill = [this](Recordset& rs) { showAgreement(rs); },
               .checks =
                   [this](bool) {
                       // The true does not mean that the fields passed. A failed check is recorded
                       // through pending_ and shown by runAllChecks.
                       runAllChecks();
                       return true;
                   },
               .writeRecord = [this](Recordset& rs, bool adding) { writeAgreement(rs, adding); },
               .writeDependents = [this](Recordset& rs,
                                         bool adding) { cvlSetSaveInfo(rs, rs.lastModified(), strUSERNAME, adding); },
               .saved = [this](bool adding) { header_.saved(adding); },
               .reloaded = [this] { showTyped(); },
               .deleteDependents =
                   [this](Recordset& rs) {
                       // The lines are found by the agreement's tag, read here from the row that
                       // is being deleted.
                       rt::rental::deleteAgreementLines(site_.dbCVLRGT,
                                                        qvNullCheck(rs[QStringLiteral("RGTRATAG")]).toLong());
                   },
               .holdsInside = [this](Recordset& rs) { return storedAgreementRefusal(rs); },
               .addTogether = [this](const std::function<void()>& writes) { return header_.addTogether(writes); }})
{
    setCaption(QStringLiteral("Rental Agreement"));
    setClientSize(9000, 6600);
    setBackColor(this, rt::kinds::kGrey);

    // A caption sits 30 units below the top of its row: for the row at 120 the label starts at
    // 150, while the box beside it starts at 120.
    auto caption = [this](const char* name, int left, int top, int width, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), {left, top + 30, width, 255}, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
    };
    auto shown = [this](const char* name, int left, int top, int width) {
        Label* l = addLabel(QString::fromLatin1(name), {left, top, width, 285}, kBlank);
        l->setBorderStyle(1);
        setBackColor(l, rt::kinds::kHeading);
        return l;
    };
    caption("lblHRGTRANO", 120, 120, 1935, "Rental Agreement No.:");
    lblRGTRANO = shown("lblRGTRANO", 2160, 120, 1230);
    caption("lblHROStatus", 3480, 120, 1095, "R/A Status:");
    lblROStatus = shown("lblROStatus", 4680, 120, 1230);
    caption("lblHLASTRANO", 6000, 120, 1695, "Last R/A # Entered:");
    // The caption helper returns nothing, so this label is fetched back by name; header_ needs it
    // together with lblLASTRANO.
    lblHLASTRANO = control<Label>(QStringLiteral("lblHLASTRANO"));
    lblLASTRANO = shown("lblLASTRANO", 7800, 120, 1000);

    caption("lblHFDATE", 120, 600, 1935, "Date:");
    txtFDATE = addTextBox(QStringLiteral("txtFDATE"), {2160, 600, 1230, 285}, 10);
    caption("lblHCUSNO", 120, 945, 1935, "Customer Number:");
    txtCUSNO = addTextBox(QStringLiteral("txtCUSNO"), {2160, 945, 1000, 285}, 7);
    cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {3180, 945, 285, 285}, QStringLiteral("="));
    lblCUSNAME = shown("lblCUSNAME", 3540, 945, 4200);
    caption("lblHCONTACT", 120, 1290, 1935, "Contact:");
    txtCONTACT = addTextBox(QStringLiteral("txtCONTACT"), {2160, 1290, 2520, 285}, 20);
    caption("lblHCUSPONO", 120, 1635, 1935, "Customer PO Number:");
    txtCUSPONO = addTextBox(QStringLiteral("txtCUSPONO"), {2160, 1635, 2520, 285}, 20);
    caption("lblHNOTES", 120, 1980, 1935, "Notes:");
    txtNOTES = addMemoBox(QStringLiteral("txtNOTES"), {2160, 1980, 6600, 1095});
    caption("lblHWRITTENBY", 120, 3180, 1935, "Written By:");
    cboWRITTENBY = addComboBox(QStringLiteral("cboWRITTENBY"), {2160, 3180, 3000, 315}, 0);
    caption("lblHEQUIPMENTYARD", 120, 3555, 1935, "Equip. Yard Location:");
    txtEQUIPMENTYARD = addTextBox(QStringLiteral("txtEQUIPMENTYARD"), {2160, 3555, 4800, 285}, 40);
    caption("lblHCONO", 120, 3900, 1935, "Company Number:");
    txtCONO = addTextBox(QStringLiteral("txtCONO"), {2160, 3900, 420, 285}, 2);
    cmdCONOSearch = addButton(QStringLiteral("cmdCONOSearch"), {2600, 3900, 285, 285}, QStringLiteral("="));
    lblCONAME = shown("lblCONAME", 3000, 3900, 4200);
    caption("lblHJOBNO", 120, 4245, 1935, "Job Number:");
    txtJOBNO = addTextBox(QStringLiteral("txtJOBNO"), {2160, 4245, 1000, 285}, 8);
    cmdJOBNOSearch = addButton(QStringLiteral("cmdJOBNOSearch"), {3180, 4245, 285, 285}, QStringLiteral("="));
    lblJOBNAME = shown("lblJOBNAME", 3540, 4245, 4200);
    cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
    cmdCONOSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdJOBNOSearch->setToolTip(QStringLiteral("Click to Display Search Window"));

    cmdCusAdd = addButton(QStringLiteral("cmdCusAdd"), {240, 4800, 1500, 375}, QStringLiteral("Customer - &Add"));
    cmdCusEdit = addButton(QStringLiteral("cmdCusEdit"), {1800, 4800, 1500, 375}, QStringLiteral("Customer - &Edit"));
    cmdCusView = addButton(QStringLiteral("cmdCusView"), {3360, 4800, 1500, 375}, QStringLiteral("Customer - &View"));
    cmdCusAdd->setToolTip(QStringLiteral("Click Here to Add a New Customer"));
    cmdCusEdit->setToolTip(QStringLiteral("Click Here to Edit Customer Information"));
    cmdCusView->setToolTip(QStringLiteral("Click Here to View Customer Information"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 5280, 4800, 1200});
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {5280, 6120, 1500, 375},
                              QStringLiteral("&Update and Exit"));
    cmdUpdateNow = addButton(QStringLiteral("cmdUpdateNow"), {6840, 6120, 1100, 375}, QStringLiteral("Update &Now"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {8000, 6120, 855, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    // The boxes and the fields they show, named as the window labels them; the customer box shows
    // the number of the stored customer tag, and the company, job and date store what their checks
    // made of the typing.
    RecordBinding& fields = record_.binding();
    // Takes the name of a label control, not its text. The label must already exist, so the
    // bindings have to come after the captions above.
    auto labelOf = [this](const char* caption) {
        return RecordBinding::captionOf(control<Label>(QString::fromLatin1(caption)));
    };
    // The writer ignores the box text and stores strFDATE, so CheckFDATE or a date key must have
    // dealt with the last typing before a save. That is why the checks run again at update.
    fields.bind(RecordBinding::box(txtFDATE), QStringLiteral("FDATE"), labelOf("lblHFDATE"), RecordBinding::asText,
                [this](const QString&) { return Value(strFDATE); });
    // LDATE has no box of its own. It is declared here as derived from FDATE, and writeAgreement
    // puts the value into the row.
    fields.computed(QStringLiteral("LDATE"), labelOf("lblHFDATE"), {QStringLiteral("FDATE")});
    // The column holds a tag while the box holds a customer number, so the typed text can't be
    // stored as it is. The writer takes the tag kept by customerJob_.
    fields.bind(RecordBinding::box(txtCUSNO), QStringLiteral("CUSTAG"), labelOf("lblHCUSNO"), {},
                [this](const QString&) { return Value::longValue(customerJob_.customerTag); });
    fields.bind(RecordBinding::box(txtCONTACT), QStringLiteral("CONTACT"), labelOf("lblHCONTACT"));
    fields.bind(RecordBinding::box(txtCUSPONO), QStringLiteral("CUSPONO"), labelOf("lblHCUSPONO"));
    // Notes made up of blanks alone are stored as kBlank; other text is stored exactly as typed,
    // line breaks included.
    fields.bind(RecordBinding::box(txtNOTES), QStringLiteral("NOTES"), labelOf("lblHNOTES"), RecordBinding::asText,
                [](const QString& t) { return Value(qvIsBlank(t) ? kBlank : t); });
    fields.bind(RecordBinding::box(cboWRITTENBY), QStringLiteral("WRITTENBY"), labelOf("lblHWRITTENBY"));
    fields.bind(RecordBinding::box(txtEQUIPMENTYARD), QStringLiteral("EQUIPMENTYARD"), labelOf("lblHEQUIPMENTYARD"));
    // The company is a number in the table and text in the box: a stored 5 is shown as "5". Saving
    // takes the integer kept by customerJob_ instead of parsing the box again.
    fields.bind(
        RecordBinding::box(txtCONO), QStringLiteral("CONO"), labelOf("lblHCONO"),
        [](const Value& v) { return QString::number(v.toInteger()); },
        [this](const QString&) { return Value::integer(customerJob_.company); });
    fields.bind(RecordBinding::box(txtJOBNO), QStringLiteral("JOBNO"), labelOf("lblHJOBNO"), RecordBinding::asText,
                [this](const QString&) { return Value(customerJob_.job); });

    // header_ receives pointers to this window's members, not copies. It therefore sees the paths,
    // mode and bookmark as they are when the window loads, and the members must live as long as
    // header_ uses them.
    header_.configure({.counter = rt::kinds::DocCounter::Agreement,
                       .caption = QStringLiteral("Rental Agreement"),
                       .documentTable = QStringLiteral("RGTRALIST"),
                       .tagField = QStringLiteral("RGTRATAG"),
                       .numberField = QStringLiteral("RGTRANO"),
                       .statusField = QStringLiteral("RASTATUS"),
                       .invoiceField = QStringLiteral("RGTRAITAG"),
                       .handler = QStringLiteral("cmdUpdate_Click()"),
                       .rememberAfterEdit = true},
                      {.number = lblRGTRANO,
                       .status = lblROStatus,
                       .lastEntered = {lblHLASTRANO, lblLASTRANO},
                       .writtenBy = cboWRITTENBY,
                       .remembered = {{QStringLiteral("EQUIPMENTYARD"), txtEQUIPMENTYARD}},
                       .update = cmdUpdateExit,
                       .cancel = cmdCancel},
                      {&site_, &strDATAPATH, &strUSERPATH, &lngDBTAG, &strUpdateMode, &strROBookmark, &lngRGTRATAG});

    // Needs bwErrorBox1, which was created above. Errors travel as field numbers, and fieldControl
    // turns a number into the box to mark.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    // The recordsets are passed by address because they are not open yet; header_.openDatabases
    // does that in Form_Load. The callbacks route the customer, PO, company and job results
    // through the same fieldFailed and fieldPassed that the date check uses.
    customerJob_.configure({txtCUSNO, lblCUSNAME, txtCONTACT, txtCUSPONO, txtCONO, lblCONAME, txtJOBNO, lblJOBNAME},
                           {kCustomer, kPO, kCompany, kJob}, {.blankCustomerPasses = true},
                           {&site_.rsCUSTOMERS, &site_.rsCOLIST, &site_.rsJOBLIST, &site_.rsRGTSETTINGS, &strDATAPATH,
                            &lngDBTAG},
                           {.failed = [this](int number, const QString& message) { fieldFailed(number, message); },
                            .passed = [this](int number) { fieldPassed(number); },
                            .loaded = [this] { return bolLoaded; },
                            .mayChange = [this] { return bolLoaded && changesAllowed(); },
                            .showPending = [this] { pending_->ShowPendingError(); }});

    // Keys: Enter moves on; the date takes "=", "+" and "-"; in the notes only the first key after
    // entering them is filtered, so later Enter keys start new lines.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCUSNO, txtCONTACT, txtCUSPONO, cboWRITTENBY,
                                                      txtEQUIPMENTYARD, txtCONO, txtJOBNO})
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // A non-blank result means that the key was a date command and gives the new date. The box and
    // both kept halves are set together, and the key is zeroed so that, for example, the "+"
    // itself is not typed into the box. Other keys go through the usual filter.
    onKeyPress(txtFDATE, [this](int& keyAscii) {
        const QString date = qvApplyDateKey(keyAscii, txtFDATE->text());
        if (qvIsNotBlank(date)) {
            txtFDATE->setText(date);
            strFDATE = date;
            strLDATE = qvMakeDateKey(date);
            keyAscii = 0;
            return;
        }
        keyAscii = qvFilterKey(keyAscii, false, false);
    });
    onKeyPress(txtNOTES, [this](int& keyAscii) {
        // enterField arms this flag on arrival in the notes. Once the first key has used it up,
        // keys pass unchanged until the notes are entered again.
        if (!bolNotesFirstKey) return;
        bolNotesFirstKey = false;
        keyAscii = qvFilterKey(keyAscii, false, false);
    });

    for (QWidget* w : std::initializer_list<QWidget*>{txtFDATE, txtCUSNO, txtCONTACT, txtCUSPONO, txtNOTES,
                                                      cboWRITTENBY, txtEQUIPMENTYARD, txtCONO, txtJOBNO})
        onGotFocus(w, [this, w] { enterField(w); });
    // Ties a check to the moment a box loses the focus. The check is skipped during loading, when
    // changes are not allowed, and while a lookup is open: the lookup takes the focus away, and
    // the unfinished entry, perhaps just a "?", would otherwise be judged as a value.
    auto leaving = [this](QWidget* w, void (frmRGTRA02::*check)()) {
        onLostFocus(w, [this, check] {
            if (bolLoaded && !customerJob_.inLookup && changesAllowed()) (this->*check)();
        });
    };
    leaving(txtFDATE, &frmRGTRA02::CheckFDATE);
    leaving(txtCUSNO, &frmRGTRA02::CheckCUSNO);
    leaving(txtCUSPONO, &frmRGTRA02::CheckCUSPONO);
    leaving(txtCONO, &frmRGTRA02::CheckCONO);
    leaving(txtJOBNO, &frmRGTRA02::CheckJOBNO);

    // A "?" or "/" typed first asks for the field's lookup.
    auto request = [this](TextBox* box, std::function<void()> lookup) {
        // textEdited fires for the user's typing but not for setText, so filling a box from code
        // can't start a lookup. The handler owns its copy of the lookup function, since the
        // parameter is gone once request returns.
        connect(box, &QLineEdit::textEdited, this, [this, box, lookup = std::move(lookup)] {
            if (qvIsSearchRequest(box->text(), bolLoaded) && changesAllowed()) lookup();
        });
    };
    request(txtCUSNO, [this] { customerJob_.lookupCustomer(); });
    request(txtCONO, [this] { customerJob_.lookupCompany(); });
    request(txtJOBNO, [this] { customerJob_.lookupJob(); });
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupCustomer(); });
    connect(cmdCONOSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupCompany(); });
    connect(cmdJOBNOSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupJob(); });
    connect(cmdCusAdd, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("A")); });
    connect(cmdCusEdit, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("E")); });
    connect(cmdCusView, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("V")); });
    // One button serves two purposes: in a window opened for deletion it starts the delete,
    // otherwise it saves and closes.
    connect(cmdUpdateExit, &QPushButton::clicked, this, [this] {
        if (record_.deleting())
            cmdDelete_Click();
        else
            cmdUpdate_Click(true);
    });
    connect(cmdUpdateNow, &QPushButton::clicked, this, [this] { cmdUpdate_Click(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTRA02::cmdCancel_Click);
}

// Destroying pending_, a unique_ptr, needs the complete PendingFieldError type at the place where
// this destructor is generated.
frmRGTRA02::~frmRGTRA02() = default;

// Maps a field number to its box. The date box is also the answer for an unknown number, so
// callers get a control in every case.
QWidget* frmRGTRA02::fieldControl(int number) const
{
    switch (number) {
    case kCustomer: return txtCUSNO;
    case kPO: return txtCUSPONO;
    case kCompany: return txtCONO;
    case kJob: return txtJOBNO;
    default: return txtFDATE;
    }
}

// ---- load ------------------------------------------------------------------------------------------

void frmRGTRA02::Form_Load()
{
    bwErrorBox1->setVisible(false);
    try {
        // Must come first: the remembered values and the yard setting below are read from what it
        // opens.
        header_.openDatabases();
        const rt::kinds::DocumentHeader::Remembered remembered = header_.remembered();
        // Kept in a member because it has two uses: the default yard of a new agreement, and the
        // fallback for a stored agreement whose yard is blank.
        strEQUIPMENTYARD = cvlGetRGTSetting(site_.rsRGTSETTINGS, lngDBTAG, QStringLiteral("EQUIPMENTYARD")).toString();
        const bool adding = header_.startLoad();
        record_.setErrorBox(bwErrorBox1, [this](int number) { return fieldControl(number); });
        header_.arrange({txtFDATE, txtCUSNO, txtCONTACT, txtCUSPONO, txtNOTES, cboWRITTENBY, txtEQUIPMENTYARD, txtCONO,
                         txtJOBNO, cmdUpdateExit, cmdUpdateNow, cmdCUSSearch, cmdCONOSearch, cmdJOBNOSearch},
                        {cmdUpdateNow, cmdCusAdd, cmdCusEdit, cmdCusView, cmdCUSSearch, cmdCONOSearch, cmdJOBNOSearch});
        // Taken while the date box still has its ordinary colour. fieldPassed and cmdCancel_Click
        // restore fields to this colour, so reading it after an error had been marked would make
        // the error colour the normal one.
        lngNormalColor = backColor(txtFDATE);

        if (adding) {
            // A new agreement starts without a customer, so tag 0 stands until a customer is
            // found.
            customerJob_.customerTag = 0;
            customerJob_.poRequired = false;
            strFDATE = cvlGetToday();
            strLDATE = qvMakeDateKey(strFDATE);
            txtFDATE->setText(strFDATE);
            header_.showNextNumber();
            // The blank fill is as long as the size given to each box in the constructor: 7 for
            // the customer number, 20 for the contact and the PO number.
            txtCUSNO->setText(QString(7, u' '));
            txtCONTACT->setText(QString(20, u' '));
            txtCUSPONO->setText(QString(20, u' '));
            txtNOTES->setText(QString());
            cboWRITTENBY->setText(remembered.writtenBy);
            txtEQUIPMENTYARD->setText(strEQUIPMENTYARD);
            txtCONO->setText(qvPadInt(remembered.company, 2));
            txtJOBNO->setText(remembered.job);
            lblROStatus->setCaption(QStringLiteral(" <NEW> "));
            record_.startAdd();
            customerJob_.company = 0;
            customerJob_.job = txtJOBNO->text();
            customerJob_.showCompanyAndJob();
            customerJob_.customerBefore = txtCUSNO->text();
        } else {
            // The row's values reach the window through the bindings and the showAgreement
            // callback. The status text and colour set below are kept apart from those bindings.
            record_.load(strROBookmark);
            // A yard never stored shows the user's and is stored with the next save.
            if (record_.mode() == rt::kinds::RecordMode::Edit && qvIsBlank(txtEQUIPMENTYARD->text()))
                txtEQUIPMENTYARD->setText(strEQUIPMENTYARD);
            lblROStatus->setCaption(strRAStatusText);
            setBackColor(lblROStatus, lngRAStatusBackColor);
        }
        // Set after the boxes are filled, so that filling them sets off no checks, and before
        // setFocus, so that enterField treats the first field as properly entered. If the load
        // throws, it stays false, and Update and Delete then return at once.
        bolLoaded = true;
        if (changesAllowed())
            txtFDATE->setFocus();
        else
            cmdCancel->setFocus();
    } catch (const Error& e) {
        // Only database errors are caught here; other exceptions pass on to the caller.
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

// ---- entering fields and checks ----------------------------------------------------------------------

void frmRGTRA02::enterField(QWidget* field)
{
    // Focus changes made during the load or by a lookup are not the user moving between fields, so
    // they show no error and leave the notes flag alone.
    if (!bolLoaded || customerJob_.inLookup) return;
    // The field just left ran its check first, since focus is lost before it is gained elsewhere.
    // A failure it recorded is shown now, once the focus has arrived in the new field.
    pending_->ShowPendingError();
    customerJob_.entered(field);
    if (field == txtNOTES) bolNotesFirstKey = true;
    // the notes and the written-by box keep their cursor where the click put it
    if ((field != txtNOTES && field != cboWRITTENBY) || !changesAllowed()) record_.enter(field);
}

// Records the failure without showing it. Leaving a field happens in the middle of a focus change,
// so the display waits for ShowPendingError, called by enterField or runAllChecks.
void frmRGTRA02::fieldFailed(int number, const QString& message)
{
    pending_->SetPendingError(number, message);
}

// Clears the error of this one field; the number tells it apart from errors of other fields in the
// same box.
void frmRGTRA02::fieldPassed(int number)
{
    qvClearFieldError(bwErrorBox1, lngNormalColor, fieldControl(number), number);
}

// Brings the box, strFDATE and strLDATE into step. A blank entry passes and blanks both halves; a
// valid one is rewritten in its standard form and gives a new key. An invalid one returns early,
// so both members keep the last accepted date while the box still shows the bad text.
void frmRGTRA02::CheckFDATE()
{
    const QString typed = txtFDATE->text();
    if (qvIsBlank(typed)) {
        // A blank date is stored blank in both halves.
        strFDATE = strLDATE = kBlank;
        fieldPassed(kDate);
        return;
    }
    const QString date = qvFormatDate(typed);
    if (qvIsBlank(date)) {
        fieldFailed(kDate, QStringLiteral("Invalid Date: ") + typed);
        return;
    }
    txtFDATE->setText(date);
    strFDATE = date;
    strLDATE = qvMakeDateKey(date);
    fieldPassed(kDate);
}

// Gives the reason why the row must not be written or deleted, or nothing if it may. A delete
// depends only on invoicing. A save asks about the customer first, then the company and job, and
// the first refusal wins. The flags say what is new: an edit that changed only the PO number
// passes false for all three, while an add counts the customer and company as new even if they
// were not typed.
std::optional<rt::core::Refusal> frmRGTRA02::storedAgreementRefusal(Recordset& rs)
{
    if (record_.deleting()) return header_.invoicedRefusal(rs);
    // the customer, the company and the job the checks found stand when the agreement lands
    const RecordBinding& typed = record_.binding();
    const bool adding = record_.adding();
    if (auto customer = customerJob_.customerRefusal(adding || typed.typed(txtCUSNO))) return customer;
    return customerJob_.companyJobRefusal(adding || typed.typed(txtCONO), typed.typed(txtJOBNO));
}

// Runs the five checks in the order of the fields, going on after a failure. Leaving a box checks
// only boxes that were entered, so this also covers defaults the user never touched, such as the
// remembered company and job of a new agreement.
void frmRGTRA02::runAllChecks()
{
    for (void (frmRGTRA02::*check)() : {&frmRGTRA02::CheckFDATE, &frmRGTRA02::CheckCUSNO, &frmRGTRA02::CheckCUSPONO,
                                        &frmRGTRA02::CheckCONO, &frmRGTRA02::CheckJOBNO}) {
        (this->*check)();
        // Shown after each check, so that a failure is on display before the next check can record
        // its own.
        pending_->ShowPendingError();
    }
}

// ---- lookups and the customer window ---------------------------------------------------------------------

void frmRGTRA02::openCustomerWindow(const QString& mode)
{
    const rt::customers::CustomerOpener opener{strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID,
                                               lngDBTAG, lngUSERTAG, lngSESSION};
    // The lambda refers to opener and mode, which belong to this call, so customerJob_ must run it
    // before this function returns and may not keep it. The closed callback is different: it is
    // moved on to the customer window.
    customerJob_.openCustomerWindow([&](std::int32_t customerTag, std::function<void()> closed) {
        rt::customers::openCustomerWindow(this, opener, site_.rsCUSTOMERS, mode, customerTag, std::move(closed));
    });
}

void frmRGTRA02::Form_Activate()
{
    // A customer chosen or changed in the customer window is picked up when this window becomes
    // active again, not by the code that opened the other one.
    customerJob_.takeHandedBackCustomer();
}

// ---- update, delete, exit ------------------------------------------------------------------------------

void frmRGTRA02::cmdUpdate_Click(bool andExit)
{
    if (!bolLoaded || !changesAllowed()) return;
    // Only a completed save with andExit closes the window. Update Now, a refusal and a failure
    // all leave it open with the focus on the Exit button.
    if (record_.update() == rt::kinds::RecordWindow::Outcome::Done && andExit)
        unload();
    else
        cmdCancel->setFocus();
}

void frmRGTRA02::showAgreement(Recordset& rs)
{
    // The tag has to be set before showStored below, which is given no customer of its own.
    customerJob_.customerTag = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    lblRGTRANO->setCaption(qvNullCheck(rs[QStringLiteral("RGTRANO")]).toString().trimmed());
    // Reads the date back from the box, so the FDATE binding must have filled it by now. The key
    // is worked out from that date and not read from LDATE; a blank date gets a blank key without
    // calling qvMakeDateKey.
    strFDATE = txtFDATE->text();
    strLDATE = qvIsBlank(strFDATE) ? kBlank : qvMakeDateKey(strFDATE);
    customerJob_.showStored();
}

void frmRGTRA02::showTyped()
{
    // The row as another user left it stands in the boxes the user did not type into: the names
    // and the values the checks keep follow what the boxes show now.
    const RecordBinding& shown = record_.binding();
    // An entry the user typed stays in its box when the row is read again, so strFDATE, strLDATE
    // and the customer tag are made anew from it. Otherwise a save could store a value that
    // differs from the one on show.
    if (shown.typed(txtFDATE)) CheckFDATE();
    if (shown.typed(txtCUSNO)) CheckCUSNO();
    customerJob_.followBoxes();
}

void frmRGTRA02::writeAgreement(Recordset& rs, bool adding)
{
    header_.writeRecord(rs, adding);
    // LDATE follows the date under the same condition as a typed field: an edit that left the date
    // alone does not touch the stored key, so it can't overwrite one that another user has
    // changed.
    if (adding || record_.binding().typed(txtFDATE)) rs[QStringLiteral("LDATE")].setValue(strLDATE);
}

QString frmRGTRA02::agreementName(Recordset& rs)
{
    return QStringLiteral("Rental agreement ") + qvNullCheck(rs[QStringLiteral("RGTRANO")]).toString().trimmed();
}

void frmRGTRA02::cmdDelete_Click()
{
    if (!bolLoaded) return;
    using Outcome = rt::kinds::RecordWindow::Outcome;
    switch (record_.remove(QStringLiteral("OK to Delete this Rental Agreement?"), QStringLiteral("Confirm Delete"),
                           vbYesNo)) {
    case Outcome::Done:
        // Must be set before unload, because Form_Unload passes this tag on as the window's
        // result.
        lngRGTRATAG = -1;
        unload();
        return;
    case Outcome::Gone:
        // gone already: the list drops it on close, and the user was told whose doing it was
        lngRGTRATAG = -1;
        return;
    case Outcome::Cancelled:
        // No leaves the agreement as it is: nothing is written
        cmdCancel->setFocus();
        return;
    default:
        return;   // changed meanwhile: the window shows the agreement as stored; a failure was shown
    }
}

void frmRGTRA02::cmdCancel_Click()
{
    // Clicking Exit makes the last field lose the focus, and its check may just have recorded a
    // failure. Dropping it first keeps that error from appearing while the window closes.
    pending_->Drop();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    unload();
}

void frmRGTRA02::Form_Unload(int& cancel)
{
    (void)cancel;
    // Passes on the tag as it stands now: the agreement's own, or -1 after a deletion.
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTRATAG);
    // Runs after a failed load too; bolLoaded tells header_ whether the load had finished.
    header_.closeDatabases(bolLoaded);
}
