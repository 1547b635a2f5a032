#pragma once
// "Reset Period Endings in Time Card Table": gives every time card (TCLIST), job cost constant
// (JCLIST) and external cost item (EXTCOSTITEMS) of "MAIN.mdb", and every usage line (ETLIST) of
// "CVLRGT.mdb" when the site has one, the tag of the period its date belongs to (cvlPeriodOfDate),
// each row's period found inside the write of its tag, so another user's change of the periods
// meanwhile waits for the row.
//
// The opener sets strDATAPATH and shows the window modally. A row whose date is invalid or has
// no period keeps its tag; the user is asked whether to go on (and whether to be asked again).
// Cancel, or No to a question, ends the run after the current row: tables not yet begun are left
// as they were and the report is "Process Incomplete". The window cannot be closed during a run;
// a close asked for then ends the run instead.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

class frmUtilRPE : public rt::ui::Form {
    Q_OBJECT
public:
    frmUtilRPE();

    QString strDATAPATH;   // in

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void cmdBegin_Click();
    void cmdExit_Click();
    void walkTable(rt::db::Recordset& rs, const QString& dateField, const QString& caption, const QString& table);
    // The boxes of a row left without a tag: its date invalid, or without a period.
    void warnOfDate(const QString& date, const QString& table);
    void askWarnAgain();

    rt::ui::Label* lblNotice;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdExit;
    rt::ui::Label* Label1;
    rt::ui::Label* lblTableName;
    rt::ui::Label* Label2;
    rt::ui::Label* lblCurrentRecord;
    rt::ui::Label* Label3;
    rt::ui::Label* lblRecordCount;

    rt::db::Workspace wksMAIN;
    rt::db::Recordset rsTCLIST;
    rt::db::Recordset rsJCLIST;
    rt::db::Recordset rsEXTCOSTITEMS;
    rt::db::Recordset rsPELIST;
    rt::db::Recordset rsETLIST;
    bool bolCVLRGT = false;
    bool bolLoaded = false;
    bool bolRunning = false;
    bool bolWarn = true;
};
