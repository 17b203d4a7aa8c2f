// The names the recent-files menu shows: a file's own name, and its folder where the names repeat.
#pragma once

#include <QStringList>

namespace recentnames {

// One text per file, in order: the file name, with its folder after it when another file of the
// list has the same name, so that same-named files in different folders can be told apart. An
// & is doubled, so the menu shows it rather than taking it for a shortcut's mark.
QStringList MenuNames(const QStringList& files);

}  // namespace recentnames
