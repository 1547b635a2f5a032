/*
 * Lets the user pick a filter code by typing or searching, checks it against UDSLIST and hands its
 * tag back in lngUDSTAG. Focus drives the check: leaving the box sets bolPending, and focus on
 * Select runs CheckPendingUDSCODE, which validates and may set bolRefused. The click that follows
 * is either swallowed for that reason or validates once more, saves the code and unloads.
 * bolPuttingBack marks text set by the program, so that it starts no search. Form_Load opens both
 * recordsets and Form_Unload lets them go.
 */
#include "reports/filters/frmCVLSELUDS.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

frmCVLSELUDS::frmCVLSELUDS() : Form(QStringLiteral("frmCVLSELUDS"))
{
    setCaption(QStringLiteral("Select Super Costcode Filter Code"));
    setClientSize(6480, 2460);
    setBackColor(this, RGB(192, 192, 192));
    addLabel(QStringLiteral("lblHCONO"), {120, 150, 1500, 255}, QStringLiteral("Company Number:"));
    lblCONO = addLabel(QStringLiteral("lblCONO"), {1680, 150, 450, 255});
    lblCONAME = addLabel(QStringLiteral("lblCONAME"), {2190, 150, 4095, 255});
    addLabel(QStringLiteral("lblHJOBNO"), {120, 480, 1500, 255}, QStringLiteral("Job Number:"));
    lblJOBNO = addLabel(QStringLiteral("lblJOBNO"), {1680, 480, 900, 255});
    lblJOBNAME = addLabel(QStringLiteral("lblJOBNAME"), {2640, 480, 3645, 255});
    addLabel(QStringLiteral("lblHUDSCODE"), {120, 960, 1500, 255}, QStringLiteral("SCF Code:"));
    txtUDSCODE = addTextBox(QStringLiteral("txtUDSCODE"), {1680, 930, 900, 285}, 6);
    txtUDSCODE->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    cmdUDSSearch = addButton(QStringLiteral("cmdUDSSearch"), {2595, 945, 195, 255}, QStringLiteral("="));
    rt::ui::setFont(cmdUDSSearch, QStringLiteral("MS Sans Serif"), 9.75, true);
    // Out of the tab order, so Tab goes from the box straight to Select, whose focus runs the
    // check.
    setTabStop(cmdUDSSearch, false);
    lblUDSNAME = addLabel(QStringLiteral("lblUDSNAME"), {2880, 960, 3405, 255});
    for (Label* l : {lblCONO, lblCONAME, lblJOBNO, lblJOBNAME, lblUDSNAME}) setBackColor(l, kWhite);
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {4260, 1830, 960, 375}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5325, 1830, 960, 375}, QStringLiteral("&Cancel"));
    setTabOrder({txtUDSCODE, cmdSelect, cmdCancel});
    setExitButton(cmdCancel);
    setCancelButton(cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdUDSSearch, &QPushButton::clicked, this, [this] { SearchUDSCODE(); });
    onKeyPress(txtUDSCODE, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(txtUDSCODE, &QLineEdit::textChanged, this, [this] {
        // A change of text withdraws an earlier refusal, so the next Select click counts.
        bolRefused = false;
        if (!bolPuttingBack && qvIsSearchRequest(txtUDSCODE->text(), bolLoaded)) SearchUDSCODE();
    });
    onGotFocus(txtUDSCODE, [this] {
        if (bolLastValid) bolPending = true;
        qvSelectAll(txtUDSCODE);
    });
    onLostFocus(txtUDSCODE, [this] { bolPending = true; });
    onGotFocus(cmdSelect, [this] { CheckPendingUDSCODE(true); });
}

void frmCVLSELUDS::Form_Load()
{
    bolLoaded = false;
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        rsUDSLIST = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")))
                        .openRecordset(QStringLiteral("UDSLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        rsCWLSETTINGS = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")))
                            .openRecordset(QStringLiteral("CWLSETTINGS"));
        // The flag keeps the restored text from being tested as a search request.
        bolPuttingBack = true;
        txtUDSCODE->setText(cvlGetCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("UDSCODE")).toString());
        bolPuttingBack = false;
        bolPending = false;
        bolLastValid = true;
        lblCONAME->setCaption(strCONAME + QStringLiteral(" "));
        lblCONO->setCaption(strCONO + QStringLiteral(" "));
        lblJOBNAME->setCaption(strJOBNAME + QStringLiteral(" "));
        lblJOBNO->setCaption(strJOBNO + QStringLiteral(" "));
        // A silent check: it fills the name label for the remembered code and sets lngUDSTAG if
        // that code is found, with no message if it is not.
        ValidateUDSCODE(false, false);
        // Set last, so that Select does nothing after a load that failed midway.
        bolLoaded = true;
    } catch (const Error& e) {
        // The error may have come while the flag was up, and left up it would stop typed search
        // requests.
        bolPuttingBack = false;
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmCVLSELUDS::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // The close box is a Cancel: a tag left by an earlier check is no choice.
    if (unloadMode == vbFormControlMenu) lngUDSTAG = 0;
}

