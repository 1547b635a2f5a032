#pragma once
// What the window benchmarks share: a desktop that answers every box with its default (the
// counter `boxes` shows whether any was asked) and the process's peak resident memory.

#include "platform/ui/seams.h"

#include <QCoreApplication>
#include <QDateTime>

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
    int messageBox(const rt::ui::Box& box) override
    {
        ++boxes;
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

}  // namespace rtbench
