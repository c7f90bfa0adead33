// The probe window that the window layer's tests load definitions into: a small window with
// an edit and a default button (tests/forms for the core, tests/ui for the Qt backend).
#pragma once

namespace kvor::forms::test {

// The name under which the probe's definitions are read, which every error names first.
inline constexpr char kProbePath[] = "Probe.json";

// A small window with an edit and a default button, to load definitions into.
inline constexpr char kProbeDefinition[] = R"({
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

}  // namespace kvor::forms::test
