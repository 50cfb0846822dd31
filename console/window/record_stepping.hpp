// Stepping through the run's record in an ended window, as the window policy does it: which
// key moves to which step, and what the step shows (its screen, its title, its list), as plain
// values that the policy draws as it draws the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "key.hpp"
#include "record_source.hpp"
#include "window_layout.hpp"

namespace console {

enum class StepMove : unsigned char {
    back,         // ←
    on,           // →
    inputBefore,  // ↑ or [
    inputAfter,   // ↓ or ]
    first,        // Home
    present,      // End
};

// The move a key asks for: a cursor key (`step`) or a typed one (`key`); none for the rest, Page
// Up and Page Down among them, which still scroll the view.
std::optional<StepMove> StepMoveOf(const ViewStep* step, const Key* key);

// The list beside a step: the record's picture of it.
class StepPicture final : public PictureSource {
  public:
    void Begin(bool) override {}
    std::uint64_t Version() const override { return version_; }
    ChainPicture Picture(std::size_t boxes) const override;
    void Show(RecordSource* record, std::size_t step);

  private:
    RecordSource* record_ = nullptr;
    std::size_t step_ = 0;
    std::uint64_t version_ = 0;
};

struct RecordStepping {
    RecordSource* record = nullptr;  // null: no record is kept
    bool shown = false;              // a step is shown; otherwise the present
    std::size_t step = 0;
    Screen screen;      // the step's
    std::string title;  // "(Langkah N/M: …) " and the program's name
    StepPicture picture;
};

// Makes `move`; false when there is no record to step through. Moving to the last step is back
// to the present.
bool Step(RecordStepping& stepping, StepMove move, std::string_view programTitle);

// "(Langkah 12/40: 7 ditambahkan di akhir) " and the name of the program the title names.
std::string StepTitle(std::size_t step, std::size_t steps, std::string_view description,
                      std::string_view programTitle);

}  // namespace console
