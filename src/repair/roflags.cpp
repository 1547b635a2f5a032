/*
 * Converts order ticks to stored text and back and fits instructions to a fixed length; an empty
 * stored tick reads as ticked.
 */
#include "repair/roflags.h"
#include "platform/db/characters.h"

namespace rt::repair {

namespace {
const QString kNo = QStringLiteral("No ");
}   // namespace

QString tickText(bool ticked) { return ticked ? QStringLiteral("Yes") : kNo; }

bool tickedText(const QString& stored)
{
    return stored.trimmed().compare(kNo.trimmed(), Qt::CaseInsensitive) != 0;
}

QString shortInstructions(const QString& instructions)
{
    return rt::db::fittedCharacters(instructions.trimmed(), 50);
}

}   // namespace rt::repair
