#include "maint/workorders.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

#include <QSet>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

QString workOrderName(const QString& number)
{
    return QStringLiteral("Work order ") + number.trimmed();
}

WorkOrderChild::WorkOrderChild(const QString& name, const QString& caption, int width, bool withRemarks)
    : Form(name)
{
    setCaption(caption);
    const int rows = withRemarks ? 6 : 5;
    const int height = 300 + 330 * rows;
    Frame* fra = addFrame(QStringLiteral("fraWORKORDER"), {120, 120, width - 240, height},
                          QStringLiteral("Work Order Information"));
    auto cell = [&](const char* cellName, int row, int left, int w) {
        Label* l = addLabel(QString::fromLatin1(cellName), {left, 300 + 330 * row, w, 285}, QString(), fra);
        l->setBorderStyle(1);
        setBackColor(l, RGB(224, 224, 224));
        return l;
    };
    const char* captions[] = {"Work Order No:", "Equipment No:", "Company Number:", "Job Number:",
                              "Start/Finish Dates:", "Remarks:"};
    for (int r = 0; r < rows; ++r)
        addLabel(QStringLiteral("lblCap%1").arg(r), {120, 330 + 330 * r, 1500, 255},
                 QString::fromLatin1(captions[r]), fra);
    const int value = 1700;
    const int wide = width - 240 - value - 2900 - 240;
    lblRGTWONO = cell("lblRGTWONO", 0, value, 1500);
    lblEQNO = cell("lblEQNO", 1, value, 1500);
    lblEQRNAME = cell("lblEQRNAME", 1, value + 1560, wide + 1340);
    lblCONO = cell("lblCONO", 2, value, 1500);
    lblCONAME = cell("lblCONAME", 2, value + 1560, wide + 1340);
    lblJOBNO = cell("lblJOBNO", 3, value, 1500);
    lblJOBNAME = cell("lblJOBNAME", 3, value + 1560, wide + 1340);
    lblFSTART = cell("lblFSTART", 4, value, 1500);
    lblFSTOP = cell("lblFSTOP", 4, value + 1560, 1500);
    if (withRemarks) lblREMARKS = cell("lblREMARKS", 5, value, wide + 2900);
    frameBottom = 120 + height;
}

void WorkOrderChild::setCaptions(const WorkOrderCaptions& c)
{
    lblRGTWONO->setCaption(c.rgtwono);
    lblEQNO->setCaption(c.eqno);
    lblEQRNAME->setCaption(c.eqrname);
    lblCONO->setCaption(c.cono);
    lblCONAME->setCaption(c.coname);
    lblJOBNO->setCaption(c.jobno);
    lblJOBNAME->setCaption(c.jobname);
    lblFSTART->setCaption(c.fstart);
    lblFSTOP->setCaption(c.fstop);
    if (lblREMARKS) lblREMARKS->setCaption(c.remarks);
}

double workOrderMaterials(Recordset& RGTWOMAT, Recordset& POLIST, std::int32_t woTag, const std::function<bool()>& step)
{
    double total = 0;
    QSet<std::int32_t> orders;
    const KeyList keys{{Value::longValue(woTag), RGTWOMAT[QStringLiteral("RGTWOTAG")]}};
    if (qvIsBlank(qvSeek(RGTWOMAT, QStringLiteral("RGTWOTAG"), keys))) return total;
    POLIST.setIndex(QStringLiteral("POTAG"));
    while (qvInbounds(RGTWOMAT, keys)) {
        const std::int32_t poTag = qvNullCheck(RGTWOMAT[QStringLiteral("POTAG")]).toLong();
        if (poTag == 0) {
            total += qvNullCheck(RGTWOMAT[QStringLiteral("AMOUNT")]).toDouble();
        } else if (!orders.contains(poTag)) {
            // The lines of one order carry its items; the order's amount is their cost once.
            orders.insert(poTag);
            POLIST.seek(QStringLiteral("="), {Value::longValue(poTag)});
            if (POLIST.noMatch())
                MsgBox(QStringLiteral("Cannot Find PO Tag Number: ") + qvPadLong(poTag, 5), vbCritical | vbOKOnly,
                       QStringLiteral("Missing PO"));
            else
                total += qvNullCheck(POLIST[QStringLiteral("AMOUNT")]).toDouble();
        }
        RGTWOMAT.moveNext();
        if (!step()) break;
    }
    return total;
}

MaterialsInRange workOrderMaterials(Recordset& RGTWOMAT, Recordset& POLIST, std::int32_t woTag, const QString& beginKey,
                                    const QString& endKey, const QString& woNumber, const std::function<bool()>& step)
{
    MaterialsInRange found;
    const bool all = beginKey.isEmpty() && endKey.isEmpty();
    auto inRange = [&](const QString& key) { return all || (key >= beginKey && key <= endKey); };
    QSet<std::int32_t> orders;
    const KeyList keys{{Value::longValue(woTag), RGTWOMAT[QStringLiteral("RGTWOTAG")]}};
    if (qvIsBlank(qvSeek(RGTWOMAT, QStringLiteral("RGTWOTAG"), keys))) return found;
    POLIST.setIndex(QStringLiteral("POTAG"));
    while (qvInbounds(RGTWOMAT, keys)) {
        const std::int32_t poTag = qvNullCheck(RGTWOMAT[QStringLiteral("POTAG")]).toLong();
        if (poTag == 0) {
            if (inRange(qvNullCheck(RGTWOMAT[QStringLiteral("LDATE")]).toString())) {
                found.activity = true;
                found.amount += qvNullCheck(RGTWOMAT[QStringLiteral("AMOUNT")]).toDouble();
            }
        } else if (!orders.contains(poTag)) {
            POLIST.seek(QStringLiteral("="), {Value::longValue(poTag)});
            if (POLIST.noMatch()) {
                MsgBox(QStringLiteral("Cannot Find PO Tag Number: ") + qvPadLong(poTag, 5).trimmed() +
                           QStringLiteral(" for W/O #: ") + woNumber,
                       vbCritical | vbOKOnly, QStringLiteral("Missing PO"));
            } else {
                // The lines of one order carry its items; the order's amount is their cost once.
                orders.insert(poTag);
                if (inRange(qvNullCheck(POLIST[QStringLiteral("LDATE")]).toString())) {
                    found.activity = true;
                    found.amount += qvNullCheck(POLIST[QStringLiteral("AMOUNT")]).toDouble();
                }
            }
        }
        RGTWOMAT.moveNext();
        if (!step()) break;
    }
    return found;
}
