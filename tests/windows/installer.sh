#!/usr/bin/env bash
# The installer under wine, as a lab's teacher runs it.
#
# Silently, in the tests' prefix, twice over: it puts the programs, the library, the example with
# its IDE projects and the texts in the folder given; a Start Menu entry for each program, a
# prompt with the programs on PATH, BACA-SAYA.txt and the example's folder; one registry key, the
# entry in the list of installed programs, whose icon is an icon; version resources on every
# .exe; an installed program runs, and so does one through the prompt. The uninstaller, silently, takes all
# of it away again, and the registry's keys are those there were before.
#
# Through its pages, in Indonesian and in English, on a virtual display in a prefix of its own
# (a window needs a display, which the other tests do without): the language asked, the welcome,
# the project's licence, C:\Senarai as the folder, the end; and the uninstaller's pages in the
# language chosen.
set -uo pipefail
installer=$1 programs=$2 version=$3 probe=$4 desktop_prefix=$5
folder='C:\Senarai-test'
installed=$WINEPREFIX/drive_c/Senarai-test
menu_of() { echo "$1/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Senarai"; }
menu=$(menu_of "$WINEPREFIX")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Senarai'
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# What a run that was cut short left goes first.
rm -rf "$installed" "$menu"
timeout 30 "$WINE" reg delete "$uninstall_key" /f >/dev/null 2>&1

registry_keys() {
    for key in 'HKLM\Software' 'HKCU\Software' 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
        timeout 30 "$WINE" reg query "$key" | tr -d '\r'
    done
}
registry_keys >"$WINEPREFIX/keys-before"

timeout 120 "$WINE" "$installer" /S "/D=$folder" || fail "the installer ended with $?"
# Once more over itself: the installed version goes first, by its own uninstaller.
timeout 120 "$WINE" "$installer" /S "/D=$folder" || fail "the installer over itself ended with $?"
for file in BACA-SAYA.txt copyright.txt senarai-prompt.cmd senarai.ico Uninstall.exe \
    include/senarai/console.hpp include/senarai/list.hpp lib/libsenarai-console.a \
    lib/libsenarai-list.a lib/cmake/Senarai/SenaraiConfig.cmake lib/pkgconfig/senarai.pc \
    examples/antrian/main.cpp examples/antrian/antrian.cbp examples/antrian/antrian.dev; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done
