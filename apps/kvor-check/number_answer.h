// The answer kvor-check gives for one number: a line for people, or a JSON object for scripts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "check/number_details.h"
#include "platform/io/visible_text.h"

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
// JSON form only, so that every plain line of a valid number has the same fields. A day below 0,
// which the check lets pass, is no date: the fields are then given as read,
//   -101990000000: valid, day -1, month 1, year 1990, region 00, serial 000 (male)
// The text's bytes are shown as VisibleText shows them, so that none reaches a terminal as a
// command.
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

// The answer to a text of more than 13 bytes, put together as its pieces come, so that a text of
// any length needs no more memory than a piece: such a text fails on its length, and only its
// bytes are left to pass on. The bytes are those of PutPlainAnswer or PutJsonAnswer for the
// whole text. Start(), then Piece() for each piece in order, then End().
class LongTextAnswer {
  public:
    // Bytes that Start() and End() need.
    static constexpr std::size_t kEdgeRoom = 64;
    // Bytes that Piece() needs for a piece of `size` bytes.
    static constexpr std::size_t PieceRoom(std::size_t size) noexcept {
        return size * 6 + VisibleTextRoom(VisibleTextPieces::kMostHeld);
    }

    explicit LongTextAnswer(bool json) noexcept : json_(json) {}

    char* Start(char* out) const noexcept;
    char* Piece(char* out, std::string_view piece) noexcept;
    char* End(char* out) noexcept;

  private:
    bool json_;
    VisibleTextPieces visible_;
};

}  // namespace kvor
