#!/usr/bin/env bash
# The wine prefix of the Windows tests and its one wineserver: `start` makes the prefix on the
# first run and starts the server, which every test then shares instead of paying for a cold
# start each; `end` ends it. The server also ends by itself a minute after its last client, should
# the end never come.
set -euo pipefail
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
case $1 in
    start)
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "Making the wine prefix $WINEPREFIX"
            timeout 200 "$(dirname "$WINE")/wineboot" -i
        fi
        # The server that made the prefix, or one left over, goes first: one server per prefix.
        timeout 30 "$wineserver" -w
        # The server and the services that the first program starts stay behind it: none of them
        # may hold the test's output open.
        "$wineserver" -p60 </dev/null >/dev/null 2>&1
        timeout 60 "$WINE" cmd /c exit 0 </dev/null >/dev/null 2>&1
        ;;
    end) "$wineserver" -k || true ;;
esac
