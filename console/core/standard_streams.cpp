#include "standard_streams.hpp"

#include <iostream>
#include <streambuf>

namespace console {

namespace {

// Every character goes to the console at once: std::cout shares the console's order, and is
// flushed whenever the console's output is.
class ConsoleOutput final : public std::streambuf {
  public:
    explicit ConsoleOutput(std::streambuf* before) : before_(before) {}

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (!RunGoesOn()) return before_->sputn(text, count);
        WriteStreamText({text, static_cast<std::size_t>(count)});
        return count;
    }
    int sync() override { return RunGoesOn() ? 0 : before_->pubsync(); }

  private:
    std::streambuf* before_;
};

// No character is held here: each is peeked at and taken in the console's own input line, so
// that a ReadInteger after `std::cin >> x` goes on where the stream stopped.
class ConsoleInput final : public std::streambuf {
  public:
    explicit ConsoleInput(std::streambuf* before) : before_(before) {}

  protected:
    int_type underflow() override {
        if (!RunGoesOn()) return before_->sgetc();
        return traits_type::to_int_type(static_cast<char>(PeekStreamCharacter()));
    }
    int_type uflow() override {
        if (!RunGoesOn()) return before_->sbumpc();
        return traits_type::to_int_type(static_cast<char>(TakeStreamCharacter()));
    }

  private:
    std::streambuf* before_;
};

}  // namespace

void RouteCppStreams() {
    static bool routed = false;
    if (routed) return;
    routed = true;
    // What was written before the run comes before it.
    std::cout.flush();
    std::clog.flush();
    // Made once and never destroyed: the streams are flushed at the process's exit.
    static auto* output = new ConsoleOutput(std::cout.rdbuf());
    static auto* errors = new ConsoleOutput(std::cerr.rdbuf());
    static auto* log = new ConsoleOutput(std::clog.rdbuf());
    static auto* input = new ConsoleInput(std::cin.rdbuf());
    std::cout.rdbuf(output);
    std::cerr.rdbuf(errors);
    std::clog.rdbuf(log);
    std::cin.rdbuf(input);
}

}  // namespace console
