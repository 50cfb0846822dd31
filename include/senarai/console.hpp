// The console operations through which every program talks to its user. A program calls
// StartConsole first and ends with StopProgram; one that returns from main (or calls exit)
// instead ends the same way, with its own exit code. What is written shows on a terminal within
// a frame, also while the program then computes; through a pipe it is written in blocks, before
// every wait for input and at every end.
//
// While the console runs, the standard streams go through it. std::cout, std::cerr and std::clog
// write as WriteText does, each '\n' as EndLine, in order with the console's own output; std::cin
// reads the typed input with the console's line editing and echo, and shares it with ReadInteger
// (after `std::cin >> x`, ReadInteger goes on in the same line). On Linux printf, puts and
// putchar write through the console the same way, and scanf, getchar and fgets read through it;
// on Windows they use the process's own standard streams beside the console (in a pipe their text
// comes in an order of its own, in the window it lands over the window): use the C++ streams
// there. The C library's stderr stays the process's own standard error; while the window is up
// on the terminal it writes to, what it is given is kept and written behind the window's last
// screen once the window has gone. A stream that reaches the end of the input does not see an
// end of file: the program ends as a console read would, with 255.
//
// A program that computes without calling the console is stopped all the same: Ctrl+C makes the
// window inactive within about half a second (through a pipe it ends the program with 255), a
// signal that ends a process ends it within two seconds, with everything written kept; see
// senarai(3). Exit handlers registered while the console runs write through it, before the window
// turns inactive, whether the program returns from main or calls StopProgram. Threads other than
// the one that started the console may use it: their operations wait for their turn.
//
// Build with C++17 or later (-std=c++17); the libraries are static, so a program's own sources
// come before them on the command line, the list's before the console's (pkg-config and the CMake
// package give that order).
#pragma once

#include <cstdint>
#include <string_view>

#include "call_site.hpp"

// The numbers of the run-time errors that end a program. A fault in the program's own code ends it
// with one of them too (200, 202, 216, 217): after everything written before it, with the report,
// which names the faulting code the same way in every run (and, for an exception, has its message
// on a line above it), and with a terminal given back as it was. Two lines follow the report: the
// place in the program's own code, its file, line and function, read from the program's debug
// information (build with -g; without it the line says so), and the cause in Indonesian, for an
// exception with its type.
inline constexpr std::uint16_t kErrorInvalidNumber = 106;      // a typed token that is no integer
inline constexpr std::uint16_t kErrorDivisionByZero = 200;     // an integer divided by zero
inline constexpr std::uint16_t kErrorStackOverflow = 202;      // the stack ran out (deep recursion)
inline constexpr std::uint16_t kErrorHeapExhausted = 203;      // the heap gives no storage
inline constexpr std::uint16_t kErrorInvalidPointer = 204;     // a node to release that is not live
inline constexpr std::uint16_t kErrorMemoryAccess = 216;       // a null or wild pointer used
inline constexpr std::uint16_t kErrorUncaughtException = 217;  // a C++ exception nobody caught

// Binds the program's input and output to the console: the first call of a program. An operation
// that writes, reads or clears before it starts the console as StartConsole would, and a second
// call while the program runs does nothing.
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

// Ends the program through the run-time error report. In a program of one's own the report is
// followed by two lines, on standard error in a pipe and in the report's box on a terminal: the
// place ("Tempat: main.cpp:14", the call site's file and line) and the cause ("Sebab: ..."), the
// number's own or `cause` when it is given.
[[noreturn]] void StopWithError(std::uint16_t number, CallSite site);
[[noreturn]] void StopWithError(std::uint16_t number, CallSite site, std::string_view cause);
