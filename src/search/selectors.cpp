/*
 * Lets the user choose a company, or a company and a job, and tells whether the choice exists in
 * the site's tables. Text from the boxes is taken into the selection by readTyped and checked by
 * judge, and commit links the two, judging again when the text has changed. The job selector
 * overrides both steps, so the same commit serves one box or two. Reading the selection or its
 * validity commits first, which covers text the user has typed but not yet left. Lookups and
 * judgements reach the tables through SiteMain, whose shared files are closed here when a
 * SiteLookups ends.
 */
#include "selectors.h"
#include "sitelookups.h"

#include "lookups.h"
#include "sitemain_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

#include <algorithm>
#include <cmath>

namespace rt::ui {

SiteLookups::SiteLookups(const QString& folder) : FolderScoped(folder) {}

SiteLookups::SiteLookups(const QString& folder, const rt::db::Workspace& ws, const rt::db::Database& main,
                         Tables tables)
    : FolderScoped(folder), ws_(ws), main_(main), tables_(std::move(tables))
{
}

// Closes the file the look-ups shared. The map is keyed by this object's address, so the entry
// must go: a later SiteLookups at the same address would otherwise find it marked as tried and use
// the old handles.
SiteLookups::~SiteLookups()
{
    auto& files = detail::SiteMain::keptFiles();
    const auto it = files.find(this);
    // No entry exists when no look-up was made under this object.
    if (it == files.end()) return;
    try {
        // A borrowed workspace belongs to the caller and stays open. A failure to close is
        // swallowed, because an exception leaving a destructor ends the program.
        if (!it->second.borrowed && it->second.ws.isOpen()) it->second.ws.close();
    } catch (...) {
    }
    files.erase(it);
}

namespace {

// Positions and sizes are in twips, 1440 to the inch: a row height of 315 is 21 pixels at 96 dpi.
constexpr int kSelLabelLeft = 120;
constexpr int kSelBoxLeft = 1080;
constexpr int kSelRowHeight = 315;
constexpr int kSelButtonWidth = 315;

// A company number is a code that is looked up: the whole number the text begins with ("1A" is 1).
std::int16_t companyNumber(const QString& text)
{
    // With the default rounding mode halves go to the even number, so 0.5 gives 0 and 1.5 gives 2.
    const double v = std::nearbyint(qvVal(text));
    // Written as a negated range test so that a NaN, which fails both comparisons, is caught too.
    // Out of range, as 40000 is, gives 0, the number that stands for no company.
    if (!(v >= -32768 && v <= 32767)) return 0;
    return std::int16_t(v);
}

QPushButton* searchButton(QWidget* parent, int left, int top)
{
    auto* b = new QPushButton(QStringLiteral("="), parent);
    // Without a focus policy the button leaves the focus in the box when clicked, so the click
    // alone does not finish the edit.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Click to Display Search Window"));
    move(b, left, top, kSelButtonWidth, kSelRowHeight);
    return b;
}

// The name beside a box: the name found, or the note that the typed number names nothing.
void showName(QLabel* label, const QString& name, const QString& missing)
{
    // Starting from the parent's palette takes away the red of an earlier note once a name is
    // found.
    QPalette p = label->parentWidget()->palette();
    if (!missing.isEmpty()) p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    label->setText(missing.isEmpty() ? name : missing);
}

}   // namespace

// ---- bwCoNumber ----------------------------------------------------------------------------------

bwCoNumber::bwCoNumber(QWidget* parent) : ChoiceControl(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Raised);
    const int top = 90;
    addCaption(QStringLiteral("Company:"), top);
    coBox_ = new TextBox(this);
    coBox_->setMaxLength(2);
    rt::ui::move(coBox_, kSelBoxLeft, top, 500, kSelRowHeight);
    coButton_ = searchButton(this, kSelBoxLeft + 540, top);
    coName_ = new QLabel(this);
    rt::ui::move(coName_, kSelBoxLeft + 540 + kSelButtonWidth + 120, top + 30, 4800, kSelRowHeight - 30);
    setFocusProxy(coBox_);

