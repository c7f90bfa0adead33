// Makes the lists of list_bench.sh: A, B and a second typing of A, each COUNT valid numbers a
// line (CR LF), repeatable for a seed.
//   kvor-list-input COUNT A B RETYPED [SEED]
// A holds COUNT numbers, 1 % of them repeats of earlier ones; B the same, half of its numbers
// taken from A; RETYPED is A with one entry in a thousand changed in a digit, one left out and
// one added.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "check/citizen_number.h"

namespace {

// A valid number: a random date of birth 1920..2019, a region and serial, and the check digit
// that makes it pass.
std::string RandomNumber(std::mt19937_64& random) {
    static const int kRegions[] = {10, 17, 21, 30, 45, 50, 71, 80, 85, 91};
    char text[14];
    for (;;) {
        const int day = static_cast<int>(random() % 28) + 1;
        const int month = static_cast<int>(random() % 12) + 1;
        const int year = static_cast<int>(random() % 100) + 920;  // 1920..2019 as YYY
        const int region = kRegions[random() % 10];
        const int serial = static_cast<int>(random() % 1000);
        std::snprintf(text, sizeof text, "%02d%02d%03d%02d%03d0", day, month, year % 1000, region,
                      serial);
        for (char check = '0'; check <= '9'; ++check) {
            text[12] = check;
            if (kvor::CheckCitizenNumber({text, 13})) {
                return {text, 13};
            }
        }
    }
}

std::vector<std::string> MakeList(std::size_t count, std::mt19937_64& random,
                                  const std::vector<std::string>* share) {
    std::vector<std::string> list;
    list.reserve(count);
    while (list.size() < count) {
        if (!list.empty() && random() % 100 == 0) {
            list.push_back(list[random() % list.size()]);
        } else if (share != nullptr && random() % 2 == 0) {
            list.push_back((*share)[random() % share->size()]);
        } else {
            list.push_back(RandomNumber(random));
        }
    }
    return list;
}

bool Write(const char* name, const std::vector<std::string>& list) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        return false;
    }
    std::string block;
    for (const std::string& number : list) {
        block += number;
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            std::fwrite(block.data(), 1, block.size(), file);
            block.clear();
        }
    }
    std::fwrite(block.data(), 1, block.size(), file);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: kvor-list-input COUNT A B RETYPED [SEED]\n");
        return 2;
    }
    const std::size_t count = std::stoull(argv[1]);
    std::mt19937_64 random(argc > 5 ? std::stoull(argv[5]) : 1);
    const std::vector<std::string> a = MakeList(count, random, nullptr);
    const std::vector<std::string> b = MakeList(count, random, &a);
    std::vector<std::string> retyped;
    retyped.reserve(count + count / 1000);
    for (const std::string& number : a) {
        const std::uint64_t dice = random() % 3000;
        if (dice == 0) {
            continue;  // left out
        }
        retyped.push_back(number);
        if (dice == 1) {
            retyped.back()[random() % 13] = static_cast<char>('0' + random() % 10);
        } else if (dice == 2) {
            retyped.push_back(RandomNumber(random));
        }
    }
    if (!Write(argv[2], a) || !Write(argv[3], b) || !Write(argv[4], retyped)) {
        std::perror("kvor-list-input");
        return 1;
    }
    return 0;
}
