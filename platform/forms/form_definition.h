// A window definition: everything about a window and its controls that is data, read once
// from JSON (a resource built into the program) into plain structs that every backend builds
// its window from. Backends read these structs; they never parse the JSON themselves.
//
// The JSON holds one object (see apps/kvor/Main.json):
//   "class", "name", "caption", "border" ("dialog"), "left", "top" (window position),
//   "clientWidth", "clientHeight", "colour", "font", "visible", "unicode" (every text of the
//   window, also those set while it runs, is UTF-8 rather than 8-bit), "acceptFiles" (files
//   dropped on it raise OnDropFiles), "events" {"OnCreate"|"OnDropFiles": handler},
//   "controls": [...] from back to front.
// Every control has "kind", "name", "left", "top", "width", "height" and may have "visible",
// "enabled" and "accessibleName" (what a screen reader calls it, where its caption or label
// doesn't say); then, by kind:
//   TEdit    "text", "readOnly", "tabOrder", "font", "colour",
//            "accessibleNameFollowsText" (a screen reader calls it by its current text)
//   TButton  "caption" ("&" marks the mnemonic), "default", "cancel" (the one Esc presses),
//            "tabOrder", "font", "events" {"OnClick": handler}
//   TComboBox  a drop-down list to choose from: "items" [texts], "itemIndex" (-1: none),
//            "tabOrder", "font", "events" {"OnChange": handler}
//   TProgressBar  "max" (the position of a finished run; 100 unless given)
//   TPaintBox  a picture that the program draws (drawing.h): "colour" (its background)
//   TLabel   "caption", "alignment" (left|centre|right), "transparent", "autoSize", "font",
//            "colour", "focusControl" (name of the control that the label is the caption of)
//   TImage   "picture" (resource name of a JPEG picture), "picture2x" (the same picture at
//            twice the size, drawn from when the window is scaled up)
//   TMemo    "lines" (resource name of its text), "readOnly", "tabOrder", "wordWrap",
//            "align" (none|client), "scrollBars" (none|vertical|horizontal|both), "font",
//            "colour"
// A font is {"family", "height" (character height in pixels), "bold", "colour"}. Colours are
// "#rrggbb", clBlack, clWhite, clSilver, clYellow, clRed, or the system colours clBtnFace,
// clWindow, clWindowText. Any other property is an error, so a misspelt one is never ignored.
// Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/colour.h"
#include "platform/forms/geometry.h"

namespace kvor::forms {

// The system's own colours, which each backend takes from its platform.
enum class SystemColour { kButtonFace, kWindow, kWindowText };

// A fixed colour or a system colour.
using Colour = std::variant<Rgb, SystemColour>;

struct FontDefinition {
    std::string family;
    int height = 0;  // character height in pixels at 96 dpi
    bool bold = false;
    std::optional<Colour> colour;
};

// "OnClick": "BConfirmClick" binds the event to the form class's handler of that name.
struct EventBinding {
    std::string event;
    std::string handler;
};

enum class ControlKind {
    kEdit,
    kButton,
    kLabel,
    kImage,
    kMemo,
    kComboBox,
    kProgressBar,
    kPaintBox
};

// Edits, buttons, memos and drop-down lists take the focus; labels, pictures and progress bars
// never do.
bool TakesFocus(ControlKind kind);

// How a label places its text across its width; vertically it is always at the top.
enum class Alignment { kLeft, kCentre, kRight };

struct ControlDefinition {
    ControlKind kind = ControlKind::kEdit;
    std::string kind_name;  // as written: "TEdit", "TButton", "TLabel", "TImage", "TMemo"
    std::string name;
    Rect geometry;  // in the client area, at 96 dpi
    bool visible = true;
    bool enabled = true;
    std::optional<int> tab_order;            // controls that take the focus
    std::optional<FontDefinition> font;      // none: the window font
    std::optional<Colour> colour;            // background
    std::string text;                        // an edit's text, a button's or label's caption
    bool read_only = false;                  // edit, memo
    bool is_default = false;                 // button: the one Enter presses
    bool is_cancel = false;                  // button: the one Esc presses
    std::vector<std::string> items;          // drop-down list
    int item_index = -1;                     // drop-down list: the chosen item, -1 for none
    int max = 100;                           // progress bar
    Alignment alignment = Alignment::kLeft;  // label
    bool transparent = false;                // label
    bool auto_size = false;                  // label: sized to its text, left edge kept
    std::string picture;                     // image: resource name of a JPEG picture
    std::string picture_2x;                  // image: the same at twice the size, or none
    std::string lines;                       // memo: resource name of its text, one entry a line
    bool align_client = false;               // memo: fills the client area and follows its size
    bool vertical_scroll_bar = false;        // memo
    bool horizontal_scroll_bar = false;      // memo
    bool word_wrap = true;                   // memo: long lines wrap at the right edge
    std::string accessible_name;             // none: the caption, or the label's text
    bool name_follows_text = false;          // edit: its accessible name is its current text
    std::string focus_control;               // label: the control that it is the caption of
    std::vector<EventBinding> events;
};

struct FormDefinition {
    std::string path;  // the resource name it was read from, for error messages
    std::string class_name;
    std::string name;
    std::string caption;
    Point position;    // of the window on the screen
    Size client_size;  // fixed: the border is a dialog border
    Colour colour = SystemColour::kButtonFace;
    FontDefinition font;
    bool visible = false;
    bool unicode = false;       // texts are UTF-8, not 8-bit
    bool accept_files = false;  // files dropped on the window raise OnDropFiles
    std::vector<EventBinding> events;
    std::vector<ControlDefinition> controls;  // from back to front; at most one is default,
                                              // at most one cancel
};

// Reads and checks the definition in the resource called `name` (see resources.h). Throws
// DefinitionError naming the culprit for a resource that doesn't exist, JSON that doesn't
// parse, a missing, unknown or mistyped property, an unknown control kind, event or colour,
// a name used twice, a second default or cancel button, an item index out of its items, and a
// label's focus control that is no control of the window or can't take the focus.
FormDefinition ReadFormDefinition(std::string_view name);

// The same for a definition given as JSON text; `path` names it in error messages.
FormDefinition ParseFormDefinition(std::string_view json, std::string_view path);

}  // namespace kvor::forms