    connect(coBox_, &QLineEdit::editingFinished, this, [this] { commit(); });
    connect(coBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!qvIsSearchRequest(text, true)) return;
        // The request character is replaced by the last committed text before the lookup opens, so
        // a cancelled lookup leaves that text standing. setText does not raise textEdited, so this
        // handler is not entered again.
        coBox_->setText(coShown_);
        searchCompany();
    });
    connect(coButton_, &QPushButton::clicked, this, [this] { searchCompany(); });
}

QLineEdit* bwCoNumber::companyBox() const { return coBox_; }

// The label may hold the "Not Found" note instead of a name, hence the test of coValid_.
QString bwCoNumber::companyName() const { return coValid_ ? coName_->text() : QString(); }

QString bwCoNumber::companyText() const { return coName_->text(); }

// The order matters: readSite settles the width and type by which readTyped forms a job number.
// The judging is unconditional, because the same number can be valid in one folder and unknown in
// another.
void bwCoNumber::setDataPath(const QString& path)
{
    dataPath_ = path;
    readSite();
    readTyped();
    judge();
}

std::int16_t bwCoNumber::SelectedCONO()
{
    commit();
    return cono_;
}

// Pending text is taken first, so that a job typed but not yet committed is judged with the new
// company. The company part of it is then overwritten.
void bwCoNumber::setSelectedCONO(std::int16_t cono)
{
    readTyped();
    cono_ = cono;
    coBox_->setText(cono == 0 ? QString() : QString::number(cono));
    // Read back from the box, which is limited to two characters; a difference between box and
    // coShown_ would later pass for typing.
    coShown_ = coBox_->text();
    judge();
}

bool bwCoNumber::CoValid()
{
    commit();
    return coValid_;
}

QWidget* bwCoNumber::unchosenBox() { return CoValid() ? nullptr : coBox_; }

void bwCoNumber::setActive(bool on)
{
    active_ = on;
    setFrameShadow(on ? QFrame::Sunken : QFrame::Raised);
}

void bwCoNumber::commit()
{
    if (readTyped()) judge();
}

bool bwCoNumber::readTyped()
{
    const QString text = coBox_->text();
    if (text == coShown_) return false;
    coShown_ = text;
    cono_ = companyNumber(text);
    return true;
}

// Validity starts as false, so a zero number, a missing file and an engine error all end as not
// valid. qvSeek answers blank for no match; otherwise the recordset stands on the row whose name
// is read.
void bwCoNumber::judge()
{
    coValid_ = false;
    QString name;
    if (cono_ != 0) {
        try {
            detail::SiteMain main(dataPath_);
            if (main.isOpen()) {
                rt::db::Recordset rs = main.table(QStringLiteral("COLIST"));
                if (!qvIsBlank(qvSeek(rs, QStringLiteral("CONO"), {KeyPair(rt::db::Value(cono_), rs["CONO"])}))) {
                    coValid_ = true;
                    name = qvNullCheck(rs["CONAME"]).toString().trimmed();
                }
            }
        } catch (const rt::db::Error&) {
            coValid_ = false;
        }
    }
    // An empty box gets no note, but a typed "0", which is not looked up, shows "Company 0 Not
    // Found".
    const QString typed = coBox_->text().trimmed();
    showName(coName_, name, coValid_ || typed.isEmpty() ? QString() : QStringLiteral("Company %1 Not Found").arg(typed));
}

