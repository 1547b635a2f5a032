#pragma once
// What the usage report benchmarks share: a job site built once in a folder of its own beside its
// floor file, its period endings and usage lines, the report window run as the user runs it (loaded,
// Begin clicked, the document ended), the page top that the floor draws for each page, and the
// benchmarks registered with the repetitions asked ($RIGTALLY_BENCH_REPS, default 5).

#include "benchside.h"
#include "benchreps.h"
#include "benchdesk.h"
#include "benchsite.h"
#include "drawfloor.h"

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace rtbench {

// The folder of one site: "site" with the job site's databases, "user" with the user folder, and
// the floor's own file.
struct UsageSite {
    QString dir;
    QString db(const char* name) const { return site() + u'/' + QLatin1String(name) + QStringLiteral(".mdb"); }
    QString site() const { return dir + QStringLiteral("/site"); }
    QString user() const { return dir + QStringLiteral("/user"); }
    QString floorDb() const { return dir + QStringLiteral("/floor.sqlite"); }
};

// Period endings 1 to `count` of PELIST, a week apart from `firstEnd`: FEDATE, LDATE and, when
// asked, TDATE.
inline void addPeriodEndings(rt::db::Database& main, const QDate& firstEnd, int count, bool withTDate)
{
    auto pe = main.openRecordset(QStringLiteral("PELIST"));
    for (int t = 1; t <= count; ++t) {
        const QDate end = firstEnd.addDays(7 * (t - 1));
        const QString text = end.toString(QStringLiteral("MM/dd/yyyy"));
        const QString key = end.toString(QStringLiteral("yyyyMMdd"));
        const auto tag = rt::db::Value::integer(std::int16_t(t));
        if (withTDate)
            addRow(pe, {{"PETAG", tag}, {"FEDATE", text}, {"TDATE", text}, {"LDATE", key}});
        else
            addRow(pe, {{"PETAG", tag}, {"FEDATE", text}, {"LDATE", key}});
    }
}

// Calls `add(i)` for i from 0 to count - 1 inside the workspace's transaction, committed every
// 50,000 rows.
template <class Add>
void addInBatches(rt::db::Workspace& ws, int count, Add add)
{
    for (int i = 0; i < count; ++i) {
        add(i);
        if (i % 50000 == 49999) {
            ws.commitTrans();
            ws.beginTrans();
        }
    }
}

// The user's remembered choices (RGTSETTINGS of the user folder), job-site tag 1.
inline void addUserChoices(const UsageSite& s, std::initializer_list<std::pair<const char*, rt::db::Value>> fields)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksUSERBUILD"));
    auto st = ws.openDatabase(s.user() + QStringLiteral("/CVLUSER.mdb")).openRecordset(QStringLiteral("RGTSETTINGS"));
    st.addNew();
    st[QStringLiteral("DBTAG")].setValue(rt::db::Value::longValue(1));
    for (const auto& [name, value] : fields) st[QLatin1String(name)].setValue(value);
    st.update();
    ws.close();
}

// The job site's job-number settings (six characters, type "C"): without them every window that
// shows a job number asks about them first. Also set on a site an earlier run built without them.
inline void ensureJobNumberSettings(const UsageSite& s)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksSYSBUILD"));
    auto rs = ws.openDatabase(s.db("CVLSYS")).openRecordset(QStringLiteral("SYSSETTINGS"));
    if (rs.eof()) {
        rs.addNew();
    } else {
        rs.moveFirst();
        if (rs[QStringLiteral("JOBNOSIZE")].value().toInteger() == 6) {
            ws.close();
            return;
        }
        rs.edit();
    }
    rs[QStringLiteral("JOBNOSIZE")].setValue(rt::db::Value::integer(6));
    rs[QStringLiteral("JOBNOTYPE")].setValue(QStringLiteral("C"));
    rs.update();
    ws.close();
}

// Report window W on site `s` as user BENCH, `configure(w)` before its load; Begin clicked. Answers
// the pages of the finished document, -1 when the window did not load or the report did not end.
template <class W>
int runReportWindow(const UsageSite& s, const std::function<void(W&)>& configure = {})
{
    W w;
    w.strDATAPATH = s.site();
    w.strUSERPATH = s.user();
    w.strUSERNAME = QStringLiteral("BENCH");
    w.lngDBTAG = 1;
    if (configure) configure(w);
    if (!w.load()) return -1;
    w.template findChild<QPushButton*>(QStringLiteral("cmdBegin"))->click();
    const int pages = w.finished() ? w.reportControl()->document().pageCount() : -1;
    w.unload();
    return pages;
}

