#include "lists/sequence_reading.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/citizen_number.h"
#include "lists/byte_input.h"
#include "lists/digit_words.h"
#include "lists/keyed_reading.h"
#include "lists/line_end.h"
#include "lists/list_error.h"
#include "lists/work_shape.h"
#include "platform/io/io_error.h"

namespace kvor::lists {
namespace {

// What is kept of a line longer than a block: a byte more than an entry holds, so that the
// block's keying finds it too long.
constexpr std::size_t kKept = kMaxEntryBytes + 1;

// Where a block of whole lines ends in `bytes`: just after the last line end, a CR at the very
// end not counting (an LF may follow it); 0 when there is none.
std::size_t CutAfterLastLineEnd(const char* bytes, std::size_t size) noexcept {
    std::size_t at = size;
    if (at > 0 && bytes[at - 1] == '\r') {
        --at;
    }
    for (; at > 0; --at) {
        if (bytes[at - 1] == '\n' || bytes[at - 1] == '\r') {
            return at;
        }
    }
    return 0;
}

// An entry that is not 13 digits: only the caller, in order, may give a text its key.
struct PendingText {
    std::size_t index;   // in the block
    std::uint64_t line;  // in the block, from 1
    std::size_t offset;  // in the block's text bytes
    std::size_t size;
    bool too_long;
};

// Room on each thread for a block's bytes (when the thread reads them itself) and keys, before
// the keys go to a block of their own size.
struct Scratch {
    std::unique_ptr<char[]> bytes;
    std::size_t bytes_size = 0;
    std::unique_ptr<std::uint64_t[]> keys;
    std::size_t keys_size = 0;
};

struct BlockSetting {
    std::uint64_t tag;
    bool restore;
    const ByteInput* input;         // for blocks read by the thread that keys them
    std::size_t most_read;          // the most bytes of such a block read
    std::vector<Scratch>* scratch;  // one a thread
};

// Whole lines of a plain list (the last one of the file perhaps without its end), keyed on
// any thread as the list would be read entry by entry, but for the texts. The bytes are cut by
// the caller, or read by the thread that keys them from the file's range [begin, end).
class Block final : public WorkerPool::Job {
  public:
    std::unique_ptr<char[]> bytes;  // the caller's cut
    std::size_t capacity = 0;
    std::size_t size = 0;
    bool in_range = false;  // the thread reads [begin, end) instead
    std::uint64_t begin = 0;
    std::uint64_t end = 0;  // where the bytes end in the file
    // Where the last line truly ends, from the block's start: past the bytes read of a line
    // longer than the room for them.
    std::uint64_t last_end = 0;
    // The last line is longer than any list's (its end was not looked for), or the first one
    // (a line the caller skipped through).
    bool last_over = false;
    bool first_over = false;
    const BlockSetting* setting = nullptr;

    EntrySequence* sequence = nullptr;  // which gives the room for the keys

    // What keying found; lines from 1 at the block's start.
    std::uint64_t* keys = nullptr;  // a text's key is 0 here
    std::size_t count = 0;
    std::uint64_t lines = 0;
    std::uint64_t first_line = 0;
    std::uint64_t last_line = 0;
    std::vector<EntrySequence::Jump> jumps;
    std::vector<PendingText> texts;
    std::string text_bytes;
    std::uint64_t empty = 0;
    std::uint64_t invalid = 0;  // of the 13-digit entries
    std::uint64_t restored = 0;
    // The first line longer than any list's (kMaxLineBytes), where the keying stopped; 0: none.
    std::uint64_t over_line = 0;

    void Run(unsigned thread) override;

