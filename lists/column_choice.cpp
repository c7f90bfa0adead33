#include "lists/column_choice.h"

#include <algorithm>

#include "lists/list_error.h"
#include "lists/text_rules.h"

namespace kvor::lists {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// "Ime, Prezime, JMBG": the columns of a header row, for a message.
std::string ColumnNames(const CsvRecord& header) {
    std::string names;
    for (const std::string& field : header.fields) {
        names += (names.empty() ? "" : ", ") + field;
        if (names.size() > 200) {
            return names + ", ...";
        }
    }
    return names;
}

}  // namespace

std::optional<ColumnChoice> ChooseColumn(const std::vector<CsvRecord>& first_rows,
                                         const std::optional<std::string>& wanted,
                                         const std::string& file_name) {
    if (first_rows.empty()) {
        return std::nullopt;
    }
    const CsvRecord& first = first_rows.front();
    ColumnChoice choice;
    choice.header = std::none_of(first.fields.begin(), first.fields.end(),
                                 [](const std::string& field) { return LooksLikeNumber(field); });
    if (wanted && !wanted->empty() && AllDigits(*wanted)) {
        const std::size_t number = wanted->size() > 6 ? 0 : std::stoul(*wanted);
        std::size_t widest = 0;
        for (const CsvRecord& row : first_rows) {
            widest = std::max(widest, row.fields.size());
        }
        if (number == 0 || number > widest) {
            throw ListError(Quoted(file_name) + " has no column " + *wanted + " (it has " +
                            std::to_string(widest) + ")");
        }
        choice.index = number - 1;
        return choice;
    }
    if (wanted) {
        const auto found =
            std::find_if(first.fields.begin(), first.fields.end(),
                         [&](const std::string& field) { return SameName(field, *wanted); });
        if (found == first.fields.end()) {
            throw ListError(Quoted(file_name) + " has no column \"" + *wanted +
                            "\" (its first row: " + ColumnNames(first) + ")");
        }
        choice.index = static_cast<std::size_t>(found - first.fields.begin());
        choice.header = true;
        return choice;
    }
    std::vector<std::size_t> numbers;
    for (const CsvRecord& row : first_rows) {
        if (row.fields.size() > numbers.size()) {
            numbers.resize(row.fields.size());
        }
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            numbers[i] += LooksLikeNumber(row.fields[i]);
        }
    }
    const auto most = std::max_element(numbers.begin(), numbers.end());
    if (most == numbers.end() || *most == 0) {
        throw ListError(Quoted(file_name) +
                        " has no column of numbers (no field of 12 or 13 digits in its first " +
                        std::to_string(first_rows.size()) + " rows); name one with --column");
    }
    choice.index = static_cast<std::size_t>(most - numbers.begin());
    return choice;
}

}  // namespace kvor::lists
