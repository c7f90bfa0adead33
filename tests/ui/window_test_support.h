// Shared by the window tests: the test program's entry, the base of the window test classes,
// an error box that records instead of blocking, a temporary working folder, and reading
// drawn pixels.
#pragma once

#include <functional>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "apps/kvor/Main.h"
#include "apps/kvor/Unit1.h"
#include "platform/forms/application.h"
#include "platform/forms/qt/test_access.h"
#include "platform/forms/resources.h"
#include "platform/forms/text_lines.h"

// Window tests run under our application object (its default exception handler and its
// "run until the main form closes"), not QTEST_MAIN's plain QApplication.
#define KVOR_UI_TEST_MAIN(TestClass)                      \
    int main(int argc, char* argv[]) {                    \
        kvor::forms::Application application(argc, argv); \
        TestClass test;                                   \
        return QTest::qExec(&test, argc, argv);           \
    }

namespace kvor::test_support {

using kvor::forms::qt::Widget;

inline kvor::forms::Application& App() {
    return *kvor::forms::Application::Instance();
}

// Runs the application with `action` queued in its event loop. Returns Run()'s exit code, or
// -1 when the action left the main form open: the form is then closed by a check queued right
// after the action, so that a broken action fails the test instead of hanging it.
inline int RunAndDo(const std::function<void()>& action) {
    bool left_open = false;
    QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        qApp,
        [&left_open] {
            if (kvor::forms::TForm* main_form = App().MainForm();
                main_form && main_form->Visible()) {
                left_open = true;
                main_form->Close();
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
        App().SetErrorBox([this](const std::string& title, const std::string& message) {
            boxes.append({QString::fromLocal8Bit(title), QString::fromLocal8Bit(message)});
        });
    }
};

// The base of the tests of the program's windows: before each test function, both windows
// are made as at start-up, with the error box recorded; after it, they are destroyed.
class WindowTest : public QObject {
    Q_OBJECT

  protected:
    // Without a window manager (as on the AT-SPI test's bare X server) no window becomes
    // active; such tests wait only for the main window to be shown.
    explicit WindowTest(bool wait_for_active = true) : wait_for_active_(wait_for_active) {}

    ErrorBoxRecorder errors_;

  private slots:
    void init() {
        errors_.Install();
        App().CreateForm(FreloForm);
        App().CreateForm(Form1);
        if (wait_for_active_) {
            QVERIFY(QTest::qWaitForWindowActive(Widget(FreloForm)));
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(Widget(FreloForm)));
        }
    }
    void cleanup() { App().DestroyForms(); }

  private:
    bool wait_for_active_;
};

// The widget of the main window's control called `name`.
inline QWidget* MainControl(const QString& name) {
    QWidget* control = Widget(FreloForm)->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    if (control == nullptr) {
        qFatal("the main window has no control %s", qPrintable(name));
    }
    return control;
}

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

// The bytes of a resource built into the program, or "(missing)".
inline QByteArray ResourceBytes(std::string_view name) {
    const auto bytes = kvor::forms::LookUpResource(name);
    return bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()))
                 : QByteArray("(missing)");
}

// The help text's lines, as the info window is to show them.
inline QStringList HelpLines() {
    QStringList lines;
    const auto text = kvor::forms::LookUpResource("resources/help.txt");
    for (const std::string& line : kvor::forms::SplitLines(text.value_or("(missing)"))) {
        lines.append(QString::fromLatin1(line));
    }
    return lines;
}

}  // namespace kvor::test_support
