#pragma once
// Tag-to-name finders: one text field of the row that carries a tag, read through a recordset the
// caller keeps open on the finder's table. A tag that no row carries answers a fixed run of
// question marks, so that a dangling reference prints visibly.
//
// Contract of every finder:
// - The recordset's current index becomes the finder's index and it is left on the row found (no
//   current row after a miss): pass one kept for such look-ups, never one being walked through.
// - A Null field answers blanks of the field's defined size.
// - Engine failures (a recordset of another table, without the index, or closed) reach the caller
//   as rt::db::Error.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <utility>

QString cvlFindVENNAME(rt::db::Recordset& rsVENDORS, std::int32_t lngVENTAG);    // 40 "?"
QString cvlFindVENNO(rt::db::Recordset& rsVENDORS, std::int32_t lngVENTAG);      // 7 "?"
QString cvlFindEQRNAME(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG);   // 20 "?"
QString cvlFindEQNO(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG);      // 9 "?"
// Both of the above from one seek: the name, then the number.
std::pair<QString, QString> cvlFindEQRNAMEAndNO(rt::db::Recordset& rsEQUIPMENT, std::int32_t lngEQTAG);
QString cvlFindCATCODE(rt::db::Recordset& rsCATCODES, std::int16_t intCATTAG);      // 6 "?"
QString cvlRGTFindCATCODE(rt::db::Recordset& rsCATCODES, std::int16_t intCATTAG);   // 6 "?"
QString cvlFindSUBCAT(rt::db::Recordset& rsSUBCATS, std::int16_t intSCTAG);         // 6 "?"
QString cvlRGTFindSUBCAT(rt::db::Recordset& rsSUBCATS, std::int16_t intSCTAG);      // 6 "?"
QString cvlFindEMPRNAME(rt::db::Recordset& rsEMPLOYEE, std::int16_t intTAGNO);      // 20 "?"
