#pragma once
// Small text helpers shared by the job-site windows.

#include <QString>

namespace rt::jobsite {

inline const QString kCrLf = QStringLiteral("\r\n");

// The text without leading and trailing blanks (the space character only).
inline QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == u' ') ++b;
    while (e > b && text.at(e - 1) == u' ') --e;
    return text.mid(b, e - b);
}

}   // namespace rt::jobsite
