#!/usr/bin/env bash
# The Windows Qt: qtbase 6.4.2 (Core, Gui, Widgets, PrintSupport, Test) cross-built for 64-bit
# Windows from Debian's own source package, with Debian's patches, into a cache folder that is
# reused when it is complete.
# Usage: scripts/windows-qt.sh PREFIX      (make windows gives build/windows/qt)
# QT_JOBS sets the parallel compile jobs (default 8, or the processors where there are fewer). Needs the windows packages of
# scripts/install-deps.sh; adds a deb-src line for bookworm when apt knows no source for qtbase.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$(realpath -m "${1:?usage: windows-qt.sh PREFIX}")"
cores="$(nproc)"
jobs="${QT_JOBS:-$((cores < 8 ? cores : 8))}"
work="$(dirname "$prefix")/qt-build"
stamp="$prefix/.losar-qt-complete"

if [ -f "$stamp" ]; then
    exit 0
fi

# The source, as Debian builds it (dpkg-source applies Debian's patches while unpacking).
if ! compgen -G "$work/src/qt6-base-6.4.2*/configure" >/dev/null; then
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1 ||
        [ -z "$(apt-get source --print-uris qt6-base 2>/dev/null | grep -F .dsc)" ]; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "apt knows no source of qt6-base: add a deb-src line for bookworm as root" >&2
            exit 1
        fi
        cat >/etc/apt/sources.list.d/losar-deb-src.sources <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt-get update
    fi
    rm -rf "$work/src"
    mkdir -p "$work/src"
    (cd "$work/src" && apt-get source qt6-base)
fi
src="$(dirname "$(compgen -G "$work/src/qt6-base-6.4.2*/configure" | head -n 1)")"

# Only what the program and its tests use. tabletevent needs wintab, which Debian's tarball
# leaves out; direct2d stays on, PrintSupport links against its font engine.
rm -rf "$work/build" "$prefix"
mkdir -p "$work/build"
cd "$work/build"
"$src/configure" \
    -prefix "$prefix" \
    -release -shared \
    -xplatform win32-g++ \
    -qt-host-path /usr \
    -nomake examples -nomake tests \
    -no-opengl -no-dbus -no-vulkan \
    -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml \
    -no-feature-tabletevent \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion \
    -- -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -G Ninja \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$jobs"
cmake --install .
touch "$stamp"