for program in ${programs//;/ }; do
    [ -f "$installed/bin/$program.exe" ] || fail "not installed: bin/$program.exe"
done
for entry in ${programs//;/ } "Senarai — Prompt" BACA-SAYA "Contoh antrian" Uninstall; do
    [ -f "$menu/$entry.lnk" ] || fail "no Start Menu entry '$entry'"
done

# The entry in the list of installed programs.
value() { timeout 30 "$WINE" reg query "$uninstall_key" /v "$1" | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion '$(value DisplayVersion)'"
[ "$(value InstallLocation)" = "$folder" ] || fail "InstallLocation '$(value InstallLocation)'"
icon=$(value DisplayIcon)
icon_file=$WINEPREFIX/drive_c/${icon#C:\\}
icon_file=${icon_file//\\//}
[ "$(head -c 4 "$icon_file" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 00000100 ] ||
    fail "DisplayIcon '$icon' is no icon"

# Every .exe says what it is, the installer and the uninstaller too.
exes=("$installer" "$folder\\Uninstall.exe")
for program in ${programs//;/ }; do exes+=("$folder\\bin\\$program.exe"); done
timeout 30 "$WINE" "$probe" version "${exes[@]}" | tr -d '\r' >"$WINEPREFIX/versions"
[ "$(grep -c "|Senarai|$version\$" "$WINEPREFIX/versions")" -eq ${#exes[@]} ] || {
    fail "version resources:"
    cat "$WINEPREFIX/versions" >&2
}

status=0
output=$(printf '5\n' | timeout 30 "$WINE" "$installed/bin/antri.exe") || status=$?
[ $status -eq 0 ] && [[ $output == *"SELESAI" ]] || fail "the installed antri: $status, ${output: -40}"

# The prompt as its entry opens it, then antri by its name alone.
prompt=$(strings -el "$menu/Senarai — Prompt.lnk" | grep -o '/k ".*"$')
script=${prompt#/k \"}
script=${script%\"}
[ "$script" = "$folder\\senarai-prompt.cmd" ] || fail "the prompt's entry runs '$prompt'"
status=0
output=$(printf '5\r\n' | timeout 30 "$WINE" cmd /c call "$script" '&&' antri) || status=$?
[ $status -eq 0 ] && [[ $output == *"SELESAI"* ]] || fail "antri from the prompt: $status, ${output: -80}"

# In its place (_?=), so that it ends before the check instead of working on from a copy.
timeout 120 "$WINE" "$folder\\Uninstall.exe" /S "_?=$folder" || fail "the uninstaller ended with $?"
left=$(cd "$installed" && find . -type f ! -name Uninstall.exe)
[ -z "$left" ] || fail "left behind by the uninstaller: $left"
[ ! -e "$menu" ] || fail "the Start Menu folder is left behind: $(ls "$menu")"
registry_keys >"$WINEPREFIX/keys-after"
diff "$WINEPREFIX/keys-before" "$WINEPREFIX/keys-after" >&2 || fail "the registry's keys differ"
rm -rf "$installed"

# The pages, on a display and in a prefix of their own, whose server this test ends (and ends
# at once when a page does not come, with the installer it runs).
export WINEPREFIX=$desktop_prefix
# -noreset: a server that resets whenever its last client leaves refuses, now and then, the next.
exec {display_fd}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
trap 'timeout 30 "$wineserver" -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
read -r -t 30 display <&$display_fd || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
# A run that was cut short leaves its server with a desktop on a display that has gone, on which
# no window would show: it goes first.
timeout 30 "$wineserver" -k 2>/dev/null
timeout 30 "$wineserver" -w 2>/dev/null
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the wine prefix $WINEPREFIX"
    timeout 200 "$(dirname "$WINE")/wineboot" -i >/dev/null 2>&1
fi
# Every window inside one of wine's own, a virtual desktop: with no window manager on the display,
# each window that wine hides on it otherwise waits for a manager's word that never comes. The
# desktop is made as its server starts, so that server goes again before the test's own starts:
# started here, none of the processes that start with it and stay behind holds a pipe of the test
# open.
timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
    </dev/null >/dev/null 2>&1 &&
    timeout 30 "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
        </dev/null >/dev/null 2>&1 || fail "no virtual desktop in $WINEPREFIX"
timeout 60 "$wineserver" -w
"$wineserver" -p60 </dev/null >/dev/null 2>&1
desktop_installed=$WINEPREFIX/drive_c/Senarai
rm -rf "$desktop_installed"

# page TITLE SHOWING [--press BUTTON]...: the page awaited, its texts kept in $WINEPREFIX/page.
page() {
    local status=0
    timeout 120 "$WINE" "$probe" page "$@" >"$WINEPREFIX/page" 2>&1 || status=$?
    sed -i 's/\r$//' "$WINEPREFIX/page"
    [ $status -eq 0 ] || { fail "the page '$2' ($status): $(cat "$WINEPREFIX/page")"; return 1; }
}

# end_stuck PID: the installer that `timeout` PID runs, whose page did not come, ended at once.
end_stuck() {
    local child
    for child in $(pgrep -P "$1"); do kill -KILL "$child" 2>/dev/null; done
}

# language|its choice|the setup's title|welcome|next|agree|folder|install|done|finish|
# the uninstaller's title|uninstall|uninstalled|close
pages=(
    "English|English|Setup|Welcome to Senarai|Next >|I Agree|Choose Install Location|Install|Completing|Finish|Uninstall|Uninstall|Uninstallation Complete|Close"
    "Indonesian|Bahasa Indonesia|Instalasi Program|Selamat datang|Lanjut >|Saya Setuju|Pilih Lokasi Instalasi|Instal|Menutup Instalasi|Selesai|Penghapusan Program|Hapus|Proses Penghapusan Selesai|Tutup"
)
for row in "${pages[@]}"; do
    IFS='|' read -r language choice title welcome next agree where install done finish \
        un_title uninstall uninstalled close <<<"$row"
    timeout 240 "$WINE" "$installer" >/dev/null 2>&1 &
    running=$!
    {
        page "Installer Language" "" --choose "$choice" --press OK &&
            page "$title" "$welcome" --press "$next" &&
            page "$title" "Permission is hereby granted" --press "$agree" &&
            { grep -q '^License: Expat' "$WINEPREFIX/page" || fail "$language: the licence page"; } &&
            page "$title" "$where" --press "$install" &&
            { grep -qx 'C:\\Senarai' "$WINEPREFIX/page" || fail "$language: the folder is not C:\\Senarai"; } &&
            page "$title" "$done" --press "$finish"
    } || end_stuck $running
    wait $running || fail "$language: the installer ended with $?"
    [ -f "$desktop_installed/bin/antri.exe" ] || { fail "$language: nothing installed"; continue; }

    timeout 240 "$WINE" 'C:\Senarai\Uninstall.exe' >/dev/null 2>&1 &
    running=$!
    { page "$un_title" 'C:\Senarai' --press "$uninstall" &&
        page "$un_title" "$uninstalled" --press "$close"; } || end_stuck $running
    wait $running || fail "$language: the uninstaller ended with $?"
    # The uninstaller works from a copy of itself, which removes it after the end.
    for _ in $(seq 100); do
        [ -e "$desktop_installed" ] || break
        sleep 0.1
    done
    [ ! -e "$desktop_installed" ] || fail "$language: left behind: $(find "$desktop_installed")"
    [ ! -e "$(menu_of "$WINEPREFIX")" ] || fail "$language: the Start Menu folder is left behind"
    ! timeout 30 "$WINE" reg query "$uninstall_key" >/dev/null 2>&1 || fail "$language: the key is left"
done

echo "installer: $failures failed"
[ $failures -eq 0 ]
