// The page's player of a run's record: a record read from its file's lines (the page's own run,
// handed on by the web front end, or a file the user opens), and each step made again for the
// page to draw: its screen, its cursor, its words, its picture in the panel's room. The page calls
// these in a module of its own that runs no program (noInitialRun).
#include <emscripten.h>

#include <cstring>
#include <memory>
#include <string>

#include "charset.hpp"
#include "page_layout.hpp"
#include "page_picture.hpp"
#include "record_source.hpp"

namespace {

using console::PlayerStep;

struct Player {
    std::unique_ptr<console::RecordReading> reading;
    PlayerStep step{};
    std::string text;
    std::string picture;
    console::RecordText file;
};

Player& ThePlayer() {
    static auto& player = *new Player;
    return player;
}

}  // namespace

extern "C" {

// Forgets the record read so far; 1 once a fresh one is ready.
EMSCRIPTEN_KEEPALIVE int record_player_open() {
    auto& player = ThePlayer();
    player.reading = console::ReadRecordFile();
    for (unsigned byte = 0; byte < console::kGlyphCount; ++byte)
        player.step.view.glyphs[byte] = console::CodePointOfByte(static_cast<unsigned char>(byte));
    return player.reading != nullptr ? 1 : 0;
}

// Takes more of the file's lines; 1 when they could be read.
EMSCRIPTEN_KEEPALIVE int record_player_add(const char* lines, std::size_t length) {
    auto& player = ThePlayer();
    return player.reading != nullptr && player.reading->AddLines({lines, length}) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE unsigned record_player_steps() {
    auto& player = ThePlayer();
    return player.reading == nullptr ? 0 : static_cast<unsigned>(player.reading->Source().Steps());
}

EMSCRIPTEN_KEEPALIVE unsigned record_player_kind(unsigned step) {
    auto& source = ThePlayer().reading->Source();
    return static_cast<unsigned>(source.KindOf(step));
}

// Step `step` made again, its picture in the room of `boxes` boxes (none when 0).
EMSCRIPTEN_KEEPALIVE const PlayerStep* record_player_step(unsigned step, unsigned boxes) {
    auto& player = ThePlayer();
    auto& source = player.reading->Source();
    const auto& screen = source.ScreenAt(step);
    for (int line = 0; line < console::kScreenLines; ++line) {
        std::memcpy(player.step.view.lines[line], console::LineCells(screen, line).data(),
                    console::kScreenColumns);
    }
    player.step.line = static_cast<std::uint32_t>(screen.line);
    player.step.column = static_cast<std::uint32_t>(screen.column);
    player.step.kind = static_cast<std::uint32_t>(source.KindOf(step));
    player.text = source.DescriptionOf(step);
    player.step.text = player.text.data();
    player.step.textLength = static_cast<std::uint32_t>(player.text.size());
    player.picture.clear();
    if (boxes > 0 && source.HasPictures())
        player.picture = console::PageTextOfPicture(source.PictureAt(step, boxes));
    player.step.picture = player.picture.data();
    player.step.pictureLength = static_cast<std::uint32_t>(player.picture.size());
    return &player.step;
}

// The record as a file's lines, or as an asciicast when `asciicast`; its length in
// record_player_file_length.
EMSCRIPTEN_KEEPALIVE const char* record_player_file(int asciicast) {
    auto& player = ThePlayer();
    player.file.Release();
    if (player.reading != nullptr) {
        bool written = asciicast != 0 ? player.reading->WriteAsciicast(player.file)
                                      : player.reading->Source().WriteLines(0, player.file);
        if (!written) player.file.Clear();
    }
    return player.file.data();
}

EMSCRIPTEN_KEEPALIVE unsigned record_player_file_length() {
    return static_cast<unsigned>(ThePlayer().file.size());
}

}  // extern "C"
