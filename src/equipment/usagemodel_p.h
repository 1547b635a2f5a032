#pragma once
// What the parts of UsageModel share (usagemodel.cpp and usagemodel_*.cpp, one file for each of
// its parts: the list, the entry, AutoAdd, the commands of browse mode, the week strip): the
// look-ups and the texts of the usage window's model.

#include "equipment/usagemodel.h"

#include "core/typednumber.h"

#include "core/arith.h"
#include "core/periods.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "core/refusal.h"
#include "equipment/equipment.h"
#include "equipment/frmRGTET02.h"
#include "equipment/usageupload.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace rt::equipment::usagedetail {

using rt::db::Recordset;
using rt::db::Value;

inline const QString kNone = QStringLiteral(" ");
inline const QString kEndOfList = QStringLiteral("End of List.");
inline const QString kFileEmpty = QStringLiteral("File is Empty.");

inline QString q(int n) { return QString(n, QLatin1Char('?')); }
inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
inline Value nc(const Recordset& rs, const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]); }
inline QString text(const Recordset& rs, const char* field) { return nc(rs, field).toString(); }
inline Value nc(const rt::db::Field& f)
{
    return qvNullCheck(f);
}
inline QString text(const rt::db::Field& f)
{
    return qvNullCheck(f).toString();
}
// A "#"-pattern whole number: empty for 0.
inline QString hashes(std::int32_t n) { return n == 0 ? QString() : QString::number(n); }
// A box's whole number for a Long or an Integer field; a text its check refuses reads 0.
inline std::int32_t wholeOf(const QString& box) { return typedLong(box).value_or(0); }
inline std::int16_t smallOf(const QString& box) { return typedInteger(box).value_or(0); }

// Exact-match seek on the given index; true when a row was found. The index is chosen only when
// another one is current: choosing it reads its first row, which the seek then leaves anyway.
inline bool seekEq(Recordset& rs, const QString& index, const QList<Value>& keys)
{
    cvlUseIndex(rs, index);
    rs.seek(QStringLiteral("="), keys);
    return !rs.noMatch();
}

inline rt::db::Workspace workspaceOf(const Recordset& rs)
{
    return rs.isOpen() ? rs.workspace() : rt::db::Workspace();
}

// A page's reads share one read lock of the usage lines' file rather than one per seek and move;
// other users' commits wait at most for one page.
inline ReadScope usageReads(const Recordset& u)
{
    return ReadScope(workspaceOf(u));
}

// The reads of one key press or command as one batch of reads: of the usage lines' workspace,
// which holds the site's other tables too, and of the master database's when it is another. Its
// locks go before any box or write, as every batch's do.
class CommandReads {
public:
    explicit CommandReads(const UsageTables& t) : usage_(workspaceOf(t.usage))
    {
        const rt::db::Workspace main = workspaceOf(t.colist);
        if (main.isOpen() && !(main == workspaceOf(t.usage))) main_.emplace(main);
    }

private:
    ReadScope usage_;
    std::optional<ReadScope> main_;
};

inline const char* const kCcList[3] = {"CCALIST", "CCBLIST", "CCCLIST"};
inline const char* const kCcField[3] = {"COSTCODEA", "COSTCODEB", "COSTCODEC"};

}   // namespace rt::equipment::usagedetail