  private:
    void Key(const char* start, const char* end, std::uint64_t* out);
};

void Block::Run(unsigned thread) {
    Scratch& scratch = (*setting->scratch)[thread];
    const char* at = bytes.get();
    std::size_t length = size;
    if (!in_range) {
        last_end = size;
    } else {
        // The bytes of a line longer than the room are left unread: it is too long, and its
        // end is the block's end.
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(end - begin, setting->most_read));
        if (scratch.bytes_size < want) {
            scratch.bytes.reset();
            scratch.bytes = std::make_unique_for_overwrite<char[]>(setting->most_read);
            scratch.bytes_size = setting->most_read;
        }
        length = 0;
        while (length < want) {
            const std::size_t got =
                setting->input->ReadAt(begin + length, scratch.bytes.get() + length, want - length);
            if (got == 0) {
                last_end = length;  // the file was cut short meanwhile: it ends here
                break;
            }
            length += got;
        }
        at = scratch.bytes.get();
    }
    // An entry takes two bytes at least, its end included; the last one of the file one.
    const std::size_t most = length / 2 + 1;
    if (scratch.keys_size < most) {
        scratch.keys.reset();
        scratch.keys = std::make_unique_for_overwrite<std::uint64_t[]>(most);
        scratch.keys_size = most;
    }
    Key(at, at + length, scratch.keys.get());
}

void Block::Key(const char* const start, const char* const end, std::uint64_t* const out) {
    const char* at = start;
    over_line = 0;
    first_line = 0;
    last_line = 0;
    jumps.clear();
    texts.clear();
    text_bytes.clear();
    empty = 0;
    invalid = 0;
    restored = 0;
    const std::uint64_t tag = setting->tag;
    std::uint64_t line = 0;
    std::size_t n = 0;
    const auto add = [&](std::uint64_t key) {
        out[n] = key;
        if (n == 0) {
            first_line = line;
        } else if (line != last_line + 1) {
            jumps.push_back({n, line});
        }
        last_line = line;
        ++n;
    };
    while (at != end) {
        ++line;
        std::uint64_t value;
        // The usual line: 13 digits and its end.
        if (end - at >= 14 && (at[13] == '\n' || at[13] == '\r') && ThirteenDigits(at, value)) {
            invalid += !CheckCitizenNumber({at, 13});
            add(value | tag);
            at += at[13] == '\r' && end - at > 14 && at[14] == '\n' ? 15 : 14;
            continue;
        }
        const char* const line_end = FindLineEnd(at, end);
        std::string_view text(at, static_cast<std::size_t>(line_end - at));
        // The line's whole length, for the last one also what was not read of it.
        std::uint64_t length = text.size();
        if (line_end == end) {
            length =
                std::max<std::uint64_t>(length, last_end - static_cast<std::uint64_t>(at - start));
        }
        if (length > kMaxLineBytes || (line == 1 && first_over) || (line_end == end && last_over)) {
            over_line = line;
            break;
        }
        if (line_end == end) {
            at = end;
        } else if (*line_end == '\r' && end - line_end > 1 && line_end[1] == '\n') {
            at = line_end + 2;
        } else {
            at = line_end + 1;
        }
        if (text.empty()) {
            ++empty;
            continue;
        }
        const bool too_long = text.size() > kMaxEntryBytes;
        if (too_long) {
            text = text.substr(0, kMaxEntryBytes);
        } else if (text.size() == 13 && ThirteenDigits(text.data(), value)) {
            invalid += !CheckCitizenNumber(text);
            add(value | tag);
            continue;
        } else if (setting->restore && LostLeadingZero(text)) {
            ++restored;
            add(DigitsValue(text) | tag);
            continue;
        }
        texts.push_back({n, line, text_bytes.size(), text.size(), too_long});
        text_bytes.append(text);
        add(0);
    }
    lines = line;
    count = n;
    keys = sequence->Room(n);
    std::copy(out, out + n, keys);
}

// Where the blocks come from, in the caller's thread.
class BlockSource {
  public:
    virtual ~BlockSource() = default;
    // Sets `block` up for the next lines; false when the list has none left. Throws IoError.
    virtual bool Next(Block& block) = 0;
};

// A stream (a pipe, standard input) read in turn and cut into blocks of whole lines.
class StreamCutter final : public BlockSource {
  public:
    StreamCutter(ByteInput& input, std::size_t block_bytes)
        : input_(input), block_bytes_(block_bytes) {}

    bool Next(Block& block) override {
        if (ended_ && carry_.empty()) {
            return false;
        }
        block.in_range = false;
        block.last_over = false;
        block.first_over = std::exchange(first_over_, false);
        for (;;) {
            const std::size_t room = carry_.size() + block_bytes_;
            if (block.capacity < room) {
                // Room for a longer carry too, which comes with a line longer than a block.
                block.bytes.reset();
                block.capacity = std::max(room, block_bytes_ + 2 * kKept);
                block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
            }
            char* const bytes = block.bytes.get();
            std::size_t size = carry_.size();
            std::memcpy(bytes, carry_.data(), size);
            carry_.clear();
            while (!ended_ && size < room) {
                const std::size_t got = input_.Read(bytes + size, room - size);
                if (got == 0) {
                    ended_ = true;
                }
                size += got;
            }
            if (ended_) {
                block.size = size;
                block.end = input_.BytesTaken();
                return size > 0;
            }
            if (const std::size_t cut = CutAfterLastLineEnd(bytes, size); cut > 0) {
                carry_.assign(bytes + cut, size - cut);
                block.size = cut;
                block.end = input_.BytesTaken() - carry_.size();
                return true;
            }
            SkipLongLine(bytes, size);
            if (first_over_) {
                // The list is refused at that line: nothing after it is read.
                block.first_over = true;
                first_over_ = false;
                ended_ = true;
            }
        }
    }

