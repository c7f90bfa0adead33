#include "lists/xlsx/internal/zip_archive.h"

#include <minizip/unzip.h>

#include <array>
#include <cstring>
#include <string_view>

#include "lists/xlsx/xlsx_error.h"
#include "platform/io/file_handle.h"

#if defined(_WIN32)
#include <minizip/iowin32.h>

#include "platform/io/unicode_text.h"
#endif

namespace kvor::xlsx::internal {

struct ZipArchive::Handle {
    unzFile zip = nullptr;
    bool part_open = false;
    std::uint64_t position = 0;  // kept when the part closes, so that its end counts as read
    ~Handle() {
        if (part_open) {
            unzCloseCurrentFile(zip);
        }
        if (zip != nullptr) {
            unzClose(zip);
        }
    }
};

namespace {

constexpr int kIgnoreCase = 2;  // minizip's case-insensitive comparison of names

// Why a file that minizip does not take is no workbook, from its first bytes.
std::string NotAWorkbook(const std::string& file_name) {
    // Opening it first gives the system's reason when it cannot be read at all (IoError).
    const FileHandle file = OpenSharedForReading(file_name);
    std::array<char, 4> start{};
    std::size_t got = 0;
    while (got < start.size()) {
        const std::size_t now = ReadSome(file, start.data() + got, start.size() - got, file_name);
        if (now == 0) {
            break;
        }
        got += now;
    }
    const std::string_view head(start.data(), got);
    if (head == std::string_view("PK\x03\x04", 4)) {
        return "the workbook is damaged: its end is missing (was the file cut short?)";
    }
    if (head == std::string_view("\xD0\xCF\x11\xE0", 4)) {
        return "not an Excel workbook of today's kind (.xlsx): an old .xls file or a workbook "
               "with a password; save it in Excel as .xlsx without a password";
    }
    return "not an Excel workbook";
}

}  // namespace

ZipArchive::ZipArchive(const std::string& file_name)
    : file_name_(file_name), zip_(std::make_unique<Handle>()) {
    // Fails early, with the system's reason, on a file that does not open or is a folder.
    { const FileHandle check = OpenSharedForReading(file_name); }
#if defined(_WIN32)
    // By the wide name, so that every name Windows allows opens (the ANSI one would not).
    zlib_filefunc64_def functions;
    fill_win32_filefunc64W(&functions);
    const std::u16string wide_name = Utf8ToUtf16(file_name);
    zip_->zip = unzOpen2_64(wide_name.c_str(), &functions);
#else
    zip_->zip = unzOpen64(file_name.c_str());
#endif
    if (zip_->zip == nullptr) {
        throw XlsxError(XlsxError::Action::kRead, file_name_, NotAWorkbook(file_name_));
    }
}

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

bool ZipArchive::Has(const std::string& part) {
    return unzLocateFile(zip_->zip, part.c_str(), kIgnoreCase) == UNZ_OK;
}

void ZipArchive::Open(const std::string& part) {
    if (zip_->part_open) {
        zip_->part_open = false;
        unzCloseCurrentFile(zip_->zip);
    }
    if (unzLocateFile(zip_->zip, part.c_str(), kIgnoreCase) != UNZ_OK) {
        Damaged("the part \"" + part + "\" is missing");
    }
    if (unzOpenCurrentFile(zip_->zip) != UNZ_OK) {
        Damaged("the part \"" + part + "\" cannot be unpacked");
    }
    zip_->part_open = true;
    open_part_ = part;
}

std::size_t ZipArchive::Read(char* bytes, std::size_t size) {
    if (!zip_->part_open) {
        return 0;
    }
    constexpr std::size_t kMostPerCall = std::size_t{1} << 30;
    const int got = unzReadCurrentFile(
        zip_->zip, bytes, static_cast<unsigned>(size < kMostPerCall ? size : kMostPerCall));
    if (got < 0) {
        Damaged("the part \"" + open_part_ + "\" cannot be unpacked");
    }
    zip_->position = unzGetCurrentFileZStreamPos64(zip_->zip);
    if (got == 0) {
        zip_->part_open = false;
        if (unzCloseCurrentFile(zip_->zip) != UNZ_OK) {
            Damaged("the part \"" + open_part_ + "\" fails its checksum");
        }
    }
    return static_cast<std::size_t>(got);
}

std::uint64_t ZipArchive::Position() const {
    return zip_->position;
}

void ZipArchive::Damaged(const std::string& what) const {
    throw XlsxError(XlsxError::Action::kRead, file_name_, "the workbook is damaged: " + what);
}

}  // namespace kvor::xlsx::internal
