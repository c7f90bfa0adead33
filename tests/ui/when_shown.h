// Shared by the Qt window tests that open a modal box or dialog: acting on it while the code
// that showed it waits for its answer.
#pragma once

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace kvor::test_support {

// Runs `act` on the modal box or dialog of class Modal as soon as it is shown, while the code
// that showed it waits for its answer.
template <class Modal>
void WhenShown(std::function<void(Modal*)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            modal != nullptr && modal->isVisible()) {
            poll->deleteLater();
            poll->stop();
            act(modal);
        }
    });
    poll->start(10);
}

}  // namespace kvor::test_support
