/*
 * Turns a key into a move through a record's steps and prepares what the chosen step shows.
 * StepMoveOf picks the move, and Step works out the target and fills the screen, title and picture
 * in the caller's RecordStepping. The last step stands for the present, so landing there clears
 * `shown` and leaves those three as they were.
 */
#include "record_stepping.hpp"

namespace console {

namespace {

// Versions of a step's picture stand apart from any the list's source gives.
constexpr std::uint64_t kStepVersions = std::uint64_t{1} << 63;

}  // namespace

std::optional<StepMove> StepMoveOf(const ViewStep* step, const Key* key) {
    if (step != nullptr) {
        switch (*step) {
            case ViewStep::left:
                return StepMove::back;
            case ViewStep::right:
                return StepMove::on;
            case ViewStep::up:
                return StepMove::inputBefore;
            case ViewStep::down:
                return StepMove::inputAfter;
            case ViewStep::home:
                return StepMove::first;
            case ViewStep::end:
                return StepMove::present;
            case ViewStep::pageUp:
            case ViewStep::pageDown:
                break;
        }
        // Page Up and Page Down end here, so `key` is looked at only when `step` is null.
        return std::nullopt;
    }
    if (key != nullptr && key->kind == KeyKind::character) {
        if (key->byte == '[') return StepMove::inputBefore;
        if (key->byte == ']') return StepMove::inputAfter;
    }
    return std::nullopt;
}

ChainPicture StepPicture::Picture(std::size_t boxes) const {
    return record_ == nullptr ? ChainPicture{} : record_->PictureAt(step_, boxes);
}

void StepPicture::Show(RecordSource* record, std::size_t step) {
    record_ = record;
    step_ = step;
    // The high bit keeps step 0 from sharing version 0 with a picture not yet shown; the same step
    // gets the same version again.
    version_ = kStepVersions + step;
}

std::string StepTitle(std::size_t step, std::size_t steps, std::string_view description,
                      std::string_view programTitle) {
    std::string title = "(Langkah " + std::to_string(step + 1) + "/" + std::to_string(steps);
    title += ": ";
    title += description;
    title += ") ";
    // The program's name, not its whole path: the title line's room goes to the step.
    auto slash = programTitle.find_last_of("/\\");
    // Both separators count: "C:\work/list.exe" gives "list.exe", and a title without either is
    // kept whole.
    title += slash == std::string_view::npos ? programTitle : programTitle.substr(slash + 1);
    return title;
}

bool Step(RecordStepping& stepping, StepMove move, std::string_view programTitle) {
    auto* record = stepping.record;
    if (record == nullptr || record->Steps() == 0) return false;
    // The check above keeps this subtraction from wrapping round on an empty record.
    auto last = record->Steps() - 1;
    // From the present, moves count from the last step: with 40 steps, `back` goes from index 39
    // to 38, titled 39/40.
    auto at = stepping.shown ? stepping.step : last;
    std::size_t to = at;
    switch (move) {
        case StepMove::back:
            to = at == 0 ? 0 : at - 1;
            break;
        case StepMove::on:
            to = at == last ? last : at + 1;
            break;
        case StepMove::inputBefore:
            to = record->InputBefore(at);
            break;
        case StepMove::inputAfter:
            to = record->InputAfter(at);
            break;
        case StepMove::first:
            to = 0;
            break;
        case StepMove::present:
            to = last;
            break;
    }
    stepping.shown = to != last;
    stepping.step = to;
    if (!stepping.shown) return true;
    // `to` counts from 0 here; StepTitle adds the 1.
    stepping.screen = record->ScreenAt(to);
    stepping.title = StepTitle(to, record->Steps(), record->DescriptionOf(to), programTitle);
    stepping.picture.Show(record, to);
    return true;
}

}  // namespace console
