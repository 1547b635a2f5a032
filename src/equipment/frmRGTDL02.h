#pragma once
// "Fill Equipment Download Database": the copy between the module database "CVLRGT.mdb" and the
// period download database "RGTDL.mdb" of one job site (periodcopy.h), shown modally by the
// direct-download list. Mode "D" fills the download database with the usage lines of `intPETAG`;
// any other mode loads it back. Both databases are opened in one workspace, so the run is one
// transaction: Cancel or a failure leaves the target as it was. The opener reads the two flags.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>

class frmRGTDL02 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTDL02();

    QString strDATAPATH;                            // in: the job-site folder holding both databases
    QString strProcessMode = QStringLiteral("D");   // in: "D" fill, anything else load
    std::int16_t intPETAG = 0;                      // in: the period whose usage lines are copied
    std::int16_t intDLTAG = 0;                      // in: the list entry's download number (not used here)
    bool bolDownloadStarted = false;                // out: Begin was pressed
    bool bolDownloadOK = false;                     // out: every table was copied and committed

    rt::ui::Label* lblTDATE;   // the period's long date text, set by the opener

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Begin();
    bool fill() const { return strProcessMode == QLatin1String("D"); }
    QString word() const { return fill() ? QStringLiteral("Download") : QStringLiteral("Upload"); }
    void ended();

    rt::ui::Label* lblTableName;
    rt::ui::Label* lblCurrentRecord;
    rt::ui::Label* lblRecordCount;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Database dbCVLRGTDL;
    bool bolRunning = false;
    bool bolContinue = true;
};
