#include "platform/forms/qt/button_control.h"

#include <QKeyEvent>

#include "platform/forms/button.h"
#include "platform/forms/qt/form_window.h"

namespace kvor::forms::qt {

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
    // Outside a QDialog QPushButton ignores Enter; the dialog machinery of auto-default
    // buttons is not used here.
    setAutoDefault(false);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

ButtonWidget* MakeButton(FormWindow& window, TButton& control) {
    const ControlDefinition& definition = control.Definition();
    auto* button = new ButtonWidget(&window);
    button->setText(QString::fromStdString(definition.text));
    button->setDefault(definition.is_default);
    if (definition.is_default) {
        window.SetDefaultButton(button);
    }
    if (definition.is_cancel) {
        window.SetCancelButton(button);
    }
    QObject::connect(button, &QAbstractButton::clicked, &window, [&control] { control.Click(); });
    return button;
}

}  // namespace kvor::forms::qt
