#include "frmDBPSelect.h"

#include "jobsite_p.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"

#include <QEvent>

using namespace rt::ui;
using rt::db::Error;
using rt::jobsite::trimBlanks;

frmDBPSelect::frmDBPSelect() : Form(QStringLiteral("frmDBPSelect"))
{
    setCaption(QStringLiteral("Job Sites"));
    // Wide enough for the caption beside the title bar's buttons.
    setClientSize(3600, 4290);
    setBackColor(this, RGB(192, 255, 255));
    lstPATHNAME = addListBox(QStringLiteral("lstPATHNAME"), {120, 120, 3360, 3570});
    lstPATHNAME->setToolTip(QStringLiteral("Double Click on Desired Database for Quick Select"));
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {120, 3780, 900, 375}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {2580, 3780, 900, 375}, QStringLiteral("&Cancel"));
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({lstPATHNAME, cmdSelect, cmdCancel});

    connect(cmdSelect, &QPushButton::clicked, this, &frmDBPSelect::SelectJobSite);
    // A double click anywhere on the list takes the name the first click chose.
    lstPATHNAME->installEventFilter(this);
    lstPATHNAME->viewport()->installEventFilter(this);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void frmDBPSelect::Form_Load()
{
    try {
        wksPATH = rt::db::Workspace::create(QStringLiteral("wksPATH"));
        rt::db::Database db = wksPATH.openDatabase(QStringLiteral("DBPATHS.mdb"));
        rsPATHS = db.openRecordset(QStringLiteral("DBPATHS"));
        if (rsPATHS.recordCount() > 0) {
            rsPATHS.setIndex(QStringLiteral("DBPATHS"));
            while (!rsPATHS.eof()) {
                lstPATHNAME->addItem(qvNullCheck(rsPATHS[QStringLiteral("PATHNAME")]).toString());
                rsPATHS.moveNext();
            }
        }
        lstPATHNAME->setListIndex(-1);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmDBPSelect::Form_Unload(int& cancel)
{
    (void)cancel;
    rsPATHS.close();
    wksPATH.close();
}

bool frmDBPSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == lstPATHNAME || watched == lstPATHNAME->viewport())) {
        SelectJobSite();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmDBPSelect::SelectJobSite()
{
    // The selected name: the list's current row counts only when it is selected, as the list
    // takes a current row of its own when it receives the focus. A list of one site names it.
    const QList<QListWidgetItem*> selected = lstPATHNAME->selectedItems();
    const QString chosen = !selected.isEmpty()             ? trimBlanks(selected.first()->text()).toUpper()
                           : lstPATHNAME->listCount() == 1 ? trimBlanks(lstPATHNAME->list(0)).toUpper()
                                                           : QString();
    if (qvIsBlank(chosen)) {
        MsgBox(QStringLiteral("Invalid Job Site Selected"), vbCritical, QStringLiteral("Invalid Selection"));
        return;
    }
    try {
        rsPATHS.setIndex(QStringLiteral("DBPATHS"));
        while (!rsPATHS.eof()) {
            if (trimBlanks(qvNullCheck(rsPATHS[QStringLiteral("PATHNAME")]).toString()).toUpper() == chosen) {
                strDATAPATH = qvNullCheck(rsPATHS[QStringLiteral("PathText")]).toString();
                break;
            }
            rsPATHS.moveNext();
        }
    } catch (const Error& e) {
        // The list cannot be read: the folder given in stands.
        qvShowError(name() + QStringLiteral(": SelectJobSite"), QString::number(e.number), e.description);
    }
    unload();
}
