// midsplice run end to end through pipes.
#include <gtest/gtest.h>

#include <string>

#include "program_texts.hpp"
#include "run_program.hpp"

namespace {

using testing_support::RunProgram;
using namespace testing_support::texts;

const std::string kMidsplice = MIDSPLICE_PATH;

// Marks where the list report ends and the insertion dialogue begins; AfterHeading cuts the output
// just behind it.
const std::string kHeading = Lines(kInsertionHeading);

// A report of PrintList as a pipe gets it: the heading, the listed lines, the count.
std::string Report(const std::string& listLines, int count) {
    return kListHeading + "\n" + listLines + kCountLabel + std::to_string(count) + "\n";
}

// The output after the insertion heading: the prompts with what was typed, and the second report.
std::string AfterHeading(const std::string& input) {
    // The exit code and the error stream are checked here, so the tests that call this compare
    // only text.
    auto run = RunProgram(kMidsplice, input);
    EXPECT_EQ(run.exitCode, 0) << input;
    EXPECT_EQ(run.errors, "");
    auto at = run.output.find(kHeading);
    // Without the heading the whole output comes back, so a failed comparison shows all that the
    // program wrote.
    return at == std::string::npos ? run.output : run.output.substr(at + kHeading.size());
}

// Position 2 puts 25 behind the second node: 10, 20, 30 becomes 10, 20, 25, 30, and the count goes
// from 3 to 4.
TEST(Midsplice, TheWorkedExampleByteForByte) {
    auto run = RunProgram(kMidsplice, "10\n20\n30\n9999\n2\n25\n");
    EXPECT_EQ(run.output, Lines(kEnterListBanner) + Entries({"10", "20", "30", "9999"}) + "\n" +
                              Report("data -  1 :  10\ndata -  2 :  20\ndata -  3 :  30\n", 3) +
                              "\n" + kHeading + kPositionPrompt + "2\n" + kValuePrompt + "25\n\n" +
                              Report("data -  1 :  10\ndata -  2 :  20\ndata -  3 :  25\n"
                                     "data -  4 :  30\n",
                                     4));
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(Midsplice, InsertsBehindTheFirstAndBehindTheLastNode) {
    // 9999 ends the input only while the list is being entered; at the value prompt it is stored
    // like any other number.
    EXPECT_EQ(AfterHeading("10\n20\n9999\n1\n9999\n"),
              kPositionPrompt + "1\n" + kValuePrompt + "9999\n\n" +
                  Report("data -  1 :  10\ndata -  2 : 9999\ndata -  3 :  20\n", 3));
    EXPECT_EQ(AfterHeading("10\n20\n9999\n2\n-5\n"),
              kPositionPrompt + "2\n" + kValuePrompt + "-5\n\n" +
                  Report("data -  1 :  10\ndata -  2 :  20\ndata -  3 :  -5\n", 3));
}

TEST(Midsplice, TypedNumbersAreTheirSixteenBitValues) {
    // 65537 - 65536 = 1, a valid position in a list of one node, and 40000 - 65536 = -25536. The
    // echo keeps the digits as typed; only the stored values wrap.
    EXPECT_EQ(AfterHeading("7\n9999\n65537\n40000\n"),
              kPositionPrompt + "65537\n" + kValuePrompt + "40000\n\n" +
                  Report("data -  1 :   7\ndata -  2 : -25536\n", 2));
}

TEST(Midsplice, APositionOutsideTheListIsAskedForAgain) {
    // 0, -1, one past the end, and 65539 (position 3 in 16 bits) are all outside a list of two.
    auto again = kPositionOutside + "2.\n" + kPositionPrompt;
    // Each refusal names the upper bound 2 and repeats the position prompt. The value prompt comes
    // only after 2 is accepted, so 5 is read as the value.
    EXPECT_EQ(AfterHeading("10\n20\n9999\n0\n-1\n3\n65539\n2\n5\n"),
              kPositionPrompt + "0\n" + again + "-1\n" + again + "3\n" + again + "65539\n" + again +
                  "2\n" + kValuePrompt + "5\n\n" +
                  Report("data -  1 :  10\ndata -  2 :  20\ndata -  3 :   5\n", 3));
}

TEST(Midsplice, AnEmptyListCannotTakeAnInsertion) {
    auto run = RunProgram(kMidsplice, "9999\n");
    // The output must end with the notice, which shows that neither prompt follows it.
    EXPECT_TRUE(run.output.ends_with(kEmptyList + "\n" + kCountLabel + "0\n\n" + kHeading +
                                     kNoInsertion + "\n"))
        << run.output;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
}

TEST(Midsplice, ABadTokenAtEitherPromptEndsWithError106) {
    auto atPosition = RunProgram(kMidsplice, "1\n9999\n1.5\n");
    // The first 1 is the list's only node and the second a valid position, so $G meets the value
    // prompt.
    auto atValue = RunProgram(kMidsplice, "1\n9999\n1\n$G\n");
    EXPECT_EQ(atPosition.exitCode, 106);
    EXPECT_EQ(atValue.exitCode, 106);
    EXPECT_TRUE(atPosition.output.ends_with(kPositionPrompt + "1.5\n"));
    EXPECT_TRUE(atValue.output.ends_with(kValuePrompt + "$G\n"));
    EXPECT_TRUE(atPosition.errors.starts_with(ReportStart(106)));
    // Both reports start alike, so the difference lies in what follows the error number.
    EXPECT_NE(atPosition.errors, atValue.errors);
}

}  // namespace
