#include "equipment/frmRGTET02.h"

#include "equipment/equipment.h"

#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

#include <limits>

using namespace rt::ui;

frmRGTET02::frmRGTET02() : FindDialog(QStringLiteral("frmRGTET02"))
{
    setCaption(QStringLiteral("Jump to a Timecard Item"));
    setClientSize(3360, 1245);
    setBackColor(this, RGB(128, 255, 255));
    addLabel(QStringLiteral("lblInstruct"), {135, 240, 1830, 255}, QStringLiteral("Timecard Item Number:"));
    addFindControls({2070, 225, 1095, 285}, 10, {1545, 660, 735, 345}, {2385, 660, 735, 345},
                    [](const QString& typed) { return typed.trimmed(); });
    setTabOrder({txtFind, cmdFind, cmdCancel});
    setDefaultButton(cmdFind);
    setExitButton(cmdCancel);
}

void frmRGTET02::Form_Load()
{
    strFindText = QStringLiteral(" ");
    txtFind->setText(QString(10, QLatin1Char(' ')));
    txtFind->setFocus();
    qvSelectAll(txtFind);
}

namespace rt::equipment {

std::optional<std::int32_t> usageItemNumber(const QString& findText)
{
    return leadingWholeNumber(findText, std::numeric_limits<std::int32_t>::max());
}

QString jumpToUsageItem(rt::db::Recordset& usage)
{
    frmRGTET02 dialog;
    dialog.showModal();
    const QString findText = dialog.strFindText.toUpper().trimmed();
    if (qvIsBlank(findText)) return QStringLiteral(" ");

    QString found;
    if (const auto tag = usageItemNumber(findText)) {
        const QString index = usage.index();
        found = seekEqual(usage, QStringLiteral("ETTAG"), {rt::db::Value::longValue(*tag)});
        usage.setIndex(index);
    }
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("Cannot Find Timecard Item Number: ") + findText, vbExclamation,
               QStringLiteral("Cannot Find Item."));
        return QStringLiteral(" ");
    }
    return found;
}

}   // namespace rt::equipment
