// What the programs do with heap storage: they give back what they no longer reach, and they end
// through the run-time error report when the heap has no more to give; and a node a program
// loses is found by a leak checker, as a node of its own. Valgrind and a data limit need the
// plain build; the sanitizer build checks leaks with its own runtime.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "programs.hpp"
#include "run_program.hpp"

namespace {

using testing_support::RunCommand;
using testing_support::RunProgram;

const std::string kAntri = ANTRI_PATH;
const std::string kTailprune = TAILPRUNE_PATH;
const std::string kMidsplice = MIDSPLICE_PATH;
const std::string kThreeValues = "5\n6\n7\n9999\n";

// A student's program that takes its head off without releasing it: one node lost.
const std::string& LosesItsHead() {
    return testing_support::ProgramPath("bocor");
}

#if !defined(__SANITIZE_ADDRESS__)

std::string Values(int count) {
    std::string values;
    for (int i = 0; i < count; ++i) values += std::to_string(i % 1000) + "\n";
    return values;
}

struct HeapAtExit {
    long blocks = -1;    // heap blocks still in use when the program ended
    bool leaked = true;  // valgrind found blocks that nothing points to any more
    int exitCode = -1;
    std::string lost;  // "BYTES bytes in BLOCKS blocks" definitely lost, when any were
};

HeapAtExit UnderValgrind(const std::string& program, const std::string& input) {
    auto run =
        RunCommand({"valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite,indirect",
                    "--error-exitcode=99", program},
                   input, {.timeLimit = std::chrono::seconds(60)});
    HeapAtExit heap;
    heap.exitCode = run.exitCode;
    std::smatch match;
    if (std::regex_search(run.errors, match,
                          std::regex(R"(in use at exit: [\d,]+ bytes in ([\d,]+) blocks)"))) {
        auto blocks = match[1].str();
        std::erase(blocks, ',');
        heap.blocks = std::stol(blocks);
    }
    if (std::regex_search(run.errors, match,
                          std::regex(R"(definitely lost: ([\d,]+ bytes in [\d,]+ blocks))")))
        heap.lost = match[1].str();
    heap.leaked = run.exitCode == 99;
    return heap;
}

// The nodes a program still holds at its end are the same however many it made and gave back.
TEST(Resources, NodesThatAreNoLongerReachedAreGivenBack) {
    const struct {
        std::string program;
        std::string small;
        std::string large;
    } runs[] = {
        // tailprune releases every node it removes.
        {kTailprune, Values(3) + "9999\n" + std::string(4, '\n'),
         Values(300) + "9999\n" + std::string(301, '\n')},
        // antri releases the former list when it builds a new one.
        {kAntri, "1\n" + Values(3) + "9999\n\n5\n",
         "1\n" + Values(300) + "9999\n\n1\n" + Values(3) + "9999\n\n5\n"},
    };
    for (const auto& run : runs) {
        auto small = UnderValgrind(run.program, run.small);
        auto large = UnderValgrind(run.program, run.large);
        EXPECT_EQ(small.exitCode, 0) << run.program;
        EXPECT_EQ(large.exitCode, 0) << run.program;
        EXPECT_FALSE(small.leaked);
        EXPECT_FALSE(large.leaked);
        EXPECT_GE(small.blocks, 0);
        EXPECT_EQ(small.blocks, large.blocks) << run.program;
    }
    auto midsplice = UnderValgrind(kMidsplice, Values(50) + "9999\n3\n7\n");
    EXPECT_EQ(midsplice.exitCode, 0);
    EXPECT_FALSE(midsplice.leaked);
}

// With room for some thousands of nodes, each program meets the end of the heap while building.
TEST(Resources, AnExhaustedHeapEndsWithError203) {
    const std::string values = Values(200000);
    for (const auto& [program, input] :
         {std::pair{kTailprune, values}, std::pair{kMidsplice, values},
          std::pair{kAntri, "1\n" + values}}) {
        auto run = RunProgram(program, input,
                              {.timeLimit = std::chrono::seconds(60), .dataLimit = 1 << 20});
        EXPECT_EQ(run.signal, 0) << program;
        EXPECT_EQ(run.exitCode, 203) << program << "\n" << run.errors;
        EXPECT_TRUE(
            std::regex_match(run.errors, std::regex("Runtime error 203 at 0001:[0-9A-F]{4}\\.\n")))
            << run.errors;
        EXPECT_TRUE(run.output.ends_with("\n")) << "the error came while a value was read";
    }
}

// Each node is a heap block of its own to valgrind, so the lost head is named alone, a node's 16
// bytes.
TEST(Resources, ANodeTheProgramLosesIsFoundByValgrindAsOneBlock) {
    auto heap = UnderValgrind(LosesItsHead(), kThreeValues);
    EXPECT_TRUE(heap.leaked);
    EXPECT_EQ(heap.lost, "16 bytes in 1 blocks");
}

#else

// The sanitizers' leak check finds the lost head as a node of its own, when nothing suppresses
// it.
TEST(Resources, ANodeTheProgramLosesIsFoundByTheLeakSanitizer) {
    auto run = RunProgram(LosesItsHead(), kThreeValues, {.environment = {"LSAN_OPTIONS="}});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("Direct leak of 16 byte(s) in 1 object(s)"), std::string::npos)
        << run.errors;
}

#endif

}  // namespace
