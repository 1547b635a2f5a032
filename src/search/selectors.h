#pragma once
// The company selector bwCoNumber and the company and job selector bwCoJobNumber that the list
// windows place on their forms, and the two tests the windows make of them before a command.
//
// Contract:
// - DataPath: the job-site folder whose "MAIN.mdb" lists the companies (COLIST) and jobs
//   (JOBLIST). Setting it reads the site's job-number width and type (the site settings readers,
//   with their boxes; 8 and "C" when the site has none) and judges the selection again.
// - SelectedCONO / SelectedJOBNO: the selection, typed by the user or set in code. SelectedJOBNO
//   answers the job number in its stored form: right-justified to the site's width, upper-cased
//   for type "C", digits for type "N".
// - CoValid: the company number is not 0 and COLIST holds it. CoJobValid: CoValid, and JOBLIST
//   holds the job for that company. Both are judged on the selection as it stands, whether typed
//   or set in code; a folder without "MAIN.mdb" selects nothing valid.
// - "?" or "/" typed first in a box, or the "=" button beside it, opens the company or job lookup;
//   a row chosen there becomes the selection and raises `picked` (ChoiceControl), a cancelled
//   lookup leaves the box as it was. The focus stays in the box.
// - Beside each box stands the name of the company or job, or, for a number typed that names none,
//   "Company 7 Not Found" (or "Job 100 Not Found" under a valid company), in red.
// - Active: put by the windows (true while browsing with the focus in the control); shown, not
//   acted on.
// - The control is one control for its window: focus moving between its own boxes raises no
//   GotFocus or LostFocus of the window's handlers, only entering and leaving the control does.

#include "platform/ui/controls.h"

#include "core/refusal.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rt::ui {

class bwCoNumber : public ChoiceControl {
    Q_OBJECT
public:
    explicit bwCoNumber(QWidget* parent = nullptr);

    QString DataPath() const { return dataPath_; }
    void setDataPath(const QString& path);
    std::int16_t SelectedCONO();
    void setSelectedCONO(std::int16_t cono);
    bool CoValid();
    bool Active() const { return active_; }
    void setActive(bool on);
    QWidget* unchosenBox() override;

    // The parts a user works with, for the windows' tests.
    QLineEdit* companyBox() const;
    QPushButton* companyButton() const { return coButton_; }
    // The company's name (blank when the number names no company), and what stands beside the
    // box: that name, or the note that the typed number names none.
    QString companyName() const;
    QString companyText() const;

protected:
    // Reads what the user typed into the selection and judges it again when it changed.
    void commit();
    // Takes the boxes' text into the selection; true when it changed.
    virtual bool readTyped();
    // Judges the selection against the tables and shows the names.
    virtual void judge();
    // Reads what the control needs of the site's settings when the folder changes.
    virtual void readSite() {}
    // The caption of the row at `top` (twips), fitted to its room as any label's; the control is
    // at least as high as its rows, whatever place a window gives it.
    Label* addCaption(const QString& text, int top);

    QString dataPath_;
    std::int16_t cono_ = 0;
    bool coValid_ = false;
    bool active_ = false;
    TextBox* coBox_ = nullptr;
    QPushButton* coButton_ = nullptr;
    QLabel* coName_ = nullptr;
    QString coShown_;   // the company text as last committed

private:
    void searchCompany();
};

class bwCoJobNumber : public bwCoNumber {
    Q_OBJECT
public:
    explicit bwCoJobNumber(QWidget* parent = nullptr);

    QString SelectedJOBNO();
    void setSelectedJOBNO(const QString& jobno);
    bool CoJobValid();
    QWidget* unchosenBox() override;

    QLineEdit* jobBox() const;
    QPushButton* jobButton() const { return jobButton_; }
    QString jobName() const;
    QString jobText() const;

    // The site's job-number width and type as the control formats job numbers.
    int jobNumberSize() const { return jobSize_; }
    QString jobNumberType() const { return jobType_; }

protected:
    bool readTyped() override;
    void judge() override;
    void readSite() override;

private:
    void searchJob();
    QString stored(const QString& typed) const;

    QString jobno_;   // stored form
    bool jobValid_ = false;
    int jobSize_ = 8;
    QString jobType_ = QStringLiteral("C");
    TextBox* jobBox_ = nullptr;
    QPushButton* jobButton_ = nullptr;
    QLabel* jobName_ = nullptr;
    QString jobShown_;
};

}   // namespace rt::ui

// True when the selector holds a valid company and job pair; otherwise the "Invalid Company/Job
// Number Pair Detected." box first, then False.
bool cvlCheckCoJobPair(rt::ui::bwCoJobNumber& bwCoJobNumber);
// True when the selector holds a valid company; otherwise the "Invalid Company Number Detected."
// box first, then False.
bool cvlCheckCoNumber(rt::ui::bwCoNumber& bwCoNumber);
// The same check inside a write's transaction, on the rows as they stand (`main` the master
// database open in the write's workspace): the company `cono` the selector chose is still there,
// else the refusal cvlCheckCoNumber gives. Silent; a failure to read is thrown.
std::optional<rt::core::Refusal> cvlCoNumberHolds(rt::db::Database& main, std::int16_t cono);
