// The main window's Qt side: its title, border and icon, a paste in each of Qt's ways, the end
// of the program, the file size limit, and the background picture at each scale. What a person
// does with it (keys, tab order, colours, the batch button, the error box) is in the table of
// tests/windows-behaviour, run against both backends.
#include <sys/resource.h>

#include <cerrno>
#include <csignal>

#include <memory>

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "platform/forms/error_box.h"
#include "platform/forms/qt/picture_decoder.h"
#include "platform/io/io_error.h"
#include "tests/ui/window_test_support.h"

namespace {

using kvor::test_support::MainControl;
using kvor::test_support::Widget;

const char kValid[] = "0101990000000";
const char kInvalid[] = "1234567890123";
const QColor kBlack(0, 0, 0);

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class MainWindowTest : public kvor::test_support::WindowTest {
    Q_OBJECT

  private slots:
    void startsEmptyWithTheFocusOnTheEntry() {
        QCOMPARE(kvor::test_support::App().MainForm(), static_cast<kvor::forms::TForm*>(FreloForm));
        QCOMPARE(Widget(FreloForm)->windowTitle(), QStringLiteral("KVOR"));
        QCOMPARE(QApplication::focusWidget(), Widget(FreloForm->Edit1));
    }

    void hasAFixedDialogBorderAndTheProgramsIcon() {
        QCOMPARE(Widget(FreloForm)->size(), QSize(286, 197));
        QCOMPARE(Widget(FreloForm)->minimumSize(), QSize(286, 197));
        QCOMPARE(Widget(FreloForm)->maximumSize(), QSize(286, 197));
        const Qt::WindowFlags flags = Widget(FreloForm)->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // The icon of resources/icon/ in both windows: opaque inside, clear in the corners.
        for (QWidget* window : {Widget(FreloForm), Widget(Form1)}) {
            const QIcon icon = window->windowIcon();
            QCOMPARE(icon.availableSizes().size(), 7);
            const QImage small = icon.pixmap(16, 16).toImage();
            QCOMPARE(small.size(), QSize(16, 16));
            QCOMPARE(small.pixelColor(8, 8).alpha(), 255);
            QCOMPARE(small.pixelColor(0, 0).alpha(), 0);
        }
    }

    // A number copied from a spreadsheet cell comes with the cell's line break; the entry takes
    // the text up to it, as the Windows edit does, however it is pasted.
    void pasteTakesTheTextUpToTheLineBreak_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("entry");
        const QString cell = QString::fromLatin1(kValid) + QStringLiteral("\r\n");
        QTest::newRow("spreadsheet cell, Ctrl+V") << cell << "Ctrl+V" << kValid;
        QTest::newRow("spreadsheet cell, Shift+Insert") << cell << "Shift+Insert" << kValid;
        QTest::newRow("spreadsheet cell, context menu") << cell << "menu" << kValid;
        QTest::newRow("lone LF, then more lines")
            << QString::fromLatin1(kValid) + QStringLiteral("\nsecond\nthird") << "Ctrl+V"
            << kValid;
        QTest::newRow("lone CR") << QStringLiteral("0101\r990000000") << "Ctrl+V"
                                 << QStringLiteral("0101");
        QTest::newRow("no line break, all of it")
            << QString::fromLatin1(kInvalid) << "Ctrl+V" << kInvalid;
        QTest::newRow("line break first, nothing")
            << QStringLiteral("\r\n0101990000000") << "Ctrl+V" << QString();
    }
    void pasteTakesTheTextUpToTheLineBreak() {
        QFETCH(QString, clipboard);
        QFETCH(QString, how);
        QFETCH(QString, entry);
        QApplication::clipboard()->setText(clipboard);
        auto* edit = Widget(FreloForm->Edit1);
        if (how == QLatin1String("Ctrl+V")) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("Shift+Insert")) {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            const std::unique_ptr<QMenu> menu(edit->MakeContextMenu());
            QAction* paste = kvor::forms::qt::PasteAction(menu.get());
            QVERIFY(paste != nullptr);
            paste->trigger();
        }
        QCOMPARE(edit->text(), entry);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Widget(FreloForm->Edit2)->text(),
                 entry == QLatin1String(kValid) ? QStringLiteral("Uneseni KVOR je tacan.")
                                                : QStringLiteral("Uneseni KVOR nije tacan!"));
    }

    // Izlaz by mouse and by Enter, and the close box, each with the info window open.
    void exitAndCloseBoxEndTheProgram_data() {
        QTest::addColumn<QString>("focus");   // the control that gets the focus first
        QTest::addColumn<QString>("target");  // the control that the events go to; none: the
                                              // window manager's close box closes the window
        QTest::addColumn<QTestEventList>("events");
        QTestEventList click;
        click.addMouseClick(Qt::LeftButton);
        QTestEventList enter;
        enter.addKeyClick(Qt::Key_Return);
        QTest::newRow("click on Izlaz") << ""
                                        << "BOk" << click;
        QTest::newRow("Enter on a focused Izlaz") << "BOk"
                                                  << "BOk" << enter;
        QTest::newRow("close box") << ""
                                   << "" << QTestEventList();
    }
    void exitAndCloseBoxEndTheProgram() {
        QFETCH(QString, focus);
        QFETCH(QString, target);
        QFETCH(QTestEventList, events);
        Form1->Show();
        const int exit_code = kvor::test_support::RunAndDo([&] {
            if (!focus.isEmpty()) {
                MainControl(focus)->setFocus(Qt::TabFocusReason);
            }
            if (target.isEmpty()) {
                Widget(FreloForm)->windowHandle()->close();
            } else {
                events.simulate(MainControl(target));
            }
        });
        QCOMPARE(exit_code, 0);
        QVERIFY(!FreloForm->Visible());
        QVERIFY(!Form1->Visible());
        QVERIFY(errors_.boxes.isEmpty());
    }

    // SIGXFSZ at its default action, as the program starts, would end the whole program
    // without a word; the hidden button must give the error box like any write error.
    void fileSizeLimitReachesTheErrorBoxAndKeepsTheWholeLines() {
        const kvor::test_support::WorkingFolder folder;
        QFile input(folder.Path(QStringLiteral("KVOR.txt")));
        QVERIFY(input.open(QIODevice::WriteOnly));
        for (int line = 0; line < 50000; ++line) {
            input.write("0101990000000\r\n");
        }
        input.close();
        constexpr rlim_t kLimit = 200 * 1024;
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limit = saved;
        limit.rlim_cur = kLimit;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const auto saved_handler = std::signal(SIGXFSZ, SIG_DFL);
        FreloForm->Button2->Click();
        std::signal(SIGXFSZ, saved_handler);
        ::setrlimit(RLIMIT_FSIZE, &saved);

        QCOMPARE(errors_.boxes.size(), 1);
        const kvor::IoError expected(kvor::FileOperation::kWrite, "KVORr.txt", EFBIG);
        QCOMPARE(errors_.boxes[0].message,
                 QString::fromLocal8Bit(kvor::forms::WithFullStop(expected.what())));
        const QByteArray report = ReadFile(folder.Path(QStringLiteral("KVORr.txt")));
        // Every whole line that the limit let in, and no part of the next one.
        QCOMPARE(report.size(), qsizetype{kLimit / 22 * 22});
        QCOMPARE(report.left(44), QByteArray("    1. 0101990000000\r\n    2. 0101990000000\r\n"));
        QVERIFY(report.endsWith(" 9309. 0101990000000\r\n"));
        QVERIFY(Widget(FreloForm)->isVisible());
    }

    void pictureIsTheDecodedGradient() {
        const QImage& picture = Widget(FreloForm->Image1)->Picture();
        QCOMPARE(picture.size(), QSize(290, 202));
        const struct {
            QPoint at;
            QColor colour;
            int tolerance;
        } samples[] = {
            {{5, 0}, QColor(254, 127, 127), 8},    // top row of the gradient
            {{5, 99}, QColor(176, 167, 191), 12},  // halfway down
            {{5, 197}, QColor(14, 199, 247), 8},   // bottom row of the gradient
            {{287, 50}, kBlack, 8},                // the four black columns on the right
            {{150, 200}, kBlack, 8},               // the four black rows at the bottom
        };
        for (const auto& sample : samples) {
            const QColor actual = picture.pixelColor(sample.at);
            QVERIFY2(kvor::test_support::Near(actual, sample.colour, sample.tolerance),
                     qPrintable(QStringLiteral("(%1, %2) is %3")
                                    .arg(sample.at.x())
                                    .arg(sample.at.y())
                                    .arg(actual.name())));
        }
    }

    // Run again with QT_SCALE_FACTOR 1.5 and 2 (tests/ui/CMakeLists.txt): at every scale the
    // client area shows the picture as at 96 dpi, enlarged: the gradient right to the last
    // column and row (no black margin, no silver), the caption in the lower-left corner.
    void pictureScaledWithTheWindow() {
        const qreal ratio = Widget(FreloForm)->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        const QImage drawn = Widget(FreloForm)->grab().toImage();
        const QImage& picture = Widget(FreloForm->Image1)->Picture();
        QCOMPARE(drawn.size(), (QSizeF(286, 197) * ratio).toSize());
        // The design's pixel under device pixel x, y.
        const auto design = [&](int x, int y) {
            return picture.pixelColor(std::min(int(x / ratio), 285), std::min(int(y / ratio), 196));
        };
        const auto expect_design = [&](int x, int y, int tolerance) {
            const QColor got = drawn.pixelColor(x, y);
            QVERIFY2(kvor::test_support::Near(got, design(x, y), tolerance),
                     qPrintable(QStringLiteral("device %1, %2 is %3, the design's %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(got.name(), design(x, y).name())));
        };
        // At 100 % the picture's own pixels; scaled, within a gradient step and JPEG's noise.
        const int tolerance = ratio == 1 ? 0 : 8;
        // No control lies right of device column 274 * ratio or below row 194 * ratio.
        for (int y = 0; y < drawn.height(); ++y) {
            expect_design(drawn.width() - 1, y, tolerance);
            expect_design(drawn.width() - 4, y, tolerance);
        }
        for (int x = 0; x < drawn.width(); ++x) {
            expect_design(x, drawn.height() - 1, tolerance);
        }
        // Column 10 (left of every control) from top to bottom, caption included.
        for (int y = 0; y < drawn.height(); ++y) {
            expect_design(10, y, ratio == 1 ? 0 : 80);
        }
        // The caption: dark letters in the lower-left corner, below the buttons.
        int dark = 0;
        for (int y = int(181 * ratio); y < int(193 * ratio); ++y) {
            for (int x = int(8 * ratio); x < int(140 * ratio); ++x) {
                dark += qGray(drawn.pixel(x, y)) < 60 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 150 * ratio * ratio, qPrintable(QString::number(dark)));
        // The labels are transparent: the picture shows around their letters.
        const QPoint corner = (QPointF(Widget(FreloForm->Label1)->pos()) * ratio).toPoint();
        expect_design(corner.x(), corner.y(), tolerance);
        if (ratio == 2) {
            // Drawn from the double-size picture, pixel for pixel.
            const QImage double_size = kvor::forms::qt::DecodePicture(
                kvor::test_support::ResourceBytes("resources/background@2x.jpg"));
            QCOMPARE(double_size.size(), QSize(580, 404));
            for (const QPoint at : {QPoint(571, 10), QPoint(30, 370), QPoint(300, 393)}) {
                QCOMPARE(drawn.pixelColor(at), double_size.pixelColor(at));
            }
        }
    }
};

KVOR_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
