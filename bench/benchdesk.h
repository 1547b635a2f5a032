#pragma once
// What the window benchmarks share: a desktop that answers every box with its default (the
// counter `boxes` shows whether any was asked) and the process's peak resident memory.

#include "platform/ui/seams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace rtbench {

inline double maxRssMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

class Desk : public rt::ui::Seams {
public:
    int boxes = 0;
    QStringList asked;   // the title and text of the first boxes asked, to tell what went wrong
    int messageBox(const rt::ui::Box& box) override
    {
        if (++boxes <= 10) asked << box.title + QStringLiteral(": ") + box.text;
        return box.defaultAnswer();
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter*) override { return false; }
    void playSound(const QString&) override {}
    void openUrl(const QString&) override {}
    QString userName() override { return QStringLiteral("BENCH"); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void showModal(QWidget*) override {}
    void doEvents() override { rt::ui::processPendingEvents(); }
};

// The peak memory of the process before a run (`before`, read by the caller) and after it.
inline void peakMemoryCounters(benchmark::State& state, double before)
{
    state.counters["maxrss_before_MB"] = before;
    state.counters["maxrss_after_MB"] = maxRssMb();
}

// A desk installed while it lives; the seams installed before it come back after.
class InstalledDesk : public Desk {
public:
    InstalledDesk() : previous_(&rt::ui::seams()) { rt::ui::setSeams(this); }
    ~InstalledDesk() override { rt::ui::setSeams(previous_); }
    InstalledDesk(const InstalledDesk&) = delete;
    InstalledDesk& operator=(const InstalledDesk&) = delete;

private:
    rt::ui::Seams* previous_;
};

}   // namespace rtbench
