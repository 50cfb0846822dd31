// ReleaseNode through a pipe, as a student's program calls it: null does nothing; a node
// released twice, a local variable and an address inside a node end the program with error 204,
// reported at the call, before the memory is touched (under the sanitizers too, which would
// stop a release that went through).
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "programs.hpp"
#include "run_program.hpp"

namespace {

using testing_support::RunProgram;

const std::string& Releases() {
    return testing_support::ProgramPath("lepassalah");
}

TEST(Releases, ReleasingNullDoesNothing) {
    auto run = RunProgram(Releases(), "1\n\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.output.find("Lanjut.\n\nMencetak isi Senarai (LIST) :\ndata -  1 :   7\n"),
              std::string::npos)
        << run.output;
}

// The report names the call's line and says which wrong release it was.
TEST(Releases, ANodeThatIsNotLiveEndsTheProgramWithError204AtTheCall) {
    const std::regex report(
        "Runtime error 204 at 0001:([0-9A-F]{4})\\.\nTempat: lepassalah\\.cpp:([0-9]+)\n"
        "Sebab: (.*)\n");
    const struct {
        const char* choice;
        const char* cause;
    } cases[] = {{"2", "simpul dilepas dua kali"},
                 {"3", "yang dilepas bukan simpul dari AllocateNode"},
                 {"4", "yang dilepas bukan simpul dari AllocateNode"}};
    std::set<std::string> sites, lines;
    for (const auto& c : cases) {
        auto run = RunProgram(Releases(), std::string(c.choice) + "\n\n");
        EXPECT_EQ(run.exitCode, 204) << c.choice << "\n" << run.errors;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(run.errors, match, report)) << c.choice << "\n" << run.errors;
        sites.insert(match[1].str());
        lines.insert(match[2].str());
        EXPECT_EQ(match[3].str(), c.cause) << c.choice;
        EXPECT_EQ(run.output.find("Lanjut."), std::string::npos) << c.choice << "\n" << run.output;
    }
    EXPECT_EQ(sites.size(), 3u) << "each report names its own call";
    EXPECT_EQ(lines.size(), 3u) << "each report names its own line";
}

}  // namespace
