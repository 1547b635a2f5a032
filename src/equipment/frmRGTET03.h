#pragma once
// "Clone Equipment Usage Item": copies one usage line to every calendar day of a date range, each
// copy with a new usage item number and the period ending of its own day. Works on the table of
// the opener's mode (the site usage table, or in temp mode the temporary one); never changes the
// source line.
//
// The opener sets the members, shows the window modally and reads bolClonedOK afterwards: True
// when a run took place (lines may have been added, the last of them last in ETTAG order).
// cloneUsageLine does all of that. Each copy's period and source line are read inside its write,
// so another user's delete of the period meanwhile waits for the copy; a source line another user
// deleted while the window was up is told as such ("Deleted by Another User"), and one holding a
// value that does not read fails naming the field, nothing copied. A source line whose
// period ending is missing or has no ending date closes the window during its load, with its box.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QDate>
#include <QString>

#include <cstdint>

class frmRGTET03 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTET03();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strETBookmark = QStringLiteral(" ");
    bool bolETTEMP = false;
    bool bolClonedOK = false;   // out

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    enum DateBox { boxNone,
                   boxStart,
                   boxEnd };
    rt::ui::TextBox* dateBox(int box) const { return box == boxStart ? txtStartDate : txtEndDate; }
    rt::ui::Label* dateText(int box) const { return box == boxStart ? lblStartText : lblEndText; }
    void showDate(int box, const QString& date);
    void DateBox_GotFocus(int box);
    void DateBox_KeyPress(int box, int& keyAscii);
    bool CheckDateBox(int box);
    void cmdClone_Click();
    void CloneRange(const QDate& first, const QDate& last);

    rt::ui::Label* lblFDATE;
    rt::ui::Label* lblFDATEText;
    rt::ui::Label* lblEQTAG;
    rt::ui::Label* lblRNAME;
    rt::ui::TextBox* txtStartDate;
    rt::ui::Label* lblStartText;
    rt::ui::TextBox* txtEndDate;
    rt::ui::Label* lblEndText;
    rt::ui::Label* lblNote;
    rt::ui::CommandButton* cmdClone;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksUSER, wksCVLRGT;   // the periods read in the usage lines' one
    rt::db::Recordset rsJOBLIST, rsPELIST, rsETLIST, rsEQUIPMENT;

    std::int16_t intCLONEDOW = 2;
    std::int32_t lngETTAG = 0;   // the source line's number, for a refusal that names it
    int intEditBox = boxNone;
};

namespace rt::equipment {

// Opens the clone window on the usage line `bookmark` of the mode's table (temp: the user's) and
// answers its bolClonedOK.
bool cloneUsageLine(const QString& dataPath, const QString& userPath, const QString& bookmark, bool temp);

}   // namespace rt::equipment
