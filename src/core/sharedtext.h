#pragma once
// Texts that many files spell alike, defined once here: files compiled several to a unit would
// otherwise define them twice.

#include <QString>

inline const QString kBlank = QStringLiteral(" ");                          // one blank: padding, and "nothing chosen"
inline const QString kCRLF = QStringLiteral("\r\n");                        // the line break of stored and shown texts
inline const QString kCannotContinue = QStringLiteral("Cannot Continue");   // a refusing box's title
inline const QString kUserDb = QStringLiteral("CVLUSER.mdb");               // the user's own database
