// A record window's Update over a large table, beside its floor: Equipment Information open for
// Edit on one of 100,000 pieces of equipment, its Make typed over, and Update clicked, as a user
// saves it: the window's checks, the save in one transaction against the row as the window loaded
// it (every field it shows compared in the save's transaction), the row's Update, the commit, and
// the window closing. Floor: the same on SQLite, on a plain copy of the table: the window's checks of
// a save (the year and the crew as whole numbers, the description made from make, model and type,
// by the program's own routines), then in one transaction (BEGIN IMMEDIATE) the row read whole by
// its tag and compared with the row as loaded, the make and the description updated, committed as
// the engine commits, and the file's in-use mark taken away as the window closes (a record lock on
// a companion file, taken for the window's load, untimed, and removed by the last user). Both
// sides time each save just after the window's load, untimed, as a user's save follows it.
//
// Every benchmark runs 5 repetitions. The site is built once into
// $RIGTALLY_BENCH_DIR/recordsave (default /dev/shm/rigtally-bench-recordsave, else the temp folder)
// and reused; the floor is copied from it when missing.

#include "core/typednumber.h"
#include "equipment/equipment.h"
#include "equipment/frmRGTEQU02.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "benchdesk.h"
#include "benchfloor.h"
#include "benchmain.h"
#include "benchreps.h"
#include "benchsite.h"
#include "floortables.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using rt::db::Value;

namespace {

const int kPieces = rtbench::sized(100000, 200);

QString benchDir()
{
    return rtbench::benchDir(QStringLiteral("recordsave"));
}
QString site()
{
    return benchDir() + QStringLiteral("/site");
}
QString user()
{
    return benchDir() + QStringLiteral("/user");
}
QString siteDb()
{
    return site() + QStringLiteral("/CVLRGT.mdb");
}
QString floorPath()
{
    return benchDir() + QStringLiteral("/floor.sqlite");
}

// The piece edited: one in the middle of the table.
int editedTag()
{
    return kPieces / 2;
}

void buildSite()
{
    if (!rtbench::holdsRows(siteDb(), QStringLiteral("EQUIPMENT"), kPieces)) {
        rtbench::createSite(site(), {"CVLRGT", "MAIN", "CVLSYS"}, user());
        auto ws = rt::db::Workspace::create(QStringLiteral("wksBUILD"));
        auto settings =
            ws.openDatabase(site() + QStringLiteral("/CVLSYS.mdb")).openRecordset(QStringLiteral("SYSSETTINGS"));
        rtbench::addRow(settings, {{"JOBNOSIZE", Value::integer(6)}, {"JOBNOTYPE", "C"}});
        auto main = ws.openDatabase(site() + QStringLiteral("/MAIN.mdb"));
        auto companies = main.openRecordset(QStringLiteral("COLIST"));
        rtbench::addRow(companies, {{"CONO", Value::integer(1)}, {"CONAME", "Acme Builders"}});
        auto jobs = main.openRecordset(QStringLiteral("JOBLIST"));
        rtbench::addRow(jobs, {{"CONO", Value::integer(1)}, {"JOBNO", "   100"}, {"JOBNAME", "North Tunnel"}});
        auto rgt = ws.openDatabase(siteDb());
        auto categories = rgt.openRecordset(QStringLiteral("CATCODES"));
        rtbench::addRow(categories,
                        {{"CATTAG", Value::integer(1)},
                         {"CONO", Value::integer(1)},
                         {"JOBNO", "   100"},
                         {"CATCODE", "   DOZ"},
                         {"CATNAME", "Dozers"}});
        auto equipment = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
        ws.beginTrans();
        for (int i = 1; i <= kPieces; ++i) {
            const QString number = QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'));
            rtbench::addRow(equipment,
                            {{"EQTAG", Value::longValue(i)},
                             {"EQNO", number},
                             {"MAKE", "CAT"},
                             {"MODEL", "D6"},
                             {"Type", "Dozer"},
                             {"RNAME", "CAT, D6, Dozer"},
                             {"Year", "2015"},
                             {"SERIALNO", number},
                             {"CONO", Value::integer(1)},
                             {"JOBNO", "   100"},
                             {"CATTAG", Value::integer(1)},
                             {"SCTAG", Value::integer(0)},
                             {"RATECODE", " "},
                             {"FTTAG", Value::integer(0)},
                             {"CREW", Value::integer(i % 50)},
                             {"COSTCODEA", " "},
                             {"COSTCODEB", " "},
                             {"COSTCODEC", " "},
                             {"MOBEDATE", " "},
                             {"DEMOBEDATE", " "},
                             {"EQDRIVER", " "}});
            if (i % 10000 == 0) {
                ws.commitTrans();
                ws.beginTrans();
            }
        }
        ws.commitTrans();
        ws.close();
    }
    // made once (rtbench::makeOnce: under the site's lock held alone)
    rtbench::makeOnce(site(), {floorPath()},
                      [] { rtbench::copyAsPlainTables(siteDb(), floorPath(), {QStringLiteral("EQUIPMENT")}); });
}

// A window's in-use mark of its file, as a program on SQLite keeps one so that a compact or a
// repair elsewhere waits: a shared record lock on a companion file while the window is open, the
// file removed by the last user as the window closes.
class InUseMark {
public:
    explicit InUseMark(const QByteArray& file) : file_(file)
    {
        fd_ = ::open(file_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        lock(F_RDLCK);
    }
    void release()
    {
        struct stat open {
        }, named{};
        if (lock(F_WRLCK) && ::fstat(fd_, &open) == 0 && ::stat(file_.constData(), &named) == 0 &&
            open.st_ino == named.st_ino && open.st_dev == named.st_dev)
            ::unlink(file_.constData());
        ::close(fd_);
    }

private:
    bool lock(short type) const
    {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        return ::fcntl(fd_, F_SETLK, &range) == 0;
    }
    QByteArray file_;
    int fd_ = -1;
};

QString bookmarkOf(int tag)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksFIND"));
    auto rs = ws.openDatabase(siteDb()).openRecordset(QStringLiteral("EQUIPMENT"));
    rs.setIndex(QStringLiteral("EQTAG"));
    rs.seek(QStringLiteral("="), {Value::longValue(tag)});
    const QString bookmark = rs.bookmark();
    ws.close();
    return bookmark;
}

// The window open for Edit on the edited piece, as a user's save finds it.
std::unique_ptr<frmRGTEQU02> loadedWindow(const QString& bookmark)
{
    auto w = std::make_unique<frmRGTEQU02>();
    w->strDATAPATH = site();
    w->strUSERPATH = user();
    w->strUpdateMode = QStringLiteral("E");
    w->strEQUBookmark = bookmark;
    w->lngEQTAG = editedTag();
    w->load();
    return w;
}

// Opens the window, types the make, saves; only the save is timed. The make goes back and forth,
// so that every save changes the row.
void BM_EquipmentUpdate(benchmark::State& state)
{
    rtbench::InstalledDesk desk;
    const QString bookmark = bookmarkOf(editedTag());
    const double before = rtbench::maxRssMb();
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = loadedWindow(bookmark);
        w->findChild<rt::ui::TextBox*>(QStringLiteral("txtMAKE"))
            ->setText(saves % 2 ? QStringLiteral("CAT") : QStringLiteral("Komatsu"));
        QPushButton* update = w->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
        state.ResumeTiming();
        update->click();
        QCoreApplication::sendPostedEvents(w.get(), QEvent::MetaCall);
        state.PauseTiming();
        if (w->isLoaded()) state.SkipWithError("the window stayed open: the save was refused");
        ++saves;
        w.reset();
        state.ResumeTiming();
    }
    state.counters["boxes"] = desk.boxes;
    rtbench::peakMemoryCounters(state, before);
}

