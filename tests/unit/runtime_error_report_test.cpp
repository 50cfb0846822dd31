#include "runtime_error_report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Report(const char* file, unsigned line) {
    return console::RuntimeErrorReport(106, {file, line}).data();
}

// The call site names the file without its directory, so that a program reports the same place
// wherever it was built, with whichever separator its compiler wrote the path.
TEST(RuntimeErrorReport, TheCallSiteIsTheSameInEveryDirectoryWithEitherSeparator) {
    auto here = Report("main.cpp", 42);
    EXPECT_EQ(here.substr(0, 25), "Runtime error 106 at 0001");
    for (const char* file : {"/home/siswa/antrian/main.cpp", "C:\\Users\\siswa\\antrian\\main.cpp",
                             "C:/Users/siswa/antrian/main.cpp", "..\\antrian/main.cpp"}) {
        EXPECT_EQ(Report(file, 42), here) << file;
    }
    EXPECT_NE(Report("main.cpp", 43), here);
    EXPECT_NE(Report("list.cpp", 42), here);
}

}  // namespace
