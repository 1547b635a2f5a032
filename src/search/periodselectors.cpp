/*
 * Lets a user choose a company and job together with dates or period endings, and judges what was
 * entered. Each selector extends two steps: readTyped() takes the texts that differ from the ones
 * last remembered, and judge() turns them into dates or tags, checks them and rewrites accepted
 * ones in normal form. A box and its remembered text must therefore stay equal after a setText()
 * in code, or the next read takes the program's own text for typing. The Selected and Valid
 * methods call commit() before they answer. The job list works on pairs_, a copy of the site's
 * TJLIST rows that is read again after a write.
 */
#include "periodselectors.h"

#include "lookups.h"
#include "sitemain_p.h"

#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/utilitywrite.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace rt::ui {

namespace {

// Positions and sizes are in twips. Rows follow each other by kRowStep: 870 for the first, 1260
// for the second, and 1650 for the job list below a period range.
constexpr int kLabelLeft = 120;
constexpr int kBoxLeft = 1080;
constexpr int kPeriodRowHeight = 315;
constexpr int kPeriodButtonWidth = 315;
constexpr int kFirstRow = 870;
constexpr int kRowStep = 390;

// A date typed or set: mm/dd/yyyy when it is a calendar date, else the text as it is.
QString normalDate(const QString& text, bool* valid)
{
    const QString d = qvFormatDate(text);
    *valid = !qvIsBlank(d) && qvDateFromText(d).isValid();
    // Text that is no date is handed back untouched, so the user can correct what was typed
    // instead of losing it.
    return *valid ? d : text;
}

bool isTagText(const QString& text)
{
    // One to five digits count as a tag; whatever else is typed goes down the date path. "125" is
    // a tag, while "01/05/2024" and the six digits "010524" are not.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,5}$"));
    return digits.match(text.trimmed()).hasMatch();
}

QString pairText(std::int16_t cono, const QString& jobno)
{
    return qvPadInt(cono, 2) + QStringLiteral("  ") + jobno;
}

void showListFailure(const rt::db::Error& e)
{
    qvShowError(QStringLiteral("bwCoJobListPERange: TJLIST"), QString::number(e.number), e.description);
}

}   // namespace

// ---- the shared part ----------------------------------------------------------------------------

bwCoJobSelectorBase::bwCoJobSelectorBase(QWidget* parent) : bwCoJobNumber(parent)
{
    // The company and job widgets come from the base class, so they are guarded here once; derived
    // selectors guard only the widgets they add.
    for (QWidget* w : {static_cast<QWidget*>(companyBox()), static_cast<QWidget*>(jobBox()),
                       static_cast<QWidget*>(companyButton()), static_cast<QWidget*>(jobButton())})
        guard(w);
}

void bwCoJobSelectorBase::guard(QWidget* w)
{
    w->installEventFilter(this);
}

