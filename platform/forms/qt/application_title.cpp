#include "platform/forms/qt/application_title.h"

#include "platform/forms/application_title.h"

namespace kvor::forms::qt {
namespace {

std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

// UTF-8, so that a first character outside the Basic Multilingual Plane is kept whole.
constexpr TitleText kQtText{FirstUtf8CharacterSize, LowerCase};

}  // namespace

QString ApplicationTitle(const QString& executable_path) {
    return QString::fromStdString(forms::ApplicationTitle(executable_path.toStdString(), kQtText));
}

}  // namespace kvor::forms::qt
