#pragma once
// "Equipment Usage Summary Sheets": the usage of one target day of a period, crew by crew, one
// line per equipment item with its category, subcategory and the day's hours, with crew subtotals
// and a report total. The day's usage lines are gathered in the user's EUSSBUFF first.

#include "reports/usage/crewsheetwindow.h"

class frmRGTEUSS : public CrewSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTEUSS(QWidget* parent = nullptr);

protected:
    QString sheetTitle() const override;
    QString dateLine() const override;
    bool RunPeriod() override;

private:
    void PrintSummarySheets();
};