bool bwCoJobSelectorBase::eventFilter(QObject* watched, QEvent* event)
{
    // Active() is asked at each event, so a change takes effect at once without touching the
    // widgets. A blocked event ends here and does not reach the base class filter either; focus
    // and paint events pass, which keeps the control drawn and navigable.
    if (!Active()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return bwCoJobNumber::eventFilter(watched, event);
}

detail::PeriodField* bwCoJobSelectorBase::addPeriod(const QString& caption, int top)
{
    // The lambdas below keep this pointer for as long as the widgets live. Adding at the end of a
    // deque leaves earlier elements where they are; a vector could move them and leave those
    // pointers dangling.
    store_.emplace_back();
    detail::PeriodField* f = &store_.back();
    addCaption(caption, top);
    f->box = new TextBox(this);
    f->box->setMaxLength(10);
    rt::ui::move(f->box, kBoxLeft, top, 1200, kPeriodRowHeight);
    f->button = new QPushButton(QStringLiteral("="), this);
    // Without focus of its own, a click on the button does not take the focus from a box, so the
    // click alone does not end the editing there.
    f->button->setFocusPolicy(Qt::NoFocus);
    f->button->setToolTip(QStringLiteral("Click to Display Search Window"));
    rt::ui::move(f->button, kBoxLeft + 1240, top, kPeriodButtonWidth, kPeriodRowHeight);
    f->label = new QLabel(this);
    rt::ui::move(f->label, kBoxLeft + 1240 + kPeriodButtonWidth + 120, top + 30, 4200, kPeriodRowHeight - 30);
    // The first period box follows the job box in tab order, later ones follow the period before
    // them. This has to run before the new field is appended, or last() would be the field itself.
    QWidget* previous = periods_.isEmpty() ? static_cast<QWidget*>(jobBox()) : periods_.last()->box;
    setTabOrder(previous, f->box);
    guard(f->box);
    guard(f->button);
    periods_.append(f);

    connect(f->box, &QLineEdit::editingFinished, this, [this] { commit(); });
    // textEdited comes only from user input, so the setText() here does not call this again.
    // Putting back the remembered text drops the search character, and the next readPeriods() sees
    // no change.
    connect(f->box, &QLineEdit::textEdited, this, [this, f](const QString& text) {
        if (!qvIsSearchRequest(text, true)) return;
        f->box->setText(f->shown);
        searchPeriod(*f);
    });
    connect(f->button, &QPushButton::clicked, this, [this, f] { searchPeriod(*f); });
    return f;
}

bool bwCoJobSelectorBase::readPeriods()
{
    bool changed = false;
    // All fields are visited even after a change is found, because each needs its own `typed` mark
    // for judgePeriods().
    for (detail::PeriodField* f : periods_) {
        const QString text = f->box->text();
        if (text == f->shown) continue;
        f->shown = text;
        f->typed = true;
        changed = true;
    }
    return changed;
}

void bwCoJobSelectorBase::judgePeriods()
{
    try {
        detail::SiteMain main(dataPath_);
        rt::db::Recordset pelist;
        if (main.isOpen()) pelist = main.table(QStringLiteral("PELIST"));
        for (detail::PeriodField* f : periods_) {
            f->valid = false;
            f->endDate = QStringLiteral(" ");
            f->endKey.clear();
            // Only freshly typed text is turned into a tag. Once found, the tag is the truth and
            // the box merely shows its end date, so the date is not converted back on later
            // judgements. Blank text gives tag 0, which means no period.
            if (f->typed) {
                f->typed = false;
                if (isTagText(f->shown))
                    f->tag = std::int16_t(std::min(f->shown.trimmed().toInt(), 32767));
                else if (main.isOpen() && !qvIsBlank(f->shown))
                    f->tag = cvlPeriodOfDate(pelist, f->shown, 7);
                else
                    f->tag = 0;
            }
            // The tag is looked up again on each judgement, typed or not, so the result follows
            // PELIST as it now stands. The index is set before each seek because a seek works on
            // the current index.
            if (main.isOpen() && f->tag != 0) {
                cvlUseIndex(pelist, QStringLiteral("PETAG"));
                pelist.seek(QStringLiteral("="), {rt::db::Value(f->tag)});
                if (!pelist.noMatch()) {
                    f->valid = true;
                    f->endDate = qvNullCheck(pelist[QStringLiteral("FEDATE")]).toString();
                    f->endKey = qvNullCheck(pelist[QStringLiteral("LDATE")]).toString();
                }
            }
            if (f->valid) {
                f->box->setText(f->endDate.trimmed());
                // Read back from the box, which cuts text at ten characters, so that both are
                // equal. With "12" typed and found, the box shows the end date and the label "PE
                // Tag 12"; a tag that is not found leaves the typed text standing.
                f->shown = f->box->text();
            }
            f->label->setText(f->valid ? QStringLiteral("PE Tag ") + QString::number(f->tag) : QString());
        }
    } catch (const rt::db::Error&) {
        // An error part way makes all fields invalid, including those already found, so a range is
        // not accepted on half a check.
        for (detail::PeriodField* f : periods_) f->valid = false;
    }
}

void bwCoJobSelectorBase::setPeriodTag(detail::PeriodField& field, std::int16_t tag)
{
    // Takes pending text from the other boxes first. Otherwise judge() could write the end date of
    // an old tag over something just typed there.
    readTyped();
    field.tag = tag;
    // The tag is given, so judge() must look it up directly and not derive it from the text. A
    // mark left by readTyped() just above is cancelled here.
    field.typed = false;
    field.box->setText(tag == 0 ? QString() : QString::number(tag));
    field.shown = field.box->text();
    judge();
}

bool bwCoJobSelectorBase::periodsValid()
{
    commit();
    for (const detail::PeriodField* f : periods_)
        if (!f->valid) return false;
    // The end keys are compared as text, so the order relies on LDATE sorting by date. The
    // displayed form would not do: "12/29/2023" sorts after "01/05/2024". Equal keys pass, which
    // allows a range of one period, and a selector with a single period has nothing to compare.
    return periods_.size() < 2 || periods_.first()->endKey <= periods_.last()->endKey;
}

void bwCoJobSelectorBase::searchPeriod(detail::PeriodField& field)
{
    // The lookup answers " " when nothing was chosen; the field then keeps its period. A database
    // error while reading the chosen row leaves it unchanged too.
    const QString bookmark = cvlPESearch(dataPath_);
    if (!qvIsBlank(bookmark)) {
        try {
            detail::SiteMain main(dataPath_);
            if (main.isOpen()) {
                rt::db::Recordset rs = main.table(QStringLiteral("PELIST"));
                rs.setBookmark(bookmark);
                setPeriodTag(field, qvNullCheck(rs[QStringLiteral("PETAG")]).toInteger());
            }
        } catch (const rt::db::Error&) {
        }
    }
    field.box->setFocus();
}

// ---- bwCoJobDateRange ----------------------------------------------------------------------------

bwCoJobDateRange::bwCoJobDateRange(QWidget* parent) : bwCoJobSelectorBase(parent)
{
    // The date boxes are plain text boxes, not period fields: periods_ stays empty, and this class
    // does its own reading and judging.
    addCaption(QStringLiteral("Begin Date:"), kFirstRow);
    addCaption(QStringLiteral("End Date:"), kFirstRow + kRowStep);
    bBox_ = new TextBox(this);
    eBox_ = new TextBox(this);
    int top = kFirstRow;
    for (TextBox* b : {bBox_, eBox_}) {
        b->setMaxLength(10);
        rt::ui::move(b, kBoxLeft, top, 1200, kPeriodRowHeight);
        guard(b);
        connect(b, &QLineEdit::editingFinished, this, [this] { commit(); });
        top += kRowStep;
    }
    setTabOrder(jobBox(), bBox_);
    setTabOrder(bBox_, eBox_);
}

QString bwCoJobDateRange::SelectedBDATE()
{
    commit();
    return bDate_;
}

void bwCoJobDateRange::setSelectedBDATE(const QString& date)
{
    // As with period tags, text waiting in the other boxes is taken before judge() rewrites them.
    readTyped();
    bBox_->setText(date);
    bShown_ = date;
    judge();
}

QString bwCoJobDateRange::SelectedEDATE()
{
    commit();
    return eDate_;
}

void bwCoJobDateRange::setSelectedEDATE(const QString& date)
{
    readTyped();
    eBox_->setText(date);
    eShown_ = date;
    judge();
}

bool bwCoJobDateRange::DatesValid()
{
    commit();
    return datesValid_;
}

bool bwCoJobDateRange::DatesReversed()
{
    commit();
    // datesValid_ is false both for a text that is no date and for dates out of order, so validity
    // is worked out per box here. Only two real dates, such as 02/01/2024 to 01/05/2024, count as
    // reversed.
    bool bValid = false;
    bool eValid = false;
    normalDate(bShown_, &bValid);
    normalDate(eShown_, &eValid);
    return bValid && eValid && qvDateFromText(bDate_) > qvDateFromText(eDate_);
}

QString selectionRefusal(QWidget* selector, const QString& general)
{
    // The cast gives null for other kinds of selector, which then get the general message. An
    // invalid company or job also takes precedence over the dates.
    auto* range = qobject_cast<bwCoJobDateRange*>(selector);
    if (!range || !range->CoJobValid() || !range->DatesReversed()) return general;
    return QStringLiteral("Invalid Dates. Ending Date ") + range->SelectedEDATE().trimmed() +
           QStringLiteral(" is Before Beginning Date ") + range->SelectedBDATE().trimmed() + QLatin1Char('.');
}

bool bwCoJobDateRange::readTyped()
{
    bool changed = bwCoJobNumber::readTyped();
    // Each box is paired with a pointer to its remembered text, so the loop updates the members
    // themselves.
    for (auto [box, shown] : {std::pair{bBox_, &bShown_}, std::pair{eBox_, &eShown_}}) {
        if (box->text() == *shown) continue;
        *shown = box->text();
        changed = true;
    }
    return changed;
}

void bwCoJobDateRange::judge()
{
    bwCoJobNumber::judge();
    bool bValid = false;
    bool eValid = false;
    bDate_ = normalDate(bShown_, &bValid);
    eDate_ = normalDate(eShown_, &eValid);
    // Compared as dates, not as text, and equal dates are valid: a range may cover a single day.
    datesValid_ = bValid && eValid && qvDateFromText(bDate_) <= qvDateFromText(eDate_);
    // Box and remembered text are set together, so the rewriting is not read as typing. Invalid
    // text stays as entered.
    if (bValid) bBox_->setText(bShown_ = bDate_);
    if (eValid) eBox_->setText(eShown_ = eDate_);
}

// ---- bwCoJobSinglePE -----------------------------------------------------------------------------

bwCoJobSinglePE::bwCoJobSinglePE(QWidget* parent) : bwCoJobSelectorBase(parent)
{
    pe_ = addPeriod(QStringLiteral("Period Ending:"), kFirstRow);
}

TextBox* bwCoJobSinglePE::periodBox() const { return pe_->box; }

std::int16_t bwCoJobSinglePE::SelectedPETAG()
{
    commit();
    return pe_->tag;
}

void bwCoJobSinglePE::setSelectedPETAG(std::int16_t tag) { setPeriodTag(*pe_, tag); }

QString bwCoJobSinglePE::SelectedPEDate()
{
    commit();
    return pe_->endDate;
}

bool bwCoJobSinglePE::PEValid() { return periodsValid(); }

bool bwCoJobSinglePE::readTyped()
{
    const bool changed = bwCoJobNumber::readTyped();
    // readPeriods() stands first so that it runs in any case; after `changed ||` it would be
    // skipped whenever the company or job had changed, and the typed period would go unread.
    return readPeriods() || changed;
}

void bwCoJobSinglePE::judge()
{
    bwCoJobNumber::judge();
    judgePeriods();
}

// ---- bwCoJobPERange ------------------------------------------------------------------------------

bwCoJobPERange::bwCoJobPERange(QWidget* parent) : bwCoJobSelectorBase(parent)
{
    // The order of these calls matters: periodsValid() and the list selector take periods_.first()
    // and last() as the two ends of the range, and the tab order follows it too.
    first_ = addPeriod(QStringLiteral("First PE:"), kFirstRow);
    last_ = addPeriod(QStringLiteral("Last PE:"), kFirstRow + kRowStep);
}

TextBox* bwCoJobPERange::firstBox() const { return first_->box; }
TextBox* bwCoJobPERange::lastBox() const { return last_->box; }

std::int16_t bwCoJobPERange::SelectedFPETAG()
{
    commit();
    return first_->tag;
}

void bwCoJobPERange::setSelectedFPETAG(std::int16_t tag) { setPeriodTag(*first_, tag); }

std::int16_t bwCoJobPERange::SelectedLPETAG()
{
    commit();
    return last_->tag;
}

void bwCoJobPERange::setSelectedLPETAG(std::int16_t tag) { setPeriodTag(*last_, tag); }

bool bwCoJobPERange::PEValid() { return periodsValid(); }

bool bwCoJobPERange::readTyped()
{
    const bool changed = bwCoJobNumber::readTyped();
    // readPeriods() comes first here too, so that a changed company or job cannot short-circuit
    // it.
    return readPeriods() || changed;
}

void bwCoJobPERange::judge()
{
    bwCoJobNumber::judge();
    judgePeriods();
}

// ---- bwCoJobListPERange --------------------------------------------------------------------------

bwCoJobListPERange::bwCoJobListPERange(QWidget* parent) : bwCoJobPERange(parent)
{
    const int top = kFirstRow + 2 * kRowStep;
    add_ = new QPushButton(QStringLiteral("&Add Job"), this);
    remove_ = new QPushButton(QStringLiteral("&Remove Job"), this);
    add_->setObjectName(QStringLiteral("cmdAddJob"));
    remove_->setObjectName(QStringLiteral("cmdRemoveJob"));
    rt::ui::move(add_, kLabelLeft, top, 1100, kPeriodRowHeight + 60);
    rt::ui::move(remove_, kLabelLeft, top + kPeriodRowHeight + 120, 1100, kPeriodRowHeight + 60);
    list_ = new ListBox(this);
    rt::ui::move(list_, kBoxLeft + 240, top, 3600, 1200);
    for (QWidget* w : {static_cast<QWidget*>(add_), static_cast<QWidget*>(remove_), static_cast<QWidget*>(list_)})
        guard(w);
    connect(add_, &QPushButton::clicked, this, &bwCoJobListPERange::addPair);
    connect(remove_, &QPushButton::clicked, this, &bwCoJobListPERange::removePair);
}

QString bwCoJobListPERange::SelectedFPEDate()
{
    commit();
    // first_ and last_ are private to the parent class, so the shared periods_ list is used; it
    // holds the same two fields in the same order.
    return periods_.first()->endDate;
}

QString bwCoJobListPERange::SelectedLPEDate()
{
    commit();
    return periods_.last()->endDate;
}

bool bwCoJobListPERange::ListValid()
{
    commit();
    return listValid_;
}

void bwCoJobListPERange::readSite()
{
    bwCoJobNumber::readSite();
    readList();
}

void bwCoJobListPERange::judge()
{
    bwCoJobPERange::judge();
    // An empty list is invalid from the start; the loop below can only turn a true into false.
    listValid_ = !pairs_.isEmpty();
    try {
        detail::SiteMain main(dataPath_);
        if (!main.isOpen()) {
            listValid_ = false;
            return;
        }
        rt::db::Recordset colist = main.table(QStringLiteral("COLIST"));
        rt::db::Recordset joblist = main.table(QStringLiteral("JOBLIST"));
        for (const auto& [cono, jobno] : pairs_) {
            // The job is sought only when its company exists. Pairs are checked again on each
            // judgement, so one whose job has since gone from JOBLIST makes the list invalid.
            const bool known =
                !qvIsBlank(qvSeek(colist, QStringLiteral("CONO"), {KeyPair(rt::db::Value(cono), colist["CONO"])})) &&
                !qvIsBlank(qvSeek(joblist, QStringLiteral("JOBLIST"),
                                  {KeyPair(rt::db::Value(cono), joblist["CONO"]),
                                   KeyPair(rt::db::Value(jobno), joblist["JOBNO"])}));
            if (!known) listValid_ = false;
        }
    } catch (const rt::db::Error&) {
        listValid_ = false;
    }
}

void bwCoJobListPERange::readList()
{
    // Cleared before the database is opened, so a site that cannot be read shows an empty list
    // instead of the previous site's pairs.
    pairs_.clear();
    try {
        detail::SiteMain main(dataPath_);
        if (main.isOpen()) {
            rt::db::Recordset rs = main.table(QStringLiteral("TJLIST"));
            // The index fixes the order of pairs_, and showList() keeps it, so a row number in the
            // list box is also the position in pairs_.
            rs.setIndex(QStringLiteral("TJLIST"));
            while (!rs.eof()) {
                pairs_.append({qvNullCheck(rs[QStringLiteral("CONO")]).toInteger(),
                               qvNullCheck(rs[QStringLiteral("JOBNO")]).toString()});
                rs.moveNext();
            }
        }
    } catch (const rt::db::Error& e) {
        showListFailure(e);
    }
    showList();
}

void bwCoJobListPERange::storePair(const QPair<std::int16_t, QString>& pair, bool add)
{
    // The list is one per job site: only the pair the user added or removed is written, judged on
    // the rows as they stand inside the write, so that another user's pairs stay as they stored them.
    try {
        detail::SiteMain main(dataPath_);
        if (!main.isOpen()) return;
        rt::db::Recordset rs = main.table(QStringLiteral("TJLIST"));
        rs.setIndex(QStringLiteral("TJLIST"));
        rt::core::runUtilityWrite(
            main.workspace(), rt::core::TellFailure{[](const rt::db::Error& e) { showListFailure(e); }},
            [&] {
                const QList<rt::db::Value> key{rt::db::Value(pair.first), rt::db::Value(pair.second)};
                // Sought inside the write, so the decision to add rests on the stored rows. A pair
                // already there is not added twice.
                rs.seek(QStringLiteral("="), key);
                if (add && rs.noMatch()) {
                    rs.addNew();
                    rs[QStringLiteral("CONO")].setValue(rt::db::Value(pair.first));
                    rs[QStringLiteral("JOBNO")].setValue(pair.second);
                    rs.update();
                }
                // Seeks again after each removal until nothing matches, so a pair stored twice
                // loses both rows: seek, remove, seek, remove, seek without a match. When adding,
                // the loop does not run.
                for (; !add && !rs.noMatch(); rs.seek(QStringLiteral("="), key)) rs.remove();
                return true;
            },
            {.flush = false, .edits = {&rs}});
    } catch (const rt::db::Error& e) {
        showListFailure(e);
    }
    // Also done after a failed write, so the box shows what is really stored. `pair` may refer to
    // an element of pairs_, which readList() clears, so it must not be used from here on.
    readList();
}

void bwCoJobListPERange::showList()
{
    list_->clear();
    for (const auto& [cono, jobno] : pairs_) list_->addItem(pairText(cono, jobno));
}

void bwCoJobListPERange::addPair()
{
    // The check comes before anything is written; a refused pair leaves TJLIST and the list as
    // they are.
    if (!cvlCheckCoJobPair(*this)) return;
    // Judged on the list as stored, inside the write: a pair shown here may be gone since.
    storePair({SelectedCONO(), SelectedJOBNO()}, true);
    // storePair() refreshes the pairs but not listValid_, so the list has to be judged anew.
    judge();
}

void bwCoJobListPERange::removePair()
{
    const int row = list_->listIndex();
    // Covers both no selection and a row beyond the pairs held; nothing is written then.
    if (row < 0 || row >= pairs_.size()) return;
    storePair(pairs_.at(row), false);
    judge();
}

}   // namespace rt::ui
