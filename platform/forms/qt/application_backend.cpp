#include <array>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

#include "platform/forms/backend.h"
#include "platform/forms/exception_handler.h"
#include "platform/forms/qt/accessible_roles.h"
#include "platform/forms/qt/application_title.h"
#include "platform/forms/resources.h"

namespace kvor::forms::qt {
namespace {

// The program's name and nothing after it, for QApplication, which keeps a reference to both
// for its whole life: options such as -platform, -reverse or -qwindowgeometry would otherwise
// change the program. Qt's environment variables still apply, as a desktop sets them.
struct ProgramName {
    explicit ProgramName(const char* executable_path) : name(executable_path) {}

    QByteArray name;
    int argc = 1;
    std::array<char*, 2> argv{name.data(), nullptr};
};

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

class QtApplicationBackend : public ApplicationBackend {
  public:
    explicit QtApplicationBackend(const char* executable_path)
        : program_(executable_path),
          application_(program_.argc, program_.argv.data()),
          title_(ApplicationTitle(QFile::decodeName(program_.name)).toLocal8Bit().toStdString()) {
        // The program ends when the main form closes, whatever other windows are open; Qt's
        // own rule (the last window closed) must not end it early or late.
        QApplication::setQuitOnLastWindowClosed(false);
        // Every window shows the program's icon; a Wayland desktop matches the windows to the
        // launcher (kvor.desktop) by its name.
        QApplication::setWindowIcon(ProgramIcon());
        QGuiApplication::setDesktopFileName(QStringLiteral("kvor"));
        InstallAccessibleRoles();
    }

    const std::string& Title() const override { return title_; }

    void RunUntilQuit() override {
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }

    void Quit() override {
        if (loop_ != nullptr) {
            loop_->quit();
        }
    }

    void ShowErrorBox(const std::string& title, const std::string& message) override {
        QMessageBox box(QMessageBox::Critical, QString::fromLocal8Bit(title),
                        QString::fromLocal8Bit(message), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }

  private:
    ProgramName program_;  // before the application, which keeps references into it
    GuardedApplication application_;
    std::string title_;
    QPointer<QEventLoop> loop_;
};

}  // namespace
}  // namespace kvor::forms::qt

namespace kvor::forms {

std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char* executable_path) {
    return std::make_unique<qt::QtApplicationBackend>(executable_path);
}

}  // namespace kvor::forms
