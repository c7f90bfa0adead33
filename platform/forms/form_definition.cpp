#include "platform/forms/form_definition.h"

#include <algorithm>
#include <map>
#include <set>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "platform/forms/definition_error.h"

namespace kvor::forms {
namespace {

[[noreturn]] void Fail(const QString& message) {
    throw DefinitionError(message.toStdString());
}

// Reads the properties of one JSON object and remembers which it read, so that a property
// nobody reads (a misspelt one, or one that the kind doesn't have) is an error, not ignored.
class ObjectReader {
  public:
    ObjectReader(QJsonObject object, QString where)
        : object_(std::move(object)), where_(std::move(where)) {}

    [[noreturn]] void Fail(const QString& what) const { forms::Fail(where_ + ": " + what); }

    bool Has(const QString& key) const { return object_.contains(key); }

    QString String(const QString& key) { return Take(key, QJsonValue::String).toString(); }
    QString String(const QString& key, const QString& fallback) {
        return Has(key) ? String(key) : fallback;
    }

    int Int(const QString& key) {
        const double number = Take(key, QJsonValue::Double).toDouble();
        const int value = static_cast<int>(number);
        if (number < -100000 || number > 100000 || value != number) {
            Fail("property \"" + key + "\" is not a whole number of pixels");
        }
        return value;
    }
    std::optional<int> OptionalInt(const QString& key) {
        return Has(key) ? std::optional<int>(Int(key)) : std::nullopt;
    }

    bool Bool(const QString& key, bool fallback) {
        return Has(key) ? Take(key, QJsonValue::Bool).toBool() : fallback;
    }

    QJsonObject Object(const QString& key) { return Take(key, QJsonValue::Object).toObject(); }
    QJsonArray Array(const QString& key) { return Take(key, QJsonValue::Array).toArray(); }

    // Throws for the first property that was never read.
    void CheckAllRead() const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!read_.contains(it.key())) {
                Fail("property \"" + it.key() + "\" is unknown here");
            }
        }
    }

    const QString& where() const { return where_; }

  private:
    QJsonValue Take(const QString& key, QJsonValue::Type type) {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            Fail("property \"" + key + "\" is missing");
        }
        if (value.type() != type) {
            Fail("property \"" + key + "\" has the wrong type");
        }
        read_.insert(key);
        return value;
    }

    QJsonObject object_;
    QString where_;
    std::set<QString> read_;
};

ColourValue ReadColour(ObjectReader& reader, const QString& key) {
    static const std::map<QString, ColourValue> kNamed{
        {QStringLiteral("clBlack"), QColor(0, 0, 0)},
        {QStringLiteral("clWhite"), QColor(255, 255, 255)},
        {QStringLiteral("clSilver"), QColor(192, 192, 192)},
        {QStringLiteral("clYellow"), QColor(255, 255, 0)},
        {QStringLiteral("clRed"), QColor(255, 0, 0)},
        {QStringLiteral("clBtnFace"), QPalette::Button},
        {QStringLiteral("clWindow"), QPalette::Base},
        {QStringLiteral("clWindowText"), QPalette::WindowText},
    };
    const QString text = reader.String(key);
    if (const auto named = kNamed.find(text); named != kNamed.end()) {
        return named->second;
    }
    if (text.size() == 7 && text.startsWith(u'#')) {
        if (const QColor colour = QColor::fromString(text); colour.isValid()) {
            return colour;
        }
    }
    reader.Fail("colour \"" + text + "\" is unknown");
}

FontDefinition ReadFont(const QJsonObject& object, const QString& where) {
    ObjectReader reader(object, where + ": font");
    FontDefinition font;
    font.family = reader.String(QStringLiteral("family"));
    font.height = reader.Int(QStringLiteral("height"));
    font.bold = reader.Bool(QStringLiteral("bold"), false);
    if (reader.Has(QStringLiteral("colour"))) {
        font.colour = ReadColour(reader, QStringLiteral("colour"));
    }
    if (font.height <= 0) {
        reader.Fail(QStringLiteral("height must be above 0"));
    }
    reader.CheckAllRead();
    return font;
}

