/*
 * Picks a cost-code lookup by group letter and describes the general-ledger lookup to the shared
 * search window.
 */
#include "costs/cclookups.h"

#include "core/qvformat.h"
#include "search/lookups.h"
#include "search/qvsearch.h"

QString cvlCCGroupSearch(const QString& strGroupID, const QString& strDATAPATH, std::int16_t intCONO,
                         const QString& strJOBNO, const QString& strCCNAME)
{
    if (strGroupID == QLatin1String("A")) return cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAME);
    if (strGroupID == QLatin1String("B")) return cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME);
    // Whatever is not exactly "A" or "B" lands here, an empty or lower-case letter included, so
    // callers settle the group first.
    return cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME);
}

QString cvlGLCODESearch(const QString& strDATAPATH, std::int16_t intCONO)
{
    // The lists split by bars run in parallel, description first and code second; a column added
    // or moved must change in each of them.
    return qvSearch(strDATAPATH, QStringLiteral("CVLBNW"), QStringLiteral("GLCODES"), QStringLiteral("GLDESC|GLCODES"),
                    QStringLiteral("Search General Ledger Codes"),
                    QStringLiteral("G/L Codes for Company: ") + qvPadInt(intCONO, 2), QStringLiteral("DESC|GLCODE"),
                    QStringLiteral("C|C"), QStringLiteral("50|10"), QStringLiteral("Description|G/L Code"),
                    QStringLiteral("5000|1400"), QStringLiteral("0|0"), 1, rt::db::Value(intCONO),
                    QStringLiteral("CONO"));
}
