/*
 * Adapts the shared list of uninvoiced documents to repair orders. repairOrderKind() supplies the
 * table, field and control names and the wording, and the overrides supply what depends on the
 * order type: its table, the check before a search and the search key. RepairTypeField holds the
 * accepted type, and its tag of 0 means that there is none.
 */
#include "reports/repairorders/frmRGTROUNINV.h"

#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "platform/ui/seams.h"
#include "repair/frmRGTRO05.h"
#include "repair/frmRGTRO07.h"
#include "reports/repairorders/repairtypefield.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// A free function, since its result goes to the base constructor, when no member of this window
// exists yet.
UninvoicedKind repairOrderKind()
{
    UninvoicedKind k;
    k.caption = QStringLiteral("Print Uninvoiced Repair Orders  by Customer");
    k.docTable = QStringLiteral("RGTROLIST");
    k.tagField = QStringLiteral("RGTROTAG");
    k.numberField = QStringLiteral("RGTRONO");
    k.statusField = QStringLiteral("ROSTATUS");
    k.invoiceField = QStringLiteral("RGTROINVTAG");
    k.buffer = QStringLiteral("RGTROPRINTBUF");
    k.numberCells = QStringLiteral("lblRGTRONO");
    k.numberHeading = QStringLiteral("R/O #");
    k.dateHeading = QStringLiteral(" R/O Date");
    k.statusLabel = QStringLiteral("lblTARGETROSTATUS");
    k.statusCaption = QStringLiteral("Target R/O Status:");
    k.statusTip = QStringLiteral("Change R/O Status");
    k.findCaption = QStringLiteral("&Find Univoiced Repair Orders");
    k.printCaption = QStringLiteral("&Print Repair Orders");
    k.exitName = QStringLiteral("CmdExit");
    k.noneFound = QStringLiteral("Cannot Find Any Uninvoiced Repair Orders Matching Search Settings.");
    k.actionButton = false;
    // Leaves room for the type row that the constructor adds: its box starts at 120 and is 285
    // high, so it ends at 405.
    k.top = 420;
    return k;
}

}   // namespace

frmRGTROUNINV::frmRGTROUNINV() : UninvoicedList(QStringLiteral("frmRGTROUNINV"), repairOrderKind())
{
    addLabel(QStringLiteral("lblHROTYPE"), {270, 150, 1500, 255}, QStringLiteral("Target R/O Type:"));
    type_ = new RepairTypeField(
        *this, addTextBox(QStringLiteral("txtROTYPE"), {1800, 120, 600, 285}, 3),
        addButton(QStringLiteral("cmdROTYPESearch"), {2430, 120, 285, 285}, QStringLiteral("=")),
        addLabel(QStringLiteral("lblROTNAME"), {2800, 135, 4000, 255}),
        [this] { return strDATAPATH; }, [this] { return lookupsOn(); });
    // The type field owns the keys while it has the focus; leaving it accepts or refuses the type.
    setRangeSelector(
        type_->box(),
        [this](bool entering) {
            // Only entering is handled here; leaving has its own callback below, which checks the
            // type.
            if (entering) type_->entered();
        },
        [this] { type_->CheckROTYPE(); });
}

std::int32_t frmRGTROUNINV::typeTag() const { return type_->tag(); }

void frmRGTROUNINV::OpenKindTables(const rt::db::Database& db)
{
    // The table is handed to the type field, which also closes it in CloseKindTables().
    type_->setTable(db.openRecordset(QStringLiteral("ROTYPES")));
}

void frmRGTROUNINV::CloseKindTables()
{
    type_->closeTable();
}

QList<UninvoicedList::StatusOption> frmRGTROUNINV::Statuses()
{
    QList<StatusOption> statuses;
    // The list keeps the chooser's numbering, so a position in it is also an index for
    // statusName() and statusColour().
    for (int i = 0; i < frmRGTRO07::kStatusCount; ++i)
        statuses.append({frmRGTRO07::statusName(i), frmRGTRO07::statusColour(i)});
    return statuses;
}

bool frmRGTROUNINV::ChooseStatus(std::int16_t& index, std::int16_t& useColours)
{
    // Both arguments are references, so the chooser starts from the caller's values and can hand
    // its choice back through them.
    return chooseStatusWith<frmRGTRO07>(index, useColours);
}

void frmRGTROUNINV::OpenPrintWindow()
{
    openRepairOrderPrint(new frmRGTRO05(), strDATAPATH, strUSERPATH, lngDBTAG, QStringLiteral("PRINT BUFFER"),
                         lngMAINHeight, lngMAINWidth);
}

bool frmRGTROUNINV::FindAllowed()
{
    // Stops a search without an accepted type, which would otherwise put the tag 0 into the key
    // built by FindKeys().
    if (type_->tag() != 0) return true;
    MsgBox(QStringLiteral("No Target Repair Order Type Selected."), vbCritical, kCannotContinue);
    return false;
}

KeyList frmRGTROUNINV::FindKeys(Recordset& docs)
{
    // A single pair: the tag wanted and the field of the order that holds it.
    return {{Value::longValue(type_->tag()), docs[QStringLiteral("ROTTAG")]}};
}
