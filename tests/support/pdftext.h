#pragma once
// The text of a printed document as a reader sees it: written as PDF and laid out by pdftotext.

#include "platform/report/reportcontrol.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

namespace rt::test {

// The document of `vsp` written as PDF at `path` (a failed write fails the test) and read back by
// "pdftotext -layout"; empty when pdftotext gives nothing.
inline QString pdfText(const rt::report::ReportControl& vsp, const QString& path)
{
    EXPECT_TRUE(vsp.WritePdf(path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace rt::test
