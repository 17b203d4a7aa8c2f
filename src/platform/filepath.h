// File names kept relative to the program's folder, as the settings hold them.
#pragma once

#include <QString>

namespace platform {

// The folder that holds the program file.
QString ProgramDir();

// fullName relative to programDir: the folders after their common part are climbed with "../"
// and the rest of fullName's folder follows, so a file in programDir gives its bare name. The
// common part is compared exactly and ends at a separator; without one fullName comes back as
// given.
QString MakeRelativePath(const QString& fullName, const QString& programDir);

// The name with this system's folder separators; backslashes written by another system count
// as separators too.
QString WithOwnSeparators(const QString& name);

// The file a stored name refers to: a relative name is taken from programDir, never from the
// current folder; backslashes written by another system count as folder separators.
QString ResolveProgramPath(const QString& name, const QString& programDir);

}  // namespace platform
