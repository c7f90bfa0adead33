#include "platform/forms/accessible_roles.h"

#include <QAccessibleWidget>

#include "platform/forms/form.h"
#include "platform/forms/image.h"

namespace kvor::forms {
namespace {

// Asked by Qt for each class of an object, most derived first. The interface it returns is
// owned by Qt's accessibility cache, which deletes it with its widget.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(TForm::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (class_name == QLatin1String(TImage::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace kvor::forms
