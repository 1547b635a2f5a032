#include "maint/frmRGTWO05.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/typednumber.h"
#include "platform/db/paths.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kHours = QStringLiteral("##,###.0");
const QString kMoney = QStringLiteral("###,###,###.00");

QString shown(double value, const QString& pattern)
{
    return qvFormatNumber(Value(value), pattern) + QStringLiteral("  ");
}

// A typed estimate: a number for a Double field; an empty box is not an estimate.
std::optional<double> readEstimate(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    return typedNumber(text, rt::db::FieldType::Double);
}

}   // namespace

frmRGTWO05::frmRGTWO05()
    : WorkOrderChild(QStringLiteral("frmRGTWO05"), QStringLiteral("Equipment Maintenance Workorder - Estimate"), 9600,
                     true),
      estimate_(
          *this,
          {.name = [](Recordset& rs) { return workOrderName(qvNullCheck(rs[QStringLiteral("RGTWONO")]).toString()); },
           .fill = [this](Recordset& rs) { ReadWorkOrder(rs); },
           .checks = [this](bool) { return CheckEstimates(); },
           .saved = [this](bool) { EstimatesSaved(); }}),
      recalc_(*this, {.name = [this](Recordset&) { return strWhat; }})
{
    const int top = frameBottom + 120;
    Frame* fra = addFrame(QStringLiteral("fraESTIMATES"), {120, top, 9360, 1560}, QStringLiteral("Estimate"));
    const char* heads[] = {"Hours", "Labor", "Materials", "Total"};
    Label* headings[4];
    for (int c = 0; c < 4; ++c) {
        Label* h = addLabel(QStringLiteral("lblHead%1").arg(c), {1140 + 1500 * c, 240, 1500, 255},
                            QString::fromLatin1(heads[c]), fra);
        h->setBorderStyle(1);
        h->setTextAlign(vbCenter);
        setBackColor(h, RGB(224, 224, 224));
        headings[c] = h;
    }
    const char* rows[] = {"Actual:", "Estimate:", "Varience:"};
    for (int r = 0; r < 3; ++r)
        addLabel(QStringLiteral("lblRow%1").arg(r), {120, 555 + 300 * r, 1000, 255}, QString::fromLatin1(rows[r]), fra);
    auto cell = [&](const char* name, int row, int column) {
        Label* l = addLabel(QString::fromLatin1(name), {1140 + 1500 * column, 525 + 300 * row, 1500, 285}, QString(),
                            fra);
        l->setBorderStyle(1);
        l->setTextAlign(vbRightJustify);
        setBackColor(l, kWhite);
        return l;
    };
    lblACTHRS = cell("lblACTHRS", 0, 0);
    lblACTLAB = cell("lblACTLAB", 0, 1);
    lblACTMAT = cell("lblACTMAT", 0, 2);
    lblACTTTL = cell("lblACTTTL", 0, 3);
    lblESTHRS = cell("lblESTHRS", 1, 0);
    lblESTLAB = cell("lblESTLAB", 1, 1);
    lblESTMAT = cell("lblESTMAT", 1, 2);
    lblESTTTL = cell("lblESTTTL", 1, 3);
    lblVARHRS = cell("lblVARHRS", 2, 0);
    lblVARLAB = cell("lblVARLAB", 2, 1);
    lblVARMAT = cell("lblVARMAT", 2, 2);
    lblVARTTL = cell("lblVARTTL", 2, 3);
    addLabel(QStringLiteral("lblHRECALC"), {7380, 240, 1800, 255}, QStringLiteral("Last Recalc"), fra);
    addLabel(QStringLiteral("lblCapDate"), {7380, 855, 500, 255}, QStringLiteral("Date:"), fra);
    addLabel(QStringLiteral("lblCapTime"), {7380, 1155, 500, 255}, QStringLiteral("Time:"), fra);
    lblRECALCDATE = addLabel(QStringLiteral("lblRECALCDATE"), {7900, 825, 1300, 285}, QString(), fra);
    lblRECALCTIME = addLabel(QStringLiteral("lblRECALCTIME"), {7900, 1125, 1300, 285}, QString(), fra);
    auto entry = [&](const char* name, int column, int maxLength) {
        TextBox* b = addTextBox(QString::fromLatin1(name), {1140 + 1500 * column, 825, 1500, 285}, maxLength, fra);
        setBackColor(b, RGB(192, 255, 255));
        onGotFocus(b, [b] { qvSelectAll(b); });
        onKeyPress(b, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        return b;
    };
    txtESTHRS = entry("txtESTHRS", 0, 8);
    txtESTLAB = entry("txtESTLAB", 1, 16);
    txtESTMAT = entry("txtESTMAT", 2, 16);
    // Each box shows its estimate as the cell does and is named by its column.
    const struct {
        TextBox* box;
        const char* field;
        const QString& pattern;
    } estimates[] = {{txtESTHRS, "ESTHRS", kHours}, {txtESTLAB, "ESTLAB", kMoney}, {txtESTMAT, "ESTMAT", kMoney}};
    for (int c = 0; c < 3; ++c) {
        const QString pattern = estimates[c].pattern;
        estimate_.binding().bind(
            RecordBinding::box(estimates[c].box), QString::fromLatin1(estimates[c].field),
            RecordBinding::captionOf(headings[c]),
            [pattern](const Value& v) { return qvFormatNumber(Value(v.toDouble()), pattern); },
            [](const QString& text) { return Value(readEstimate(text).value_or(0)); });
    }
    // The recalculation costs the labor lines by the work order's job.
    recalc_.binding().reads(QStringLiteral("CONO"), RecordBinding::label(QStringLiteral("Company Number")));
    recalc_.binding().reads(QStringLiteral("JOBNO"), RecordBinding::label(QStringLiteral("Job Number")));
    recalc_.binding().keepLast({QStringLiteral("ACTHRS"), QStringLiteral("ACTLAB"), QStringLiteral("ACTMAT"),
                                QStringLiteral("RECALCDATE"), QStringLiteral("RECALCTIME")});
    recalc_.setRecordset(&rsWO);
    recalc_.setMode(RecordMode::Edit);
    recalc_.setFollowsSave(false);
    recalc_.setHandler(QStringLiteral("cmdRECALC_Click()"));

    const int y = top + 1680;
    cmdPost = addButton(QStringLiteral("cmdPost"), {120, y, 1500, 375}, QStringLiteral("&Post Estimates"));
    cmdRECALC = addButton(QStringLiteral("cmdRECALC"), {1740, y, 1000, 375}, QStringLiteral("&Recalc"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {2860, y, 1000, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {3980, y, 1000, 375}, QStringLiteral("E&xit"));
    setClientSize(9600, y + 495);
    setTabOrder({cmdPost, txtESTHRS, txtESTLAB, txtESTMAT, cmdUpdate, CmdExit, cmdRECALC});
    setCancelButton(CmdExit);
    setExitButton(CmdExit);
    connect(cmdPost, &QPushButton::clicked, this, &frmRGTWO05::cmdPost_Click);
    connect(cmdRECALC, &QPushButton::clicked, this, &frmRGTWO05::cmdRECALC_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRGTWO05::cmdUpdate_Click);
    connect(CmdExit, &QPushButton::clicked, this, &frmRGTWO05::CmdExit_Click);
}

frmRGTWO05::~frmRGTWO05() = default;

// ---- load and unload -------------------------------------------------------------------------------

void frmRGTWO05::Form_Load()
{
    cmdUpdate->setVisible(false);
    for (TextBox* b : {txtESTHRS, txtESTLAB, txtESTMAT}) b->setVisible(false);
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        rsWO = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"), rt::db::Table);
        rsSTLIST = dbCVLRGT.openRecordset(QStringLiteral("STLIST"), rt::db::Table);
        rsRGTWOMAT = dbCVLRGT.openRecordset(QStringLiteral("RGTWOMAT"), rt::db::Table);
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
        for (auto [rs, table] : {std::pair{&rsJOBLIST, "JOBLIST"},
                                 {&rsJCLIST, "JCLIST"},
                                 {&rsPCLIST, "PCLIST"},
                                 {&rsCCUNION, "CCUNION"},
                                 {&rsTIMECODES, "TIMECODES"},
                                 {&rsCCLIST, "CCLIST"},
                                 {&rsWCLIST, "WCLIST"},
                                 {&rsWCRATES, "WCRATES"}})
            *rs = dbMAIN.openRecordset(QString::fromLatin1(table), rt::db::Table);
        wksBNW = rt::db::Workspace::create(QStringLiteral("wksBNW"));
        dbBNW = wksBNW.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLBNW.mdb")));
        rsPOLIST = dbBNW.openRecordset(QStringLiteral("POLIST"), rt::db::Table);
        bolLoaded = true;
        estimate_.setRecordset(&rsWO);
        estimate_.setMode(rt::kinds::RecordMode::Edit);
        estimate_.setStaysOpen(true);
        estimate_.setExitButton(CmdExit);
        rsWO.setBookmark(strRGTWONOBookmark);
        lngRGTWOTAG = qvNullCheck(rsWO[QStringLiteral("RGTWOTAG")]).toLong();
        strWhat = workOrderName(qvNullCheck(rsWO[QStringLiteral("RGTWONO")]).toString());
        ReadWorkOrder(rsWO);
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTWO05::Form_Activate()
{
    if (CmdExit->isVisible()) CmdExit->setFocus();
}

void frmRGTWO05::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    (void)unloadMode;
    // Closing during a recalculation stops it; the unload waits for the run to end.
    bolContinue = false;
}

void frmRGTWO05::Form_Unload(int& cancel)
{
    (void)cancel;
    for (Recordset* rs : {&rsWO, &rsSTLIST, &rsRGTWOMAT, &rsPOLIST, &rsJOBLIST, &rsJCLIST, &rsPCLIST, &rsCCUNION,
                          &rsTIMECODES, &rsCCLIST, &rsWCLIST, &rsWCRATES})
        *rs = Recordset();
    dbCVLRGT = dbMAIN = dbBNW = rt::db::Database();
    wksCVLRGT.close();
    wksMAIN.close();
    wksBNW.close();
}

// ---- the cells -------------------------------------------------------------------------------------

void frmRGTWO05::ReadWorkOrder(Recordset& rs)
{
    auto number = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]).toDouble(); };
    dblESTHRS = number("ESTHRS");
    dblESTLAB = number("ESTLAB");
    dblESTMAT = number("ESTMAT");
    dblACTHRS = number("ACTHRS");
    dblACTLAB = number("ACTLAB");
    dblACTMAT = number("ACTMAT");
    strRECALCDATE = qvNullCheck(rs[QStringLiteral("RECALCDATE")]).toString();
    strRECALCTIME = qvNullCheck(rs[QStringLiteral("RECALCTIME")]).toString();
    ShowEstimates();
}

