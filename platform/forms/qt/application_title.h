// The application's title, which heads its error boxes, made from the executable's name.
#pragma once

#include <QString>

namespace kvor::forms::qt {

// Returns the file name of `executable_path` without its folder, cut at its first full stop,
// with its first character kept as it is and every later one lower-cased:
// "KVOR.exe" gives "Kvor", "/usr/bin/kvor" gives "kvor".
QString ApplicationTitle(const QString& executable_path);

}  // namespace kvor::forms::qt
