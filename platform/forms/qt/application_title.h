// The application's title in Qt's text model: the layer's rule (platform/forms/
// application_title.h) with Qt's lower-casing.
#pragma once

#include <QString>

namespace kvor::forms::qt {

// Returns the title for `executable_path`: "KVOR.exe" gives "Kvor", "/usr/bin/kvor" "kvor".
QString ApplicationTitle(const QString& executable_path);

}  // namespace kvor::forms::qt
