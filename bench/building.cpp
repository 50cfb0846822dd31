// Building a list: EnterList reading 20,000 values from a pipe, against its floor, the bare walk
// to the tail that every append makes (allocating and linking the same nodes, no console).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include <senarai/list.hpp>
#include "console_state.hpp"
#include "posix_stream_port.hpp"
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

void EnterListFromAPipe(benchmark::State& state) {
    const std::string input = Input();
    int discard = open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        int ends[2];
        if (pipe(ends) != 0) state.SkipWithError("no pipe");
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
        close(ends[0]);
        state.PauseTiming();
        ReleaseAll(list);
        state.ResumeTiming();
    }
    close(discard);
}

void BareWalkToTheTail(benchmark::State& state) {
    for (auto _ : state) {
        List list;
        CreateEmpty(list);
        for (int i = 0; i < kValues; ++i) {
            ListNode* node;
            AllocateNode(node);
            node->info = static_cast<std::int16_t>(i % 9000);
            node->next = nullptr;
            AppendLast(list, node);
        }
        benchmark::DoNotOptimize(list.first);
        state.PauseTiming();
        ReleaseAll(list);
        state.ResumeTiming();
    }
}

BENCHMARK(EnterListFromAPipe)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly();
BENCHMARK(BareWalkToTheTail)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly();

// Keeps the medians, to print the ratio once every benchmark has run.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto built = reporter.medians["EnterListFromAPipe"];
    auto floor = reporter.medians["BareWalkToTheTail"];
    if (floor > 0) {
        std::printf(
            "building: EnterList %.1f ms, floor (bare walk) %.1f ms, ratio %.2f (target <= 1.50)\n",
            built, floor, built / floor);
    }
}
