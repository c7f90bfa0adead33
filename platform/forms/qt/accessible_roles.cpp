#include "platform/forms/qt/accessible_roles.h"

#include <QAccessibleWidget>

#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/image_control.h"

namespace kvor::forms::qt {
namespace {

// Asked by Qt for each class of an object, most derived first. The interface it returns is
// owned by Qt's accessibility cache, which deletes it with its widget.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String(FormWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (class_name == QLatin1String(ImageWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(MakeAccessible);
}

}  // namespace kvor::forms::qt
