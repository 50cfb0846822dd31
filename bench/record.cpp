// The run's record: for tailprune's long run (2,000 values, 9999 and 2,001 Enters) and for a
// program of 100,000 inserts behind the tail, the bytes the record keeps a step and the time to
// make a step's screen and picture again (a seek), over every step of the long run and over a
// sample of the inserts' steps (those just before each keyframe among them, the furthest from
// one), in a random order; and the long run with its record against the same run without one,
// in pairs, run in this process on a front end that types the lines at each wait.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <senarai/console.hpp>
#include <senarai/list.hpp>
#include "paired.hpp"
#include "run_record.hpp"
#include "run_record_storage.hpp"
#include "tail_list.hpp"
#include "typing_front_end.hpp"

int TailpruneMain();

namespace console {
std::unique_ptr<FrontEnd> ChooseFrontEnd();
std::string ExecutableTitle() {
    return "/usr/bin/tailprune";
}
}  // namespace console

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<console::FrontEnd> nextFrontEnd;

double Run(const std::function<void()>& program, const std::deque<std::string>& lines,
           bool record) {
    nextFrontEnd = std::make_unique<console::testing::TypingFrontEnd>(lines, record);
    auto start = Clock::now();
    try {
        program();
    } catch (const console::testing::ConsoleEnded&) {
    }
    return SecondsSince(start);
}

std::deque<std::string> LongRunLines() {
    std::deque<std::string> lines;
    for (int value = 0; value < 2000; ++value) lines.push_back(std::to_string(value % 9000));
    lines.push_back("9999");
    for (int enter = 0; enter <= 2000; ++enter) lines.push_back("");
    return lines;
}

void Inserts() {
    StartConsole();
    List list;
    BuildBehindTheTail(list, 100000);
    WriteText("Simpul dibuat: 100000");
    EndLine();
    StopProgram();
}

// Seeks to each of `steps` in turn: the median and the worst, in microseconds.
bench::Spread Seeks(console::RecordSource& record, std::vector<std::size_t> steps) {
    std::shuffle(steps.begin(), steps.end(), std::mt19937(7));
    std::vector<double> times;
    std::size_t cells = 0;
    for (auto step : steps) {
        auto start = Clock::now();
        const auto& screen = record.ScreenAt(step);
        auto picture = record.PictureAt(step, 4);
        times.push_back(SecondsSince(start) * 1e6);
        cells += screen.rows[0][0] + picture.chains.size();
    }
    if (cells == 0) std::puts("");  // keeps the work from being left out
    return bench::SpreadOf(times);
}

void Report(const char* what, const std::vector<std::size_t>& sample) {
    auto& record = *console::theRunRecord;
    auto steps = record.Steps();
    auto bytes = record.BytesKept();
    auto seeks = Seeks(record, sample);
    std::printf("%s: %zu steps kept, %llu dropped, %zu bytes: %.1f bytes a step\n", what, steps,
                static_cast<unsigned long long>(record.StepsDropped()), bytes,
                static_cast<double>(bytes) / static_cast<double>(steps));
    std::printf("%s: seek over %zu steps: median %.1f us, worst %.1f us\n", what, sample.size(),
                seeks.median, seeks.most);
}

}  // namespace

std::unique_ptr<console::FrontEnd> console::ChooseFrontEnd() {
    return std::move(nextFrontEnd);
}

int main() {
    auto lines = LongRunLines();
    // First, while no run has left nodes behind (the inserts leave theirs).
    // The long run with its record, against the same run without one.
    std::vector<double> on;
    std::vector<double> off;
    for (int round = 0; round < 9; ++round) {
        on.push_back(Run(TailpruneMain, lines, true));
        off.push_back(Run(TailpruneMain, lines, false));
    }
    auto ratio = bench::RatiosOf(on, off);
    Run(TailpruneMain, lines, true);
    std::vector<std::size_t> all(console::theRunRecord->Steps());
    for (std::size_t step = 0; step < all.size(); ++step) all[step] = step;
    Report("tailprune's long run", all);

    Run(Inserts, {}, true);
    auto steps = console::theRunRecord->Steps();
    std::vector<std::size_t> sample;
    std::mt19937 random(11);
    for (int count = 0; count < 3000; ++count) sample.push_back(random() % steps);
    for (std::size_t step = 255; step < steps; step += 256) sample.push_back(step);
    Report("100,000 inserts", sample);

    std::printf(
        "tailprune's long run in this process, recorded against not: %.1f ms against "
        "%.1f ms, ratio %.2f (%.2f to %.2f)\n",
        bench::SpreadOf(on).median * 1e3, bench::SpreadOf(off).median * 1e3, ratio.median,
        ratio.least, ratio.most);
}
