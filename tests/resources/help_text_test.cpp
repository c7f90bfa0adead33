// The info window's help text (resources/help.txt): its lines, the fixed wording and the
// sample lists, whose numbers must agree with the number check.
#include "check/citizen_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kvor {
namespace {

constexpr std::size_t kLineCount = 63;

std::string ReadHelpFile() {
    std::ifstream file(KVOR_HELP_TEXT_PATH, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot open " << KVOR_HELP_TEXT_PATH;
        return {};
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every line, the last one too, ends with LF; the window loads the file line by line.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string::npos;
         end = bytes.find('\n', start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (start != bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

class HelpText : public ::testing::Test {
  protected:
    void SetUp() override {
        bytes_ = ReadHelpFile();
        lines_ = SplitLines(bytes_);
        ASSERT_EQ(lines_.size(), kLineCount);
    }

    // Lines are numbered from 1 as the window shows them.
    const std::string& Line(std::size_t number) const { return lines_.at(number - 1); }

    std::string bytes_;
    std::vector<std::string> lines_;
};

TEST_F(HelpText, IsPlainAsciiWithLfEndings) {
    EXPECT_EQ(bytes_.back(), '\n') << "the last line must end with LF too";
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes_[i]);
        SCOPED_TRACE("byte offset " + std::to_string(i));
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << "byte " << int{byte};
    }
}

TEST_F(HelpText, FixedLinesAreExact) {
    struct FixedLine {
        std::size_t number;
        std::string_view text;
    };
    // Trailing blanks are part of the text.
    const FixedLine fixed[] = {
        {1, "KVOR je program koji kontrolise ispravnost "},
        {2, "jedinstvenog maticnog broja gradjana."},
        {3, ""},
        {4, "U polje za unos unese se KVOR, a zatim se"},
        {5, "klikom na taster 'Kontrola' verifikuje njegova"},
        {6, "tacnost."},
        {7, ""},
        {8, "Osnovna namena programa je da kontrolom"},
        {9, "ispravnosti KVOR olaksa proces uskladjivanja"},
        {10, "podataka firmi sa podacima u Centralnom registru"},
        {11, "u postupku privatizacije u Jugoslaviji, a moze se"},
        {12, "koristiti i u druge svrhe."},
        {13, ""},
        {14, "Program radi u vremenskom intervalu "},
        {15, "1880 - 2200 godina."},
        {16, ""},
        {17, "Program je besplatan i moze se kopirati."},
        {18, ""},
        {20, ""},
        {21, ""},
        {22, "NAPOMENA:"},
        {23, ""},
        {24, "Ukoliko imate vecu bazu (preko 100 KVOR), u "},
        {25, "elektronskom zapisu, koju zelite da kontrolisete,"},
        {26, "mozete je poslati e-mailom na adresu: "},
        {27, ""},
        {29, ""},
        {30, "Rezultat kontrole ce Vam biti vracen u roku 24h."},
        {31, ""},
        {32, "Primer:"},
        {33, ""},
        {34, "fajl: 'input.txt'"},
        {35, "-----------------"},
        {39, ".."},
        {43, ".."},
        {44, ""},
        {45, "fajl: 'output.txt'"},
        {46, "------------------"},
        {50, ".."},
        {54, ".."},
        {55, ""},
        {56, "Moguca je i kontrola na dupli unos, kao i"},
        {57, "statisticka obrada baze: starost, pol, .."},
        {58, ""},
        {59, "Ukoliko posedujete dve ili vise baza moguce su"},
        {60, "binarne operacije nad skupovima: unija, presek,"},
        {61, "razlika .."},
        {62, ""},
        {63, "Sve nove ideje su dobrodosle."},
    };
    for (const auto& f : fixed) {
        SCOPED_TRACE("line " + std::to_string(f.number));
        EXPECT_EQ(Line(f.number), f.text);
    }
}

TEST_F(HelpText, CreditAndContactLines) {
    EXPECT_FALSE(Line(19).empty()) << "the author credit heading";
    EXPECT_NE(Line(19).back(), ' ');

    constexpr std::string_view kSubject = ", Subject: Kontrola KVOR";
    const std::string_view contact = Line(28);
    ASSERT_GT(contact.size(), kSubject.size());
    ASSERT_TRUE(contact.ends_with(kSubject)) << contact;
    const std::string_view address = contact.substr(0, contact.size() - kSubject.size());
    // Only a domain reserved for documentation may appear, never anyone's real address.
    EXPECT_TRUE(address.ends_with("@example.org")) << address;
    EXPECT_GT(address.find('@'), 0u);
    EXPECT_EQ(address.find(' '), std::string_view::npos) << address;
}

TEST_F(HelpText, SampleListsAgreeWithTheCheck) {
    struct Sample {
        std::size_t input_line;
        std::size_t output_line;
        std::string_view counter;
        bool valid;
        const char* reason;
    };
    // The second and the fourth sample are the ones the report marks with " (?)".
    const Sample samples[] = {
        {36, 47, "0001. ", true, "12 March 1975"},
        {37, 48, "0002. ", false, "31 February, with the right check digit"},
        {38, 49, "0003. ", true, "7 July 2001"},
        {40, 51, "0999. ", false, "check digit 3 where 2 is expected"},
        {41, 52, "1000. ", true, "18 November 1949"},
        {42, 53, "1001. ", true, "4 May 1962"},
    };
    for (const auto& s : samples) {
        const std::string& number = Line(s.input_line);
        SCOPED_TRACE("line " + std::to_string(s.input_line) + ": " + number + " (" + s.reason +
                     ")");
        ASSERT_EQ(number.size(), 13u);
        EXPECT_TRUE(
            std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }));
        EXPECT_EQ(CheckCitizenNumber(number), s.valid);

        const std::string expected_output =
            std::string(s.counter) + number + (s.valid ? "" : " (?)");
        EXPECT_EQ(Line(s.output_line), expected_output);
    }
}

}  // namespace
}  // namespace kvor
