#pragma once
// The floor of a time card's burdened labor cost, as the costing of the reports works it out: the
// job cost constant of the card's period ending (else the job's tax cost), the position code's
// benefit rates replaced by the class code's union rates in force on the card's date, the
// compensation code's rates replaced by its dated rates in force, each read with a prepared
// look-up on plain tables of a floor file:
//   jc(cono, jobno, petag, taxcost)          pc(pctag, benhr, bengr)
//   cu(cctag, ldate, benhr, bengr)           wc(wctag, perhr, pergr, genlib)
//   wr(wctag, ldate, perhr, pergr, genlib)   cc(cctag, wctag)   (cc only with `readsClassCode`)
// each with an index on its keys (dated ones ending in ldate).

#include "benchfloor.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace rtbench {

// The floor's plain tables above, copied from the payroll tables of "MAIN.mdb" attached as `m`.
inline constexpr const char* kBurdenTablesSql =
    "CREATE TABLE jc AS SELECT CONO cono, JOBNO jobno, PETAG petag, TAXCOST taxcost FROM m.JCLIST;"
    "CREATE INDEX jc_key ON jc(cono, jobno, petag);"
    "CREATE TABLE pc AS SELECT PCTAG pctag, BENHR benhr, BENGR bengr FROM m.PCLIST; CREATE INDEX pc_tag ON pc(pctag);"
    "CREATE TABLE cu AS SELECT CCTAG cctag, LDATE ldate, BENHR benhr, BENGR bengr FROM m.CCUNION;"
    "CREATE INDEX cu_tag ON cu(cctag, ldate);"
    "CREATE TABLE wc AS SELECT WCTAG wctag, PERHR perhr, PERGR pergr, GENLIB genlib FROM m.WCLIST;"
    "CREATE INDEX wc_tag ON wc(wctag);"
    "CREATE TABLE wr AS SELECT WCTAG wctag, LDATE ldate, PERHR perhr, PERGR pergr, GENLIB genlib FROM m.WCRATES;"
    "CREATE INDEX wr_tag ON wr(wctag, ldate);";

inline double cents(double v) { return std::nearbyint(v * 100) / 100; }

// One time card's figures.
struct BurdenCard {
    int cono = 1;
    const char* jobNo = "";
    int peTag = 0, pcTag = 0, ccTag = 0, wcTag = 0;
    float payRate = 0, st = 0, ot = 0, dt = 0;
    const char* day = "";   // yyyymmdd
};

struct BurdenFloorOptions {
    // The tax cost kept to four decimals, as the maintenance reports' Currency keeps it.
    bool fourDecimalTax = false;
    // The class code read on each card, as the maintenance reports' costing reads it.
    bool readsClassCode = false;
};

class BurdenFloor {
public:
    // `jobTax`: the tax cost percentage taken when a period ending has no job cost constant.
    BurdenFloor(sqlite3* db, double jobTax, BurdenFloorOptions options = {})
        : jc_(db, "SELECT taxcost FROM jc WHERE cono = ? AND jobno = ? AND petag = ?"),
          pc_(db, "SELECT benhr, bengr FROM pc WHERE pctag = ?"),
          cu_(db, "SELECT ldate, benhr, bengr FROM cu WHERE cctag = ? ORDER BY ldate"),
          wc_(db, "SELECT perhr, pergr, genlib FROM wc WHERE wctag = ?"),
          wr_(db, "SELECT ldate, perhr, pergr, genlib FROM wr WHERE wctag = ? ORDER BY ldate"),
          cc_(db, options.readsClassCode ? "SELECT wctag FROM cc WHERE cctag = ?" : "SELECT 1"), jobTax_(jobTax),
          options_(options)
    {
    }

    // The card's cost: wages, union and insurance cost and tax cost, unrounded past the wages.
    double cost(const BurdenCard& c)
    {
        sqlite3_bind_int(jc_.s, 1, c.cono);
        sqlite3_bind_text(jc_.s, 2, c.jobNo, -1, SQLITE_STATIC);
        sqlite3_bind_int(jc_.s, 3, c.peTag);
        const double tax = jc_.step() ? sqlite3_column_double(jc_.s, 0) : jobTax_;
        jc_.reset();
        const float h = c.st + c.ot + c.dt;
        const double wages = cents((double(c.ot) * 1.5 + c.st + double(c.dt) * 2) * c.payRate);
        double benHr = 0, benGr = 0;
        sqlite3_bind_int(pc_.s, 1, c.pcTag);
        if (pc_.step()) benHr = sqlite3_column_double(pc_.s, 0), benGr = sqlite3_column_double(pc_.s, 1);
        pc_.reset();
        sqlite3_bind_int(cu_.s, 1, c.ccTag);
        while (cu_.step())
            if (std::strcmp(cu_.text(0), c.day) <= 0) benHr = sqlite3_column_double(cu_.s, 1), benGr = sqlite3_column_double(cu_.s, 2);
        cu_.reset();
        double perHr = 0, perGr = 0, genLib = 0;
        sqlite3_bind_int(wc_.s, 1, c.wcTag);
        if (wc_.step())
            perHr = sqlite3_column_double(wc_.s, 0), perGr = sqlite3_column_double(wc_.s, 1), genLib = sqlite3_column_double(wc_.s, 2);
        wc_.reset();
        sqlite3_bind_int(wr_.s, 1, c.wcTag);
        while (wr_.step())
            if (std::strcmp(wr_.text(0), c.day) <= 0)
                perHr = sqlite3_column_double(wr_.s, 1), perGr = sqlite3_column_double(wr_.s, 2),
                genLib = sqlite3_column_double(wr_.s, 3);
        wr_.reset();
        if (options_.readsClassCode) {
            sqlite3_bind_int(cc_.s, 1, c.ccTag);
            cc_.step();
            cc_.reset();
        }
        const double unionCost = cents(benHr * h) + cents(wages * benGr / 100);
        const double insurance = cents(perHr * h) + cents(wages * perGr / 100) + cents(wages * genLib / 100);
        const double taxCost = wages * tax * 0.01;
        return wages + unionCost + insurance +
               (options_.fourDecimalTax ? std::nearbyint(taxCost * 10000) / 10000 : taxCost);
    }

private:
    Stmt jc_, pc_, cu_, wc_, wr_, cc_;
    double jobTax_;
    BurdenFloorOptions options_;
};

}  // namespace rtbench
