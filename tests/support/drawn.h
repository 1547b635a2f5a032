#pragma once
// The texts a report document draws, with where and how, for tests that read a printout.

#include "platform/report/document.h"

#include <QList>
#include <QString>

namespace rt::test {

// A text drawn on a page.
struct Drawn {
    int page = -1;
    int x = 0, y = 0;
    bool bold = false;
    QString text;
};

inline QList<Drawn> drawnTexts(const rt::report::Document& doc)
{
    QList<Drawn> out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const rt::report::Op& op : doc.page(p).ops)
            if (op.kind == rt::report::OpKind::Text)
                out << Drawn{p, op.x, op.y, doc.style(op).bold != 0, doc.text(op).toString()};
    return out;
}

}   // namespace rt::test
