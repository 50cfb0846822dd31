// The child of a fork() inherits the run, whose window and terminal stay the parent's: the child's
// console draws nothing and takes no keys, its streams write where they did before the run, and
// its end ends it quietly.
#include "console_state.hpp"
#include "platform.hpp"

namespace console {

namespace {

class NothingShown final : public FrontEnd {
  public:
    bool KeysArriveWhileOutputRuns() const override { return false; }
    void ShowWindow(std::string_view) override {}
    void Changed(const Screen&, const PutEffect&) override {}
    void ScreenCleared(const Screen&) override {}
    void Present(const Screen&, Moment) override {}
    Key WaitKey() override { return {KeyKind::endOfInput}; }
    Key PollKey() override { return {KeyKind::none}; }
    void EndInactive(std::string_view, const Screen&, int exitCode) override {
        EndProcess(exitCode);
    }
    void EndWithReport(std::string_view, int exitCode) override { EndProcess(exitCode); }
    void EndAtOnce(int exitCode) override { EndProcess(exitCode); }
};

}  // namespace

void LeaveRunToParent() {
    auto& console = TheConsole();
    if (!console.frontEnd) return;
    // The parent's front end is left as it is, never ended here: its end would be the parent's.
    (void)console.frontEnd.release();
    console.frontEnd = std::make_unique<NothingShown>();
    console.keysWhileOutput = false;
    // The child's C and C++ streams write and read where they did before the run.
    console.endOwedAtExit = false;
    console.endsThroughExit = false;
}

}  // namespace console
