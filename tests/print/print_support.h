#pragma once
// Shared by the print tests: a report control with a document open on a portrait letter page
// with 500-twip margins, and readers of the drawing operations it holds.

#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"
#include "support/driver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>
#include "support/waits.h"

namespace print_test {

using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;
using rt::report::ReportControl;

// The application exists before any widget of a test is made.
struct WithApp {
    WithApp() { rt::test::app(); }
};

// A control with an open document; the page is 12240 x 15840 twips.
struct Sheet : WithApp {
    Sheet()
    {
        vsp.setMarginLeft(500);
        vsp.setMarginRight(500);
        vsp.setMarginTop(500);
        vsp.setMarginBottom(500);
        vsp.StartDoc();
    }
    const Document& doc() const { return vsp.document(); }
    // Operations of one kind on the last page, in drawing order.
    std::vector<Op> ops(OpKind kind) const
    {
        std::vector<Op> out;
        for (const Op& op : doc().pages().back().ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    std::vector<Op> rects() const { return ops(OpKind::Rect); }
    std::vector<Op> texts() const { return ops(OpKind::Text); }
    QString text(const Op& op) const { return doc().text(op).toString(); }
    QString font(const Op& op) const { return doc().fontName(doc().style(op)); }
    double points(const Op& op) const { return doc().style(op).points(); }
    bool bold(const Op& op) const { return doc().style(op).bold != 0; }
    std::uint32_t fill(const Op& op) const { return doc().style(op).brushColor; }
    bool transparent(const Op& op) const { return doc().style(op).brushStyle == 1; }
    int pen(const Op& op) const { return doc().style(op).penWidth; }
    // The text operation holding exactly `s`; fails the test when there is none.
    Op textOp(const QString& s) const
    {
        for (const Op& op : texts())
            if (text(op) == s) return op;
        ADD_FAILURE() << "no text '" << s.toStdString() << "' on the page";
        return Op{};
    }
    int width(const QString& s) const { return int(std::nearbyint(vsp.TextWidth(s))); }

    ReportControl vsp;
};

// The drawing settings the routines promise to put back.
struct Settings {
    std::uint32_t fill;
    int brush;
    QString font;
    double size;
    int pen;
    bool bold;
    std::uint32_t textColor;
    int x, y;
    static Settings of(const ReportControl& v)
    {
        return {v.BrushColor(), v.BrushStyle(), v.FontName(), v.FontSize(), v.PenWidth(),
                v.FontBold(), v.TextColor(), v.CurrentX(), v.CurrentY()};
    }
};

// Output of a command; empty when it cannot run.
inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(rt::test::kHelperWaitMs)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}   // namespace print_test

namespace print_test {

// Compares a printed document, operation by operation, with its checked-in reference in
// tests/print/golden/<name>.txt. Run the tests with RIGTALLY_UPDATE_GOLDEN=1 to write the
// references anew (then review the change before committing it).
inline void expectGolden(const QString& name, const rt::report::Document& doc)
{
    QString dump = QStringLiteral("pages %1\n").arg(doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p)
        dump += QStringLiteral("--- page %1\n").arg(p + 1) + doc.dump(p);
    const QString path = QStringLiteral(PRINT_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    QFile file(path);
    if (qEnvironmentVariableIsSet("RIGTALLY_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(dump.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no reference " << path.toStdString()
                                                << "; run with RIGTALLY_UPDATE_GOLDEN=1 to write it";
    const QStringList want = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList got = dump.split(u'\n');
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (w != g) {
            ADD_FAILURE() << name.toStdString() << " differs at line " << i + 1 << "\n  reference: "
                          << w.toStdString() << "\n  printed:   " << g.toStdString();
            return;
        }
    }
}

}   // namespace print_test
