// The program takes no command line: options that Qt would act on if it saw them change
// nothing. This program hands such options after its own name to the application object, as
// kvor's entry does. (The e2e test starts kvor itself with -qwindowgeometry, which the
// offscreen platform here ignores.)
#include <array>

#include <QGuiApplication>
#include <QtTest>

#include "tests/ui/window_test_support.h"

namespace {

using kvor::test_support::Widget;

}  // namespace

class CommandLineTest : public kvor::test_support::WindowTest {
    Q_OBJECT

  private slots:
    void qtSeesOnlyTheProgramName() {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        // The platform of the environment (offscreen for the tests), not "-platform minimal".
        QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
        // Not mirrored by "-reverse".
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(Widget(FreloForm)->layoutDirection(), Qt::LeftToRight);
    }
};

int main(int argc, char* argv[]) {
    std::array<char*, 5> options{argv[0], const_cast<char*>("-platform"),
                                 const_cast<char*>("minimal"), const_cast<char*>("-reverse"),
                                 nullptr};
    kvor::forms::Application application(static_cast<int>(options.size()) - 1, options.data());
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
