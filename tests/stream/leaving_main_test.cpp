// A program that leaves main without StopProgram, through a pipe: everything it wrote arrives,
// and the process ends with main's exit code.
#include <gtest/gtest.h>

#include <string>

#include "run_program.hpp"

namespace {

const std::string kLeavingMain = LEAVING_MAIN_PATH;

TEST(LeavingMain, ThroughAPipeEverythingWrittenArrivesAndMainsCodeIsTheExitCode) {
    auto run = testing_support::RunProgram(kLeavingMain, "");
    EXPECT_EQ(run.output, "Sebelum keluar\ntanpa StopProgram");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.exitCode, 3);
}

}  // namespace
