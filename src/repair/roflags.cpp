#include "repair/roflags.h"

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
    return (instructions.trimmed() + QString(50, u' ')).left(50);
}

}   // namespace rt::repair
