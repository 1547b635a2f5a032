#pragma once
// "Print Uninvoiced Rental Agreements by Customer": the print list of uninvoiced documents
// (uninvoicedlist.h) for rental agreements: Find walks every agreement, the status chooser is
// frmRGTRA05, the buffer is RGTRAPRINTBUF, printed by frmRGTRA04.

#include "reports/frame/uninvoicedlist.h"

class frmRGTRAUNINV : public UninvoicedList {
    Q_OBJECT
public:
    frmRGTRAUNINV();

protected:
    QList<StatusOption> Statuses() override;
    bool ChooseStatus(std::int16_t& index, std::int16_t& useColours) override;
    void OpenPrintWindow() override;
};
