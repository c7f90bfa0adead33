#include "platform/forms/win32/file_dialog.h"

#include <vector>

#include <shobjidl.h>

#include "platform/forms/win32/com_pointer.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {
namespace {

// The dialog's class and interfaces, as shobjidl.h declares them; defined here under names of
// our own, since the uuid library that defines them defines oleacc's too, which clash with
// oleacc's own.
constexpr CLSID kFileOpenDialog{
    0xdc1c5a9c, 0xe88a, 0x4dde, {0xa5, 0xa1, 0x60, 0xf8, 0x2a, 0x20, 0xae, 0xf7}};
constexpr IID kIFileOpenDialog{
    0xd57c7288, 0xd4ad, 0x4768, {0xbe, 0x02, 0x9d, 0x96, 0x95, 0x32, 0xd9, 0x60}};
constexpr IID kIShellItem{
    0x43826d1e, 0xe718, 0x42ee, {0xbc, 0x55, 0xa1, 0xe2, 0x61, 0xc3, 0x7b, 0xfe}};

struct FileTypes {
    std::vector<std::wstring> names;     // "Liste (*.txt;*.csv)", as the type list shows them
    std::vector<std::wstring> patterns;  // "*.txt;*.csv"
    std::vector<COMDLG_FILTERSPEC> list;
};

FileTypes TypesOf(const std::vector<FileFilter>& filters) {
    FileTypes types;
    for (const FileFilter& filter : filters) {
        std::string joined;
        for (const std::string& pattern : filter.patterns) {
            joined += (joined.empty() ? "" : ";") + pattern;
        }
        types.names.push_back(Widen(filter.name + " (" + joined + ")"));
        types.patterns.push_back(Widen(joined));
    }
    // Pointing into the strings, which are in place by now.
    for (std::size_t index = 0; index < types.names.size(); ++index) {
        types.list.push_back({types.names[index].c_str(), types.patterns[index].c_str()});
    }
    return types;
}

void OpenIn(IFileOpenDialog& dialog, const std::string& folder) {
    IShellItem* item = nullptr;
    // A folder that is gone is no reason to fail: the dialog opens where the system likes.
    if (SUCCEEDED(SHCreateItemFromParsingName(Widen(folder).c_str(), nullptr, kIShellItem,
                                              reinterpret_cast<void**>(&item)))) {
        const ComPointer<IShellItem> owned(item);
        dialog.SetFolder(item);
    }
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(HWND owner, const FileDialogRequest& request) {
    IFileOpenDialog* made = nullptr;
    ThrowIfFailed(CoCreateInstance(kFileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, kIFileOpenDialog,
                                   reinterpret_cast<void**>(&made)),
                  "CoCreateInstance (FileOpenDialog)");
    const ComPointer<IFileOpenDialog> dialog(made);
    FILEOPENDIALOGOPTIONS options = 0;
    ThrowIfFailed(dialog->GetOptions(&options), "IFileOpenDialog::GetOptions");
    ThrowIfFailed(
        dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST),
        "IFileOpenDialog::SetOptions");
    if (!request.title.empty()) {
        ThrowIfFailed(dialog->SetTitle(Widen(request.title).c_str()), "IFileOpenDialog::SetTitle");
    }
    const FileTypes types = TypesOf(request.filters);
    if (!types.list.empty()) {
        ThrowIfFailed(dialog->SetFileTypes(static_cast<UINT>(types.list.size()), types.list.data()),
                      "IFileOpenDialog::SetFileTypes");
        ThrowIfFailed(dialog->SetFileTypeIndex(1), "IFileOpenDialog::SetFileTypeIndex");
    }
    if (!request.folder.empty()) {
        OpenIn(*dialog, request.folder);
    }
    const HRESULT shown = dialog->Show(owner);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return std::nullopt;
    }
    ThrowIfFailed(shown, "IFileOpenDialog::Show");
    IShellItem* chosen = nullptr;
    ThrowIfFailed(dialog->GetResult(&chosen), "IFileOpenDialog::GetResult");
    const ComPointer<IShellItem> result(chosen);
    wchar_t* path = nullptr;
    ThrowIfFailed(result->GetDisplayName(SIGDN_FILESYSPATH, &path), "IShellItem::GetDisplayName");
    std::string utf8 = Narrow(path);
    CoTaskMemFree(path);
    return utf8;
}

}  // namespace kvor::forms::win32
