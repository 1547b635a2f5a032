#pragma once
// The rules of the equipment master table EQUIPMENT ("CVLRGT.mdb") that more than one window keeps:
// the description built from make, model and type, the drawing of a new tag, the usage-line guard
// of a delete, and the whole numbers typed into crew and tag boxes.

#include "platform/db/engine.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace rt::equipment {

// RNAME as the record window writes it: the trimmed parts that are not blank joined by ", ",
// left-justified and cut or padded with blanks to exactly `width` characters (40). The upload's
// form (60, trimmed) is the same join with `pad` off.
QString equipmentDescription(const QString& make, const QString& model, const QString& type, int width = 40,
                             bool pad = true);

// The first table of the module database `module` ("CVLRGT.mdb"), in its catalogue order, with a
// row that refers to a piece of equipment by its tag (a field EQTAG holding a tag other than 0):
// usage lines, work orders, rental lines and rates, usage defaults. The master itself and the tag
// counter are not counted. Empty when there is none; failures are thrown (no box).
QString tableReferringToEquipment(const rt::db::Database& module);

// The next equipment tag from the counter EQTAG of RGTTAGS that no row of the master (EQUIPMENT)
// holds; 0 after the counter's own box when none can be had.
std::int32_t drawEquipmentTag(const QString& dataPath);
// The same tag, for a window that writes one piece. When no tag can be had (0 after the
// counter's own box), the box "Cannot Update" says that `what` was not written, and the answer is 0:
// a row is never written with tag 0, which the lists read as no equipment.
std::int32_t newEquipmentTag(const QString& dataPath, const QString& what);

// True when a usage line of ETLIST (index ETEQTAG) names the equipment. A failure to read is thrown.
bool equipmentHasUsage(rt::db::Recordset& rsETLIST, std::int32_t eqTag);

// The decimal number a typed text begins with (sign, digits, point; leading blanks skipped; 0 when
// it begins with none), rounded half to even. Empty when the whole number does not fit `max`
// (the text cannot be stored, as a crew or tag). For codes that are looked up ("12A" finds 12),
// never for values stored as typed (those go through typedNumber).
std::optional<std::int32_t> leadingWholeNumber(const QString& text, std::int64_t max);

// A category or subcategory code as a usage line keeps it (ETLIST, and the usage entry's writes
// into ETDEFAULTS and EQUIPMENT): the box's text upper-cased, without leading or trailing blanks.
// The category and subcategory tables keep theirs right-justified to six characters.
QString usageClassCode(const QString& code);

// A field of the current row through qvNullCheck, as text or as a 16-bit number.
QString textOf(rt::db::Recordset& rs, const char* field);
std::int16_t integerOf(rt::db::Recordset& rs, const char* field);

// Sets the index and seeks the keys as the engine compares them (letter case and trailing blanks
// insignificant): the bookmark of the row found, the empty text when none (no current row then).
QString seekEqual(rt::db::Recordset& rs, const QString& index, const QList<rt::db::Value>& keys);

// EQUIPMENT and the tables its tags name (CATCODES, SUBCATS, FUELTYPES) of an open "CVLRGT.mdb".
void openEquipmentTables(const rt::db::Database& db, rt::db::Recordset& equipment, rt::db::Recordset& catcodes,
                         rt::db::Recordset& subcats, rt::db::Recordset& fueltypes);

}   // namespace rt::equipment
