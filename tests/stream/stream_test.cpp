// The stream front end's rules, seen through piped runs of a program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_texts.hpp"
#include "run_program.hpp"

namespace {

using testing_support::Converse;
using testing_support::Exchange;
using testing_support::RunOptions;
using testing_support::RunProgram;
using namespace testing_support::texts;

const std::string kTailprune = TAILPRUNE_PATH;
const std::string kAntri = ANTRI_PATH;
const std::string kMidsplice = MIDSPLICE_PATH;

const std::string kBanner = Lines(kEnterListBanner);

// What tailprune echoes for one typed entry line, with the prompt in front.
std::string EchoOfFirstEntry(const std::string& input) {
    auto run = RunProgram(kTailprune, input);
    if (!run.output.starts_with(kBanner)) return run.output;
    auto rest = run.output.substr(kBanner.size());
    return rest.substr(0, rest.find(kEntryPrompt, 1));
}

TEST(StreamFrontEnd, LineEndsAreLfCrOrCrLf) {
    for (const char* input : {"3\n9999\n\n", "3\r9999\r\r", "3\r\n9999\r\n\r\n"}) {
        auto run = RunProgram(kTailprune, input);
        EXPECT_NE(run.output.find(Entries({"3", "9999"}) + "\n"), std::string::npos) << input;
        EXPECT_NE(run.output.find(kCountLabel + "1\n"), std::string::npos) << input;
    }
    // A CR, then an LF on its own: two line ends, the second an empty line.
    auto run = RunProgram(kTailprune, "3\r\n\n9999\n\n\n");
    EXPECT_NE(run.output.find(Entries({"3", "\n9999"})), std::string::npos);
}

TEST(StreamFrontEnd, EchoFollowsTheLineEditing) {
    const struct {
        std::string input;
        std::string echo;
    } cases[] = {
        {"12\b3\n", kEntryPrompt + "12\b \b3\n"},
        {"\b\b7\n", kEntryPrompt + "7\n"},  // nothing stored: nothing to take back
        {"4\t\x1b\x1a\x01\x7f\b\n", kEntryPrompt + "4\x7f\b \b\n"},  // dropped keys, 127 stored
        {"\xe9\n", kEntryPrompt + "\xe9\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EchoOfFirstEntry(c.input + "9999\n\n"), c.echo) << c.input;
    }
}

TEST(StreamFrontEnd, ATypedLineWrapsAtTheEightiethColumn) {
    // The prompt takes 15 columns; 65 blanks reach column 80, the 5 stands at the next line's
    // start.
    auto echo = EchoOfFirstEntry(std::string(65, ' ') + "5\n9999\n\n");
    EXPECT_EQ(echo, kEntryPrompt + std::string(65, ' ') + "\n5\n");
}

TEST(StreamFrontEnd, InputEndingInsideALineCountsAsEnter) {
    auto run = RunProgram(kTailprune, "5\n9999");
    EXPECT_TRUE(run.output.ends_with(Entries({"9999"}) + "\n" + kListHeading + "\n" +
                                     "data -  1 :   5\n" + kCountLabel + "1\n\n" + kPause))
        << run.output;
    EXPECT_EQ(run.exitCode, 255);  // then the pause found no line to come
    EXPECT_EQ(run.errors, "");
}

TEST(StreamFrontEnd, InputEndingBetweenLinesEndsAtOnceWith255) {
    const struct {
        std::string input;
        std::string outputEnd;  // the prompt that was waiting, and the echo of what came
    } cases[] = {
        {"", kChoicePrompt},
        {"1\n", kEntryPrompt},
        {"1\n\n   \n", kEntryPrompt + "\n   \n"},
    };
    for (const auto& c : cases) {
        auto run = RunProgram(kAntri, c.input);
        EXPECT_EQ(run.exitCode, 255) << c.input;
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.output.ends_with(c.outputEnd)) << run.output;
    }
}

TEST(StreamFrontEnd, ControlCInTheInputEndsAt255WithNothingMore) {
    auto run = RunProgram(kAntri,
                          "1\n12\x03"
                          "5\n9999\n\n5\n");
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_TRUE(run.output.ends_with(kEntryPrompt + "12")) << run.output;
    EXPECT_EQ(run.errors, "");
}

TEST(StreamFrontEnd, SigintEndsAWaitingProgramAt255) {
    // The program waits at its first prompt on an open pipe until the signal comes.
    auto run = RunProgram(kAntri, "", {.signalAfterOutput = SIGINT, .closeInput = false});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_TRUE(run.output.ends_with(kChoicePrompt));
    EXPECT_EQ(run.errors, "");
}

TEST(StreamFrontEnd, AReaderThatGoesAwayEndsTheRunQuietlyAt255) {
    std::string input;
    for (int i = 0; i < 50000; ++i) input += "1\n2\n9999\n\n4\n\n";
    auto run = RunProgram(kAntri, input, {.keepOutput = 100});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_EQ(run.errors, "");
}

// The input of a tailprune run with `count` values: each value, 9999, then Enter at every pause.
std::string TailpruneInput(int count) {
    std::string input;
    for (int i = 1; i <= count; ++i) input += std::to_string(i) + "\n";
    input += "9999\n";
    for (int i = 0; i <= count; ++i) input += "\n";
    return input;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A scratch folder for one test, gone with it.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        char pattern[] = "/tmp/console-stream-XXXXXX";
        path = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Descriptors that a hostile caller hands over: each run still gets its whole transcript, or
// ends with one line that says which write failed and why.
TEST(StreamFrontEnd, HostileDescriptorsGetTheWholeTranscriptOrTheFailureSaid) {
    ScratchFolder scratch;
    const std::string file = scratch.path + "/transcript";
    const auto longInput = TailpruneInput(300);
    const auto longTranscript = RunProgram(kTailprune, longInput).output;
    ASSERT_GT(longTranscript.size(), 700000u);
    const auto shortInput = TailpruneInput(5);
    const auto shortTranscript = RunProgram(kTailprune, shortInput).output;
    const auto failing = RunProgram(kTailprune, "abc\n");
    const auto& report = failing.errors;
    ASSERT_TRUE(report.starts_with(ReportStart(106))) << report;
    // Room for all the output but the last byte, the line end that the report follows.
    const auto roomBeforeReport = failing.output.size() - 1;
    const std::string tooLarge = "tailprune: cannot write the output: File too large\n";
    const std::string full = "tailprune: cannot write the output: No space left on device\n";
    const std::chrono::seconds bound(30);

    const struct {
        const char* name;
        std::string input;
        RunOptions options;
        int exitCode;
        std::string output;  // all of it, or, written to a file, what the file holds
        std::string errors;
    } cases[] = {
        {"non-blocking output, slow reader",
         longInput,
         {.timeLimit = bound,
          .nonBlockingOutput = true,
          .readerPause = std::chrono::milliseconds(1)},
         0,
         longTranscript,
         ""},
        {"non-blocking input, slow writer",
         shortInput,
         {.timeLimit = bound, .nonBlockingInput = true, .inputLineByLine = true},
         0,
         shortTranscript,
         ""},
        {"a file-size limit",
         longInput,
         {.timeLimit = bound, .outputPath = file, .fileSizeLimit = 4096},
         255,
         longTranscript.substr(0, 4096),
         tooLarge},
        {"a file-size limit before a run-time error report",
         "abc\n",
         {.timeLimit = bound, .outputPath = file, .fileSizeLimit = roomBeforeReport},
         255,
         failing.output.substr(0, roomBeforeReport),
         tooLarge + report},
        {"a full device",
         longInput,
         {.timeLimit = bound, .outputPath = "/dev/full"},
         255,
         "",
         full},
    };
    for (const auto& c : cases) {
        auto run = RunProgram(kTailprune, c.input, c.options);
        EXPECT_FALSE(run.timedOut) << c.name;
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        auto output = c.options.outputPath == file ? FileText(file) : run.output;
        EXPECT_EQ(output.size(), c.output.size()) << c.name;
        EXPECT_TRUE(output == c.output) << c.name;
        EXPECT_EQ(run.errors, c.errors) << c.name;
    }
}

// A break while the output is blocked because nobody reads it ends the run at once.
TEST(StreamFrontEnd, SigintEndsARunWhoseOutputNobodyReads) {
    for (bool nonBlocking : {false, true}) {
        auto run = RunProgram(kTailprune, TailpruneInput(300),
                              {.timeLimit = std::chrono::seconds(20),
                               .nonBlockingOutput = nonBlocking,
                               .stopReadingAfter = 0,
                               .signalWhenBlocked = SIGINT});
        EXPECT_FALSE(run.timedOut) << nonBlocking;
        EXPECT_EQ(run.signal, 0) << nonBlocking;
        EXPECT_EQ(run.exitCode, 255) << nonBlocking;
        EXPECT_GE(run.endAfterSignal.count(), 0) << nonBlocking;
        EXPECT_LT(run.endAfterSignal.count(), 2000) << nonBlocking;
        EXPECT_EQ(run.errors, "") << nonBlocking;
    }
}

// A break at any moment of a run ends it, however narrow the moment: before each call in turn
// that may wait on a standard stream, the program gets SIGINT (break_before_call.cpp), on an
// input that stays open, with one line read and the next prompt waiting for its answer. A run
// takes milliseconds: its bound is one that only a run waiting for good reaches.
TEST(StreamFrontEnd, SigintJustBeforeAnyWaitEndsTheRun) {
    ScratchFolder scratch;
    const std::string mark = scratch.path + "/raised";
    int moments = 0;
    for (int call = 1; call < 100; ++call) {
        std::filesystem::remove(mark);
        auto run = RunProgram(
            kTailprune, "5\n",
            {.timeLimit = std::chrono::seconds(10),
             .closeInput = false,
             .environment = {"LD_PRELOAD=" BREAK_BEFORE_CALL_PATH,
                             "BREAK_BEFORE_CALL=" + std::to_string(call), "BREAK_MARK=" + mark,
                             // The sanitizers' runtime may come second.
                             "ASAN_OPTIONS=verify_asan_link_order=0"}});
        if (!std::filesystem::exists(mark)) {
            // The run has fewer calls than that: it waits at the second prompt for good.
            EXPECT_TRUE(run.timedOut) << call;
            EXPECT_TRUE(run.output.ends_with(Entries({"5"}) + kEntryPrompt)) << run.output;
            break;
        }
        ++moments;
        EXPECT_FALSE(run.timedOut) << "the break before call " << call << " was lost";
        EXPECT_EQ(run.exitCode, 255) << call;
        EXPECT_EQ(run.errors, "") << call;
    }
    EXPECT_GE(moments, 4);  // at least the looks, the read, the write and the second wait
}

TEST(StreamFrontEnd, ClearScreenIsAFormFeedAndEndLineOneLineFeed) {
    auto run = RunProgram(kAntri, "5\n");
    EXPECT_TRUE(run.output.starts_with("\f" + kAntriMenu[0] + "\n----"));
    EXPECT_EQ(run.output.find('\r'), std::string::npos);
}

// Every answer is typed only once its prompt has been read, on an input that stays open: a prompt
// that waited in a buffer while the program waited for its answer would stall the run.
TEST(StreamFrontEnd, EveryPromptReachesTheReaderBeforeTheProgramWaitsForItsAnswer) {
    const std::string& entry = kEntryPrompt;
    const std::string& pause = kPause;
    const std::string& menu = kChoicePrompt;
    const struct {
        std::string program;
        std::vector<Exchange> talk;
        std::string outputEnd;
    } cases[] = {
        {kTailprune,
         {{entry, "5\n"},
          {entry, "7\n"},
          {entry, "9999\n"},
          {pause, "\n"},
          {pause, "abc\n"},
          {pause, "\n"}},
         pause + "\n" + kEnd},
        {kAntri,
         {{menu, "1\n"},
          {entry, "4\n"},
          {entry, "9999\n"},
          {pause, "\n"},
          {menu, "4\n"},
          {pause, "\n"},
          {menu, "5\n"}},
         menu + "5\n" + kEnd},
        {kMidsplice,
         {{entry, "10\n"}, {entry, "9999\n"}, {kPositionPrompt, "1\n"}, {kValuePrompt, "25\n"}},
         "data -  2 :  25\n" + kCountLabel + "2\n"},
    };
    for (const auto& c : cases) {
        auto run = Converse(c.program, c.talk, std::chrono::seconds(20));
        EXPECT_FALSE(run.timedOut) << c.program << " stalled after: " << run.output;
        EXPECT_EQ(run.answered, c.talk.size()) << c.program;
        EXPECT_EQ(run.exitCode, 0) << c.program;
        EXPECT_TRUE(run.output.ends_with(c.outputEnd)) << run.output;
    }
}

}  // namespace
