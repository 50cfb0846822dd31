// What the installer's tests ask of Windows itself, under wine:
//   windows_probe version FILE...   each file's ProductName and FileVersion, from its version
//                                   resource, on a line of its own: "FILE|ProductName|FileVersion"
//   windows_probe page TITLE SHOWING [--choose ITEM] [--press BUTTON]
//                                   waits up to 90 s for a window whose title holds TITLE with a
//                                   control whose text holds SHOWING (a wizard keeps its title from
//                                   page to page), writes its title and the texts of its controls
//                                   (a combo box's items after it), chooses ITEM in its combo box
//                                   and presses the button whose text, less its '&', is BUTTON
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// How long a page may take to come: a wizard's next page comes within a second, but a machine
// that is busy, and a desktop that wine is still setting up, can take far longer.
constexpr ULONGLONG kPageWaitMs = 90'000;

// A control's text as it shows it, asked of the control itself: for another process's window,
// GetWindowText gives only the text it was made with, not what a rich edit control was filled with.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring WithoutAccelerator(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

std::wstring VersionValue(const std::vector<char>& info, const wchar_t* name) {
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &size) ||
        size < sizeof(Translation))
        return L"";
    wchar_t path[128];
    std::swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language,
                  translations->codePage, name);
    wchar_t* value = nullptr;
    if (!VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&value), &size)) return L"";
    return value;
}

int Version(int count, wchar_t** files) {
    for (int at = 0; at < count; ++at) {
        DWORD handle = 0;
        auto size = GetFileVersionInfoSizeW(files[at], &handle);
        std::vector<char> info(size);
        std::wstring product, version;
        if (size > 0 && GetFileVersionInfoW(files[at], 0, size, info.data())) {
            product = VersionValue(info, L"ProductName");
            version = VersionValue(info, L"FileVersion");
        }
        std::wprintf(L"%ls|%ls|%ls\n", files[at], product.c_str(), version.c_str());
    }
    return 0;
}

struct Search {
    const wchar_t* title;
    HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    // A title is read without a message, which a busy window would keep waiting.
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || !std::wcsstr(title, search->title)) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK WriteTitle(HWND window, LPARAM) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window)) std::fwprintf(stderr, L"  '%ls'\n", title);
    return TRUE;
}

struct Controls {
    std::vector<HWND> all;
};

BOOL CALLBACK Collect(HWND window, LPARAM data) {
    if (IsWindowVisible(window)) reinterpret_cast<Controls*>(data)->all.push_back(window);
    return TRUE;
}

bool IsCombo(HWND window) {
    wchar_t kind[32] = {};
    GetClassNameW(window, kind, 32);
    return std::wcscmp(kind, L"ComboBox") == 0;
}

void WriteControl(HWND control) {
    std::wprintf(L"%ls\n", TextOf(control).c_str());
    if (!IsCombo(control)) return;
    auto items = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < items; ++item) {
        wchar_t text[256] = {};
        SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(text));
        std::wprintf(L"  %ls\n", text);
    }
}

bool Shows(const Controls& controls, const wchar_t* text) {
    for (HWND control : controls.all)
        if (std::wcsstr(TextOf(control).c_str(), text)) return true;
    return false;
}

int Page(int count, wchar_t** arguments) {
    Search search{arguments[0]};
    Controls controls;
    auto deadline = GetTickCount64() + kPageWaitMs;
    while (GetTickCount64() < deadline) {
        search.found = nullptr;
        EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
        controls.all.clear();
        if (search.found)
            EnumChildWindows(search.found, Collect, reinterpret_cast<LPARAM>(&controls));
        if (search.found && Shows(controls, arguments[1])) break;
        search.found = nullptr;
        Sleep(100);
    }
    if (!search.found) {
        std::fwprintf(stderr, L"no window titled '%ls' showing '%ls' within 90 s; the windows:\n",
                      arguments[0], arguments[1]);
        EnumWindows(WriteTitle, 0);
        return 1;
    }
    std::wprintf(L"%ls\n", TextOf(search.found).c_str());
    for (HWND control : controls.all) WriteControl(control);
    for (int at = 2; at + 1 < count; at += 2) {
        std::wstring option = arguments[at], value = arguments[at + 1];
        bool done = false;
        for (HWND control : controls.all) {
            if (option == L"--choose" && IsCombo(control)) {
                done = SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(value.c_str())) != CB_ERR;
            } else if (option == L"--press" && WithoutAccelerator(TextOf(control)) == value) {
                auto id = static_cast<WPARAM>(GetDlgCtrlID(control));
                PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(control));
                done = true;
            }
            if (done) break;
        }
        if (!done) {
            std::fwprintf(stderr, L"cannot %ls '%ls'\n", option.c_str(), value.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    if (count >= 2 && std::wcscmp(arguments[1], L"version") == 0)
        return Version(count - 2, arguments + 2);
    if (count >= 3 && std::wcscmp(arguments[1], L"page") == 0)
        return Page(count - 2, arguments + 2);
    std::fwprintf(stderr,
                  L"usage: windows_probe version FILE... | page TITLE SHOWING [--choose ITEM] "
                  L"[--press BUTTON]\n");
    return 2;
}
