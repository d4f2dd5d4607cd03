#!/usr/bin/env bash
# make windows: the programs for 64-bit Windows, cross-built here, as a ZIP and an installer:
#   build/windows/losar-VERSION-win64.zip    the folder of the program, runs as unpacked
#   build/windows/losar-VERSION-setup.exe    the installer (NSIS)
# The Windows Qt is built once into build/windows/qt (scripts/windows-qt.sh) and reused.
# JOBS sets the parallel jobs of the program's build (default: the processors), QT_JOBS those of Qt's.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build/windows"
jobs="${JOBS:-$(nproc)}"

bash scripts/install-deps.sh run windows
bash scripts/windows-qt.sh "$out/qt"

cmake --preset windows
cmake --build --preset windows -j "$jobs"

version="$(sed -n 's/^project(Losar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="losar-$version-win64"
stage="$out/stage/$name"
rm -rf "$out/stage"
cmake --install "$out/build" --prefix "$stage" --strip
# The libraries come as they were built; their symbols are of no use to a player.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

rm -f "$out/$name.zip"
(cd "$out/stage" && cmake -E tar cf "$out/$name.zip" --format=zip "$name")

# The installer's lists: every file of the folder to install, and to remove again (files first,
# then the folders from the deepest up, each only when it is empty).
files="$out/stage/files.nsh"
remove="$out/stage/remove.nsh"
: >"$files"
: >"$remove"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
    rel="${dir#.}"
    win="${rel//\//\\}"
    echo "SetOutPath \"\$INSTDIR$win\"" >>"$files"
    (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
        f="${file#./}"
        echo "File \"$stage${rel}/$f\"" >>"$files"
        echo "Delete \"\$INSTDIR$win\\$f\"" >>"$remove"
    done
done
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    rel="${dir#.}"
    echo "RMDir \"\$INSTDIR${rel//\//\\}\"" >>"$remove"
done
echo 'SetOutPath "$INSTDIR"' >>"$files"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" \
    -DREMOVE="$remove" -DOUTFILE="$out/losar-$version-setup.exe" dist/windows/losar.nsi
echo "Built $out/$name.zip and $out/losar-$version-setup.exe"
