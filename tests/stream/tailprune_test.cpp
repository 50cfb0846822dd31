// tailprune run end to end through pipes.
#include <gtest/gtest.h>

#include <string>

#include "program_texts.hpp"
#include "run_program.hpp"

namespace {

using testing_support::RunProgram;
using namespace testing_support::texts;

const std::string kTailprune = TAILPRUNE_PATH;

// A report of PrintList as a pipe gets it: the heading, the listed lines, the count.
std::string Report(const std::string& listLines, int count) {
    return kListHeading + "\n" + listLines + kCountLabel + std::to_string(count) + "\n";
}

// One removal step: its number, the message, the report of what is left, the pause.
std::string RemovalStep(int step, const std::string& listLines, int left) {
    return kRemovalStep + std::to_string(step) + "\n" + kRemovingTail + "\n\n" +
           Report(listLines, left) + "\n" + kPause + "\n";
}

TEST(Tailprune, TheWorkedExampleByteForByte) {
    auto run = RunProgram(kTailprune, "5\n7\n9999\n\n\n\n");
    EXPECT_EQ(run.output, Lines(kEnterListBanner) + Entries({"5", "7", "9999"}) + "\n" +
                              Report("data -  1 :   5\ndata -  2 :   7\n", 2) + "\n" + kPause +
                              "\n\n" + RemovalStep(1, "data -  1 :   5\n", 1) + "\n" +
                              RemovalStep(2, kEmptyList + "\n", 0) + kEnd);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Tailprune, AListEmptyFromTheStartPausesOnceAndEnds) {
    auto run = RunProgram(kTailprune, "9999\n\n");
    EXPECT_TRUE(run.output.ends_with(Entries({"9999"}) + "\n" + Report(kEmptyList + "\n", 0) +
                                     "\n" + kPause + "\n" + kEnd))
        << run.output;
    EXPECT_EQ(run.output.find(kRemovalStep), std::string::npos);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Tailprune, EachNodeIsOneRemovalStepFromTheTailAndEveryStepPauses) {
    // Equal values leave one at a time; 75535 ends the input as 9999 does.
    auto run = RunProgram(kTailprune, "4\n4\n-3\n75535\n" + std::string(4, '\n'));
    EXPECT_EQ(run.exitCode, 0);
    for (const auto& step :
         {RemovalStep(1, "data -  1 :   4\ndata -  2 :   4\n", 2),
          RemovalStep(2, "data -  1 :   4\n", 1), RemovalStep(3, kEmptyList + "\n", 0)}) {
        EXPECT_NE(run.output.find(step), std::string::npos) << step;
    }
    EXPECT_EQ(run.output.find(kRemovalStep + "4"), std::string::npos);
    std::size_t pauses = 0;
    for (auto at = run.output.find(kPause); at != std::string::npos;
         at = run.output.find(kPause, at + 1)) {
        ++pauses;
    }
    EXPECT_EQ(pauses, 4u);
}

TEST(Tailprune, ABadTokenEndsWithError106) {
    auto run = RunProgram(kTailprune, "5\n+\n");
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_TRUE(run.output.ends_with(kEntryPrompt + "+\n"));
    EXPECT_TRUE(run.errors.starts_with(ReportStart(106)));
}

// Lengths and step numbers past 32767 are shown as they are, never wrapped to negative numbers.
TEST(Tailprune, LongListsCountPastSixteenBits) {
    constexpr int kNodes = 32770;
    std::string input;
    for (int i = 0; i < kNodes; ++i) input += "1\n";
    input += "9999\n\n\n\n";  // the first pause and the first two removal steps, then input ends
    auto run = RunProgram(kTailprune, input, {.timeLimit = std::chrono::seconds(60)});
    EXPECT_EQ(run.exitCode, 255);  // the input ended at the third removal step's pause
    EXPECT_NE(run.output.find("data - 32770 :   1\n" + kCountLabel + "32770\n"), std::string::npos);
    EXPECT_NE(run.output.find(kRemovalStep + "2\n"), std::string::npos);
    EXPECT_NE(run.output.find(kCountLabel + "32768\n"), std::string::npos);
    EXPECT_EQ(run.output.find("-32"), std::string::npos);
}

}  // namespace
