// The console operations, run in-process against a scripted front end and read off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <senarai/console.hpp>
#include "platform.hpp"
#include "presentation.hpp"
#include "program_texts.hpp"
#include "runtime_error_report.hpp"
#include "scripted_front_end.hpp"

namespace console::testing {
namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { StartScripted(script_); }

    void Type(std::string_view text) {
        for (Key key : Typed(text)) script_.waitKeys.push_back(key);
    }

    // Runs `operation` and hands back how the program ended.
    template <typename Operation>
    ConsoleEnded EndOf(Operation operation) {
        try {
            operation();
        } catch (const ConsoleEnded& ended) {
            return ended;
        }
        ADD_FAILURE() << "the program did not end";
        return {};
    }

    int CursorLine() const { return TheConsole().screen.line; }
    int CursorColumn() const { return TheConsole().screen.column; }

    Script script_;
};

TEST_F(ConsoleTest, ReadIntegerTakesTheFirstTokenAndDiscardsTheRestOfItsLine) {
    Type("  42  \n42 17\n5\n+7 x\n" + std::string(32, '0') + "5\n" + std::string(32, '0') +
         "42junk\n");
    EXPECT_EQ(ReadInteger(), 42);
    EXPECT_EQ(ReadInteger(), 42);
    EXPECT_EQ(ReadInteger(), 5);  // the 17 went with the rest of its line
    EXPECT_EQ(ReadInteger(), 7);
    EXPECT_EQ(ReadInteger(), 0);  // only the first 32 characters of a token count
    EXPECT_EQ(ReadInteger(), 0);
}

TEST_F(ConsoleTest, EmptyAndBlankLinesKeepTheReadWaitingOnTheLinesBelow) {
    WriteText("? ");
    Type("\n   \n7\n");
    EXPECT_EQ(ReadInteger(), 7);
    EXPECT_EQ(ScreenLine(0), "?");
    EXPECT_EQ(ScreenLine(1), "");
    EXPECT_EQ(ScreenLine(2), "7");
    EXPECT_EQ(CursorLine(), 3);
    EXPECT_EQ(CursorColumn(), 0);
}

TEST_F(ConsoleTest, TypedKeysAreEchoedBehindThePromptWithBackspaceAndDroppedKeys) {
    WriteText("Masukan data : ");
    Type("12\b\t3\n");
    EXPECT_EQ(ReadInteger(), 13);
    EXPECT_EQ(ScreenLine(0), "Masukan data : 13");
    EXPECT_EQ(CursorLine(), 1);
}

TEST_F(ConsoleTest, TheHundredAndTwentySeventhCharacterIsDroppedWithoutEcho) {
    Type(std::string(126, '0') + "5\n");
    EXPECT_EQ(ReadInteger(), 0);
    EXPECT_EQ(ScreenLine(0), std::string(80, '0'));
    EXPECT_EQ(ScreenLine(1), std::string(46, '0'));
    EXPECT_EQ(CursorLine(), 2);
}

TEST_F(ConsoleTest, KeysTypedWhileOutputRunsWaitInABufferOfSixtyFour) {
    script_.busyKeys = Typed(std::string(63, ' ') + "7" + "8\n");
    WriteText("? ");
    Type("\n");
    EXPECT_EQ(ReadInteger(), 7);  // the 8 and its Enter were the 65th and 66th keys
    EXPECT_EQ(script_.waits, 1);
}

// The report's lines: the report itself, then the call site's place and the cause.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ConsoleTest, ABadTokenEndsTheProgramWithTheReportOfItsCallSite) {
    Type("abc\nabc\n");
    unsigned line = __LINE__ + 1;
    auto first = EndOf([] { ReadInteger(); });
    auto again = EndOf([] { ReadInteger(); });
    EXPECT_EQ(first.kind, EndKind::report);
    EXPECT_EQ(first.exitCode, 106);
    EXPECT_EQ(TheConsole().exitCode, 106);
    auto lines = LinesOf(first.text);
    ASSERT_EQ(lines.size(), 3u) << first.text;
    const auto start = testing_support::texts::ReportStart(106);
    ASSERT_EQ(lines[0].size(), (start + "0000.").size());
    EXPECT_EQ(lines[0].substr(0, 26), start);
    EXPECT_EQ(lines[0].find_first_not_of("0123456789ABCDEF", 26), 30u);
    EXPECT_EQ(lines[0].back(), '.');
    EXPECT_EQ(lines[1], "Tempat: console_test.cpp:" + std::to_string(line));
    EXPECT_EQ(lines[2], "Sebab: yang diketik bukan bilangan bulat");
    EXPECT_NE(LinesOf(again.text)[0], lines[0]) << "two call sites gave one report";
}

