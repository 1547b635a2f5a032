#pragma once
// A small report window on the report window frame, as the report windows of the program are
// built: its own label and progress bar beside the protocol's controls, and a run that prints
// numbered rows, 54 to a page, each page with the standard footer.

#include "print/qvprint.h"
#include "print/reportform.h"

#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"

#include <QProgressBar>

namespace print_test {

class frmSampleReport : public ReportForm {
public:
    explicit frmSampleReport(int rows = 120) : ReportForm(QStringLiteral("frmSampleReport")), rows_(rows)
    {
        setCaption(QStringLiteral("Sample Report"));
        setClientSize(9255, 5685);
        addReportControls({255, 120, 8760, 4830}, {285, 5130, 4140, 270}, {7365, 5115, 870, 360},
                          {8340, 5115, 690, 360});
        addLabel(QStringLiteral("lblOther"), {285, 4980, 2000, 150}, QStringLiteral("Selection"));
        auto* bar = addProgressBar(QStringLiteral("ProgressBar1"), {3000, 5130, 3000, 200});
        bar->setMaximum(500);
        setProgressBar(bar);
    }

    int rowsPrinted = 0;
    int loads = 0;

protected:
    void Report_Load() override { ++loads; }

    void Report_Run() override
    {
        if (!startDocument())
            return;
        int y = 0;
        bool newPage = true, started = false;
        for (int row = 1; row <= rows_; ++row) {
            if (newPage) {
                if (started)
                    VSPrinter->NewPage();
                qvPrintFooter(*VSPrinter, QStringLiteral("Rigtally"), QStringLiteral("Sample Report"), true,
                              true, true, 0);
                y = 1000;
                newPage = false;
                started = true;
            }
            qvPrintCell(*VSPrinter, 500, y, 250, 3000, QStringLiteral("Row %1").arg(row));
            rowsPrinted = row;
            y += 250;
            if (y >= 14500)
                newPage = true;
            if (!nextRow())
                break;
        }
        endDocument();
    }

private:
    int rows_;
};

}   // namespace print_test
