#!/usr/bin/env bash
# Every way BACA-SAYA.txt names to build a program against the unpacked ZIP, with the mingw-w64
# compiler standing for the student's: cmd's and PowerShell's g++ line, MSYS2 bash's, pkg-config,
# CMake, an IDE's compiler and linker options, the Code::Blocks project and the Dev-C++ project
# (each built with the command lines that IDE makes from the project file). Each builds the
# example and a student's program that leaves main without StopProgram, in a copy of the example's
# folder beside it. Every .exe must import no MinGW DLL, so that it runs on a bare Windows; under
# wine the example gives the same output as the Debian package's check on the same keys, and the
# student's program its own exit code.
set -uo pipefail
zip=$1 cxx=$2 toolchain=$3 expected=$4 leaving_main=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

unzip -q "$zip" -d "$work" || { echo "cannot unpack $zip" >&2; exit 1; }
dir=$work/senarai
[ -f "$dir/include/senarai/console.hpp" ] || { echo "the ZIP holds no folder senarai/include" >&2; exit 1; }
readme=$work/readme.txt
grep -q $'\r$' "$dir/BACA-SAYA.txt" && ! grep -qv $'\r$' "$dir/BACA-SAYA.txt" ||
    fail "BACA-SAYA.txt has lines without CR LF"
tr -d '\r' <"$dir/BACA-SAYA.txt" >"$readme"
# The student's program, in a folder of the example's kind beside it.
student=$dir/examples/sendiri
cp -r "$dir/examples/antrian" "$student"
cp "$leaving_main" "$student/main.cpp"

# The lines of the English text after the line that matches HEADING, up to a blank line, indented
# no less than the first of them.
lines_after() {
    awk -v heading="$1" '
        found && /^ *$/ { exit }
        found { match($0, /^ */); if (!indent) indent = RLENGTH; if (RLENGTH < indent) exit; print }
        /^Senarai .* for Windows$/ { english = 1 }
        english && index($0, heading) == 1 { found = 1 }
    ' "$readme"
}

