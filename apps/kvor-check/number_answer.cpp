#include "apps/kvor-check/number_answer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "check/citizen_number.h"
#include "check/internal/all_digits.h"
#include "check/internal/number_rules.h"
#include "check/region_names.h"
#include "platform/io/visible_text.h"

namespace kvor {
namespace {

// The pieces of one answer are put together millions of times a run: inline them where the
// compiler allows.
#if defined(__GNUC__)
#define KVOR_INLINE [[gnu::always_inline]] inline
#else
#define KVOR_INLINE inline
#endif

constexpr bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c) - unsigned{'0'} < 10;
}

bool IsThreeDigits(std::string_view serial) noexcept {
    return serial.size() == 3 && IsDigit(serial[0]) && IsDigit(serial[1]) && IsDigit(serial[2]);
}

bool IsTwoDigits(std::string_view code) noexcept {
    return code.size() == 2 && IsDigit(code[0]) && IsDigit(code[1]);
}

// Copies a literal piece of an answer to `out`: a move of known size.
template <std::size_t N>
char* Put(char* out, const char (&literal)[N]) noexcept {
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

// Copies `bytes` to `out`. The pieces of an answer are short (a number is 13 bytes), so they go
// with two overlapping fixed-size moves rather than a call to memcpy.
KVOR_INLINE char* PutBytes(char* out, std::string_view bytes) noexcept {
    const std::size_t size = bytes.size();
    const char* const in = bytes.data();
    const auto two_moves = [&](auto move) {
        constexpr std::size_t kMove = sizeof move;
        std::memcpy(&move, in, kMove);
        std::memcpy(out, &move, kMove);
        std::memcpy(&move, in + size - kMove, kMove);
        std::memcpy(out + size - kMove, &move, kMove);
    };
    struct Bytes16 {
        std::uint64_t halves[2];
    };
    struct Bytes32 {
        std::uint64_t quarters[4];
    };
    if (size > 64) {
        std::memcpy(out, in, size);
    } else if (size > 32) {
        two_moves(Bytes32{});
    } else if (size > 16) {
        two_moves(Bytes16{});
    } else if (size >= 8) {
        two_moves(std::uint64_t{});
    } else if (size >= 4) {
        two_moves(std::uint32_t{});
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            out[i] = in[i];
        }
    }
    return out + size;
}

// Whether no byte of `text` needs to be shown in another form: printable ASCII but the
// backslash. A loop without an early exit, which the compiler can run over many bytes at once.
bool AllPlainText(std::string_view text) noexcept {
    bool plain = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        plain &= byte >= 0x20 && byte < 0x7F && byte != '\\';
    }
    return plain;
}

// Bytes of the input in a plain answer, shown so that a terminal cannot take them for commands.
KVOR_INLINE char* PutPlainText(char* out, std::string_view text) noexcept {
    return AllPlainText(text) ? PutBytes(out, text) : PutVisibleText(out, text);
}

