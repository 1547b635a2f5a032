#pragma once
// A job site for the job number deletion: two companies, jobs with rows in every table the
// deletion walks, job numbers eight wide ("C"), and the settings database the window reads.

#include "admin_fixture.h"

#include "platform/db/engine.h"

#include <QStringList>

namespace admintest {

class DeletionSite : public AdminTest {
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        makeDb(QStringLiteral("CVLSYS"));
        addRow(db(QStringLiteral("CVLSYS")), "SYSSETTINGS", {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", i16(8)}});
        addRow(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "First Company"}});
        addRow(main(), "COLIST", {{"CONO", i16(2)}, {"CONAME", "Second Company"}});
    }

    static QString job(const QString& number) { return number.rightJustified(8, QLatin1Char(' ')); }

    void addJob(int cono, const QString& jobNo, const QString& name = QStringLiteral("A Job")) const
    {
        addRow(main(), "JOBLIST",
               {{"CONO", i16(cono)},
                {"JOBNO", jobNo},
                {"JOBNAME", name},
                {"CCNAMEA", "Phase"},
                {"CCNAMEB", "Area"},
                {"CCNAMEC", "Cost"}});
    }

    // A job with rows in every table; tags count from `base`. Counts deleted with it, in the order
    // of the results: 2 time cards; one cost code per group; 1 position code with 2 class codes,
    // 2 pay rates, 1 benefit; 1 union agreement; 1 external cost category with 2 rates, 1 item; 1 requisition with 2
    // items (1 payment, 3 issues), 1 purchase order with 1 item (1 receipt); 1 default row; 1
    // invoice code; 3 usage lines; 1 category with subcategory S1 (two rate codes, three dated
    // sets each) and S2 (none); 1 fuel type.
    void fillJob(int cono, const QString& jobNo, int base) const
    {
        addJob(cono, jobNo);
        const Row key{{"CONO", i16(cono)}, {"JOBNO", jobNo}};
        auto with = [&](Row row) {
            row.append(key);
            return row;
        };
        addRow(main(), "TCLIST", with({{"TCTAG", i32(base + 1)}}));
        addRow(main(), "TCLIST", with({{"TCTAG", i32(base + 2)}}));
        addRow(main(), "CCALIST", with({{"COSTCODEA", "A1"}}));
        addRow(main(), "CCBLIST", with({{"COSTCODEB", "B1"}}));
        addRow(main(), "CCCLIST", with({{"COSTCODEC", "C1"}}));
        addRow(main(), "PCLIST", with({{"PCTAG", i16(base + 1)}, {"PCODE", "P1"}}));
        addRow(main(), "CCLIST", {{"PCTAG", i16(base + 1)}, {"CCTAG", i16(base + 1)}, {"CCODE", "K1"}});
        addRow(main(), "CCLIST", {{"PCTAG", i16(base + 1)}, {"CCTAG", i16(base + 2)}, {"CCODE", "K2"}});
        addRow(main(), "CCRATES", {{"CCTAG", i16(base + 1)}, {"LDATE", "20200101"}});
        addRow(main(), "CCRATES", {{"CCTAG", i16(base + 2)}, {"LDATE", "20200101"}});
        addRow(main(), "CCUNION", {{"CCTAG", i16(base + 1)}, {"LDATE", "20200101"}});
        addRow(main(), "UALIST", with({{"UATAG", i16(base + 1)}, {"UACODE", "U1"}}));
        addRow(main(), "EXTCOSTCATS", with({{"ECCTAG", i32(base + 1)}, {"ECCCODE", "E1"}}));
        addRow(main(), "EXTCOSTRATES", {{"ECCTAG", i32(base + 1)}, {"ECRCODE", "R1"}});
        addRow(main(), "EXTCOSTRATES", {{"ECCTAG", i32(base + 1)}, {"ECRCODE", "R2"}});
        addRow(main(), "EXTCOSTITEMS", with({{"ECITAG", i32(base + 1)}}));

        addRow(bnw(), "REQLIST", with({{"REQTAG", i32(base + 1)}}));
        addRow(bnw(), "RQILIST", {{"RQITAG", i32(base + 1)}, {"REQTAG", i32(base + 1)}, {"POTAG", i32(0)}});
        addRow(bnw(), "RQILIST", {{"RQITAG", i32(base + 2)}, {"REQTAG", i32(base + 1)}, {"POTAG", i32(0)}});
        addRow(bnw(), "PAYMENTS", {{"PAYTAG", i32(base + 1)}, {"RQITAG", i32(base + 1)}});
        for (int i = 1; i <= 3; ++i) addRow(bnw(), "ISSUED", {{"ISSTAG", i32(base + i)}, {"RQITAG", i32(base + 1)}});
        addRow(bnw(), "POLIST", with({{"POTAG", i32(base + 1)}, {"PONO", "PO1"}}));
        addRow(bnw(), "RQILIST", {{"RQITAG", i32(base + 3)}, {"REQTAG", i32(0)}, {"POTAG", i32(base + 1)}});
        addRow(bnw(), "RECEIVED", {{"RECTAG", i32(base + 1)}, {"RQITAG", i32(base + 3)}});
        addRow(bnw(), "JOB_NO_DEFAULTS", key);
        addRow(bnw(), "INVCODES", with({{"INVCODE", "I1"}}));

        for (int i = 1; i <= 3; ++i) addRow(rgt(), "ETLIST", with({{"ETTAG", i32(base + i)}}));
        addRow(rgt(), "CATCODES", with({{"CATTAG", i16(base + 1)}, {"CATCODE", "CAT"}}));
        addRow(rgt(), "SUBCATS", {{"CATTAG", i16(base + 1)}, {"SCTAG", i16(base + 1)}, {"SUBCAT", "S1"}});
        addRow(rgt(), "SUBCATS", {{"CATTAG", i16(base + 1)}, {"SCTAG", i16(base + 2)}, {"SUBCAT", "S2"}});
        for (int r = 1; r <= 2; ++r) {
            addRow(rgt(), "SCRATES",
                   {{"SCTAG", i16(base + 1)}, {"RATECODE", QString::number(r)}, {"SCDTAG", i16(base + r)}});
            for (int s = 1; s <= 3; ++s)
                addRow(rgt(), "SCRDETAIL", {{"SCDTAG", i16(base + r)}, {"LDATE", QStringLiteral("2020010%1").arg(s)}});
        }
        addRow(rgt(), "FUELTYPES", with({{"FTTAG", i16(base + 1)}, {"FUELTYPE", "D"}}));
    }

