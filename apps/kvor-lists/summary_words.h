// The window's own words for what a run found, in Serbian (Latin letters without diacritics,
// as the main window writes): the engine's reasons and a list's tally. The command's words stay
// in its messages and in the workbooks it writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lists/list_tally.h"

namespace kvor::lists_window {

// The word for one of the engine's reasons ("check digit": "kontrolna cifra"); a reason that
// the window has no word for stays as the engine gives it.
std::string ReasonWord(std::string_view reason);

// `count` with the form of the noun that Serbian takes after it: `one` after 1, 21, 31, ...
// (not 11), `few` after 2-4, 22-24, ... (not 12-14), `many` otherwise.
std::string Counted(std::uint64_t count, std::string_view one, std::string_view few,
                    std::string_view many);

// `Lista "Radnici.csv": 5 unosa, 1 ponovljen, 2 neispravna, 1 izgubljena vodeca nula, 1
// prazan red preskocen`, after `label`, with the list's file name, leaving out the counts
// that are 0.
std::string TallyWords(std::string_view label, const lists::ListTally& tally);

}  // namespace kvor::lists_window
