#pragma once
// A summary window with a range of codes of one cost-code group: the group options (of groups
// A, B and C, or B and C), the beginning and ending code boxes with their lookups ("?" or "/"
// typed first, or the "=" buttons) and descriptions, and their checks.
//
// - OpenCodeGroup (at load, on leaving the selector, on choosing a group) opens the chosen
//   group's cost-code list and offers the whole range of the job's codes in it: the first and the
//   last code, formatted to the group's type and size; the accepted codes are not changed.
// - Entering a code box checks the box left pending before (the other one); Begin taking the
//   focus checks both (the ending one only when the beginning one passed). A check formats the
//   box's text to the group (upper case for type "C", right-justified to the size) and accepts it
//   when the list holds it; otherwise "Invalid Cost Code" and the focus back to the box. With the
//   sequence check on, an ending code below the beginning code is refused as well.
// - The checks and the lookups act only while the window is idle. The outcome of the last check
//   is the continue flag (bolContinue).

#include "reports/frame/summarywindow.h"

#include "platform/ui/controls.h"

#include <vector>

class CodeRangeWindow : public SummaryWindow {
    Q_OBJECT
protected:
    // `letters`: the groups offered, in option order ("ABC" or "BC"); `sequenceCheck`: the ending
    // code may not sort below the beginning code. The window places its own controls around the
    // range's: Frame1 at `groups`, the code rows from `codesTop`.
    CodeRangeWindow(const QString& name, const QString& workTable, const QString& letters, bool sequenceCheck,
                    const rt::ui::Tw& groups, int codesTop, QWidget* parent = nullptr);

    // The group set-up of the job before it is looked up: "Group A Cost Code" ..., type "C", size 15.
    void defaultGroups();
    // Captions of the group options: the job's trimmed group names, "(empty)" when blank.
    void captionGroups(bool found);
    void OpenCodeGroup();
    void CheckPendingCode();
    bool CheckBeginCode();
    bool CheckEndCode();
    // The checks when Begin takes the focus, while idle.
    void CheckRangeOnBegin();
    void SearchCode(bool ending);
    // Disables the range's controls for the rest of the window's life (a run has started).
    void freezeRange();
    // The chosen option's index, -1 when none.
    int chosenGroup() const;

    void Report_Unload() override;

    // ---- controls
    rt::ui::Frame* Frame1 = nullptr;
    rt::ui::ControlArray<rt::ui::OptionButton> optCCGROUP;
    rt::ui::Label* lblCOSTCODEB = nullptr;
    rt::ui::Label* lblCOSTCODEE = nullptr;
    rt::ui::TextBox* txtBCOSTCODE = nullptr;
    rt::ui::TextBox* txtECOSTCODE = nullptr;
    rt::ui::CommandButton* cmdCCSearchB = nullptr;
    rt::ui::CommandButton* cmdCCSearchE = nullptr;
    rt::ui::Label* lblDESCB = nullptr;
    rt::ui::Label* lblDESCE = nullptr;

    // ---- state
    QString strLetters;
    bool bolSequenceCheck = false;
    int intGroup = 0;   // index of the chosen option
    QString strGroup = QStringLiteral("A");
    rt::db::Recordset rsGroup;    // the chosen group's list, on its index
    QString strBCode, strECode;   // the accepted codes
    int intPendingBox = 0;        // 0 none, 1 beginning, 2 ending
    bool bolLookups = false;
    QString strMessage, strMessageTitle;

private:
    int groupOf(int option) const { return strLetters.at(option).unicode() - 'A'; }
    bool checkCode(bool ending);
};