void frmRGTWO05::ShowEstimates()
{
    const double estTotal = dblESTLAB + dblESTMAT;
    const double actTotal = dblACTLAB + dblACTMAT;
    const double varLab = dblACTLAB - dblESTLAB;
    const double varMat = dblACTMAT - dblESTMAT;
    lblACTHRS->setCaption(shown(dblACTHRS, kHours));
    lblACTLAB->setCaption(shown(dblACTLAB, kMoney));
    lblACTMAT->setCaption(shown(dblACTMAT, kMoney));
    lblACTTTL->setCaption(shown(actTotal, kMoney));
    lblESTHRS->setCaption(shown(dblESTHRS, kHours));
    lblESTLAB->setCaption(shown(dblESTLAB, kMoney));
    lblESTMAT->setCaption(shown(dblESTMAT, kMoney));
    lblESTTTL->setCaption(shown(estTotal, kMoney));
    lblVARHRS->setCaption(shown(dblACTHRS - dblESTHRS, kHours));
    lblVARLAB->setCaption(shown(varLab, kMoney));
    lblVARMAT->setCaption(shown(varMat, kMoney));
    lblVARTTL->setCaption(shown(varLab + varMat, kMoney));
    lblRECALCDATE->setCaption(qvIsBlank(strRECALCDATE) ? QStringLiteral("(none)") : strRECALCDATE);
    lblRECALCTIME->setCaption(qvIsBlank(strRECALCTIME) ? QStringLiteral("(none)") : strRECALCTIME);
}

