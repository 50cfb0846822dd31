#!/usr/bin/env bash
# The checks of the install and of the Debian package, one per call:
#   check.sh CHECK BUILD_DIR LIBDIR VERSION THROUGH_PIPE
# BUILD_DIR is a build configured for /usr (the package preset), LIBDIR its CMAKE_INSTALL_LIBDIR,
# THROUGH_PIPE its worked_example_through_pipe (tests/support). The staged install lands in
# BUILD_DIR/stage, an install made with another prefix and then moved in BUILD_DIR/moved, the
# students' programs built against that in BUILD_DIR/student and the package in BUILD_DIR, where
# the fixture checks (stage, moved-install, student-programs, deb) put them for the others. The
# programs are those of programs/programs.txt, each with its worked example in its folder.
set -euo pipefail

check=$1
build=$(realpath "$2")
libdir=$3
version=$4
through_pipe=$5
here=$(cd "$(dirname "$0")" && pwd)
stage=$build/stage
moved=$build/moved
sources=$here/../programs
mapfile -t programs < <(grep -v '^#' "$sources/programs.txt" | cut -f1)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every file and link below a tree, one relative path a line, with its mode.
listing() {
    (cd "$1" && find . \( -type f -o -type l \) -printf '%m %P\n' | sort -k2)
}

# installed-files.txt with LIBDIR filled in, and each line that names PROGRAM once for each
# program.
expected_files() {
    local line program
    while read -r line; do
        if [[ "$line" == "#"* ]]; then
            continue
        elif [[ "$line" == *PROGRAM* ]]; then
            for program in "${programs[@]}"; do echo "${line//PROGRAM/$program}"; done
        else
            echo "$line"
        fi
    done <"$here/installed-files.txt" | sed "s|LIBDIR|$libdir|" | sort -k2
}

# Each program in the folder runs its worked example through a pipe to the example's window.
worked_examples_are_right() {
    local program
    for program in "${programs[@]}"; do
        timeout 60 "$through_pipe" "$sources/$program/worked_example.txt" "$1/$program" ||
            fail "$1/$program: its worked example through a pipe"
    done
}

# The lines that a program's worked example types.
typed_lines() {
    awk '/^screen$/ { inside = 1 } /^end$/ { inside = 0 }
        !inside && /^type( |$)/ { print substr($0, 6) }' "$sources/$1/worked_example.txt"
}

case "$check" in
stage)
    rm -rf "$stage"
    DESTDIR=$stage timeout 60 cmake --install "$build" >/dev/null
    ;;