  private:
    // `bytes` hold the start of one line and no line end, but perhaps a CR as the last byte:
    // keeps what the line's entry takes and what follows its end in carry_, and drops the
    // rest of it. A line longer than any list's is read no further: first_over_ says so.
    void SkipLongLine(char* bytes, std::size_t size) {
        if (bytes[size - 1] == '\r') {
            carry_.assign(bytes, std::min(size - 1, kKept));
            carry_ += '\r';
            first_over_ = size - 1 > kMaxLineBytes;
            return;
        }
        carry_.assign(bytes, std::min(size, kKept));
        std::uint64_t length = size;
        for (;;) {
            if (length > kMaxLineBytes) {
                first_over_ = true;
                return;
            }
            const std::size_t got = input_.Read(bytes, block_bytes_);
            if (got == 0) {
                ended_ = true;
                return;
            }
            const char* const line_end = FindLineEnd(bytes, bytes + got);
            const auto before = static_cast<std::size_t>(line_end - bytes);
            length += before;
            if (carry_.size() < kKept) {
                carry_.append(bytes, std::min(before, kKept - carry_.size()));
            }
            if (before < got) {
                first_over_ = length > kMaxLineBytes;
                carry_.append(line_end, got - before);
                return;
            }
        }
    }

    ByteInput& input_;
    std::size_t block_bytes_;
    std::string carry_;  // the bytes after the last block's end
    bool ended_ = false;
    bool first_over_ = false;  // the carry's first line is longer than any list's
};

// A regular file cut into ranges of whole lines, which the threads that key them read each on
// its own: the caller only looks for a line's start near each cut.
class FileRanges final : public BlockSource {
  public:
    FileRanges(const ByteInput& input, std::uint64_t begin, std::uint64_t size,
               std::size_t block_bytes)
        : input_(input), next_(begin), size_(size), block_bytes_(block_bytes) {}

    bool Next(Block& block) override {
        if (next_ >= size_) {
            return false;
        }
        block.in_range = true;
        block.first_over = false;
        block.begin = next_;
        const LineStart cut = LineStartFrom(next_ + block_bytes_);
        block.end = cut.at;
        block.last_end = cut.at - cut.end_bytes - block.begin;
        block.last_over = cut.over;
        // A list refused at a line is read no further.
        next_ = cut.over ? size_ : cut.at;
        return true;
    }

  private:
    // Bytes looked at a time for a line's start; more once it is a long way off.
    static constexpr std::size_t kLook = 4096;
    static constexpr std::size_t kLongLook = std::size_t{1} << 16;

    struct LineStart {
        std::uint64_t at;        // the line's start, or the file's end
        unsigned end_bytes = 0;  // of the line end before it
        bool over = false;       // the line before it is longer than any list's: not looked
                                 // for to its end, which `at` then is not
    };

    // The byte at `offset`, below size_; -1 when the file has been cut short meanwhile, and
    // ends there.
    int At(std::uint64_t offset, std::size_t look = kLook) {
        if (offset < window_at_ || offset >= window_at_ + window_size_) {
            window_.resize(look);
            window_at_ = offset;
            window_size_ = input_.ReadAt(offset, window_.data(), window_.size());
            if (window_size_ == 0) {
                size_ = offset;
                return -1;
            }
        }
        return static_cast<unsigned char>(window_[static_cast<std::size_t>(offset - window_at_)]);
    }

    // The first line's start at `offset` or after it, or the file's end. A line starts after
    // an LF, or after a CR that no LF follows. The line through offset - 1 began there or
    // before: once the look has gone past the most a line may hold, it is longer.
    LineStart LineStartFrom(std::uint64_t offset) {
        for (std::uint64_t at = offset - 1; at < size_; ++at) {
            if (at - (offset - 1) > kMaxLineBytes) {
                return {at, 0, true};
            }
            const int c = At(at, at - (offset - 1) < kLook ? kLook : kLongLook);
            if (c == '\n') {
                const bool pair = at > 0 && At(at - 1) == '\r';
                return {at + 1, pair ? 2U : 1U};
            }
            if (c == '\r') {
                if (at + 1 < size_ && At(at + 1) == '\n') {
                    return {at + 2, 2};
                }
                return {std::min(at + 1, size_), 1};
            }
        }
        return {size_, 0};
    }