void frmRGTWO05::SetIdleMode()
{
    strMode = QStringLiteral(" ");
    CmdExit->setCaption(QStringLiteral("E&xit"));
    cmdUpdate->setVisible(false);
    for (TextBox* b : {txtESTHRS, txtESTLAB, txtESTMAT}) b->setVisible(false);
    cmdPost->setVisible(true);
    cmdRECALC->setVisible(true);
}

// ---- commands -----------------------------------------------------------------------------------------

void frmRGTWO05::cmdPost_Click()
{
    if (!bolLoaded || strMode != QLatin1String(" ")) return;
    // The boxes start from the work order as stored now: the save is judged against it.
    try {
        rsWO.seekLoaded(strRGTWONOBookmark, strWhat);   // one deleted since the window opened says so
        estimate_.load(strRGTWONOBookmark);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdPost_Click()"), QString::number(e.number), e.description);
        return;
    }
    strMode = QStringLiteral("P");
    CmdExit->setCaption(QStringLiteral("&Cancel"));
    cmdPost->setVisible(false);
    cmdRECALC->setVisible(false);
    cmdUpdate->setVisible(true);
    for (TextBox* b : {txtESTHRS, txtESTLAB, txtESTMAT}) b->setVisible(true);
    txtESTHRS->setFocus();
}

bool frmRGTWO05::CheckEstimates()
{
    for (TextBox* b : {txtESTHRS, txtESTLAB, txtESTMAT}) {
        if (readEstimate(b->text())) continue;
        MsgBox(QStringLiteral("Invalid Number Entered: ") + b->text().trimmed(), vbCritical | vbOKOnly,
               QStringLiteral("Cannot Update"));
        b->setFocus();
        return false;
    }
    return true;
}

