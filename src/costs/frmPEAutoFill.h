#pragma once
// "Auto Fill Period Ending Dates": adds a run of consecutive periods of one length to PELIST with
// consecutive tags from the highest one up, and leaves the SYSTAGS counter at the tag after the
// last. The opener sets strDATAPATH, strAFBDATE (the proposed first day) and bolGoForIt False and
// shows the window modally; bolGoForIt True afterwards means the list may have changed.
//
// The run is refused before anything is written when an entry is blank or not a date, the length
// is below one day, a period would end on a date that already ends one (the first is named), or a
// tag would pass 32767. The rows and the counter are written in one transaction: a failure midway
// leaves the table and the counter as they were.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmPEAutoFill : public rt::ui::Form {
    Q_OBJECT
public:
    frmPEAutoFill();

    QString strDATAPATH;       // in
    QString strAFBDATE;        // in: the proposed first day
    bool bolGoForIt = false;   // in/out

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void cmdStart_Click();
    void txtAFBDATE_LostFocus();
    // A refusal before anything is written: the box, and the focus back to the start date.
    void refuse(const QString& text);

    rt::ui::TextBox* txtAFBDATE;
    rt::ui::TextBox* txtAFDURATION;
    rt::ui::TextBox* txtAFCOUNT;
    rt::ui::CommandButton* cmdStart;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::Label* lblStartDay;
    rt::ui::Label* lblCapNowProCount;
    rt::ui::Label* lblNowProCount;
    rt::ui::Label* lblCapNowProDay;
    rt::ui::Label* lblNowProDay;
    rt::ui::Label* lblNote;

    rt::db::Workspace wksMAIN;
    rt::db::Recordset rsPELIST;
    rt::db::Recordset rsSYSTAGS;
    bool bolLoaded = false;
};