// "00" to "99", one after the other.
constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (std::size_t i = 0; i < 100; ++i) {
        digits[2 * i] = static_cast<char>('0' + i / 10);
        digits[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// A number as JSON and the date want it: 1 is "1".
char* PutNumber(char* out, std::int32_t value) noexcept {
    if (value >= 10 && value < 100) {
        std::memcpy(out, kTwoDigits.data() + 2 * value, 2);
        return out + 2;
    }
    if (value >= 0 && value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return std::to_chars(out, out + 11, value).ptr;
}

// At least two digits, as "%02d" gives them: 1 is "01", -1 stays "-1".
KVOR_INLINE char* PutTwoPlaces(char* out, std::int32_t value) noexcept {
    if (value >= 0 && value < 100) {
        std::memcpy(out, kTwoDigits.data() + 2 * value, 2);
        return out + 2;
    }
    return PutNumber(out, value);
}

// A full year of the check, 1880..2200: four digits.
KVOR_INLINE char* PutYear(char* out, std::int32_t year) noexcept {
    const auto at = static_cast<std::size_t>(year);
    std::memcpy(out, kTwoDigits.data() + 2 * (at / 100), 2);
    std::memcpy(out + 2, kTwoDigits.data() + 2 * (at % 100), 2);
    return out + 4;
}

// A day, month or year, in the places of the date: "1990-01-01".
KVOR_INLINE char* PutDate(char* out, const NumberDetails& details) noexcept {
    out = PutYear(out, details.year);
    *out++ = '-';
    out = PutTwoPlaces(out, details.month);
    *out++ = '-';
    return PutTwoPlaces(out, details.day);
}

bool IsPlainJsonByte(unsigned char byte) noexcept {
    return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
}

// Whether no byte of `text` needs an escape: a loop without an early exit, which the compiler
// can run over many bytes at once.
bool AllPlainJson(std::string_view text) noexcept {
    bool plain = true;
    for (const char c : text) {
        plain &= IsPlainJsonByte(static_cast<unsigned char>(c));
    }
    return plain;
}

// The characters of `text` in a JSON string, without the quotes, each byte taken as the
// character of its code.
char* PutJsonChars(char* out, std::string_view text) noexcept {
    if (AllPlainJson(text)) {
        return PutBytes(out, text);
    }
    constexpr char kHex[] = "0123456789abcdef";
    std::size_t plain = 0;  // the bytes from here on need no escape so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsPlainJsonByte(byte)) {
            continue;
        }
        out = PutBytes(out, text.substr(plain, i - plain));
        plain = i + 1;
        if (byte == '"' || byte == '\\') {
            *out++ = '\\';
            *out++ = static_cast<char>(byte);
        } else {
            out = Put(out, "\\u00");
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 0xF];
        }
    }
    return PutBytes(out, text.substr(plain));
}

// `text` as a JSON string, in quotes.
char* PutJsonString(char* out, std::string_view text) noexcept {
    *out = '"';
    out = PutJsonChars(out + 1, text);
    *out = '"';
    return out + 1;
}

// A piece of an answer kept in a slot of fixed size, so that it is copied with one move of known
// size whatever its length: region names differ in length from line to line, and a branch on
// the length would be guessed wrong about as often as not. The answer's room has space for the
// whole slot after the longest start of a valid number's answer.
class SlotPiece {
  public:
    static constexpr std::size_t kSlot = 128;

    // Keeps `bytes` when they fit in the slot.
    void Assign(std::string_view bytes) noexcept {
        fits_ = bytes.size() <= kSlot;
        if (fits_) {
            std::memcpy(slot_.data(), bytes.data(), bytes.size());
            size_ = static_cast<std::uint8_t>(bytes.size());
        }
    }
    bool Fits() const noexcept { return fits_; }
    // Needs kSlot bytes at `out`; returns the end of the piece.
    char* PutAt(char* out) const noexcept {
        std::memcpy(out, slot_.data(), kSlot);
        return out + size_;
    }

  private:
    std::array<char, kSlot> slot_{};
    std::uint8_t size_ = 0;
    bool fits_ = false;
};
// The longest start of a valid number's answer, before its region's slot, is JSON's: the text
// with every byte escaped, a day of three characters ("-99") and a month and year of their own
// size.
constexpr std::size_t kLongestValidStart =
    sizeof "{\"number\":" - 1 + 2 + 13 * 6 + sizeof ",\"valid\":true,\"reason\":null,\"day\":" - 1 +
    3 + sizeof ",\"month\":" - 1 + 2 + sizeof ",\"year\":" - 1 + 4;
static_assert(AnswerRoom(13) >= kLongestValidStart + SlotPiece::kSlot,
              "a valid answer's start and a slot fit");

// The middle of a valid number's answer depends only on the two region digits; for two digits
// it is made once per code:
//   plain: ", region 71, serial "
//   JSON:  ,"region":"71","region_name":"Belgrade","serial":
class RegionParts {
  public:
    static const RegionParts& Get() {
        static const RegionParts parts;
        return parts;
    }
    const SlotPiece& Plain(std::size_t code) const noexcept { return plain_[code]; }
    const SlotPiece& Json(std::size_t code) const noexcept { return json_[code]; }

  private:
    RegionParts() {
        for (std::size_t code = 0; code < 100; ++code) {
            const char digits[2] = {static_cast<char>('0' + code / 10),
                                    static_cast<char>('0' + code % 10)};
            const std::string_view region(digits, 2);
            char bytes[AnswerRoom(2)];
            plain_[code].Assign({bytes, PutPlainRegion(bytes, region)});
            json_[code].Assign({bytes, PutJsonRegion(bytes, region)});
        }
    }

