// A streaming XML parser (expat) that hands each element and each piece of text to a handler,
// with the names' namespace prefixes dropped: the parts of a workbook are told apart by their
// local names alone, which also reads the few workbooks written with other prefixes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kvor::xlsx::internal {

class ZipArchive;

// What the parser reports, in document order.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    // `attributes` holds name and value in turn (local names), ending in a null.
    virtual void StartElement(std::string_view name, const char** attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
};

// Returns the value of the attribute whose local name is `name`, or null.
const char* Attribute(const char** attributes, std::string_view name);

// Returns `name` without its namespace prefix ("r:id" gives "id").
std::string_view LocalName(std::string_view name);

// Parses one part of the archive, fed piece by piece: a failure is the workbook's damage.
class XmlParser {
  public:
    XmlParser(XmlHandler& handler, ZipArchive& zip, std::string part);
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;
    ~XmlParser();

    // Reads the next piece of the part into the parser, which calls the handler. Returns false
    // once the part has been read to its end. Throws XlsxError on XML that is not well formed.
    bool FeedNext();
    // Reads the whole part.
    void FeedAll() {
        while (FeedNext()) {
        }
    }

  private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
    ZipArchive& zip_;
    std::string part_;
    bool done_ = false;
};

}  // namespace kvor::xlsx::internal
