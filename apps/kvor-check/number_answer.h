// The answer kvor-check gives for one number: a line for people, or a JSON object for scripts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/number_details.h"

namespace kvor {

// Bytes PutPlainAnswer and PutJsonAnswer need for a text of `text_size` bytes: room for every
// byte escaped, and for the longest other parts.
constexpr std::size_t AnswerRoom(std::size_t text_size) noexcept {
    return text_size * 6 + 320;
}

// Puts one line, ended by "\n", at `out`, for `text` as ExplainCitizenNumber saw it, and
// returns its end; needs AnswerRoom(text.size()) bytes.
//   0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)
//   1234567890123: invalid (check digit)
// The sex is left out for a serial that is not three digits; the region's name is given in the
// JSON form only, so that every plain line of a valid number has the same fields. The text is
// copied as it is.
char* PutPlainAnswer(char* out, std::string_view text, const NumberDetails& details) noexcept;

// PutPlainAnswer(out, text, ExplainCitizenNumber(text)) for a valid number of 13 digits, the
// usual line, found without the details: the answer's fields are the text's own digits, copied
// into place. Returns nullptr, having put nothing, for any other text. Needs AnswerRoom(13).
char* PutPlainAnswerIfValidDigits(char* out, std::string_view text) noexcept;

// Puts one JSON object on a line of its own, ended by "\n", as above: the keys number, valid
// and reason, and for a valid number day, month, year, region, region_name, serial and sex.
// Text values are escaped so that the line is printable ASCII: control bytes, bytes above 127,
// '"' and '\' become \u00XX (or \" and \\), each byte taken as the character of that code.
char* PutJsonAnswer(char* out, std::string_view text, const NumberDetails& details) noexcept;

// `text` as a JSON string in quotes, escaped as PutJsonAnswer escapes it, appended to `out`.
void AppendJsonString(std::string& out, std::string_view text);

// The same, appended to a string.
void AppendPlainAnswer(std::string& out, std::string_view text, const NumberDetails& details);
void AppendJsonAnswer(std::string& out, std::string_view text, const NumberDetails& details);

}  // namespace kvor
