// Linked into every test program: the databases its fixtures build from the built-in definitions
// are built once per program and copied after that. The folder is the program's own and changes
// whenever the program is linked again, so a copy always comes from the definitions and the
// engine it was built with.
#include "platform/schema/builder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
const bool kept = [] {
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QFileInfo binary(program.symLinkTarget());
    const QString name = binary.fileName() + QLatin1Char('-') +
                         QString::number(binary.lastModified().toMSecsSinceEpoch());
    QDir folder(QStringLiteral(RIGTALLY_TEST_BINARY_DIR "/schema-templates"));
    // Those of earlier links of the same program go.
    for (const QString& old : folder.entryList({binary.fileName() + QStringLiteral("-*")}, QDir::Dirs))
        if (old != name) QDir(folder.filePath(old)).removeRecursively();
    rt::schema::setTemplateFolder(folder.filePath(name));
    return true;
}();
}   // namespace
