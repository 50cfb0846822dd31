// Makes keys of terminal input in a loop between ncurses and the decoder. Next hands out what the
// decoder has ready before it reads, and each input read goes into the decoder and round the loop
// again, so one input may give no key or several.
#define NCURSES_WIDECHAR 1

#include "key_reader.hpp"

#include <curses.h>
#include <langinfo.h>

#include <chrono>
#include <cstring>
#include <cwchar>

namespace console {

namespace {

// UTF-8, or each byte's character as the locale has it.
InputCharset CharsetOfTheLocale() {
    InputCharset charset;
    charset.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (charset.utf8) return charset;
    for (int byte = 0; byte < 256; ++byte) {
        // btowc gives WEOF for a byte that is no whole character by itself.
        wint_t character = std::btowc(byte);
        charset.ofByte[static_cast<std::size_t>(byte)] =
            character == WEOF ? InputCharset::kNone : static_cast<char32_t>(character);
    }
    return charset;
}

std::string MouseStart() {
    const char* start = tigetstr("kmous");
    // tigetstr answers null for an absent capability and -1 for a name that is no string
    // capability; both become an empty string.
    bool named = start != nullptr && start != reinterpret_cast<const char*>(-1);
    return named ? start : "";
}

long long NowMs() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// A byte as it came, or a key code of ncurses'; false when nothing came within `waitMs`.
bool Read(int waitMs, TerminalInput& input) {
    timeout(waitMs);
    int read = wgetch(stdscr);
    if (read == ERR) return false;
    // The codes of ncurses' keys lie above 0xFF, so 0x41 is taken as a byte and KEY_UP as a key
    // code.
    input = {read > 0xFF, static_cast<std::uint32_t>(read)};
    return true;
}

}  // namespace

KeyReader::KeyReader() : decoder_(CharsetOfTheLocale(), MouseStart()) {}

Arrival KeyReader::Next(int waitMs, TerminalInput& key) {
    for (;;) {
        Decoded decoded;
        if (decoder_.TakeReady(decoded)) {
            key = decoded.key;
            return decoded.arrival;
        }
        bool unfinished = decoder_.Unfinished();
        auto from = NowMs();
        TerminalInput input;
        // Within an unfinished sequence the decoder's wait replaces the caller's.
        if (Read(unfinished ? decoder_.WaitMs() : waitMs, input)) {
            decoder_.Take(input);
            continue;
        }
        // Told of the silence, the decoder may release what it held, so it is asked once more
        // before nothing is reported.
        decoder_.NothingCame(from, NowMs());
        if (!unfinished || !decoder_.TakeReady(decoded)) return Arrival::nothing;
        key = decoded.key;
        return decoded.arrival;
    }
}

}  // namespace console
