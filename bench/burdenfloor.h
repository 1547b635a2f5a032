#pragma once
// The floor of a time card's burdened labor cost, as the costing of the reports works it out: the
// job cost constant of the card's period ending (else the job's tax cost), the position code's
// benefit rates replaced by the class code's union rates in force on the card's date, the
// compensation code's rates replaced by its dated rates in force, each read with a prepared
// look-up on plain tables of a floor file:
//   jc(cono, jobno, petag, taxcost)          pc(pctag, benhr, bengr)
//   cu(cctag, ldate, benhr, bengr)           wc(wctag, perhr, pergr, genlib)
//   wr(wctag, ldate, perhr, pergr, genlib)   cc(cctag, wctag)   (cc only with `readsClassCode`)
// each with an index on its keys (dated ones ending in ldate). Each is read once and kept for the
// floor's life (one run), as the reports' costing keeps its codes, rates and constants.

#include "benchfloor.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
    // The program's own payroll tables (JCLIST, PCLIST, CCUNION, WCLIST, WCRATES of a plain copy of
    // "MAIN.mdb" attached as `m`, bench/floortables.h) instead of the plain tables above.
    bool ownTables = false;
    // The tax cost kept to four decimals, as the maintenance reports' Currency keeps it.
    bool fourDecimalTax = false;
    // The class code read on each card, as the maintenance reports' costing reads it.
    bool readsClassCode = false;
};

class BurdenFloor {
public:
    // `jobTax`: the tax cost percentage taken when a period ending has no job cost constant.
    BurdenFloor(sqlite3* db, double jobTax, BurdenFloorOptions options = {})
        : jc_(db,
              options.ownTables
                  ? "SELECT TAXCOST FROM m.JCLIST WHERE CONO = ? AND JOBNO = ? COLLATE NOCASE AND PETAG = ?"
                  : "SELECT taxcost FROM jc WHERE cono = ? AND jobno = ? AND petag = ?"),
          pc_(db,
              options.ownTables ? "SELECT BENHR, BENGR FROM m.PCLIST WHERE PCTAG = ?"
                                : "SELECT benhr, bengr FROM pc WHERE pctag = ?"),
          cu_(db,
              options.ownTables
                  ? "SELECT LDATE, BENHR, BENGR FROM m.CCUNION WHERE CCTAG = ? ORDER BY CCTAG, LDATE COLLATE NOCASE"
                  : "SELECT ldate, benhr, bengr FROM cu WHERE cctag = ? ORDER BY ldate"),
          wc_(db,
              options.ownTables ? "SELECT PERHR, PERGR, GENLIB FROM m.WCLIST WHERE WCTAG = ?"
                                : "SELECT perhr, pergr, genlib FROM wc WHERE wctag = ?"),
          wr_(db,
              options.ownTables ? "SELECT LDATE, PERHR, PERGR, GENLIB FROM m.WCRATES WHERE WCTAG = ? ORDER BY WCTAG, "
                                  "LDATE COLLATE NOCASE"
                                : "SELECT ldate, perhr, pergr, genlib FROM wr WHERE wctag = ? ORDER BY ldate"),
          cc_(db, options.readsClassCode ? "SELECT wctag FROM cc WHERE cctag = ?" : "SELECT 1"), jobTax_(jobTax),
          options_(options)
    {
    }

    // The card's cost: wages, union and insurance cost and tax cost, unrounded past the wages.
    // Each job cost constant, code and code's dated rates is read once, as the costing of the
    // reports keeps them for a run.
    double cost(const BurdenCard& c)
    {
        const QByteArray jobKey = QByteArray::number(c.cono) + '|' + QByteArray(c.jobNo) + '|' +
                                  QByteArray::number(c.peTag);
        auto jc = jobCosts_.constFind(jobKey);
        if (jc == jobCosts_.cend()) {
            sqlite3_bind_int(jc_.s, 1, c.cono);
            sqlite3_bind_text(jc_.s, 2, c.jobNo, -1, SQLITE_STATIC);
            sqlite3_bind_int(jc_.s, 3, c.peTag);
            jc = jobCosts_.insert(jobKey, jc_.step() ? sqlite3_column_double(jc_.s, 0) : jobTax_);
            jc_.reset();
        }
        const double tax = *jc;
        const float h = c.st + c.ot + c.dt;
        const double wages = cents((double(c.ot) * 1.5 + c.st + double(c.dt) * 2) * c.payRate);
        const Rates& position = rates(positions_, &pc_, nullptr, c.pcTag, 2);
        const Rates& unionRates = rates(unions_, nullptr, &cu_, c.ccTag, 2);
        double benHr = position.v[0], benGr = position.v[1];
        for (const auto& [date, v] : unionRates.dated)
            if (std::strcmp(date.constData(), c.day) <= 0) benHr = v[0], benGr = v[1];
        const Rates& comp = rates(comps_, &wc_, &wr_, c.wcTag, 3);
        double perHr = comp.v[0], perGr = comp.v[1], genLib = comp.v[2];
        for (const auto& [date, v] : comp.dated)
            if (std::strcmp(date.constData(), c.day) <= 0) perHr = v[0], perGr = v[1], genLib = v[2];
        if (options_.readsClassCode && !classCodes_.contains(c.ccTag)) {
            sqlite3_bind_int(cc_.s, 1, c.ccTag);
            cc_.step();
            cc_.reset();
            classCodes_.insert(c.ccTag);
        }
        const double unionCost = cents(benHr * h) + cents(wages * benGr / 100);
        const double insurance = cents(perHr * h) + cents(wages * perGr / 100) + cents(wages * genLib / 100);
        const double taxCost = wages * tax * 0.01;
        return wages + unionCost + insurance +
               (options_.fourDecimalTax ? std::nearbyint(taxCost * 10000) / 10000 : taxCost);
    }

private:
    // A code's rates (none read: 0) and its dated rates by date, ascending.
    struct Rates {
        double v[3] = {0, 0, 0};
        std::vector<std::pair<QByteArray, std::array<double, 3>>> dated;
    };
    static const Rates& rates(QHash<int, Rates>& kept, Stmt* code, Stmt* dated, int tag, int count)
    {
        auto it = kept.constFind(tag);
        if (it != kept.cend()) return *it;
        Rates r;
        if (code) {
            sqlite3_bind_int(code->s, 1, tag);
            if (code->step())
                for (int k = 0; k < count; ++k) r.v[k] = sqlite3_column_double(code->s, k);
            code->reset();
        }
        if (dated) {
            sqlite3_bind_int(dated->s, 1, tag);
            while (dated->step()) {
                std::array<double, 3> v{0, 0, 0};
                for (int k = 0; k < count; ++k) v[size_t(k)] = sqlite3_column_double(dated->s, k + 1);
                r.dated.push_back({QByteArray(dated->text(0)), v});
            }
            dated->reset();
        }
        return *kept.insert(tag, r);
    }

    Stmt jc_, pc_, cu_, wc_, wr_, cc_;
    QHash<QByteArray, double> jobCosts_;
    QHash<int, Rates> positions_, unions_, comps_;
    QSet<int> classCodes_;
    double jobTax_;
    BurdenFloorOptions options_;
};

}   // namespace rtbench
