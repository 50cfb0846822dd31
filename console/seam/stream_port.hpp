// What the stream front end needs of its platform: the standard streams as bytes, and the break.
// The front end keeps the byte rules (what output becomes, what input means, when it is written);
// a port only moves bytes, and says how a move went.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace console {

enum class Written : unsigned char {
    all,         // every byte was written
    broken,      // the break came, and the stream took no more without waiting
    readerGone,  // nobody reads the stream any more
    failed,      // the write failed for another reason (a full disk, a size limit)
};

struct WriteOutcome {
    Written how = Written::all;
    int error = 0;  // the platform's error number of a failed write
};

enum class Stream : unsigned char { output, error };

class StreamPort {
  public:
    virtual ~StreamPort() = default;

    // Whether the break (Ctrl+C, or its signal) has come.
    virtual bool BreakCame() const = 0;

    // Whether a signal that ends the process asked for the end: the run ends at once, with what
    // was written written out first, and the process then ends as the signal would.
    virtual bool EndAsked() const { return false; }

    // Whether a read of the input goes on at once, with bytes or with the input's end.
    virtual bool InputReady() = 0;

    // Reads the input there is into `into`, waiting for some: the count of bytes, 0 once the
    // input has ended or cannot be read, or nothing when the break or an end asked for came
    // first.
    virtual std::optional<std::size_t> Read(std::span<char> into) = 0;

    // Writes all of `bytes`, waiting while the stream takes nothing. Once the break or an end
    // asked for has come, it writes only what the stream takes without waiting, so that nobody
    // who stops reading can hold the end up.
    virtual WriteOutcome Write(Stream stream, std::string_view bytes) = 0;

    // The program's name and the text of an error number, for the line that says a write failed.
    virtual std::string ProgramName() const = 0;
    virtual std::string ErrorText(int error) const = 0;

    // The byte a terminal's Backspace key sends, when the input is a terminal that the port has
    // taken the echo of; nothing otherwise.
    virtual std::optional<unsigned char> EraseByte() const = 0;
};

}  // namespace console
