#include "platform/forms/form.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "platform/forms/accessible_roles.h"
#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/control_factory.h"

namespace kvor::forms {
namespace {

QIcon NoIcon() {
    // A fully transparent icon: without one, Qt and the window manager put in a default.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

// Every handler runs through here, so that no exception unwinds through Qt's own frames: the
// application's default exception handler reports it, and the program goes on.
void CallHandler(const std::function<void(QObject*)>& handler, QObject* sender) {
    try {
        handler(sender);
    } catch (...) {
        HandleException();
    }
}

}  // namespace

TForm::TForm(const QString& definition_path)
    : QWidget(nullptr), definition_(ReadFormDefinition(definition_path)) {
    InstallAccessibleRoles();
    setObjectName(definition_.name);
    setWindowTitle(definition_.caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(NoIcon());
    setFixedSize(definition_.client_size);
    move(definition_.position);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Resolve(definition_.colour, palette));
    setPalette(palette);
    setAutoFillBackground(true);
    ApplyFont(this, definition_.font, QPalette::WindowText);

    MakeControls();
}

TForm::~TForm() = default;

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

void TForm::CheckClassName(const QString& class_name) const {
    if (definition_.class_name != class_name) {
        throw DefinitionError(
            (definition_.path + ": defines a " + definition_.class_name + ", not a " + class_name)
                .toStdString());
    }
}

QWidget* TForm::Control(const QString& name) const {
    const auto found = controls_.find(name);
    if (found == controls_.end()) {
        throw DefinitionError(
            (definition_.path + ": field \"" + name + "\" has no control of that name")
                .toStdString());
    }
    return found->second;
}

void TForm::FailWrongKind(const QString& field, const QString& kind) const {
    const auto control = std::find_if(definition_.controls.begin(), definition_.controls.end(),
                                      [&](const auto& c) { return c.name == field; });
    throw DefinitionError((definition_.path + ": field \"" + field + "\" is a " + kind +
                           ", but its control is a " + control->kind_name)
                              .toStdString());
}

void TForm::MakeControls() {
    std::vector<std::tuple<int, std::size_t, QWidget*>> focus_order;
    for (std::size_t index = 0; index < definition_.controls.size(); ++index) {
        const ControlDefinition& control = definition_.controls[index];
        QWidget* widget = MakeControl(control, definition_.path, this);
        controls_.emplace(control.name, widget);
        if (control.is_default) {
            if (default_button_ != nullptr) {
                throw DefinitionError((definition_.path + ": control \"" + control.name +
                                       "\" is a second default button")
                                          .toStdString());
            }
            default_button_ = qobject_cast<TButton*>(widget);
        }
        if (TakesFocus(control.kind)) {
            focus_order.emplace_back(control.tab_order.value_or(INT_MAX), index, widget);
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
    // A label names the control that it is the caption of: a screen reader announces that
    // control by the label's text. (The definition was checked: the control exists.)
    for (const ControlDefinition& control : definition_.controls) {
        if (!control.focus_control.isEmpty()) {
            qobject_cast<QLabel*>(controls_.at(control.name))
                ->setBuddy(controls_.at(control.focus_control));
        }
    }
    std::sort(focus_order.begin(), focus_order.end());
    for (std::size_t at = 1; at < focus_order.size(); ++at) {
        QWidget::setTabOrder(std::get<2>(focus_order[at - 1]), std::get<2>(focus_order[at]));
    }
    // The window opens with the focus on the first visible control in the tab order.
    for (const auto& [order, index, widget] : focus_order) {
        if (definition_.controls[index].visible) {
            widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    PlaceAlignedControls();
}

void TForm::BindEventsAndCreate(const Handlers& handlers) {
    const auto handler_for = [&](const EventBinding& event, const QString& owner) {
        const auto found = handlers.find(event.handler);
        if (found == handlers.end()) {
            throw DefinitionError((definition_.path + ": " + owner + ": handler \"" +
                                   event.handler + "\" of " + event.event +
                                   " is not published by " + definition_.class_name)
                                      .toStdString());
        }
        return found->second;
    };

    for (const ControlDefinition& control : definition_.controls) {
        for (const EventBinding& event : control.events) {
            // OnClick is the only control event, and only buttons have it.
            auto* button = qobject_cast<QAbstractButton*>(controls_.at(control.name));
            Handler handler = handler_for(event, "control \"" + control.name + u'"');
            connect(button, &QAbstractButton::clicked, this,
                    [handler, button] { CallHandler(handler, button); });
        }
    }
    Handler on_create;
    for (const EventBinding& event : definition_.events) {
        on_create =
            handler_for(event, QStringLiteral("window"));  // OnCreate is the only form event
    }

    if (on_create) {
        CallHandler(on_create, this);
    }
    if (definition_.visible) {
        Show();
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Controls that take Enter themselves (a focused button) never pass it on, so
            // here it came from an edit: one path, the default button's click.
            if (default_button_ != nullptr && default_button_->isVisible() &&
                default_button_->isEnabled()) {
                default_button_->click();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            // No cancel button: Esc does nothing, and it doesn't close the window.
            event->accept();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Closed();
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceAlignedControls();
}

void TForm::PlaceAlignedControls() {
    for (const ControlDefinition& control : definition_.controls) {
        const auto found = controls_.find(control.name);
        if (control.align_client && found != controls_.end()) {
            found->second->setGeometry(rect());
        }
    }
}

}  // namespace kvor::forms
