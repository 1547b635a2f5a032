/*
 * Keeps the shared rules around the EQUIPMENT table: building descriptions, drawing tags, looking
 * for rows that still refer to a piece, and turning typed text into whole numbers. The functions
 * hold no state of their own; what they share is the recordset passed in, and seekEqual changes
 * its index and current row. Tag 0 stands for no equipment, so newEquipmentTag returns it on
 * failure and the reference scan passes over it.
 */
#include "equipment/equipment.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "platform/db/characters.h"

#include <cmath>

namespace rt::equipment {

QString equipmentDescription(const QString& make, const QString& model, const QString& type, int width, bool pad)
{
    // The single blank marks that no part has been taken yet: the first part that is not blank
    // replaces it, later ones are appended after a comma. "X1 ", " " and "Crane" give "X1, Crane";
    // three blank parts leave the blank, which becomes a field of blanks or, without padding,
    // empty text.
    QString joined = QStringLiteral(" ");
    for (const QString* part : {&make, &model, &type}) {
        if (qvIsBlank(*part)) continue;
        const QString trimmed = part->trimmed();
        joined = qvIsBlank(joined) ? trimmed : joined + QStringLiteral(", ") + trimmed;
    }
    // Trimmed after the cut, since the cut can fall behind a separator: "Ab, Cd" cut to 4 is "Ab,
    // " and becomes "Ab,".
    if (!pad) return rt::db::leftCharacters(joined, width).trimmed();
    return rt::db::fittedCharacters(joined, width);
}

std::int32_t drawEquipmentTag(const QString& dataPath)
{
    // The counter may stand behind the master (a counter put back, rows another tool wrote): a
    // tag the master holds is never given to a second piece.
    return qvGetNewTag(dataPath, QStringLiteral("EQTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0,
                       TagUse{QStringLiteral("EQUIPMENT"), QStringLiteral("EQTAG"), QStringLiteral("EQTAG")});
}

std::int32_t newEquipmentTag(const QString& dataPath, const QString& what)
{
    const std::int32_t tag = drawEquipmentTag(dataPath);
    if (tag > 0) return tag;
    rt::ui::MsgBox(QStringLiteral("No Equipment Tag Number could be assigned.\r\n") + what +
                       QStringLiteral(" was not written."),
                   rt::ui::vbCritical, QStringLiteral("Cannot Update"));
    return 0;
}

QString tableReferringToEquipment(const rt::db::Database& module)
{
    const QString tagField = QStringLiteral("EQTAG");
    const rt::db::TableDefs defs = module.tableDefs();
    for (int i = 0; i < defs.count(); ++i) {
        const rt::db::TableDef def = defs.item(i);
        const QString name = def.name().trimmed();
        if (qvIsEngineTable(name) || !def.fields().contains(tagField)) continue;
        if (name.compare(QStringLiteral("EQUIPMENT"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("RGTTAGS"), Qt::CaseInsensitive) == 0)
            continue;
        rt::db::Recordset rs = module.openRecordset(name);
        const rt::db::Field tag = rs[tagField];
        // A row without equipment (a work order of none) holds 0.
        if (rs.recordCount() == 0) continue;
        // The field bound before the loop reads whichever row is current; one tag other than 0
        // ends the whole scan.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (qvNullValue(tag).toLong() != 0) return name;
    }
    return QString();
}

bool equipmentHasUsage(rt::db::Recordset& rsETLIST, std::int32_t eqTag)
{
    const QString found = qvSeekValue(rsETLIST, QStringLiteral("ETEQTAG"),
                                      {{rt::db::Value::longValue(eqTag), rsETLIST[QStringLiteral("EQTAG")]}});
    return qvIsNotBlank(found);
}

QString usageClassCode(const QString& code) { return code.trimmed().toUpper(); }

QString textOf(rt::db::Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

std::int16_t integerOf(rt::db::Recordset& rs, const char* field)
{
    // The value is narrowed to 16 bits, so the field must keep within -32768 to 32767.
    return std::int16_t(qvNullCheck(rs[QString::fromLatin1(field)]).toLong());
}

QString seekEqual(rt::db::Recordset& rs, const QString& index, const QList<rt::db::Value>& keys)
{
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), keys);
    return rs.noMatch() ? QString() : rs.bookmark();
}

void openEquipmentTables(const rt::db::Database& db, rt::db::Recordset& equipment, rt::db::Recordset& catcodes,
                         rt::db::Recordset& subcats, rt::db::Recordset& fueltypes)
{
    rt::db::Database d = db;
    equipment = d.openRecordset(QStringLiteral("EQUIPMENT"));
    catcodes = d.openRecordset(QStringLiteral("CATCODES"));
    subcats = d.openRecordset(QStringLiteral("SUBCATS"));
    fueltypes = d.openRecordset(QStringLiteral("FUELTYPES"));
}

std::optional<std::int32_t> leadingWholeNumber(const QString& text, std::int64_t max)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ') ++i;
    int end = i;
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-')) ++end;
    bool point = false;
    // Takes at most one point, so "1.2.3" is read as 1.2 and "12A" as 12.
    while (end < text.size() && (text.at(end).isDigit() || (!point && text.at(end) == u'.'))) {
        if (text.at(end) == u'.') point = true;
        ++end;
    }
    bool ok = false;
    const double value = text.mid(i, end - i).toDouble(&ok);
    // Text that begins with no number, such as "A" or a lone "-", counts as 0; 2.5 rounds to 2 and
    // 3.5 to 4. The limit is tested on the double, before the cast, because a double beyond the
    // 32-bit range has no defined conversion.
    const double whole = ok ? qvRound(value) : 0.0;
    if (std::fabs(whole) > double(max)) return std::nullopt;
    return std::int32_t(whole);
}

}   // namespace rt::equipment
