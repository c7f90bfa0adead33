// The info window: shown by "Info" beside the main window, hidden by its close box, and a
// read-only box of the help text.
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>

#include "platform/forms/memo.h"
#include "tests/ui/window_test_support.h"
#include "ui/Main.h"
#include "ui/Unit1.h"

namespace {

QStringList HelpText() {
    QFile file(QStringLiteral(":/kvor/resources/help.txt"));
    return file.open(QIODevice::ReadOnly) ? kvor::forms::SplitLines(file.readAll()) : QStringList();
}

int VisibleInfoWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        count += window->objectName() == u"Form1" && window->isVisible() ? 1 : 0;
    }
    return count;
}

}  // namespace

class InfoWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        errors_.Install();
        kvor::test_support::App().CreateForm(FreloForm);
        kvor::test_support::App().CreateForm(Form1);
        QVERIFY(QTest::qWaitForWindowActive(FreloForm));
    }
    void cleanup() { kvor::test_support::App().DestroyForms(); }

    void isAFixedDialogHiddenAtStart() {
        QVERIFY(!Form1->isVisible());
        QCOMPARE(Form1->windowTitle(), QStringLiteral("KVOR - Info"));
        QCOMPARE(Form1->minimumSize(), QSize(286, 197));
        QCOMPARE(Form1->maximumSize(), QSize(286, 197));
        QVERIFY(!Form1->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Form1->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(Form1->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The memo fills the client area, white, in the window font.
        QCOMPARE(Form1->Memo1->geometry(), Form1->rect());
        QCOMPARE(Form1->Memo1->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(Form1->Memo1->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(Form1->Memo1->font().pixelSize(), 11);
    }

    void holdsTheHelpTextLineForLine() {
        const QStringList lines = HelpText();
        QCOMPARE(lines.size(), 63);
        QCOMPARE(Form1->Memo1->Lines(), lines);
        QCOMPARE(Form1->Memo1->Lines().first(),
                 QStringLiteral("KVOR je program koji kontrolise ispravnost "));
    }

    void infoShowsItBesideTheMainWindow() {
        QTest::mouseClick(FreloForm->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(Form1->windowModality(), Qt::NonModal);
        QVERIFY(!Form1->isModal());
        // The main window still works while the info window is open.
        QVERIFY(FreloForm->isEnabled());
        QTest::keyClicks(FreloForm->Edit1, QStringLiteral("0101990000000"));
        QTest::keyClick(FreloForm->Edit1, Qt::Key_Return);
        QCOMPARE(FreloForm->Edit2->text(), QStringLiteral("Uneseni KVOR je tacan."));
    }

    void infoTwiceShowsOneWindowInFront() {
        QTest::mouseClick(FreloForm->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        FreloForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FreloForm));
        QTest::mouseClick(FreloForm->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(VisibleInfoWindows(), 1);
    }

    void showsTheTopOfTheTextFirst() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QScrollBar* bar = Form1->Memo1->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QVERIFY(bar->maximum() > 0);  // the rest is reachable through the scroll bar
        QCOMPARE(Form1->Memo1->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
    }

    void closeBoxHidesItAndKeepsTheScrollPosition() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QScrollBar* bar = Form1->Memo1->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        QPointer<TForm1> window = Form1;

        Form1->windowHandle()->close();  // as the window manager's close box does
        QTRY_VERIFY(!Form1->isVisible());
        QVERIFY(window);  // hidden, not destroyed
        QVERIFY(FreloForm->isVisible());

        QTest::mouseClick(FreloForm->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(Form1, window.data());
        QCOMPARE(Form1->Memo1->verticalScrollBar()->value(), scrolled);
    }

    void escapeDoesNotCloseIt() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1->Memo1, Qt::Key_Escape);
        QVERIFY(Form1->isVisible());
    }

    void typingChangesNothingButCopyWorks() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        const QStringList before = Form1->Memo1->Lines();
        QTest::keyClicks(Form1->Memo1, QStringLiteral("abc"));
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) {
            QTest::keyClick(Form1->Memo1, key);
        }
        QTest::keySequence(Form1->Memo1, QKeySequence::Paste);
        QTest::keySequence(Form1->Memo1, QKeySequence::Cut);
        QCOMPARE(Form1->Memo1->Lines(), before);

        QTest::keySequence(Form1->Memo1, QKeySequence::SelectAll);
        QTest::keySequence(Form1->Memo1, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), before.join(u'\n'));
    }

    void longLinesWrapWithoutAHorizontalScrollBar() {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        kvor::forms::TMemo* memo = Form1->Memo1;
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
        QTest::mouseClick(FreloForm->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(kvor::test_support::RunAndDo([] { FreloForm->windowHandle()->close(); }), 0);
        QVERIFY(!Form1->isVisible());
        QVERIFY(!FreloForm->isVisible());
    }

  private:
    kvor::test_support::ErrorBoxRecorder errors_;
};

KVOR_UI_TEST_MAIN(InfoWindowTest)
#include "info_window_test.moc"
