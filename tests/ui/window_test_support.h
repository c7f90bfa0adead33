// Shared by the window tests: the test program's entry, an error box that records instead of
// blocking, a temporary working folder, and reading drawn pixels.
#pragma once

#include <functional>

#include <QColor>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "platform/forms/application.h"

// Window tests run under our application object (its default exception handler and its
// "run until the main form closes"), not QTEST_MAIN's plain QApplication.
#define KVOR_UI_TEST_MAIN(TestClass)                      \
    int main(int argc, char* argv[]) {                    \
        kvor::forms::Application application(argc, argv); \
        TestClass test;                                   \
        return QTest::qExec(&test, argc, argv);           \
    }

namespace kvor::test_support {

inline kvor::forms::Application& App() {
    return *kvor::forms::Application::Instance();
}

// Runs the application with `action` queued in its event loop. Returns Run()'s exit code, or
// -1 when the action left the main form open: the form is then closed by a check queued right
// after the action, so that a broken action fails the test instead of hanging it.
inline int RunAndDo(const std::function<void()>& action) {
    bool left_open = false;
    QMetaObject::invokeMethod(&App(), action, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &App(),
        [&left_open] {
            if (QWidget* main_form = App().MainForm(); main_form && main_form->isVisible()) {
                left_open = true;
                main_form->close();
            }
        },
        Qt::QueuedConnection);
    const int exit_code = App().Run();
    return left_open ? -1 : exit_code;
}

// Stands in for the message box of the default exception handler.
struct ErrorBoxRecorder {
    struct Box {
        QString title;
        QString message;
    };
    QList<Box> boxes;

    void Install() {
        boxes.clear();
        App().SetErrorBox([this](const QString& title, const QString& message) {
            boxes.append({title, message});
        });
    }
};

// Makes a fresh empty folder the working folder, and restores the old one at the end.
class WorkingFolder {
  public:
    WorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(folder_.path()); }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString Path(const QString& name) const { return folder_.filePath(name); }

  private:
    QTemporaryDir folder_;
    QString previous_;
};

// The colour drawn at `device_point` (device pixels) of the widget as it paints itself.
inline QColor DrawnColour(QWidget* widget, QPoint device_point) {
    return widget->grab().toImage().pixelColor(device_point);
}

inline bool Near(const QColor& actual, const QColor& expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

}  // namespace kvor::test_support
