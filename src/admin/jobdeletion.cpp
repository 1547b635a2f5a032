/*
 * Deletes one job with the rows that hang on it from the main, materials and equipment databases,
 * and returns a list of what was deleted. The work is done by DeleteRows, which scans an index
 * from the job's key and can call back for each row before removing it; the callbacks start
 * further scans by the row's tag, so children go before their parent. Counts of nested tables add
 * up in members that the outermost method clears and then reports. The job's own row goes last,
 * and an error passes through to the caller.
 */
#include "admin/jobdeletion.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/error.h"
#include "platform/db/indextext.h"

using rt::db::Database;
using rt::db::Field;
using rt::db::Recordset;
using rt::db::Value;

namespace rt::admin {

namespace {

const QString kCONO = QStringLiteral("CONO");
const QString kJOBNO = QStringLiteral("JOBNO");

// Whether the key and the field's value fall together in the index's order.
bool indexEquals(const Value& key, const Value& field)
{
    // Texts are compared by the index's own rule, which may place together texts that keyEquals
    // tells apart. For other values both tests in DeleteRows are the same.
    if (key.isText() && field.isText()) return rt::db::indexTextEquals(key.toString(), field.toString());
    return rt::db::keyEquals(key, field);
}

Recordset open(const Database& db, const QString& table) { return db.openRecordset(table); }

}   // namespace

// The main database must be open. The recordsets of the other two are opened only when their
// database is, and deleteJob uses the same flags to leave their steps out.
JobDeletion::JobDeletion(const Database& main, const Database& materials, const Database& equipment)
{
    rsJOBLIST = open(main, QStringLiteral("JOBLIST"));
    rsTCLIST = open(main, QStringLiteral("TCLIST"));
    rsCCALIST = open(main, QStringLiteral("CCALIST"));
    rsCCBLIST = open(main, QStringLiteral("CCBLIST"));
    rsCCCLIST = open(main, QStringLiteral("CCCLIST"));
    rsPCLIST = open(main, QStringLiteral("PCLIST"));
    rsCCLIST = open(main, QStringLiteral("CCLIST"));
    rsCCRATES = open(main, QStringLiteral("CCRATES"));
    rsCCUNION = open(main, QStringLiteral("CCUNION"));
    rsEXTCOSTCATS = open(main, QStringLiteral("EXTCOSTCATS"));
    rsEXTCOSTRATES = open(main, QStringLiteral("EXTCOSTRATES"));
    rsEXTCOSTITEMS = open(main, QStringLiteral("EXTCOSTITEMS"));
    rsUALIST = open(main, QStringLiteral("UALIST"));
    materials_ = materials.isOpen();
    if (materials_) {
        rsREQLIST = open(materials, QStringLiteral("REQLIST"));
        rsPOLIST = open(materials, QStringLiteral("POLIST"));
        rsRQILIST = open(materials, QStringLiteral("RQILIST"));
        rsISSUED = open(materials, QStringLiteral("ISSUED"));
        rsINVCODES = open(materials, QStringLiteral("INVCODES"));
        rsPAYMENTS = open(materials, QStringLiteral("PAYMENTS"));
        rsRECEIVED = open(materials, QStringLiteral("RECEIVED"));
        rsJOBDEFAULTS = open(materials, QStringLiteral("JOB_NO_DEFAULTS"));
    }
    equipment_ = equipment.isOpen();
    if (equipment_) {
        rsETLIST = open(equipment, QStringLiteral("ETLIST"));
        rsCATCODES = open(equipment, QStringLiteral("CATCODES"));
        rsSUBCATS = open(equipment, QStringLiteral("SUBCATS"));
        rsSCRATES = open(equipment, QStringLiteral("SCRATES"));
        rsSCRDETAIL = open(equipment, QStringLiteral("SCRDETAIL"));
        rsFUELTYPES = open(equipment, QStringLiteral("FUELTYPES"));
    }
}

QString JobDeletion::progressText(const QString& label, std::int32_t count)
{
    // The count is padded to 8 places, so the text does not change its length as the count grows.
    return label + qvPadLong(count, 8) + QStringLiteral(" Records Deleted.");
}

QList<JobDeletion::Key> JobDeletion::jobKeys() const
{
    // The order matters: the seek matches these keys with the leading fields of the index, so an
    // index used with them must begin with CONO and then JOBNO.
    return {{Value::integer(cono_), kCONO}, {Value(jobNo_), kJOBNO}};
}

// ---- the scan ----------------------------------------------------------------------------------

void JobDeletion::DeleteRows(Recordset& rs, const QString& index, const QList<Key>& keys, std::int32_t& count,
                             const QString& label, const std::function<void()>& children)
{
    // A missing index is thrown here rather than read as a table without the job's rows.
    cvlUseIndex(rs, index);
    // Two lists in step, the value sought and the field it is compared with. The fields are
    // fetched once, before the scan, and read the current row on each pass.
    QList<Value> values;
    QList<Field> fields;
    for (const Key& k : keys) {
        values << k.value;
        fields << rs[k.field];
    }
    // Finds the first row at or after the key. An index may have more fields than there are keys;
    // the scan then takes in the rows that share those leading fields.
    rs.seek(QStringLiteral(">="), values);
    if (rs.noMatch()) return;
    // The index keeps the job's rows together, so the scan ends at the first row outside the key.
    // Sought with 1 and "100", rows (1, "100"), (1, "100") and (1, "101") give two deletions, and
    // the third row stops the loop.
    while (!rs.eof()) {
        // Two separate questions: within says whether the row still belongs to the key in index
        // order, exact whether its values really equal the key.
        bool within = true;
        bool exact = true;
        for (qsizetype i = 0; i < keys.size() && within; ++i) {
            const Value v = qvNullValue(fields[i]);
            within = indexEquals(values[i], v);
            exact = exact && rt::db::keyEquals(values[i], v);
        }
        if (!within) break;
        // A row that is within but not exact belongs to another key that the index sorts with this
        // one. It is kept and passed over rather than ending the scan, as exact rows may still
        // follow it.
        if (exact) {
            // Runs while the row is still there, because the callback reads its tag from it. The
            // callback must work on other recordsets: moving this one would make remove() take the
            // wrong row.
            if (children) children();
            rs.remove();
            ++count;
            // Nested scans pass no label, so progress is told for the outer table only.
            if (!label.isEmpty() && progress_) progress_(progressText(label, count));
        }
        // Needed after a removal as well: remove() does not itself step to the next row.
        rs.moveNext();
    }
}

// ---- the job ----------------------------------------------------------------------------------

QList<DeletionLine> JobDeletion::deleteJob(std::int16_t cono, const QString& jobNo,
                                           const std::array<QString, 3>& groupNames)
{
    // Kept in members because jobKeys() builds the key of each scan by job from them.
    cono_ = cono;
    jobNo_ = jobNo;
    // Lets the same object delete another job without carrying over the earlier lines.
    lines_.clear();
    DeleteTimeCards();
    DeleteCostCodes(groupNames);
    DeletePositionCodes();
    DeleteUnionAgreements();
    DeleteExternalCosts();
    // A database that is not open is no error: the list gets a line saying so, with a count of 0,
    // and the rest of the job is still deleted.
    if (materials_) {
        DeleteRequisitions();
        DeletePurchaseOrders();
        DeleteJobDefaults();
        DeleteInvoiceCodes();
    } else {
        line(QStringLiteral("Cannot Find Material Database"), 0);
    }
    if (equipment_) {
        DeleteUsageLines();
        DeleteCategories();
        DeleteFuelTypes();
    } else {
        line(QStringLiteral("Cannot Find Equipment Database"), 0);
    }
    // Last, so that the job's row is still in place until its dependent rows are gone.
    DeleteJobRow();
    return lines_;
}

void JobDeletion::DeleteJobRow()
{
    std::int32_t count = 0;
    DeleteRows(rsJOBLIST, QStringLiteral("JOBLIST"), jobKeys(), count);
    // Exactly one row is expected. A count of 0 means that the job does not exist; the throw then
    // comes after the other tables have been scanned, and no list is returned.
    if (count != 1)
        throw rt::db::Error(rt::db::errc::NoCurrentRecord,
                            QStringLiteral("Cannot Find Job Number: ") + jobNo_.trimmed());
    line(QStringLiteral("Job Numbers"), count);
}

// ---- the master database ----------------------------------------------------------------------

void JobDeletion::DeleteTimeCards()
{
    std::int32_t count = 0;
    // The index is not named after the table here; it is the one that starts with the job's key.
    DeleteRows(rsTCLIST, QStringLiteral("TCCOJOB"), jobKeys(), count, QStringLiteral("Time Card Items "));
    line(QStringLiteral("Time Card Items"), count);
}

void JobDeletion::DeleteCostCodes(const std::array<QString, 3>& groupNames)
{
    // Tables, indexes and group names go by the same position, so the three lists must keep one
    // order. The names serve only the texts.
    const std::array<Recordset*, 3> tables{&rsCCALIST, &rsCCBLIST, &rsCCCLIST};
    const std::array<QString, 3> indexes{QStringLiteral("CCALIST"), QStringLiteral("CCBLIST"),
                                         QStringLiteral("CCCLIST")};
    for (int g = 0; g < 3; ++g) {
        std::int32_t count = 0;
        DeleteRows(*tables[g], indexes[g], jobKeys(), count, groupNames[g] + QLatin1Char(' '));
        line(QStringLiteral("Cost Code: ") + groupNames[g], count);
    }
}

void JobDeletion::DeletePositionCodes()
{
    std::int32_t positions = 0;
    // Cleared once for the job and not for each position, because the nested scans add to them:
    // three position codes with two class codes each leave classCodes_ at 6.
    classCodes_ = payRates_ = benefits_ = 0;
    // Stays tied to the recordset, so the callback below reads the tag of the row that the scan
    // stands on.
    const Field pcTag = rsPCLIST[QStringLiteral("PCTAG")];
    DeleteRows(rsPCLIST, QStringLiteral("PCLIST"), jobKeys(), positions, QStringLiteral("Position Codes "),
               [&] { DeleteClassCodes(qvNullValue(pcTag).toInteger()); });
    line(QStringLiteral("Position Codes"), positions);
    line(QStringLiteral("Class Codes"), classCodes_);
    line(QStringLiteral("Class Codes Rates by Date"), payRates_);
    line(QStringLiteral("Class Code Benefits by Date"), benefits_);
}

void JobDeletion::DeleteClassCodes(std::int16_t pcTag)
{
    const Field ccTag = rsCCLIST[QStringLiteral("CCTAG")];
    // One call handles the class codes of one position. It adds to classCodes_ by reference, so
    // the total runs on from one position to the next.
    DeleteRows(rsCCLIST, QStringLiteral("CCLIST"), {{Value::integer(pcTag), QStringLiteral("PCTAG")}}, classCodes_,
               QString(), [&] {
                   // Read once from the class code still in place and used for both of its child
                   // tables.
                   const Value tag = Value::integer(qvNullValue(ccTag).toInteger());
                   DeleteRows(rsCCRATES, QStringLiteral("CCRATES"), {{tag, QStringLiteral("CCTAG")}}, payRates_);
                   DeleteRows(rsCCUNION, QStringLiteral("CCUNION"), {{tag, QStringLiteral("CCTAG")}}, benefits_);
               });
}

void JobDeletion::DeleteUnionAgreements()
{
    // Left behind, the agreements would pass to a later job of the same number through its clone.
    std::int32_t count = 0;
    DeleteRows(rsUALIST, QStringLiteral("UALIST"), jobKeys(), count, QStringLiteral("Union Agreements "));
    line(QStringLiteral("Union Agreements"), count);
}

void JobDeletion::DeleteExternalCosts()
{
    std::int32_t categories = 0, rates = 0, items = 0;
    const Field eccTag = rsEXTCOSTCATS[QStringLiteral("ECCTAG")];
    DeleteRows(rsEXTCOSTCATS, QStringLiteral("EXTCOSTCATS"), jobKeys(), categories,
               QStringLiteral("External Cost Categories"), [&] {
                   // This tag is taken as a long, while the class code and position tags are
                   // 16-bit integers.
                   const Value tag = Value::longValue(qvNullValue(eccTag).toLong());
                   DeleteRows(rsEXTCOSTRATES, QStringLiteral("EXTCOSTRATES"), {{tag, QStringLiteral("ECCTAG")}},
                              rates);
               });
    // The items are found by the job and not by category, so they have a scan of their own after
    // the categories.
    DeleteRows(rsEXTCOSTITEMS, QStringLiteral("EXTCOSTITEMSCOJOB"), jobKeys(), items,
               QStringLiteral("External Cost Items "));
    line(QStringLiteral("External Cost Categories"), categories);
    line(QStringLiteral("External Cost Rates"), rates);
    line(QStringLiteral("External Cost Items"), items);
}

// ---- the materials database -------------------------------------------------------------------

void JobDeletion::DeleteRequisitions()
{
    // Purchase orders use the same five counters, so they are cleared here and reported before
    // DeletePurchaseOrders runs.
    parents_ = items_ = payments_ = receipts_ = issues_ = 0;
    const Field reqTag = rsREQLIST[QStringLiteral("REQTAG")];
    // The flag true makes the items be sought by REQTAG; the purchase orders pass false for POTAG.
    DeleteRows(rsREQLIST, QStringLiteral("REQLIST"), jobKeys(), parents_, QStringLiteral("Requisitions "),
               [&] { DeleteReqPOItems(true, qvNullValue(reqTag).toLong()); });
    line(QStringLiteral("Requisitions"), parents_);
    line(QStringLiteral("Requisition Items"), items_);
    line(QStringLiteral("Payment Detail"), payments_);
    line(QStringLiteral("Received Detail"), receipts_);
    line(QStringLiteral("Issued Detail"), issues_);
}

void JobDeletion::DeletePurchaseOrders()
{
    parents_ = items_ = payments_ = receipts_ = issues_ = 0;
    const Field poTag = rsPOLIST[QStringLiteral("POTAG")];
    // Runs after the requisitions, so an item that carried both tags has already gone with its
    // requisition. An order with five items, two of them on requisitions of this job, adds 3 to
    // the PO items.
    DeleteRows(rsPOLIST, QStringLiteral("POLIST"), jobKeys(), parents_, QStringLiteral("Purchase Orders "),
               [&] { DeleteReqPOItems(false, qvNullValue(poTag).toLong()); });
    line(QStringLiteral("Purchase Orders"), parents_);
    line(QStringLiteral("PO Items"), items_);
    line(QStringLiteral("Payment Detail"), payments_);
    line(QStringLiteral("Received Detail"), receipts_);
    line(QStringLiteral("Issued Detail"), issues_);
}

// Serves both kinds of parent, since their items share one table; only the index and the key field
// differ. The index and the field must be changed together, as the seek value is matched with the
// index and the rows with the field.
void JobDeletion::DeleteReqPOItems(bool requisition, std::int32_t parentTag)
{
    const Field rqiTag = rsRQILIST[QStringLiteral("RQITAG")];
    const QString index = requisition ? QStringLiteral("RQIREQLINENO") : QStringLiteral("RQIPOITEMNO");
    const QString keyField = requisition ? QStringLiteral("REQTAG") : QStringLiteral("POTAG");
    // A detail table without rows is not sought at all, so its index is never asked for.
    const bool payments = rsPAYMENTS.recordCount() > 0;
    const bool receipts = rsRECEIVED.recordCount() > 0;
    const bool issues = rsISSUED.recordCount() > 0;
    DeleteRows(rsRQILIST, index, {{Value::longValue(parentTag), keyField}}, items_, QString(), [&] {
        const Value tag = Value::longValue(qvNullValue(rqiTag).toLong());
        // One key for all three detail tables, each scanned through its own index on RQITAG,
        // before the item itself is removed.
        const QList<Key> item{{tag, QStringLiteral("RQITAG")}};
        if (payments) DeleteRows(rsPAYMENTS, QStringLiteral("PAYRQI"), item, payments_);
        if (receipts) DeleteRows(rsRECEIVED, QStringLiteral("RECRQI"), item, receipts_);
        if (issues) DeleteRows(rsISSUED, QStringLiteral("ISSUEDRQI"), item, issues_);
    });
}

void JobDeletion::DeleteJobDefaults()
{
    std::int32_t count = 0;
    DeleteRows(rsJOBDEFAULTS, QStringLiteral("JOB_NO_DEFAULTS"), jobKeys(), count,
               QStringLiteral("Job Number Defaults "));
    line(QStringLiteral("Job Number Defaults"), count);
}

void JobDeletion::DeleteInvoiceCodes()
{
    std::int32_t count = 0;
    DeleteRows(rsINVCODES, QStringLiteral("INVCODES"), jobKeys(), count, QStringLiteral("Invoice Codes "));
    line(QStringLiteral("Invoice Codes"), count);
}

// ---- the equipment database -------------------------------------------------------------------

void JobDeletion::DeleteUsageLines()
{
    std::int32_t count = 0;
    // Only the job's key is given, so all the job's rows under this index are taken, whatever
    // follows the key in it.
    DeleteRows(rsETLIST, QStringLiteral("ETINV"), jobKeys(), count, QStringLiteral("Equipment Usage Items "));
    line(QStringLiteral("Equipment Usage Items"), count);
}

void JobDeletion::DeleteCategories()
{
    std::int32_t categories = 0;
    // These three add up over all the categories of the job, so they are cleared here and not in
    // the nested methods.
    subcats_ = rates_ = datedRates_ = 0;
    const Field catTag = rsCATCODES[QStringLiteral("CATTAG")];
    // Starts a chain of four tables: CATTAG leads to the subcategories, SCTAG to their rates and
    // SCDTAG to the rates by date. Each level is removed only after the ones below it.
    DeleteRows(rsCATCODES, QStringLiteral("CATCODES"), jobKeys(), categories, QStringLiteral("Eq. Category Codes "),
               [&] { DeleteSubcategories(qvNullValue(catTag).toInteger()); });
    line(QStringLiteral("Equipment Category Codes"), categories);
    line(QStringLiteral("Equipment Subcategory Codes"), subcats_);
    line(QStringLiteral("Equipment Subcategory Rates"), rates_);
    line(QStringLiteral("Subcategory Rates by Date"), datedRates_);
}

void JobDeletion::DeleteSubcategories(std::int16_t catTag)
{
    const Field scTag = rsSUBCATS[QStringLiteral("SCTAG")];
    // The subcategory's tag is read in the callback, before its row is removed; afterwards nothing
    // would lead to its rates.
    DeleteRows(rsSUBCATS, QStringLiteral("SUBCAT"), {{Value::integer(catTag), QStringLiteral("CATTAG")}}, subcats_,
               QString(), [&] { DeleteSubcategoryRates(qvNullValue(scTag).toInteger()); });
}

void JobDeletion::DeleteSubcategoryRates(std::int16_t scTag)
{
    const Field scdTag = rsSCRATES[QStringLiteral("SCDTAG")];
    // A rate with three dated rows first adds 3 to datedRates_ and then 1 to rates_.
    DeleteRows(rsSCRATES, QStringLiteral("SCRATES"), {{Value::integer(scTag), QStringLiteral("SCTAG")}}, rates_,
               QString(), [&] {
                   DeleteRows(rsSCRDETAIL, QStringLiteral("SCRDETAIL"),
                              {{Value::integer(qvNullValue(scdTag).toInteger()), QStringLiteral("SCDTAG")}},
                              datedRates_);
               });
}

void JobDeletion::DeleteFuelTypes()
{
    std::int32_t count = 0;
    DeleteRows(rsFUELTYPES, QStringLiteral("FUELTYPES"), jobKeys(), count, QStringLiteral("Fuel Types "));
    line(QStringLiteral("Fuel Types"), count);
}

}   // namespace rt::admin
