// The verbs of kvor-list, one file each, and what they share: help, usage errors, messages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kvor-list/verb_options.h"
#include "lists/list_reader.h"
#include "lists/list_tally.h"

namespace kvor::list_command {

// One verb: its shape, its usage line and help, and its work on parsed options, which returns
// the exit status.
struct Verb {
    VerbShape shape;
    std::string_view usage;  // "Usage: kvor-list duplicates [OPTION]... LIST\n"
    std::string help;        // what it does, its output and its own options
    std::function<int(const VerbOptions&)> run;
};

const Verb& CheckVerb();
const Verb& DuplicatesVerb();
const Verb& CompareVerb();
const Verb& UnionVerb();
const Verb& IntersectionVerb();
const Verb& DifferenceVerb();
const Verb& StatsVerb();

// Parses `arguments` for `verb` and runs it: --help, usage errors (exit 2 with the usage
// line), and errors of files (exit 2 with the message).
int RunVerb(const Verb& verb, const std::vector<std::string>& arguments);

// Writes `text` and a line end to standard error, after "kvor-list: " when `message`.
void SayOnError(const std::string& text, bool message = true);

// Says a run's one-line summary, made of the tallies of its lists, to its listener (the tallies
// too), or on standard error.
void SaySummary(const VerbOptions& options, const std::string& text,
                const std::vector<lists::ListTally>& tallies);

// "s" when `count` is not 1.
inline const char* Plural(std::uint64_t count) {
    return count == 1 ? "" : "s";
}

}  // namespace kvor::list_command
