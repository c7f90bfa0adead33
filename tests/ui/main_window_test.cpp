// The main window as a person uses it: start-up state, checks by Enter and by click, keys,
// the end of the program, the hidden batch button, and the background picture.
#include <cerrno>

#include <QFile>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "platform/forms/error_box.h"
#include "platform/io_error.h"
#include "tests/ui/window_test_support.h"
#include "ui/Main.h"
#include "ui/Unit1.h"

namespace {

const char kValid[] = "0101990000000";
const char kInvalid[] = "1234567890123";
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kBlack(0, 0, 0);

// The result field's background as drawn, right of any message.
QColor ResultColour() {
    QWidget* edit = FreloForm->Edit2;
    const qreal ratio = edit->devicePixelRatioF();
    return kvor::test_support::DrawnColour(
        edit, QPoint(qRound((edit->width() - 8) * ratio), qRound(edit->height() / 2 * ratio)));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        errors_.Install();
        kvor::test_support::App().CreateForm(FreloForm);
        kvor::test_support::App().CreateForm(Form1);
        QVERIFY(QTest::qWaitForWindowActive(FreloForm));
    }
    void cleanup() { kvor::test_support::App().DestroyForms(); }

    void startsEmptyWithTheFocusOnTheEntry() {
        QCOMPARE(kvor::test_support::App().MainForm(), FreloForm);
        QCOMPARE(FreloForm->windowTitle(), QStringLiteral("KVOR"));
        QCOMPARE(FreloForm->Edit1->text(), QString());
        QCOMPARE(QApplication::focusWidget(), FreloForm->Edit1);
        QCOMPARE(FreloForm->Edit2->text(), QStringLiteral("Rezultat kontrole"));
        QVERIFY(FreloForm->Edit2->isReadOnly());
        QVERIFY(kvor::test_support::Near(ResultColour(), kSilver, 0));
        QVERIFY(FreloForm->Button2->isHidden());
        QVERIFY(!Form1->isVisible());
    }

