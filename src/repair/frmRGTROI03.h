#pragma once
// "R/O Invoice Status": the modal chooser of a repair-order invoice's status, the invoice status
// chooser under its own name and caption (one table of the five statuses and their colours for both
// kinds of invoice); members and answers are that chooser's.

#include "kinds/invoicestatus.h"

class frmRGTROI03 : public InvoiceStatusChooser {
    Q_OBJECT
public:
    frmRGTROI03();
};
