/*
 * Pipes a script into a separate sqlite3 process to store values past the engine's rules, and
 * reads one field back through an engine session to learn the error number.
 */
#include "support/othertool.h"

#include "platform/db/engine.h"

#include <QProcess>
#include <QStandardPaths>
#include "support/waits.h"

namespace rt::test {

QString writeAsOtherTool(const QString& file, const QString& sql, const QString& after)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty()) return QStringLiteral("the sqlite3 tool is missing (scripts/install-deps installs it)");
    QProcess p;
    p.start(tool, {QStringLiteral("-bail"), file});
    QString script = QStringLiteral(".dbconfig enable_trigger off\n") + sql +
                     QStringLiteral(";\n.dbconfig enable_trigger on\n");
    if (!after.isEmpty()) script += after + QStringLiteral(";\n");
    p.write(script.toUtf8());
    // End of input is what makes the tool exit; without it the wait below would run to its limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(rt::test::kHelperWaitMs)) return QStringLiteral("the sqlite3 tool did not finish");
    return QString::fromUtf8(p.readAllStandardError());
}

int readFailure(const QString& file, const QString& table, const QString& field, int row)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
    int number = 0;
    try {
        auto rs = ws.openDatabase(file).openRecordset(table);
        for (int i = 0; i < row; ++i) rs.moveNext();
        // The value is dropped, since only a throw matters. The try also covers the opening and
        // the moves, so their errors come back as numbers too.
        rs[field].value();
    } catch (const rt::db::Error& e) {
        number = e.number;
    }
    ws.close();
    return number;
}

}   // namespace rt::test
