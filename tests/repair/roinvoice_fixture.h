#pragma once
// A job site for the repair-order invoices: the repair-order site (companies 1 and 2, jobs "   100"
// and "   200" of company 1, job numbers six wide) with repair-order numbers ten wide, customers C7
// (tag 7) and K9 (tag 9), invoices and credits added by tag, and the register opened as the menu
// opens it.

#include "repairorder_fixture.h"

#include "repair/frmRGTROI01.h"

#include <memory>

namespace repairtest {

class RoInvoiceTest : public RepairOrderTest {
protected:
    std::unique_ptr<frmRGTROI01> reg;

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        auto settings = ws.openDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")))
                            .openRecordset(QStringLiteral("SYSSETTINGS"));
        settings.moveFirst();
        settings.edit();
        settings[QStringLiteral("RGTRONOSIZE")].setValue(i16(10));
        settings.update();
        ws.close();
        rt::test::addRow(mainDb(), QStringLiteral("JOBLIST"),
                         {{"CONO", i16(1)}, {"JOBNO", "   200"}, {"JOBNAME", "South"}});
        add("CUSTOMERS", {{"CUSTAG", i32(7)}, {"CUSNO", "C7"}, {"Name", "Seven Paving"}});
        add("CUSTOMERS", {{"CUSTAG", i32(9)}, {"CUSNO", "K9"}, {"Name", "Nine Haulage"}});
    }
    void TearDown() override
    {
        d.closeWindows();
        reg.reset();
        RepairOrderTest::TearDown();
    }
    // Invoice `tag` numbered `number`, of company 1, job "   100" and customer 7 unless `more` says otherwise.
    void invoice(int tag, const QString& number, const Row& more = {}) const
    {
        Row row{{"RGTROINVTAG", i32(tag)}, {"INVNO", number}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"CUSTAG", i32(7)}};
        for (const auto& f : more) row.push_back(f);
        add("RGTROILIST", row);
    }
    void credit(int invoiceTag, double amount) const
    {
        add("RGTROICREDITS", {{"RGTROINVTAG", i32(invoiceTag)},
                              {"FDATE", "03/01/2025"},
                              {"LDATE", "20250301"},
                              {"ITEMDESC", "Credit"},
                              {"AMOUNT", amount}});
    }
    RowMap invoiceRow(int tag) const
    {
        for (const RowMap& r : rows("RGTROILIST", "RGTROINVTAG"))
            if (r["RGTROINVTAG"].toLong() == tag) return r;
        return {};
    }
    frmRGTROI01& openRegister()
    {
        reg = std::make_unique<frmRGTROI01>();
        reg->strDATAPATH = site;
        reg->strUSERPATH = user;
        reg->strUSERNAME = QStringLiteral("tester");
        reg->lngDBTAG = 1;
        d.show(*reg);
        return *reg;
    }
};

}   // namespace repairtest
