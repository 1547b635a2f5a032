/*
 * Copies labor lines between LaborLine values and their stored rows, and computes pay rates and
 * labor totals. writeShared holds the fields that a line and its time card have in common, so the
 * line writers and writeTimeCard all go through it. The line writers expect a row already opened
 * by addNew or edit and leave update to the caller, while writeTimeCard and writeOrderLaborTotal
 * do both themselves. storedLaborLine is the way back, from a row to a LaborLine.
 */
#include "orderkinds/laborlines.h"

#include "orderkinds/materiallines.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/typednumber.h"
#include "platform/db/characters.h"

#include <cmath>

using rt::db::Recordset;
using rt::db::Value;

namespace rt::kinds {

namespace {

Value int16Value(std::int16_t v) { return Value::integer(v); }

// The fields both rows carry, in the order the save writes them; with `only`, those it names.
void writeShared(Recordset& rs, const LaborLine& l, const QStringList* only = nullptr)
{
    // TCDATE follows FDATE: a list that names FDATE also writes TCDATE, and a list that names just
    // TCDATE writes neither. Without a list the ADJ, DED and DUES fields are written too, which
    // puts them back to zero.
    auto set = [&rs, only](const char* field, const Value& v) {
        const QString name = QString::fromLatin1(field);
        const QString from = name == QLatin1String("TCDATE") ? QStringLiteral("FDATE") : name;
        if (!only || only->contains(from, Qt::CaseInsensitive)) rs[name].setValue(v);
    };
    set("TAGNO", int16Value(l.TAGNO));
    set("CONO", int16Value(l.CONO));
    set("JOBNO", Value(l.JOBNO));
    set("CREW", int16Value(l.CREW));
    set("COSTCODEA", Value(l.COSTCODEA));
    set("COSTCODEB", Value(l.COSTCODEB));
    set("COSTCODEC", Value(l.COSTCODEC));
    // A work order's line has no state code, so STATECODE is left untouched in its row and in its
    // time card.
    if (!l.workOrder) set("STATECODE", int16Value(l.STATECODE));
    set("PCODE", Value(l.PCODE.left(6)));
    set("PCTAG", int16Value(l.PCTAG));
    set("CCODE", Value(l.CCODE.left(6)));
    set("CCTAG", int16Value(l.CCTAG));
    set("WCTAG", int16Value(l.WCTAG));
    set("PAYRATE", Value(double(l.PAYRATE)));
    set("ST", Value(double(l.ST)));
    set("OT", Value(double(l.OT)));
    set("DT", Value(double(l.DT)));
    set("ADJCODE", int16Value(0));
    set("ADJAMT", Value(0.0));
    set("DEDCODE", int16Value(0));
    set("DEDAMT", Value(0.0));
    set("FDATE", Value(l.FDATE));
    set("LDATE", Value(l.LDATE));
    set("PETAG", int16Value(l.PETAG));
    const QDate date = qvDateFromText(l.FDATE);
    set("TCDATE", date.isValid() ? Value(rt::db::DateTime::fromDate(date)) : Value());
    set("TCTAGSTR", Value(timeCardTagText(l.TCTAG)));
    set("DUESHR", Value(0.0));
    set("DUESGR", Value(0.0));
}

}   // namespace

// Text past the sixth character is dropped before the number is read: "123.4567" counts as 123.45.
float hoursValue(const QString& text)
{
    return qvSingle(typedNumber(text.left(6), rt::db::FieldType::Single).value_or(0));
}

// Ten blanks are added before the cut, so a short tag comes out at full width: 1234 gives its four
// digits and six blanks.
QString timeCardTagText(std::int32_t tag) { return (QString::number(tag) + QString(10, u' ')).left(10); }

float datedPayRate(Recordset& rsCCRATES, std::int16_t cctag, const QString& dateKey, float baseRate)
{
    float rate = baseRate;
    const Value key = Value::integer(cctag);
    if (qvIsBlank(qvSeek(rsCCRATES, QStringLiteral("CCRATES"), {{key, rsCCRATES[QStringLiteral("CCTAG")]}})))
        return rate;
    // The walk does not stop early: each row of the class dated on or before dateKey replaces the
    // rate, so index order decides. With rows 20230101 at 20 and 20240101 at 22, the key 20230615
    // gives 20. The dates compare rightly as text because yyyymmdd sorts by time.
    while (qvInbounds(rsCCRATES, {{key, rsCCRATES[QStringLiteral("CCTAG")]}})) {
        if (qvNullCheck(rsCCRATES[QStringLiteral("LDATE")]).toString() <= dateKey)
            rate = qvSingle(qvNullCheck(rsCCRATES[QStringLiteral("PAYRATE")]).toDouble());
        rsCCRATES.moveNext();
    }
    return rate;
}

void writeLaborLine(Recordset& rs, const LaborLine& l, bool adding)
{
    // The tags that tie the line to its card and its order are set once, when the row is added; an
    // edit cannot move the line elsewhere.
    if (adding) {
        rs[QStringLiteral("RGTROLTAG")].setValue(Value::longValue(l.RGTROLTAG));
        rs[QStringLiteral("TCTAG")].setValue(Value::longValue(l.TCTAG));
        rs[QStringLiteral("RGTROTAG")].setValue(Value::longValue(l.RGTROTAG));
    }
    rs[QStringLiteral("TASKCODE")].setValue(int16Value(l.TASKCODE));
    rs[QStringLiteral("TASK")].setValue(Value(l.TASK.left(50)));
    rs[QStringLiteral("LABORRATE")].setValue(Value(double(l.LABORRATE)));
    rs[QStringLiteral("BT")].setValue(Value(double(l.BT)));
    writeShared(rs, l);
}

void writeLaborLine(Recordset& rs, const LaborLine& l, const QStringList& fields)
{
    // The tags of line, card and order are not offered here, so naming them in `fields` has no
    // effect.
    auto set = [&rs, &fields](const char* field, const Value& v) {
        if (fields.contains(QString::fromLatin1(field), Qt::CaseInsensitive))
            rs[QString::fromLatin1(field)].setValue(v);
    };
    set("TASKCODE", int16Value(l.TASKCODE));
    set("TASK", Value(rt::db::leftCharacters(l.TASK, 50)));
    set("LABORRATE", Value(double(l.LABORRATE)));
    set("BT", Value(double(l.BT)));
    writeShared(rs, l, &fields);
}

void writeWorkOrderLine(Recordset& rs, const LaborLine& l, const QStringList& fields)
{
    if (fields.contains(QStringLiteral("TASK"), Qt::CaseInsensitive))
        rs[QStringLiteral("TASK")].setValue(Value(l.TASK.left(30)));
    writeShared(rs, l, &fields);
}

void writeWorkOrderLine(Recordset& rs, const LaborLine& l, bool adding)
{
    if (adding) {
        rs[QStringLiteral("STTAG")].setValue(Value::longValue(l.STTAG));
        rs[QStringLiteral("TCTAG")].setValue(Value::longValue(l.TCTAG));
        rs[QStringLiteral("RGTWOTAG")].setValue(Value::longValue(l.RGTWOTAG));
    }
    rs[QStringLiteral("TASK")].setValue(Value(l.TASK.left(30)));
    writeShared(rs, l);
}

LaborLine storedLaborLine(Recordset& rs, bool workOrder)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    auto single = [&v](const char* f) { return qvSingle(v(f).toDouble()); };
    LaborLine l;
    l.workOrder = workOrder;
    // Fields that the chosen branch does not read keep LaborLine's zero defaults, for instance
    // LABORRATE and BT of a work order's line.
    if (workOrder) {
        l.STTAG = v("STTAG").toLong();
        l.RGTWOTAG = v("RGTWOTAG").toLong();
    } else {
        l.RGTROLTAG = v("RGTROLTAG").toLong();
        l.RGTROTAG = v("RGTROTAG").toLong();
        l.TASKCODE = v("TASKCODE").toInteger();
        l.STATECODE = v("STATECODE").toInteger();
        l.LABORRATE = single("LABORRATE");
        l.BT = single("BT");
    }
    l.TCTAG = v("TCTAG").toLong();
    l.TASK = v("TASK").toString();
    l.TAGNO = v("TAGNO").toInteger();
    l.CONO = v("CONO").toInteger();
    l.JOBNO = v("JOBNO").toString();
    l.CREW = v("CREW").toInteger();
    l.COSTCODEA = v("COSTCODEA").toString();
    l.COSTCODEB = v("COSTCODEB").toString();
    l.COSTCODEC = v("COSTCODEC").toString();
    l.PCODE = v("PCODE").toString();
    l.PCTAG = v("PCTAG").toInteger();
    l.CCODE = v("CCODE").toString();
    l.CCTAG = v("CCTAG").toInteger();
    l.WCTAG = v("WCTAG").toInteger();
    l.PAYRATE = single("PAYRATE");
    l.ST = single("ST");
    l.OT = single("OT");
    l.DT = single("DT");
    l.FDATE = v("FDATE").toString();
    l.LDATE = v("LDATE").toString();
    l.PETAG = v("PETAG").toInteger();
    return l;
}

