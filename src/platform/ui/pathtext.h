#pragma once
// Paths and file names as the user reads them.
//
// Contract:
// - pathText() shows a stored or joined path text in the form of the system the program runs on:
//   every "\" or "/" becomes this system's separator, doubled separators become one, and a drive
//   prefix ("C:") becomes the folder it stands for (rt::paths::home()). Letter case and relative
//   paths are kept as given; nothing on disk is looked at. Every message and label that shows a
//   path passes it through here.
// - safeFileName() makes a proposed file name (no folder) valid on every common file system:
//   characters that some system refuses (\ / : * ? " < > | and control characters) become "-",
//   runs of blanks become one, and blanks and dots at either end go. An empty result is "Untitled".

#include <QString>

namespace rt::ui {

QString pathText(const QString& path);
// A file in a folder, joined and shown as above.
QString pathText(const QString& folder, const QString& name);
QString safeFileName(const QString& name);

}   // namespace rt::ui
