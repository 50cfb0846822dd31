// Building a list: EnterList reading 20,000 values from a pipe, against its floor, the bare walk
// to the tail that every append makes (allocating and linking the same nodes, no console); one of
// each a round, the ratio the median of the rounds'.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <senarai/list.hpp>
#include "console_state.hpp"
#include "paired.hpp"
#include "posix_stream_port.hpp"
#include "run_start.hpp"
#include "stream_front_end.hpp"

namespace {

constexpr int kValues = 20000;

void ReleaseAll(List& list) {
    while (auto* node = First(list)) {
        list.first = Next(node);
        ReleaseNode(node);
    }
}

std::string Input() {
    std::string input;
    for (int i = 0; i < kValues; ++i) input += std::to_string(i % 9000) + "\n";
    return input + "9999\n";
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// EnterList reading the input from a pipe that a thread writes, its output dropped.
double EnterListFromAPipe(const std::string& input, int discard) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    auto start = Clock::now();
    std::thread writer([&] {
        for (std::size_t done = 0; done < input.size();) {
            auto count = write(ends[1], input.data() + done, input.size() - done);
            if (count <= 0) break;
            done += static_cast<std::size_t>(count);
        }
        close(ends[1]);
    });
    console::StartConsoleWith(
        console::MakeStreamFrontEnd(console::MakePosixStreamPort(ends[0], discard, discard)),
        "bench");
    List list;
    EnterList(list);
    writer.join();
    double seconds = SecondsSince(start);
    close(ends[0]);
    ReleaseAll(list);
    return seconds;
}

double BareWalkToTheTail() {
    auto start = Clock::now();
    List list;
    CreateEmpty(list);
    for (int i = 0; i < kValues; ++i) {
        ListNode* node;
        AllocateNode(node);
        node->info = static_cast<std::int16_t>(i % 9000);
        node->next = nullptr;
        AppendLast(list, node);
    }
    double seconds = SecondsSince(start);
    if (list.first == nullptr) std::abort();
    ReleaseAll(list);
    return seconds;
}

}  // namespace

int main() {
    constexpr int kRounds = 11;
    const std::string input = Input();
    int discard = open("/dev/null", O_WRONLY);
    std::vector<double> built, walked;
    for (int round = -1; round < kRounds; ++round) {  // the first round warms up
        double enter = EnterListFromAPipe(input, discard);
        double walk = BareWalkToTheTail();
        if (round < 0) continue;
        built.push_back(enter);
        walked.push_back(walk);
    }
    close(discard);
    auto ratio = bench::RatiosOf(built, walked);
    std::printf(
        "building: EnterList %.1f ms, floor (bare walk) %.1f ms, ratio %.2f (%.2f to %.2f) over %d "
        "rounds (target <= 1.50)\n",
        bench::SpreadOf(built).median * 1000, bench::SpreadOf(walked).median * 1000, ratio.median,
        ratio.least, ratio.most, kRounds);
}
