// The desktop's boxes and dialog through the Qt backend, driven as a person does while they
// are open: the message box's buttons and its default, Qt's file dialog with a path typed
// into it, and the "&" mnemonics of buttons and labels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "platform/forms/application.h"
#include "platform/forms/button.h"
#include "platform/forms/form.h"
#include "tests/ui/when_shown.h"
#include "tests/ui/window_test_support.h"

namespace {

using kvor::forms::FileDialogRequest;
using kvor::forms::MessageAnswer;
using kvor::forms::MessageKind;
using kvor::forms::TObject;
using kvor::test_support::App;
using kvor::test_support::WhenShown;

constexpr char kMnemonicDefinition[] = R"({
    "class": "TMnemonicForm", "name": "MnemonicForm", "caption": "Mnemonics",
    "border": "dialog", "left": 20, "top": 20, "clientWidth": 300, "clientHeight": 120,
    "colour": "clBtnFace", "font": { "family": "Tahoma", "height": 13 }, "visible": true,
    "unicode": true, "acceptFiles": true, "events": { "OnDropFiles": "FormDropFiles" },
    "controls": [
        { "kind": "TEdit", "name": "EditPath", "left": 8, "top": 84, "width": 280, "height": 24,
          "tabOrder": 3 },
        { "kind": "TLabel", "name": "LabelKind", "left": 8, "top": 12, "width": 60,
          "height": 16, "caption": "&Vrsta:", "focusControl": "ComboKind" },
        { "kind": "TComboBox", "name": "ComboKind", "left": 72, "top": 8, "width": 160,
          "height": 24, "items": ["Provera", "Unija"], "itemIndex": 0, "tabOrder": 1 },
        { "kind": "TButton", "name": "BRun", "left": 8, "top": 48, "width": 90, "height": 28,
          "caption": "&Pokreni", "tabOrder": 0, "events": { "OnClick": "BRunClick" } },
        { "kind": "TButton", "name": "BPlain", "left": 104, "top": 48, "width": 120,
          "height": 28, "caption": "Kasnije", "tabOrder": 2 }
    ]
})";

class TMnemonicForm : public kvor::forms::TForm {
  public:
    TMnemonicForm();

    void BRunClick(TObject*) { ++runs; }
    void FormDropFiles(TObject*) { dropped = DroppedFiles(); }

    int runs = 0;
    std::vector<std::string> dropped;
};

const auto kMnemonicPublished = KVOR_PUBLISHED(TMnemonicForm, BRunClick, FormDropFiles);

TMnemonicForm::TMnemonicForm()
    : TForm(kvor::forms::ParseFormDefinition(kMnemonicDefinition, "Mnemonic.json")) {
    Publish(kMnemonicPublished);
}

// Takes the file URLs that the system would open, in place of the desktop's programs.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> urls;

  public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void questionDefaultsToNo() {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool no_is_default = false;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            no_is_default = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const MessageAnswer answer =
            App().ShowMessage({MessageKind::kQuestion, "KVOR liste", "Zameniti postojeću?"});
        QCOMPARE(answer, MessageAnswer::kNo);
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(no_is_default);
    }

    void questionAnsweredYes() {
        WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QCOMPARE(App().ShowMessage({MessageKind::kQuestion, "KVOR liste", "Zameniti?"}),
                 MessageAnswer::kYes);
    }

    void errorAndInformationHaveTheirIconAndOk() {
        for (const auto& [kind, expected_icon] :
             {std::pair{MessageKind::kError, QMessageBox::Critical},
              std::pair{MessageKind::kInformation, QMessageBox::Information}}) {
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QString text;
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                icon = box->icon();
                text = box->text();
                QVERIFY(box->button(QMessageBox::Yes) == nullptr);
                box->button(QMessageBox::Ok)->click();
            });
            QCOMPARE(App().ShowMessage({kind, "KVOR liste", "Ćirilica: Радници"}),
                     MessageAnswer::kOk);
            QCOMPARE(icon, expected_icon);
            QCOMPARE(text, QStringLiteral("Ćirilica: Радници"));
        }
    }

    void fileDialogTakesATypedPath() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Радници Šđč.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QStringList filters;
        QString opened_in;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            opened_in = dialog->directory().absolutePath();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setFocus();
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        FileDialogRequest request;
        request.title = "Izaberite listu";
        request.filters = {{"Liste", {"*.txt", "*.csv", "*.xlsx"}}, {"Sve datoteke", {"*.*"}}};
        request.folder = folder.path().toStdString();
        const std::optional<std::string> chosen = App().ChooseFileToOpen(request);
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), path);
        QCOMPARE(filters, (QStringList{QStringLiteral("Liste (*.txt *.csv *.xlsx)"),
                                       QStringLiteral("Sve datoteke (*)")}));
        QCOMPARE(opened_in, QDir(folder.path()).absolutePath());
    }

    void fileDialogCancelledGivesNothing() {
        WhenShown<QFileDialog>(
            [](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!App().ChooseFileToOpen({"Izaberite listu", {}, {}}).has_value());
    }

    void mnemonicsPressButtonsAndFocusLabelledControls() {
        TMnemonicForm* form = nullptr;
        App().CreateForm(form);
        QWidget* window = kvor::test_support::Widget(form);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* plain = window->findChild<QPushButton*>(QStringLiteral("BPlain"));
        auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboKind"));
        QCOMPARE(plain->text(), QStringLiteral("Kasnije"));
        QVERIFY(plain->shortcut().isEmpty());
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("BRun"));

        QTest::keyClick(window->focusWidget(), Qt::Key_V, Qt::AltModifier);
        QCOMPARE(window->focusWidget(), combo);
        QTest::keyClick(window->focusWidget(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(form->runs, 1);  // a mnemonic shows the press before the click
        App().DestroyForms();
    }

    void filesDraggedOverAnEditGoToTheWindow() {
        TMnemonicForm* form = nullptr;
        App().CreateForm(form);
        QWidget* window = kvor::test_support::Widget(form);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("EditPath"));
        const QString path = QDir::temp().filePath(QStringLiteral("Ћирилица.txt"));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path)});
        files.setText(path);  // as file managers also offer the path as text
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at.toPointF(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        QCOMPARE(form->dropped, std::vector<std::string>{path.toStdString()});
        QCOMPARE(edit->text(), QString());
        App().DestroyForms();
    }

    void openWithSystemHandsOverTheFile() {
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
        const std::string path = "/tmp/Радници - duplikati.xlsx";
        App().OpenWithSystem(path);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(path))});
    }
};

KVOR_UI_TEST_MAIN(DesktopTest)
#include "desktop_test.moc"