std::vector<EventBinding> ReadEvents(ObjectReader& reader, const std::set<QString>& known) {
    std::vector<EventBinding> events;
    if (!reader.Has(QStringLiteral("events"))) {
        return events;
    }
    const QJsonObject object = reader.Object(QStringLiteral("events"));
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            reader.Fail("event \"" + it.key() + "\" is unknown here");
        }
        if (!it.value().isString() || it.value().toString().isEmpty()) {
            reader.Fail("event \"" + it.key() + "\" names no handler");
        }
        events.push_back({it.key(), it.value().toString()});
    }
    return events;
}

Qt::Alignment ReadAlignment(ObjectReader& reader) {
    const QString text = reader.String(QStringLiteral("alignment"), QStringLiteral("left"));
    if (text == "left") {
        return Qt::AlignLeft | Qt::AlignTop;
    }
    if (text == "centre") {
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    if (text == "right") {
        return Qt::AlignRight | Qt::AlignTop;
    }
    reader.Fail("alignment \"" + text + "\" is unknown");
}

void ReadScrollBars(ObjectReader& reader, ControlDefinition& control) {
    const QString text = reader.String(QStringLiteral("scrollBars"), QStringLiteral("none"));
    if (text != "none" && text != "vertical" && text != "horizontal" && text != "both") {
        reader.Fail("scroll bars \"" + text + "\" are unknown");
    }
    control.vertical_scroll_bar = text == "vertical" || text == "both";
    control.horizontal_scroll_bar = text == "horizontal" || text == "both";
}

void ReadFontAndColour(ObjectReader& reader, ControlDefinition& control) {
    if (reader.Has(QStringLiteral("font"))) {
        control.font = ReadFont(reader.Object(QStringLiteral("font")), reader.where());
    }
    if (reader.Has(QStringLiteral("colour"))) {
        control.colour = ReadColour(reader, QStringLiteral("colour"));
    }
}

ControlDefinition ReadControl(const QJsonValue& value, const QString& path, int index) {
    if (!value.isObject()) {
        Fail(path + ": control " + QString::number(index + 1) + " is not an object");
    }
    const QJsonObject object = value.toObject();
    const QString name = object.value(QStringLiteral("name")).toString();
    ObjectReader reader(object, path + ": control \"" +
                                    (name.isEmpty() ? QString::number(index + 1) : name) + u'"');
    ControlDefinition control;
    control.name = reader.String(QStringLiteral("name"));
    control.kind_name = reader.String(QStringLiteral("kind"));
    control.geometry =
        QRect(reader.Int(QStringLiteral("left")), reader.Int(QStringLiteral("top")),
              reader.Int(QStringLiteral("width")), reader.Int(QStringLiteral("height")));
    control.visible = reader.Bool(QStringLiteral("visible"), true);
    control.accessible_name = reader.String(QStringLiteral("accessibleName"), {});

    const QString& kind = control.kind_name;
    if (kind == "TEdit") {
        control.kind = ControlKind::kEdit;
        control.text = reader.String(QStringLiteral("text"), {});
        control.read_only = reader.Bool(QStringLiteral("readOnly"), false);
        control.tab_order = reader.OptionalInt(QStringLiteral("tabOrder"));
        control.name_follows_text = reader.Bool(QStringLiteral("accessibleNameFollowsText"), false);
        if (control.name_follows_text && reader.Has(QStringLiteral("accessibleName"))) {
            reader.Fail(QStringLiteral(
                "\"accessibleName\" and \"accessibleNameFollowsText\" exclude each other"));
        }
        ReadFontAndColour(reader, control);
    } else if (kind == "TButton") {
        control.kind = ControlKind::kButton;
        control.text = reader.String(QStringLiteral("caption"), {});
        control.is_default = reader.Bool(QStringLiteral("default"), false);
        control.tab_order = reader.OptionalInt(QStringLiteral("tabOrder"));
        control.events = ReadEvents(reader, {QStringLiteral("OnClick")});
        if (reader.Has(QStringLiteral("font"))) {
            control.font = ReadFont(reader.Object(QStringLiteral("font")), reader.where());
        }
    } else if (kind == "TLabel") {
        control.kind = ControlKind::kLabel;
        control.text = reader.String(QStringLiteral("caption"), {});
        control.alignment = ReadAlignment(reader);
        control.transparent = reader.Bool(QStringLiteral("transparent"), false);
        control.auto_size = reader.Bool(QStringLiteral("autoSize"), false);
        control.focus_control = reader.String(QStringLiteral("focusControl"), {});
        ReadFontAndColour(reader, control);
    } else if (kind == "TImage") {
        control.kind = ControlKind::kImage;
        control.picture = reader.String(QStringLiteral("picture"));
    } else if (kind == "TMemo") {
        control.kind = ControlKind::kMemo;
        control.lines = reader.String(QStringLiteral("lines"), {});
        control.read_only = reader.Bool(QStringLiteral("readOnly"), false);
        control.tab_order = reader.OptionalInt(QStringLiteral("tabOrder"));
        control.word_wrap = reader.Bool(QStringLiteral("wordWrap"), true);
        const QString align = reader.String(QStringLiteral("align"), QStringLiteral("none"));
        if (align != "none" && align != "client") {
            reader.Fail("align \"" + align + "\" is unknown");
        }
        control.align_client = align == "client";
        ReadScrollBars(reader, control);
        ReadFontAndColour(reader, control);
    } else {
        reader.Fail("kind \"" + kind + "\" is unknown");
    }
    reader.CheckAllRead();
    return control;
}

// A label's focus control must be a control of the same window that can take the focus.
void CheckFocusControls(const FormDefinition& form) {
    for (const ControlDefinition& label : form.controls) {
        if (label.focus_control.isEmpty()) {
            continue;
        }
        const auto target =
            std::find_if(form.controls.begin(), form.controls.end(),
                         [&](const ControlDefinition& c) { return c.name == label.focus_control; });
        const QString where =
            form.path + ": control \"" + label.name + "\": focus control \"" + label.focus_control;
        if (target == form.controls.end()) {
            Fail(where + "\" is no control of this window");
        }
        if (!TakesFocus(target->kind)) {
            Fail(where + "\" is a " + target->kind_name + ", which can't take the focus");
        }
    }
}

QJsonObject ParseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(path + ": does not open: " + file.errorString());
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        Fail(path + ": not valid JSON at offset " + QString::number(error.offset) + ": " +
             error.errorString());
    }
    if (!document.isObject()) {
        Fail(path + ": holds no window (the top level must be an object)");
    }
    return document.object();
}

}  // namespace

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::kEdit || kind == ControlKind::kButton || kind == ControlKind::kMemo;
}