void frmCVLSELUDS::Form_Unload(int& cancel)
{
    (void)cancel;
    // The recordsets are released before the workspaces they were opened through are closed.
    rsUDSLIST = Recordset();
    rsCWLSETTINGS = Recordset();
    wksMAIN.close();
    wksUSER.close();
    bolLoaded = false;
}

bool frmCVLSELUDS::ValidateUDSCODE(bool showMessage, bool returnCursor)
{
    // Kept for cmdSelect_Click to save: a typed ab1 is sought and saved as AB1 while the box still
    // shows ab1.
    strCheckedCode = txtUDSCODE->text().toUpper();
    QString message;
    if (qvIsBlank(strCheckedCode)) {
        lblUDSNAME->setCaption(QStringLiteral("No Selection"));
        message = QStringLiteral("Super Costcode Filter Code has not been Selected.");
    } else {
        // The code has to exist for this very company and job; one that exists only under another
        // job is not found.
        const QString found =
            qvSeek(rsUDSLIST, QStringLiteral("UDSLIST"),
                   {{Value::integer(intCONO), rsUDSLIST[QStringLiteral("CONO")]},
                    {Value(strJOBNO), rsUDSLIST[QStringLiteral("JOBNO")]},
                    {Value(strCheckedCode), rsUDSLIST[QStringLiteral("UDSCODE")]}});
        if (qvIsNotBlank(found)) {
            lblUDSNAME->setCaption(qvNullCheck(rsUDSLIST[QStringLiteral("UDSNAME")]).toString());
            lngUDSTAG = qvNullCheck(rsUDSLIST[QStringLiteral("UDSTAG")]).toLong();
        } else {
            lblUDSNAME->setCaption(qvRepeatStr(QStringLiteral("?"), 30));
            lngUDSTAG = 0;
            message = QStringLiteral("Cannot Find SCF Code: ") + txtUDSCODE->text().trimmed() +
                      QStringLiteral("\r\nFor Company Number: ") + QString::number(intCONO) +
                      QStringLiteral("\r\n and Job Number: ") + strJOBNO.trimmed();
        }
    }
    bolLastValid = message.isEmpty();
    if (!bolLastValid && showMessage) {
        MsgBox(message, vbCritical, QStringLiteral("Invalid SCF Code"));
        if (returnCursor) txtUDSCODE->setFocus();
    }
    return bolLastValid;
}

void frmCVLSELUDS::CheckPendingUDSCODE(bool returnCursor)
{
    // Nothing is due before the box is visible or after a check that passed. A refused code leaves
    // bolPending set, so the next focus on Select checks it again.
    if (!txtUDSCODE->isVisible() || !bolPending) return;
    if (ValidateUDSCODE(true, returnCursor))
        bolPending = false;
    else
        bolRefused = true;   // the press that brought the focus here has had its answer
}

void frmCVLSELUDS::SearchUDSCODE()
{
    const QString found = cvlUDSSearch(strDATAPATH, intCONO, strJOBNO);
    if (qvIsNotBlank(found)) {
        // The search answers a bookmark, which is used on this recordset to read code and name.
        // lngUDSTAG is not touched here; it follows when the box is next validated.
        rsUDSLIST.setBookmark(found);
        bolPuttingBack = true;
        txtUDSCODE->setText(qvNullCheck(rsUDSLIST[QStringLiteral("UDSCODE")]).toString());
        bolPuttingBack = false;
        lblUDSNAME->setCaption(qvNullCheck(rsUDSLIST[QStringLiteral("UDSNAME")]).toString());
    }
    txtUDSCODE->setFocus();
}

void frmCVLSELUDS::cmdSelect_Click()
{
    if (!bolLoaded) return;
    // The message was already shown when Select took the focus, so this one click is dropped
    // rather than showing it twice.
    if (bolRefused) {
        bolRefused = false;
        return;
    }
    // lngUDSTAG and strCheckedCode both come from this call, so the tag handed back and the code
    // saved belong to the text now in the box.
    if (!ValidateUDSCODE(true, true)) return;
    cvlSaveCWLSetting(rsCWLSETTINGS, lngDBTAG, QStringLiteral("UDSCODE"), Value(strCheckedCode));
    unload();
}

void frmCVLSELUDS::cmdCancel_Click()
{
    // Clears a tag that the check at load or a later one may have set.
    lngUDSTAG = 0;
    unload();
}
