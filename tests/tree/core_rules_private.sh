#!/usr/bin/env bash
# No library or program includes one of the console core's rules (console/core/*.hpp): the
# front ends and the platforms meet the core only through its seam (console/seam). The build
# keeps the core's headers to the core, so that such an include fails to compile; this names
# every one, should the core's headers ever be made visible again. The tests, the benchmarks and
# the fuzz targets look inside on purpose.
#   core_rules_private.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t rules < <(cd console/core && ls -- *.hpp)
[ ${#rules[@]} -gt 0 ] || { echo "no headers in console/core" >&2; exit 1; }
found=0
while IFS= read -r -d '' file; do
    for rule in "${rules[@]}"; do
        if grep -q "#include \"$rule\"" "$file"; then
            echo "$file includes the core's rule $rule" >&2
            found=1
        fi
    done
done < <(find console list programs -path console/core -prune -o \
    \( -name '*.cpp' -o -name '*.hpp' \) -print0)
[ $found -eq 0 ] && echo "no library or program includes a rule of the core (${#rules[@]} rules)"
exit $found
