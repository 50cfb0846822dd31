#!/usr/bin/env bash
# Every program of programs/programs.txt has a folder, programs/NAME/, with every file that the
# build, the packaging, the tests and the scripts take from it, and every folder under programs/
# is a program of the list:
#   program_folders.sh SOURCE_DIR
# Ends with 1 and a line for each file a program lacks and each folder the list does not name.
set -euo pipefail
shopt -s nullglob
programs=$1/programs
[ -f "$programs/programs.txt" ] || { echo "FAIL: no $programs/programs.txt" >&2; exit 1; }
mapfile -t listed < <(grep -v '^#' "$programs/programs.txt" | cut -f1)

# What a program's folder holds, NAME standing for the program: its main sequence, its manual
# pages, its desktop entry, the input that trains the package build, its worked example, the
# pictures of its list, and a folder with at least one fuzz seed.
required=(main.cpp man/en/NAME.1 man/id/NAME.1 NAME.desktop training_input.txt worked_example.txt
    list_pictures.txt fuzz_seeds/)

faults=()
for program in "${listed[@]}"; do
    for file in "${required[@]}"; do
        path=programs/$program/${file//NAME/$program}
        if [[ $file == */ ]]; then
            [ -n "$(find "$1/$path" -maxdepth 1 -type f -size +0 2>/dev/null | head -n 1)" ] ||
                faults+=("$program: no fuzz seed in $path")
        else
            [ -s "$1/$path" ] || faults+=("$program: no $path")
        fi
    done
done
for folder in "$programs"/*/; do
    name=$(basename "$folder")
    [[ " ${listed[*]} " == *" $name "* ]] ||
        faults+=("programs/$name/: the folder of no program of programs.txt")
done

if [ ${#faults[@]} -gt 0 ]; then
    printf 'FAIL: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "${#listed[@]} programs, each folder whole, and no other folder"
