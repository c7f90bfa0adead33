#include "lists/entry_keys.h"

#include <bit>
#include <cstring>

#include "check/citizen_number.h"
#include "lists/text_rules.h"

namespace kvor::lists {
namespace {

std::uint64_t DigitsValue(std::string_view digits) noexcept {
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The value of eight digits loaded as one little-endian word, each byte already less '0':
// neighbouring digits joined into pairs, the pairs into fours, the fours into eight.
constexpr std::uint64_t EightDigitsValue(std::uint64_t digits) noexcept {
    digits = (digits * 10 + (digits >> 8)) & 0x00FF'00FF'00FF'00FF;
    digits = (digits * 100 + (digits >> 16)) & 0x0000'FFFF'0000'FFFF;
    return (digits * 10000 + (digits >> 32)) & 0xFFFF'FFFF;
}

// Whether `text` is 13 digits, with their value in `value` when it is. Nearly every entry is
// one, and a word at a time tells and reads them in a few steps instead of 13 rounds.
bool ThirteenDigits(std::string_view text, std::uint64_t& value) noexcept {
    if (text.size() != 13) {
        return false;
    }
    if constexpr (std::endian::native != std::endian::little) {
        if (!AllDigits(text)) {
            return false;
        }
        value = DigitsValue(text);
        return true;
    } else {
        std::uint64_t head;
        std::uint64_t tail;  // bytes 5 to 12: the first three overlap `head`
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + 5, 8);
        constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030;
        constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;
        // A byte below '0' borrows into its high bit; one above '9' carries into it.
        const auto not_digits = [&](std::uint64_t word) {
            return ((word - kZeros) | (word + 0x4646'4646'4646'4646)) & kHighBits;
        };
        if ((not_digits(head) | not_digits(tail)) != 0) {
            return false;
        }
        value = EightDigitsValue(head - kZeros) * 100'000 +
                EightDigitsValue((tail - kZeros) & 0xFFFF'FFFF'FF00'0000);
        return true;
    }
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
    // Every entry of a result is spelled out: two digits at a time, in 32-bit halves, which
    // divide by a constant far faster than the whole 64-bit key does.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto low = static_cast<std::uint32_t>(key % 100'000'000);
    auto high = static_cast<std::uint32_t>(key / 100'000'000);
    for (int at = 11; at >= 5; at -= 2) {
        std::memcpy(digits + at, kPairs + 2 * (low % 100), 2);
        low /= 100;
    }
    for (int at = 3; at >= 1; at -= 2) {
        std::memcpy(digits + at, kPairs + 2 * (high % 100), 2);
        high /= 100;
    }
    digits[0] = static_cast<char>('0' + high % 10);
}

KeyedEntry EntryKeys::Key(const RawEntry& entry) {
    KeyedEntry keyed;
    const std::string_view text = entry.text;
    if (!entry.too_long && ThirteenDigits(text, keyed.key)) {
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