void frmRGTWO05::cmdUpdate_Click()
{
    if (strMode != QLatin1String("P") || bolRunning) return;
    estimate_.update();
}

void frmRGTWO05::EstimatesSaved()
{
    // The cells then show the work order as stored (the record window fills them again).
    SetIdleMode();
    cmdPost->setFocus();
}

void frmRGTWO05::CmdExit_Click()
{
    if (bolRunning) {
        bolContinue = false;   // the run ends after its current line and writes nothing
        return;
    }
    if (strMode == QLatin1String("P")) {
        SetIdleMode();
        return;
    }
    unload();
}

void frmRGTWO05::cmdRECALC_Click()
{
    if (!bolLoaded || strMode != QLatin1String(" ") || bolRunning) return;
    strMode = QStringLiteral("P");
    CmdExit->setCaption(QStringLiteral("&Cancel"));
    cmdRECALC->setVisible(false);
    cmdPost->setVisible(false);
    double hours = 0, labor = 0, materials = 0;
    bolContinue = true;
    bolRunning = true;
    const QString place = name() + QStringLiteral(": cmdRECALC_Click()");
    try {
        // The job the lines are costed by is the work order's as stored now; a save after
        // another user changed it meanwhile is refused.
        rsWO.seekLoaded(strRGTWONOBookmark, strWhat);
        recalc_.take(rsWO);
        recalc_.binding().keepShown();
        intCONO = qvNullCheck(rsWO[QStringLiteral("CONO")]).toInteger();
        strJOBNO = qvNullCheck(rsWO[QStringLiteral("JOBNO")]).toString();
        if (RecalcActuals(hours, labor, materials)) {
            const QDateTime now = rt::ui::now();
            const QString date = now.date().toString(QStringLiteral("M/d/yyyy"));
            const QString time = now.time().toString(QStringLiteral("h:mm:ss AP"));
            recalc_.hooks().writeRow = [=](Recordset& rs, bool) {
                rs[QStringLiteral("ACTHRS")].setValue(Value(hours));
                rs[QStringLiteral("ACTLAB")].setValue(Value(labor));
                rs[QStringLiteral("ACTMAT")].setValue(Value(materials));
                rs[QStringLiteral("RECALCDATE")].setValue(Value(date));
                rs[QStringLiteral("RECALCTIME")].setValue(Value(time));
            };
            if (recalc_.update() == RecordEdit::Outcome::Done) {
                dblACTHRS = hours;
                dblACTLAB = labor;
                dblACTMAT = materials;
                strRECALCDATE = date;
                strRECALCTIME = time;
            }
        }
    } catch (const Error& e) {
        qvShowError(place, QString::number(e.number), e.description);
    }
    bolRunning = false;
    SetIdleMode();
    ShowEstimates();
    if (cmdRECALC->isVisible()) cmdRECALC->setFocus();
}

bool frmRGTWO05::RecalcActuals(double& hours, double& labor, double& materials)
{
    rt::equipment::BurdenTables tables{rsPCLIST, rsCCUNION, rsTIMECODES, rsWCLIST, rsWCRATES, rsCCLIST};
    const KeyList keys{{Value::longValue(lngRGTWOTAG), rsSTLIST[QStringLiteral("RGTWOTAG")]}};
    if (qvIsNotBlank(qvSeek(rsSTLIST, QStringLiteral("RGTWOTAG"), keys))) {
        while (bolContinue && qvInbounds(rsSTLIST, keys)) {
            auto field = [this](const char* f) { return qvNullCheck(rsSTLIST[QLatin1String(f)]); };
            rt::equipment::BurdenLine line;
            line.PCTAG = field("PCTAG").toInteger();
            line.CCTAG = field("CCTAG").toInteger();
            line.WCTAG = field("WCTAG").toInteger();
            line.TCTAG = field("TCTAG").toLong();
            const double tax = rt::equipment::FindJobCostConstant(rsJCLIST, rsJOBLIST, intCONO, strJOBNO,
                                                                  field("PETAG").toInteger(), warnings_);
            line.PAYRATE = float(field("PAYRATE").toDouble());
            line.st = float(field("ST").toDouble());
            line.OT = float(field("OT").toDouble());
            line.DT = float(field("DT").toDouble());
            line.LDATE = field("LDATE").toString();
            const rt::equipment::LaborBurden b = rt::equipment::CalcLaborBurden(
                tables, line, tax, warnings_, 2, rt::equipment::BurdenMoney::Currency);
            hours += b.hours;
            labor += b.lineTotal;
            rsSTLIST.moveNext();
            doEvents();
        }
    }
    if (!bolContinue) return false;
    materials = workOrderMaterials(rsRGTWOMAT, rsPOLIST, lngRGTWOTAG, [this] {
        doEvents();
        return bolContinue;
    });
    return bolContinue;
}
