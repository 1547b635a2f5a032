#include "frmZYPSET.h"

#include "jobsite_p.h"

#include "core/frmDBPSearch.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/engine.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::jobsite::kCrLf;
using rt::jobsite::trimBlanks;

namespace {

const QString kPathDb = QStringLiteral("ZYPPATH.mdb");
const QString kMissing = QStringLiteral("The Database ZYPPATH.mdb is Missing.");

}   // namespace

frmZYPSET::frmZYPSET() : Form(QStringLiteral("frmZYPSET"))
{
    setCaption(QStringLiteral("Select Zypher Database Locaton"));
    setClientSize(7560, 1560);
    lblHZYPPATH = addLabel(QStringLiteral("lblHZYPPATH"), {120, 240, 1440, 285}, QStringLiteral("Location (Path):"));
    lblHZYPPATH->setTextAlign(vbRightJustify);
    lblZYPPATH = addLabel(QStringLiteral("lblZYPPATH"), {1680, 210, 5280, 315});
    lblZYPPATH->setBorderStyle(1);
    setBackColor(lblZYPPATH, kWhite);
    txtZYPPATH = addTextBox(QStringLiteral("txtZYPPATH"), {1680, 210, 5280, 315}, 100);
    cmdSelectPath = addButton(QStringLiteral("cmdSelectPath"), {7020, 210, 375, 315}, QStringLiteral("="));
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    cmdZYPPATH = addButton(QStringLiteral("cmdZYPPATH"), {1680, 840, 3000, 420},
                           QStringLiteral("&Select Zypher Database Locaton"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5760, 840, 1200, 420}, QStringLiteral("E&xit"));
    setCancelButton(cmdExit);
    setExitButton(cmdExit);
    setTabOrder({txtZYPPATH, cmdZYPPATH, cmdExit, cmdSelectPath});

    record_ = std::make_unique<FolderRecord>(
        *this, txtZYPPATH, RecordBinding::captionOf(lblHZYPPATH),
        [](const QString& stored) { return stored.endsWith(u'\\') ? stored.left(stored.size() - 1) : stored; },
        [](const QString& typed) { return trimBlanks(typed); });
    onGotFocus(txtZYPPATH, [this] { qvSelectAll(txtZYPPATH); });
    onKeyPress(txtZYPPATH, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    connect(cmdZYPPATH, &QPushButton::clicked, this, &frmZYPSET::cmdZYPPATH_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmZYPSET::cmdExit_Click);
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmZYPSET::cmdSelectPath_Click);
}

void frmZYPSET::Form_Load()
{
    try {
        bolPATHISOK = false;
        bolEditing = false;
        if (qvIsBlank(qvFindFile(kPathDb))) {
            bolMissing = true;
            strZYPPATH = kMissing;
        } else {
            bolPATHISOK = true;
            rt::db::Workspace ws = rt::db::Workspace::create(QStringLiteral("wksZYPPATH"));
            try {
                rt::db::Recordset rs = ws.openDatabase(kPathDb).openRecordset(QStringLiteral("ZYPPATH"));
                if (rs.recordCount() > 0) {
                    rs.moveFirst();
                    strZYPPATH = qvNullCheck(rs[QStringLiteral("Path")]).toString();
                } else {
                    strZYPPATH = QString(100, u' ');
                    rs.addNew();
                    rs[QStringLiteral("Path")].setValue(strZYPPATH);
                    rs.update();
                    rs.moveFirst();
                }
                record_->load(rs, QStringLiteral("The Zypher database location setting"));
            } catch (...) {
                ws.close();
                throw;
            }
            ws.close();
        }
        if (strZYPPATH.endsWith(u'\\')) strZYPPATH.chop(1);
        lblZYPPATH->setCaption(strZYPPATH);
        txtZYPPATH->setVisible(false);
        cmdSelectPath->setVisible(false);
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmZYPSET::cmdZYPPATH_Click()
{
    if (bolMissing) {
        bolPATHISOK = false;
        MsgBox(kMissing, vbCritical, QStringLiteral("Cannot Continue"));
        return;
    }
    if (bolEditing)
        StoreFolder();
    else
        StartEditing();
}

void frmZYPSET::StartEditing()
{
    strZYPPATHCaption = cmdZYPPATH->caption();
    strExitCaption = cmdExit->caption();
    cmdZYPPATH->setCaption(QStringLiteral("&Update Location Setting"));
    cmdExit->setCaption(QStringLiteral("&Cancel"));
    lblZYPPATH->setVisible(false);
    txtZYPPATH->setText(strZYPPATH);
    txtZYPPATH->setVisible(true);
    cmdSelectPath->setVisible(true);
    setTabOrder({txtZYPPATH, cmdZYPPATH, cmdExit});
    txtZYPPATH->setFocus();
    bolEditing = true;
}

void frmZYPSET::StoreFolder()
{
    strZYPPATH = trimBlanks(txtZYPPATH->text());
    const QString database = strZYPPATH + QStringLiteral("\\ZYPMAIN.mdb");
    if (qvIsBlank(qvFindFile(database))) {
        bolPATHISOK = false;
        MsgBox(QStringLiteral("Cannot find the database file: ") + kCrLf + pathText(database) + kCrLf +
                   QStringLiteral("This database is needed for DidEvo Download Cost Codes Xref List Verification."),
               vbCritical, QStringLiteral("Error"));
        txtZYPPATH->setFocus();
        return;
    }
    // Not stored: the folder stays in the box to try again or cancel; another user's folder shows
    // in the label meanwhile.
    const RecordBinding::Saved saved = record_->save(QStringLiteral("wksZYPPATH"), kPathDb, QStringLiteral("ZYPPATH"),
                                                     name() + QStringLiteral(": cmdZYPPATH_Click()"));
    if (saved != RecordBinding::Saved::Done) {
        bolPATHISOK = false;
        if (saved == RecordBinding::Saved::Changed) lblZYPPATH->setCaption(record_->stored());
        txtZYPPATH->setFocus();
        return;
    }
    bolPATHISOK = true;
    lblZYPPATH->setCaption(strZYPPATH);
    EndEditing();
}

void frmZYPSET::EndEditing()
{
    cmdZYPPATH->setCaption(strZYPPATHCaption);
    cmdExit->setCaption(strExitCaption);
    lblZYPPATH->setVisible(true);
    txtZYPPATH->setVisible(false);
    cmdSelectPath->setVisible(false);
    setTabOrder({cmdExit, cmdZYPPATH});
    cmdExit->setFocus();
    bolEditing = false;
}

void frmZYPSET::cmdExit_Click()
{
    if (bolEditing)
        EndEditing();
    else
        unload();
}

void frmZYPSET::cmdSelectPath_Click()
{
    frmDBPSearch chooser;
    chooser.strSelectedPath = txtZYPPATH->text();
    chooser.showModal();
    txtZYPPATH->setText(chooser.strSelectedPath);
}
