// The console operations through which every program talks to its user. A program calls
// StartConsole first and ends with StopProgram; one that returns from main (or calls exit)
// instead ends the same way, with its own exit code.
#pragma once

#include <cstdint>
#include <string_view>

#include "call_site.hpp"

// The numbers of the run-time errors that end a program.
inline constexpr std::uint16_t kErrorInvalidNumber = 106;      // a typed token that is no integer
inline constexpr std::uint16_t kErrorDivisionByZero = 200;     // an integer divided by zero
inline constexpr std::uint16_t kErrorStackOverflow = 202;      // the stack ran out (deep recursion)
inline constexpr std::uint16_t kErrorHeapExhausted = 203;      // the heap gives no storage
inline constexpr std::uint16_t kErrorMemoryAccess = 216;       // a null or wild pointer used
inline constexpr std::uint16_t kErrorUncaughtException = 217;  // a C++ exception nobody caught

// Binds the program's input and output to the console; runs once, before anything else.
void StartConsole();

// Writes the text at the cursor, with no blanks added and no line end.
void WriteText(std::string_view text);

// Writes the value in decimal, right-aligned in a field of at least `width` characters.
void WriteInteger(std::int64_t value, int width);

// Ends the current line: CR, then LF.
void EndLine();

// Reads one integer from the typed input and discards the rest of that line. An integer is an
// optional sign and decimal digits, or "$" and hexadecimal digits; its low 16 bits are kept. A
// token that is no integer ends the program with error 106, reported at `site`.
std::int16_t ReadInteger(CallSite site = CallSite::Here());

// Writes the continue prompt and waits for one whole typed line, which it drops.
void PauseForEnter();

// Blanks the screen and puts the cursor at the top left.
void ClearScreen();

// The normal end of a program: exit code 0.
[[noreturn]] void StopProgram();

// Ends the program through the run-time error report.
[[noreturn]] void StopWithError(std::uint16_t number, CallSite site);
