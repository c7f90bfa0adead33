// The window layer itself: definitions bound by name (and broken ones named), the default
// exception handler, the application title, 8-bit texts, lines, JPEG pictures and their
// scaling.
#include <stdexcept>

#include <QtTest>

#include "platform/forms/error_box.h"
#include "platform/forms/picture_scaling.h"
#include "platform/forms/qt/ansi_text.h"
#include "platform/forms/qt/application_title.h"
#include "platform/forms/qt/jpeg_picture.h"
#include "tests/ui/window_test_support.h"

namespace {

using kvor::forms::TButton;
using kvor::forms::TEdit;
using kvor::forms::TObject;
using kvor::test_support::Widget;

// The name under which the probe's definitions are read, which every error names first.
const char kProbePath[] = "Probe.json";

// A small window with an edit and a default button, to load definitions into.
const char kProbeDefinition[] = R"({
    "class": "TProbeForm", "name": "ProbeForm", "caption": "Probe", "border": "dialog",
    "left": 10, "top": 10, "clientWidth": 200, "clientHeight": 100,
    "colour": "clSilver", "font": { "family": "System", "height": 13 }, "visible": true,
    "events": { "OnCreate": "FormCreate" },
    "controls": [
        { "kind": "TEdit", "name": "Edit1", "left": 8, "top": 8, "width": 100, "height": 24,
          "tabOrder": 0 },
        { "kind": "TButton", "name": "Button1", "left": 8, "top": 40, "width": 80, "height": 30,
          "caption": "Go", "default": true, "tabOrder": 1,
          "events": { "OnClick": "Button1Click" } }
    ]
})";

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

    void brokenDefinitionIsNamed_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("culprit");
        const auto row = [](const char* name, const char* from, const char* to,
                            const char* culprit) { QTest::newRow(name) << from << to << culprit; };
        row("unknown control kind", R"("kind": "TEdit")", R"("kind": "TEditBox")",
            R"(kind "TEditBox" is unknown)");
        row("unknown handler", R"("OnClick": "Button1Click")", R"("OnClick": "ButtonClick")",
            R"(handler "ButtonClick" of OnClick is not published)");
        row("field without its control", R"("name": "Edit1")", R"("name": "Edit2")",
            R"(field "Edit1" has no control)");
        row("control of the wrong kind for its field", R"("kind": "TEdit")", R"("kind": "TMemo")",
            R"(field "Edit1" is a TEdit, but its control is a TMemo)");
        row("picture resource that does not open", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
               "width": 9, "height": 9, "picture": "no/such.jpg" },)",
            R"(control "Image1": resource "no/such.jpg" does not open)");
        row("picture that is not a JPEG", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TImage", "name": "Image1", "left": 0, "top": 0,
               "width": 9, "height": 9, "picture": "ui/Main.json" },)",
            R"(picture "ui/Main.json": JPEG picture: Not a JPEG file)");
        row("text resource that does not open", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TMemo", "name": "Memo1", "left": 0, "top": 0,
               "width": 9, "height": 9, "lines": "no/help.txt" },)",
            R"(control "Memo1": resource "no/help.txt" does not open)");
        row("label naming a control the window doesn't have", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TLabel", "name": "Label1", "left": 0, "top": 0,
               "width": 9, "height": 9, "focusControl": "Edit9" },)",
            R"(control "Label1": focus control "Edit9" is no control of this window)");
        row("label naming a control that takes no focus", R"("tabOrder": 0 },)",
            R"("tabOrder": 0 }, { "kind": "TLabel", "name": "Label1", "left": 0, "top": 0,
               "width": 9, "height": 9, "focusControl": "Label1" },)",
            R"(focus control "Label1" is a TLabel, which can't take the focus)");
        row("fixed accessible name on an edit named by its text", R"("tabOrder": 0 },)",
            R"("tabOrder": 0, "accessibleName": "Entry", "accessibleNameFollowsText": true },)",
            R"(control "Edit1": "accessibleName" and "accessibleNameFollowsText" exclude)");
        row("misspelt property", R"("tabOrder": 1)", R"("tabOder": 1)",
            R"(control "Button1": property "tabOder" is unknown)");
        row("property of another kind", R"("caption": "Go")", R"("picture": "Go")",
            R"(control "Button1": property "picture" is unknown)");
        row("unknown event", R"("OnClick")", R"("OnDblClick")", R"(event "OnDblClick" is unknown)");
        row("unknown colour", R"("clSilver")", R"("clPink")", R"(colour "clPink" is unknown)");
        row("missing size", R"("clientWidth": 200, )", "", R"(property "clientWidth" is missing)");
        row("text where a number belongs", R"("left": 8,)", R"("left": "8",)",
            R"(control "Edit1": property "left" has the wrong type)");
        row("two controls of one name", R"("name": "Button1")", R"("name": "Edit1")",
            R"(control "Edit1" is defined twice)");
        row("definition of another class", R"("TProbeForm")", R"("TOtherForm")",
            "defines a TOtherForm, not a TProbeForm");
        row("not JSON", R"("visible": true,)", R"("visible": true)", "not valid JSON");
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

    void definitionThatDoesNotOpenIsNamed() {
        try {
            kvor::forms::ReadFormDefinition("ui/NoSuch.json");
            QFAIL("a definition was read");
        } catch (const kvor::forms::DefinitionError& error) {
            QVERIFY2(QByteArray(error.what()).startsWith("ui/NoSuch.json: does not open"),
                     error.what());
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

    void fullStopIsAddedAfterCodesAboveIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "No such file"
                                << "No such file.";
        QTest::newRow("digit") << "error 2"
                               << "error 2.";
        QTest::newRow("slash is above the full stop") << "in /tmp/"
                                                      << "in /tmp/.";
        QTest::newRow("full stop already") << "Done."
                                           << "Done.";
        QTest::newRow("bang is below it") << "Failed!"
                                          << "Failed!";
        QTest::newRow("bracket is below it") << "(error 2)"
                                             << "(error 2)";
        QTest::newRow("blank is below it") << "trailing "
                                           << "trailing ";
        QTest::newRow("empty message") << ""
                                       << "";
    }
    void fullStopIsAddedAfterCodesAboveIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(kvor::forms::WithFullStop(message.toStdString())), shown);
    }

    void titleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("Windows name with extension") << "KVOR.exe"
                                                     << "Kvor";
        QTest::newRow("folder dropped") << "/usr/bin/kvor"
                                        << "kvor";
        QTest::newRow("cut at the first full stop") << "./Kvor.Test.Bin"
                                                    << "Kvor";
        QTest::newRow("first character kept as it is") << "kVOR"
                                                       << "kvor";
        QTest::newRow("later capitals lowered") << "build/bin/KvOrTeSt"
                                                << "Kvortest";
        QTest::newRow("name that starts with a full stop") << "/opt/.KVOR"
                                                           << "";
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

    void linesEndAtCrLfCrOrLf_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR alone") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept")
            << QByteArray("a\n\n\nb") << QStringList{"a", "", "", "b"};
        QTest::newRow("trailing blanks kept") << QByteArray("a  \n") << QStringList{"a  "};
        QTest::newRow("empty text") << QByteArray() << QStringList{};
    }
    void linesEndAtCrLfCrOrLf() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QStringList split;
        for (const std::string& line : kvor::forms::SplitLines(text.toStdString())) {
            split.append(QString::fromStdString(line));
        }
        QCOMPARE(split, lines);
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
            kvor::forms::qt::DecodeJpeg(bytes);
            QFAIL("decoded");
        } catch (const kvor::forms::qt::PictureError& error) {
            QVERIFY2(QByteArray(error.what()).startsWith("JPEG picture: "), error.what());
            QVERIFY2(QByteArray(error.what()).size() > 20, error.what());
        }
    }

    // The part of the picture that shows at 96 dpi, stretched to the scaled and rounded edges
    // (the client area's among them), from the double-size picture above 100 %.
    void picturePlacedAsAt96Dpi_data() {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QSize>("pictureAt96");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("perUnit");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QRect>("target");
        const QRect image1(0, 0, 289, 201);  // the main window's: past the client area
        const QSize background(290, 202);
        QTest::newRow("100 %: the picture's own pixels, cut at the client area")
            << image1 << background << 1.0 << 1 << QRect(0, 0, 286, 197) << QRect(0, 0, 286, 197);
        QTest::newRow("125 %: from the double picture, to the rounded client edges")
            << image1 << background << 1.25 << 2 << QRect(0, 0, 572, 394) << QRect(0, 0, 358, 246);
        QTest::newRow("150 %") << image1 << background << 1.5 << 2 << QRect(0, 0, 572, 394)
                               << QRect(0, 0, 429, 296);
        QTest::newRow("200 %: the double picture's own pixels")
            << image1 << background << 2.0 << 2 << QRect(0, 0, 572, 394) << QRect(0, 0, 572, 394);
        QTest::newRow("picture smaller than its control, no double-size one")
            << QRect(10, 20, 100, 100) << QSize(40, 30) << 1.5 << 1 << QRect(0, 0, 40, 30)
            << QRect(15, 30, 60, 45);
        QTest::newRow("control reaching left of the client area")
            << QRect(-5, 0, 300, 50) << QSize(320, 50) << 1.0 << 1 << QRect(5, 0, 286, 50)
            << QRect(0, 0, 286, 50);
        QTest::newRow("control wholly outside")
            << QRect(300, 0, 50, 50) << QSize(50, 50) << 1.5 << 1 << QRect() << QRect();
    }
    void picturePlacedAsAt96Dpi() {
        QFETCH(QRect, control);
        QFETCH(QSize, pictureAt96);
        QFETCH(double, scale);
        QFETCH(int, perUnit);
        QFETCH(QRect, source);
        QFETCH(QRect, target);
        kvor::forms::ControlDefinition image;
        image.kind = kvor::forms::ControlKind::kImage;
        image.geometry = {control.x(), control.y(), control.width(), control.height()};
        image.picture = "one.jpg";
        // The rows at 1 per unit above 100 % are pictures without a double-size one.
        image.picture_2x = scale == 1.0 || perUnit == 2 ? "two.jpg" : "";
        QCOMPARE(kvor::forms::PictureFor(image, scale).resource,
                 perUnit == 2 ? std::string_view("two.jpg") : std::string_view("one.jpg"));
        QCOMPARE(kvor::forms::PictureFor(image, scale).pixels_per_unit, perUnit);
        const auto placed = kvor::forms::PlacePicture(
            image, {286, 197}, {pictureAt96.width() * perUnit, pictureAt96.height() * perUnit},
            perUnit, scale);
        const auto to_qrect = [](const kvor::forms::Rect& r) {
            return r.width <= 0 || r.height <= 0 ? QRect()
                                                 : QRect(r.left, r.top, r.width, r.height);
        };
        QCOMPARE(to_qrect(placed.source), source);
        QCOMPARE(to_qrect(placed.target), target);
    }

    // One row of grey levels scaled across, as the rows of a picture: the same size copies,
    // shrinking averages what each new pixel covers, growing interpolates, and nothing right
    // of the part scaled (here a black margin) reaches the result.
    void pictureScaledSmoothlyWithinItsPart_data() {
        QTest::addColumn<QList<int>>("row");
        QTest::addColumn<int>("partWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("scaled");
        QTest::newRow("same size: unchanged")
            << QList<int>{3, 250, 17, 0, 99} << 5 << 5 << QList<int>{3, 250, 17, 0, 99};
        QTest::newRow("half: pairs averaged")
            << QList<int>{0, 100, 200, 200} << 4 << 2 << QList<int>{50, 200};
        QTest::newRow("three to two: one and a half pixels each")
            << QList<int>{0, 90, 180} << 3 << 2 << QList<int>{30, 150};
        QTest::newRow("double: between the neighbours, edges held")
            << QList<int>{0, 100} << 2 << 4 << QList<int>{0, 25, 75, 100};
        QTest::newRow("shrunk: the black margin stays out")
            << QList<int>{100, 100, 100, 100, 0, 0} << 4 << 3 << QList<int>{100, 100, 100};
        QTest::newRow("grown: the black margin stays out")
            << QList<int>{100, 100, 0} << 2 << 5 << QList<int>{100, 100, 100, 100, 100};
    }
    void pictureScaledSmoothlyWithinItsPart() {
        QFETCH(QList<int>, row);
        QFETCH(int, partWidth);
        QFETCH(int, width);
        QFETCH(QList<int>, scaled);
        // Two equal rows, so that the scaling down the picture has something to average too.
        kvor::forms::RgbPixels picture;
        picture.width = static_cast<int>(row.size());
        picture.height = 2;
        for (int copy = 0; copy < 2; ++copy) {
            for (int grey : row) {
                picture.rgb.insert(picture.rgb.end(), 3, static_cast<std::uint8_t>(grey));
            }
        }
        const auto result = kvor::forms::ScalePicture(picture, {0, 0, partWidth, 2}, {width, 3});
        QCOMPARE(result.width, width);
        QCOMPARE(result.height, 3);
        for (int y = 0; y < 3; ++y) {
            QList<int> got;
            for (int x = 0; x < width; ++x) {
                got.append(result.rgb[(std::size_t(y) * width + x) * 3 + 1]);
            }
            QCOMPARE(got, scaled);
        }
    }

  private:
    kvor::test_support::ErrorBoxRecorder errors_;
};

KVOR_UI_TEST_MAIN(FormLayerTest)
#include "form_layer_test.moc"
