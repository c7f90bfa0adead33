/*
 * Puts a tally into one line, naming the list and its entries and adding the other counts only
 * when they are above zero, as in "a.csv": 1 entry, 2 invalid.
 */
#include "lists/list_tally.h"

namespace kvor::lists {
namespace {

std::string Count(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DescribeTally(const ListTally& tally) {
    std::string text = "\"" + tally.name + "\"";
    if (!tally.kind_note.empty()) {
        text += " " + tally.kind_note;
    }
    text += ": " + Count(tally.entries, "entry", "entries");
    // Repeats are left out while distinct is zero, whatever Duplicates gives.
    if (tally.distinct > 0 && tally.Duplicates() > 0) {
        text += ", " + Count(tally.Duplicates(), "repeat", "repeats");
    }
    if (tally.invalid > 0) {
        text += ", " + std::to_string(tally.invalid) + " invalid";
    }
    if (tally.leading_zero_lost > 0) {
        text += ", " + Count(tally.leading_zero_lost, "leading zero lost", "leading zeros lost");
        // The restored count is a remark on the lost zeros, so it appears only beside them: 3
        // leading zeros lost (2 restored).
        if (tally.restored > 0) {
            text += " (" + std::to_string(tally.restored) + " restored)";
        }
    }
    if (tally.empty > 0) {
        text += ", " + Count(tally.empty, "empty line skipped", "empty lines skipped");
    }
    return text;
}

}  // namespace kvor::lists
