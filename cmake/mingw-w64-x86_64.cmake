# Debian's mingw-w64 cross compilers for 64-bit Windows, in their POSIX threads variant (the
# tests' GoogleTest needs std::mutex and std::thread). Programs are linked statically, the C++
# run time, libgcc and winpthread included, so that an .exe runs on a bare Windows; tests run
# under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A package is looked for under the compiler's root and also where CMAKE_PREFIX_PATH names it, so
# that a program built with this file finds an unpacked ZIP of the library as on Windows.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(SENARAI_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(SENARAI_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SENARAI_WINE})
endif()