QColor Resolve(const ColourValue& colour, const QPalette& palette) {
    if (const auto* role = std::get_if<QPalette::ColorRole>(&colour)) {
        return palette.color(QPalette::Active, *role);
    }
    return std::get<QColor>(colour);
}

FormDefinition ReadFormDefinition(const QString& path) {
    ObjectReader reader(ParseFile(path), path + ": window");
    FormDefinition form;
    form.path = path;
    form.class_name = reader.String(QStringLiteral("class"));
    form.name = reader.String(QStringLiteral("name"));
    form.caption = reader.String(QStringLiteral("caption"), {});
    if (const QString border = reader.String(QStringLiteral("border")); border != "dialog") {
        reader.Fail("border \"" + border + "\" is unknown (only \"dialog\" is made)");
    }
    form.position = QPoint(reader.Int(QStringLiteral("left")), reader.Int(QStringLiteral("top")));
    form.client_size = QSize(reader.Int(QStringLiteral("clientWidth")),
                             reader.Int(QStringLiteral("clientHeight")));
    form.colour = reader.Has(QStringLiteral("colour"))
                      ? ReadColour(reader, QStringLiteral("colour"))
                      : ColourValue(QPalette::Button);
    form.font = ReadFont(reader.Object(QStringLiteral("font")), reader.where());
    form.visible = reader.Bool(QStringLiteral("visible"), false);
    form.events = ReadEvents(reader, {QStringLiteral("OnCreate")});

    std::set<QString> names;
    const QJsonArray controls = reader.Has(QStringLiteral("controls"))
                                    ? reader.Array(QStringLiteral("controls"))
                                    : QJsonArray();
    for (int index = 0; index < controls.size(); ++index) {
        ControlDefinition control = ReadControl(controls.at(index), path, index);
        if (!names.insert(control.name).second) {
            Fail(path + ": control \"" + control.name + "\" is defined twice");
        }
        form.controls.push_back(std::move(control));
    }
    CheckFocusControls(form);
    reader.CheckAllRead();
    return form;
}

}  // namespace kvor::forms
