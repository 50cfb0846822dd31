// The run's record against the run: every program's worked example, its tables' cases and fuzz
// seeds and a long run, and every student's program of the tables, run in this process on a
// front end that shows the record. At each step the screen and the list's picture are taken as
// they stand (the picture from a walk of memory, as a panel takes it); once the run has ended,
// every step is rebuilt from the record, and again from the record's file read back, and must
// be what was taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <senarai/console.hpp>
#include "list_notes.hpp"
#include "list_picture.hpp"
#include "list_view_cases.hpp"
#include "live_nodes.hpp"
#include "memory_walk.hpp"
#include "picture_log.hpp"
#include "program_list.hpp"
#include "run_record.hpp"
#include "typing_front_end.hpp"
#include "worked_examples.hpp"

namespace console {
std::unique_ptr<FrontEnd> ChooseFrontEnd();
std::string ExecutableTitle() {
    return "/usr/bin/program";
}
}  // namespace console

#define PROGRAM(name, function) int function();
PROGRAM_MAINS
#undef PROGRAM

namespace {

// Rooms the pictures are held against: the tables', a panel of 36 rows', one box, and many.
constexpr std::size_t kRooms[] = {4, 7, 1, 20};

std::string PictureText(const console::ChainPicture& picture) {
    std::ostringstream text;
    text << picture.title << '|' << picture.hiddenCaption << '\n';
    for (const auto& chain : picture.chains) {
        text << chain.head << ' ' << chain.hiddenBefore << ':';
        for (const auto& box : chain.boxes)
            text << ' ' << box.label << '(' << box.note << ')' << static_cast<int>(box.mark);
        text << " :" << chain.hiddenAfter << static_cast<int>(chain.hiddenAfterBound) << ' '
             << chain.end << '\n';
    }
    for (const auto& box : picture.loose)
        text << "loose " << box.label << '(' << box.note << ')' << static_cast<int>(box.mark)
             << '\n';
    for (const auto& figure : picture.figures)
        text << figure.caption << '=' << figure.value << static_cast<int>(figure.bound) << '\n';
    return text.str();
}

std::string ScreenText(const console::Screen& screen) {
    std::string text;
    for (int line = 0; line < console::kScreenLines; ++line) {
        const auto& cells = console::LineCells(screen, line);
        text.append(cells.begin(), cells.end());
    }
    return text + "@" + std::to_string(screen.line) + "," + std::to_string(screen.column);
}

// What stood at one step, taken while it stood.
struct TakenStep {
    std::string screen;
    std::vector<std::string> pictures;  // one for each room
};

std::vector<TakenStep>* taken = nullptr;

void TakeStep(std::size_t step) {
    EXPECT_EQ(step, taken->size());
    TakenStep now{ScreenText(console::TheConsole().screen), {}};
    auto walk = WalkMemory(PictureNotes());
    for (auto room : kRooms)
        now.pictures.push_back(PictureText(PictureOf(PictureNotes(), walk, room)));
    taken->push_back(std::move(now));
}

std::unique_ptr<console::FrontEnd> nextFrontEnd;

void ReleaseLeftOver() {
    std::vector<ListNode*> live;
    ForEachAddress(theLiveNodes, [&live](const void* node) {
        live.push_back(static_cast<ListNode*>(const_cast<void*>(node)));
    });
    for (auto* node : live) ReleaseNode(node);
}

struct RecordedRun {
    std::vector<TakenStep> steps;
    std::string file;  // the record's lines
    std::vector<std::string> descriptions;
};

// Runs `program` with `lines` typed, taking every step as it stands, and checks every step of
// its record against what was taken; `name` says which run failed.
RecordedRun CheckedRun(const std::string& program, std::deque<std::string> lines,
                       const std::string& name) {
#define PROGRAM(name, function) {#name, function},
    static const std::map<std::string, std::function<int()>> mains = {PROGRAM_MAINS};
#undef PROGRAM
    RecordedRun run;
    taken = &run.steps;
    console::theStepWatcher = TakeStep;
    nextFrontEnd = std::make_unique<console::testing::TypingFrontEnd>(std::move(lines), true);
    try {
        mains.at(program)();
    } catch (const console::testing::ConsoleEnded&) {
    }
    console::theStepWatcher = nullptr;
    auto* record = console::theRunRecord;
    if (record == nullptr) {
        ADD_FAILURE() << name << ": no record";
        return run;
    }
    auto& source = console::SourceOf(*record);
    EXPECT_EQ(source.Steps(), run.steps.size()) << name;
    EXPECT_EQ(source.StepsDropped(), 0u) << name;
    EXPECT_EQ(source.KindOf(source.Steps() - 1), console::StepKind::end) << name;
    // Backwards, so that every rebuilt step starts again from a keyframe or goes on from the
    // step before, as a student stepping back does.
    std::size_t wrong = 0;
    for (std::size_t step = source.Steps(); step-- > 0;) {
        bool right = ScreenText(source.ScreenAt(step)) == run.steps[step].screen;
        for (std::size_t room = 0; room < std::size(kRooms); ++room) {
            auto rebuilt = PictureText(source.PictureAt(step, kRooms[room]));
            right = right && rebuilt == run.steps[step].pictures[room];
            if (rebuilt != run.steps[step].pictures[room] && wrong < 3) {
                ADD_FAILURE() << name << ", step " << step << " (" << source.DescriptionOf(step)
                              << "), room " << kRooms[room] << ": rebuilt\n"
                              << rebuilt << "live\n"
                              << run.steps[step].pictures[room];
            }
        }
        if (!right) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << name << ": steps rebuilt wrong, of " << source.Steps();
    for (std::size_t step = 0; step < source.Steps(); ++step)
        run.descriptions.push_back(source.DescriptionOf(step));
    console::RecordText text;
    EXPECT_TRUE(source.WriteLines(0, text));
    run.file.assign(text.data(), text.size());
    // The file, read back, gives every step again.
    auto reading = console::ReadRecord(std::make_unique<PictureLog>());
    EXPECT_TRUE(reading->AddLines(run.file)) << name;
    auto& read = reading->Source();
    EXPECT_EQ(read.Steps(), run.steps.size()) << name;
    std::size_t wrongRead = 0;
    for (std::size_t step = 0; step < read.Steps() && step < run.steps.size(); ++step) {
        bool right = ScreenText(read.ScreenAt(step)) == run.steps[step].screen &&
                     read.KindOf(step) == source.KindOf(step) &&
                     read.DescriptionOf(step) == run.descriptions[step];
        for (std::size_t room = 0; room < std::size(kRooms); ++room)
            right = right && PictureText(read.PictureAt(step, kRooms[room])) ==
                                 run.steps[step].pictures[room];
        if (!right && wrongRead++ == 0) {
            ADD_FAILURE() << name << ", step " << step << " read back: " << read.DescriptionOf(step)
                          << " / " << run.descriptions[step] << "\n"
                          << PictureText(read.PictureAt(step, 4)) << "live\n"
                          << run.steps[step].pictures[0]
                          << (ScreenText(read.ScreenAt(step)) == run.steps[step].screen);
        }
    }
    EXPECT_EQ(wrongRead, 0u) << name << ": steps read back wrong";
    ReleaseLeftOver();
    static console::testing::Script idle;
    console::testing::StartScripted(idle);
    return run;
}

std::deque<std::string> LinesOf(const std::vector<std::string>& typed) {
    return {typed.begin(), typed.end()};
}

}  // namespace

std::unique_ptr<console::FrontEnd> console::ChooseFrontEnd() {
    return std::move(nextFrontEnd);
}

namespace {

TEST(Record, EveryStepOfEveryWorkedExampleIsRebuiltAsItStood) {
    for (const auto& example : testing_support::WorkedExamples())
        CheckedRun(example.program, LinesOf(example.typed), example.program + "'s worked example");
}

TEST(Record, EveryStepOfEveryTabledCaseIsRebuiltAsItStood) {
    auto cases = testing_support::ViewCases();
    auto students = testing_support::StudentViewCases();
    cases.insert(cases.end(), students.begin(), students.end());
    ASSERT_GE(cases.size(), 10u);
    for (const auto& viewCase : cases) {
        std::deque<std::string> lines;
        for (const auto& step : viewCase.steps) {
            if (!step.atEnd) lines.push_back(step.typed);
        }
        CheckedRun(viewCase.program, lines, viewCase.name);
    }
}

// The fuzz seeds' bytes typed: a CR, an LF or both one Enter.
std::deque<std::string> LinesOfSeed(const std::string& bytes) {
    std::deque<std::string> lines{""};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        char c = bytes[at];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

TEST(Record, EveryStepOfEveryFuzzSeedIsRebuiltAsItStood) {
    std::size_t seeds = 0;
    for (const auto& program : testing_support::ListedPrograms()) {
        for (const auto& seed : std::filesystem::directory_iterator(
                 std::string(PROGRAMS_DIR) + "/" + program + "/fuzz_seeds")) {
            std::ifstream file(seed.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
            CheckedRun(program, LinesOfSeed(bytes),
                       program + "'s seed " + seed.path().filename().string());
            ++seeds;
        }
    }
    EXPECT_GE(seeds, 3u);
}

std::deque<std::string> Values(int count) {
    std::deque<std::string> lines;
    for (int value = 1; value <= count; ++value) lines.push_back(std::to_string(value * 7 % 1000));
    lines.push_back("9999");
    return lines;
}

TEST(Record, EveryStepOfEachProgramsLongRunIsRebuiltAsItStood) {
    auto tailprune = Values(2000);
    for (int enter = 0; enter <= 2000; ++enter) tailprune.push_back("");
    auto run = CheckedRun("tailprune", tailprune, "tailprune's long run");
    EXPECT_EQ(run.steps.size(), 16006u);

    auto midsplice = Values(2000);
    midsplice.push_back("1000");
    midsplice.push_back("-5");
    CheckedRun("midsplice", midsplice, "midsplice's long run");

    std::deque<std::string> antri{"1"};
    for (const auto& value : Values(600)) antri.push_back(value);
    for (const char* line : {"", "4", "", "1", "3", "9999", "", "2", "", "5"})
        antri.push_back(line);
    CheckedRun("antri", antri, "antri's long run");
}

// The words of the worked example's steps, as the title and the page say them.
TEST(Record, EachStepSaysWhatItWas) {
    auto run = CheckedRun("tailprune", {"5", "7", "9999", "", "", ""}, "tailprune's words");
    const auto& words = run.descriptions;
    auto has = [&words](const std::string& text) {
        return std::find(words.begin(), words.end(), text) != words.end();
    };
    EXPECT_TRUE(has("Menunggu masukan: Masukan data :")) << words.at(0);
    EXPECT_TRUE(has("Masukan data : 7"));
    EXPECT_TRUE(has("7 ditambahkan di akhir"));
    EXPECT_TRUE(has("simpul baru dialokasi"));
    EXPECT_TRUE(has("simpul 7 diambil dari akhir"));
    EXPECT_TRUE(has("simpul 7 dilepas"));
    EXPECT_TRUE(has("Tekan Sembarang Kunci untuk Melanjutkan. (Enter)"));
    EXPECT_EQ(words.back(), "Program selesai, kode keluar 0");
    auto inserted =
        CheckedRun("midsplice", {"10", "20", "30", "9999", "2", "25"}, "midsplice's words");
    EXPECT_NE(std::find(inserted.descriptions.begin(), inserted.descriptions.end(),
                        "25 disisipkan setelah 20"),
              inserted.descriptions.end());
}

}  // namespace