void writeTimeCard(Recordset& rs, const LaborLine& l)
{
    // The card is found by TCTAG, so saving a line twice updates one card. A new card gets its
    // TCTAG here, the key by which later saves and deleteTimeCard find it.
    const QString found = qvSeek(rs, QStringLiteral("TCTAG"), {{Value::longValue(l.TCTAG), rs[QStringLiteral("TCTAG")]}});
    if (qvIsBlank(found)) {
        rs.addNew();
        rs[QStringLiteral("TCTAG")].setValue(Value::longValue(l.TCTAG));
    } else {
        rs.edit();
    }
    if (l.workOrder)
        rs[QStringLiteral("STTAG")].setValue(Value::longValue(l.STTAG));
    else
        rs[QStringLiteral("RGTROLTAG")].setValue(Value::longValue(l.RGTROLTAG));
    writeShared(rs, l);
    rs.update();
}

void deleteTimeCard(Recordset& rs, std::int32_t tctag)
{
    const QString found = qvSeek(rs, QStringLiteral("TCTAG"), {{Value::longValue(tctag), rs[QStringLiteral("TCTAG")]}});
    if (qvIsNotBlank(found)) rs.remove();
}

double laborTotal(Recordset& rs, std::int32_t rgtrotag)
{
    return orderLinesSum(rs, QStringLiteral("RGTROLRGTROTAG"), rgtrotag, [](Recordset& r) {
        // Rounding is done per line, before the sum: 1.5 × 20.25 = 30.375 gives 30.38 and 0.5 ×
        // 20.25 = 10.125 gives 10.12, both halves going to the even cent.
        const float bt = qvSingle(qvNullCheck(r[QStringLiteral("BT")]).toDouble());
        const float rate = qvSingle(qvNullCheck(r[QStringLiteral("LABORRATE")]).toDouble());
        return double(qvSingle(qvRound(qvSingleProduct(bt, rate), 2)));
    });
}

