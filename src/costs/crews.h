#pragma once
// What the two crew windows share: CREWLIST rows of one company and job number, each a crew number
// (any 16-bit whole number, unique within the company and job number) with a description. The
// crews of a job and the default crews of a company (job number of blanks) are both kept this way.

#include "kinds/codetable.h"

#include "platform/ui/controls.h"

#include <QString>

class CrewTableWindow : public CodeTableWindow {
    Q_OBJECT
protected:
    explicit CrewTableWindow(const QString& name) : CodeTableWindow(name) {}

    // The crew and description columns with their boxes (field numbers 1 and 2), the main index
    // and the checks of both boxes.
    void setCrewColumns(const rt::ui::ControlArray<rt::ui::Label>& crews, rt::ui::TextBox* crewBox,
                        const rt::ui::ControlArray<rt::ui::Label>& names, rt::ui::TextBox* nameBox);
    // The number a crew or location text stands for: the number it begins with, rounded half to
    // even (2.5 is 2, 3.5 is 4); letters alone are 0. False when it lies outside 16 bits.
    static bool readNumber(const QString& text, int& number);
    // Load: the site's job-number width must be known (false fails the load); answers the job
    // number of blanks at that width and type.
    bool readBlankJobNumber(QString& blankJobNo);

    QString CellText(int column, rt::db::Recordset& rs) override;
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    // The crew lookup and listing of the selection: the listing's title and job text.
    void printCrews(const QString& reportTitle, const QString& jobText);

private:
    void CheckCREW();
    void CheckCREWNAME();

    rt::ui::TextBox* crewBox_ = nullptr;
    rt::ui::TextBox* nameBox_ = nullptr;
};
