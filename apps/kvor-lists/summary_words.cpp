#include "apps/kvor-lists/summary_words.h"

#include "apps/kvor-lists/utf8_path.h"
#include "check/number_details.h"

namespace kvor::lists_window {
namespace {

struct ReasonWording {
    FailedRule rule;
    std::string_view word;
};

// Every reason of the check (FailedRuleName), in the window's words.
constexpr ReasonWording kReasonWords[] = {
    {FailedRule::kLength, "duzina"}, {FailedRule::kCheckDigit, "kontrolna cifra"},
    {FailedRule::kDate, "datum"},    {FailedRule::kYear, "godina"},
    {FailedRule::kRegion, "region"},
};

}  // namespace

std::string ReasonWord(std::string_view reason) {
    for (const ReasonWording& wording : kReasonWords) {
        if (FailedRuleName(wording.rule) == reason) {
            return std::string(wording.word);
        }
    }
    return std::string(reason);
}

std::string Counted(std::uint64_t count, std::string_view one, std::string_view few,
                    std::string_view many) {
    const std::uint64_t last = count % 10;
    const bool teen = count % 100 >= 11 && count % 100 <= 14;
    const std::string_view form = last == 1 && !teen                ? one
                                  : last >= 2 && last <= 4 && !teen ? few
                                                                    : many;
    return std::to_string(count) + " " + std::string(form);
}

std::string TallyWords(std::string_view label, const lists::ListTally& tally) {
    std::string text = std::string(label) + " \"" +
                       Utf8FromPath(PathFromUtf8(tally.name).filename()) +
                       "\": " + Counted(tally.entries, "unos", "unosa", "unosa");
    if (tally.distinct > 0 && tally.Duplicates() > 0) {
        text += ", " + Counted(tally.Duplicates(), "ponovljen", "ponovljena", "ponovljenih");
    }
    if (tally.invalid > 0) {
        text += ", " + Counted(tally.invalid, "neispravan", "neispravna", "neispravnih");
    }
    if (tally.leading_zero_lost > 0) {
        text += ", " + Counted(tally.leading_zero_lost, "izgubljena vodeca nula",
                               "izgubljene vodece nule", "izgubljenih vodecih nula");
        if (tally.restored > 0) {
            text += " (" + Counted(tally.restored, "vracena", "vracene", "vracenih") + ")";
        }
    }
    if (tally.empty > 0) {
        text += ", " + Counted(tally.empty, "prazan red preskocen", "prazna reda preskocena",
                               "praznih redova preskoceno");
    }
    return text;
}

}  // namespace kvor::lists_window
