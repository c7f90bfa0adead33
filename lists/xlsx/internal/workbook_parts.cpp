#include "lists/xlsx/internal/workbook_parts.h"

#include <map>
#include <string_view>

#include "lists/xlsx/internal/xml_parser.h"
#include "lists/xlsx/internal/zip_archive.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::xlsx::internal {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The relationships of one part: each target by its id, and by its type (the last word of the
// type's URI, such as "worksheet").
class RelationshipsHandler : public XmlHandler {
  public:
    struct Target {
        std::string type;
        std::string part;
    };
    std::map<std::string, Target, std::less<>> by_id;
    std::string base;  // the folder of the part the targets are relative to

    void StartElement(std::string_view name, const char** attributes) override {
        if (name != "Relationship") {
            return;
        }
        const char* id = Attribute(attributes, "Id");
        const char* type = Attribute(attributes, "Type");
        const char* target = Attribute(attributes, "Target");
        const char* mode = Attribute(attributes, "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr ||
            (mode != nullptr && std::string_view(mode) == "External")) {
            return;
        }
        std::string_view type_word(type);
        type_word = type_word.substr(type_word.rfind('/') + 1);
        by_id[id] = Target{std::string(type_word), Resolve(target)};
    }
    void EndElement(std::string_view) override {}
    void Text(std::string_view) override {}

    const Target* OfType(std::string_view type) const {
        for (const auto& [id, target] : by_id) {
            if (target.type == type) {
                return &target;
            }
        }
        return nullptr;
    }

  private:
    // A target is relative to `base`, or to the archive's root when it starts with a slash.
    std::string Resolve(std::string_view target) const {
        std::string path = target.starts_with('/') ? std::string() : base;
        if (target.starts_with('/')) {
            target.remove_prefix(1);
        }
        while (!target.empty()) {
            const std::size_t slash = target.find('/');
            const std::string_view step = target.substr(0, slash);
            target =
                slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
            if (step == "..") {
                const std::size_t cut = path.rfind('/', path.empty() ? 0 : path.size() - 2);
                path.resize(cut == std::string::npos ? 0 : cut + 1);
            } else if (step != "." && !step.empty()) {
                path.append(step);
                if (!target.empty()) {
                    path.push_back('/');
                }
            }
        }
        return path;
    }
};

RelationshipsHandler ReadRelationships(ZipArchive& zip, const std::string& of_part) {
    const std::size_t slash = of_part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : of_part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? of_part : of_part.substr(slash + 1);
    RelationshipsHandler handler;
    handler.base = folder;
    const std::string part = folder + "_rels/" + name + ".rels";
    if (zip.Has(part)) {
        XmlParser(handler, zip, part).FeedAll();
    }
    return handler;
}

class WorkbookHandler : public XmlHandler {
  public:
    struct Sheet {
        std::string name;
        std::string id;
    };
    std::vector<Sheet> sheets;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name != "sheet") {
            return;
        }
        const char* sheet_name = Attribute(attributes, "name");
        const char* id = Attribute(attributes, "id");
        sheets.push_back(Sheet{sheet_name != nullptr ? sheet_name : "", id != nullptr ? id : ""});
    }
    void EndElement(std::string_view) override {}
    void Text(std::string_view) override {}
};

class SharedStringsHandler : public XmlHandler {
  public:
    std::vector<std::string> strings;

    void StartElement(std::string_view name, const char**) override {
        if (name == "si") {
            strings.emplace_back();
            in_item_ = true;
        } else if (name == "rPh") {
            ++in_phonetic_;
        } else if (name == "t") {
            in_text_ = true;
        }
    }
    void EndElement(std::string_view name) override {
        if (name == "si") {
            in_item_ = false;
        } else if (name == "rPh") {
            --in_phonetic_;
        } else if (name == "t") {
            in_text_ = false;
        }
    }
    void Text(std::string_view text) override {
        if (in_item_ && in_text_ && in_phonetic_ == 0) {
            strings.back().append(text);
        }
    }

  private:
    bool in_item_ = false;
    bool in_text_ = false;
    int in_phonetic_ = 0;
};

}  // namespace

WorkbookParts ReadWorkbookParts(ZipArchive& zip) {
    const RelationshipsHandler package = ReadRelationships(zip, "");
    std::string workbook_part;
    if (const auto* document = package.OfType("officeDocument")) {
        workbook_part = document->part;
    } else if (zip.Has("xl/workbook.xml")) {
        workbook_part = "xl/workbook.xml";
    }
    if (workbook_part.empty() || !zip.Has(workbook_part)) {
        throw XlsxError(XlsxError::Action::kRead, zip.FileName(),
                        "not an Excel workbook (a ZIP archive without a workbook in it)");
    }
    WorkbookHandler workbook;
    XmlParser(workbook, zip, workbook_part).FeedAll();
    const RelationshipsHandler relationships = ReadRelationships(zip, workbook_part);

    WorkbookParts parts;
    for (const auto& sheet : workbook.sheets) {
        const auto target = relationships.by_id.find(sheet.id);
        if (target == relationships.by_id.end()) {
            zip.Damaged("the sheet \"" + sheet.name + "\" is not in the archive");
        }
        parts.sheets.push_back(
            SheetPart{sheet.name, target->second.part, EndsWith(target->second.type, "worksheet")});
    }
    if (const auto* strings = relationships.OfType("sharedStrings")) {
        parts.shared_strings_part = strings->part;
    }
    return parts;
}

std::vector<std::string> ReadSharedStrings(ZipArchive& zip, const std::string& part) {
    SharedStringsHandler handler;
    XmlParser(handler, zip, part).FeedAll();
    return std::move(handler.strings);
}

}  // namespace kvor::xlsx::internal
