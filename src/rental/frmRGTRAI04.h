#pragma once
// "R/A Invoice Status": the modal chooser of a rental-agreement invoice's status, the invoice
// status chooser under its own name and caption; members and answers are that chooser's.

#include "kinds/invoicestatus.h"

class frmRGTRAI04 : public InvoiceStatusChooser {
    Q_OBJECT
public:
    frmRGTRAI04();
};
