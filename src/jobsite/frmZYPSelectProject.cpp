/*
 * Lets the user pick one row of PROJECTS, by typing its code or through the search window,
 * together with one of four site types. Form_Load takes the folder from ZYPPATH.mdb, then opens
 * ZYPMAIN.mdb there and leaves rsPROJECTS open until Form_Unload. The handlers share that one
 * recordset and move it about, so each sets its index before a seek. lngPROJTAG carries the chosen
 * project between them, and bolProjectFound tells whether the choice may be taken.
 */
#include "frmZYPSelectProject.h"

#include "jobsite_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;
using rt::jobsite::trimBlanks;

namespace {

const QString kNoSelection = QStringLiteral("No Selection Made");

// Clears an option button that belongs to an exclusive group.
void clearOption(OptionButton* o)
{
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so the
    // exclusivity has to be off while the mark is removed.
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}

}   // namespace

frmZYPSelectProject::frmZYPSelectProject() : Form(QStringLiteral("frmZYPSelectProject"))
{
    setCaption(QStringLiteral("Select Zypher Project Code and Job Site Type"));
    setClientSize(7800, 3360);
    lblHPROJCODE = addLabel(QStringLiteral("lblHPROJCODE"), {120, 240, 1440, 285}, QStringLiteral("Project Code:"));
    lblHPROJNAME = addLabel(QStringLiteral("lblHPROJNAME"), {120, 660, 1440, 285}, QStringLiteral("Project Name:"));
    for (Label* h : {lblHPROJCODE, lblHPROJNAME}) h->setTextAlign(vbRightJustify);
    txtPROJCODE = addTextBox(QStringLiteral("txtPROJCODE"), {1680, 210, 1320, 315}, 8);
    cmdProjectSearch = addButton(QStringLiteral("cmdProjectSearch"), {3060, 210, 375, 315}, QStringLiteral("="));
    cmdProjectSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    lblPROJNAME = addLabel(QStringLiteral("lblPROJNAME"), {1680, 630, 5880, 315});
    lblPROJNAME->setBorderStyle(1);
    setBackColor(lblPROJNAME, kWhite);
    frmSITETYPE = addFrame(QStringLiteral("frmSITETYPE"), {1680, 1110, 4200, 1260}, QStringLiteral("Job Site Type"));
    static const char* const types[4] = {"CWL - Staff", "CWL - Craft", "BNW", "RGT"};
    // Two columns by two rows: index 3 lands at 120 + 2040 = 2160 across and 300 + 420 = 720 down.
    // The order of the captions matters, since index + 1 is the site type handed back.
    optSITETYPE = addArray<OptionButton>(
        QStringLiteral("optSITETYPE"), 4,
        [](int i) { return Tw{120 + (i % 2) * 2040, 300 + (i / 2) * 420, 1800, 315}; }, frmSITETYPE);
    for (int i = 0; i < 4; ++i) {
        optSITETYPE[i]->setCaption(QString::fromLatin1(types[i]));
        connect(optSITETYPE[i], &OptionButton::selected, this, [this, i] { optSITETYPE_Click(i); });
    }
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {4920, 2760, 1200, 420}, QStringLiteral("&Cancel"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {6240, 2760, 1200, 420}, QStringLiteral("&Update"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({txtPROJCODE, cmdProjectSearch, optSITETYPE[0], optSITETYPE[1], optSITETYPE[2], optSITETYPE[3],
                 cmdCancel, cmdUpdate});

    onGotFocus(txtPROJCODE, [this] { qvSelectAll(txtPROJCODE); });
    onKeyPress(txtPROJCODE, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onLostFocus(txtPROJCODE, [this] { txtPROJCODE_LostFocus(); });
    connect(txtPROJCODE, &QLineEdit::textChanged, this, &frmZYPSelectProject::txtPROJCODE_Change);
    connect(cmdProjectSearch, &QPushButton::clicked, this, &frmZYPSelectProject::SearchProjects);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmZYPSelectProject::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmZYPSelectProject::cmdCancel_Click);
}

// Ends the load without unloading the window: the opener has to look at bolClosed before showing
// it. bolReady is still False here, so the handlers of the code box do nothing.
void frmZYPSelectProject::closeAtLoad(const QString& message)
{
    MsgBox(message, vbCritical, QStringLiteral("Error"));
    bolGoForIt = false;
    bolClosed = true;
}

void frmZYPSelectProject::Form_Load()
{
    // Filling the code box below raises its change event; while bolReady is False that cannot
    // start a search.
    bolReady = false;
    bolGoForIt = false;
    bolClosed = false;
    try {
        if (qvIsBlank(qvFindFile(QStringLiteral("ZYPPATH.mdb")))) {
            closeAtLoad(QStringLiteral("The Database ZYPPATH.mdb is Missing."));
            return;
        }
        {
            // The path database is needed only for the folder, so its workspace is closed again
            // before ZYPMAIN.mdb is opened, also when the read fails; the error then goes on to
            // the outer handler.
            rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksZYPPATH"));
            try {
                rt::db::Recordset rs =
                    ws.openDatabase(QStringLiteral("ZYPPATH.mdb")).openRecordset(QStringLiteral("ZYPPATH"));
                // A table without rows leaves the folder blank, which the check below reports in
                // the same way as a blank path.
                strZYPFolder.clear();
                if (rs.recordCount() > 0) {
                    rs.moveFirst();
                    strZYPFolder = trimBlanks(qvNullCheck(rs[QStringLiteral("Path")]).toString());
                }
            } catch (...) {
                ws.close();
                throw;
            }
            ws.close();
        }
        if (qvIsBlank(strZYPFolder)) {
            closeAtLoad(QStringLiteral("DidEvo Database Path is Empty."));
            return;
        }

        wksZYPMAIN = rt::db::Workspace::create(QStringLiteral("wksZYPMAIN"));
        // A stored folder of C:\DIDEVO gives C:\DIDEVO\ZYPMAIN.mdb.
        rt::db::Database db = wksZYPMAIN.openDatabase(strZYPFolder + QStringLiteral("\\ZYPMAIN.mdb"));
        rsPROJECTS = db.openRecordset(QStringLiteral("PROJECTS"));
        rsPROJECTS.setIndex(QStringLiteral("PROJTAG"));
        rsPROJECTS.seek(QStringLiteral("="), {Value(int(lngPROJTAG))});
        // A tag that PROJECTS does not hold still opens the window, with an empty code box and
        // nothing found, so the user can choose afresh.
        if (rsPROJECTS.noMatch()) {
            lblPROJNAME->setCaption(kNoSelection);
            txtPROJCODE->setText(QString());
            bolProjectFound = false;
        } else {
            txtPROJCODE->setText(qvNullCheck(rsPROJECTS[QStringLiteral("PROJCODE")]).toString());
            lblPROJNAME->setCaption(qvNullCheck(rsPROJECTS[QStringLiteral("PROJNAME")]).toString());
            bolProjectFound = true;
        }
        // All four marks go first, so that a site type outside 1 to 4, such as the initial 0,
        // shows no button selected. A type of 3 selects index 2.
        for (OptionButton* o : optSITETYPE) clearOption(o);
        if (bolProjectFound && intSITETYPE >= 1 && intSITETYPE <= 4) optSITETYPE[intSITETYPE - 1]->setValue(true);
        // Set only now that the table is open and the fields are filled; a failed open or read
        // skips it.
        bolReady = true;
        txtPROJCODE->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmZYPSelectProject::Form_Unload(int& cancel)
{
    (void)cancel;
    // The recordset goes before the workspace it belongs to.
    rsPROJECTS.close();
    wksZYPMAIN.close();
    bolReady = false;
}

void frmZYPSelectProject::txtPROJCODE_Change()
{
    // SearchProjects rewrites this box itself; bolSearching keeps those changes from starting a
    // second search inside the first.
    if (bolReady && !bolSearching && qvIsSearchRequest(txtPROJCODE->text(), true)) SearchProjects();
}

// Looks the typed code up when the user leaves the box and makes its row the chosen project.
// Search requests and blank text are passed over without a message.
void frmZYPSelectProject::txtPROJCODE_LostFocus()
{
    if (!bolReady || !txtPROJCODE->isVisible()) return;
    const QString text = txtPROJCODE->text();
    if (qvIsSearchRequest(text, true)) return;
    const QString code = trimBlanks(text);
    if (qvIsBlank(code)) return;
    try {
        rsPROJECTS.setIndex(QStringLiteral("PROJCODE"));
        rsPROJECTS.seek(QStringLiteral("="), {Value(code)});
        if (rsPROJECTS.noMatch()) {
            // lngPROJTAG keeps its earlier value here, so it is bolProjectFound that makes
            // cmdUpdate_Click refuse.
            lblPROJNAME->setCaption(QString(20, u'?'));
            bolProjectFound = false;
            MsgBox(QStringLiteral("Cannot Find Project Code: ") + code, vbCritical | vbOKCancel,
                   QStringLiteral("Error"));
            return;
        }
        // The code goes back without its outer blanks: " A12 " becomes "A12".
        txtPROJCODE->setText(code);
        lblPROJNAME->setCaption(qvNullCheck(rsPROJECTS[QStringLiteral("PROJNAME")]).toString());
        lngPROJTAG = qvNullCheck(rsPROJECTS[QStringLiteral("PROJTAG")]).toLong();
        bolProjectFound = true;
    } catch (const Error& e) {
        bolProjectFound = false;
        qvShowError(name() + QStringLiteral(": txtPROJCODE_LostFocus()"), QString::number(e.number), e.description);
    }
}

void frmZYPSelectProject::optSITETYPE_Click(int index)
{
    // The buttons can be reached without an open table, for instance after a failed load.
    if (!rsPROJECTS.isOpen()) return;
    try {
        rsPROJECTS.setIndex(QStringLiteral("PROJTAG"));
        rsPROJECTS.seek(QStringLiteral("="), {Value(int(lngPROJTAG))});
        if (rsPROJECTS.noMatch())
            bolProjectFound = false;
        else
            intSITETYPE = index + 1;
    } catch (const Error&) {
        bolProjectFound = false;
    }
}

// Runs the search window and takes over the row whose bookmark it returns; a blank bookmark means
// that nothing was chosen.
void frmZYPSelectProject::SearchProjects()
{
    if (!bolReady || bolSearching) return;
    bolSearching = true;
    const QString code = txtPROJCODE->text();
    const QString projectName = lblPROJNAME->caption();
    const QString bookmark = cvlZYPPROJSearch(strZYPFolder);
    bool found = false;
    if (qvIsNotBlank(bookmark)) {
        try {
            rsPROJECTS.setBookmark(bookmark);
            lngPROJTAG = qvNullCheck(rsPROJECTS[QStringLiteral("PROJTAG")]).toLong();
            txtPROJCODE->setText(qvNullCheck(rsPROJECTS[QStringLiteral("PROJCODE")]).toString());
            lblPROJNAME->setCaption(qvNullCheck(rsPROJECTS[QStringLiteral("PROJNAME")]).toString());
            found = true;
        } catch (const Error&) {
            found = false;
        }
    }
    // Without a choice, or after a read that failed halfway, the code and name shown before the
    // search come back together.
    if (!found) {
        txtPROJCODE->setText(code);
        lblPROJNAME->setCaption(projectName);
    }
    // Cleared only after the box is restored: the old text may be the very search request that led
    // here, and putting it back would start the search again.
    bolSearching = false;
    // Leaving the box afterwards runs txtPROJCODE_LostFocus, which looks the code up and sets
    // bolProjectFound.
    txtPROJCODE->setFocus();
}

void frmZYPSelectProject::cmdUpdate_Click()
{
    if (bolProjectFound && intSITETYPE >= 1 && intSITETYPE <= 4) {
        try {
            // Other handlers may have left the recordset on another row, so the project is sought
            // again by its tag before its code and name are read.
            rsPROJECTS.setIndex(QStringLiteral("PROJTAG"));
            rsPROJECTS.seek(QStringLiteral("="), {Value(int(lngPROJTAG))});
            if (!rsPROJECTS.noMatch()) {
                strPROJCODE = qvNullCheck(rsPROJECTS[QStringLiteral("PROJCODE")]).toString();
                strPROJNAME = qvNullCheck(rsPROJECTS[QStringLiteral("PROJNAME")]).toString();
            }
        } catch (const Error&) {
            // The tag and site type are the choice itself: if this read fails, it still counts,
            // with empty texts.
            strPROJCODE.clear();
            strPROJNAME.clear();
        }
        bolGoForIt = true;
        unload();
        return;
    }
    MsgBox(QStringLiteral("Invalid Project Code or Job Site Type"), vbCritical, QStringLiteral("Cannot Update"));
    bolGoForIt = false;
    txtPROJCODE->setFocus();
}

void frmZYPSelectProject::cmdCancel_Click()
{
    // The handlers write lngPROJTAG and intSITETYPE as the user works, so both may have changed by
    // now; the opener must go by bolGoForIt before using them.
    bolGoForIt = false;
    unload();
}
