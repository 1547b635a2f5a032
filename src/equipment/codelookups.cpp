/*
 * Answers questions about cost codes and periods by seeking in recordsets the caller has open. A
 * group letter is first turned into an index and a field, or into one of the line's three codes,
 * and the shared helpers then set the index and seek. The filter test walks three levels, each
 * seek using the tag of the row found above it. Since the seeks move current rows, a caller that
 * needs its position must keep it itself.
 */
#include "codelookups.h"

#include "core/periods.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/datedrates.h"
#include "platform/ui/seams.h"

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace {

// The group's list index and description field, or empty texts for a letter that is none.
struct GroupTable {
    QString index;
    QString descField;
};
// Matches capitals only. cvlIsItNonReimbursable raises the letter before calling, cvlFindCCDESC
// does not, so "a" is valid for the first and invalid for the second.
GroupTable groupTable(const QString& group)
{
    if (group == QLatin1String("A")) return {QStringLiteral("CCALIST"), QStringLiteral("DESCA")};
    if (group == QLatin1String("B")) return {QStringLiteral("CCBLIST"), QStringLiteral("DESCB")};
    if (group == QLatin1String("C")) return {QStringLiteral("CCCLIST"), QStringLiteral("DESCC")};
    return {};
}

// Makes `index` current and seeks the company, job and code; true when found.
bool seekCode(Recordset& ccList, const QString& index, std::int16_t cono, const QString& jobNo, const QString& code)
{
    // The index comes before the seek, whose values must follow its key order: company, job, code.
    cvlUseIndex(ccList, index);
    ccList.seek(QStringLiteral("="), {Value::integer(cono), Value(jobNo), Value(code)});
    return !ccList.noMatch();
}

// The line's code of a level's group; 15 blanks for a level without a group.
QString levelCode(const QString& group, const QString& a, const QString& b, const QString& c)
{
    if (group == QLatin1String("A")) return a;
    if (group == QLatin1String("B")) return b;
    if (group == QLatin1String("C")) return c;
    // Blanks rather than an error, so cvlIsItInUDS can recognise an unused level by its blank
    // code.
    return QString(15, QLatin1Char(' '));
}

// Seeks the code under its parent on a level's index; true when found.
bool seekLevel(Recordset& level, const QString& index, std::int32_t ownerTag, const QString& code)
{
    // The parent's tag leads the key, so the same code under another parent is not found.
    cvlUseIndex(level, index);
    level.seek(QStringLiteral("="), {Value::longValue(ownerTag), Value(code)});
    return !level.noMatch();
}

// Reads the current row, so it is meaningful only after seekLevel has answered true for that
// level.
std::int32_t rowTag(Recordset& level) { return qvNullCheck(level[QStringLiteral("UDSDTAG")]).toLong(); }

}   // namespace

QString cvlFindCCDESC(Recordset& ccList, const QString& group, std::int16_t cono, const QString& jobNo,
                      const QString& costCode)
{
    const QString blanks(30, QLatin1Char(' '));
    // Tested before the group, so a blank code with a wrong letter gives blanks and no box.
    if (qvIsBlank(costCode)) return blanks;
    const GroupTable t = groupTable(group);
    if (t.index.isEmpty()) {
        MsgBox(QStringLiteral("Invalid Cost Code Group ID in Function cvlFindCCDESC"), vbOKOnly | vbCritical,
               QStringLiteral("Invalid Identifier"));
        return blanks;
    }
    // Question marks set a code missing from the list apart from a line that has no code.
    if (!seekCode(ccList, t.index, cono, jobNo, costCode)) return qvRepeatStr(QStringLiteral("?"), 30);
    return qvNullCheck(ccList[t.descField]).toString();
}

QString cvlCCGroupLabel(const QString& group, const QString& captionA, const QString& captionB,
                        const QString& captionC)
{
    // Exactly one blank: an empty text falls through to the question marks.
    if (group == QLatin1String(" ")) return QStringLiteral("(none)");
    if (group == QLatin1String("A")) return captionA;
    if (group == QLatin1String("B")) return captionB;
    if (group == QLatin1String("C")) return captionC;
    return QStringLiteral("?????????");
}

std::int16_t cvlFindPETAG(const QString& date, Recordset& pelist)
{
    cvlUseIndex(pelist, QStringLiteral("PELIST"));
    // The 7 counts the date itself: for the 3rd, endings from the 3rd to the 9th are accepted.
    const std::int16_t tag = cvlPeriodOfDate(pelist, date, 7);
    if (tag == 0) cvlShowNoPETAG(date);
    return tag;
}

void cvlShowNoPETAG(const QString& date)
{
    MsgBox(QStringLiteral("Cannot Find Period Ending Date for: ") + date.trimmed(), vbOKOnly | vbCritical,
           QStringLiteral("Cannot Find P/E"));
}

bool cvlIsItInUDS(Recordset& level1, Recordset& level2, Recordset& level3, std::int32_t udsTag, const QString& group1,
                  const QString& group2, const QString& group3, const QString& costCodeA, const QString& costCodeB,
                  const QString& costCodeC)
{
    // Reorders the line's codes by level. With groups "B", "A" and blank, level 1 takes code B,
    // level 2 code A and level 3 blanks.
    const QString code1 = levelCode(group1, costCodeA, costCodeB, costCodeC);
    const QString code2 = levelCode(group2, costCodeA, costCodeB, costCodeC);
    const QString code3 = levelCode(group3, costCodeA, costCodeB, costCodeC);
    // Level 1 is always sought, even with a blank code; the levels below may end the walk early.
    if (!seekLevel(level1, QStringLiteral("UDSCCL1"), udsTag, code1)) return false;
    // A blank code has two causes. If neither lower level has a group, the tree ends here and the
    // line is inside; if level 2 has a group, the line lacks a code it needs and is outside. A
    // group on level 3 alone also gives false.
    if (qvIsBlank(code2)) return qvIsBlank(group2) && qvIsBlank(group3);
    if (!seekLevel(level2, QStringLiteral("UDSCCL2"), rowTag(level1), code2)) return false;
    if (qvIsBlank(code3)) return qvIsBlank(group3);
    // Reached only with rows found on both upper levels, so the tag read from level 2 belongs to
    // this line's branch.
    return seekLevel(level3, QStringLiteral("UDSCCL3"), rowTag(level2), code3);
}

bool cvlIsItNonReimbursable(const QString& group, Recordset& ccList, std::int16_t cono, const QString& jobNo,
                            const QString& costCode)
{
    const QString title = QStringLiteral("Error: cvlIsItNonReimbursable");
    const QString failed = QStringLiteral("Attempt to Check Nonreimbursable Status Failed.\r\n");
    const GroupTable t = groupTable(group.toUpper());
    if (t.index.isEmpty()) {
        MsgBox(failed + QStringLiteral("Invalid Cost Code Group (Must be \"A\",\"B\",or \"C\")"), vbOKOnly | vbCritical,
               title);
        return false;
    }
    // Comes after the group test, so here a wrong letter shows its box even when the code is
    // blank.
    if (!qvIsNotBlank(costCode)) return false;
    try {
        if (!seekCode(ccList, t.index, cono, jobNo, costCode)) return false;
        // Read from the row seekCode has just made current.
        return qvNullCheck(ccList[QStringLiteral("NONREIM")]).toBool();
    } catch (...) {
        // currentFailure is called inside the handler, while the exception it describes is still
        // being handled.
        MsgBox(failed + currentFailure().description, vbOKOnly | vbCritical, title);
        return false;
    }
}
