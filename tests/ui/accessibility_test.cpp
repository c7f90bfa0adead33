// The windows as a screen reader sees them, through Qt's accessibility interface: what each
// control is called and what it is, the entry named by its label, the result field named by
// its current message, and the announcement of a new result.
#include <QAccessible>
#include <QtTest>

#include "tests/ui/window_test_support.h"

namespace {

using kvor::test_support::Widget;

const char kValid[] = "0101990000000";
const char kInvalid[] = "1234567890123";
const QString kValidMessage = QStringLiteral("Uneseni KVOR je tacan.");
const QString kInvalidMessage = QStringLiteral("Uneseni KVOR nije tacan!");

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (accessible == nullptr) {
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    }
    return accessible;
}

QString Name(QObject* object) {
    return Accessible(object)->text(QAccessible::Name);
}

// What the accessibility bridge was told, recorded in place of the bridge.
struct Announcement {
    QAccessible::Event type;
    QString object;
    QString name;  // the object's accessible name when the event was sent
};
QList<Announcement> announcements;

void RecordAnnouncement(QAccessibleEvent* event) {
    QAccessibleInterface* accessible = event->accessibleInterface();
    announcements.append({event->type(), event->object() ? event->object()->objectName() : "",
                          accessible ? accessible->text(QAccessible::Name) : QString()});
}

}  // namespace

class AccessibilityTest : public kvor::test_support::WindowTest {
    Q_OBJECT

  public:
    // The AT-SPI run has no window manager, so no window becomes active there.
    AccessibilityTest() : WindowTest(false) {}