void BM_EquipmentUpdateFloor(benchmark::State& state)
{
    sqlite3* db = rtbench::openFloor(floorPath());
    rtbench::Stmt read(db, "SELECT * FROM EQUIPMENT WHERE EQTAG = ?");
    rtbench::Stmt write(db, "UPDATE EQUIPMENT SET MAKE = ?, RNAME = ? WHERE EQTAG = ?");
    // the row as the window loaded it
    sqlite3_bind_int(read.s, 1, editedTag());
    read.step();
    const int columns = sqlite3_column_count(read.s);
    QList<QByteArray> loaded;
    int makeColumn = -1, nameColumn = -1;
    // what the window's boxes show of the row
    QString model, type, year, crew;
    for (int c = 0; c < columns; ++c) {
        loaded << QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(read.s, c)),
                             sqlite3_column_bytes(read.s, c));
        const QByteArray name(sqlite3_column_name(read.s, c));
        const QString text = QString::fromUtf8(loaded.back());
        if (name == "MAKE") makeColumn = c;
        if (name == "RNAME") nameColumn = c;
        if (name == "MODEL") model = text;
        if (name == "Type") type = text;
        if (name == "Year") year = text;
        if (name == "CREW") crew = text;
    }
    read.reset();
    int saves = 0;
    std::int64_t changed = 0;
    const QByteArray markFile = QFile::encodeName(floorPath() + QStringLiteral(".inuse"));
    rtbench::InstalledDesk desk;
    const QString bookmark = bookmarkOf(editedTag());
    for (auto _ : state) {
        state.PauseTiming();
        // Each save is timed from where the window's is: just after the window's load (untimed
        // on both sides), which leaves the processor's caches holding the load's code and data,
        // not the save's. Timed straight after the previous save instead, the floor would run
        // from warm caches that no save in the program meets.
        loadedWindow(bookmark).reset();
        InUseMark mark(markFile);
        state.ResumeTiming();
        const QString make = QString::fromLatin1(saves++ % 2 ? "CAT" : "Komatsu");
        // the window's checks and its description, as its save runs them
        if (!typedInteger(year) || !typedInteger(crew)) {
            state.SkipWithError("the year or the crew is no number");
            break;
        }
        const QString name = rt::equipment::equipmentDescription(make, model, type);
        rtbench::exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int(read.s, 1, editedTag());
        if (read.step())
            for (int c = 0; c < columns; ++c)
                changed += QByteArray::fromRawData(reinterpret_cast<const char*>(sqlite3_column_blob(read.s, c)),
                                                   sqlite3_column_bytes(read.s, c)) != loaded.at(c);
        read.reset();
        rtbench::bindText(write.s, 1, make);
        rtbench::bindText(write.s, 2, name);
        sqlite3_bind_int(write.s, 3, editedTag());
        sqlite3_step(write.s);
        write.reset();
        rtbench::exec(db, "COMMIT");
        // the row as the next save's window loads it
        loaded[makeColumn] = make.toUtf8();
        loaded[nameColumn] = name.toUtf8();
        // the window closing
        mark.release();
    }
    benchmark::DoNotOptimize(changed);
    sqlite3_close(db);
}

BENCHMARK(BM_EquipmentUpdate)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions())->Iterations(20);
BENCHMARK(BM_EquipmentUpdateFloor)->Unit(benchmark::kMillisecond)->Repetitions(rtbench::repetitions())->Iterations(20);

}   // namespace

int main(int argc, char** argv)
{
    return rtbench::runBenchmarks(argc, argv, buildSite);
}
