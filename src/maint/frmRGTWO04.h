#pragma once
// "Print an Equipment Maintenance Workorder": one work order drawn landscape while the window
// loads (PrintWorkOrder) and shown in the preview: on every page the title and the boxes of the
// equipment, work order, company, job and dates; on the first the remarks; then the "Labor
// Record" (hours of each labor line, "Total Hours:") and the "Materials Record" (each material
// line, its description over as many rows as it needs, "Materials Total:"). Reads only.
//
// Contract:
// - The members are set by the opener before the window loads; strJOBNO is replaced by the work
//   order's stored job number.
// - Labor rows break to a new page from y 11250, material rows from 11000, and the materials
//   start on a new page when the labor ends at 10000 or below; a new page repeats the boxes and
//   the heading of the section in progress. Remarks that do not fit the first page go on over
//   further pages before the labor.
// - A failure while loading or drawing ends in the load-error box with Exit alone.

#include "print/documentprintwindow.h"

#include <QString>

class frmRGTWO04 : public DocumentPrintWindow {
    Q_OBJECT
public:
    frmRGTWO04();
    ~frmRGTWO04() override;

    QString strRGTWONOBookmark;
    QString strRGTWONO;
    QString strEQNO;
    QString strEQRNAME;
    QString strCONO;
    QString strCONAME;
    QString strJOBNO;
    QString strJOBNAME;
    QString strFSTART;
    QString strFSTOP;
    QString strREMARKS;

protected:
    void Report_Run() override;
};
