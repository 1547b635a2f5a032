#include "maint/frmRGTWO06.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

frmRGTWO06::frmRGTWO06()
    : WorkOrderChild(QStringLiteral("frmRGTWO06"), QStringLiteral("Equipment Maintenance Workorder - Remarks"), 9600,
                     false)
{
    const int top = frameBottom + 120;
    Frame* fra = addFrame(QStringLiteral("fraESTIMATES"), {120, top, 9360, 2700}, QStringLiteral("Remarks"));
    txtREMARKS = addMemoBox(QStringLiteral("txtREMARKS"), {120, 240, 9120, 2340}, 0, fra);
    txtREMARKS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int y = top + 2820;
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7440, y, 975, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {8505, y, 975, 375}, QStringLiteral("E&xit"));
    setClientSize(9600, y + 495);
    setTabOrder({txtREMARKS, cmdUpdate, CmdExit});
    setCancelButton(CmdExit);
    setExitButton(CmdExit);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRGTWO06::cmdUpdate_Click);
    connect(CmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

frmRGTWO06::~frmRGTWO06() = default;

void frmRGTWO06::Form_Load()
{
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        rsWO = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"), rt::db::Table);
        rsWO.setBookmark(strRGTWONOBookmark);
        loadedWO_ = rsWO.loaded(workOrderName(qvNullCheck(rsWO[QStringLiteral("RGTWONO")]).toString()));
        txtREMARKS->setText(qvNullCheck(rsWO[QStringLiteral("WOMEMO")]).toString());
        txtREMARKS->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTWO06::Form_Unload(int& cancel)
{
    (void)cancel;
    rsWO = rt::db::Recordset();
    dbCVLRGT = rt::db::Database();
    wksCVLRGT.close();
}

void frmRGTWO06::cmdUpdate_Click()
{
    try {
        rsWO.editLoaded(loadedWO_);
        // Remarks emptied in the box are removed, not kept.
        rsWO[QStringLiteral("WOMEMO")].setValue(Value(qvIsNotBlank(txtREMARKS->text()) ? txtREMARKS->text() : QString()));
        rsWO.update();
    } catch (const Error& e) {
        if (rsWO.isOpen() && rsWO.editMode() != rt::db::EditNone) rsWO.cancelUpdate();
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
        return;
    }
    unload();
}
