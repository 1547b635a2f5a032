#include "admin/frmRGTUTILCKTAGS.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"
#include "print/logprint.h"

#include <iterator>
#include <vector>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

QString tagText(Recordset& rs, const char* field)
{
    return qvPadInt(qvNullCheck(rs[QString::fromLatin1(field)]).toInteger(), 5).trimmed();
}

QString trimmed(Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString().trimmed();
}

Value tagValue(std::int32_t tag, bool longTag)
{
    return longTag ? Value::longValue(tag) : Value::integer(std::int16_t(tag));
}

std::int32_t tagOf(Recordset& rs, const char* field, bool longTag)
{
    const Value v = qvNullCheck(rs[QString::fromLatin1(field)]);
    return longTag ? v.toLong() : v.toInteger();
}

const rt::core::UtilityWords kFixWords{QStringLiteral("Cannot Fix Errors"),
                                       QStringLiteral("The Orphaned Items were not Deleted.")};

}   // namespace

// A pass: the child table walked on its index, its parent sought on the parent's index with the
// child's parent tag, and the line an orphan gets. `ownTag` is the child's tag that the next pass
// seeks (empty for the last), `subcatTag` the subcategory whose users keep the row (empty when
// nothing outside the classification uses it), `deletable` whether Fix may remove an orphan.
// `byParent` is the child's index that leads with its parent tag, `below` what the next pass's
// rows are called in a line (for a pass with an own tag).
struct frmRGTUTILCKTAGS::Pass {
    const char* description;
    const char* child;
    const char* childIndex;
    const char* parent;
    const char* parentIndex;
    const char* parentTag;
    QString (*line)(Recordset& child);
    const char* ownTag;
    const char* subcatTag;
    bool deletable;
    bool longTag;   // the parent tag is a Long (a 16-bit Integer otherwise)
    const char* byParent;
    const char* below;
};

std::span<const frmRGTUTILCKTAGS::Pass> frmRGTUTILCKTAGS::Passes()
{
    static const Pass passes[] = {
        {"Subcategories", "SUBCATS", "SCTAG", "CATCODES", "CATTAG", "CATTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Category Tag: ") + tagText(rs, "CATTAG") +
                    QStringLiteral(" for Subcategory: ") + trimmed(rs, "SUBCAT") + QStringLiteral(" -") +
                    trimmed(rs, "SCNAME");
         },
         "SCTAG", "SCTAG", true, false, "SUBCAT", "Subcategory Rates"},
        {"Subcategory Rates", "SCRATES", "SCDTAG", "SUBCATS", "SCTAG", "SCTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Subcategory Tag: ") + tagText(rs, "SCTAG") +
                    QStringLiteral(" for Subcategory Rate with SCDTAG: ") + tagText(rs, "SCDTAG");
         },
         "SCDTAG", "SCTAG", true, false, "SCRATES", "Subcategory Rate Details"},
        {"Subcategory Rate Detail", "SCRDETAIL", "SCRDETAIL", "SCRATES", "SCDTAG", "SCDTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Subcategory Tag: ") + tagText(rs, "SCDTAG") +
                    QStringLiteral(" for S/C Rate Detail Item Start Date: ") + trimmed(rs, "FDATE");
         },
         nullptr, nullptr, true, false, "SCRDETAIL", nullptr},
        // Usage lines are reported, never deleted: they are the site's records of work.
        {"Equipment Usage", "ETLIST", "ETTAG", "EQUIPMENT", "EQTAG", "EQTAG",
         [](Recordset& rs) {
             return QStringLiteral("Cannot Find Equipment Tag: ") +
                    qvPadLong(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong(), 10).trimmed() +
                    QStringLiteral(" for Usage Line with ETTAG: ") +
                    qvPadLong(qvNullCheck(rs[QStringLiteral("ETTAG")]).toLong(), 10).trimmed() +
                    QStringLiteral(" Date: ") + trimmed(rs, "FDATE");
         },
         nullptr, nullptr, false, true, nullptr, nullptr},
    };
    return passes;
}

