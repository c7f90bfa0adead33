#include "lists/xlsx/xlsx_error.h"

#include <utility>

namespace kvor::xlsx {
namespace {

std::string Message(XlsxError::Action action, const std::string& file_name,
                    const std::string& problem) {
    return std::string(action == XlsxError::Action::kRead ? "cannot read \"" : "cannot write \"") +
           file_name + "\": " + problem;
}

}  // namespace

XlsxError::XlsxError(Action action, std::string file_name, const std::string& problem)
    : std::runtime_error(Message(action, file_name, problem)),
      file_name_(std::move(file_name)),
      problem_(problem) {}

}  // namespace kvor::xlsx
