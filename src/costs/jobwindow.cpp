#include "costs/jobwindow.h"

#include "core/qvfunctions.h"
#include "core/qvformat.h"
#include "core/typednumber.h"
#include "platform/ui/seams.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Value;

namespace {

constexpr int kBackground = RGB(224, 224, 224);

}   // namespace

std::int16_t jobWholeNumber(const QString& text) { return typedInteger(text).value_or(0); }

JobWindow::JobWindow(const QString& name, const QString& caption, int width, int height)
    : Form(name),
      record_(*this, {.name =
                          [](rt::db::Recordset& job) {
                              return QStringLiteral("Job %1 of company %2")
                                  .arg(qvNullCheck(job[QStringLiteral("JOBNO")]).toString().trimmed())
                                  .arg(qvNullCheck(job[QStringLiteral("CONO")]).toLong());
                          },
                      .fill = [this](rt::db::Recordset& job) { LoadJob(job); },
                      .checks = [this](bool) { return ValidateJob(); },
                      .reloaded = [this] { JobReloaded(); }})
{
    setCaption(caption);
    setClientSize(width, height);
    setBackColor(this, kBackground);
    addLabel(QStringLiteral("lblHCONO"), {120, 120, 1500, 255}, QStringLiteral("Company Number:"))
        ->setTextAlign(vbRightJustify);
    addLabel(QStringLiteral("lblHJOBNO"), {120, 420, 1500, 255}, QStringLiteral("Job Number:"))->setTextAlign(vbRightJustify);
    lblCONO = addLabel(QStringLiteral("lblCONO"), {1680, 120, 1200, 255});
    lblCONAME = addLabel(QStringLiteral("lblCONAME"), {2940, 120, width - 3060, 255});
    lblJOBNO = addLabel(QStringLiteral("lblJOBNO"), {1680, 420, 1200, 255});
    lblJOBNAME = addLabel(QStringLiteral("lblJOBNAME"), {2940, 420, width - 3060, 255});
    for (Label* l : {lblCONO, lblCONAME, lblJOBNO, lblJOBNAME}) {
        l->setBorderStyle(1);
        setBackColor(l, kWhite);
    }
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {width - 1920, height - 495, 855, 375}, QStringLiteral("&Update"));
    CmdCancel = addButton(QStringLiteral("CmdCancel"), {width - 975, height - 495, 855, 375}, QStringLiteral("&Cancel"));
    setCancelButton(CmdCancel);
    setExitButton(CmdCancel);
    connect(cmdUpdate, &QPushButton::clicked, this, &JobWindow::cmdUpdate_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { unload(); });
}

void JobWindow::showJob(const QString& cono, const QString& coname, const QString& jobno, const QString& jobname)
{
    lblCONO->setCaption(cono);
    lblCONAME->setCaption(coname);
    lblJOBNO->setCaption(jobno);
    lblJOBNAME->setCaption(jobname);
}

void JobWindow::Form_Load()
{
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsJOBDEFAULTS = dbUSER.openRecordset(QStringLiteral("JOBDEFAULTS"));
        bolLoaded = true;
        record_.setRecordset(&rsJOBLIST);
        record_.setMode(rt::kinds::RecordMode::Edit);
        record_.setExitButton(CmdCancel);
        record_.load(strJobBookmark);
        FocusFirstField();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdCancel, name(), QString::number(e.number), e.description);
    }
}

void JobWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    rsJOBLIST = rsJOBDEFAULTS = rt::db::Recordset();
    if (bolLoaded) {
        dbMAIN.close();
        wksMAIN.close();
        dbUSER.close();
        wksUSER.close();
    }
    bolLoaded = false;
}

void JobWindow::cmdUpdate_Click()
{
    if (!bolLoaded) return;
    // Refused, changed or deleted meanwhile: nothing is written, the window stays with its typing.
    if (record_.update() == rt::kinds::RecordWindow::Outcome::Done) unload();
}

rt::db::Recordset& JobWindow::defaultsRow(bool optionsWindow)
{
    rt::db::Recordset& rs = rsJOBDEFAULTS;
    if (rs.recordCount() == 0) {
        // No frame: the user's own settings (CVLUSER.mdb), one row's own Update that no other user shares.
        rs.addNew();
        for (const char* g : {"A", "B", "C"}) {
            rs[QStringLiteral("CCNAME") + QLatin1String(g)].setValue(QString(10, u' '));
            rs[QStringLiteral("CCTYPE") + QLatin1String(g)].setValue(QStringLiteral(" "));
            rs[QStringLiteral("CCSIZE") + QLatin1String(g)].setValue(Value::integer(0));
        }
        for (const char* f : {"ENABLECW", "ENABLEUA", "ENABLEPC", "ENABLETC", "AUTONEWL", "ENABLEPR", "ENABLEDT",
                              "CKBURDEN", "VERIFYCC", "UPDEMPPC", "UPDEMPCC", "UPDEMPCW"})
            rs[QString::fromLatin1(f)].setValue(Value(false));
        if (optionsWindow)
            for (const char* f : {"CHECKSTHRS", "CHECKOTHRS", "RGTUSEMETHOD2"})
                rs[QString::fromLatin1(f)].setValue(Value(false));
        rs[QStringLiteral("CLONEDOW")].setValue(Value::integer(0));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}