void bwCoNumber::searchCompany()
{
    const QString bookmark = cvlCONOSearch(dataPath_);
    bool picked = false;
    if (!qvIsBlank(bookmark)) {
        try {
            detail::SiteMain main(dataPath_);
            if (main.isOpen()) {
                rt::db::Recordset rs = main.table(QStringLiteral("COLIST"));
                rs.setBookmark(bookmark);
                setSelectedCONO(qvNullCheck(rs["CONO"]).toInteger());
                picked = true;
            }
        } catch (const rt::db::Error&) {
        }
    }
    coBox_->setFocus();
    // Raised outside the try, so an error thrown in a handler is not swallowed here. The local
    // flag hides the signal's name, hence this->.
    if (picked) emit this->picked();
}

Label* bwCoNumber::addCaption(const QString& text, int top)
{
    auto* l = new Label(this);
    l->setCaption(text);
    rt::ui::move(l, kSelLabelLeft, top + 30, kSelBoxLeft - kSelLabelLeft - 60, kSelRowHeight - 30);
    // The height grows with the lowest row: 90 + 315 + 30 = 435 twips for the company row, 825
    // once the job row at 480 is added.
    setMinimumHeight(std::max(minimumHeight(), twipsToPixels(top + kSelRowHeight + 30)));
    return l;
}

// ---- bwCoJobNumber -------------------------------------------------------------------------------

bwCoJobNumber::bwCoJobNumber(QWidget* parent) : bwCoNumber(parent)
{
    const int top = 480;
    addCaption(QStringLiteral("Job:"), top);
    jobBox_ = new TextBox(this);
    jobBox_->setMaxLength(jobSize_);
    rt::ui::move(jobBox_, kSelBoxLeft, top, 1200, kSelRowHeight);
    jobButton_ = searchButton(this, kSelBoxLeft + 1240, top);
    jobName_ = new QLabel(this);
    rt::ui::move(jobName_, kSelBoxLeft + 1240 + kSelButtonWidth + 120, top + 30, 4800, kSelRowHeight - 30);
    setTabOrder(coBox_, jobBox_);

    connect(jobBox_, &QLineEdit::editingFinished, this, [this] { commit(); });
    connect(jobBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!qvIsSearchRequest(text, true)) return;
        jobBox_->setText(jobShown_);
        searchJob();
    });
    connect(jobButton_, &QPushButton::clicked, this, [this] { searchJob(); });
}

QLineEdit* bwCoJobNumber::jobBox() const { return jobBox_; }

QString bwCoJobNumber::jobName() const { return jobValid_ ? jobName_->text() : QString(); }

QString bwCoJobNumber::jobText() const { return jobName_->text(); }

void bwCoJobNumber::readSite()
{
    // A site without usable settings keeps job numbers of eight characters.
    QString type;
    const std::int16_t size = cvlGetJobNumberFormat(dataPath_, type);
    // A width below 1 means no usable setting, and a type other than "N" counts as "C".
    jobSize_ = size >= 1 ? size : 8;
    type = type.trimmed().toUpper();
    jobType_ = type == QLatin1String("N") ? type : QStringLiteral("C");
    jobBox_->setMaxLength(jobSize_);
    // Formed again from the typed text, since the old stored form is padded to the old width:
    // "100" has five leading blanks at width 8 and three at width 6.
    jobno_ = stored(jobShown_);
}

QString bwCoJobNumber::stored(const QString& typed) const
{
    return qvFormatColumn(typed, jobType_, jobSize_, false);
}

QString bwCoJobNumber::SelectedJOBNO()
{
    commit();
    return jobno_;
}

void bwCoJobNumber::setSelectedJOBNO(const QString& jobno)
{
    readTyped();
    jobno_ = stored(jobno);
    // The box shows the number without its padding, while jobno_ keeps it for the seek.
    jobBox_->setText(jobno_.trimmed());
    jobShown_ = jobBox_->text();
    judge();
}

bool bwCoJobNumber::CoJobValid()
{
    commit();
    return coValid_ && jobValid_;
}

QWidget* bwCoJobNumber::unchosenBox()
{
    if (!CoValid()) return coBox_;
    return CoJobValid() ? nullptr : jobBox_;
}

