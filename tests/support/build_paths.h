#pragma once

// Where this build's checkout and program folder are, for the tests and benchmarks that read the
// report templates, assets and sample files. Only one generated source knows the paths: kept out
// of the compile definitions, every test file compiles to the same object in any clone, so the
// compile cache serves a fresh clone instead of compiling every test again.

#include <QString>

namespace testsupport {

// The checkout's root folder.
QString sourceDir();
// A file or folder of the checkout: `relative` starts with a slash ("/assets/merlin.acs").
QString sourcePath(const char *relative);
// The folder of the built program, with its Reports/ and assets beside it.
QString programDir();

} // namespace testsupport
