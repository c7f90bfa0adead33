// The window layer through its Qt backend: definitions bound by name (and broken resources
// named), the default exception handler, the application title in Qt's text model, 8-bit texts
// and JPEG pictures. The core's own rules are tested in tests/forms.
#include <stdexcept>

#include <QtTest>

#include "platform/forms/error_box.h"
#include "platform/forms/picture_error.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/application_title.h"
#include "platform/forms/qt/picture_decoder.h"
#include "tests/forms/probe_definition.h"
#include "tests/ui/window_test_support.h"

namespace {

using kvor::forms::TButton;
using kvor::forms::TEdit;
using kvor::forms::TObject;
using kvor::test_support::Widget;

using kvor::forms::test::kProbeDefinition;
using kvor::forms::test::kProbePath;

class TProbeForm : public kvor::forms::TForm {
  public:
    explicit TProbeForm(const QString& definition);

    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void FormCreate(TObject*) {
        visible_in_create = Visible();
        ++creates;
    }
    void Button1Click(TObject* Sender) {
        last_sender = Sender;
        ++clicks;
        if (!failure.isEmpty()) {
            throw std::runtime_error(failure.toStdString());
        }
    }

    int creates = 0;
    int clicks = 0;
    bool visible_in_create = true;
    TObject* last_sender = nullptr;
    QString failure;  // when set, Button1Click throws it
};

const auto kProbePublished = KVOR_PUBLISHED(TProbeForm, Edit1, Button1, FormCreate, Button1Click);

TProbeForm::TProbeForm(const QString& definition)
    : TForm(kvor::forms::ParseFormDefinition(definition.toStdString(), kProbePath)) {
    Publish(kProbePublished);
}

// Throws from its own event handler, outside any form handler.
class ThrowingObject : public QObject {
  public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw std::runtime_error("Thrown from an event handler");
        }
        return QObject::event(event);
    }
};

QByteArray BackgroundPicture() {
    return kvor::test_support::ResourceBytes("resources/background.jpg");
}

}  // namespace

class FormLayerTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { errors_.Install(); }

    void bindsByNameAndCreatesBeforeShowing() {
        TProbeForm form(kProbeDefinition);
        QVERIFY(form.Edit1 != nullptr);
        QVERIFY(form.Button1 != nullptr);
        QCOMPARE(form.Edit1->Name(), "Edit1");
        QCOMPARE(Widget(form.Edit1)->objectName(), QStringLiteral("Edit1"));
        QCOMPARE(form.creates, 1);
        QVERIFY(!form.visible_in_create);
        QVERIFY(form.Visible());
        QVERIFY(QTest::qWaitForWindowActive(Widget(&form)));
        QCOMPARE(QApplication::focusWidget(), Widget(form.Edit1));

        QTest::mouseClick(Widget(form.Button1), Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
        QCOMPARE(form.last_sender, static_cast<TObject*>(form.Button1));
        // A click by code takes the same path, also on a hidden button.
        Widget(form.Button1)->hide();
        form.Button1->Click();
        QCOMPARE(form.clicks, 2);
    }

    void enterInAnEditPressesTheDefaultButtonOnce() {
        TProbeForm form(kProbeDefinition);
        QTest::keyClick(Widget(form.Edit1), Qt::Key_Return);
        QTest::keyClick(Widget(form.Edit1), Qt::Key_Enter);
        QCOMPARE(form.clicks, 2);
    }

    // The definition's own rules are the core's (tests/forms); here, what the Qt backend reads
    // and decodes.
    void brokenDefinitionIsNamed_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("culprit");
        const auto row = [](const char* name, const char* from, const char* to,
                            const char* culprit) { QTest::newRow(name) << from << to << culprit; };
        row("picture resource that does not open", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
               "width": 9, "height": 9, "picture": "no/such.jpg" },)",
            R"(control "Image1": resource "no/such.jpg" does not open)");
        row("picture that is not a JPEG", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
               "width": 9, "height": 9, "picture": "apps/kvor/Main.json" },)",
            R"(picture "apps/kvor/Main.json": JPEG picture: Not a JPEG file)");
        row("text resource that does not open", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TMemo", "name": "Memo1", "left": 0, "top": 0,
               "width": 9, "height": 9, "lines": "no/help.txt" },)",
            R"(control "Memo1": resource "no/help.txt" does not open)");
    }
    void brokenDefinitionIsNamed() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, culprit);
        QString definition = QString::fromUtf8(kProbeDefinition);
        QVERIFY2(definition.contains(from), qPrintable(from));
        try {
            TProbeForm form(definition.replace(definition.indexOf(from), from.size(), to));
            QFAIL("the definition was taken");
        } catch (const kvor::forms::DefinitionError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.startsWith(QString::fromLatin1(kProbePath) + u':'),
                     qPrintable(message));
            QVERIFY2(message.contains(culprit), qPrintable(message));
        }
    }

    void handlerExceptionReachesTheErrorBox() {
        TProbeForm form(kProbeDefinition);
        form.failure = QStringLiteral("Disk full");
        QTest::mouseClick(Widget(form.Button1), Qt::LeftButton);
        QCOMPARE(errors_.boxes.size(), 1);
        QCOMPARE(errors_.boxes[0].title, QStringLiteral("form_layer_test"));
        QCOMPARE(errors_.boxes[0].message, QStringLiteral("Disk full."));

        // The program goes on: the next click runs the handler again.
        form.failure.clear();
        QTest::keyClick(Widget(form.Edit1), Qt::Key_Return);
        QCOMPARE(form.clicks, 2);
        QCOMPARE(errors_.boxes.size(), 1);
    }

    void eventHandlerExceptionReachesTheErrorBox() {
        ThrowingObject object;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&object, &event);
        QCOMPARE(errors_.boxes.size(), 1);
        QCOMPARE(errors_.boxes[0].message, QStringLiteral("Thrown from an event handler."));
    }

    void titleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The rule itself is the core's (tests/forms); here, Qt's lower-casing of any letter.
        QTest::newRow("Windows name with extension") << "KVOR.exe"
                                                     << "Kvor";
        QTest::newRow("letters beyond ASCII lowered")
            << QString::fromUtf8("/opt/\xC4\x8C\xC4\x8CVOR")
            << QString::fromUtf8("\xC4\x8C\xC4\x8Dvor");
        QTest::newRow("first character outside the BMP kept whole")
            << QString::fromUtf8("\xF0\x9D\x90\x80KV") << QString::fromUtf8("\xF0\x9D\x90\x80kv");
    }
    void titleComesFromTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(kvor::forms::qt::ApplicationTitle(path), title);
    }

    void textsPassAsEightBit() {
        QCOMPARE(kvor::forms::qt::ToAnsi(QStringLiteral("0101990000000")), "0101990000000");
        QCOMPARE(kvor::forms::qt::ToAnsi(QString::fromUtf8("\xC3\xA9t\xC3\xA9")), "\xE9t\xE9");
        QCOMPARE(kvor::forms::qt::ToAnsi(QString::fromUtf8("\xC4\x8D\xC4\x87")), "??");
        // One character outside the Basic Multilingual Plane is one "?", not two.
        QCOMPARE(kvor::forms::qt::ToAnsi(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                           "b")),
                 "a?b");
        QCOMPARE(kvor::forms::qt::FromAnsi("\xE9\x80"), QString::fromUtf16(u"\u00E9\u0080"));
    }

    void editTakesAnyLength() {
        TProbeForm form(kProbeDefinition);
        const std::string entry(40000, '7');
        form.Edit1->SetText(entry);
        QCOMPARE(form.Edit1->Text(), entry);
    }

    void brokenPictureIsAnError_data() {
        const QByteArray picture = BackgroundPicture();
        QVERIFY(picture.size() > 1000);
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no bytes") << QByteArray();
        QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24);
        QTest::newRow("header only") << picture.left(300);
        QTest::newRow("cut off half-way") << picture.left(picture.size() / 2);
        QByteArray scrambled = picture;
        for (qsizetype at = scrambled.size() / 3; at < scrambled.size() / 3 + 200; ++at) {
            scrambled[at] = '\xFF';
        }
        QTest::newRow("scrambled data") << scrambled;
    }
    void brokenPictureIsAnError() {
        QFETCH(QByteArray, bytes);
        try {
            kvor::forms::qt::DecodePicture(bytes);
            QFAIL("decoded");
        } catch (const kvor::forms::PictureError& error) {
            QVERIFY2(QByteArray(error.what()).startsWith("JPEG picture: "), error.what());
            QVERIFY2(QByteArray(error.what()).size() > 20, error.what());
        }
    }

  private:
    kvor::test_support::ErrorBoxRecorder errors_;
};

KVOR_UI_TEST_MAIN(FormLayerTest)
#include "form_layer_test.moc"
