// A front end for a program run in the test's (or benchmark's) own process: it types the lines it
// was given, one at each wait, shows the run's record or not, and turns every end into the
// exception of scripted_front_end.hpp, which the caller catches.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "front_end.hpp"
#include "scripted_front_end.hpp"

namespace console::testing {

class TypingFrontEnd final : public ThrowingEndsFrontEnd {
  public:
    TypingFrontEnd(std::deque<std::string> lines, bool showsRecord)
        : lines_(std::move(lines)), showsRecord_(showsRecord) {}

    bool EndsTheProcess() const override { return false; }
    bool ShowsRecord(RecordSource&) override { return showsRecord_; }
    void ShowWindow(std::string_view) override {}
    void Changed(const Screen&, const PutEffect&) override {}
    void ScreenCleared(const Screen&) override {}
    void Present(const Screen&, Moment) override {}
    Key WaitKey() override {
        if (keys_.empty()) {
            if (lines_.empty()) return {KeyKind::endOfInput};
            keys_ = Typed(lines_.front() + "\n");
            lines_.pop_front();
        }
        auto key = keys_.front();
        keys_.pop_front();
        return key;
    }
    Key PollKey() override { return {KeyKind::none}; }

  private:
    std::deque<std::string> lines_;
    std::deque<Key> keys_;
    bool showsRecord_;
};

}  // namespace console::testing