void writeOrderLaborTotal(Recordset& rs, const QString& orderBookmark, double labor)
{
    // The bookmark picks the order's row, and edit() opens it before the amounts are read. Labor
    // comes from the argument, not from the row: labor 100, PARTS 50, OTHERCHARGES 10,
    // GASOILGREASE 5, ACCESSORIES 0 and TAX 8 store Subtotal 165 and TOTAL 173.
    rs.setBookmark(orderBookmark);
    rs.edit();
    auto amount = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]).toDouble(); };
    const double subtotal = labor + amount("PARTS") + amount("OTHERCHARGES") + amount("GASOILGREASE") +
                            amount("ACCESSORIES");
    const double total = subtotal + amount("TAX");
    rs[QStringLiteral("LABOR")].setValue(Value(labor));
    rs[QStringLiteral("Subtotal")].setValue(Value(subtotal));
    rs[QStringLiteral("TOTAL")].setValue(Value(total));
    rs.update();
}

void storeOrderLaborTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                          std::int32_t rgtrotag)
{
    // The sum is handed over as a function, so it runs when storeOrderTotal calls for it and reads
    // the lines through the database passed in.
    storeOrderTotal(ws, rgt, orderBookmark, QStringLiteral("LABOR"), [rgtrotag](const rt::db::Database& db) {
        Recordset lines = db.openRecordset(QStringLiteral("RGTROLAB"));
        return laborTotal(lines, rgtrotag);
    });
}

}   // namespace rt::kinds
