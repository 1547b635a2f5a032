#pragma once
// "Repair Order Search Options": six buttons that choose how the repair-order list searches.
// Shown modally, a fresh window per use; intSearchOption is 1 to 6 for the button pressed, 0 after
// Cancel or a close by the frame.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <cstdint>

class frmRGTRO09 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRO09();

    std::int16_t intSearchOption = 0;

protected:
    void Form_Load() override { intSearchOption = 0; }
};
