// The rules that every backend takes from the core as finished answers: the error box's full
// stop, the application title, text lines, a memo's lines, resources, the focus order and
// where a window goes on its screen.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/application_title.h"
#include "platform/forms/control_resources.h"
#include "platform/forms/definition_error.h"
#include "platform/forms/error_box.h"
#include "platform/forms/focus_order.h"
#include "platform/forms/resources.h"
#include "platform/forms/text_lines.h"
#include "platform/forms/window_placement.h"
#include "tests/forms/stand_in_backend.h"

namespace kvor::forms {
namespace {

TEST(WithFullStop, AddedAfterCodesAboveIt) {
    const struct {
        const char* reason;
        const char* message;
        const char* shown;
    } cases[] = {
        {"letter", "No such file", "No such file."},
        {"digit", "error 2", "error 2."},
        {"slash is above the full stop", "in /tmp/", "in /tmp/."},
        {"full stop already", "Done.", "Done."},
        {"bang is below it", "Failed!", "Failed!"},
        {"bracket is below it", "(error 2)", "(error 2)"},
        {"blank is below it", "trailing ", "trailing "},
        {"byte above 127 (a cp1250 letter)", "Nema fajla \xE8", "Nema fajla \xE8."},
        {"empty message", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(WithFullStop(c.message), c.shown);
    }
}

std::string AsciiLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

TEST(ApplicationTitle, ExecutableNameRule) {
    const TitleText text{FirstUtf8CharacterSize, AsciiLower};
    const struct {
        const char* reason;
        const char* path;
        const char* title;
    } cases[] = {
        {"Windows name with extension", "KVOR.exe", "Kvor"},
        {"folder dropped", "/usr/bin/kvor", "kvor"},
        {"cut at the first full stop", "./Kvor.Test.Bin", "Kvor"},
        {"first character kept as it is", "kVOR", "kvor"},
        {"later capitals lowered", "build/bin/KvOrTeSt", "Kvortest"},
        {"name that starts with a full stop", "/opt/.KVOR", ""},
        {"empty path", "", ""},
        {"first character of two bytes kept whole", "\xC4\x8CVOR", "\xC4\x8Cvor"},
        {"first character of four bytes kept whole", "\xF0\x9F\x98\x80KV", "\xF0\x9F\x98\x80kv"},
        {"a cut-off first character is one byte", "\xC4K", "\xC4k"},
#ifdef _WIN32
        {"backslash ends the folder", "C:\\Programs\\KVOR.EXE", "Kvor"},
        {"drive colon ends it", "C:KVOR.EXE", "Kvor"},
#else
        {"backslash is part of a name", "/tmp/A\\B", "A\\b"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ApplicationTitle(c.path, text), c.title);
    }
}

TEST(SplitLines, LinesEndAtCrLfCrOrLf) {
    const struct {
        const char* reason;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR alone", "a\rb", {"a", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "a\n\n\nb", {"a", "", "", "b"}},
        {"leading empty lines kept", "\n\na", {"", "", "a"}},
        {"trailing blanks kept", "a  \n", {"a  "}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}

// The stand-in's own resources (tests/forms/data): the program's are not linked here.
TEST(Resources, LookedUpByTheirNames) {
    EXPECT_TRUE(LookUpResource("forms/lines.txt").has_value());
    EXPECT_FALSE(LookUpResource("apps/kvor/Main.json").has_value());
    EXPECT_FALSE(LookUpResource("forms/").has_value());
    EXPECT_EQ(LookUpResource("forms/picture.bin"), std::optional<std::string_view>("PICTURE 1x1"));
}

FormDefinition FormWithMemo(const std::string& lines) {
    FormDefinition form;
    form.path = "memo.json";
    ControlDefinition memo;
    memo.kind = ControlKind::kMemo;
    memo.name = "Memo1";
    memo.lines = lines;
    form.controls.push_back(memo);
    return form;
}

TEST(MemoLines, EveryLineOfItsTextKept) {
    const FormDefinition form = FormWithMemo("forms/lines.txt");
    EXPECT_EQ(MemoLines(form, form.controls[0]),
              (std::vector<std::string>{"", "first", "", "third"}));
    const FormDefinition none = FormWithMemo("");
    EXPECT_TRUE(MemoLines(none, none.controls[0]).empty());
}

TEST(MemoLines, MissingTextIsADefinitionErrorNamingTheControl) {
    const FormDefinition form = FormWithMemo("forms/missing.txt");
    try {
        MemoLines(form, form.controls[0]);
        ADD_FAILURE() << "lines were read";
    } catch (const DefinitionError& error) {
        EXPECT_STREQ(error.what(),
                     "memo.json: control \"Memo1\": resource \"forms/missing.txt\" does not "
                     "open: the program has no resource of that name");
    }
}

TEST(ControlPicture, DecodedByTheBackendOrNamedWhenItFails) {
    const FormDefinition form = FormWithMemo("");
    const ControlDefinition& control = form.controls[0];
    EXPECT_EQ(ControlPicture(form, control, "forms/picture.bin", test::DecodeStandInPicture), 1);
    try {
        ControlPicture(form, control, "forms/not_a_picture.txt", test::DecodeStandInPicture);
        ADD_FAILURE() << "decoded";
    } catch (const DefinitionError& error) {
        EXPECT_STREQ(error.what(),
                     "memo.json: control \"Memo1\": picture \"forms/not_a_picture.txt\": not a "
                     "picture");
    }
}

// Five controls: the button and the second edit have a tab order (in reverse), the first edit
// and the memo none; the label takes no focus.
std::vector<ControlDefinition> FocusProbe() {
    const auto control = [](ControlKind kind, std::optional<int> tab_order) {
        ControlDefinition made;
        made.kind = kind;
        made.tab_order = tab_order;
        return made;
    };
    return {control(ControlKind::kEdit, std::nullopt), control(ControlKind::kLabel, 0),
            control(ControlKind::kButton, 2), control(ControlKind::kEdit, 1),
            control(ControlKind::kMemo, std::nullopt)};
}

TEST(FocusOrder, TabOrderFirstThenTheRestInTheDefinitionsOrder) {
    EXPECT_EQ(TabOrder(FocusProbe()), (std::vector<std::size_t>{3, 2, 0, 4}));
    EXPECT_TRUE(TabOrder({}).empty());
}

TEST(FocusOrder, FirstAndNextPassOverControlsThatCantTakeTheFocus) {
    const std::vector<std::size_t> order{3, 2, 0, 4};
    std::set<std::size_t> hidden;
    const CanTakeFocus can = [&](std::size_t index) { return !hidden.contains(index); };
    const struct {
        const char* reason;
        std::set<std::size_t> hidden;
        std::optional<std::size_t> from;
        bool backwards;
        std::optional<std::size_t> first;
        std::optional<std::size_t> next;
    } cases[] = {
        {"Tab to the next", {}, 3, false, 3, 2},
        {"Shift+Tab to the one before", {}, 2, true, 3, 3},
        {"Tab goes round at the end", {}, 4, false, 3, 3},
        {"Shift+Tab goes round at the start", {}, 3, true, 3, 4},
        {"hidden ones passed over", {3, 2}, 4, false, 0, 0},
        {"from outside the order, Tab starts at the first", {}, std::nullopt, false, 3, 3},
        {"from outside the order, Shift+Tab at the last", {}, std::nullopt, true, 3, 4},
        {"the only one left keeps the focus", {3, 2, 4}, 0, false, 0, 0},
        {"none can take it", {0, 2, 3, 4}, 0, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        hidden = c.hidden;
        EXPECT_EQ(FirstFocus(order, can), c.first);
        EXPECT_EQ(NextFocus(order, c.from, c.backwards, can), c.next);
    }
    EXPECT_EQ(NextFocus({}, std::nullopt, false, can), std::nullopt);
}

TEST(KeepInside, MovesAWindowTheLeastIntoTheWorkArea) {
    // A work area of 1024 x 728 below a 40-pixel panel at the top.
    const Rect work{0, 40, 1024, 728};
    const struct {
        const char* reason;
        Rect frame;
        Point placed;
    } cases[] = {
        {"inside: stays", {237, 140, 292, 226}, {237, 140}},
        {"touching every edge: stays", {0, 40, 1024, 728}, {0, 40}},
        {"the info window at 144 dpi: back over the right and bottom edges",
         {900, 600, 360, 330},
         {664, 438}},
        {"off the right edge only", {1000, 100, 100, 100}, {924, 100}},
        {"above the panel", {100, 10, 100, 100}, {100, 40}},
        {"left of the screen", {-50, 100, 100, 100}, {0, 100}},
        {"wider than the work area: its left edge", {300, 100, 1100, 100}, {0, 100}},
        {"taller than the work area: its top edge", {100, 500, 100, 800}, {100, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const Rect placed = KeepInside(c.frame, work);
        EXPECT_EQ((Point{placed.left, placed.top}), c.placed);
        EXPECT_EQ(placed.width, c.frame.width);
        EXPECT_EQ(placed.height, c.frame.height);
    }
}

TEST(KeepInside, FollowsAWorkAreaThatDoesNotStartAtZero) {
    // A second monitor right of the first, its task bar on the left.
    const Rect work{1984, 0, 1856, 1080};
    EXPECT_EQ(KeepInside({1900, 50, 300, 200}, work), (Rect{1984, 50, 300, 200}));
    EXPECT_EQ(KeepInside({3800, 1000, 300, 200}, work), (Rect{3540, 880, 300, 200}));
}

}  // namespace
}  // namespace kvor::forms
