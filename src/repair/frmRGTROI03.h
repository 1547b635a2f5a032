#pragma once
// "R/O Invoice Status": the modal chooser of a repair-order invoice's status. The five statuses
// and their colours are those of the invoice status chooser it is built on (one table for both
// kinds of invoice); members and answers are that chooser's.

#include "rental/frmRGTRAI04.h"

class frmRGTROI03 : public frmRGTRAI04 {
    Q_OBJECT
public:
    frmRGTROI03();
};
