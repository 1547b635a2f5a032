#pragma once
// "Find a R/O Number": asks for a repair-order number. Shown modally, a fresh window per use;
// strRGTRONO is the typed text trimmed after Find, " " after Cancel, Esc or a close by the frame.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTRO10 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTRO10();

    QString strRGTRONO = QStringLiteral(" ");

protected:
    void Form_Load() override { strRGTRONO = QStringLiteral(" "); }

private:
    rt::ui::TextBox* txtFind;
};
