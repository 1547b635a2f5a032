#pragma once
// "Check Database Tag Numbers Utility": finds the rows of "CVLRGT.mdb" whose parent row is missing
// (subcategories without their category, rates without their subcategory, dated rates without
// their rate, usage lines without their equipment) and logs each in ACTIVITYLOG of the user's
// "CVLUSER.mdb". The opener sets the public members and shows it modally.
//
// With "Fix Errors when Possible?" ticked, a classification orphan that nothing else uses is to
// be deleted, and the rows below it count as orphans in the later passes of the same run. A
// subcategory or rate whose subcategory tag equipment, usage lines or usage defaults still carry
// is kept, and its line says who uses it. After a completed run one question asks before anything
// is deleted; the deletions are one write (rt::core::runUtilityWrite), in which the plan is read
// again as the rows stand then: each planned row and its parent (another user may have deleted
// the row, or given it a parent that is stored), each subcategory's users, and the rows below a
// planned row. A row gone or no orphan any more is no finding; what is used now is kept, its line
// says by whom, and the rows below it are no orphans after all; a row with rows below it that are
// not to go with it (another user's new rate) is kept, so that none is left naming a deleted one.
// The lines of such a run are written after the answer. Usage lines are only reported.

#include "admin/utilitylog.h"

#include "platform/db/engine.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class frmRGTUTILCKTAGS : public UtilityLogWindow {
    Q_OBJECT
public:
    frmRGTUTILCKTAGS();

protected:
    void OpenTables() override;
    void CloseTables() override;
    void RunCheck() override;   // CheckTagNumbers, then the result and date lines
    void PrintList() override;

private:
    struct Pass;
    // An orphan found by a Fix run: its line, and the row to delete (empty when it is kept); the
    // pass that found it, the row's own tag (what the next pass's rows name as parent) and its
    // parent's tag, whether it is an orphan only because its parent is to be deleted, and the
    // subcategory whose users keep it.
    struct Finding {
        QString line;
        QString table;
        QString bookmark;
        int pass = 0;
        std::int32_t ownTag = 0;
        std::int32_t parentTag = 0;
        bool belowDeleted = false;
        std::optional<std::int16_t> subcategory;
    };
    // One pass over the child table; a row whose parent tag is in `parentsGoing` (rows Fix is to
    // delete) is an orphan too. The tags of the rows this pass plans to delete go to `going`.
    // False when the run was stopped.
    // `passNo` counts the passes from 0.
    bool CheckPass(const Pass& pass, int passNo, const QSet<std::int32_t>& parentsGoing, QSet<std::int32_t>& going);
    // The passes in their order.
    static std::span<const Pass> Passes();
    // The rows outside the classification that carry the subcategory tag ("3 Equipment, 63 Usage
    // Lines"), empty when none.
    QString UsersOf(std::int16_t scTag);
    void CountSubcategoryUsers();
    // Asks, then deletes every planned row in one write, by the plan as it stands then
    // (KeepWhatIsUsedNow); true when they were deleted. A write that failed leaves the findings
    // as they were found.
    bool DeleteFindings();
    // Inside the deletion's transaction: each planned row read again with its parent, the
    // subcategories' users counted again and the rows below each planned row counted. A row gone
    // or no orphan now is dropped; a planned row whose subcategory is used now, or with rows
    // below it that stay, is kept (its line says by whom), and a finding below a kept row is
    // dropped: it is no orphan. Answers the findings still to delete.
    qsizetype KeepWhatIsUsedNow();
    // The own tags of the findings of pass `passNo` still to be deleted.
    QSet<std::int32_t> Going(int passNo) const;
    // Drops the finding at `f` (it is no orphan, or no row, any more); answers the next.
    QList<Finding>::iterator Drop(QList<Finding>::iterator f);

    rt::ui::CheckBox* ckbFIXERRORS;
    rt::ui::Label* lblInstruct;
    rt::ui::Label* lblTabelDesc;
    rt::ui::Label* lblRecordCounter;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    QList<Finding> findings_;
    QHash<std::int16_t, std::int32_t> equipmentUses_, defaultUses_;
    int intOrphans = 0;
    std::int32_t lngExamined = 0;
};
