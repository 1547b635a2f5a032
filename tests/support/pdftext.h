#pragma once
// The text of a printed document as a reader sees it: written as PDF and laid out by pdftotext,
// and the file's properties as pdfinfo lists them.

#include "platform/report/reportcontrol.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include "support/waits.h"

namespace rt::test {

// The standard output of a program run to its end; empty when it gives nothing.
inline QString programOutput(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(rt::test::kHelperWaitMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The document of `vsp` written as PDF at `path` (a failed write fails the test) and read back by
// "pdftotext -layout"; empty when pdftotext gives nothing.
inline QString pdfText(const rt::report::ReportControl& vsp, const QString& path)
{
    EXPECT_TRUE(vsp.WritePdf(path));
    return programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// One property of a PDF file as pdfinfo lists it ("Title", "Creator", ...), without its label.
inline QString pdfInfo(const QString& path, const QString& property)
{
    const QString prefix = property + QLatin1Char(':');
    for (const QString& line : programOutput(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
    return QString();
}

}   // namespace rt::test
