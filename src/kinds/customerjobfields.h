#pragma once
// The part a document header shares with every other (the rental agreement's, frmRGTRA02, and the
// repair order's, frmRGTRO02): the customer, contact and PO boxes, the company and job boxes, their
// checks as the boxes are left and on Update, their lookups, the customer window opened from the
// header (the header opens the customers' own window) and the customer it hands back, and what the
// boxes show as the header loads. The header
// builds the boxes, configures one of these with them, its field numbers and its rules, and keeps
// its own other fields, its error list and its save.
//
// Contract:
// - A check reports through the hooks: `failed` with the field's number and message (the header
//   records it as its pending error), `passed` when the field is right (the header clears it).
// - A typed company number is read as an Integer is: rounded, halves to the even neighbour (".6"
//   is company 1); a blank box is company 0.
// - The lookups and the customer window do nothing unless `mayChange` allows it. A lookup keeps
//   `inLookup` set while its search window is up, so that the header's focus and leave events
//   stand still meanwhile; a cancelled lookup puts back what the box held before.
// - The customer window hands its customer back to this header only: what it wrote to ROCUSTAG
//   of the job site's settings row is read as it closes and taken by takeHandedBackCustomer()
//   (at the closing, and again at the header's next activation when it was not taken then).

#include "core/refusal.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace rt::kinds {

class CustomerJobFields {
public:
    struct Boxes {
        rt::ui::TextBox* customer = nullptr;
        rt::ui::Label* customerName = nullptr;
        rt::ui::TextBox* contact = nullptr;
        rt::ui::TextBox* po = nullptr;
        rt::ui::TextBox* company = nullptr;
        rt::ui::Label* companyName = nullptr;
        rt::ui::TextBox* job = nullptr;
        rt::ui::Label* jobName = nullptr;
    };
    // The header's field numbers of the boxes, as its error list knows them.
    struct Fields {
        int customer = 0, po = 0, company = 0, job = 0;
    };
    // Where the two headers differ.
    struct Rules {
        bool blankCustomerPasses = false;   // a blank customer number clears its error (else it stands)
        bool hiddenSkipped = false;         // a hidden PO, company or job box is not checked
        bool pendingAfterLookup = false;    // a waiting field error shows as a lookup ends
    };
    struct Hooks {
        std::function<void(int, const QString&)> failed;
        std::function<void(int)> passed;
        std::function<bool()> loaded;        // the header has loaded (the customer window's closing)
        std::function<bool()> mayChange;     // loaded, and in a mode that allows changes
        std::function<void()> showPending;   // shows the waiting field error (pendingAfterLookup)
    };
    // The recordsets are the header's, opened in its load; `dataPath` is the header's job site.
    struct Tables {
        rt::db::Recordset* customers = nullptr;
        rt::db::Recordset* companies = nullptr;
        rt::db::Recordset* jobs = nullptr;
        rt::db::Recordset* settings = nullptr;
        const QString* dataPath = nullptr;
        const std::int32_t* dbTag = nullptr;
    };

    void configure(const Boxes& boxes, const Fields& fields, const Rules& rules, const Tables& tables, Hooks hooks);

    // The company a typed company box names: 0 when blank, else the number read as an Integer.
    static std::int16_t companyOf(const QString& typed);

    // ---- the checks
    void checkCustomer();
    void checkPO();
    void checkCompany();
    void checkJob();
    // Inside the write's transaction, silently: the customer the check found (customerTag), where
    // `judged` (the box was typed or the document is new), deleted by another user since; its
    // refusal as the check gives it on Update ("Errors Detected" under "Cannot Update", the focus
    // to the customer box), its message left as the field's error through `failed`.
    std::optional<rt::core::Refusal> customerRefusal(bool judged);
    // The same for the company and the job the checks found (`company`, `job`), where their boxes
    // are judged (`companyJudged` judges the job too, which belongs to the company).
    std::optional<rt::core::Refusal> companyJobRefusal(bool companyJudged, bool jobJudged);

    // ---- entering a box: what the box held, for a cancelled lookup to put back
    void entered(QWidget* box);

    // ---- the lookups (the "=" buttons, or "?" typed first)
    void lookupCustomer();
    void lookupCompany();
    void lookupJob();

    // ---- the customer window over the current customer: `open` opens it over the customer tag it
    // is given and runs `closed` the moment the window closes
    using CustomerWindowOpener = std::function<void(std::int32_t customerTag, std::function<void()> closed)>;
    void openCustomerWindow(const CustomerWindowOpener& open);
    bool customerHandedBack() const { return handedBackWaiting_; }
    void takeHandedBackCustomer();

    // ---- the load: the customer of `tag` in its boxes; the company and job the boxes name
    // looked up and their names shown (a name not found shows question marks); the job box's text
    // in the site's job-number form when it is not blank (`job` keeps what it held when it is).
    void showCustomer(std::int32_t tag);
    void showCompanyAndJob();
    // The header's load and reload: the customer of customerTag (a customer that is gone shows no
    // number), then followBoxes().
    void showStored();
    // The company and job as the boxes show them now, their names, and the customer box's text as
    // the one a check compares with.
    void followBoxes();

    // The header's values; the header reads them for its save and sets them as it loads.
    std::int32_t customerTag = 0;
    bool poRequired = false;
    std::int16_t company = 0;
    std::int16_t previousCompany = 0;   // a change of company clears the job
    QString job;                        // in the site's job-number form
    QString jobBefore;                  // as the job box was entered
    QString customerBefore;             // as the customer box was entered
    QString jobType = QStringLiteral("C");
    std::int16_t jobSize = 8;
    bool inLookup = false;

private:
    // A check's refusal inside the write, its message left as the field's error.
    rt::core::Refusal refusal(int field, QWidget* box, const QString& message);
    bool skipped(QWidget* box) const { return rules_.hiddenSkipped && box->isHidden(); }
    // The customer `tag` in the number box and name label, the customers standing on it; false
    // (boxes untouched) when there is none.
    bool showCustomerBoxes(std::int32_t tag);
    // Runs a search window; `take` the chosen row's bookmark, or `restore` the box; then the
    // cursor returns to `box`.
    void lookup(rt::ui::TextBox* box, const std::function<QString()>& search,
                const std::function<void(const QString&)>& take, const std::function<void()>& restore);

    Boxes boxes_;
    Fields fields_;
    Rules rules_;
    Tables tables_;
    Hooks hooks_;
    bool handedBackWaiting_ = false;
    std::int32_t handedBack_ = 0;
};

// The "Written By" choices: the shop employees by name, "N/A" when there are none.
void fillWrittenBy(rt::ui::ComboBox* box, rt::db::Recordset& shopEmployees);

}   // namespace rt::kinds
