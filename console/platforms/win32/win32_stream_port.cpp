#include "win32_stream_port.hpp"

#include <windows.h>

#include <string>

#include "control_events.hpp"
#include "input_reader.hpp"
#include "wide_text.hpp"

namespace console {

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Bytes waiting in a pipe. A pipe that cannot be looked into (its writer closed it, or it is
// not a pipe of Windows' own) counts as empty: what was written is then shown before the read.
bool PipeHasInput(HANDLE pipe) {
    DWORD available = 0;
    return PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0;
}

WriteOutcome WriteBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) {
            auto error = GetLastError();
            bool gone = error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
                        error == ERROR_PIPE_NOT_CONNECTED;
            return {gone ? Written::readerGone : Written::failed, static_cast<int>(error)};
        }
        bytes.remove_prefix(count);
    }
    return {};
}

// A console shows text, not bytes of its code page: the console's characters go as UTF-16, and
// the line ends, the form feed and the bell as they are.
WriteOutcome WriteText(HANDLE console, std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        text.push_back(byte < 32 ? static_cast<wchar_t>(byte) : WideOfBytes({&c, 1}).front());
    }
    DWORD count = 0;
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &count, nullptr))
        return {Written::failed, static_cast<int>(GetLastError())};
    return {};
}

std::string ExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    auto length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    auto name = path.substr(path.find_last_of(L"\\/") + 1);
    if (auto dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
    return BytesOfWide(name);
}

class Win32StreamPort final : public StreamPort {
  public:
    Win32StreamPort()
        : output_(GetStdHandle(STD_OUTPUT_HANDLE)),
          error_(GetStdHandle(STD_ERROR_HANDLE)),
          outputIsConsole_(IsConsole(output_)),
          errorIsConsole_(IsConsole(error_)) {
        reader_.input = GetStdHandle(STD_INPUT_HANDLE);
        reader_.console = IsConsole(reader_.input);
        inputKind_ = GetFileType(reader_.input);
        TakeOverControlEvents(ControlBound::breakEnds);
    }

    bool BreakCame() const override { return console::BreakCame(); }

    // Only a file is always ready. A console's line is ready once Enter is pressed, which cannot
    // be seen from here, and a device may wait: both count as not ready, so that what was
    // written shows before the read.
    bool InputReady() override {
        if (inputKind_ == FILE_TYPE_DISK) return true;
        return inputKind_ == FILE_TYPE_PIPE && PipeHasInput(reader_.input);
    }

    std::optional<std::size_t> Read(std::span<char> into) override {
        return ReadPiece(reader_, into, ControlEventHappened());
    }

    WriteOutcome Write(Stream stream, std::string_view bytes) override {
        bool toOutput = stream == Stream::output;
        HANDLE handle = toOutput ? output_ : error_;
        if (bytes.empty()) return {};
        return (toOutput ? outputIsConsole_ : errorIsConsole_) ? WriteText(handle, bytes)
                                                               : WriteBytes(handle, bytes);
    }

    std::string ProgramName() const override { return ExecutableName(); }

    std::string ErrorText(int error) const override {
        wchar_t* text = nullptr;
        auto length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, static_cast<DWORD>(error), 0,
                                     reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring message(text != nullptr ? text : L"", length);
        LocalFree(text);
        while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                    message.back() == L' ' || message.back() == L'.'))
            message.pop_back();
        return message.empty() ? "error " + std::to_string(error) : BytesOfWide(message);
    }

    // A console's line mode takes Backspace back itself.
    std::optional<unsigned char> EraseByte() const override { return std::nullopt; }

  private:
    HANDLE output_;
    HANDLE error_;
    bool outputIsConsole_;
    bool errorIsConsole_;
    DWORD inputKind_ = FILE_TYPE_UNKNOWN;
    InputReader reader_;
};

}  // namespace

std::unique_ptr<StreamPort> MakeWin32StreamPort() {
    return std::make_unique<Win32StreamPort>();
}

}  // namespace console
