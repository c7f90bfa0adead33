#include "platform/forms/qt/application_backend.h"

#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QUrl>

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

// Qt's name filters for a file dialog's type list: "Liste (*.txt *.csv *.xlsx)". Windows' "*.*"
// stands for every file, with or without an extension, as "*" does here.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns.append(pattern == "*.*" ? QStringLiteral("*")
                                             : QString::fromStdString(pattern));
        }
        names.append(QString::fromStdString(filter.name) + QStringLiteral(" (") +
                     patterns.join(u' ') + u')');
    }
    return names;
}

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

MessageAnswer QtApplication::ShowMessage(const MessageRequest& request) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString::fromStdString(request.title));
    box.setText(QString::fromStdString(request.message));
    switch (request.kind) {
        case MessageKind::kError:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::kInformation:
            box.setIcon(QMessageBox::Information);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageKind::kQuestion:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // An answer that overwrites or throws away is never the one Enter gives.
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::kYes;
        case QMessageBox::No:
            return MessageAnswer::kNo;
        default:
            return MessageAnswer::kOk;
    }
}

std::optional<std::string> QtApplication::ChooseFileToOpen(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       QString::fromStdString(request.folder));
    // Qt's own dialog: the same on every desktop, and driven by the tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(NameFilters(request.filters));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

void QtApplication::OpenWithSystem(const std::string& path) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) {
        throw std::runtime_error("cannot open \"" + path + "\" with the system's program");
    }
}

void QtApplication::Post(std::function<void()> work) {
    // Queued on the application object, which lives on the window's thread; Qt's event queue
    // takes posts from any thread and keeps their order.
    QMetaObject::invokeMethod(application_.get(), std::move(work), Qt::QueuedConnection);
}

}  // namespace kvor::forms::qt

namespace kvor::forms {

std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char* executable_path) {
    return std::make_unique<qt::QtApplication>(executable_path);
}

}  // namespace kvor::forms
