/*
 * Turns the JSON text of a window definition into a FormDefinition, or throws a DefinitionError at
 * the first fault found. ParseFormDefinition reads the window's own properties through an
 * ObjectReader and hands each entry of "controls" to ReadControl, which makes a reader of its own.
 * A reader remembers the keys taken from it, so CheckAllRead has to follow the last read of its
 * object. Rules that span several controls, such as unique names and focus targets, are checked in
 * ParseFormDefinition and not while a single control is read.
 */
#include "platform/forms/form_definition.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/forms/definition_error.h"
#include "platform/forms/resources.h"

namespace kvor::forms {
namespace {

using Json = nlohmann::json;

// For faults outside an ObjectReader; the caller puts the path and place into the message itself.
[[noreturn]] void Fail(const std::string& message) {
    throw DefinitionError(message);
}

enum class Type { kString, kNumber, kBool, kObject, kArray };

// A number may be an integer or a fraction here; ObjectReader::Int does the test for whole
// numbers.
bool HasType(const Json& value, Type type) {
    switch (type) {
        case Type::kString:
            return value.is_string();
        case Type::kNumber:
            return value.is_number();
        case Type::kBool:
            return value.is_boolean();
        case Type::kObject:
            return value.is_object();
        case Type::kArray:
            return value.is_array();
    }
    return false;
}

// Reads the properties of one JSON object and remembers which it read, so that a property
// nobody reads (a misspelt one, or one that the kind doesn't have) is an error, not ignored.
class ObjectReader {
  public:
    // Keeps a reference to `object`, not a copy, so the JSON value must outlive the reader.
    ObjectReader(const Json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    // The qualifier is needed: inside the class the plain name finds this member, which would call
    // itself without end.
    [[noreturn]] void Fail(const std::string& what) const { forms::Fail(where_ + ": " + what); }

    // Asking doesn't count as reading: a property that is tested here but never taken still fails
    // CheckAllRead.
    bool Has(const std::string& key) const { return object_.contains(key); }

    std::string String(const std::string& key) {
        return Take(key, Type::kString).get<std::string>();
    }
    // The fallback stands in for an absent property only. One that is present with the wrong type,
    // null included, is still an error.
    std::string String(const std::string& key, const std::string& fallback) {
        return Has(key) ? String(key) : fallback;
    }

    int Int(const std::string& key) {
        const double number = Take(key, Type::kNumber).get<double>();
        // The range test comes first because converting a double outside int's range is undefined.
        // The cast then drops any fraction, so 12.0 equals its cast and passes, while 12.5 becomes
        // 12 and is refused. Negative numbers pass, so callers that need a positive one check it
        // themselves.
        if (!(number >= -100000 && number <= 100000) || static_cast<int>(number) != number) {
            Fail("property " + Quoted(key) + " is not a whole number of pixels");
        }
        return static_cast<int>(number);
    }
    std::optional<int> OptionalInt(const std::string& key) {
        return Has(key) ? std::optional<int>(Int(key)) : std::nullopt;
    }

    bool Bool(const std::string& key, bool fallback) {
        return Has(key) ? Take(key, Type::kBool).get<bool>() : fallback;
    }

    // The reference points into the parsed document and is good only as long as that lives.
    const Json& Object(const std::string& key) { return Take(key, Type::kObject); }
    const Json& Array(const std::string& key) { return Take(key, Type::kArray); }

    // Throws for the first property that was never read.
    void CheckAllRead() const {
        // The JSON library's default object type keeps its keys sorted, so with several unknown
        // properties the error names the first by name, not by place in the text.
        for (const auto& [key, value] : object_.items()) {
            if (!read_.contains(key)) {
                Fail("property " + Quoted(key) + " is unknown here");
            }
        }
    }

    const std::string& where() const { return where_; }

  private:
    // The typed getters all come through here, which is what keeps `read_` complete. The type is
    // checked before the value is handed out, so the getters' conversions can't meet a value of
    // another type.
    const Json& Take(const std::string& key, Type type) {
        const auto found = object_.find(key);
        if (found == object_.end()) {
            Fail("property " + Quoted(key) + " is missing");
        }
        if (!HasType(*found, type)) {
            Fail("property " + Quoted(key) + " has the wrong type");
        }
        read_.insert(key);
        return *found;
    }

    const Json& object_;
    std::string where_;
    std::set<std::string> read_;
};

// Reads "#" and six hex digits in either case, so "#FF8000" gives 255, 128, 0. Returns nothing for
// any other text, which leaves the wording of the error to ReadColour.
std::optional<Rgb> ParseHexColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    std::uint8_t parts[3] = {};
    for (int part = 0; part < 3; ++part) {
        int value = 0;
        // Parts 0, 1 and 2 take the characters at 1-2, 3-4 and 5-6; the length check above keeps
        // them all inside the text.
        for (const char digit : text.substr(1 + 2 * part, 2)) {
            // Setting this bit makes an ASCII capital small, so "F" and "f" both give 15. The
            // digit test uses the unchanged character, because the bit would also turn control
            // codes 0x10 to 0x19 into digits.
            const char lower = static_cast<char>(digit | 0x20);
            if (digit >= '0' && digit <= '9') {
                value = value * 16 + (digit - '0');
            } else if (lower >= 'a' && lower <= 'f') {
                value = value * 16 + (lower - 'a' + 10);
            } else {
                return std::nullopt;
            }
        }
        parts[part] = static_cast<std::uint8_t>(value);
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

// Tries the names first, matching case exactly, then the hex form. The system colours stay
// symbolic here and are not resolved to RGB values.
Colour ReadColour(ObjectReader& reader, const std::string& key) {
    static const std::map<std::string, Colour, std::less<>> kNamed{
        {"clBlack", kBlack},
        {"clWhite", kWhite},
        {"clSilver", kSilver},
        {"clYellow", kYellow},
        {"clRed", kRed},
        {"clBtnFace", SystemColour::kButtonFace},
        {"clWindow", SystemColour::kWindow},
        {"clWindowText", SystemColour::kWindowText},
    };
    const std::string text = reader.String(key);
    if (const auto named = kNamed.find(text); named != kNamed.end()) {
        return named->second;
    }
    if (const auto colour = ParseHexColour(text)) {
        return *colour;
    }
    reader.Fail("colour " + Quoted(text) + " is unknown");
}

// Family and height are required; without a colour the font keeps the default of FontDefinition.
// `where` is extended, so that an error reads as "...: window: font: ...".
FontDefinition ReadFont(const Json& object, const std::string& where) {
    ObjectReader reader(object, where + ": font");
    FontDefinition font;
    font.family = reader.String("family");
    font.height = reader.Int("height");
    font.bold = reader.Bool("bold", false);
    if (reader.Has("colour")) {
        font.colour = ReadColour(reader, "colour");
    }
    // Int lets zero and negative numbers through, so the lower limit is set here.
    if (font.height <= 0) {
        reader.Fail("height must be above 0");
    }
    reader.CheckAllRead();
    return font;
}

// Returns the bindings of the object's events, or none when it has no "events". `known` holds the
// events that this kind of object has. Whether a handler exists isn't decided here: TForm looks
// its name up among the published ones when it binds the events.
std::vector<EventBinding> ReadEvents(ObjectReader& reader, const std::set<std::string>& known) {
    std::vector<EventBinding> events;
    if (!reader.Has("events")) {
        return events;
    }
    for (const auto& [event, handler] : reader.Object("events").items()) {
        // The reader marks "events" as read as a whole and doesn't look inside, so unknown names
        // in it have to be caught here.
        if (!known.contains(event)) {
            reader.Fail("event " + Quoted(event) + " is unknown here");
        }
        // The type test must stand first, since the conversion to a string throws the library's
        // own exception for any other type.
        if (!handler.is_string() || handler.get<std::string>().empty()) {
            reader.Fail("event " + Quoted(event) + " names no handler");
        }
        events.push_back({event, handler.get<std::string>()});
    }
    return events;
}

// An absent property means left; a text that is none of the three words is an error.
Alignment ReadAlignment(ObjectReader& reader) {
    const std::string text = reader.String("alignment", "left");
    if (text == "left") {
        return Alignment::kLeft;
    }
    if (text == "centre") {
        return Alignment::kCentre;
    }
    if (text == "right") {
        return Alignment::kRight;
    }
    reader.Fail("alignment " + Quoted(text) + " is unknown");
}

void ReadScrollBars(ObjectReader& reader, ControlDefinition& control) {
    const std::string text = reader.String("scrollBars", "none");
    // Without this check an unknown word would match neither comparison below and pass for "none".
    if (text != "none" && text != "vertical" && text != "horizontal" && text != "both") {
        reader.Fail("scroll bars " + Quoted(text) + " are unknown");
    }
    // One word becomes two flags: "both" sets the two, "none" neither.
    control.vertical_scroll_bar = text == "vertical" || text == "both";
    control.horizontal_scroll_bar = text == "horizontal" || text == "both";
}

// An absent font or colour leaves the control's member as ControlDefinition initialises it.
void ReadFontAndColour(ObjectReader& reader, ControlDefinition& control) {
    if (reader.Has("font")) {
        control.font = ReadFont(reader.Object("font"), reader.where());
    }
    if (reader.Has("colour")) {
        control.colour = ReadColour(reader, "colour");
    }
}

// Reads the properties that all kinds share, then those of the control's own kind. `index` counts
// from 0 and serves only to number the control, from 1, in messages.
ControlDefinition ReadControl(const Json& value, const std::string& path, std::size_t index) {
    const std::string number = std::to_string(index + 1);
    if (!value.is_object()) {
        Fail(path + ": control " + number + " is not an object");
    }
    // The name is looked up without the reader because the reader's own error prefix needs it. A
    // missing or mistyped name isn't an error yet: the third control is then called "3", and the
    // proper read of "name" below reports the fault.
    const auto name_value = value.find("name");
    const std::string name = name_value != value.end() && name_value->is_string()
                                 ? name_value->get<std::string>()
                                 : std::string();
    ObjectReader reader(value, path + ": control " + Quoted(name.empty() ? number : name));
    ControlDefinition control;
    control.name = reader.String("name");
    control.kind_name = reader.String("kind");
    control.geometry = {reader.Int("left"), reader.Int("top"), reader.Int("width"),
                        reader.Int("height")};
    control.visible = reader.Bool("visible", true);
    control.enabled = reader.Bool("enabled", true);
    control.accessible_name = reader.String("accessibleName", {});

    // Each branch reads only what its kind has. Anything else stays unread and fails CheckAllRead
    // at the end, so a "caption" on a TEdit is refused. A property added to a kind must therefore
    // be read in its branch.
    const std::string& kind = control.kind_name;
    if (kind == "TEdit") {
        control.kind = ControlKind::kEdit;
        control.text = reader.String("text", {});
        control.read_only = reader.Bool("readOnly", false);
        control.tab_order = reader.OptionalInt("tabOrder");
        control.name_follows_text = reader.Bool("accessibleNameFollowsText", false);
        // Tests for the property and not for its text, so even an empty "accessibleName" clashes.
        if (control.name_follows_text && reader.Has("accessibleName")) {
            reader.Fail(R"("accessibleName" and "accessibleNameFollowsText" exclude each other)");
        }
        ReadFontAndColour(reader, control);
    } else if (kind == "TButton") {
        control.kind = ControlKind::kButton;
        control.text = reader.String("caption", {});
        control.is_default = reader.Bool("default", false);
        control.is_cancel = reader.Bool("cancel", false);
        control.tab_order = reader.OptionalInt("tabOrder");
        // Only buttons and drop-down lists read "events"; on another kind the property counts as
        // unknown. TForm's binding relies on this, as it attaches handlers to those two kinds
        // alone.
        control.events = ReadEvents(reader, {"OnClick"});
        if (reader.Has("font")) {
            control.font = ReadFont(reader.Object("font"), reader.where());
        }
    } else if (kind == "TLabel") {
        control.kind = ControlKind::kLabel;
        control.text = reader.String("caption", {});
        control.alignment = ReadAlignment(reader);
        control.transparent = reader.Bool("transparent", false);
        control.auto_size = reader.Bool("autoSize", false);
        control.focus_control = reader.String("focusControl", {});
        ReadFontAndColour(reader, control);
    } else if (kind == "TImage") {
        control.kind = ControlKind::kImage;
        control.picture = reader.String("picture");
        control.picture_2x = reader.String("picture2x", {});
    } else if (kind == "TMemo") {
        control.kind = ControlKind::kMemo;
        control.lines = reader.String("lines", {});
        control.read_only = reader.Bool("readOnly", false);
        control.tab_order = reader.OptionalInt("tabOrder");
        control.word_wrap = reader.Bool("wordWrap", true);
        // The word is kept only as a flag, so it has to be checked before the comparison below,
        // where a misspelt one would look like "none".
        const std::string align = reader.String("align", "none");
        if (align != "none" && align != "client") {
            reader.Fail("align " + Quoted(align) + " is unknown");
        }
        control.align_client = align == "client";
        ReadScrollBars(reader, control);
        ReadFontAndColour(reader, control);
    } else if (kind == "TComboBox") {
        control.kind = ControlKind::kComboBox;
        if (reader.Has("items")) {
            for (const Json& item : reader.Array("items")) {
                if (!item.is_string()) {
                    reader.Fail("an item is not a text");
                }
                control.items.push_back(item.get<std::string>());
            }
        }
        // An absent index becomes -1, which may also be given outright. With three items -1 to 2
        // pass; with no items only -1 does. The items must be read before this check.
        control.item_index = reader.OptionalInt("itemIndex").value_or(-1);
        if (control.item_index < -1 ||
            control.item_index >= static_cast<int>(control.items.size())) {
            reader.Fail("item index " + std::to_string(control.item_index) + " is not an item");
        }
        control.tab_order = reader.OptionalInt("tabOrder");
        control.events = ReadEvents(reader, {"OnChange"});
        if (reader.Has("font")) {
            control.font = ReadFont(reader.Object("font"), reader.where());
        }
    } else if (kind == "TProgressBar") {
        control.kind = ControlKind::kProgressBar;
        // An absent maximum is 100; zero and negative ones are refused.
        control.max = reader.OptionalInt("max").value_or(100);
        if (control.max <= 0) {
            reader.Fail("max must be above 0");
        }
    } else if (kind == "TPaintBox") {
        control.kind = ControlKind::kPaintBox;
        if (reader.Has("colour")) {
            control.colour = ReadColour(reader, "colour");
        }
    } else {
        reader.Fail("kind " + Quoted(kind) + " is unknown");
    }
    // Must stay after the branches, since what they haven't taken by now counts as unknown.
    reader.CheckAllRead();
    return control;
}

// A label's focus control must be a control of the same window that can take the focus.
void CheckFocusControls(const FormDefinition& form) {
    // Runs once all controls are read, so a label may name a control that is defined after it.
    for (const ControlDefinition& label : form.controls) {
        if (label.focus_control.empty()) {
            continue;
        }
        const auto target =
            std::find_if(form.controls.begin(), form.controls.end(),
                         [&](const ControlDefinition& c) { return c.name == label.focus_control; });
        const std::string where = form.path + ": control " + Quoted(label.name) +
                                  ": focus control " + Quoted(label.focus_control);
        if (target == form.controls.end()) {
            Fail(where + " is no control of this window");
        }
        // This also refuses a label that names itself, since labels don't take the focus.
        if (!TakesFocus(target->kind)) {
            Fail(where + " is a " + target->kind_name + ", which can't take the focus");
        }
    }
}

Json Parse(std::string_view text, const std::string& path) {
    Json document;
    try {
        // The library's exception is turned into a DefinitionError, so callers have one type to
        // catch, and its byte position goes into the message.
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Fail(path + ": not valid JSON at offset " + std::to_string(error.byte) + ": " +
             error.what());
    }
    // A bare array or number is valid JSON too, but ObjectReader needs an object to look
    // properties up in.
    if (!document.is_object()) {
        Fail(path + ": holds no window (the top level must be an object)");
    }
    return document;
}

}  // namespace

// TabOrder uses the same test, so a label's focus control is of a kind that also has a place in
// the tab order.
bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::kEdit || kind == ControlKind::kButton ||
           kind == ControlKind::kMemo || kind == ControlKind::kComboBox;
}

// `path_view` only names the source in messages and in the result; nothing is opened here. The
// JSON document ends with this call, so the result holds copies of its values.
FormDefinition ParseFormDefinition(std::string_view json, std::string_view path_view) {
    const std::string path(path_view);
    const Json document = Parse(json, path);
    ObjectReader reader(document, path + ": window");
    FormDefinition form;
    form.path = path;
    form.class_name = reader.String("class");
    form.name = reader.String("name");
    form.caption = reader.String("caption", {});
    // Checked but not stored: the property is required, yet "dialog" is its one accepted value.
    if (const std::string border = reader.String("border"); border != "dialog") {
        reader.Fail("border " + Quoted(border) + R"( is unknown (only "dialog" is made))");
    }
    form.position = {reader.Int("left"), reader.Int("top")};
    form.client_size = {reader.Int("clientWidth"), reader.Int("clientHeight")};
    form.colour =
        reader.Has("colour") ? ReadColour(reader, "colour") : Colour(SystemColour::kButtonFace);
    form.font = ReadFont(reader.Object("font"), reader.where());
    form.visible = reader.Bool("visible", false);
    form.unicode = reader.Bool("unicode", false);
    form.accept_files = reader.Bool("acceptFiles", false);
    form.events = ReadEvents(reader, {"OnCreate", "OnDropFiles"});
    // Needs both properties read first. It refuses a handler for drops on a window that doesn't
    // accept files.
    for (const EventBinding& event : form.events) {
        if (event.event == "OnDropFiles" && !form.accept_files) {
            reader.Fail(R"(event "OnDropFiles" needs "acceptFiles": true)");
        }
    }

    std::set<std::string> names;
    bool has_default = false;
    bool has_cancel = false;
    if (reader.Has("controls")) {
        const Json& controls = reader.Array("controls");
        for (std::size_t index = 0; index < controls.size(); ++index) {
            ControlDefinition control = ReadControl(controls[index], path, index);
            const std::string where = path + ": control " + Quoted(control.name);
            // Fields find their control by name and TForm takes the first match, so a second
            // control of the same name would be out of their reach.
            if (!names.insert(control.name).second) {
                Fail(where + " is defined twice");
            }
            // std::exchange sets the flag and returns its old value: the first default button gets
            // false and passes, the second gets true and fails. Other controls stop at the left
            // operand and leave the flag alone.
            if (control.is_default && std::exchange(has_default, true)) {
                Fail(where + " is a second default button");
            }
            if (control.is_cancel && std::exchange(has_cancel, true)) {
                Fail(where + " is a second cancel button");
            }
            form.controls.push_back(std::move(control));
        }
    }
    CheckFocusControls(form);
    // "controls" is the last property taken from the window, so this check can't come any earlier.
    reader.CheckAllRead();
    return form;
}

// The resource name also serves as the path, so errors in the definition start with it.
FormDefinition ReadFormDefinition(std::string_view name) {
    const auto json = LookUpResource(name);
    if (!json) {
        Fail(std::string(name) + ": does not open: the program has no resource of that name");
    }
    return ParseFormDefinition(*json, name);
}

}  // namespace kvor::forms
