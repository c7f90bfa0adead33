// What a program asks of the desktop beyond its own windows: the system's message box, its
// file dialog, and opening a file or folder with the system's program for it. Texts and paths
// are UTF-8. The application (application.h) holds a replaceable function for each, so that
// tests answer in place of the user and the system.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvor::forms {

enum class MessageKind {
    kError,        // the error icon, one OK button
    kInformation,  // the information icon, one OK button
    kQuestion,     // the question icon, Yes and No buttons, No the default
};

struct MessageRequest {
    MessageKind kind = MessageKind::kError;
    std::string title;
    std::string message;
};

enum class MessageAnswer { kOk, kYes, kNo };

// One line of a file dialog's type list, which lets through the files whose names match one
// of `patterns` ("*.txt"). `name` is the type's name alone ("Liste"): the backend shows the
// patterns after it as its system writes them ("Liste (*.txt;*.csv;*.xlsx)").
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;  // the first one is chosen at first
    std::string folder;               // where the dialog opens; empty: where the system likes
};

using MessageBoxFunction = std::function<MessageAnswer(const MessageRequest&)>;
using FileDialogFunction = std::function<std::optional<std::string>(const FileDialogRequest&)>;
using SystemOpenerFunction = std::function<void(const std::string& path)>;

}  // namespace kvor::forms
