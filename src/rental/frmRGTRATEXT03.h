#pragma once
// "Rental Agreement Addendum Text Print Preview": one row of RGTRAADDENDUM laid out while the
// window loads (the trimmed title, "NOTICE" when blank, centred in Arial 28 bold; the text as
// stored in Arial 8, wrapped and continued on new pages), shown as a preview that pages and
// prints on "P". On A4 paper the margins are left 800 and bottom 300 and the title stands at
// 1000; otherwise margins of 500 and the title at 500. The text starts 800 below the title,
// 100 right of the left margin. A row that is gone fails the load.

#include "print/reportform.h"

#include "platform/ui/controls.h"

#include <QString>

class frmRGTRATEXT03 : public ReportForm {
    Q_OBJECT
public:
    frmRGTRATEXT03();

    QString strDATAPATH;
    QString strRATEXTBookmark = QStringLiteral(" ");

protected:
    void Report_Load() override;
    void Report_Run() override;
    bool tallButtons() const override { return true; }

private:
    rt::ui::Label* lblPaperSize;
    bool bolA4 = false;
};