// An operation of the library that calls another on the program's behalf names the program's
// call as the place, and keeps the position of its own call site.
TEST_F(ConsoleTest, AReportNamesTheProgramsCallBehindTheLibrarysOwn) {
    CallSite program{"/home/siswa/tugas/antrian.cpp", 31};
    CallSite inside{"dialogues.cpp", 29, &program};
    auto ended = EndOf([&] { StopWithError(kErrorHeapExhausted, inside); });
    auto lines = LinesOf(ended.text);
    ASSERT_EQ(lines.size(), 3u) << ended.text;
    EXPECT_EQ(lines[0], console::RuntimeErrorReport(203, {"dialogues.cpp", 29}).data());
    EXPECT_EQ(lines[1], "Tempat: antrian.cpp:31");
    EXPECT_EQ(lines[2], "Sebab: memori heap habis");
    auto given = EndOf([&] { StopWithError(204, program, "simpul dilepas dua kali"); });
    EXPECT_EQ(LinesOf(given.text).back(), "Sebab: simpul dilepas dua kali");
}

TEST_F(ConsoleTest, OneCallSiteGivesTheSameReportEveryTime) {
    auto readBadToken = [this] {
        StartScripted(script_);
        Type("1.5\n");
        return EndOf([] { ReadInteger(); }).text;
    };
    EXPECT_EQ(readBadToken(), readBadToken());
}

// A fault's report names the faulting code by the low 16 bits of its offset, or by its place in
// the program's code when that is known; a message before it stands on a line of its own, cut to
// its longest, with control characters shown as '?'; the place and the cause follow it.
TEST_F(ConsoleTest, AFaultEndsWithTheReportOfItsPlaceItsCauseAndItsMessageAbove) {
    const std::string noPlace = "\nTempat: tak diketahui; kompilasi dengan -g agar disebut";
    console::ReportPlace tambah;
    console::CopyCut(tambah.file, "antrian.cpp");
    tambah.line = 27;
    console::CopyCut(tambah.function, "Antrian::Tambah");
    const std::string longMessage(300, 'x');
    const struct {
        console::FaultReport report;
        std::string text;
    } cases[] = {
        {{200, 0x1a2b, "", {}, ""},
         "Runtime error 200 at 0001:1A2B." + noPlace + "\nSebab: pembagian dengan nol"},
        {{216, 0x2fffe, "", {}, ""},
         "Runtime error 216 at 0001:FFFE." + noPlace + "\nSebab: penunjuk null atau rusak dipakai"},
        {{216, 0x2fffe, "", tambah, "simpul yang sudah dilepas dipakai"},
         "Runtime error 216 at 0001:FFFE.\nTempat: antrian.cpp:27, fungsi Antrian::Tambah"
         "\nSebab: simpul yang sudah dilepas dipakai"},
        {{217, 0x40, "vector::_M_range_check", tambah,
          "pengecualian std::out_of_range tidak ditangkap"},
         "vector::_M_range_check\nRuntime error 217 at 0001:0040.\nTempat: antrian.cpp:27, fungsi "
         "Antrian::Tambah\nSebab: pengecualian std::out_of_range tidak ditangkap"},
        {{217, 0x40, "tab\there\nand\x7f", {}, ""},
         "tab?here?and?\nRuntime error 217 at 0001:0040." + noPlace +
             "\nSebab: pengecualian tidak ditangkap"},
        {{217, 0x40, longMessage, {}, ""},
         std::string(240, 'x') + "\nRuntime error 217 at 0001:0040." + noPlace +
             "\nSebab: pengecualian tidak ditangkap"},
    };
    for (const auto& c : cases) {
        StartScripted(script_);
        WriteText("sebelumnya");
        auto ended = EndOf([&c] { EndRunWithFault(c.report); });
        EXPECT_EQ(ended.kind, EndKind::report) << c.text;
        EXPECT_EQ(ended.exitCode, c.report.number) << c.text;
        EXPECT_EQ(ended.text, c.text);
        EXPECT_EQ(script_.told.back(), "sebelumnya@0,0") << "the output before the fault was told";
    }
}

TEST_F(ConsoleTest, PauseForEnterWritesItsPromptAndDropsOneWholeLine) {
    Type("abc\n9\n");
    PauseForEnter();
    EXPECT_EQ(ScreenLine(0), testing_support::texts::kPause + "abc");
    EXPECT_EQ(CursorLine(), 1);
    EXPECT_EQ(ReadInteger(), 9);
}

