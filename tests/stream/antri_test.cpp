// antri run end to end through pipes.
#include <gtest/gtest.h>

#include <string>

#include "program_texts.hpp"
#include "run_program.hpp"

namespace {

using testing_support::RunProgram;
using namespace testing_support::texts;

const std::string kAntri = ANTRI_PATH;

// A cleared window with the menu, the typed answer behind its prompt, and the echoed Enter.
std::string Menu(const std::string& typed) {
    return "\f" + Lines(kAntriMenu) + kChoicePrompt + typed + "\n";
}

const std::string kNotice = kNotDone + "\n";

// listLines has to bring its own line ends, since the pause text follows it directly.
std::string ShowChoice(const std::string& listLines) {
    return "\f" + kShowHeading + "\n" + kNotice + "\n" + kListHeading + "\n" + listLines + kPause;
}

std::string BuildChoice(const std::string& entries) {
    return "\f" + kBuildHeading + "\n" + kNotice + Lines(kEnterListBanner) + entries + "\n" +
           kPause;
}

TEST(Antri, TheWorkedExampleByteForByte) {
    // The empty line after each list or build answers the pause, and its echo is the "\n" between
    // the expected pieces. Choice 5 has no pause, so the input stops there.
    auto run = RunProgram(kAntri, "4\n\n1\n10\n20\n9999\n\n4\n\n5\n");
    std::string expected = Menu("4") + ShowChoice(kEmptyList + "\n") + "\n" + Menu("1") +
                           BuildChoice(Entries({"10", "20", "9999"})) + "\n" + Menu("4") +
                           ShowChoice("data -  1 :  10\ndata -  2 :  20\n") + "\n" + Menu("5") +
                           kEnd;
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Antri, ARebuildShowsOnlyTheNewValuesAndTheSentinelFirstEmptiesTheList) {
    // The first build holds 2 and 3, the second -7 and 40000, which is stored as 40000 - 65536 =
    // -25536, and the third only the sentinel.
    auto run =
        RunProgram(kAntri, "1\n1\n2\n3\n9999\n\n1\n-7\n40000\n9999\n\n4\n\n1\n9999\n\n4\n\n5\n");
    std::string secondList = "data -  1 :  -7\ndata -  2 : -25536\n";
    // The heading stands directly before the list and the pause directly after it, so a value left
    // over from the first build would break the match.
    EXPECT_NE(run.output.find(ShowChoice(secondList) + "\n" + Menu("1")), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(ShowChoice(kEmptyList + "\n") + "\n" + Menu("5")), std::string::npos);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Antri, ChoicesTwoAndThreeWriteTheirNoticeBelowThePromptAndChangeNothing) {
    // The abc answers the pause after choice 2: any line will do there, and it is echoed without
    // being read as a number. The final choice 4 shows the list still holding 8.
    auto run = RunProgram(kAntri, "1\n8\n9999\n\n2\nabc\n3\n\n4\n\n5\n");
    // Choices 2 and 3 have no "\f" before their headings, unlike 1 and 4, because their text goes
    // below the menu.
    std::string expected = Menu("1") + BuildChoice(Entries({"8", "9999"})) + "\n" + Menu("2") +
                           kAddHeading + "\n" + kNotice + "\n" + kPause + "abc\n" + Menu("3") +
                           kRemoveHeading + "\n" + kNotice + "\n" + kPause + "\n" + Menu("4") +
                           ShowChoice("data -  1 :   8\n") + "\n" + Menu("5") + kEnd;
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Antri, NumbersOutsideOneToFiveBringBackTheMenuAndNothingElse) {
    // A number out of range brings the menu back without a pause, so no empty line follows it in
    // the input. 65542 - 65536 = 6 is refused just like a typed 6.
    auto run = RunProgram(kAntri, "0\n6\n-1\n32767\n65542\n\n   \n65537\n9999\n\n5\n");
    // The empty and blank lines keep the prompt waiting on the lines below it; 65537 is choice 1.
    std::string expected = Menu("0") + Menu("6") + Menu("-1") + Menu("32767") + Menu("65542") +
                           Menu("\n   \n65537") + BuildChoice(Entries({"9999"})) + "\n" +
                           Menu("5") + kEnd;
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Antri, ChoiceFiveFirstEndsAtOnceWithExitCodeZero) {
    auto run = RunProgram(kAntri, "5\n");
    EXPECT_EQ(run.output, Menu("5") + kEnd);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Antri, ABadTokenEndsWithTheReportOnStandardError) {
    // outputEnd is the prompt with the echoed token, after which nothing more may be written.
    // 2147483648 is one above the largest signed 32-bit number and is refused as a token, whereas
    // 40000 or 65542 are accepted and wrapped to 16 bits.
    const struct {
        std::string input;
        std::string outputEnd;
    } cases[] = {
        {"abc\n", kChoicePrompt + "abc\n"},
        {"1\n12x\n", kEntryPrompt + "12x\n"},
        {"1\n1\n$\n", kEntryPrompt + "$\n"},
        {"2147483648\n", kChoicePrompt + "2147483648\n"},
    };
    for (const auto& c : cases) {
        // The extra 5 would end the program with code 0 if the bad token were merely skipped.
        auto run = RunProgram(kAntri, c.input + "5\n");
        EXPECT_EQ(run.exitCode, 106) << c.input;
        // Has to stop the test before the subtraction below, which would wrap around on a shorter
        // output.
        ASSERT_GE(run.output.size(), c.outputEnd.size());
        EXPECT_EQ(run.output.substr(run.output.size() - c.outputEnd.size()), c.outputEnd);
        EXPECT_TRUE(run.errors.starts_with(ReportStart(106))) << run.errors;
        // The zeros only stand for the length: the position has four characters, whatever they
        // are.
        EXPECT_EQ(run.errors.size(), (ReportStart(106) + "0000.\n").size());
        EXPECT_TRUE(run.errors.ends_with(".\n"));
    }
    // Each place that reads a number reports its own position, the same in every run.
    auto menu = RunProgram(kAntri, "abc\n").errors;
    auto firstEntry = RunProgram(kAntri, "1\nx\n").errors;
    auto nextEntry = RunProgram(kAntri, "1\n1\nx\n").errors;
    EXPECT_NE(menu, firstEntry);
    EXPECT_NE(firstEntry, nextEntry);
    EXPECT_NE(menu, nextEntry);
    // A different bad token at the same prompt gives the same report, so the position depends on
    // the place that reads and not on what was typed.
    EXPECT_EQ(menu, RunProgram(kAntri, "-\n").errors);
}

}  // namespace
