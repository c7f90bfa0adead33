#include "lists/csv_reader.h"

#include <algorithm>
#include <array>
#include <map>

#include "lists/list_error.h"
#include "lists/text_rules.h"

namespace kvor::lists {

char DetectSeparator(std::string_view sample) {
    constexpr std::array<char, 3> kCandidates = {';', ',', '\t'};
    constexpr std::size_t kLines = 50;
    // Per candidate, how many fields each of the first lines has (outside quotes).
    std::array<std::vector<std::size_t>, 3> counts;
    std::array<std::size_t, 3> line_counts{};
    bool quoted = false;
    std::size_t lines = 0;
    for (std::size_t i = 0; i < sample.size() && lines < kLines; ++i) {
        const char c = sample[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            for (std::size_t k = 0; k < 3; ++k) {
                counts[k].push_back(line_counts[k]);
                line_counts[k] = 0;
            }
            ++lines;
            if (c == '\r' && i + 1 < sample.size() && sample[i + 1] == '\n') {
                ++i;
            }
        } else if (!quoted) {
            for (std::size_t k = 0; k < 3; ++k) {
                line_counts[k] += c == kCandidates[k];
            }
        }
    }
    if (lines == 0) {
        for (std::size_t k = 0; k < 3; ++k) {
            counts[k].push_back(line_counts[k]);
        }
    }
    // The candidate whose most common nonzero count per line comes most often.
    char best = ';';
    std::size_t best_score = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::map<std::size_t, std::size_t> how_often;
        for (const std::size_t count : counts[k]) {
            if (count > 0) {
                ++how_often[count];
            }
        }
        std::size_t score = 0;
        for (const auto& [count, times] : how_often) {
            score = std::max(score, times);
        }
        if (score > best_score) {
            best_score = score;
            best = kCandidates[k];
        }
    }
    return best;
}

CsvReader::CsvReader(ByteInput& input, char separator, std::size_t record_limit)
    : input_(input), separator_(separator), record_limit_(record_limit) {
    SkipByteOrderMark(input_);
}

void CsvReader::Append(char c) {
    if (field_.size() < kMaxEntryBytes) {
        field_.push_back(c);
    } else {
        field_too_long_ = true;
    }
}

void CsvReader::EndField(CsvRecord& record) {
    if (!field_quoted_) {
        while (!field_.empty() && field_.back() == ' ' && separator_ != ' ') {
            field_.pop_back();
        }
    }
    if (record.fields.size() < kMaxFields) {
        record.fields.push_back(field_);
        record.too_long.push_back(field_too_long_);
    }
    field_.clear();
    field_too_long_ = false;
    field_quoted_ = false;
}

bool CsvReader::Next(CsvRecord& record) {
    record.fields.clear();
    record.too_long.clear();
    State state = State::kFieldStart;
    bool started = false;  // the record has a byte
    std::size_t record_bytes = 0;
    for (;;) {
        std::string_view pending = input_.Pending();
        if (pending.empty()) {
            if (input_.Fill()) {
                continue;
            }
            if (!started) {
                return false;
            }
            EndField(record);
            ++line_;
            return true;
        }
        if (skip_line_feed_) {
            skip_line_feed_ = false;
            if (pending[0] == '\n') {
                input_.Take(1);
                continue;
            }
        }
        if (!started) {
            record.line = line_;
            started = true;
        }
        // One byte past the limit at most: a record that reaches it is refused.
        const std::string_view chunk = pending.substr(0, record_limit_ - record_bytes + 1);
        std::size_t i = 0;
        for (; i < chunk.size(); ++i) {
            const char c = chunk[i];
            switch (state) {
                case State::kFieldStart:
                    if (c == '"') {
                        state = State::kQuoted;
                        field_quoted_ = true;
                        quote_line_ = line_;
                        continue;
                    }
                    if (c == ' ' && separator_ != ' ') {
                        continue;
                    }
                    state = State::kUnquoted;
                    [[fallthrough]];
                case State::kUnquoted:
                case State::kAfterQuoted:
                    if (c == separator_) {
                        EndField(record);
                        state = State::kFieldStart;
                    } else if (c == '\r' || c == '\n') {
                        EndField(record);
                        input_.Take(i + 1);
                        skip_line_feed_ = c == '\r';
                        ++line_;
                        return true;
                    } else if (state == State::kUnquoted) {
                        Append(c);
                    } else if (c != ' ') {
                        // Text after a closing quote: kept, as a spreadsheet would show it.
                        Append(c);
                        state = State::kUnquoted;
                    }
                    break;
                case State::kQuoted:
                    if (c == '"') {
                        state = State::kQuoteInQuoted;
                    } else {
                        // A line end inside quotes still starts a new line of the file.
                        if (c == '\r' || (c == '\n' && !after_return_)) {
                            ++line_;
                        }
                        after_return_ = c == '\r';
                        Append(c);
                    }
                    break;
                case State::kQuoteInQuoted:
                    if (c == '"') {
                        Append('"');
                        state = State::kQuoted;
                    } else {
                        state = State::kAfterQuoted;
                        --i;  // the byte after the closing quote is looked at again
                    }
                    break;
            }
        }
        record_bytes += i;
        if (record_bytes > record_limit_) {
            throw LineTooLong(input_.Name(), record.line, record_limit_, true,
                              state == State::kQuoted ? quote_line_ : 0);
        }
        input_.Take(i);
    }
}

}  // namespace kvor::lists
