// The list window's Qt side beyond its behaviour table (tests/windows-behaviour): the real file
// dialog that "..." opens, the fixed window at each scale with every text inside its control,
// and a result that the disk has no room for.
#include <sys/resource.h>

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QWindow>
#include <QtTest>

#include "apps/kvor-lists/Lists.h"
#include "platform/forms/application.h"
#include "platform/forms/qt/test_access.h"
#include "tests/lists/sample_numbers.h"
#include "tests/ui/when_shown.h"

namespace {

kvor::forms::Application& App() {
    return *kvor::forms::Application::Instance();
}

QWidget* Window() {
    return kvor::forms::qt::Widget(ListsForm);
}

// A caption as drawn: without the "&" that marks its mnemonic.
QString Shown(QString caption) {
    return caption.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
}

}  // namespace

class ListsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        App().CreateForm(ListsForm);
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }
    void cleanup() { App().DestroyForms(); }

    // Qt adds the patterns to each type's name itself.
    void fileDialogNamesEachListTypeOnce() {
        QStringList filters;
        kvor::test_support::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            dialog->reject();
        });
        QTest::mouseClick(Window()->findChild<QWidget*>(QStringLiteral("BList")), Qt::LeftButton);
        QTRY_VERIFY(!filters.isEmpty());
        QCOMPARE(filters, (QStringList{QStringLiteral("Liste (*.txt *.csv *.xlsx)"),
                                       QStringLiteral("Sve datoteke (*)")}));
    }

    // Also run with the screen at 125 % and 200 % (QT_SCALE_FACTOR): the window keeps its
    // size in the definition's pixels, and no caption or item is cut off by its control.
    void everyTextFitsItsControlAtTheScreensScale() {
        QCOMPARE(Window()->size(), QSize(640, 480));
        QCOMPARE(Window()->minimumSize(), Window()->maximumSize());
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
        QCOMPARE(Window()->windowHandle()->devicePixelRatio(), scale);
        for (QWidget* control : Window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(Window()->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            QStringList texts;
            int room = control->width();
            if (auto* label = qobject_cast<QLabel*>(control)) {
                texts.append(Shown(label->text()));
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                texts.append(button->text().remove(u'&'));
                room -= 8;  // the button's frame
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                for (int index = 0; index < combo->count(); ++index) {
                    texts.append(combo->itemText(index));
                }
                room -= 28;  // the frame and the arrow
            }
            for (const QString& text : texts) {
                QVERIFY2(control->fontMetrics().horizontalAdvance(text) <= room,
                         qPrintable(control->objectName() + ": " + text));
                QVERIFY2(control->fontMetrics().height() <= control->height(),
                         qPrintable(control->objectName() + ": " + text));
            }
        }
    }

    // The disk is full (KVOR_FULL_DISK: a folder on a small file system of its own, as
    // on-full-disk.sh makes one), or else writing goes past the file-size limit, which fails
    // the same way: the box names the result as asked for, not the temporary name it is written
    // under, and no file of it is left.
    void aResultWithoutRoomNamesItselfAndLeavesNoFile() {
        QTemporaryDir own;
        const QString disk = qEnvironmentVariable("KVOR_FULL_DISK", own.path());
        const QDir folder(disk);
        const QString list = folder.filePath(QStringLiteral("Radnici.txt"));
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const auto& fields : kvor::test_support::RandomValidFields(10000)) {
            file.write((kvor::test_support::MakeNumberText(fields) + "\r\n").c_str());
        }
        file.close();

        std::vector<kvor::forms::MessageRequest> messages;
        App().SetMessageBox([&](const kvor::forms::MessageRequest& request) {
            messages.push_back(request);
            return kvor::forms::MessageAnswer::kOk;
        });
        App().SetFileDialog([&](const kvor::forms::FileDialogRequest&) {
            return std::optional<std::string>(list.toStdString());
        });
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        if (!qEnvironmentVariableIsSet("KVOR_FULL_DISK")) {
            rlimit limit = saved;
            limit.rlim_cur = 200 * 1024;  // the list's 150 KB fit, its result does not
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        }
        QTest::mouseClick(Window()->findChild<QWidget*>(QStringLiteral("BList")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // on Pokreni
        QTRY_VERIFY_WITH_TIMEOUT(!messages.empty(), 60000);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        App().SetMessageBox({});
        App().SetFileDialog({});

        const QString message = QString::fromStdString(messages.front().message);
        QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(
                     folder.filePath(QStringLiteral("Radnici - provera.xlsx")))),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral(".part")), qPrintable(message));
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"Radnici.txt"});
        QFile::remove(list);
    }
};

int main(int argc, char* argv[]) {
    kvor::forms::Application application(argc, argv);
    ListsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "lists_window_qt_test.moc"
