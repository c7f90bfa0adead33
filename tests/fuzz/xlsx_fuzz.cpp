// Feeds arbitrary bytes to the Excel reader in two ways:
//   data[0] even: the bytes are the workbook file itself (the ZIP container's damage);
//   data[0] odd:  the bytes after it are the first sheet's XML and, after a NUL, the shared
//                 strings' XML, packed into an otherwise sound workbook, uncompressed, so that
//                 mutations reach the XML handlers instead of failing the container's checks.
// Every row is read to the end; the reader may refuse the file only with XlsxError.
#include <minizip/zip.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/xlsx_error.h"

namespace {

constexpr std::string_view kPackageRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
    R"(relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
constexpr std::string_view kWorkbook =
    R"(<workbook xmlns:r="r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets>)"
    R"(</workbook>)";
constexpr std::string_view kWorkbookRelationships =
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="sheet.xml"/>)"
    R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="strings.xml"/></Relationships>)";

void AddPart(zipFile zip, const char* name, std::string_view content) {
    zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
}

const std::string& FileName() {
    static const std::string name = "/tmp/kvor-xlsx-fuzz-" + std::to_string(getpid()) + ".xlsx";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        FILE* file = std::fopen(FileName().c_str(), "wb");
        std::fwrite(rest.data(), 1, rest.size(), file);
        std::fclose(file);
    } else {
        const std::size_t split = rest.find('\0');
        zipFile zip = zipOpen(FileName().c_str(), APPEND_STATUS_CREATE);
        AddPart(zip, "_rels/.rels", kPackageRelationships);
        AddPart(zip, "xl/workbook.xml", kWorkbook);
        AddPart(zip, "xl/_rels/workbook.xml.rels", kWorkbookRelationships);
        AddPart(zip, "xl/sheet.xml", rest.substr(0, split));
        AddPart(zip, "xl/strings.xml",
                split == std::string_view::npos ? std::string_view() : rest.substr(split + 1));
        zipClose(zip, nullptr);
    }
    try {
        kvor::xlsx::SheetReader reader(FileName());
        std::vector<std::string> cells;
        while (reader.NextRow(cells)) {
        }
    } catch (const kvor::xlsx::XlsxError&) {
    }
    return 0;
}
