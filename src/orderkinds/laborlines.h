#pragma once
// The labor lines of repair orders and work orders as they are stored: the line in RGTROLAB (a
// repair order's) or STLIST (a work order's) of "CVLRGT.mdb" and its payroll time card in TCLIST
// of "MAIN.mdb", the pay rate in force on a line's date, and a repair order's labor total.
//
// Contract:
// - The line and its time card are written by the caller inside one transaction of a workspace
//   in which both databases are open (writeLaborLine or writeWorkOrderLine, then writeTimeCard);
//   a failure of either undoes both. deleteTimeCard belongs in the same transaction as the line's delete.
// - Every routine throws rt::db::Error on an engine failure and writes nothing more.

#include "platform/db/engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace rt::kinds {

// The values of one labor line, as the save writes them into both rows.
struct LaborLine {
    // Whose line it is: a repair order's carries a state code and links its card by RGTROLTAG, a
    // work order's has no state code and links its card by STTAG.
    bool workOrder = false;
    std::int32_t RGTROLTAG = 0;
    std::int32_t STTAG = 0;
    std::int32_t RGTWOTAG = 0;
    std::int32_t TCTAG = 0;
    std::int32_t RGTROTAG = 0;
    std::int16_t TAGNO = 0;
    std::int16_t TASKCODE = 0;
    QString TASK;
    std::int16_t CONO = 0;
    QString JOBNO;
    std::int16_t CREW = 0;
    QString COSTCODEA, COSTCODEB, COSTCODEC;
    std::int16_t STATECODE = 0;
    QString PCODE;
    std::int16_t PCTAG = 0;
    QString CCODE;
    std::int16_t CCTAG = 0;
    std::int16_t WCTAG = 0;
    float PAYRATE = 0;
    float LABORRATE = 0;
    float BT = 0, ST = 0, OT = 0, DT = 0;
    QString FDATE;   // mm/dd/yyyy
    QString LDATE;   // yyyymmdd
    std::int16_t PETAG = 0;
};

// A single value from the first six characters of an hours box; 0 for what is no number (the
// windows refuse that on Update).
float hoursValue(const QString& text);

// TCTAGSTR: the tag's digits followed by blanks, cut to 10 characters.
QString timeCardTagText(std::int32_t tag);

// The pay rate on `dateKey` (yyyymmdd): the last CCRATES row of the class, in index order, whose
// LDATE is on or before the date; `baseRate` when there is none.
float datedPayRate(rt::db::Recordset& rsCCRATES, std::int16_t cctag, const QString& dateKey, float baseRate);

// Writes the line's fields into the RGTROLAB row being added or edited (TCTAG and RGTROTAG only
// when adding; TASKMEMO and ISLOCKED never).
void writeLaborLine(rt::db::Recordset& rsRGTROLAB, const LaborLine& line, bool adding);
// An edit's part of it: only `fields` of the line (and TCDATE with FDATE), the others as stored.
void writeLaborLine(rt::db::Recordset& rsRGTROLAB, const LaborLine& line, const QStringList& fields);
// Writes the fields of a work order's line into the STLIST row being added or edited (STTAG, TCTAG
// and RGTWOTAG only when adding).
void writeWorkOrderLine(rt::db::Recordset& rsSTLIST, const LaborLine& line, bool adding);
void writeWorkOrderLine(rt::db::Recordset& rsSTLIST, const LaborLine& line, const QStringList& fields);
// The line as its RGTROLAB (or, for a work order, STLIST) row holds it: what a save that kept
// another user's change to the line writes into the time card.
LaborLine storedLaborLine(rt::db::Recordset& rsLine, bool workOrder);
// Writes the time card of the line: the TCLIST row of its TCTAG, added when missing, with the link
// back to the line (RGTROLTAG or STTAG); the task and the document's tag are not copied.
void writeTimeCard(rt::db::Recordset& rsTCLIST, const LaborLine& line);
// Removes the time card of `tctag` when there is one.
void deleteTimeCard(rt::db::Recordset& rsTCLIST, std::int32_t tctag);

// The labor total of the order: each line's BT × LABORRATE in single precision, rounded to cents
// with halves to even, summed in double. `rsRGTROLAB` is any recordset of the table. No box and no
// yield, a failure thrown: a sum for inside a write (orderLinesSum).
double laborTotal(rt::db::Recordset& rsRGTROLAB, std::int32_t rgtrotag);
// Stores LABOR, Subtotal (LABOR + PARTS + OTHERCHARGES + GASOILGREASE + ACCESSORIES) and TOTAL
// (Subtotal + TAX) in the order's RGTROLIST row.
void writeOrderLaborTotal(rt::db::Recordset& rsRGTROLIST, const QString& orderBookmark, double labor);
// The labor total (laborTotal's sum) stored in one transaction of `ws`, summed from the lines as
// they stand under the write lock of the order's row (rt::kinds::storeOrderTotal).
void storeOrderLaborTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                          std::int32_t rgtrotag);

}   // namespace rt::kinds
