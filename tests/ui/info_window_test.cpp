// The info window: shown by "Info" beside the main window, hidden by its close box, and a
// read-only box of the help text.
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>

#include "tests/ui/window_test_support.h"

namespace {

using kvor::test_support::Widget;

int VisibleInfoWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        count += window->objectName() == u"Form1" && window->isVisible() ? 1 : 0;
    }
    return count;
}

}  // namespace

class InfoWindowTest : public kvor::test_support::WindowTest {
    Q_OBJECT

  private slots:
    void isAFixedDialogHiddenAtStart() {
        QVERIFY(!Widget(Form1)->isVisible());
        QCOMPARE(Widget(Form1)->windowTitle(), QStringLiteral("KVOR - Info"));
        QCOMPARE(Widget(Form1)->minimumSize(), QSize(286, 197));
        QCOMPARE(Widget(Form1)->maximumSize(), QSize(286, 197));
        QVERIFY(!Widget(Form1)->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Widget(Form1)->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(Widget(Form1)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The memo fills the client area, white, in the window font.
        QCOMPARE(Widget(Form1->Memo1)->geometry(), Widget(Form1)->rect());
        QCOMPARE(Widget(Form1->Memo1)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(Widget(Form1->Memo1)->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(Widget(Form1->Memo1)->font().pixelSize(), 11);
    }

    // Run again with QT_SCALE_FACTOR 2 (tests/ui/CMakeLists.txt), where the offscreen screen of
    // 800 x 600 is 400 x 300 and both windows' design positions lie partly outside it: each
    // window is moved inside the screen when shown. At 100 % nothing moves.
    void bothWindowsShowInsideTheScreen() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        for (QWidget* window :
             {static_cast<QWidget*>(Widget(FreloForm)), static_cast<QWidget*>(Widget(Form1))}) {
            const QRect screen = window->screen()->availableGeometry();
            QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(window->objectName()));
        }
        if (Widget(Form1)->devicePixelRatioF() == 1) {
            QCOMPARE(Widget(FreloForm)->pos(), QPoint(237, 140));
            QCOMPARE(Widget(Form1)->pos(), QPoint(399, 250));
        } else {
            QVERIFY(Widget(Form1)->pos() != QPoint(399, 250));
        }
    }

    void holdsTheHelpTextLineForLine() {
        const QStringList lines = kvor::test_support::HelpLines();
        QCOMPARE(lines.size(), 63);
        QCOMPARE(Widget(Form1->Memo1)->Lines(), lines);
        QCOMPARE(Widget(Form1->Memo1)->Lines().first(),
                 QStringLiteral("KVOR je program koji kontrolise ispravnost "));
    }

    void infoShowsItBesideTheMainWindow() {
        QTest::mouseClick(Widget(FreloForm->Button1), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Widget(Form1)));
        QCOMPARE(Widget(Form1)->windowModality(), Qt::NonModal);
        QVERIFY(!Widget(Form1)->isModal());
        // The main window still works while the info window is open.
        QVERIFY(Widget(FreloForm)->isEnabled());
        QTest::keyClicks(Widget(FreloForm->Edit1), QStringLiteral("0101990000000"));
        QTest::keyClick(Widget(FreloForm->Edit1), Qt::Key_Return);
        QCOMPARE(Widget(FreloForm->Edit2)->text(), QStringLiteral("Uneseni KVOR je tacan."));
    }

    void infoTwiceShowsOneWindowInFront() {
        QTest::mouseClick(Widget(FreloForm->Button1), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Widget(Form1)));
        Widget(FreloForm)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Widget(FreloForm)));
        QTest::mouseClick(Widget(FreloForm->Button1), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Widget(Form1)));
        QCOMPARE(VisibleInfoWindows(), 1);
    }

    void showsTheTopOfTheTextFirst() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        QScrollBar* bar = Widget(Form1->Memo1)->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY(bar->maximum() > 0);  // the rest is reachable through the scroll bar
        QCOMPARE(Widget(Form1->Memo1)->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
    }

    void closeBoxHidesItAndKeepsTheScrollPosition() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        QScrollBar* bar = Widget(Form1->Memo1)->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        const TForm1* form = Form1;
        QPointer<QWidget> window = Widget(Form1);

        Widget(Form1)->windowHandle()->close();  // as the window manager's close box does
        QTRY_VERIFY(!Widget(Form1)->isVisible());
        QVERIFY(window);  // hidden, not destroyed
        QVERIFY(Widget(FreloForm)->isVisible());

        QTest::mouseClick(Widget(FreloForm->Button1), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        QCOMPARE(Form1, form);
        QCOMPARE(Widget(Form1), window.data());
        QCOMPARE(Widget(Form1->Memo1)->verticalScrollBar()->value(), scrolled);
    }

    void escapeDoesNotCloseIt() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Widget(Form1)));
        QTest::keyClick(Widget(Form1->Memo1), Qt::Key_Escape);
        QVERIFY(Widget(Form1)->isVisible());
    }

    void typingChangesNothingButCopyWorks() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Widget(Form1)));
        const QStringList before = Widget(Form1->Memo1)->Lines();
        QTest::keyClicks(Widget(Form1->Memo1), QStringLiteral("abc"));
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
            QTest::keyClick(Widget(Form1->Memo1), key);
        }
        QTest::keySequence(Widget(Form1->Memo1), QKeySequence::Paste);
        QTest::keySequence(Widget(Form1->Memo1), QKeySequence::Cut);
        QCOMPARE(Widget(Form1->Memo1)->Lines(), before);

        QTest::keySequence(Widget(Form1->Memo1), QKeySequence::SelectAll);
        QTest::keySequence(Widget(Form1->Memo1), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), before.join(u'\n'));
    }

    void longLinesWrapWithoutAHorizontalScrollBar() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        kvor::forms::qt::MemoWidget* memo = Widget(Form1->Memo1);
        QVERIFY(memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());

        QStringList lines = memo->Lines();
        lines.append(QStringLiteral("KVOR ").repeated(40));
        memo->SetLines(lines);
        const QTextBlock last = memo->document()->lastBlock();
        QTRY_VERIFY(last.layout()->lineCount() > 1);
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
    }

    void closingTheMainWindowEndsTheProgramWithItOpen() {
        QTest::mouseClick(Widget(FreloForm->Button1), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Widget(Form1)));
        QCOMPARE(kvor::test_support::RunAndDo([] { Widget(FreloForm)->windowHandle()->close(); }),
                 0);
        QVERIFY(!Widget(Form1)->isVisible());
        QVERIFY(!Widget(FreloForm)->isVisible());
    }
};

KVOR_UI_TEST_MAIN(InfoWindowTest)
#include "info_window_test.moc"
