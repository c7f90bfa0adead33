#include "platform/forms/qt/application_backend.h"

#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include "platform/forms/exception_handler.h"
#include "platform/forms/qt/accessible_roles.h"
#include "platform/forms/qt/application_title.h"
#include "platform/forms/resources.h"

namespace kvor::forms::qt {
namespace {

// The program's icon: the PNGs built in under resources/icon/, one a size. A program built
// without them gets the desktop's default icon.
QIcon ProgramIcon() {
    QIcon icon;
    for (const Resource& resource : EmbeddedResources()) {
        if (resource.name.starts_with("resources/icon/") && resource.name.ends_with(".png")) {
            QPixmap pixmap;
            if (pixmap.loadFromData(reinterpret_cast<const uchar*>(resource.bytes.data()),
                                    static_cast<uint>(resource.bytes.size()), "PNG")) {
                icon.addPixmap(pixmap);
            }
        }
    }
    return icon;
}

// Reports exceptions that leave Qt's own event handlers (form handlers are already guarded).
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleException();
            return false;
        }
    }
};

// Without a display Qt's platform plugin does not load, and Qt ends the program with abort()
// ("core dumped"). While the application is made, a fatal message from Qt therefore says that
// no display could be opened and ends the program with status 1 instead; Qt's own warnings
// before it (which display it tried) still go out.
class DisplayGuard {
  public:
    explicit DisplayGuard(const char* program_name) {
        program_name_ = program_name;
        previous_ = qInstallMessageHandler(&Handle);
    }
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    ~DisplayGuard() { Release(); }

    // Gives Qt its previous message handler back, once the application is made.
    void Release() noexcept {
        if (program_name_ != nullptr) {
            qInstallMessageHandler(previous_);
            program_name_ = nullptr;
        }
    }

  private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            previous_(type, context, text);
            return;
        }
        const char* const slash = std::strrchr(program_name_, '/');
        std::fprintf(stderr,
                     "%s: no display could be opened (is DISPLAY or WAYLAND_DISPLAY set, and the "
                     "display running?)\n",
                     slash != nullptr ? slash + 1 : program_name_);
        std::fflush(stderr);
        std::_Exit(1);
    }

    static inline const char* program_name_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

QtApplication::QtApplication(const char* executable_path) : program_(executable_path) {
    {
        DisplayGuard display_guard(program_.name.constData());
        application_ = std::make_unique<GuardedApplication>(program_.argc, program_.argv.data());
    }
    title_ = ApplicationTitle(QFile::decodeName(program_.name)).toLocal8Bit().toStdString();
    // The program ends when the main form closes, whatever other windows are open; Qt's
    // own rule (the last window closed) must not end it early or late.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window shows the program's icon; a Wayland desktop matches the windows to the
    // launcher (kvor.desktop) by its name.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("kvor"));
    InstallAccessibleRoles();
}

QtApplication::~QtApplication() = default;

void QtApplication::RunUntilQuit() {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void QtApplication::Quit() {
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

void QtApplication::ShowErrorBox(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromLocal8Bit(title),
                    QString::fromLocal8Bit(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// Not made yet by this backend: each throws, so that a program that needs it fails loudly.
namespace {
[[noreturn]] void NotMade(const char* what) {
    throw std::logic_error(std::string(what) + " is not made by this backend yet");
}
}  // namespace

MessageAnswer QtApplication::ShowMessage(const MessageRequest&) {
    NotMade("ShowMessage");
}

std::optional<std::string> QtApplication::ChooseFileToOpen(const FileDialogRequest&) {
    NotMade("ChooseFileToOpen");
}

void QtApplication::OpenWithSystem(const std::string&) {
    NotMade("OpenWithSystem");
}

void QtApplication::Post(std::function<void()>) {
    NotMade("Post");
}

}  // namespace kvor::forms::qt

namespace kvor::forms {

std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char* executable_path) {
    return std::make_unique<qt::QtApplication>(executable_path);
}

}  // namespace kvor::forms