    const ByteInput& input_;
    std::uint64_t next_;
    std::uint64_t size_;
    std::size_t block_bytes_;
    std::vector<char> window_;
    std::uint64_t window_at_ = 0;
    std::size_t window_size_ = 0;
};

// Reads a plain list through `input`: blocks keyed on every thread and taken in order by the
// caller, which keys the texts. Returns how far into the file the list ended.
std::uint64_t ReadPlainBlocks(ListReader& reader, ByteInput& input, EntryKeys& keys,
                              std::uint64_t tag, ListTally& tally, EntrySequence& sequence,
                              WorkerPool& pool) {
    const WorkShape shape = CurrentWorkShape();
    std::vector<Scratch> scratch(pool.Threads());
    const std::optional<std::uint64_t> size =
        reader.IsStandardInput() || shape.cut_in_caller ? std::nullopt : input.RegularSize();
    const bool ranges = size && input.BytesTaken() <= *size;
    std::size_t block_bytes = shape.block_bytes;
    if (ranges) {
        // Blocks a few for each thread at least, so that a shorter list on many processors
        // does not hold a block's room for every thread: the room is what a list of that
        // size may take besides its keys.
        constexpr std::size_t kLeast = std::size_t{1} << 16;
        const std::uint64_t share = *size / (4 * std::uint64_t{pool.Threads()});
        block_bytes = std::min<std::size_t>(
            block_bytes, static_cast<std::size_t>(std::max<std::uint64_t>(share, kLeast)));
    }
    // A block read by its thread holds whole lines but for a line longer than the block, of
    // which this is room for its start.
    const std::size_t most_read = block_bytes + 2 * kKept;
    const BlockSetting setting{tag, keys.RestoresLeadingZero(), &input, most_read, &scratch};
    std::unique_ptr<BlockSource> source;
    if (ranges) {
        // The bytes after the byte-order mark, if there is one.
        source = std::make_unique<FileRanges>(input, input.BytesTaken(), *size, block_bytes);
    } else {
        source = std::make_unique<StreamCutter>(input, block_bytes);
    }
    // Enough blocks under way that every thread has one while the caller cuts the next.
    std::vector<Block> blocks(pool.Threads() + 2);
    for (Block& block : blocks) {
        block.setting = &setting;
        block.sequence = &sequence;
    }
    std::uint64_t lines_before = 0;
    std::uint64_t empty = 0;
    std::uint64_t end = input.BytesTaken();
    std::size_t posted = 0;
    std::size_t taken = 0;
    bool more = true;
    try {
        for (;;) {
            while (more && posted - taken < blocks.size()) {
                Block& block = blocks[posted % blocks.size()];
                more = source->Next(block);
                if (more) {
                    pool.Post(block);
                    ++posted;
                }
            }
            if (taken == posted) {
                break;
            }
            Block& block = blocks[taken % blocks.size()];
            pool.Wait(block);
            ++taken;
            if (block.over_line != 0) {
                throw LineTooLong(reader.Name(), lines_before + block.over_line, kMaxLineBytes,
                                  false);
            }
            for (const PendingText& text : block.texts) {
                const RawEntry entry{
                    std::string_view(block.text_bytes).substr(text.offset, text.size),
                    lines_before + text.line, text.too_long};
                const KeyedEntry keyed = keys.Key(entry);
                block.keys[text.index] = keyed.key | tag;
                tally.invalid += !keyed.valid;
                tally.leading_zero_lost += keyed.leading_zero_lost;
                tally.restored += keyed.restored;
            }
            for (EntrySequence::Jump& jump : block.jumps) {
                jump.line += lines_before;
            }
            sequence.AddBlock(block.keys, block.count, lines_before + block.first_line,
                              lines_before + block.last_line, block.jumps);
            tally.entries += block.count;
            tally.invalid += block.invalid;
            tally.leading_zero_lost += block.restored;
            tally.restored += block.restored;
            empty += block.empty;
            lines_before += block.lines;
            end = block.end;
            reader.TellProgress(end);
        }
    } catch (...) {
        for (Block& block : blocks) {
            pool.Settle(block);
        }
        throw;
    }
    reader.CountEmpty(empty);
    return end;
}

}  // namespace

void ReadSequence(ListReader& reader, EntryKeys& keys, std::uint64_t tag, ListTally& tally,
                  EntrySequence& sequence, WorkerPool& pool) {
    NameTally(tally, reader);
    sequence.EndBlock();
    if (ByteInput* const input = reader.PlainBytes()) {
        std::uint64_t end = 0;
        try {
            end = ReadPlainBlocks(reader, *input, keys, tag, tally, sequence, pool);
        } catch (const IoError& error) {
            throw ListError(DescribeIoError(error));
        }
        reader.TellProgress(end);
    } else {
        RawEntry entry;
        while (reader.Next(entry)) {
            const KeyedEntry keyed = keys.Key(entry);
            sequence.Add(keyed.key | tag, entry.line);
            ++tally.entries;
            tally.invalid += !keyed.valid;
            tally.leading_zero_lost += keyed.leading_zero_lost;
            tally.restored += keyed.restored;
        }
    }
    tally.empty = reader.EmptyEntries();
    reader.Close();
}

}  // namespace kvor::lists
