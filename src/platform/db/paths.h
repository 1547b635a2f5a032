#pragma once
// Folder and file texts as the system stores them ("C:\CVLDATA\CVLDEMO", "MAIN.MDB", "CVLMedia\x.wav")
// turned into paths of this machine. Every file the program opens goes through here.

#include <QString>

#include <sys/stat.h>

namespace rt::paths {

// Joins a folder text and a name with one separator; either may use "\" or "/".
QString join(const QString& folder, const QString& name);

// A bare file name that stays in the folder it is joined to: no separator ("\\" or "/"), no drive
// prefix, and not "." or "..".
bool isBareName(const QString& name);

// The local path for a stored path text:
// - "\" and "/" both separate;
// - a drive prefix ("C:") stands for the user's home folder;
// - a relative text is taken from the current folder;
// - each existing component is found without regard to letter case (the first exact match wins,
//   else the first case-insensitive one); components that do not exist keep their spelling.
QString resolve(const QString& pathText);
// resolve, and in `st` what stands at the path it answers as stat() tells it (links followed; its
// mode 0 when nothing stands there), looked at once.
QString resolve(const QString& pathText, struct stat* st);

// True when a file (not a folder) exists at the resolved path.
bool fileExists(const QString& pathText);
bool folderExists(const QString& pathText);

// Home folder used for drive prefixes; tests may point it elsewhere. Empty restores the default.
void setHomeOverride(const QString& folder);
QString home();

}   // namespace rt::paths