    // The counts a filled job gives, caption by caption, in the order of the report.
    static QStringList filledResults()
    {
        return {"Time Card Items=2", "Cost Code: Phase=1", "Cost Code: Area=1", "Cost Code: Cost=1",
                "Position Codes=1", "Class Codes=2", "Class Codes Rates by Date=2", "Class Code Benefits by Date=1",
                "Union Agreements=1", "External Cost Categories=1", "External Cost Rates=2", "External Cost Items=1",
                "Requisitions=1", "Requisition Items=2", "Payment Detail=1", "Received Detail=0", "Issued Detail=3",
                "Purchase Orders=1", "PO Items=1", "Payment Detail=0", "Received Detail=1", "Issued Detail=0",
                "Job Number Defaults=1", "Invoice Codes=1", "Equipment Usage Items=3",
                "Equipment Category Codes=1", "Equipment Subcategory Codes=2", "Equipment Subcategory Rates=2",
                "Subcategory Rates by Date=6", "Fuel Types=1", "Job Numbers=1"};
    }

    // The rows of a table, in all the job site's databases, that carry the company and job.
    int rowsOfJob(const QString& file, const QString& table, int cono, const QString& jobNo) const
    {
        int n = 0;
        for (const RowMap& r : rowsOf(file, table))
            if (r[QStringLiteral("CONO")].toLong() == cono && r[QStringLiteral("JOBNO")].toString() == jobNo) ++n;
        return n;
    }
    int rowCount(const QString& file, const QString& table) const { return int(rowsOf(file, table).size()); }
};

}   // namespace admintest