    void hasAFixedDialogBorderAndNoIcon() {
        QCOMPARE(FreloForm->size(), QSize(286, 197));
        QCOMPARE(FreloForm->minimumSize(), QSize(286, 197));
        QCOMPARE(FreloForm->maximumSize(), QSize(286, 197));
        const Qt::WindowFlags flags = FreloForm->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        const QImage icon = FreloForm->windowIcon().pixmap(16, 16).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixelColor(8, 8).alpha(), 0);
    }

    void tabWalksTheDeclaredOrderAndSelectsEdits() {
        QTest::keyClicks(FreloForm->Edit1, QStringLiteral("123"));
        const QList<QWidget*> order{FreloForm->Edit2, FreloForm->BOk, FreloForm->BConfirm,
                                    FreloForm->Button1, FreloForm->Edit1};
        for (QWidget* expected : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), expected->objectName());
        }
        QCOMPARE(FreloForm->Edit1->selectedText(), QStringLiteral("123"));
        QTest::keyClick(FreloForm->Edit1, Qt::Key_Tab);
        QCOMPARE(FreloForm->Edit2->selectedText(), QStringLiteral("Rezultat kontrole"));
        QTest::keyClick(FreloForm->Edit2, Qt::Key_Backtab);
        QCOMPARE(FreloForm->Edit1->selectedText(), QStringLiteral("123"));
    }

    void checkShowsTheResult_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("colour");
        const QString valid = QStringLiteral("Uneseni KVOR je tacan.");
        const QString invalid = QStringLiteral("Uneseni KVOR nije tacan!");
        QTest::newRow("valid, Enter in the entry") << kValid << "enter" << valid << kYellow;
        QTest::newRow("invalid, Enter in the entry") << kInvalid << "enter" << invalid << kRed;
        QTest::newRow("valid, click on Kontrola") << kValid << "click" << valid << kYellow;
        QTest::newRow("invalid, click on Kontrola") << kInvalid << "click" << invalid << kRed;
        QTest::newRow("empty entry, click on Kontrola") << ""
                                                        << "click" << invalid << kRed;
        QTest::newRow("valid, Enter in the result field") << kValid << "result" << valid << kYellow;
        QTest::newRow("blank after the number is kept")
            << QString(kValid) + u' ' << "enter" << invalid << kRed;
    }
    void checkShowsTheResult() {
        QFETCH(QString, entry);
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(QColor, colour);
        QTest::keyClicks(FreloForm->Edit1, entry);
        if (how == u"enter") {
            QTest::keyClick(FreloForm->Edit1, Qt::Key_Return);
        } else if (how == u"result") {
            FreloForm->Edit2->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(FreloForm->Edit2, Qt::Key_Enter);
        } else {
            QTest::mouseClick(FreloForm->BConfirm, Qt::LeftButton);
        }
        QCOMPARE(FreloForm->Edit2->text(), message);
        QVERIFY(kvor::test_support::Near(ResultColour(), colour, 0));
        // The entry is kept, and only a click moves the focus.
        QCOMPARE(FreloForm->Edit1->text(), entry);
        QWidget* focus = how == u"click"    ? static_cast<QWidget*>(FreloForm->BConfirm)
                         : how == u"result" ? FreloForm->Edit2
                                            : FreloForm->Edit1;
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    void resultTurnsRedAndYellowAgain() {
        const QList<std::pair<const char*, QColor>> steps{
            {kValid, kYellow}, {kInvalid, kRed}, {kValid, kYellow}, {"", kRed}};
        for (const auto& [entry, colour] : steps) {
            FreloForm->Edit1->clear();
            QTest::keyClicks(FreloForm->Edit1, QString::fromLatin1(entry));
            QTest::keyClick(FreloForm->Edit1, Qt::Key_Return);
            QVERIFY2(kvor::test_support::Near(ResultColour(), colour, 0), entry);
        }
    }

    void enterPressesTheFocusedButton() {
        QTest::keyClicks(FreloForm->Edit1, QString::fromLatin1(kInvalid));
        FreloForm->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FreloForm->Button1, Qt::Key_Return);
        QTRY_VERIFY(Form1->isVisible());
        // Kontrola was not pressed.
        QCOMPARE(FreloForm->Edit2->text(), QStringLiteral("Rezultat kontrole"));
    }

    void escapeDoesNothing() {
        QTest::keyClicks(FreloForm->Edit1, QString::fromLatin1(kValid));
        QTest::keyClick(FreloForm->Edit1, Qt::Key_Escape);
        FreloForm->BOk->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FreloForm->BOk, Qt::Key_Escape);
        QVERIFY(FreloForm->isVisible());
        QCOMPARE(FreloForm->Edit1->text(), QString::fromLatin1(kValid));
        QCOMPARE(FreloForm->Edit2->text(), QStringLiteral("Rezultat kontrole"));
    }

    void exitAndCloseBoxEndTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on Izlaz") << "click";
        QTest::newRow("Enter on a focused Izlaz") << "enter";
        QTest::newRow("close box") << "close box";
    }
    void exitAndCloseBoxEndTheProgram() {
        QFETCH(QString, how);
        Form1->Show();
        const int exit_code = kvor::test_support::RunAndDo([how] {
            if (how == u"click") {
                QTest::mouseClick(FreloForm->BOk, Qt::LeftButton);
            } else if (how == u"enter") {
                FreloForm->BOk->setFocus(Qt::TabFocusReason);
                QTest::keyClick(FreloForm->BOk, Qt::Key_Return);
            } else {
                FreloForm->windowHandle()->close();  // as the window manager's close box does
            }
        });
        QCOMPARE(exit_code, 0);
        QVERIFY(!FreloForm->isVisible());
        QVERIFY(!Form1->isVisible());
        QVERIFY(errors_.boxes.isEmpty());
    }

    void hiddenButtonWritesTheReport() {
        const kvor::test_support::WorkingFolder folder;
        QFile input(folder.Path(QStringLiteral("KVOR.txt")));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write("0101990000000\r\n1234567890123\r\n\r\n0301990000000\r\n");
        input.close();
        FreloForm->Button2->click();
        QCOMPARE(ReadFile(folder.Path(QStringLiteral("KVORr.txt"))),
                 QByteArray("    1. 0101990000000\r\n"
                            "    2. 1234567890123 (?) ( 1)\r\n"
                            "    3.  (?) ( 2)\r\n"
                            "    4. 0301990000000\r\n"));
        QVERIFY(errors_.boxes.isEmpty());
    }

    void ioErrorReachesTheErrorBoxAndTheProgramGoesOn() {
        const kvor::test_support::WorkingFolder folder;  // no KVOR.txt in it
        FreloForm->Button2->click();
        QCOMPARE(errors_.boxes.size(), 1);
        QCOMPARE(errors_.boxes[0].title, QStringLiteral("main_window_test"));
        // The batch check's own message, with the full stop rule applied.
        const kvor::IoError expected(kvor::FileOperation::kOpenForReading, "KVOR.txt", ENOENT);
        QCOMPARE(errors_.boxes[0].message,
                 kvor::forms::WithFullStop(QString::fromLocal8Bit(expected.what())));
        QVERIFY(!QFile::exists(folder.Path(QStringLiteral("KVORr.txt"))));

        QVERIFY(FreloForm->isVisible());
        QTest::keyClicks(FreloForm->Edit1, QString::fromLatin1(kValid));
        QTest::keyClick(FreloForm->Edit1, Qt::Key_Return);
        QCOMPARE(FreloForm->Edit2->text(), QStringLiteral("Uneseni KVOR je tacan."));
    }

    void pictureIsTheDecodedGradient() {
        const QImage& picture = FreloForm->Image1->Picture();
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

    // Run a second time with QT_SCALE_FACTOR=1.5: the window grows by half, the picture keeps
    // its 290 x 202 device pixels, and the silver window shows beyond it.
    void pictureDrawnAtItsOwnDevicePixels() {
        const qreal ratio = FreloForm->devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
        const QImage drawn = FreloForm->grab().toImage();
        const QImage& picture = FreloForm->Image1->Picture();
        QCOMPARE(drawn.size(), (QSizeF(286, 197) * ratio).toSize());
        // Column 10 and row 10 (device pixels) lie left of and above every other control.
        for (int y = 0; y < drawn.height(); ++y) {
            const QColor expected = y < picture.height() ? picture.pixelColor(10, y) : kSilver;
            QVERIFY2(drawn.pixelColor(10, y) == expected, qPrintable(QString::number(y)));
        }
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor expected = x < picture.width() ? picture.pixelColor(x, 10) : kSilver;
            QVERIFY2(drawn.pixelColor(x, 10) == expected, qPrintable(QString::number(x)));
        }
        // The labels are transparent: the picture shows around their letters.
        const QPoint corner = (QPointF(FreloForm->Label1->pos()) * ratio).toPoint();
        QCOMPARE(drawn.pixelColor(corner), picture.pixelColor(corner));
    }

  private:
    kvor::test_support::ErrorBoxRecorder errors_;
};

KVOR_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