  public:
    static char* PutPlainRegion(char* out, std::string_view region) noexcept {
        out = Put(out, ", region ");
        out = PutPlainText(out, region);
        return Put(out, ", serial ");
    }
    static char* PutJsonRegion(char* out, std::string_view region) noexcept {
        out = Put(out, ",\"region\":");
        out = PutJsonString(out, region);
        out = Put(out, ",\"region_name\":");
        const std::string_view name = RegionName(region);
        out = name.empty() ? Put(out, "null") : PutJsonString(out, name);
        return Put(out, ",\"serial\":");
    }

  private:
    std::array<SlotPiece, 100> plain_;
    std::array<SlotPiece, 100> json_;
};

// The end of a valid number's answer after a serial of three digits, by its first digit: serials
// 000-499 are male, 500-999 female. Chosen by index, not by a branch, as both come as often.
struct SexEnding {
    char bytes[16];
    std::size_t size;
};
constexpr SexEnding kPlainSexEndings[2] = {{" (male)\n", 8}, {" (female)\n", 10}};
constexpr SexEnding kJsonSexEndings[2] = {{"\"male\"}\n", 8}, {"\"female\"}\n", 10}};

KVOR_INLINE char* PutSexEnding(char* out, const SexEnding (&endings)[2],
                               char first_digit) noexcept {
    const SexEnding& ending = endings[first_digit >= '5'];
    std::memcpy(out, ending.bytes, sizeof ending.bytes);
    return out + ending.size;
}

std::size_t CodeOf(std::string_view region) noexcept {
    return static_cast<std::size_t>((region[0] - '0') * 10 + (region[1] - '0'));
}

// The region part of a valid number's answer: from its slot for two digits, else put together.
KVOR_INLINE char* PutRegion(char* out, std::string_view region,
                            const SlotPiece& (RegionParts::*slot)(std::size_t) const noexcept,
                            char* (*put)(char*, std::string_view) noexcept) noexcept {
    if (IsTwoDigits(region)) {
        if (const SlotPiece& piece = (RegionParts::Get().*slot)(CodeOf(region)); piece.Fits()) {
            return piece.PutAt(out);
        }
    }
    return put(out, region);
}

// The end of an invalid number's answer, after its text.
char* PutPlainInvalidEnd(char* out, FailedRule failed) noexcept {
    out = Put(out, ": invalid (");
    out = PutBytes(out, FailedRuleName(failed));
    return Put(out, ")\n");
}
char* PutJsonInvalidEnd(char* out, FailedRule failed) noexcept {
    out = Put(out, ",\"valid\":false,\"reason\":\"");
    out = PutBytes(out, FailedRuleName(failed));  // plain ASCII words
    return Put(out, "\"}\n");
}

