// A front end driven by a test: it hands out scripted keys and turns every end of the program into
// an exception that the test catches, so the console core can be run inside the test process.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console_state.hpp"
#include "front_end.hpp"
#include "run_start.hpp"

namespace console::testing {

enum class EndKind { inactive, report, atOnce };

struct ConsoleEnded {
    EndKind kind;
    int exitCode;
    std::string text;  // the inactive title, or the report
};

struct Script {
    std::deque<Key> waitKeys;  // keys that arrive while the console waits; then the input ends
    std::deque<Key> busyKeys;  // keys typed while output runs, handed out by polls
    int waits = 0;             // how often the console waited for a key
    bool shown = false;
    bool keysWhileOutputRuns = true;  // what the front end tells the console when a run starts
    // Each piece of output the front end was told of: its bytes, then '\n' for a new line, '~'
    // for an erased cell, '!' for a bell, then "@line,column" of the bytes.
    std::vector<std::string> told;
    // Line bytes offered to the core (LineEndsAsBytes) when their capacity is not 0: the lines
    // the core appended to them stand in `lineBytes`, each piece told stands in `told`.
    std::size_t lineBytesCapacity = 0;
    std::string lineBytes;
};

// A test's front end whose ends throw what ended the run, for the test to catch.
class ThrowingEndsFrontEnd : public FrontEnd {
  public:
    void EndInactive(std::string_view title, const Screen&, int exitCode) override {
        throw ConsoleEnded{EndKind::inactive, exitCode, std::string(title)};
    }
    void EndWithReport(std::string_view report, int exitCode) override {
        throw ConsoleEnded{EndKind::report, exitCode, std::string(report)};
    }
    void EndAtOnce(int exitCode) override { throw ConsoleEnded{EndKind::atOnce, exitCode, ""}; }
};

class ScriptedFrontEnd final : public ThrowingEndsFrontEnd {
  public:
    bool EndsTheProcess() const override { return false; }
    explicit ScriptedFrontEnd(Script& script) : script_(script) {}

    void ShowWindow(std::string_view) override { script_.shown = true; }
    bool KeysArriveWhileOutputRuns() const override { return script_.keysWhileOutputRuns; }
    LineBytes* LineEndsAsBytes() override {
        if (script_.lineBytesCapacity == 0) return nullptr;
        script_.lineBytes.assign(script_.lineBytesCapacity, '\0');
        lineBytes_ = {script_.lineBytes.data(), 0, script_.lineBytes.size()};
        return &lineBytes_;
    }
    // The line bytes the core has appended so far.
    std::string_view Appended() const { return {lineBytes_.bytes, lineBytes_.length}; }
    void Changed(const Screen&, const PutEffect& effect) override {
        std::string piece(effect.placed);
        if (effect.lineFeed != LineFeed::none) piece += '\n';
        if (effect.erased) piece += '~';
        if (effect.bell) piece += '!';
        piece += '@';
        piece += std::to_string(effect.placedLine);
        piece += ',';
        piece += std::to_string(effect.placedColumn);
        script_.told.push_back(piece);
    }
    void ScreenCleared(const Screen&) override {}
    void Present(const Screen&, Moment) override {}

    Key WaitKey() override {
        ++script_.waits;
        if (script_.waitKeys.empty()) return {KeyKind::endOfInput};
        Key key = script_.waitKeys.front();
        script_.waitKeys.pop_front();
        return key;
    }
    Key PollKey() override {
        if (script_.busyKeys.empty()) return {KeyKind::none};
        Key key = script_.busyKeys.front();
        script_.busyKeys.pop_front();
        return key;
    }

  private:
    Script& script_;
    LineBytes lineBytes_;
};

// Keys for typing `text`: a '\n' is Enter, a '\b' Backspace, a '\t' a dropped key.
inline std::deque<Key> Typed(std::string_view text) {
    std::deque<Key> keys;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            keys.push_back({KeyKind::enter});
        } else if (c == '\b') {
            keys.push_back({KeyKind::backspace});
        } else if (c == '\t') {
            keys.push_back({KeyKind::dropped});
        } else {
            keys.push_back({KeyKind::character, byte});
        }
    }
    return keys;
}

inline void StartScripted(Script& script) {
    StartConsoleWith(std::make_unique<ScriptedFrontEnd>(script), "/usr/bin/test-console");
}

// Screen line `line` of the console, trailing blanks left out.
inline std::string ScreenLine(int line) {
    const auto& cells = LineCells(TheConsole().screen, line);
    std::string text(cells.begin(), cells.end());
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace console::testing
