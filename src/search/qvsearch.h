#pragma once
// The one entry to the record search: a caller describes a search entirely in the call, the
// search window is shown modally, and the chosen row comes back as bookmark text.
//
// Contract:
// - Returns the bookmark text of the chosen row, which positions any recordset opened on the same
//   table of the same database; " " when the user cancelled, closed the window or chose the empty
//   line after the last row. Callers treat any text that is blank after trimming as no row.
// - The column lists are "|"-separated texts of at most seven entries (see frmqvSearch.h).
// - Fixed keys: up to four pairs of a value and a field; the key count is the number of the
//   highest pair whose field is not blank. Every index named in the index list begins with the key
//   fields in pair order, then the column's own field. Omitted values 1 to 3 are the 16-bit 0.
// - strInstruction, when not blank, replaces the first instruction line.
// - A failure while the window is filled or shown: the box "Error Opening Search Window" titled
//   "Error: qvSearch", and " ". A request the window cannot serve fails its load (the window's
//   own box), and closing it answers " ".

#include "platform/db/value.h"

#include <QString>

#include <cstdint>

QString qvSearch(const QString& strDATAPATH, const QString& strDBNAME, const QString& strTable,
                 const QString& strColIName, const QString& strCaption, const QString& strSearchTitle,
                 const QString& strColFName, const QString& strColFType, const QString& strColFSize,
                 const QString& strColHText, const QString& strColWidth, const QString& strColAlign,
                 std::int16_t intSearchCol,
                 const rt::db::Value& varIndexKey1 = rt::db::Value::integer(0),
                 const QString& strIndexField1 = QString(),
                 const rt::db::Value& varIndexKey2 = rt::db::Value::integer(0),
                 const QString& strIndexField2 = QString(),
                 const rt::db::Value& varIndexKey3 = rt::db::Value::integer(0),
                 const QString& strIndexField3 = QString(),
                 const rt::db::Value& varIndexKey4 = rt::db::Value(),
                 const QString& strIndexField4 = QString(), const QString& strInstruction = QString());