TEST_F(ConsoleTest, WriteIntegerRightAlignsInAMinimumWidthAndNeverCuts) {
    const struct {
        std::int64_t value;
        int width;
        std::string shown;
    } cases[] = {
        {5, 3, "  5"},
        {-12, 3, "-12"},
        {12345, 3, "12345"},
        {7, 2, " 7"},
        {-1, 0, "-1"},
        {0, 3, "  0"},
        {100, 2, "100"},
        {-32768, 0, "-32768"},
        {40000, 2, "40000"},
        {0, 0, "0"},
        {-7, 40, std::string(38, ' ') + "-7"},
    };
    for (const auto& c : cases) {
        StartScripted(script_);
        WriteText("[");
        WriteInteger(c.value, c.width);
        WriteText("]");
        EXPECT_EQ(ScreenLine(0), "[" + c.shown + "]") << c.value << " in width " << c.width;
    }
}

// A number formatted straight into the cells and one whose field reaches the margin, which goes
// through the whole rule, show alike: the field wraps as text would.
TEST_F(ConsoleTest, WriteIntegerReachingTheMarginWrapsAsTextWould) {
    const struct {
        int column;
        std::int64_t value;
        int width;
    } cases[] = {
        {76, 123, 3}, {77, 123, 3},       {78, -45, 0},
        {0, 7, 100},  {70, INT64_MIN, 0}, {60, INT64_MAX, 19},
    };
    for (const auto& c : cases) {
        StartScripted(script_);
        WriteText(std::string(static_cast<std::size_t>(c.column), '.'));
        WriteInteger(c.value, c.width);
        auto asNumber = ScreenLine(0) + "|" + ScreenLine(1) + "|" + std::to_string(CursorLine()) +
                        "," + std::to_string(CursorColumn());
        auto digits = std::to_string(c.value);
        auto field =
            std::string(
                static_cast<std::size_t>(std::max(0, c.width - static_cast<int>(digits.size()))),
                ' ') +
            digits;
        StartScripted(script_);
        WriteText(std::string(static_cast<std::size_t>(c.column), '.'));
        WriteText(field);
        EXPECT_EQ(asNumber, ScreenLine(0) + "|" + ScreenLine(1) + "|" +
                                std::to_string(CursorLine()) + "," + std::to_string(CursorColumn()))
            << c.value << " at " << c.column;
    }
}

TEST_F(ConsoleTest, ClearScreenShowsTheWindowAndStartsOutputAtTheTopLeft) {
    WriteText("abc");
    EndLine();
    script_.shown = false;
    StartScripted(script_);
    EXPECT_FALSE(script_.shown);
    ClearScreen();
    EXPECT_TRUE(script_.shown);
    WriteText("x");
    EXPECT_EQ(ScreenLine(0), "x");
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, StopProgramLeavesAnInactiveWindowWhenOneWasShown) {
    auto silent = EndOf([] { StopProgram(); });
    EXPECT_EQ(silent.kind, EndKind::atOnce);
    EXPECT_EQ(silent.exitCode, 0);

    WriteText("SELESAI");
    auto shown = EndOf([] { StopProgram(); });
    EXPECT_EQ(shown.kind, EndKind::inactive);
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.text, "(Inactive /usr/bin/test-console)");
}

TEST_F(ConsoleTest, ABreakKeyEndsLikeANormalEndButWithExitCode255) {
    WriteText("? ");
    script_.waitKeys = {{KeyKind::character, '4'}, {KeyKind::breakKey}};
    auto whileWaiting = EndOf([] { ReadInteger(); });
    EXPECT_EQ(whileWaiting.kind, EndKind::inactive);
    EXPECT_EQ(whileWaiting.exitCode, 255);

    StartScripted(script_);
    script_.busyKeys = {{KeyKind::breakKey}};
    auto whileWriting = EndOf([] { WriteText("x"); });
    EXPECT_EQ(whileWriting.kind, EndKind::inactive);
    EXPECT_EQ(whileWriting.exitCode, 255);
}

TEST_F(ConsoleTest, AClosedWindowEndsAtOnceWithExitCode255) {
    script_.busyKeys = {{KeyKind::closed}};
    auto ended = EndOf([] { EndLine(); });
    EXPECT_EQ(ended.kind, EndKind::atOnce);
    EXPECT_EQ(ended.exitCode, 255);
}

TEST_F(ConsoleTest, InputThatEndsInsideALineCountsAsEnterAndThenEndsTheRun) {
    Type("12");
    EXPECT_EQ(ReadInteger(), 12);
    EXPECT_EQ(CursorLine(), 1);
    auto ended = EndOf([] { ReadInteger(); });
    EXPECT_EQ(ended.kind, EndKind::atOnce);
    EXPECT_EQ(ended.exitCode, 255);
}

