/*
 * Offers eight search buttons and leaves the choice in public members for the caller. The
 * constructor builds the buttons, Form_Load disables those the filter mode rules out, and a click
 * stores the button's index and unloads. The caller must set intFILTERMODE before the load, since
 * both Form_Load and the click handler read it.
 */
#include "customers/frmBNWINVSEARCH1.h"

using namespace rt::ui;

namespace {

struct Option {
    const char* caption;
    int trailingBlanks;   // the captions stand flush left in their centred buttons
};
// The position in this table is the value returned in intINVSEARCHOPT: the caption "&5" is index
// 4. The filter modes count on this order too, as they cut off the first four or six entries.
constexpr Option kOptions[8] = {{"&1 - Search by Description", 51},
                                {"&2 - Search by Part Number", 49},
                                {"&3 - Search by MFG Part Number", 40},
                                {"&4 - Search by UPC Code", 52},
                                {"&5 - Search by Series Code + Description", 28},
                                {"&6 - Search by Series Code + Part Number", 26},
                                {"&7 - Search by Series Code + Subcategory + Description", 4},
                                {"&8 - Search by Series Code + Subcategory + Part Number", 2}};

}   // namespace

frmBNWINVSEARCH1::frmBNWINVSEARCH1() : Form(QStringLiteral("frmBNWINVSEARCH1"))
{
    setCaption(QStringLiteral("Select an Inventory Search Option"));
    setClientSize(6360, 4380);
    // Buttons stand 435 apart: index 0 at 120, index 7 at 120 + 435 * 7 = 3165, above the label at
    // 3720.
    cmdINVSEARCHOPT = addArray<CommandButton>(QStringLiteral("cmdINVSEARCHOPT"), 8,
                                              [](int i) { return Tw{120, 120 + 435 * i, 6120, 375}; });
    for (int i = 0; i < 8; ++i) {
        cmdINVSEARCHOPT[i]->setCaption(QString::fromLatin1(kOptions[i].caption) +
                                       QString(kOptions[i].trailingBlanks, u' '));
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(cmdINVSEARCHOPT[i], &QPushButton::clicked, this, [this, i] { cmdINVSEARCHOPT_Click(i); });
    }
    lblFilterOn = addArray<Label>(QStringLiteral("lblFilterOn"), 1, [](int) { return Tw{120, 3720, 1500, 255}; });
    lblFilterOn[0]->setCaption(QStringLiteral("Filter On"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5280, 3660, 960, 375}, QStringLiteral("&Cancel"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        bolGoForIt = false;
        unload();
    });
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setPlainAccessKeys(true);   // an option's number alone picks it
}

void frmBNWINVSEARCH1::Form_Load()
{
    // Cleared at each load, so a dialog closed without a choice does not report an earlier one.
    bolGoForIt = false;
    // The number of leading options to disable, which is also the index of the first one left:
    // mode 1 disables 0 to 3 and starts at 4, mode 2 disables 0 to 5 and starts at 6.
    const int disabled = intFILTERMODE == 1 ? 4 : intFILTERMODE == 2 ? 6
                                                                     : 0;
    for (int i = 0; i < disabled; ++i) cmdINVSEARCHOPT[i]->setEnabled(false);
    lblFilterOn[0]->setVisible(disabled > 0);
    // The keys work as the dialog opens: Enter picks the first option offered.
    cmdINVSEARCHOPT[disabled]->setFocus();
}

void frmBNWINVSEARCH1::cmdINVSEARCHOPT_Click(int index)
{
    intINVSEARCHOPT = std::int16_t(index);
    // The same limits as in Form_Load: in mode 1 index 4 is accepted and index 3 is not. A change
    // to one place needs the other.
    bolGoForIt = intFILTERMODE == 1 ? index >= 4 : intFILTERMODE == 2 ? index >= 6
                                                                      : true;
    unload();
}
