#pragma once
// "Print Daily Crew Sheets": for one target day of a period, crew by crew, the equipment items
// that worked that day with their tag, number, category and subcategory; no hours, no totals.
// The crews and items are gathered in the user's EUSSBUFF first, one row per crew and item.

#include "reports/usage/crewsheetwindow.h"

class frmRGTCS01 : public CrewSheetWindow {
    Q_OBJECT
public:
    explicit frmRGTCS01(QWidget* parent = nullptr);

protected:
    QString sheetTitle() const override;
    QString dateLine() const override;
    bool RunPeriod() override;

private:
    void PrintCrewSheets();
};
