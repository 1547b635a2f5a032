/*
 * Builds a dialog that shows a project, a job and a three-part cost-code group and asks whether to
 * add the group. It opens no database: the caller fills the public value labels, and the answer
 * comes back in bolGoForIt alone. Form_Load leaves the labels untouched, and each button sets the
 * answer before it unloads the window.
 */
#include "frmZYPXREFAddCodes.h"

using namespace rt::ui;

frmZYPXREFAddCodes::frmZYPXREFAddCodes() : Form(QStringLiteral("frmZYPXREFAddCodes"))
{
    setCaption(kZYPXREFCaption);
    setClientSize(8400, 4200);
    lblINSTRUCT = addLabel(QStringLiteral("lblINSTRUCT"), {240, 120, 7920, 480},
                           kZYPXREFNotFound + QStringLiteral("  Add the Cost Code Group or Click Cancel"));
    lblINSTRUCT->setWordWrap(true);

    // Adds a heading and its white value box. The heading's name comes from the value's:
    // "lblPROJCODE" without its first three letters gives "lblHPROJCODE", so names passed here
    // need a three-letter prefix.
    auto pair = [this](const QString& heading, const QString& name, int top) {
        Label* h = addLabel(QStringLiteral("lblH") + name.mid(3), {240, top, 1800, 285}, heading);
        h->setTextAlign(vbRightJustify);
        Label* v = addLabel(name, {2160, top, 6000, 285});
        v->setBorderStyle(1);
        setBackColor(v, kWhite);
        return v;
    };
    lblPROJCODE = pair(QStringLiteral("Project Code:"), QStringLiteral("lblPROJCODE"), 720);
    lblPROJNAME = pair(QStringLiteral("Project Name:"), QStringLiteral("lblPROJNAME"), 1050);
    lblSITETYPE = pair(QStringLiteral("Job Site Type:"), QStringLiteral("lblSITETYPE"), 1380);
    lblCONO = pair(QStringLiteral("Company No.:"), QStringLiteral("lblCONO"), 1710);
    lblJOBNO = pair(QStringLiteral("Job Number:"), QStringLiteral("lblJOBNO"), 2040);

    // Adds one row of the group and hands its three labels back through the reference parameters,
    // which are the form's own members. For 'A' the caption is named lblCCNAMEA and reads "CC NAME
    // A:" until someone sets another.
    auto group = [this](QChar g, int top, Label*& caption, Label*& code, Label*& desc) {
        caption = addLabel(QStringLiteral("lblCCNAME") + g, {240, top, 1800, 285},
                           QStringLiteral("CC NAME ") + g + QStringLiteral(":"));
        caption->setTextAlign(vbRightJustify);
        code = addLabel(QStringLiteral("lblCOSTCODE") + g, {2160, top, 1800, 285});
        desc = addLabel(QStringLiteral("lblDESC") + g, {4080, top, 4080, 285});
        for (Label* l : {code, desc}) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
        }
    };
    group(u'A', 2460, lblCCNAMEA, lblCOSTCODEA, lblDESCA);
    group(u'B', 2790, lblCCNAMEB, lblCOSTCODEB, lblDESCB);
    group(u'C', 3120, lblCCNAMEC, lblCOSTCODEC, lblDESCC);

    cmdCancel = addButton(QStringLiteral("cmdCancel"), {240, 3600, 1200, 420}, QStringLiteral("&Cancel"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {5160, 3600, 3000, 420},
                          QStringLiteral("&Add Cost Codes to X Ref List"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({cmdCancel, cmdUpdate});

    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        // Set before unloading, because the caller reads it once the modal window has ended.
        bolGoForIt = true;
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        bolGoForIt = false;
        unload();
    });
}

// Also clears an answer left from an earlier showing of the same object.
void frmZYPXREFAddCodes::Form_Load()
{
    // Closing the window any other way than by Add counts as a refusal.
    bolGoForIt = false;
    cmdCancel->setFocus();
}
