/*
 * Looks up one text field of the row carrying a given tag. The public functions pass the index
 * name, the field and the number of question marks for a miss to the local find(), which does the
 * seek and leaves the recordset where the seek put it. Nothing is cached, so each call seeks
 * again.
 */
#include "finders.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"

using rt::db::Value;

namespace {

QString find(rt::db::Recordset& rs, const char* index, const Value& tag, const char* field, int misses)
{
    // The seek places the recordset: the index is only made current when it is not (making it
    // current reads the first row).
    cvlUseIndex(rs, QString::fromLatin1(index));
    rs.seek(QStringLiteral("="), {tag});
    if (rs.noMatch()) return qvRepeatStr(QStringLiteral("?"), misses);
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

}   // namespace

QString cvlFindVENNAME(rt::db::Recordset& rsVENDORS, std::int32_t lngVENTAG)
{
    return find(rsVENDORS, "VENTAG", Value::longValue(lngVENTAG), "Name", 40);
}

QString cvlFindVENNO(rt::db::Recordset& rsVENDORS, std::int32_t lngVENTAG)
{
    return find(rsVENDORS, "VENTAG", Value::longValue(lngVENTAG), "VENNO", 7);
}

QString cvlFindEQRNAME(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG)
{
    return find(rsEQUIPMENT, "EQTAG", Value::longValue(lngEQTAG), "RNAME", 20);
}

QString cvlFindEQNO(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG)
{
    return find(rsEQUIPMENT, "EQTAG", Value::longValue(lngEQTAG), "EQNO", 9);
}

std::pair<QString, QString> cvlFindEQRNAMEAndNO(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG)
{
    QString name = find(rsEQUIPMENT, "EQTAG", Value::longValue(lngEQTAG), "RNAME", 20);
    // find() leaves the result of its seek in the recordset. Testing that, and not the returned
    // text, tells a miss from a row whose name happens to be question marks, and it guards the
    // read below, which needs a current row.
    if (rsEQUIPMENT.noMatch()) return {name, qvRepeatStr(QStringLiteral("?"), 9)};
    return {name, qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString()};
}

QString cvlFindCATCODE(rt::db::Recordset& rsCATCODES, std::int16_t intCATTAG)
{
    return find(rsCATCODES, "CATTAG", Value(intCATTAG), "CATCODE", 6);
}

QString cvlRGTFindCATCODE(rt::db::Recordset& rsCATCODES, std::int16_t intCATTAG)
{
    return cvlFindCATCODE(rsCATCODES, intCATTAG);
}

QString cvlFindSUBCAT(rt::db::Recordset& rsSUBCATS, std::int16_t intSCTAG)
{
    return find(rsSUBCATS, "SCTAG", Value(intSCTAG), "SUBCAT", 6);
}

QString cvlRGTFindSUBCAT(rt::db::Recordset& rsSUBCATS, std::int16_t intSCTAG)
{
    return cvlFindSUBCAT(rsSUBCATS, intSCTAG);
}

QString cvlFindEMPRNAME(rt::db::Recordset& rsEMPLOYEE, std::int16_t intTAGNO)
{
    return find(rsEMPLOYEE, "EMPTAGNO", Value(intTAGNO), "RNAME", 20);
}
