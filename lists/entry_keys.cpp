#include "lists/entry_keys.h"

#include <cstring>

#include "check/citizen_number.h"
#include "lists/digit_words.h"
#include "lists/text_rules.h"

namespace kvor::lists {
namespace {

// Whether `text` is 13 digits, with their value in `value` when it is.
bool ThirteenDigitsText(std::string_view text, std::uint64_t& value) noexcept {
    return text.size() == 13 && ThirteenDigits(text.data(), value);
}

constexpr std::string_view kCut = "...";

}  // namespace

bool LostLeadingZero(std::string_view text) noexcept {
    if (text.size() != 12 || !AllDigits(text)) {
        return false;
    }
    char digits[13];
    digits[0] = '0';
    text.copy(digits + 1, 12);
    return CheckCitizenNumber({digits, 13});
}

void PutDigits(std::uint64_t key, char (&digits)[13]) noexcept {
    PutThirteenDigits(key, digits);
}

KeyedEntry EntryKeys::Key(const RawEntry& entry) {
    KeyedEntry keyed;
    const std::string_view text = entry.text;
    if (!entry.too_long && ThirteenDigitsText(text, keyed.key)) {
        // Checked here, on the digits at hand, rather than by Valid, which spells them out again.
        keyed.valid = CheckCitizenNumber(text);
        return keyed;
    }
    if (!entry.too_long && LostLeadingZero(text)) {
        keyed.leading_zero_lost = true;
        if (restore_) {
            keyed.restored = true;
            keyed.key = DigitsValue(text);
            keyed.valid = true;
            return keyed;
        }
    }
    std::string kept(text);
    if (entry.too_long) {
        kept += kCut;
    }
    const auto [at, added] = text_keys_.try_emplace(std::move(kept), kFirstTextKey + texts_.size());
    if (added) {
        texts_.push_back(at->first);
    }
    keyed.key = at->second;
    keyed.valid = Valid(keyed.key);
    return keyed;
}

std::string EntryKeys::Text(std::uint64_t key) const {
    if (IsNumber(key)) {
        char digits[13];
        PutDigits(key, digits);
        return {digits, 13};
    }
    return texts_[key - kFirstTextKey];
}

bool EntryKeys::Valid(std::uint64_t key) const {
    if (IsNumber(key)) {
        char digits[13];
        PutDigits(key, digits);
        return CheckCitizenNumber({digits, 13});
    }
    const std::string& text = texts_[key - kFirstTextKey];
    // A text cut short is too long, however it starts.
    return !(text.size() > kMaxEntryBytes) && CheckCitizenNumber(text);
}

NumberDetails EntryKeys::Explain(std::uint64_t key, std::string& text) const {
    text = Text(key);
    if (text.size() > kMaxEntryBytes) {
        NumberDetails details;
        details.failed = FailedRule::kLength;
        return details;
    }
    return ExplainCitizenNumber(text);
}

}  // namespace kvor::lists
