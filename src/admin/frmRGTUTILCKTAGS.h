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
// is deleted; the deletions are one transaction, in which each subcategory's users are counted
// again (another user may have given it to equipment meanwhile): what is used now is kept, its
// line says by whom, and the rows below it are no orphans after all. The lines of such a run are
// written after the answer. Usage lines are only reported.

#include "admin/utilitylog.h"

#include "platform/db/engine.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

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
    // The rows outside the classification that carry the subcategory tag ("3 Equipment, 63 Usage
    // Lines"), empty when none.
    QString UsersOf(std::int16_t scTag);
    void CountSubcategoryUsers();
    // Asks, then deletes every planned row in one transaction, keeping what is used by then
    // (KeepWhatIsUsedNow); true when they were deleted.
    bool DeleteFindings();
    // Inside the deletion's transaction: the subcategories' users counted again; a planned row
    // whose subcategory is used now is kept (its line says by whom), and a finding below a kept
    // row is dropped: it is no orphan. Answers the findings still to delete.
    qsizetype KeepWhatIsUsedNow();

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
