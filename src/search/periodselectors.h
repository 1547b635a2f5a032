#pragma once
// The date and period-ending selectors, built on the company and job selector (selectors.h):
//   bwCoJobDateRange    company, job, begin and end date
//   bwCoJobSinglePE     company, job, one period ending
//   bwCoJobPERange      company, job, first and last period ending
//   bwCoJobListPERange  a list of company and job pairs (kept in TJLIST) and a period range
//
// Contract, beyond that of bwCoJobNumber (DataPath put first, values set in code judged as typed
// ones, one GotFocus and LostFocus for the whole control):
// - A period is typed as a date (the period that date belongs to: the date or one of the six days
//   after it ends it) or as its tag, or picked with the period-ending lookup ("?", "/" or the "="
//   button). A period found shows its end date in its box.
// - Tags are PETAG values of PELIST. PEValid: every tag names a PELIST row, and a range's first
//   period ends no later than its last. DatesValid: two calendar dates, the begin not after the
//   end; dates read back as mm/dd/yyyy (the typed text when it is no date).
// - ListValid: the list holds one pair or more and every pair names a company and one of its
//   jobs. The list is the TJLIST table of the "MAIN.mdb" in DataPath, one per job site: it is read
//   when DataPath is put and written at once on every Add and Remove.
// - Active: put by the windows (false while a run goes). While false the control takes no input:
//   keys and clicks on its boxes and buttons are ignored.

#include "search/selectors.h"

#include <QList>
#include <QPair>

#include <deque>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

namespace rt::ui {

class ListBox;
class TextBox;

namespace detail {

// One period box of a selector: the typed text, the tag it names and what PELIST says of it.
struct PeriodField {
    TextBox* box = nullptr;
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
    QString shown;
    std::int16_t tag = 0;
    bool valid = false;
    QString endDate = QStringLiteral(" ");   // FEDATE of the period
    QString endKey;                          // LDATE of the period
    bool typed = false;                      // `shown` is still to be turned into a tag
};

}   // namespace detail

// The part shared by the selectors: key and click blocking while not Active, and period boxes.
class bwCoJobSelectorBase : public bwCoJobNumber {
    Q_OBJECT
public:
    explicit bwCoJobSelectorBase(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Adds a period box on the row at `top` (twips) captioned `caption`.
    detail::PeriodField* addPeriod(const QString& caption, int top);
    // Takes the typed period texts; true when one changed.
    bool readPeriods();
    void judgePeriods();
    void setPeriodTag(detail::PeriodField& field, std::int16_t tag);
    // Every tag names a row, and the first of a range ends no later than the last.
    bool periodsValid();
    // Stops input on a box or button while the control is not Active.
    void guard(QWidget* w);

    QList<detail::PeriodField*> periods_;

private:
    void searchPeriod(detail::PeriodField& field);
    std::deque<detail::PeriodField> store_;   // stable addresses for periods_
};

class bwCoJobDateRange : public bwCoJobSelectorBase {
    Q_OBJECT
public:
    explicit bwCoJobDateRange(QWidget* parent = nullptr);

    QString SelectedBDATE();
    void setSelectedBDATE(const QString& date);
    QString SelectedEDATE();
    void setSelectedEDATE(const QString& date);
    bool DatesValid();
    // Both boxes hold dates and the end lies before the begin.
    bool DatesReversed();

    TextBox* beginBox() const { return bBox_; }
    TextBox* endBox() const { return eBox_; }

protected:
    bool readTyped() override;
    void judge() override;

private:
    TextBox* bBox_ = nullptr;
    TextBox* eBox_ = nullptr;
    QString bDate_;
    QString eDate_;
    QString bShown_;
    QString eShown_;
    bool datesValid_ = false;
};

// The message of Begin when a selector refuses the selection: `general`, unless `selector` is a
// date range with a valid company and job whose dates are out of order, which the message then
// names ("Ending Date 01/05/2024 is Before Beginning Date 02/01/2024.").
QString selectionRefusal(QWidget* selector, const QString& general);

class bwCoJobSinglePE : public bwCoJobSelectorBase {
    Q_OBJECT
public:
    explicit bwCoJobSinglePE(QWidget* parent = nullptr);

    std::int16_t SelectedPETAG();
    void setSelectedPETAG(std::int16_t tag);
    QString SelectedPEDate();   // FEDATE of the period, " " when none
    bool PEValid();

    TextBox* periodBox() const;

protected:
    bool readTyped() override;
    void judge() override;

private:
    detail::PeriodField* pe_ = nullptr;
};

class bwCoJobPERange : public bwCoJobSelectorBase {
    Q_OBJECT
public:
    explicit bwCoJobPERange(QWidget* parent = nullptr);

    std::int16_t SelectedFPETAG();
    void setSelectedFPETAG(std::int16_t tag);
    std::int16_t SelectedLPETAG();
    void setSelectedLPETAG(std::int16_t tag);
    bool PEValid();

    TextBox* firstBox() const;
    TextBox* lastBox() const;

protected:
    bool readTyped() override;
    void judge() override;

private:
    detail::PeriodField* first_ = nullptr;
    detail::PeriodField* last_ = nullptr;
};

// The range selector with the list of company and job pairs; its company and job boxes choose the
// pair that Add puts on the list.
class bwCoJobListPERange : public bwCoJobPERange {
    Q_OBJECT
public:
    explicit bwCoJobListPERange(QWidget* parent = nullptr);

    QString SelectedFPEDate();
    QString SelectedLPEDate();
    bool ListValid();

    // The pairs of the list, in the order of the index TJLIST.
    QList<QPair<std::int16_t, QString>> pairs() const { return pairs_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    ListBox* pairList() const { return list_; }

protected:
    void judge() override;
    void readSite() override;

private:
    void addPair();
    void removePair();
    // Reads the site's list and shows it.
    void readList();
    // Adds `pair` to the site's list (unless it is stored) or removes it, then reads the list again.
    void storePair(const QPair<std::int16_t, QString>& pair, bool add);
    void showList();

    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    ListBox* list_ = nullptr;
    QList<QPair<std::int16_t, QString>> pairs_;
    bool listValid_ = false;
};

}   // namespace rt::ui
