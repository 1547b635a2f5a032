/*
 * Offers six ways to search and reports the chosen one as a number. The constructor creates the
 * buttons from a table in one loop, and each handler stores its number before it unloads the
 * window, so the opener can read intSearchOption once the window is gone.
 */
#include "repair/frmRGTRO09.h"

using namespace rt::ui;

frmRGTRO09::frmRGTRO09() : Form(QStringLiteral("frmRGTRO09"))
{
    setCaption(QStringLiteral("Repair Order Search Options"));
    setClientSize(4200, 3480);
    struct Option {
        const char* name;
        const char* caption;
        const char* tip;
    };
    // The row position plus one is the result: the third row, the tow document search, gives 3.
    // Reordering rows changes the numbers the opener receives.
    static const Option options[] = {
        {"cmdSearchbyCustomer", "&1 - Search by Customer                      ",
         "Search by Customer Name, then R/O's for Customer"},
        {"cmdRONOSearch", "&2 - Search by Repair Order Number    ", "Search by Repair Order Number"},
        {"cmdSearchTDN", "&3 - Search by Tow Document Number", "Search by Tow Document Number"},
        {"cmdSearchROUNITNO", "&4 - Search by Unit #                            ", "Search by Unit Number"},
        {"cmdSearchROVIN", "&5 - Search by VIN                               ", ""},
        {"cmdSearchByCUSTPONO", "&6 - Search by Custdomer PO Number ", ""}};
    auto* cmdCancel = addButton(QStringLiteral("cmdCancel"), {240, 2880, 3720, 375}, QStringLiteral("&Cancel"));
    // Cancel comes first in the tab order although it sits below the six buttons.
    QList<QWidget*> order{cmdCancel};
    for (int i = 0; i < 6; ++i) {
        auto* b = addButton(QString::fromLatin1(options[i].name), {240, 240 + 420 * i, 3720, 375},
                            QString::fromLatin1(options[i].caption));
        if (*options[i].tip) b->setToolTip(QString::fromLatin1(options[i].tip));
        // i is captured by value, so every button keeps its own number after the loop has ended.
        connect(b, &QPushButton::clicked, this, [this, i] {
            intSearchOption = std::int16_t(i + 1);
            unload();
        });
        order << b;
    }
    for (int k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
    setCancelButton(cmdCancel);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        intSearchOption = 0;
        unload();
    });
}
