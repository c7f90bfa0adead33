#include "lists/xlsx/internal/xml_parser.h"

#include <expat.h>

#include <new>
#include <utility>

#include "lists/xlsx/internal/zip_archive.h"

namespace kvor::xlsx::internal {
namespace {

// How much of a part goes to the parser at a time: the memory a sheet takes, whatever its size.
constexpr int kPieceSize = 64 * 1024;

// What each callback gets: the handler, and the parser to stop.
struct Context {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
};

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes) {
    static_cast<Context*>(user)->handler->StartElement(LocalName(name), attributes);
}

void XMLCALL OnEnd(void* user, const XML_Char* name) {
    static_cast<Context*>(user)->handler->EndElement(LocalName(name));
}

void XMLCALL OnText(void* user, const XML_Char* text, int length) {
    static_cast<Context*>(user)->handler->Text(
        std::string_view(text, static_cast<std::size_t>(length)));
}

// A workbook's parts declare no document types; refusing them leaves no room for entities
// that expand into more than the file holds.
void XMLCALL OnDoctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    XML_StopParser(static_cast<Context*>(user)->parser, XML_FALSE);
}

}  // namespace

struct XmlParser::Parser {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    Context context;
    ~Parser() {
        if (parser != nullptr) {
            XML_ParserFree(parser);
        }
    }
};

std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const char* Attribute(const char** attributes, std::string_view name) {
    for (; attributes[0] != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == name) {
            return attributes[1];
        }
    }
    return nullptr;
}

XmlParser::XmlParser(XmlHandler& handler, ZipArchive& zip, std::string part)
    : parser_(std::make_unique<Parser>()), zip_(zip), part_(std::move(part)) {
    if (parser_->parser == nullptr) {
        throw std::bad_alloc();
    }
    parser_->context = Context{parser_->parser, &handler};
    XML_SetUserData(parser_->parser, &parser_->context);
    XML_SetElementHandler(parser_->parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_->parser, OnText);
    XML_SetStartDoctypeDeclHandler(parser_->parser, OnDoctype);
    zip_.Open(part_);
}

XmlParser::~XmlParser() = default;

bool XmlParser::FeedNext() {
    if (done_) {
        return false;
    }
    void* buffer = XML_GetBuffer(parser_->parser, kPieceSize);
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t got = zip_.Read(static_cast<char*>(buffer), kPieceSize);
    done_ = got == 0;
    if (XML_ParseBuffer(parser_->parser, static_cast<int>(got), done_ ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
        const XML_Error error = XML_GetErrorCode(parser_->parser);
        const std::string reason =
            error == XML_ERROR_ABORTED ? "a document type declaration" : XML_ErrorString(error);
        zip_.Damaged("the part \"" + part_ + "\" is not well-formed XML at line " +
                     std::to_string(XML_GetCurrentLineNumber(parser_->parser)) + " (" + reason +
                     ")");
    }
    return !done_;
}

}  // namespace kvor::xlsx::internal
