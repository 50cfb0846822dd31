// The window title of a Windows process: the full path of its executable, in the console's
// characters.
#include <windows.h>

#include <string>

#include "platform.hpp"
#include "wide_text.hpp"

namespace console {

std::string ExecutableTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        auto length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut short: a long path, beyond MAX_PATH
    }
    auto title = BytesOfWide(path);
    if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
    return title;
}

}  // namespace console
