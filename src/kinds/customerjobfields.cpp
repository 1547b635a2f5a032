/*
 * Checks, looks up and shows the customer, PO, company and job of a document header, on boxes and
 * recordsets lent to it through configure, which has to run first. A check judges its box and
 * reports through the hooks; the values it leaves (customerTag, poRequired, company, job) are
 * shared with later checks, the load and the save. A lookup puts the chosen row in its box and
 * then runs the same check. Customer goes before PO and company before job, because the PO rule
 * comes from the customer's row and a job is sought under the current company.
 */
#include "kinds/customerjobfields.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "jobsite/sitesettings.h"
#include "kinds/cojobboxes.h"
#include "search/lookups.h"

#include <cmath>

using rt::db::Value;

namespace rt::kinds {

namespace {

// Stands in a name label when a number has no row, which tells an unknown number apart from a
// blank box.
QString questionMarks()
{
    return qvRepeatStr(QStringLiteral("?"), 20);
}

}   // namespace

// The structs are copied, but the pointers in them are not followed: boxes, recordsets, path and
// tag must outlive this object.
void CustomerJobFields::configure(const Boxes& boxes, const Fields& fields, const Rules& rules, const Tables& tables,
                                  Hooks hooks)
{
    boxes_ = boxes;
    fields_ = fields;
    rules_ = rules;
    tables_ = tables;
    hooks_ = std::move(hooks);
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: "2.5"
// gives 2 and "3.5" gives 4.
std::int16_t CustomerJobFields::companyOf(const QString& typed)
{
    return qvIsBlank(typed) ? 0 : std::int16_t(std::nearbyint(qvVal(typed)));
}

// ---- checks ------------------------------------------------------------------------------------------

void CustomerJobFields::checkCustomer()
{
    const QString typed = boxes_.customer->text();
    // A search request is not a number to judge: the check ends without a report, so the field's
    // error stays as it was.
    if (qvIsSearchRequest(typed, hooks_.loaded())) return;
    if (qvIsBlank(typed)) {
        if (rules_.blankCustomerPasses) hooks_.passed(fields_.customer);
        return;
    }
    rt::db::Recordset& customers = *tables_.customers;
    // Sought and shown in capitals: a typed "ab12" stands as "AB12" in the box before the seek.
    const QString number = typed.toUpper();
    boxes_.customer->setText(number);
    // showCustomerBoxes seeks the same recordset by CUSTAG, so the index has to be chosen again
    // before this seek.
    customers.setIndex(QStringLiteral("CUSNO"));
    customers.seek(QStringLiteral("="), {Value(number)});
    if (customers.noMatch()) {
        boxes_.customerName->setCaption(questionMarks());
        hooks_.failed(fields_.customer, QStringLiteral("Cannot Find Above Customer Number."));
        return;
    }
    customerTag = qvNullCheck(customers[QStringLiteral("CUSTAG")]).toLong();
    boxes_.customerName->setCaption(qvNullCheck(customers[QStringLiteral("Name")]).toString());
    poRequired = qvNullCheck(customers[QStringLiteral("POREQUIRED")]).toBool();
    // The customer's contact, as far as the header's contact box holds it.
    if (qvIsBlank(boxes_.contact->text()))
        boxes_.contact->setText(qvNullCheck(customers[QStringLiteral("CONTACT")]).toString());
    hooks_.passed(fields_.customer);
}

std::optional<rt::core::Refusal> CustomerJobFields::customerRefusal(bool judged)
{
    // Tag 0 means no customer is held, so there is nothing to look for.
    if (!judged || customerTag == 0) return std::nullopt;
    rt::db::Recordset& customers = *tables_.customers;
    if (!qvSeekValue(customers, QStringLiteral("CUSTAG"),
                     {{Value::longValue(customerTag), customers[QStringLiteral("CUSTAG")]}})
             .isEmpty())
        return std::nullopt;
    return refusal(fields_.customer, boxes_.customer, QStringLiteral("Cannot Find Above Customer Number."));
}

// The company is sought first and its refusal wins, so one call reports one message at most. A
// judged company judges the job too because the job's key is the pair: job "1001" may exist under
// company 2 and not under company 3.
std::optional<rt::core::Refusal> CustomerJobFields::companyJobRefusal(bool companyJudged, bool jobJudged)
{
    // sought as the checks seek them
    auto gone = [](rt::db::Recordset& table, const QString& index, const QList<Value>& keys) {
        table.setIndex(index);
        table.seek(QStringLiteral("="), keys);
        return table.noMatch();
    };
    // Company 0 stands for a blank box and is not sought. The tests before `gone` also spare the
    // seek when the box is not judged.
    if (companyJudged && company != 0 && gone(*tables_.companies, QStringLiteral("CONO"), {Value::integer(company)}))
        return refusal(fields_.company, boxes_.company,
                       QStringLiteral("Cannot Find Company Number: ") + boxes_.company->text());
    if ((companyJudged || jobJudged) && qvIsNotBlank(job) &&
        gone(*tables_.jobs, QStringLiteral("JOBLIST"), {Value::integer(company), Value(job)}))
        return refusal(fields_.job, boxes_.job,
                       QStringLiteral("Cannot Find Job Number: ") + boxes_.job->text().trimmed());
    return std::nullopt;
}

// Shows no box itself: the text, title and box to focus are handed back as a value, since the
// callers run inside the write's transaction.
rt::core::Refusal CustomerJobFields::refusal(int field, QWidget* box, const QString& message)
{
    hooks_.failed(field, message);
    return {rt::ui::errorsDetected(message), rt::ui::vbCritical, QStringLiteral("Cannot Update"), box};
}

// poRequired comes from the customer's row, so the customer has to be checked or shown before this
// judgement means anything.
void CustomerJobFields::checkPO()
{
    if (skipped(boxes_.po)) return;
    if (poRequired && qvIsBlank(boxes_.po->text())) {
        hooks_.failed(fields_.po, QStringLiteral("Customer PO Number is Empty. (Required for this Customer)."));
        return;
    }
    hooks_.passed(fields_.po);
}

void CustomerJobFields::checkCompany()
{
    if (skipped(boxes_.company)) return;
    const QString typed = boxes_.company->text();
    if (qvIsSearchRequest(typed, hooks_.loaded())) return;
    // Set before the box is judged, so a company that fails is still held here, and checkJob then
    // works under it.
    company = companyOf(typed);
    const QString error = checkCompanyBox(*tables_.companies, typed, company, boxes_.companyName, questionMarks());
    if (!error.isEmpty()) {
        hooks_.failed(fields_.company, error);
        return;
    }
    // Reached only by a company that passed. With 2 held, a typed 99 that fails leaves the job
    // alone, and retyping 2 keeps it. A typed 3 that passes blanks the job and becomes the held
    // company, so checking 3 again does not wipe a job entered since. A held 0 means there was no
    // company before, and the job stays.
    if (company != previousCompany && previousCompany != 0) {
        // Another company: the job belonged to the one before.
        previousCompany = company;
        boxes_.job->setText(QString(8, u' '));
        // jobBefore is blanked too, or a cancelled job lookup would bring back the other company's
        // job.
        job = jobBefore = QString(8, u' ');
        boxes_.jobName->setCaption(QStringLiteral(" "));
    }
    hooks_.passed(fields_.company);
}

// The job is judged under `company`, so checkCompany has to have taken the current company box
// first. An empty text from checkJobBox means the job is right.
void CustomerJobFields::checkJob()
{
    if (skipped(boxes_.job)) return;
    const QString typed = boxes_.job->text();
    if (qvIsSearchRequest(typed, hooks_.loaded())) return;
    const QString error = checkJobBox(*tables_.jobs, company, typed, jobType, jobSize, job, boxes_.jobName,
                                      questionMarks());
    if (error.isEmpty())
        hooks_.passed(fields_.job);
    else
        hooks_.failed(fields_.job, error);
}

// The company needs no line here, because lookupCompany sets its own fallback. The customer is
// remembered as the box's text, the job as the held value.
void CustomerJobFields::entered(QWidget* box)
{
    if (box == boxes_.customer) customerBefore = boxes_.customer->text();
    if (box == boxes_.job) jobBefore = job;
}

// ---- lookups -----------------------------------------------------------------------------------------

void CustomerJobFields::lookup(rt::ui::TextBox* box, const std::function<QString()>& search,
                               const std::function<void(const QString&)>& take, const std::function<void()>& restore)
{
    if (!hooks_.mayChange()) return;
    inLookup = true;
    const QString found = search();
    // The flag covers the search window alone: `take`, `restore` and the return of the focus run
    // with it lowered.
    inLookup = false;
    // A blank answer is a cancelled search.
    if (qvIsNotBlank(found))
        take(found);
    else
        restore();
    if (rules_.pendingAfterLookup) hooks_.showPending();
    box->setFocus();
}

// The chosen number goes into the box and checkCustomer seeks it again, which brings the name, the
// PO rule and a missing contact. customerBefore moves along, so a later cancelled lookup puts back
// this customer.
void CustomerJobFields::lookupCustomer()
{
    lookup(
        boxes_.customer, [this] { return cvlRGTCUSSearch(*tables_.dataPath); },
        [this](const QString& found) {
            rt::db::Recordset& customers = *tables_.customers;
            customers.setBookmark(found);
            customerTag = qvNullCheck(customers[QStringLiteral("CUSTAG")]).toLong();
            customerBefore = qvNullCheck(customers[QStringLiteral("CUSNO")]).toString();
            boxes_.customer->setText(customerBefore);
            checkCustomer();
        },
        [this] { boxes_.customer->setText(customerBefore); });
}

void CustomerJobFields::lookupCompany()
{
    // Tested here as well as in lookup(), because previousCompany must not move when no lookup
    // takes place.
    if (!hooks_.mayChange()) return;
    // A company chosen here clears the job whenever it differs from the one held before.
    previousCompany = company;
    // A cancelled search has not touched `company`, so the box is rebuilt from previousCompany,
    // which still equals it.
    lookup(
        boxes_.company, [this] { return cvlCONOSearch(*tables_.dataPath); },
        [this](const QString& found) {
            tables_.companies->setBookmark(found);
            company = std::int16_t(qvNullCheck((*tables_.companies)[QStringLiteral("CONO")]).toInteger());
            boxes_.company->setText(qvPadInt(company, 2));
            checkCompany();
        },
        [this] { boxes_.company->setText(qvPadInt(previousCompany, 2)); });
}

// The search is given the current company. A cancel puts back jobBefore, which entered() took from
// `job` when the box was entered.
void CustomerJobFields::lookupJob()
{
    lookup(
        boxes_.job, [this] { return cvlJOBNOSearch(*tables_.dataPath, company); },
        [this](const QString& found) {
            tables_.jobs->setBookmark(found);
            job = qvNullCheck((*tables_.jobs)[QStringLiteral("JOBNO")]).toString();
            boxes_.job->setText(job);
            checkJob();
        },
        [this] { boxes_.job->setText(jobBefore); });
}

// ---- the customer window -------------------------------------------------------------------------------

void CustomerJobFields::openCustomerWindow(const CustomerWindowOpener& open)
{
    if (!hooks_.mayChange()) return;
    // Both sides of the hand-back use this job site's settings row.
    open(customerTag, [this] {
        // A header that is no longer loaded takes nothing. The callback holds `this`, so this
        // object must still exist when the window closes.
        if (!hooks_.loaded()) return;
        handedBack_ = cvlGetRGTSetting(*tables_.settings, *tables_.dbTag, QStringLiteral("ROCUSTAG")).toLong();
        handedBackWaiting_ = true;
        takeHandedBackCustomer();
    });
}

void CustomerJobFields::takeHandedBackCustomer()
{
    if (!handedBackWaiting_) return;
    // Lowered first, so one closing is taken once, even if this is called again while the focus
    // moves.
    handedBackWaiting_ = false;
    // A tag of 0 or less, or one without a row, leaves the header's customer as it was.
    if (handedBack_ <= 0 || !showCustomerBoxes(handedBack_)) return;
    customerTag = handedBack_;
    boxes_.customer->setFocus();
}

// ---- the load ------------------------------------------------------------------------------------------

bool CustomerJobFields::showCustomerBoxes(std::int32_t tag)
{
    rt::db::Recordset& customers = *tables_.customers;
    customers.setIndex(QStringLiteral("CUSTAG"));
    customers.seek(QStringLiteral("="), {Value::longValue(tag)});
    // Left before a box is written, so the caller's boxes keep their contents when the tag has no
    // row.
    if (customers.noMatch()) return false;
    boxes_.customer->setText(qvNullCheck(customers[QStringLiteral("CUSNO")]).toString());
    boxes_.customerName->setCaption(qvNullCheck(customers[QStringLiteral("Name")]).toString());
    return true;
}

void CustomerJobFields::showCustomer(std::int32_t tag)
{
    if (!showCustomerBoxes(tag)) return;
    // showCustomerBoxes left the recordset on the customer's row, so no second seek is needed.
    poRequired = qvNullCheck((*tables_.customers)[QStringLiteral("POREQUIRED")]).toBool();
}

// The company goes first because the job is sought by the pair of both. A blank box leaves its
// value and its label alone.
void CustomerJobFields::showCompanyAndJob()
{
    if (qvIsNotBlank(boxes_.company->text())) {
        company = companyOf(boxes_.company->text());
        rt::db::Recordset& companies = *tables_.companies;
        companies.setIndex(QStringLiteral("CONO"));
        companies.seek(QStringLiteral("="), {Value::integer(company)});
        boxes_.companyName->setCaption(
            companies.noMatch() ? questionMarks() : qvNullCheck(companies[QStringLiteral("CONAME")]).toString());
    }
    if (qvIsNotBlank(boxes_.job->text())) {
        // The key needs the site's form of the number, so jobType and jobSize must be set before
        // this runs.
        job = qvFormatColumn(boxes_.job->text(), jobType, jobSize, false);
        rt::db::Recordset& jobs = *tables_.jobs;
        jobs.setIndex(QStringLiteral("JOBLIST"));
        jobs.seek(QStringLiteral("="), {Value::integer(company), Value(job)});
        boxes_.jobName->setCaption(jobs.noMatch() ? questionMarks()
                                                  : qvNullCheck(jobs[QStringLiteral("JOBNAME")]).toString());
    }
    // What was loaded counts as held before: with company 4 loaded, checking the unchanged box
    // compares 4 with 4 and keeps the job.
    previousCompany = company;
    jobBefore = job;
}

// The index is chosen before the walk and decides the order of the names, which are appended to
// the list.
void fillWrittenBy(rt::ui::ComboBox* box, rt::db::Recordset& shopEmployees)
{
    shopEmployees.setIndex(QStringLiteral("SHOPEMP"));
    if (shopEmployees.recordCount() == 0) {
        box->addItem(QStringLiteral("N/A"));
        return;
    }
    for (shopEmployees.moveFirst(); !shopEmployees.eof(); shopEmployees.moveNext())
        box->addItem(qvNullCheck(shopEmployees[QStringLiteral("EMPNAME")]).toString());
}

void CustomerJobFields::showStored()
{
    // a customer that is gone shows no number
    boxes_.customer->setText(QString());
    boxes_.customerName->setCaption(kBlank);
    // showCustomer writes nothing when the tag has no row, so the blanks set above remain.
    if (customerTag != 0) showCustomer(customerTag);
    followBoxes();
}

// The resets matter for blank boxes, which showCompanyAndJob skips: without them, going from a
// document of company 3 to one with no company would keep 3.
void CustomerJobFields::followBoxes()
{
    company = 0;
    job = boxes_.job->text();
    showCompanyAndJob();
    customerBefore = boxes_.customer->text();
}

}   // namespace rt::kinds
