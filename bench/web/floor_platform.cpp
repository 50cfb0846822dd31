// The page's floor: a program with the stream front end, its bytes moved through the module's
// memory by the benchmark's page (Module.floor), built as WebAssembly without Asyncify. It does
// the console's and the list's work of the page's run with no sleeps, no window and no page. The
// platform is the page's own (web_platform.cpp); only the choice of front end is the floor's.
#include <emscripten.h>

#include <memory>

#include "platform.hpp"
#include "stream_front_end.hpp"

// The benchmark's page copies input into `into` (up to `size` bytes, 0 at the end) and takes
// output away.
EM_JS(std::size_t, floor_read, (char* into, std::size_t size),
      { return Module.floor.read(into, size); });
EM_JS(void, floor_write, (const char* bytes, std::size_t size),
      { Module.floor.write(bytes, size); });

namespace console {

namespace {

class PagePort final : public StreamPort {
  public:
    bool BreakCame() const override { return false; }
    bool InputReady() override { return true; }
    std::optional<std::size_t> Read(std::span<char> into) override {
        return floor_read(into.data(), into.size());
    }
    WriteOutcome Write(Stream, std::string_view bytes) override {
        floor_write(bytes.data(), bytes.size());
        return {};
    }
    std::string ProgramName() const override { return "floor"; }
    std::string ErrorText(int) const override { return {}; }
    std::optional<unsigned char> EraseByte() const override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<FrontEnd> ChooseFrontEnd() {
    return MakeStreamFrontEnd(std::make_unique<PagePort>());
}

}  // namespace console
