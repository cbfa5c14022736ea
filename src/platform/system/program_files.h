#pragma once

#include <QString>

namespace sys {

// The folder the program's own files sit in: the executable's folder, where the build and the
// install both put Reports/ and the asset files. Tests point it elsewhere.
QString programFolder();

// Points programFolder() at another folder; an empty folder restores the executable's folder.
void setProgramFolder(const QString &folder);

// The full path of a file of the program folder ("merlin.acs", "Main Menu1.jpg", …). A name
// that could leave the folder (a path separator, "..", empty) gives an empty string, so a caller
// never opens a file outside it.
QString programFile(const QString &name);

// The folder of the report templates: Reports/ inside the program folder.
QString reportsFolder();

// True for a plain file name: not empty, no path separator, not "." or "..".
bool isPlainFileName(const QString &name);

} // namespace sys
