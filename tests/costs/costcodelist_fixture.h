#pragma once
// The code-table test site with a job for the cost-code list: job "   500" of company 1 keeps group
// A "Phase" (characters, 6 wide) whose invoicing code is captioned "Client Code", and the equipment
// and materials modules remember it for job-site tag 5.

#include "codetable_fixture.h"

#include "costs/frmCWLCCG01.h"

namespace cttest {

class CostCodeListTest : public CodeTableTest<frmCWLCCG01> {
protected:
    void SetUp() override
    {
        CodeTableTest::SetUp();
        addRow(mainDb(), "JOBLIST",
               {{"CONO", i16(1)},
                {"JOBNO", "   500"},
                {"JOBNAME", "North Tunnel"},
                {"CCNAMEA", "Phase"},
                {"CCTYPEA", "C"},
                {"CCSIZEA", i16(6)},
                {"CLCNAMEA1", "Client Code"}});
        for (const char* table : {"RGTSETTINGS", "BNWSETTINGS"})
            addRow(userDb(), table, {{"DBTAG", i32(5)}, {"CONOPAIR", i16(1)}, {"JOBNOPAIR", "   500"}});
    }
    void openList(const QString& module)
    {
        win = std::make_unique<frmCWLCCG01>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->strMODULEID = module;
        win->lngDBTAG = 5;
        d.show(*win);
    }
};

}   // namespace cttest
