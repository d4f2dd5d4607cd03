#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine, as the tests' emulator
# (CMAKE_CROSSCOMPILING_EMULATOR) and by hand: scripts/wine-run.sh PROGRAM.exe ARGUMENTS...
# The Wine prefix is a folder of the build tree (WINEPREFIX, default build/windows/wine), made on
# first use without a question: no Mono or Gecko download, no debug chatter. The Qt libraries and
# the MinGW runtime are found through WINEPATH.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build/windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
qt="${LOSAR_WINDOWS_QT:-$here/build/windows/qt}"
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
export WINEPATH="Z:${qt//\//\\}\\bin;Z:${runtime//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib${WINEPATH:+;$WINEPATH}"

wine=/usr/bin/wine
[ -x "$wine" ] || wine=/usr/lib/wine/wine64

# The first of several tests run side by side makes the prefix; the others wait for it.
if [ ! -f "$WINEPREFIX/.losar-ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.losar-ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            /usr/bin/wineserver -w 2>/dev/null || /usr/lib/wine/wineserver64 -w 2>/dev/null || true
            touch "$WINEPREFIX/.losar-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# One Wine server for the whole run, which stays a minute after its last program: a program that
# starts while a server is shutting down would lose its connection midway.
wineserver=/usr/bin/wineserver
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64
"$wineserver" -p60 >/dev/null 2>&1 || true
exec "$wine" "$@"
