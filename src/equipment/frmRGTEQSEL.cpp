/*
 * Lets the user choose the two ends of an equipment range and keeps each end as a bookmark with
 * two captions beside it. Form_Load starts with the first and last row, choose replaces one end
 * through the search window, and cmdSelect_Click checks the order before closing. The recordset
 * stays open until the unload, because show moves it to a bookmark to read the captions.
 */
#include "equipment/frmRGTEQSEL.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using rt::db::Error;

frmRGTEQSEL::frmRGTEQSEL() : Form(QStringLiteral("frmRGTEQSEL"))
{
    setCaption(QStringLiteral("Select a Range of Equipment Items"));
    setClientSize(6885, 1800);
    setBackColor(this, RGB(192, 192, 255));
    addLabel(QStringLiteral("lblBEmp"), {75, 330, 1200, 255}, QStringLiteral("Beginning Item:"));
    lblBEQNO = addLabel(QStringLiteral("lblBEQNO"), {1335, 330, 1155, 255});
    lblBRNAME = addLabel(QStringLiteral("lblBRNAME"), {2580, 330, 4095, 255});
    addLabel(QStringLiteral("lblEEmp"), {75, 690, 1200, 255}, QStringLiteral("Ending Item:"));
    lblEEQNO = addLabel(QStringLiteral("lblEEQNO"), {1335, 705, 1155, 255});
    lblERNAME = addLabel(QStringLiteral("lblERNAME"), {2580, 705, 4095, 255});
    for (Label* l : {lblBEQNO, lblBRNAME, lblEEQNO, lblERNAME}) {
        setBackColor(l, kWhite);
        rt::ui::setFont(l, QStringLiteral("MS Sans Serif"), 9.75);
    }
    cmdFirst = addButton(QStringLiteral("cmdFirst"), {1695, 1230, 732, 345}, QStringLiteral("&First"));
    cmdLast = addButton(QStringLiteral("cmdLast"), {2535, 1230, 732, 345}, QStringLiteral("&Last"));
    cmdSame = addButton(QStringLiteral("cmdSame"), {3375, 1215, 1425, 360}, QStringLiteral("&Make Last = First"));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {4890, 1215, 852, 360}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5835, 1215, 852, 360}, QStringLiteral("&Cancel"));
    setTabOrder({cmdCancel, cmdFirst, cmdLast, cmdSame, cmdSelect});
    setExitButton(cmdCancel);

    connect(cmdFirst, &QPushButton::clicked, this, [this] {
        // A search left without a choice keeps the old item, and the focus moves on all the same.
        choose(strBeginBookmark, lblBEQNO, lblBRNAME);
        cmdLast->setFocus();
    });
    connect(cmdLast, &QPushButton::clicked, this, [this] {
        choose(strEndBookmark, lblEEQNO, lblERNAME);
        cmdSelect->setFocus();
    });
    connect(cmdSame, &QPushButton::clicked, this, [this] {
        // Bookmark and captions are copied together: the opener reads the bookmark, while the
        // order test reads the captions.
        strEndBookmark = strBeginBookmark;
        lblEEQNO->setCaption(lblBEQNO->caption());
        lblERNAME->setCaption(lblBRNAME->caption());
        cmdSelect->setFocus();
    });
    connect(cmdSelect, &QPushButton::clicked, this, &frmRGTEQSEL::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        strBeginBookmark = strEndBookmark = QStringLiteral(" ");
        unload();
    });
}

void frmRGTEQSEL::Form_Load()
{
    bolLoaded = false;
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rsEQUIPMENT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"))
                          .openRecordset(QStringLiteral("EQUIPMENT"));
        // This index makes the first row the lowest equipment number and the last row the highest.
        rsEQUIPMENT.setIndex(QStringLiteral("EQNO"));
        // An empty table is turned into an error here, so the catch below handles it like a failed
        // opening.
        if (rsEQUIPMENT.eof()) throw Error(3021, QStringLiteral("No current record."));
        rsEQUIPMENT.moveFirst();
        strBeginBookmark = rsEQUIPMENT.bookmark();
        show(strBeginBookmark, lblBEQNO, lblBRNAME);
        rsEQUIPMENT.moveLast();
        strEndBookmark = rsEQUIPMENT.bookmark();
        show(strEndBookmark, lblEEQNO, lblERNAME);
        setDefaultButton(cmdCancel);
        setCancelButton(cmdCancel);
        cmdCancel->setFocus();
        bolLoaded = true;
    } catch (const Error& e) {
        // The failure may come after the first bookmark was set, so both are put back to the value
        // for no choice.
        strBeginBookmark = strEndBookmark = QStringLiteral(" ");
        setCancelButton(cmdCancel);
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

// Moves the shared recordset and lets a database error through; both callers catch it.
void frmRGTEQSEL::show(const QString& bookmark, Label* number, Label* name)
{
    rsEQUIPMENT.setBookmark(bookmark);
    number->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString());
    name->setCaption(qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString());
}

void frmRGTEQSEL::choose(QString& bookmark, Label* number, Label* name)
{
    const QString found = cvlRGTEQNOSearch(strDATAPATH);
    if (qvIsBlank(found)) return;
    bookmark = found;
    try {
        show(found, number, name);
    } catch (const Error& e) {
        qvShowError(this->name() + QStringLiteral(": cmdFirst_Click()"), QString::number(e.number), e.description);
    }
}

void frmRGTEQSEL::cmdSelect_Click()
{
    // Character-code order: a lower-case letter sorts after every capital.
    if (QString::compare(lblEEQNO->caption(), lblBEQNO->caption(), Qt::CaseSensitive) < 0) {
        // The texts are compared character by character, not as numbers: first "A20" with last
        // "A100" is refused, because "1" sorts before "2". Equal numbers pass and give a range of
        // one item.
        MsgBox(QStringLiteral("Equipment Numbers are Out of Sequence (Non-Alphabetical)"), vbCritical,
               QStringLiteral("Invalid Selections"));
        cmdFirst->setFocus();
        return;
    }
    unload();
}

void frmRGTEQSEL::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Closed by its frame: nothing was chosen.
    if (unloadMode == vbFormControlMenu) strBeginBookmark = strEndBookmark = QStringLiteral(" ");
}

void frmRGTEQSEL::Form_Unload(int& cancel)
{
    (void)cancel;
    // The recordset is let go before its workspace closes. The workspace is tested because
    // Form_Load may have failed before creating it.
    rsEQUIPMENT = rt::db::Recordset();
    if (wksCVLRGT.isOpen()) wksCVLRGT.close();
}
