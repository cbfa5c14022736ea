#pragma once

#include <QString>

namespace database {

// The data folder, its copies and the folders above them that the program makes hold the
// hospital's records and the sign-in hashes: they are their owner's alone.

// Creates `folder` and every missing folder above it with mode 0700; folders that exist keep
// their mode. Answers false when a folder cannot be made.
bool makePrivateFolder(const QString &folder);

// Creates an empty file with mode 0600 when none exists; an existing file is left as it is.
// Files SQLite makes beside a database later (journals) take the database file's mode.
void createPrivateFile(const QString &path);

} // namespace database
