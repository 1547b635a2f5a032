#pragma once
// The removal of one job's rows from the job site's databases: the master database "MAIN.mdb",
// the materials database "CVLBNW.mdb" and the equipment database "CVLRGT.mdb", table by table,
// every child row before its parent, the job's own JOBLIST row last.
//
// Contract:
// - The three databases are open in one workspace; the caller runs deleteJob inside one
//   transaction of it, so that a job is deleted whole or not at all. Nothing here shows a box or
//   yields to the window system (both are refused inside a transaction).
// - Every table is walked by one scan (DeleteRows): a seek on the leading keys of an index, then
//   a walk while the row's keys match as the index compares them (letter case and trailing
//   blanks ignored). Rows whose keys equal the job's exactly are deleted; rows that the index
//   files among them but that differ in case or trailing blanks are passed over and stay.
// - Engine failures, a missing index among them, are thrown as rt::db::Error; the caller rolls
//   the job back.
// - The results are the report's lines in their order: a caption and the count of rows deleted.

#include "platform/db/engine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace rt::admin {

struct DeletionLine {
    QString caption;
    std::int32_t count = 0;
};

class JobDeletion {
public:
    // `main` must be open; `materials` and `equipment` may be default-made (the database is absent).
    JobDeletion(const rt::db::Database& main, const rt::db::Database& materials, const rt::db::Database& equipment);

    // Called after every row a top-level scan deletes, with its progress text
    // ("Time Card Items " + the count in 8 + " Records Deleted.").
    void setProgress(std::function<void(const QString&)> progress) { progress_ = std::move(progress); }

    // Deletes every row of the company and job in the order of the run and answers the results
    // lines, "Job Numbers" (the JOBLIST row, which must exist) last with a count of 1. The group
    // names caption the three cost-code lines.
    QList<DeletionLine> deleteJob(std::int16_t cono, const QString& jobNo, const std::array<QString, 3>& groupNames);

    bool hasMaterials() const { return materials_; }
    bool hasEquipment() const { return equipment_; }

    // The progress text of a count: `label`, the count right-justified in 8, " Records Deleted.".
    static QString progressText(const QString& label, std::int32_t count);

private:
    struct Key {
        rt::db::Value value;
        QString field;
    };
    // The one scan. Deletes the rows of `rs` whose `keys` equal exactly, through `index`; for each
    // row `children` runs first (the recordset still on the row). Adds to `count`; a non-empty
    // `label` reports progress after each row.
    void DeleteRows(rt::db::Recordset& rs, const QString& index, const QList<Key>& keys, std::int32_t& count,
                    const QString& label = QString(), const std::function<void()>& children = {});

    // The master database.
    void DeleteTimeCards();
    void DeleteCostCodes(const std::array<QString, 3>& groupNames);
    void DeletePositionCodes();
    void DeleteClassCodes(std::int16_t pcTag);
    void DeleteUnionAgreements();
    void DeleteExternalCosts();
    // The materials database.
    void DeleteRequisitions();
    void DeletePurchaseOrders();
    void DeleteReqPOItems(bool requisition, std::int32_t parentTag);
    void DeleteJobDefaults();
    void DeleteInvoiceCodes();
    // The equipment database.
    void DeleteUsageLines();
    void DeleteCategories();
    void DeleteSubcategories(std::int16_t catTag);
    void DeleteSubcategoryRates(std::int16_t scTag);
    void DeleteFuelTypes();
    // The job's own row.
    void DeleteJobRow();

    void line(const QString& caption, std::int32_t count) { lines_.append({caption, count}); }
    QList<Key> jobKeys() const;

    std::function<void(const QString&)> progress_;
    bool materials_ = false;
    bool equipment_ = false;

    std::int16_t cono_ = 0;
    QString jobNo_;
    QList<DeletionLine> lines_;

    rt::db::Recordset rsJOBLIST, rsTCLIST, rsCCALIST, rsCCBLIST, rsCCCLIST, rsPCLIST, rsCCLIST, rsCCRATES,
        rsCCUNION, rsUALIST, rsEXTCOSTCATS, rsEXTCOSTRATES, rsEXTCOSTITEMS;
    rt::db::Recordset rsREQLIST, rsPOLIST, rsRQILIST, rsPAYMENTS, rsRECEIVED, rsISSUED, rsJOBDEFAULTS, rsINVCODES;
    rt::db::Recordset rsETLIST, rsCATCODES, rsSUBCATS, rsSCRATES, rsSCRDETAIL, rsFUELTYPES;

    // Counts of the procedure under way.
    std::int32_t parents_ = 0, items_ = 0, payments_ = 0, receipts_ = 0, issues_ = 0;
    std::int32_t classCodes_ = 0, payRates_ = 0, benefits_ = 0;
    std::int32_t subcats_ = 0, rates_ = 0, datedRates_ = 0;
};

}   // namespace rt::admin