  private slots:
    void everyControlSaysWhatItIs_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");  // empty: the window itself
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");  // compared without leading and trailing blanks
        const auto row = [](const char* story, const char* window, const char* control,
                            QAccessible::Role role, const char* name) {
            QTest::newRow(story) << window << control << role << name;
        };
        row("main window by its caption", "FreloForm", "", QAccessible::Window, "KVOR");
        row("background picture", "FreloForm", "Image1", QAccessible::Graphic, "Pozadina");
        row("heading", "FreloForm", "Label1", QAccessible::StaticText, "Kontrola KVOR");
        row("entry's label", "FreloForm", "Label2", QAccessible::StaticText, "Unesite KVOR:");
        row("entry by its label", "FreloForm", "Edit1", QAccessible::EditableText, "Unesite KVOR:");
        row("result field by its message", "FreloForm", "Edit2", QAccessible::EditableText,
            "Rezultat kontrole");
        row("exit button", "FreloForm", "BOk", QAccessible::Button, "Izlaz");
        row("check button", "FreloForm", "BConfirm", QAccessible::Button, "Kontrola");
        row("info button", "FreloForm", "Button1", QAccessible::Button, "Info");
        row("hidden batch button", "FreloForm", "Button2", QAccessible::Button, "KontrolaFajl");
        row("info window by its caption", "Form1", "", QAccessible::Window, "KVOR - Info");
        row("help text box", "Form1", "Memo1", QAccessible::EditableText, "Pomoc");
    }
    void everyControlSaysWhatItIs() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        Form1->Show();  // as after a click on Info
        QWidget* form =
            window == u"Form1" ? static_cast<QWidget*>(Widget(Form1)) : Widget(FreloForm);
        QWidget* widget = control.isEmpty() ? form : form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = Accessible(widget);
        QCOMPARE(accessible->role(), role);
        QCOMPARE(accessible->text(QAccessible::Name).trimmed(), name);
        // A screen reader skips what isn't shown: of all these, only the batch button.
        QCOMPARE(accessible->state().invisible, widget->isHidden());
        if (!control.isEmpty()) {
            QCOMPARE(accessible->parent()->object(), form);
        }
    }

    void entryIsLabelledByItsLabel() {
        const auto labels = Accessible(Widget(FreloForm->Edit1))->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), Widget(FreloForm->Label2));
        // The label names the entry only, not the result field below it.
        QVERIFY(Accessible(Widget(FreloForm->Edit2))->relations(QAccessible::Label).isEmpty());
    }

    void resultFieldIsNamedByItsCurrentMessage() {
        QAccessibleInterface* result = Accessible(Widget(FreloForm->Edit2));
        QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Rezultat kontrole"));
        QTestEventList enter;
        enter.addKeyClick(Qt::Key_Return);
        QTestEventList click;
        click.addMouseClick(Qt::LeftButton);
        const struct {
            const char* entry;
            QWidget* target;  // what the events go to
            const QTestEventList& events;
            QString message;
        } steps[] = {
            {kValid, Widget(FreloForm->Edit1), enter, kValidMessage},
            {kInvalid, Widget(FreloForm->Edit1), enter, kInvalidMessage},
            {kValid, Widget(FreloForm->BConfirm), click, kValidMessage},
            {"", Widget(FreloForm->BConfirm), click, kInvalidMessage},
        };
        for (const auto& step : steps) {
            Widget(FreloForm->Edit1)->clear();
            QTest::keyClicks(Widget(FreloForm->Edit1), QString::fromLatin1(step.entry));
            QTestEventList(step.events).simulate(step.target);
            QVERIFY2(result->text(QAccessible::Name) == step.message, step.entry);
            QCOMPARE(result->text(QAccessible::Value), step.message);
            QVERIFY(result->state().readOnly);
            // The entry keeps its label's name whatever is typed into it.
            QCOMPARE(Name(Widget(FreloForm->Edit1)).trimmed(), QStringLiteral("Unesite KVOR:"));
        }
    }

    void helpTextIsTheValueOfItsBox() {
        QAccessibleInterface* help = Accessible(Widget(Form1->Memo1));
        QCOMPARE(help->text(QAccessible::Value), kvor::test_support::HelpLines().join(u'\n'));
        QVERIFY(help->textInterface() != nullptr);  // read line by line, not only as a whole
        QVERIFY(help->state().readOnly);
        QVERIFY(help->state().focusable);
    }

    // Needs Qt's accessibility bridge turned on, which the offscreen platform never does: run
    // by the accessibility_test_atspi test on an X server with an AT-SPI bus.
    void newResultIsAnnounced() {
        if (qEnvironmentVariableIsSet("KVOR_TEST_ATSPI")) {
            QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
                                      "the accessibility bridge did not turn on", 10000);
        } else if (!QAccessible::isActive()) {
            QSKIP("accessibility is off on this platform; see accessibility_test_atspi");
        }
        announcements.clear();
        const QAccessible::UpdateHandler bridge =
            QAccessible::installUpdateHandler(RecordAnnouncement);
        const auto names_of_result = [] {
            QStringList names;
            for (const Announcement& announcement : announcements) {
                if (announcement.type == QAccessible::NameChanged &&
                    announcement.object == u"Edit2") {
                    names.append(announcement.name);
                }
            }
            return names;
        };

        QTest::keyClicks(Widget(FreloForm->Edit1), QString::fromLatin1(kValid));
        QTest::keyClick(Widget(FreloForm->Edit1), Qt::Key_Return);
        const QStringList after_valid = names_of_result();
        Widget(FreloForm->Edit1)->clear();
        QTest::keyClicks(Widget(FreloForm->Edit1), QString::fromLatin1(kInvalid));
        QTest::keyClick(Widget(FreloForm->Edit1), Qt::Key_Return);
        const QStringList after_invalid = names_of_result();
        QAccessible::installUpdateHandler(bridge);

        // Each new message is announced once, with the new name already in place.
        QCOMPARE(after_valid, QStringList{kValidMessage});
        QCOMPARE(after_invalid, (QStringList{kValidMessage, kInvalidMessage}));
        for (const Announcement& announcement : announcements) {
            QVERIFY2(
                announcement.type != QAccessible::NameChanged || announcement.object != u"Edit1",
                "the entry's name changed");
        }
    }
};

KVOR_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
