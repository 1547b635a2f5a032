#pragma once
// "Find a Cost Code": asks for one code of a group and hands it back in the form the group stores
// codes in (right-justified in the size; upper-cased characters, or a whole number), " " when
// cancelled. Shown modally by the cost-code list, which then looks the code up.

#include "core/finddialog.h"

#include <QString>

#include <cstdint>

class frmCWLCCG03 : public FindDialog {
    Q_OBJECT
public:
    frmCWLCCG03();

    std::int16_t intFindSize = 15;   // in
    QString strFindType;             // in: "C" or "N"

    // The stored form of a typed code: a number longer than the size stays whole.
    static QString storedForm(const QString& text, const QString& type, int size);

protected:
    void Form_Load() override;

private:
    rt::ui::Label* lblInstruct;
};
