#pragma once
// "Jump to a Timecard Item": asks for a usage item number (E/U Item #). Shown modally; the opener
// reads strFindText afterwards: the typed text trimmed, " " after Cancel or a close by the frame.
//
// jumpToUsageItem is the whole Jump command of the usage window short of moving its grid.

#include "core/finddialog.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <optional>

class frmRGTET02 : public FindDialog {
    Q_OBJECT
public:
    frmRGTET02();

protected:
    void Form_Load() override;
};

namespace rt::equipment {

// The item number a find text names: the number it begins with (0 when none), rounded to a whole
// number with halves to the even neighbour; empty when that lies outside the Long range.
std::optional<std::int32_t> usageItemNumber(const QString& findText);

// Shows the dialog; for a text that is not blank seeks the number on index ETTAG of `usage` and
// sets the recordset's index back afterwards. The bookmark of the line found; " " when the dialog
// was cancelled or left blank, or when no line has the number (after the box "Cannot Find Item.").
QString jumpToUsageItem(rt::db::Recordset& usage);

}   // namespace rt::equipment