// The report window a floor opens as the user opens the program's: a form holding plain Qt controls
// of the kinds and numbers the program's window holds once loaded (its labels, boxes, buttons,
// option buttons, frames and the preview's scroll area), each with a caption; it stands while the
// floor runs and goes with it. Not shown, as the benchmarks do not show the program's.
struct FormCensus {
    int labels = 0, boxes = 0, buttons = 0, options = 0, groups = 0, frames = 0;
};
class FloorForm {
public:
    explicit FloorForm(const FormCensus& c)
    {
        form_.resize(640, 480);
        int y = 0;
        auto place = [&](QWidget* w) { w->setGeometry(8, y += 24, 120, 20); };
        for (int i = 0; i < c.frames; ++i) place(new QFrame(&form_));
        QWidget* options = &form_;
        for (int i = 0; i < c.groups; ++i) place(options = new QGroupBox(QStringLiteral("Cut-Off Day"), &form_));
        for (int i = 0; i < c.labels; ++i) place(new QLabel(QStringLiteral("Caption %1:").arg(i), &form_));
        for (int i = 0; i < c.boxes; ++i) place(new QLineEdit(QStringLiteral("100"), &form_));
        for (int i = 0; i < c.buttons; ++i) place(new QPushButton(QStringLiteral("&Begin"), &form_));
        for (int i = 0; i < c.options; ++i) place(new QRadioButton(QStringLiteral("Monday"), options));
        place(new QAbstractScrollArea(&form_));
    }

private:
    QWidget form_;
};

// The floor's page top, as the report windows draw theirs: the footer's ten boxes along the bottom
// of a landscape page (module, report, date, time and page, labelled) and the title lines centred.
struct FloorTitle {
    int top;
    double points;
    bool bold;
    QString text;
};
inline void floorPageTop(DrawFloor& draw, const QString& report, int page, const std::vector<FloorTitle>& titles)
{
    const int top = 12240 - 720 - 300;
    const QString labels[5] = {QStringLiteral("Module  "), QStringLiteral("Report  "), QStringLiteral("Date "),
                               QStringLiteral("Time "), QStringLiteral("Page ")};
    const QString values[5] = {QStringLiteral("  Rigtally"), u' ' + report,
                               QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral(" 1:00 AM"),
                               QString::number(page)};
    const int widths[5][2] = {{760, 2380}, {680, 6000}, {440, 1000}, {480, 900}, {460, 700}};
    int x = 720;
    for (int i = 0; i < 5; ++i) {
        x = draw.headingCell(x, top, widths[i][0], 300, labels[i]);
        x = draw.cell(x, top, widths[i][1], 300, values[i], DrawFloor::Place::Left);
    }
    for (const FloorTitle& t : titles)
        draw.text(7920, t.top, t.text, QStringLiteral("Times New Roman"), t.points, t.bold, true);
}

// A benchmark of one iteration per repetition, in milliseconds.
template <class Fn, class Arg>
void registerRepeated(const char* name, Fn fn, const Arg& arg)
{
    benchmark::RegisterBenchmark(name, fn, arg)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(repetitions());
}

// Headless, the sites made by `prepare` (which registers the benchmarks), then the benchmarks the
// command line asks for; says how many boxes were asked (each answered with its default).
template <class Prepare>
int runUsageBenchmarks(int argc, char** argv, Prepare prepare)
{
    announceSide();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Desk desk;
    rt::ui::setSeams(&desk);
    prepare();
    // The fonts are measured once for the whole process: not in the first run of either side.
    DrawFloor(QStringLiteral("Courier New"), 8, 80, true, 15840, 12240)
        .text(0, 0, QStringLiteral("x"), QStringLiteral("Arial"), 8);
    rtbench::runSpecified(&argc, argv);
    benchmark::Shutdown();
    std::fprintf(stderr, "boxes asked: %d\n", desk.boxes);
    for (const QString& b : desk.asked) std::fprintf(stderr, "  %s\n", qPrintable(b));
    return 0;
}

}   // namespace rtbench
