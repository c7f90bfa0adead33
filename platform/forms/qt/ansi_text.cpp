#include "platform/forms/qt/ansi_text.h"

#include <QList>
#include <QStringView>

namespace kvor::forms::qt {

std::string ToAnsi(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Code points, not UTF-16 units: a surrogate pair is one character and gives one "?".
    for (const uint code : QStringView(text).toUcs4()) {
        bytes.push_back(code < 0x100 ? static_cast<char>(code) : '?');
    }
    return bytes;
}

QString FromAnsi(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToWindowText(const QString& text, bool unicode) {
    return unicode ? text.toStdString() : ToAnsi(text);
}

QString FromWindowText(std::string_view bytes, bool unicode) {
    return unicode ? QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                   : FromAnsi(bytes);
}

}  // namespace kvor::forms::qt