frmRGTUTILCKTAGS::frmRGTUTILCKTAGS()
    : UtilityLogWindow(QStringLiteral("frmRGTUTILCKTAGS"),
                       {QStringLiteral("Check Database Tag Numbers Utility"), QStringLiteral("lblHActivityLog"),
                        QStringLiteral("Activity Log"), QStringLiteral("lblHDRActivity"), QStringLiteral("Activity"),
                        QStringLiteral("ACTIVITYLOG"), QStringLiteral("cmdALB"), QStringLiteral("&Print Activity Log"),
                        true})
{
    lblInstruct = addLabel(QStringLiteral("lblInstruct"), {3480, 60, 5520, 840});
    lblInstruct->setWordWrap(true);
    ckbFIXERRORS = addCheckBox(QStringLiteral("ckbFIXERRORS"), {240, 120, 3000, 285},
                               QStringLiteral("Fix Errors when Possible?"));
    ckbFIXERRORS->setLayoutDirection(Qt::RightToLeft);
    onKeyPress(ckbFIXERRORS, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // The pass and the rows examined in a row of their own under the buttons: the instructions
    // fill the top right.
    setClientSize(9300, 4410);
    lblTabelDesc = addLabel(QStringLiteral("lblTabelDesc"), {240, 3990, 2400, 255});
    addLabel(QStringLiteral("Label1"), {2760, 3990, 780, 255}, QStringLiteral("Record:"));
    lblRecordCounter = addLabel(QStringLiteral("lblRecordCounter"), {3600, 3990, 1200, 255});
}

void frmRGTUTILCKTAGS::OpenTables()
{
    lblRecordCounter->setVisible(false);
    lblInstruct->setCaption(QStringLiteral("This utility will check the tables in the RGT database "
                                           "and look for 'child' items that are not related to any "
                                           "'parent' item. An example is Equipment Subcategories not "
                                           "related to any Categories. Any errors encountered will be "
                                           "listed in the Activity Log Below. Corrections will be made "
                                           "if the above 'Correct Errors' check box is checked."));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
}

void frmRGTUTILCKTAGS::CloseTables()
{
    wksCVLRGT.close();
}

void frmRGTUTILCKTAGS::PrintList()
{
    frmCVLPRINTACT print;
    print.strUSERPATH = strUSERPATH;
    print.strMODULEID = strMODULEID;
    print.strReportTitle = QStringLiteral("Check RGT Tags Utility - Error Log");
    print.setCaption(QStringLiteral("Print/View Check RGT Tags Utility Error Log"));
    print.showModal();
}

QString frmRGTUTILCKTAGS::UsersOf(std::int16_t scTag)
{
    QStringList users;
    const auto add = [&](std::int32_t n, const char* what) {
        if (n > 0) users << QString::number(n) + QLatin1Char(' ') + QLatin1String(what);
    };
    add(equipmentUses_.value(scTag), "Equipment");
    Recordset usage = dbCVLRGT.openRecordset(QStringLiteral("ETLIST"));
    std::int32_t lines = 0;
    if (usage.recordCount() > 0) {
        usage.setIndex(QStringLiteral("SCTAG"));
        for (usage.seek(QStringLiteral("="), {Value::integer(scTag)});
             !usage.noMatch() && !usage.eof() && qvNullCheck(usage[QStringLiteral("SCTAG")]).toInteger() == scTag;
             usage.moveNext())
            ++lines;
    }
    add(lines, "Usage Lines");
    add(defaultUses_.value(scTag), "Usage Defaults");
    return users.join(QStringLiteral(", "));
}

void frmRGTUTILCKTAGS::CountSubcategoryUsers()
{
    equipmentUses_.clear();
    defaultUses_.clear();
    for (const auto& [table, uses] : {std::pair{"EQUIPMENT", &equipmentUses_}, std::pair{"ETDEFAULTS", &defaultUses_}}) {
        Recordset rs = dbCVLRGT.openRecordset(QString::fromLatin1(table));
        if (rs.recordCount() == 0) continue;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ++(*uses)[qvNullCheck(rs[QStringLiteral("SCTAG")]).toInteger()];
    }
}

bool frmRGTUTILCKTAGS::CheckPass(const Pass& pass, int passNo, const QSet<std::int32_t>& parentsGoing,
                                 QSet<std::int32_t>& going)
{
    lblTabelDesc->setCaption(QString::fromLatin1(pass.description));
    Recordset child = dbCVLRGT.openRecordset(QString::fromLatin1(pass.child));
    Recordset parent = dbCVLRGT.openRecordset(QString::fromLatin1(pass.parent));
    if (child.recordCount() == 0) return true;
    parent.setIndex(QString::fromLatin1(pass.parentIndex));
    child.setIndex(QString::fromLatin1(pass.childIndex));
    const bool fix = ckbFIXERRORS->isChecked();
    while (qvInbounds(child)) {
        const std::int32_t tag = tagOf(child, pass.parentTag, pass.longTag);
        parent.seek(QStringLiteral("="), {tagValue(tag, pass.longTag)});
        // Below a row that Fix is to delete, a row is an orphan too.
        if (parent.noMatch() || parentsGoing.contains(tag)) {
            ++intOrphans;
            Finding finding{pass.line(child), QString(), QString()};
            finding.pass = passNo;
            finding.parentTag = tag;
            finding.belowDeleted = !parent.noMatch();
            if (pass.ownTag) finding.ownTag = qvNullCheck(child[QString::fromLatin1(pass.ownTag)]).toInteger();
            if (pass.subcatTag)
                finding.subcategory = qvNullCheck(child[QString::fromLatin1(pass.subcatTag)]).toInteger();
            if (fix && pass.deletable) {
                const QString users = finding.subcategory ? UsersOf(*finding.subcategory) : QString();
                if (!users.isEmpty()) {
                    finding.line += QStringLiteral(" Item Kept: Used by ") + users + QLatin1Char('.');
                } else {
                    finding.table = QString::fromLatin1(pass.child);
                    finding.bookmark = child.bookmark();
                    if (pass.ownTag) going << finding.ownTag;
                }
            }
            // Fix asks before it deletes: its lines wait for the answer.
            if (fix)
                findings_ << finding;
            else
                LogLine(finding.line);
        }
        ++lngExamined;
        lblRecordCounter->setCaption(qvPadLong(lngExamined, 6));
        lblRecordCounter->repaint();
        child.moveNext();
        if (!Yield()) return false;
    }
    return true;
}

bool frmRGTUTILCKTAGS::DeleteFindings()
{
    qsizetype count = 0;
    for (const Finding& f : findings_) count += f.bookmark.isEmpty() ? 0 : 1;
    if (count == 0) return false;
    if (MsgBox(QString::number(count) + QStringLiteral(" Orphaned Items Are Used Nowhere Else.\r\n\r\nDelete Them?"),
               vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Fix Errors")) != vbYes)
        return false;
    // All of them or none, by the rows as they stand once the answer is in.
    const QList<Finding> asFound = findings_;
    const int orphansFound = intOrphans;
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(wksCVLRGT, kFixWords, [this] {
        if (KeepWhatIsUsedNow() == 0) return false;
        for (const Finding& f : findings_) {
            if (f.bookmark.isEmpty()) continue;
            Recordset rs = dbCVLRGT.openRecordset(f.table);
            rs.setBookmark(f.bookmark);
            rs.remove();
        }
        return true;
    });
    // What was read inside a write that did not land is not what the log tells.
    if (outcome == rt::core::WriteOutcome::Refused || outcome == rt::core::WriteOutcome::Failed) {
        findings_ = asFound;
        intOrphans = orphansFound;
    }
    return outcome == rt::core::WriteOutcome::Done;
}

QSet<std::int32_t> frmRGTUTILCKTAGS::Going(int passNo) const
{
    QSet<std::int32_t> tags;
    for (const Finding& f : findings_)
        if (f.pass == passNo && !f.bookmark.isEmpty()) tags << f.ownTag;
    return tags;
}

QList<frmRGTUTILCKTAGS::Finding>::iterator frmRGTUTILCKTAGS::Drop(QList<Finding>::iterator f)
{
    --intOrphans;
    return findings_.erase(f);
}

qsizetype frmRGTUTILCKTAGS::KeepWhatIsUsedNow()
{
    // The reads of the transaction hold the file's read lock until its end: no other user can
    // commit a change between these reads and the deletions.
    CountSubcategoryUsers();
    const std::span<const Pass> passes = Passes();
    QHash<std::int16_t, QString> users;
    const auto keep = [](Finding& f, const QString& by) {
        f.line += QStringLiteral(" Item Kept: Used by ") + by + QLatin1Char('.');
        f.bookmark.clear();
    };
    // Each planned row as it stands: gone, no orphan any more, used now, or still to go. A pass's
    // findings follow those of the pass above, whose rows still to go are known by then.
    std::vector<QSet<std::int32_t>> going(passes.size()), gone(passes.size());
    for (auto f = findings_.begin(); f != findings_.end();) {
        if (f->bookmark.isEmpty()) {
            ++f;
            continue;
        }
        const Pass& pass = passes[f->pass];
        Recordset child = dbCVLRGT.openRecordset(f->table);
        if (!rt::core::standOnRow(child, f->bookmark)) {
            // Another user deleted it: nothing is left to fix.
            gone[f->pass] << f->ownTag;
            f = Drop(f);
            continue;
        }
        f->parentTag = tagOf(child, pass.parentTag, pass.longTag);
        if (pass.ownTag) f->ownTag = tagOf(child, pass.ownTag, false);
        if (pass.subcatTag) f->subcategory = std::int16_t(tagOf(child, pass.subcatTag, false));
        Recordset parent = dbCVLRGT.openRecordset(QString::fromLatin1(pass.parent));
        parent.setIndex(QString::fromLatin1(pass.parentIndex));
        parent.seek(QStringLiteral("="), {tagValue(f->parentTag, pass.longTag)});
        f->belowDeleted = !parent.noMatch();
        if (f->belowDeleted && (f->pass == 0 || !going[f->pass - 1].contains(f->parentTag))) {
            // Its parent is stored and stays: the row is no orphan.
            f = Drop(f);
            continue;
        }
        QString by;
        if (f->subcategory) {
            auto u = users.find(*f->subcategory);
            if (u == users.end()) u = users.insert(*f->subcategory, UsersOf(*f->subcategory));
            by = *u;
        }
        if (!by.isEmpty())
            keep(*f, by);
        else if (pass.ownTag)
            going[f->pass] << f->ownTag;
        ++f;
    }
    // A row to go with rows below it that are not to go with it (added meanwhile, or kept) stays,
    // and so does the row above it: none is left naming a deleted one. From the lowest parents up.
    for (int p = int(passes.size()) - 2; p >= 0; --p) {
        if (!passes[p].ownTag) continue;
        const Pass& below = passes[p + 1];
        QHash<std::int32_t, std::int64_t> goingBelow;
        for (const Finding& g : findings_)
            if (g.pass == p + 1 && !g.bookmark.isEmpty()) ++goingBelow[g.parentTag];
        Recordset rows = dbCVLRGT.openRecordset(QString::fromLatin1(below.child));
        const rt::db::Field parentTag = rows[QString::fromLatin1(below.parentTag)];
        for (Finding& f : findings_) {
            if (f.pass != p || f.bookmark.isEmpty()) continue;
            const std::int64_t staying =
                qvCountRows(rows, QString::fromLatin1(below.byParent), {{tagValue(f.ownTag, below.longTag), parentTag}},
                            true) -
                goingBelow.value(f.ownTag);
            if (staying > 0) keep(f, QString::number(staying) + QLatin1Char(' ') + QLatin1String(passes[p].below));
        }
    }
    // A finding below a row that stays is no orphan after all, and neither are the rows below it.
    for (int p = 1; p < int(passes.size()); ++p) {
        if (!passes[p - 1].ownTag) continue;
        const QSet<std::int32_t> above = Going(p - 1);
        for (auto f = findings_.begin(); f != findings_.end();)
            f = f->pass == p && f->belowDeleted && !above.contains(f->parentTag) && !gone[p - 1].contains(f->parentTag)
                    ? Drop(f)
                    : std::next(f);
    }
    qsizetype toDelete = 0;
    for (const Finding& f : findings_) toDelete += f.bookmark.isEmpty() ? 0 : 1;
    return toDelete;
}

void frmRGTUTILCKTAGS::RunCheck()
{
    intOrphans = 0;
    lngExamined = 0;
    findings_.clear();
    lblRecordCounter->setVisible(true);
    const std::span<const Pass> passes = Passes();
    if (ckbFIXERRORS->isChecked()) CountSubcategoryUsers();
    bool completed = true;
    QSet<std::int32_t> going;
    for (int p = 0; p < int(passes.size()); ++p) {
        QSet<std::int32_t> next;
        if (!CheckPass(passes[p], p, going, next)) {
            completed = false;
            break;
        }
        going = next;
    }
    // A stopped run deletes nothing.
    const bool deleted = completed && DeleteFindings();
    for (const Finding& f : findings_)
        LogLine(f.line + (deleted && !f.bookmark.isEmpty() ? QStringLiteral(" Item Deleted.") : QString()));
    findings_.clear();
    QString result;
    if (completed) {
        lblTabelDesc->setCaption(QStringLiteral("Finished"));
        lblRecordCounter->setCaption(QStringLiteral(" "));
        result = intOrphans > 0 ? QString::number(intOrphans) + QStringLiteral(" Errors Were Found.")
                                : QStringLiteral("No Orphaned Tag Numbers Were Found.");
    } else {
        MsgBox(QStringLiteral("Process has been interrupted. \r\nNot all Tag Numbers Have been Checked."),
               vbOKOnly | vbCritical, QStringLiteral("Process Incomplete"));
        result = QStringLiteral("Process Interrupted.");
    }
    LogLine(result);
    // The system's general date-and-time text of the program's clock.
    LogLine(rt::ui::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
}