// `size` bytes at `out`, filled by `put`, appended to `out`.
template <typename PutAnswer>
void AppendAnswer(std::string& out, std::string_view text, const NumberDetails& details,
                  PutAnswer put) {
    const std::size_t size = out.size();
    out.resize(size + AnswerRoom(text.size()));
    char* const end = put(out.data() + size, text, details);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

char* PutPlainAnswer(char* out, std::string_view text, const NumberDetails& details) noexcept {
    if (details.failed != FailedRule::kNone) {
        return PutPlainInvalidEnd(PutPlainText(out, text), details.failed);
    }
    out = PutPlainText(out, text);
    if (details.day >= 0) {
        out = Put(out, ": valid, born ");
        out = PutDate(out, details);
    } else {
        // A day that is no day of a calendar: the fields as read, so that nobody takes them for
        // a date.
        out = Put(out, ": valid, day ");
        out = PutNumber(out, details.day);
        out = Put(out, ", month ");
        out = PutNumber(out, details.month);
        out = Put(out, ", year ");
        out = PutYear(out, details.year);
    }
    out = PutRegion(out, details.region, &RegionParts::Plain, RegionParts::PutPlainRegion);
    out = PutPlainText(out, details.serial);
    if (!IsThreeDigits(details.serial)) {
        *out = '\n';
        return out + 1;
    }
    return PutSexEnding(out, kPlainSexEndings, details.serial[0]);
}

// Where the text after the first `part` at or after `from` in `line` starts. Compares by index,
// as string_view::find is not a constant expression in the sanitizers' builds of GCC 12.
template <std::size_t N, std::size_t M>
consteval std::size_t OffsetAfter(const char (&line)[N], const char (&part)[M],
                                  std::size_t from = 0) {
    for (std::size_t at = from; at + (M - 1) <= N - 1; ++at) {
        std::size_t same = 0;
        while (same < M - 1 && line[at + same] == part[same]) {
            ++same;
        }
        if (same == M - 1) {
            return at + same;
        }
    }
    throw "not in the line";  // a compile-time error
}

char* PutPlainAnswerIfValidDigits(char* out, std::string_view text) noexcept {
    if (text.size() != internal::kNumberLength || !internal::AllThirteenDigits(text) ||
        !CheckCitizenNumber(text)) {
        return nullptr;
    }
    // "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)\n": the fixed parts
    // in one copy, then the digits into their places.
    static constexpr char kValidLine[] =
        "0101990000000: valid, born 1990-01-01, region 00, serial 000";
    constexpr std::size_t kYear = OffsetAfter(kValidLine, "born ");
    constexpr std::size_t kMonth = OffsetAfter(kValidLine, "-");
    constexpr std::size_t kDay = OffsetAfter(kValidLine, "-", kMonth);
    constexpr std::size_t kRegion = OffsetAfter(kValidLine, "region ");
    constexpr std::size_t kSerial = OffsetAfter(kValidLine, "serial ");
    using namespace internal;  // the fields' places
    const auto put = [&](std::size_t at, Field field) {
        std::memcpy(out + at, text.data() + field.at, field.size);
    };
    std::memcpy(out, kValidLine, sizeof kValidLine - 1);
    PutBytes(out, text);
    out[kYear] = ThousandsOfYear(text[kYearField.at]);
    put(kYear + 1, kYearField);
    put(kMonth, kMonthField);
    put(kDay, kDayField);
    put(kRegion, kRegionField);
    put(kSerial, kSerialField);
    return PutSexEnding(out + sizeof kValidLine - 1, kPlainSexEndings, text[kSerialField.at]);
}

char* PutJsonAnswer(char* out, std::string_view text, const NumberDetails& details) noexcept {
    out = Put(out, "{\"number\":");
    out = PutJsonString(out, text);
    if (details.failed != FailedRule::kNone) {
        return PutJsonInvalidEnd(out, details.failed);
    }
    out = Put(out, ",\"valid\":true,\"reason\":null,\"day\":");
    out = PutNumber(out, details.day);
    out = Put(out, ",\"month\":");
    out = PutNumber(out, details.month);
    out = Put(out, ",\"year\":");
    out = PutYear(out, details.year);
    out = PutRegion(out, details.region, &RegionParts::Json, RegionParts::PutJsonRegion);
    out = PutJsonString(out, details.serial);
    out = Put(out, ",\"sex\":");
    if (!IsThreeDigits(details.serial)) {
        return Put(out, "null}\n");
    }
    return PutSexEnding(out, kJsonSexEndings, details.serial[0]);
}

char* LongTextAnswer::Start(char* out) const noexcept {
    return json_ ? Put(out, "{\"number\":\"") : out;
}

char* LongTextAnswer::Piece(char* out, std::string_view piece) noexcept {
    return json_ ? PutJsonChars(out, piece) : visible_.Put(out, piece);
}

char* LongTextAnswer::End(char* out) noexcept {
    if (json_) {
        *out = '"';
        return PutJsonInvalidEnd(out + 1, FailedRule::kLength);
    }
    return PutPlainInvalidEnd(visible_.End(out), FailedRule::kLength);
}

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t size = out.size();
    out.resize(size + text.size() * 6 + 2);
    char* const end = PutJsonString(out.data() + size, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendPlainAnswer(std::string& out, std::string_view text, const NumberDetails& details) {
    AppendAnswer(out, text, details, PutPlainAnswer);
}

void AppendJsonAnswer(std::string& out, std::string_view text, const NumberDetails& details) {
    AppendAnswer(out, text, details, PutJsonAnswer);
}

}  // namespace kvor