# A line of the text as it runs here: the ZIP's folder for C:\senarai, forward slashes, our
# compiler, CMake with our tool chain file, and the student's folder in place of the example's
# when FOLDER says so.
as_here() {
    local line=$1 folder=$2
    line=${line//'C:\senarai'/$dir}
    line=${line//'C:/senarai'/$dir}
    line=${line//'/c/senarai'/$dir}
    line=${line//\\//}
    line=${line//"$dir/examples/antrian"/$folder}
    line=$(sed -E -e "s|^ *g\+\+ |$cxx |" -e 's|-G "MinGW Makefiles"|-G Ninja|' \
        -e "s|^ *cmake -S |timeout 120 cmake -DCMAKE_TOOLCHAIN_FILE=$toolchain -S |" <<<"$line")
    echo "$line"
}

# check_exe EXE HOW KIND: no MinGW DLL among its imports; then the example's run or the student's.
check_exe() {
    local exe=$1 how=$2 kind=$3 status=0
    [ -f "$exe" ] || { fail "$how: no $exe"; return; }
    local imports
    imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p')
    if grep -qiE '^lib.*\.dll$' <<<"$imports"; then
        fail "$how: $kind imports $(grep -iE '^lib' <<<"$imports" | tr '\n' ' ')"
        return
    fi
    if [ "$kind" = example ]; then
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
    else
        timeout 30 "$WINE" "$exe" </dev/null >"$work/output" 2>"$work/errors" || status=$?
        if [ $status -ne 3 ] || ! grep -q 'tanpa StopProgram' "$work/output"; then
            fail "$how: the student's program ended with $status, not 3: $(head -c 200 "$work/output")"
        else
            passed=$((passed + 1))
        fi
    fi
}

# shell_route HEADING HOW: the lines under HEADING run in the example's folder and in the
# student's; a line that starts the program checks what it built.
shell_route() {
    local heading=$1 how=$2 folder kind line
    local -a lines
    mapfile -t lines < <(lines_after "$heading")
    [ ${#lines[@]} -gt 0 ] || { fail "$how: BACA-SAYA.txt has no lines under '$heading'"; return; }
    for folder in "$dir/examples/antrian" "$student"; do
        kind=example
        [ "$folder" = "$student" ] && kind=student
        rm -rf "$folder/build" "$folder/antrian.exe"
        (
            for line in "${lines[@]}"; do
                line=$(as_here "$line" "$folder")
                if [[ $line =~ ^\ *\.?/?([A-Za-z/]*antrian\.exe)$ ]]; then
                    check_exe "$PWD/${BASH_REMATCH[1]#./}" "$how" "$kind"
                else
                    eval "$line" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "$how: $line"; }
                fi
            done
            echo "$passed $failures" >"$work/counts"
        )
        read -r passed failures <"$work/counts"
    done
}

shell_route "cmd or PowerShell (g++ on PATH):" "cmd's g++ line"
shell_route "MSYS2's bash (MINGW64)" "MSYS2 bash's g++ line"
shell_route "pkg-config (MSYS2's bash" "pkg-config"
shell_route "  cmd or PowerShell (WinLibs):" "CMake from cmd"
shell_route "  MSYS2's bash:" "CMake from bash"

# An IDE's options for a project of one's own: compiled, then linked, as an IDE does; with the
# linker flag the library once asked for, which still works.
english_option() {
    awk -v prefix="$1" '/^Senarai .* for Windows$/ { english = 1 }
        english && index($0, prefix) == 1 { sub(/^ *[A-Za-z]+ options: */, ""); print; exit }' "$readme"
}
compiler_options=$(as_here "$(english_option "    Compiler options:")" "")
linker_options=$(as_here "$(english_option "    Linker options:")" "")
[ -n "$compiler_options" ] && [ -n "$linker_options" ] || fail "no IDE options in BACA-SAYA.txt"
for extra in "" "-Wl,--wrap=exit"; do
    for folder in "$dir/examples/antrian" "$student"; do
        kind=example
        [ "$folder" = "$student" ] && kind=student
        eval "$cxx $compiler_options -c $folder/main.cpp -o $work/ide.o" &&
            eval "$cxx $work/ide.o $linker_options $extra -o $work/ide-$kind.exe" ||
            fail "the IDE's options $extra"
        check_exe "$work/ide-$kind.exe" "the IDE's options $extra" $kind
    done
done

# Code::Blocks: the project's options, then the Release target's, with its gcc's commands:
#   $compiler $options $includes -c $file -o $object
#   $linker $libdirs -o $exe_output $link_objects $link_resobjects $link_options $libs
codeblocks() {
    local folder=$1 kind=$2 flags
    flags=$(awk '
        /<Target title="Release">/ { target = 1 } /<\/Target>/ { target = 0 }
        /<Target / && !/"Release"/ { other = 1 } /<\/Target>/ { other = 0 }
        other { next }
        /<Compiler>/ { part = "c" } /<Linker>/ { part = "l" }
        /<Add option=/ { match($0, /"[^"]*"/); v = substr($0, RSTART + 1, RLENGTH - 2)
            if (part == "c") options = options " " v; else linkOptions = linkOptions " " v }
        /<Add directory=/ { match($0, /"[^"]*"/); v = substr($0, RSTART + 1, RLENGTH - 2)
            if (part == "c") includes = includes " -I" v; else libdirs = libdirs " -L" v }
        /<Add library=/ { match($0, /"[^"]*"/); libs = libs " -l" substr($0, RSTART + 1, RLENGTH - 2) }
        /<Unit filename=/ { match($0, /"[^"]*"/); units = units " " substr($0, RSTART + 1, RLENGTH - 2) }
        END { print options "|" includes "|" libdirs "|" linkOptions "|" libs "|" units }
    ' <(tr -d '\r' <"$folder/antrian.cbp"))
    IFS='|' read -r options includes libdirs link_options libs units <<<"$flags"
    [ "$units" = " main.cpp" ] || { fail "Code::Blocks: the project's units are '$units'"; return; }
    (cd "$folder" && mkdir -p obj/Release bin/Release &&
        $cxx $options $includes -c main.cpp -o obj/Release/main.o &&
        $cxx $libdirs -o bin/Release/antrian.exe obj/Release/main.o $link_options $libs) ||
        { fail "Code::Blocks ($kind)"; return; }
    check_exe "$folder/bin/Release/antrian.exe" "Code::Blocks" "$kind"
}

# Dev-C++: its Makefile.win, from the project's Includes, Libs, CppCompiler and Linker:
#   $(CPP) -c main.cpp -o main.o $(CXXFLAGS)     CXXFLAGS = $(CXXINCS) CppCompiler
#   $(CPP) $(LINKOBJ) -o antrian.exe $(LIBS)     LIBS = -L"Libs" Linker
devcpp() {
    local folder=$1 kind=$2 project
    project=$(tr -d '\r' <"$folder/antrian.dev")
    value() { sed -n "s/^$1=//p" <<<"$project" | head -1 | sed 's/_@@_/ /g; s|\\|/|g'; }
    local includes libs cpp_compiler linker units
    includes=$(value Includes | tr ';' '\n' | sed '/^$/d; s/.*/-I"&"/' | tr '\n' ' ')
    libs=$(value Libs | tr ';' '\n' | sed '/^$/d; s/.*/-L"&"/' | tr '\n' ' ')
    cpp_compiler=$(value CppCompiler)
    linker=$(value Linker)
    units=$(sed -n 's/^FileName=//p' <<<"$project" | grep -v '\.dev$' | tr '\n' ' ')
    [ "$units" = "main.cpp " ] || { fail "Dev-C++: the project's units are '$units'"; return; }
    (cd "$folder" && eval "$cxx -c main.cpp -o main.o $includes $cpp_compiler" &&
        eval "$cxx main.o -o antrian.exe $libs $linker") || { fail "Dev-C++ ($kind)"; return; }
    check_exe "$folder/antrian.exe" "Dev-C++" "$kind"
}

for folder in "$dir/examples/antrian" "$student"; do
    kind=example
    [ "$folder" = "$student" ] && kind=student
    rm -f "$folder/antrian.exe"
    codeblocks "$folder" $kind
    devcpp "$folder" $kind
done

echo "student program: $passed builds ran as they should, $failures failed"
[ $failures -eq 0 ] && [ $passed -gt 0 ]
