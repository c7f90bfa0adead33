// The ZIP container of a workbook, read one part at a time (minizip).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kvor::xlsx::internal {

// An open ZIP archive. Every failure throws XlsxError naming `file_name`; a file that does not
// open throws IoError, as every other input of the programs does.
class ZipArchive {
  public:
    explicit ZipArchive(const std::string& file_name);
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // Whether the archive holds `part` (names compared without regard to case, as the parts of
    // a workbook are).
    bool Has(const std::string& part);

    // Opens `part` for Read, closing the part that was open. Throws when it is missing.
    void Open(const std::string& part);
    // Reads at most `size` bytes of the open part into `bytes`; 0 only at its end, after which
    // its checksum has been verified.
    std::size_t Read(char* bytes, std::size_t size);
    // How far into the archive's file the last part read has been read (its packed bytes), for
    // progress.
    std::uint64_t Position() const;

    // Says, in XlsxError, that the workbook is damaged and what is wrong.
    [[noreturn]] void Damaged(const std::string& what) const;
    const std::string& FileName() const noexcept { return file_name_; }

  private:
    struct Handle;
    std::string file_name_;
    std::unique_ptr<Handle> zip_;
    std::string open_part_;
};

}  // namespace kvor::xlsx::internal
