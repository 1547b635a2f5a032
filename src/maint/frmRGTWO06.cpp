#include "maint/frmRGTWO06.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/paths.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

frmRGTWO06::frmRGTWO06()
    : WorkOrderChild(QStringLiteral("frmRGTWO06"), QStringLiteral("Equipment Maintenance Workorder - Remarks"), 9600,
                     false),
      record_(*this,
              {.name = [](Recordset& rs) { return workOrderName(qvNullCheck(rs[QStringLiteral("RGTWONO")]).toString()); },
               .saved = [this](bool) { unload(); }})
{
    const int top = frameBottom + 120;
    Frame* fra = addFrame(QStringLiteral("fraESTIMATES"), {120, top, 9360, 2700}, QStringLiteral("Remarks"));
    txtREMARKS = addMemoBox(QStringLiteral("txtREMARKS"), {120, 240, 9120, 2340}, 0, fra);
    txtREMARKS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Remarks emptied in the box are removed, not kept.
    record_.binding().bind(RecordBinding::box(txtREMARKS), QStringLiteral("WOMEMO"),
                           RecordBinding::label(QStringLiteral("Remarks")), RecordBinding::asText,
                           [](const QString& text) { return Value(qvIsNotBlank(text) ? text : QString()); });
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
        record_.setRecordset(&rsWO);
        record_.setMode(rt::kinds::RecordMode::Edit);
        record_.setExitButton(CmdExit);
        record_.load(strRGTWONOBookmark);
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
    record_.update();
}
