#pragma once
// "Timecard Items Matching Search Criteria": the printout of the usage search's buffer
// RGTEARCHBUF, made while the window loads: per page the footer, the title, the company, job,
// period ending (a search by period ending only) and the three cost codes searched, the column
// headings; a line per hit and the total hours. Shown modally by the usage search.

#include "print/reportform.h"

#include "platform/db/engine.h"

#include <cstdint>

class frmRGTET05 : public ReportForm {
    Q_OBJECT
public:
    explicit frmRGTET05(QWidget* parent = nullptr);

    QString strDATAPATH;   // in, not used
    QString strUSERPATH;   // in: the user folder with "CVLUSER.mdb"
    std::int16_t intCONO = 0;
    QString strCONAME, strJOBNO, strJOBNAME;
    QString strPETEXTDATE;   // the period searched; empty for another scope (no line printed)
    QString strCOSTCODEA, strCOSTCODEB, strCOSTCODEC;
    QString strDESCA, strDESCB, strDESCC;
    QString strCCNAMEA, strCCNAMEB, strCCNAMEC;

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;   // PrintSearchResults

private:
    void PrintPageHeading();

    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTEARCHBUF;
    bool bolDBOpen = false;
    bool bolNeedHeading = true;
    bool bolNotFirstPage = false;
    int lngLineTop = 0;
};
