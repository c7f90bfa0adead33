// Entries as 64-bit keys: a number of 13 digits is its own value, any other text an index into
// a table of such texts. Two entries are the same exactly when their keys are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/number_details.h"
#include "lists/raw_entry.h"

namespace kvor::lists {

// Keys from here on stand for texts that are not 13 digits.
inline constexpr std::uint64_t kFirstTextKey = 10'000'000'000'000;
// Every key is below this: the bits above are free for the tables' own marks.
inline constexpr unsigned kKeyBits = 46;

// What keying an entry found.
struct KeyedEntry {
    std::uint64_t key = 0;
    bool leading_zero_lost = false;  // 12 digits that pass the check with a 0 in front
    bool restored = false;           // ... and counted as that 13-digit number
    bool valid = false;              // the entry passes the citizen-number check
};

// Keys entries, keeping the texts that are not 13 digits, for all the lists of one run.
class EntryKeys {
  public:
    explicit EntryKeys(bool restore_leading_zero) : restore_(restore_leading_zero) {}

    KeyedEntry Key(const RawEntry& entry);
    bool RestoresLeadingZero() const noexcept { return restore_; }

    // The entry's text again: 13 digits, or the text as read ("..." after a too long one).
    std::string Text(std::uint64_t key) const;
    // Whether the entry passes the citizen-number check.
    bool Valid(std::uint64_t key) const;
    // Why the entry fails, or what it holds; the views point into `text`, which must stay.
    NumberDetails Explain(std::uint64_t key, std::string& text) const;

    static constexpr bool IsNumber(std::uint64_t key) noexcept { return key < kFirstTextKey; }

  private:
    bool restore_;
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint64_t> text_keys_;
};

// Whether `text` is 12 digits that pass the check with a 0 in front: a number whose leading
// zero a spreadsheet dropped.
bool LostLeadingZero(std::string_view text) noexcept;

// The 13 digits of a number's key, with its leading zeros.
void PutDigits(std::uint64_t key, char (&digits)[13]) noexcept;

}  // namespace kvor::lists