installed-files)
    diff -u <(expected_files) <(listing "$stage") || fail "the install differs from installed-files.txt"
    # Each public header stands alone with nothing but the installed headers beside it.
    for header in "$stage"/usr/include/senarai/*.hpp; do
        echo "#include <senarai/$(basename "$header")>" |
            g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$stage/usr/include" \
                -x c++ - || fail "$(basename "$header") needs more than the installed headers"
        # An older standard is named as the cause, first.
        said=$(echo "#include <senarai/$(basename "$header")>" |
            g++ -std=c++14 -fsyntax-only -I"$stage/usr/include" -x c++ - 2>&1 | grep -m1 'error' || true)
        [[ "$said" == *"need C++17 or later: compile with -std=c++17"* ]] ||
            fail "$(basename "$header") under C++14 says first: $said"
    done
    worked_examples_are_right "$stage/usr/bin"
    ;;

manual-pages)
    # The pages as installed, where the build named the programs' pages: each program's pages
    # name every other program's, and the library's every program's.
    for page in "$stage"/usr/share/man/man[13]/*.gz "$stage"/usr/share/man/id/man[13]/*.gz; do
        warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z 2>&1)
        [ -z "$warnings" ] || fail "groff on $page: $warnings"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man on $page: $warnings"
        for program in "${programs[@]}"; do
            [ "$(basename "$page")" = "$program.1.gz" ] ||
                zgrep -qx "\.BR $program (1)," "$page" || fail "$page does not name $program(1)"
        done
    done
    # man and man -L id find the installed pages by their names.
    for program in "${programs[@]}"; do
        english=$(MANPATH=$stage/usr/share/man man -w "$program")
        indonesian=$(MANPATH=$stage/usr/share/man man -L id -w "$program")
        [ "$english" = "$stage/usr/share/man/man1/$program.1.gz" ] || fail "man -w: $english"
        [ "$indonesian" = "$stage/usr/share/man/id/man1/$program.1.gz" ] || fail "man -L id -w: $indonesian"
        MANPATH=$stage/usr/share/man MANWIDTH=80 man -L id "$program" 2>/dev/null |
            grep -q '^DESKRIPSI' || fail "man -L id $program shows no DESKRIPSI"
        MANPATH=$stage/usr/share/man MANWIDTH=80 man "$program" 2>/dev/null |
            grep -q 'F2' || fail "man $program does not tell of F2"
    done
    # The library's page, in section 3, names every operation of the installed headers.
    library=$(MANPATH=$stage/usr/share/man man -w 3 senarai)
    [ "$library" = "$stage/usr/share/man/man3/senarai.3.gz" ] || fail "man -w 3 senarai: $library"
    [ "$(MANPATH=$stage/usr/share/man man -L id -w 3 senarai)" = "$stage/usr/share/man/id/man3/senarai.3.gz" ] ||
        fail "man -L id -w 3 senarai"
    operations=$(sed -n 's/^[^/ ].*[ *&]\([A-Z][A-Za-z]*\)(.*);$/\1/p' "$stage"/usr/include/senarai/*.hpp | sort -u)
    [ -n "$operations" ] || fail "no operations found in the headers"
    for language in en id; do
        page=$(MANPATH=$stage/usr/share/man MANWIDTH=200 man -L "$language" 3 senarai 2>/dev/null)
        for operation in $operations; do
            grep -q "$operation(" <<<"$page" || fail "senarai(3) [$language] lacks $operation"
        done
    done
    ;;

desktop-files)
    for program in "${programs[@]}"; do
        entry=$stage/usr/share/applications/$program.desktop
        desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
        grep -qx "Exec=$program" "$entry" || fail "$entry does not run $program"
        grep -qx 'Terminal=true' "$entry" || fail "$entry does not open a terminal"
        if ! grep -q '^Name\[id\]=' "$entry" || ! grep -q '^Comment\[id\]=' "$entry"; then
            fail "$entry has no Indonesian name or comment"
        fi
        icon=$(sed -n 's/^Icon=//p' "$entry")
        [ -f "$stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon"
    done
    xmllint --noout "$stage/usr/share/icons/hicolor/scalable/apps/senarai.svg"
    ;;

desktop-launch)
    # Each entry is opened as a menu opens it, in a terminal emulator, on a virtual display of its
    # own; the lines of the program's worked example, typed into that terminal, run it to its end,
    # and Esc closes the inactive window and the terminal. Each wait is for what the display
    # shows, for at most 30 s, which only a window that never comes takes on a busy machine.
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects meanwhile (the next program's terminal, as the one before closes) is refused now
    # and then; the slower the machine, the more often.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" \
        2>"$scratch/log" &
    xvfb=$!
    terminal=""
    end_display() {
        [ -z "$terminal" ] || kill "$terminal" 2>/dev/null
        kill "$xvfb" && wait "$xvfb"
        rm -rf "$scratch"
    }
    trap end_display EXIT
    for _ in $(seq 300); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/log")"
    display=$(head -n 1 "$scratch/display")
    export DISPLAY=:$display
    # A client that comes at once may find a server that takes no connections yet.
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    export PATH=$stage/usr/bin:$PATH
    find_window() {
        for _ in $(seq 300); do
            window=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$window" ] && return
            sleep 0.1
        done
        fail "no window named $1: $(xwininfo -root -tree | grep '"' || true) (Xvfb: $(tail -n 5 "$scratch/log"))"
    }
    for program in "${programs[@]}"; do
        gio launch "$stage/usr/share/applications/$program.desktop"
        # The program names its window after its path; the terminal alone would say "$program".
        title=$stage/usr/bin/$program
        find_window "^${title:0:60}"
        terminal=$(xdotool getwindowpid "$window")
        xdotool windowfocus --sync "$window"
        while IFS= read -r line; do
            [ -z "$line" ] || xdotool type --delay 20 "$line"
            xdotool key Return
        done < <(typed_lines "$program")
        find_window "^\\(Inactive ${title:0:50}"
        xdotool key Escape
        for _ in $(seq 300); do kill -0 "$terminal" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$terminal" 2>/dev/null && fail "$program did not end after Esc"
        terminal=""
    done
    ;;

example-cmake)
    input='3\n\n1\n5\n6\n9999\n\n2\n7\n\n3\n\n4\n\n5\n'
    # The copy that the install ships, as a student would take it.
    timeout 120 cmake -S "$stage/usr/share/doc/senarai/examples/antrian" -B "$scratch/build" -G Ninja \
        -DCMAKE_PREFIX_PATH="$stage/usr" -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
        >"$scratch/configure.log" || { cat "$scratch/configure.log"; fail "configuring the example"; }
    found=$(sed -n 's/^Senarai_DIR:PATH=//p' "$scratch/build/CMakeCache.txt")
    [ "$found" = "$stage/usr/$libdir/cmake/Senarai" ] || fail "the example found Senarai in $found"
    timeout 120 cmake --build "$scratch/build" >/dev/null || fail "building the example"
    status=0
    printf '%b' "$input" | timeout 60 "$scratch/build/antrian" >"$scratch/output" || status=$?
    [ "$status" -eq 0 ] || fail "the example ended with $status"
    cmp "$scratch/output" "$here/tests/antrian-run.txt" ||
        { diff <(cat -A "$scratch/output") <(cat -A "$here/tests/antrian-run.txt"); fail "the example's run"; }
    ;;

install-after-run)
    # What scripts/run builds, the target `installable`, is everything that `cmake --install` takes.
    work=$build/install-after-run
    rm -rf "$work"
    timeout 300 cmake -S "$here/.." -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >"$scratch/configure.log" ||
        { cat "$scratch/configure.log"; fail "configuring a build of its own"; }
    timeout 900 cmake --build "$work" --target installable -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
        >"$scratch/build.log" 2>&1 ||
        { tail -n 40 "$scratch/build.log"; fail "building the target installable"; }
    DESTDIR=$work/root timeout 60 cmake --install "$work" >/dev/null ||
        fail "cmake --install after building the target installable"
    diff -u <(expected_files) <(listing "$work/root") || fail "that install differs from installed-files.txt"
    ;;

moved-install)
    # Installed with another prefix than the build was configured for, then moved.
    rm -rf "$moved" "$build/moved-from"
    timeout 60 cmake --install "$build" --prefix "$build/moved-from" >/dev/null
    mv "$build/moved-from" "$moved"
    ;;

example-pkg-config)
    export PKG_CONFIG_PATH=$moved/$libdir/pkgconfig
    pkg-config --modversion senarai | grep -qx "$version" || fail "pkg-config senarai version"
    [ "$(realpath "$(pkg-config --variable=includedir senarai)")" = "$moved/include" ] ||
        fail "pkg-config finds the headers in $(pkg-config --variable=includedir senarai)"
    flags=$(pkg-config --cflags --libs senarai)
    # shellcheck disable=SC2086
    timeout 120 g++ -std=c++20 -Wall -Wextra -Wpedantic -Werror \
        "$stage/usr/share/doc/senarai/examples/antrian/main.cpp" -o "$scratch/antrian" $flags ||
        fail "building the example with: $flags"
    output=$(printf '5\n' | timeout 60 "$scratch/antrian")
    [[ "$output" == *$'Pilihan Anda ? : 5\nSELESAI' ]] || fail "the example wrote: $output"
    ;;

student-programs)
    # As a student builds them: with the compiler's own standard and flags, the sources before the
    # libraries; and through the CMake package.
    sources=$here/../tests/student/programs
    rm -rf "$build/student"
    mkdir -p "$build/student/pkg-config"
    # Each way twice: without debug information, and with it (-g), so that a fault's report names
    # the program's place, or says how to get it named.
    mkdir -p "$build/student/pkg-config-g"
    flags=$(PKG_CONFIG_PATH=$moved/$libdir/pkgconfig pkg-config --cflags --libs senarai)
    for source in "$sources"/*.cpp; do
        name=$(basename "$source" .cpp)
        # shellcheck disable=SC2086
        timeout 120 g++ "$source" $flags -o "$build/student/pkg-config/$name" ||
            fail "building $name with: $flags"
        # shellcheck disable=SC2086
        timeout 120 g++ -g "$source" $flags -o "$build/student/pkg-config-g/$name" ||
            fail "building $name with: -g $flags"
    done
    for debug in "" -g; do
        timeout 120 cmake -S "$sources" -B "$build/student/cmake$debug" -G Ninja -DCMAKE_PREFIX_PATH="$moved" \
            -DCMAKE_BUILD_TYPE="$([ -n "$debug" ] && echo Debug)" >"$scratch/configure.log" ||
            { cat "$scratch/configure.log"; fail "configuring the students' programs"; }
        timeout 240 cmake --build "$build/student/cmake$debug" >/dev/null ||
            fail "building the students' programs"
    done
    ;;

deb)
    rm -f "$build"/senarai_*.deb
    (cd "$build" && timeout 240 cpack --config CPackConfig.cmake -G DEB >/dev/null) ||
        fail "cpack -G DEB"
    ;;

lintian)
    deb=$(ls "$build"/senarai_"$version"_*.deb)
    timeout 240 lintian --fail-on error,warning --tag-display-limit 0 "$deb" ||
        fail "lintian $deb"
    ;;

deb-contents)
    deb=$(ls "$build"/senarai_"$version"_*.deb)
    [ "$(dpkg-deb -f "$deb" Package)" = senarai ] || fail "Package field"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version field"
    [ "$(dpkg-parsechangelog -l "$here/changelog" -S Version)" = "$version" ] ||
        fail "the changelog's last entry is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libncursesw6; do
        [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
    done
    dpkg-deb -x "$deb" "$scratch/root"
    # The package holds exactly what the install puts down.
    diff -u <(expected_files) <(listing "$scratch/root") || fail "the package's files differ from installed-files.txt"
    for program in "${programs[@]}"; do
        file "$scratch/root/usr/bin/$program" | grep -q ', stripped' || fail "$program not stripped"
        # ncursesw is loaded on a terminal only: a start through pipes does not pay for it.
        ! readelf -d "$scratch/root/usr/bin/$program" | grep -q 'NEEDED.*libncursesw' ||
            fail "$program loads ncursesw at every start"
    done
    [[ "$depends" == *libtinfo6* ]] || fail "Depends lacks libtinfo6: $depends"
    worked_examples_are_right "$scratch/root/usr/bin"
    ;;

*)
    fail "no check $check"
    ;;
esac
