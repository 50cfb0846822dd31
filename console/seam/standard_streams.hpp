// A program's standard streams through the console while a run goes on, so that what a student
// writes with std::cout or printf comes in order with WriteText, and what std::cin or scanf reads
// is typed with the console's line editing and echo. The C++ streams are routed here, and the C
// library's, which only a platform can reach, by the platform, which routes both
// (RouteStandardStreams, platform.hpp) where it wants them.
#pragma once

#include <string_view>

namespace console {

// Whether a run goes on: the console has started, and no end has begun. Outside a run the
// streams go where they went before.
bool RunGoesOn();

// Console operations for the streams. Text goes as WriteText writes it, each '\n' as EndLine.
void WriteStreamText(std::string_view text);
// The next typed character as a text stream reads it, waiting for a typed line when none is left
// (the CR and LF of a line end are one '\n'); Take takes it, Peek leaves it for the next read.
unsigned char PeekStreamCharacter();
unsigned char TakeStreamCharacter();

// From now on std::cout, std::cerr and std::clog write through the console while a run goes on,
// and std::cin reads through it; once per process.
void RouteCppStreams();

}  // namespace console
