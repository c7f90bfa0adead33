// Every way this build has of checking one number, in one list that the tests, the fuzzer and
// the benchmark all walk: each must give the answer of the first, the rules applied one by one.
//
// Which path runs where:
//   rule by rule   CheckByGeneralRules (citizen_number.cpp). The reference; also what the fast
//                  paths fall back on where the day, month or year hold bytes other than digits.
//   words          CheckByWords (word_check.cpp). CheckCitizenNumber on processors other than
//                  x86, and on 32-bit x86 without SSE2.
//   SSE2           CheckInVectorRegister (vector_check.h), inline in CheckCitizenNumber on
//                  64-bit x86; CheckByVectors is the same out of line, chosen at run time on
//                  32-bit x86. Its core, CheckDigitsInRegister, also checks the batch's plain
//                  lines one by one (batch/plain_line.h) where there is no AVX2.
//   four at once   CheckFourInWideRegisters (wide_check.h), AVX2: the batch's plain lines four
//                  by four (batch/plain_lines.cpp). Listed here through CheckOneInWideRegisters,
//                  which puts one text among partner numbers.
//   shipped        CheckCitizenNumber, whichever of the above the build and processor take.
#pragma once

#include <span>
#include <string_view>

namespace kvor::internal {

struct CheckPath {
    std::string_view name;
    bool (*check)(std::string_view text) noexcept;
    bool (*runs_here)() noexcept;  // whether this build and processor can run `check`
};

// The paths, the rules applied one by one first.
std::span<const CheckPath> CheckPaths() noexcept;

}  // namespace kvor::internal
