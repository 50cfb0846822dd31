#!/usr/bin/env bash
# A student's program built against the unpacked ZIP as BACA-SAYA.txt says, with the mingw-w64
# compiler standing for the student's: the command line, the IDE's compiler and linker options
# (compiled, then linked, as an IDE does), and CMake with the ZIP as its prefix. Each build of the
# example runs under wine on the same keys as the Debian package's check, with the same output.
set -uo pipefail
zip=$1 cxx=$2 toolchain=$3 expected=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

unzip -q "$zip" -d "$work" || { echo "cannot unpack $zip" >&2; exit 1; }
dir=$(echo "$work"/senarai-*)
readme=$dir/BACA-SAYA.txt
example=$dir/examples/antrian

# The README's text, with its folder, its compiler and its file names standing for ours.
stated() {
    sed -n "$1" "$readme" | head -1 | sed -e "s|C:\\\\senarai|$dir|g" -e 's|\\|/|g' \
        -e 's|"||g' -e "s|^ *g++ |$cxx |" -e "s| main.cpp | $example/main.cpp |" \
        -e "s|-o antrian.exe|-o $work/command-line.exe|"
}

run_example() {
    local exe=$1 how=$2 status=0
    printf '3\n\n1\n5\n6\n9999\n\n2\n7\n\n3\n\n4\n\n5\n' |
        timeout 30 "$WINE" "$exe" >"$work/output" 2>"$work/errors" || status=$?
    if [ $status -ne 0 ]; then
        fail "$how: the example ended with $status: $(head -c 300 "$work/errors")"
    elif ! cmp -s "$work/output" "$expected"; then
        fail "$how: the example's run differs"
        diff "$expected" "$work/output" | head -10 >&2
    else
        passed=$((passed + 1))
    fi
}

command_line=$(stated '/^The command line/,/^$/{/^  g++/p}')
eval "$command_line" || fail "the command line: $command_line"
[ -f "$work/command-line.exe" ] && run_example "$work/command-line.exe" "the command line"

compiler_options=$(stated '/^  Compiler options:/s/^  Compiler options: *//p')
linker_options=$(stated '/^  Linker options:/s/^  Linker options: *//p')
eval "$cxx $compiler_options -c $example/main.cpp -o $work/main.o" &&
    eval "$cxx $work/main.o $linker_options -o $work/ide.exe" &&
    run_example "$work/ide.exe" "the IDE's options" || fail "the IDE's options"

# A cross build looks for packages under the compiler's own root only: the package's folder is
# named directly, where on Windows CMAKE_PREFIX_PATH finds it.
timeout 120 cmake -S "$example" -B "$work/cmake" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSenarai_DIR="$dir/lib/cmake/Senarai" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
    >"$work/configure.log" 2>&1 && timeout 120 cmake --build "$work/cmake" >"$work/build.log" 2>&1 &&
    run_example "$work/cmake/antrian.exe" "CMake" ||
    { cat "$work/configure.log" "$work/build.log" >&2; fail "CMake"; }

echo "student program: $passed builds ran alike, $failures failed"
[ $failures -eq 0 ]
