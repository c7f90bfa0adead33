#include "platform/forms/qt/application_title.h"

namespace kvor::forms::qt {

QString ApplicationTitle(const QString& executable_path) {
    QString name = executable_path.mid(executable_path.lastIndexOf(u'/') + 1);
    if (const qsizetype stop = name.indexOf(u'.'); stop >= 0) {
        name.truncate(stop);
    }
    if (name.isEmpty()) {
        return name;
    }
    // The first character may be a surrogate pair; it is kept whole.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

}  // namespace kvor::forms::qt
