/*
 * Prints usage item by item over a range of equipment rows held as two bookmarks into rsEQUIPMENT.
 * Report_Load sets the range to the first and last row in EQNO order, cmdRange_Click may replace
 * it through the picker, and RunPeriod walks from one bookmark to the other. The base class
 * supplies the usage lines, the headings and the page breaks. The bookmarks are the state that
 * selection and run share, while the recordset's position is set anew by whichever method needs
 * it.
 */
#include "reports/usage/frmRGTIER2.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "equipment/frmRGTEQSEL.h"
#include "platform/ui/controls.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

namespace {
const QString kIER2Title = QStringLiteral("Equipment Usage Input Edit Report by Equipment Number");
}

frmRGTIER2::frmRGTIER2(QWidget* parent)
    : InputEditWindow(QStringLiteral("frmRGTIER2"), kIER2Title, parent)
{
    // The window caption differs from kIER2Title, which goes to the base class and is printed at
    // the top of the pages.
    setCaption(QStringLiteral("Input Edit Report by Company/Job Number/Range of Equipment Items"));
    setClientSize(9480, 7245);
    addSelector({240, 105, 8955, 1200});
    addLabel(QStringLiteral("lblBEmp"), {240, 1410, 1650, 255}, QStringLiteral("Beginning Equip. Item:"));
    lblBEQNO = addLabel(QStringLiteral("lblBEQNO"), {1950, 1410, 1500, 255});
    lblBRNAME = addLabel(QStringLiteral("lblBRNAME"), {3540, 1410, 4095, 255});
    addLabel(QStringLiteral("lblEEmp"), {240, 1740, 1650, 255}, QStringLiteral("Ending Equip. Item:"));
    lblEEQNO = addLabel(QStringLiteral("lblEEQNO"), {1950, 1740, 1500, 255});
    lblERNAME = addLabel(QStringLiteral("lblERNAME"), {3540, 1740, 4095, 255});
    addReportControls({240, 2100, 8985, 4485}, {255, 6690, 4230, 255}, {7380, 6700, 915, 375}, {8400, 6700, 810, 375});
    cmdRange = addButton(QStringLiteral("cmdRange"), {5220, 6700, 2055, 375}, QStringLiteral("Select Equipment &Range"));
    connect(cmdRange, &QPushButton::clicked, this, [this] { cmdRange_Click(); });
    setTabOrder({bwCoJobSinglePE1, cmdRange, cmdBegin, CmdExit});
}

// The range starts as the whole table.
void frmRGTIER2::Report_Load()
{
    InputEditWindow::Report_Load();
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    // With an empty table both bookmarks keep their initial " ", which RunPeriod takes as no
    // range.
    if (rsEQUIPMENT.eof() && rsEQUIPMENT.bof()) return;
    rsEQUIPMENT.moveFirst();
    strBeginBookmark = rsEQUIPMENT.bookmark();
    rsEQUIPMENT.moveLast();
    strEndBookmark = rsEQUIPMENT.bookmark();
    showItem(strBeginBookmark, lblBEQNO, lblBRNAME);
    showItem(strEndBookmark, lblEEQNO, lblERNAME);
}

// Moves rsEQUIPMENT to the bookmarked row and leaves it there, so a caller must not count on the
// position it had before. A failing bookmark raises rt::db::Error, which cmdRange_Click catches.
void frmRGTIER2::showItem(const QString& bookmark, Label* number, Label* name)
{
    rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
    rsEQUIPMENT.setBookmark(bookmark);
    number->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
    name->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
}

void frmRGTIER2::cmdRange_Click()
{
    frmRGTEQSEL picker;
    picker.strDATAPATH = strDATAPATH;
    // The picker starts from the current range and hands its choice back in the same two members.
    picker.strBeginBookmark = strBeginBookmark;
    picker.strEndBookmark = strEndBookmark;
    picker.showModal();
    // A blank beginning means there is no new range, and the present one stays.
    if (qvIsBlank(picker.strBeginBookmark)) return;
    try {
        showItem(picker.strBeginBookmark, lblBEQNO, lblBRNAME);
        showItem(picker.strEndBookmark, lblEEQNO, lblERNAME);
        // The bookmarks are taken over after both items could be read. A database error on either
        // one skips these lines, and the run still uses the earlier range.
        strBeginBookmark = picker.strBeginBookmark;
        strEndBookmark = picker.strEndBookmark;
    } catch (const rt::db::Error& e) {
        qvShowError(name() + QStringLiteral(": cmdRange_Click()"), QString::number(e.number), e.description);
    }
}

// The range is chosen before the run only.
void frmRGTIER2::Report_AfterResize() { cmdRange->hide(); }

// The equipment number is left out here, which is why RunPeriod passes an empty string for it to
// startItem.
QString frmRGTIER2::itemLine(std::int32_t tag, const QString&, const QString& name) const
{
    return QStringLiteral("Description: ") + name.trimmed() + QStringLiteral("   Tag Number: ") +
           qvFormatNumber(Value::longValue(tag), QStringLiteral("#####")).trimmed();
}

bool frmRGTIER2::RunPeriod()
{
    cmdRange->hide();
    startPages();
    float reportTotal = 0;
    if (qvIsNotBlank(strBeginBookmark)) {
        // Index and position are set again because showItem moves the same recordset. The end test
        // below also needs the EQNO order in which the walk proceeds.
        rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
        rsEQUIPMENT.setBookmark(strBeginBookmark);
        while (!rsEQUIPMENT.eof()) {
            const std::int32_t tag = qvNullCheck(rsEQUIPMENT[QStringLiteral("EQTAG")]).toLong();
            startItem(tag, QString(), qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
            float itemTotal = 0;
            if (printItemLines(tag, itemTotal)) {
                // A stopped item leaves its total out.
                if (!bolContinue) break;
                printTotal(QStringLiteral("Equipment Total: "), itemTotal, ItemTotalRow);
                reportTotal += itemTotal;
            }
            // Compared after the item is printed and before moving on, so the end row belongs to
            // the range. If both bookmarks name the same row, exactly that one item is handled.
            // The test stands outside the block above because the end item may have no usage
            // lines.
            if (rsEQUIPMENT.bookmark() == strEndBookmark) break;
            rsEQUIPMENT.moveNext();
            if (!nextRow()) break;
        }
    }
    // The report total stays below the last rows unless the page is nearly full; a report without
    // lines still has its heading above it.
    if (table().y >= kBodyLimit - 300 || table().pagesBegun() == 0) newPageWithoutItem();
    printTotalHere(QStringLiteral("Report Total: "), reportTotal, 0);
    // After a stop the report total covers the items finished before it, and the false result
    // tells the caller that the run was cut short.
    return bolContinue;
}
