/*
 * Splits the input's blocks into lines, viewing a short line in place when one block holds it
 * whole and gathering any other in `partial_`. Next() searches the pending bytes, and Keep() saves
 * what has no line end yet before the next Fill(). The limit counts a line's whole length, though
 * its kept text stops at the cap.
 */
#include "lists/plain_list_reader.h"

#include <algorithm>

#include "lists/line_end.h"
#include "lists/list_error.h"
#include "lists/text_rules.h"

namespace kvor::lists {

PlainListReader::PlainListReader(ByteInput& input, std::size_t line_limit)
    : input_(input), line_limit_(line_limit) {
    SkipByteOrderMark(input_);
}

void PlainListReader::CountLineBytes(std::size_t size) {
    // Subtracting cannot wrap, as `line_bytes_` never passes the limit, whereas adding first could
    // overflow.
    if (size > line_limit_ - line_bytes_) {
        throw LineTooLong(input_.Name(), line_ + 1, line_limit_, false);
    }
    line_bytes_ += size;
}

void PlainListReader::Keep(std::string_view bytes) {
    CountLineBytes(bytes.size());
    // With 250 bytes kept and 10 more coming, the room is 6: six are appended and the entry is
    // marked too long.
    const std::size_t room = kMaxEntryBytes - std::min(kMaxEntryBytes, partial_.size());
    if (bytes.size() > room) {
        too_long_ = true;
    }
    partial_.append(bytes.substr(0, room));
    partial_used_ = true;
}

bool PlainListReader::Next(RawEntry& entry) {
    // Cleared only now, since the entry returned last may still view `partial_`.
    if (partial_used_) {
        partial_.clear();
        partial_used_ = false;
        too_long_ = false;
        line_bytes_ = 0;
    }
    for (;;) {
        std::string_view pending = input_.Pending();
        // Without this, a CR LF split between two blocks would yield an extra empty line. The flag
        // waits until bytes arrive.
        if (skip_line_feed_ && !pending.empty()) {
            skip_line_feed_ = false;
            if (pending[0] == '\n') {
                input_.Take(1);
                pending.remove_prefix(1);
            }
        }
        const std::size_t end = static_cast<std::size_t>(
            FindLineEnd(pending.data(), pending.data() + pending.size()) - pending.data());
        if (end < pending.size()) {
            std::string_view text = pending.substr(0, end);
            if (partial_used_ || text.size() > kMaxEntryBytes) {
                Keep(text);
                text = partial_;
            } else if (text.size() > line_limit_) {
                CountLineBytes(text.size());  // refused: only a small limit comes here
            }
            std::size_t taken = end + 1;
            if (pending[end] == '\r') {
                if (taken == pending.size()) {
                    skip_line_feed_ = true;
                } else if (pending[taken] == '\n') {
                    ++taken;
                }
            }
            input_.Take(taken);
            entry = {text, ++line_, too_long_};
            return true;
        }
        if (!pending.empty()) {
            Keep(pending);
            input_.Take(pending.size());
        }
        if (!input_.Fill()) {
            // A last line without a line end still counts; with nothing gathered, the list is
            // over.
            if (!partial_used_) {
                return false;
            }
            entry = {partial_, ++line_, too_long_};
            return true;
        }
    }
}

}  // namespace kvor::lists
