#!/usr/bin/env bash
# program_folders.sh names what is wrong: on a copy of the tree's programs/ it passes, and once a
# program lacks a manual page and its fuzz seeds, the list names a program with no folder and a
# folder stands there for no program, it fails naming each of them and nothing else.
#   program_folders_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
check=$(dirname "$0")/program_folders.sh
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$1/programs" "$scratch/programs"

bash "$check" "$scratch" >/dev/null || { echo "FAIL: the copy of the tree's programs fails" >&2; exit 1; }

first=$(grep -v '^#' "$scratch/programs/programs.txt" | head -n 1 | cut -f1)
rm "$scratch/programs/$first/man/id/$first.1"
rm -r "$scratch/programs/$first/fuzz_seeds"
printf 'unbuilt\tA program with no folder.\tProgram tanpa folder.\n' >>"$scratch/programs/programs.txt"
mkdir -p "$scratch/programs/stray"
touch "$scratch/programs/stray/main.cpp"

status=0
bash "$check" "$scratch" 2>"$scratch/said" >/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: ended with $status, not 1" >&2; exit 1; }
expected=$(sort <<LINES
FAIL: $first: no programs/$first/man/id/$first.1
FAIL: $first: no fuzz seed in programs/$first/fuzz_seeds/
FAIL: unbuilt: no programs/unbuilt/main.cpp
FAIL: unbuilt: no programs/unbuilt/man/en/unbuilt.1
FAIL: unbuilt: no programs/unbuilt/man/id/unbuilt.1
FAIL: unbuilt: no programs/unbuilt/unbuilt.desktop
FAIL: unbuilt: no programs/unbuilt/training_input.txt
FAIL: unbuilt: no programs/unbuilt/worked_example.txt
FAIL: unbuilt: no programs/unbuilt/list_pictures.txt
FAIL: unbuilt: no fuzz seed in programs/unbuilt/fuzz_seeds/
FAIL: programs/stray/: the folder of no program of programs.txt
LINES
)
diff <(echo "$expected") <(sort "$scratch/said") ||
    { echo "FAIL: the check said other lines than these" >&2; exit 1; }
echo "a missing page, missing seeds, a program with no folder and a stray folder each named"
