#!/usr/bin/env bash
# Every C and C++ source of the tree is formatted as .clang-format says:
#   check_format.sh SOURCE_DIR
# The files are those git knows of, or, outside a git work tree, those found below SOURCE_DIR
# outside the builds and node_modules. Ends with 1 and the names of the files that differ.
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "no clang-format (Debian: clang-format)" >&2; exit 1; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard \
        '*.c' '*.h' '*.cpp' '*.hpp')
else
    mapfile -t files < <(find . \( -path ./build -o -name node_modules \) -prune -o \
        -type f \( -name '*.c' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) -print)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C or C++ sources found in $1" >&2; exit 1; }

unformatted=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue  # deleted but not yet staged
    clang-format --dry-run -Werror "$file" 2>/dev/null || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format says (clang-format -i FILE mends it):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "${#files[@]} sources formatted as .clang-format says"
