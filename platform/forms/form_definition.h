// A window definition: everything about a window and its controls that is data, read from a
// JSON file (in the program, a Qt resource) when the window is created.
//
// The file holds one object (see ui/Main.json):
//   "class", "name", "caption", "border" ("dialog"), "left", "top" (window position),
//   "clientWidth", "clientHeight", "colour", "font", "visible", "events" {"OnCreate": handler},
//   "controls": [...] from back to front.
// Every control has "kind", "name", "left", "top", "width", "height" and may have "visible"
// and "accessibleName" (what a screen reader calls it, where its caption or label doesn't say);
// then, by kind:
//   TEdit    "text", "readOnly", "tabOrder", "font", "colour",
//            "accessibleNameFollowsText" (a screen reader calls it by its current text)
//   TButton  "caption", "default", "tabOrder", "font", "events" {"OnClick": handler}
//   TLabel   "caption", "alignment" (left|centre|right), "transparent", "autoSize", "font",
//            "colour", "focusControl" (name of the control that the label is the caption of)
//   TImage   "picture" (resource path of a JPEG picture)
//   TMemo    "lines" (resource path of its text), "readOnly", "tabOrder", "wordWrap",
//            "align" (none|client), "scrollBars" (none|vertical|horizontal|both), "font",
//            "colour"
// A font is {"family", "height" (character height in pixels), "bold", "colour"}. Colours are
// "#rrggbb", clBlack, clWhite, clSilver, clYellow, clRed, or the system colours clBtnFace,
// clWindow, clWindowText. Any other property is an error, so a misspelt one is never ignored.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kvor::forms {

// A fixed colour ("#rrggbb" or a named one such as "clSilver") or a system colour taken from
// the palette ("clBtnFace", "clWindow", "clWindowText").
using ColourValue = std::variant<QColor, QPalette::ColorRole>;

// Returns the colour itself, or the palette's colour for a system colour.
QColor Resolve(const ColourValue& colour, const QPalette& palette);

struct FontDefinition {
    QString family;
    int height = 0;  // character height in pixels at 96 dpi
    bool bold = false;
    std::optional<ColourValue> colour;
};

// "OnClick": "BConfirmClick" binds the event to the form class's handler of that name.
struct EventBinding {
    QString event;
    QString handler;
};

enum class ControlKind { kEdit, kButton, kLabel, kImage, kMemo };

// Edits, buttons and memos take the focus; labels and pictures never do.
bool TakesFocus(ControlKind kind);

struct ControlDefinition {
    ControlKind kind = ControlKind::kEdit;
    QString kind_name;  // as written: "TEdit", "TButton", "TLabel", "TImage", "TMemo"
    QString name;
    QRect geometry;  // in the client area, at 96 dpi
    bool visible = true;
    std::optional<int> tab_order;        // controls that take the focus
    std::optional<FontDefinition> font;  // none: the window font
    std::optional<ColourValue> colour;   // background
    QString text;                        // an edit's text, a button's or label's caption
    bool read_only = false;              // edit, memo
    bool is_default = false;             // button: the one Enter presses
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;  // label
    bool transparent = false;                                // label
    bool auto_size = false;              // label: sized to its text, left edge kept
    QString picture;                     // image: resource path of a JPEG picture
    QString lines;                       // memo: resource path of its text, one entry a line
    bool align_client = false;           // memo: fills the client area and follows its size
    bool vertical_scroll_bar = false;    // memo
    bool horizontal_scroll_bar = false;  // memo
    bool word_wrap = true;               // memo: long lines wrap at the right edge
    QString accessible_name;             // none: the caption, or the label's text
    bool name_follows_text = false;      // edit: its accessible name is its current text
    QString focus_control;               // label: the control that it is the caption of
    std::vector<EventBinding> events;
};

struct FormDefinition {
    QString path;  // where it was read from, for error messages
    QString class_name;
    QString name;
    QString caption;
    QPoint position;    // of the window on the screen
    QSize client_size;  // fixed: the border is a dialog border
    ColourValue colour;
    FontDefinition font;
    bool visible = false;
    std::vector<EventBinding> events;
    std::vector<ControlDefinition> controls;  // from back to front
};

// Reads and checks the definition at `path`. Throws DefinitionError naming the culprit for a
// file that doesn't open or parse, a missing, unknown or mistyped property, an unknown control
// kind, event or colour, a name used twice, and a label's focus control that is no control of
// the window or can't take the focus.
FormDefinition ReadFormDefinition(const QString& path);

}  // namespace kvor::forms