// For a front end that takes no keys while output runs, the console looks for them only every few
// operations, yet a break is noticed within those few, and always before a wait or an end.
TEST_F(ConsoleTest, WithNoKeysWhileOutputRunsABreakIsStillNoticedSoonAndBeforeAWaitOrAnEnd) {
    const std::function<void()> nextSteps[] = {
        [] { ReadInteger(); },
        [] { StopProgram(); },
        [] {
            for (int i = 1; i < kOperationsPerQuietPresent; ++i) EndLine();
        },
    };
    for (const auto& next : nextSteps) {
        script_ = {};
        script_.keysWhileOutputRuns = false;
        StartScripted(script_);
        WriteText("x");
        script_.busyKeys = {{KeyKind::breakKey}};
        Type("5\n");
        auto ended = EndOf(next);
        EXPECT_EQ(ended.kind, EndKind::inactive);
        EXPECT_EQ(ended.exitCode, 255);
        EXPECT_EQ(script_.waits, 0);
    }
}

// Output that goes on along a line is told as one piece once the line ends (or, where keys can come
// while output runs, once each operation ends); the echo of keys typed ahead is told before a
// backspace blanks a cell of it, and a piece on the last line is told where the screen moving up
// has put it.
TEST_F(ConsoleTest, OutputIsToldInPiecesThatFollowOneAnotherOnALine) {
    const struct {
        bool keysWhileOutputRuns;
        std::vector<std::string> lineAndEcho;
        std::vector<std::string> lastLine;
    } cases[] = {
        {true,
         {"data - @0,0", " 1@0,7", " : @0,9", "  5@0,12", "\n@0,0", "4@1,0", "~@0,0", "7\n@1,0"},
         {"ab@24,0", "cd@24,2", "\n@0,0"}},
        {false, {"data -  1 :   5\n@0,0", "4@1,0", "~@0,0", "7\n@1,0"}, {"abcd\n@23,0"}},
    };
    for (const auto& c : cases) {
        script_ = {};
        script_.keysWhileOutputRuns = c.keysWhileOutputRuns;
        StartScripted(script_);
        WriteText("data - ");
        WriteInteger(1, 2);
        WriteText(" : ");
        WriteInteger(5, 3);
        script_.busyKeys = Typed("4\b7\n");
        EndLine();
        EXPECT_EQ(ReadInteger(), 7);
        EXPECT_EQ(script_.waits, 0);
        EXPECT_EQ(script_.told, c.lineAndEcho) << c.keysWhileOutputRuns;

        while (CursorLine() < kScreenLines - 1) EndLine();
        script_.told.clear();
        WriteText("ab");
        WriteText("cd");
        EndLine();
        EXPECT_EQ(script_.told, c.lastLine) << c.keysWhileOutputRuns;
    }
}

// A front end that takes line ends as bytes gets each ended line there, its text and '\n', with
// no call, while they have room; a line that does not fit, and everything that is not a line
// end, is told as before.
TEST_F(ConsoleTest, LineEndsGoIntoTheFrontEndsLineBytesWhileTheyHaveRoom) {
    script_ = {};
    script_.keysWhileOutputRuns = false;
    script_.lineBytesCapacity = 24;
    auto frontEnd = std::make_unique<ScriptedFrontEnd>(script_);
    auto& shown = *frontEnd;
    StartConsoleWith(std::move(frontEnd), "/usr/bin/test-console");
    WriteText("data - ");
    WriteInteger(1, 2);
    WriteText(" : ");
    WriteInteger(-5, 3);
    EndLine();
    EndLine();
    EXPECT_EQ(shown.Appended(), "data -  1 :  -5\n\n");
    EXPECT_TRUE(script_.told.empty());

    WriteText("a\a");
    WriteText("longer line");
    EndLine();
    EXPECT_EQ(shown.Appended(), "data -  1 :  -5\n\n");
    EXPECT_EQ(script_.told, (std::vector<std::string>{"a@2,0", "!@0,0", "longer line\n@2,1"}));
    EXPECT_EQ(ScreenLine(2), "alonger line");

    // A line of 80 characters ends by itself, through the whole rule.
    script_.told.clear();
    WriteText(std::string(kScreenColumns, 'x'));
    EXPECT_EQ(script_.told,
              (std::vector<std::string>{std::string(kScreenColumns, 'x') + "\n@3,0"}));
    EXPECT_EQ(shown.Appended().size(), 17u);
}

}  // namespace
}  // namespace console::testing
