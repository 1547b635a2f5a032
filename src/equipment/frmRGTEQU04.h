#pragma once
// "Find a Tag Number": asks for an equipment tag number. Shown modally; the opener reads
// strFindText afterwards: the typed text upper-cased, " " after Cancel or a close by the frame.

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTEQU04 : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTEQU04();

    QString strFindText = QStringLiteral(" ");   // out

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    rt::ui::TextBox* txtFind;
    rt::ui::CommandButton* cmdFind;
    rt::ui::CommandButton* cmdCancel;
};
