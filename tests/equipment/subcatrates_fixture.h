#pragma once
// The code-table site (see costs/codetable_fixture.h) with its module database "CVLRGT.mdb":
// company 1's rate codes "A" (Hourly, "HR") and "B" (Daily, "DAY"), fuel type "D " (tag 7) of
// company 1 and job "   100", subcategory tag 3 ("    D8", Large Dozers) of category tag 2, the
// SCDTAG counter at 40, and the user's RGTSETTINGS row for job-site tag 1.

#include "costs/codetable_fixture.h"

#include <QDir>

namespace ratetest {

using namespace cttest;

template <class W>
class RateTest : public CodeTableTest<W> {
protected:
    using Base = CodeTableTest<W>;

    void SetUp() override
    {
        Base::SetUp();
        rt::schema::createDatabase(rgtDb(), QStringLiteral("CVLRGT"));
        addRow(this->userDb(), "RGTSETTINGS", {{"DBTAG", i32(1)}, {"CONO", i16(1)}});
        addRow(rgtDb(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Hourly"}, {"UOM", "HR"}});
        addRow(rgtDb(), "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "B"}, {"RCNAME", "Daily"}, {"UOM", "DAY"}});
        addRow(rgtDb(), "FUELTYPES",
               {{"FTTAG", i16(7)}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"FUELTYPE", "D "}, {"FTDESC", "Diesel"}});
        addRow(rgtDb(), "RGTTAGS", {{"SCDTAG", i32(40)}});
    }

    QString rgtDb() const { return QDir(this->site).filePath(QStringLiteral("CVLRGT.mdb")); }
    QList<RowMap> rows(const char* table, const char* index) const
    {
        return rowsOf(rgtDb(), QString::fromLatin1(table), QString::fromLatin1(index));
    }
    // A rate row of subcategory 3 with its tag, code, in-house rate and 12-hour daily rate, fuel
    // type "D " and the unit "EA" (not its rate code's).
    void rateRow(int scdTag, const QString& code, float ihworking, float rate12d)
    {
        addRow(rgtDb(), "SCRATES",
               {{"SCTAG", i16(3)},
                {"RATECODE", code},
                {"SCDTAG", i16(scdTag)},
                {"FTTAG", i16(7)},
                {"FUELTYPE", "D "},
                {"IHWORKING", Value::single(ihworking)},
                {"HOURLY", Value::single(ihworking)},
                {"RATE12D", Value::single(rate12d)},
                {"UOM", "EA"}});
    }
    // The window's common members; the caller sets its own and shows it.
    void prepare(bool method2)
    {
        this->win = std::make_unique<W>();
        this->win->strDATAPATH = this->site;
        this->win->strUSERPATH = this->user;
        this->win->strUSERNAME = QStringLiteral("tester");
        this->win->strMODULEID = QStringLiteral("E");
        this->win->lngDBTAG = 1;
        this->win->bolRGTUSEMETHOD2 = method2;
        this->win->strCATCODE = QStringLiteral("   DOZ");
        this->win->strCATNAME = QStringLiteral("Dozers");
        this->win->strSUBCAT = QStringLiteral("    D8");
        this->win->strSCNAME = QStringLiteral("Large Dozers");
    }
    QString shown(const QString& box) const { return this->d.text(box); }
};

}   // namespace ratetest
