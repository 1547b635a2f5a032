#pragma once
// "Print Database Definition Update Activity Log": the log of the last definition update run,
// ACTIVITYLOG of "CVLDEF.mdb" in the program folder, in six columns on landscape pages whose title
// block shows the run's date and time. Shown modally by the definition update window; takes no
// members.

#include "print/logprint.h"

class frmDBUPrint : public LogPrintForm {
    Q_OBJECT
public:
    explicit frmDBUPrint(QWidget* parent = nullptr);

protected:
    QString reportTitle() const override { return QStringLiteral("Database Definition Update Utility - Activity Log"); }
    int endOrientation() const override { return vspOrientation; }
};