bool bwCoJobNumber::readTyped()
{
    // The base is called first and its result kept, so both boxes are taken even when the company
    // has already changed.
    bool changed = bwCoNumber::readTyped();
    const QString text = jobBox_->text();
    if (text != jobShown_) {
        jobShown_ = text;
        jobno_ = stored(text);
        changed = true;
    }
    return changed;
}

void bwCoJobNumber::judge()
{
    // The job is judged under the company, so the company's result must be fresh. A new company
    // thus judges an unchanged job again.
    bwCoNumber::judge();
    jobValid_ = false;
    QString name;
    if (coValid_ && !qvIsBlank(jobno_)) {
        try {
            detail::SiteMain main(dataPath_);
            if (main.isOpen()) {
                rt::db::Recordset rs = main.table(QStringLiteral("JOBLIST"));
                // The keys follow the order of the index: company, then job.
                const KeyList keys{KeyPair(rt::db::Value(cono_), rs["CONO"]),
                                   KeyPair(rt::db::Value(jobno_), rs["JOBNO"])};
                if (!qvIsBlank(qvSeek(rs, QStringLiteral("JOBLIST"), keys))) {
                    jobValid_ = true;
                    name = qvNullCheck(rs["JOBNAME"]).toString().trimmed();
                }
            }
        } catch (const rt::db::Error&) {
            jobValid_ = false;
        }
    }
    const QString typed = jobBox_->text().trimmed();
    showName(jobName_, name,
             !coValid_ || jobValid_ || typed.isEmpty() ? QString() : QStringLiteral("Job %1 Not Found").arg(typed));
}

void bwCoJobNumber::searchJob()
{
    // SelectedCONO commits both boxes. That is why the "?" is removed from the job box before this
    // runs; it would otherwise be taken as a job number.
    const QString bookmark = cvlJOBNOSearch(dataPath_, SelectedCONO());
    bool picked = false;
    if (!qvIsBlank(bookmark)) {
        try {
            detail::SiteMain main(dataPath_);
            if (main.isOpen()) {
                rt::db::Recordset rs = main.table(QStringLiteral("JOBLIST"));
                rs.setBookmark(bookmark);
                setSelectedJOBNO(qvNullCheck(rs["JOBNO"]).toString());
                picked = true;
            }
        } catch (const rt::db::Error&) {
        }
    }
    jobBox_->setFocus();
    if (picked) emit this->picked();
}

}   // namespace rt::ui

bool cvlCheckCoJobPair(rt::ui::bwCoJobNumber& bwCoJobNumber)
{
    const bool valid = bwCoJobNumber.CoJobValid();
    if (!valid)
        rt::ui::MsgBox(QStringLiteral("Invalid Company/Job Number Pair Detected."), rt::ui::vbCritical,
                       QStringLiteral("Error"));
    return valid;
}

namespace {

rt::core::Refusal invalidCompany()
{
    return {QStringLiteral("Invalid Company Number Detected."), rt::ui::vbCritical, QStringLiteral("Error")};
}

}   // namespace

bool cvlCheckCoNumber(rt::ui::bwCoNumber& bwCoNumber)
{
    const bool valid = bwCoNumber.CoValid();
    if (!valid) invalidCompany().show();
    return valid;
}

// Seeks the row anew through the caller's database instead of relying on the selector's earlier
// judgement. Nothing is caught here, so a read error reaches the write that asked.
std::optional<rt::core::Refusal> cvlCoNumberHolds(rt::db::Database& main, std::int16_t cono)
{
    rt::db::Recordset companies = main.openRecordset(QStringLiteral("COLIST"));
    companies.setIndex(QStringLiteral("CONO"));
    companies.seek(QStringLiteral("="), {rt::db::Value::integer(cono)});
    if (!companies.noMatch()) return std::nullopt;
    return invalidCompany();
}
