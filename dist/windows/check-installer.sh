#!/usr/bin/env bash
# The installer, silently, in a Wine prefix of its own: for one user and then for all users, each
# time installed (files, Start menu entry, the file types, the uninstall entry; the installed
# losar-cli runs from its own folder alone), then removed again, leaving the player's files.
# Usage: check-installer.sh SETUP.exe WORK_FOLDER
set -euo pipefail

setup="$(realpath "$1")"
work="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ ! -f "$setup" ]; then
    echo "No installer at $setup: make windows builds it" >&2
    exit 1
fi

export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset WINEPATH DISPLAY
wine=/usr/bin/wine
[ -x "$wine" ] || wine=/usr/lib/wine/wine64
rm -rf "$work"
mkdir -p "$work"
"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver -w

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

# A registry value as Wine's reg prints it, or nothing.
value() {
    { "$wine" reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
default() {
    { "$wine" reg query "$1" /ve 2>/dev/null || true; } | tr -d '\r' | sed -n 's/^ *([^)]*) *REG_[A-Z_]* *//p'
}
run() {
    "$wine" "$@"
    wineserver -w
}

user="$(id -un)"
drive="$WINEPREFIX/drive_c"
appdata="$drive/users/$user/AppData/Roaming"

# What the player made before: settings, and a system next to the program's own files.
mkdir -p "$appdata/losar" "$drive/users/$user/Documents"
printf '[Konfig]\r\nPokaz pomoc=0\r\n' >"$appdata/losar/VANTOR.INI"
printf 'keep' >"$drive/users/$user/Documents/Systém č.1.stp"

for mode in CurrentUser AllUsers; do
    if [ "$mode" = CurrentUser ]; then
        root=HKCU
        folder="$drive/users/$user/AppData/Local/Programs/Losar"
        menu="$appdata/Microsoft/Windows/Start Menu/Programs"
    else
        root=HKLM
        folder="$drive/Program Files/Losar"
        menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
    fi
    run "$setup" /S "/$mode"

    for file in losar.exe losar-cli.exe uninstall.exe qt.conf Qt6Core.dll Qt6Widgets.dll libssp-0.dll \
        plugins/platforms/qwindows.dll translations/qtbase_cs.qm fonts/LiberationMono-Regular.ttf; do
        [ -f "$folder/$file" ] || fail "$mode: $file is not installed in $folder"
    done
    [ -f "$menu/Losar 1 0 2.lnk" ] || fail "$mode: no Start menu entry in $menu"
    classes="$root\\Software\\Classes"
    [ "$(default "$classes\\.stp")" = "Losar.System" ] || fail "$mode: .stp is not the program's"
    [ "$(default "$classes\\.wyn")" = "Losar.Results" ] || fail "$mode: .wyn is not the program's"
    command="$(default "$classes\\Losar.System\\shell\\open\\command")"
    [[ "$command" == *'\losar.exe" "%1"' ]] || fail "$mode: .stp opens with [$command]"
    icon="$(default "$classes\\Losar.Results\\DefaultIcon")"
    [[ "$icon" == *'\losar.exe,0' ]] || fail "$mode: .wyn has the icon [$icon]"
    uninstall="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Losar"
    [[ "$(value "$uninstall" UninstallString)" == *"uninstall.exe\" /$mode" ]] ||
        fail "$mode: no uninstall entry"

    # The installed program on its own: its folder holds everything it loads.
    version="$(cd "$work" && "$wine" "$folder/losar-cli.exe" --version | tr -d '\r')"
    [ "$version" = "losar-cli $(sed -n 's/^project(Losar VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")" ] ||
        fail "$mode: the installed losar-cli says [$version]"
    (cd "$work" && "$wine" "$folder/losar-cli.exe" print test --pdf test.pdf >/dev/null 2>&1) ||
        fail "$mode: the installed losar-cli cannot print"
    grep -q "FontFile2" "$work/test.pdf" 2>/dev/null || fail "$mode: the PDF has no embedded face"
    rm -f "$work/test.pdf"
    ok "$mode: installed into ${folder#$drive/}"

    run "$folder/uninstall.exe" /S "/$mode"
    [ ! -e "$folder" ] || fail "$mode: left $(cd "$folder" && find . | head -5 | tr '\n' ' ')"
    [ ! -e "$menu/Losar 1 0 2.lnk" ] || fail "$mode: left the Start menu entry"
    [ -z "$(default "$classes\\.stp")" ] || fail "$mode: .stp still leads to the program"
    [ -z "$(default "$classes\\Losar.System\\shell\\open\\command")" ] || fail "$mode: left Losar.System"
    [ -z "$(value "$uninstall" UninstallString)" ] || fail "$mode: left the uninstall entry"
    [ -f "$appdata/losar/VANTOR.INI" ] || fail "$mode: removed the settings"
    [ -f "$drive/users/$user/Documents/Systém č.1.stp" ] || fail "$mode: removed the player's system"
    ok "$mode: uninstalled, the player's files kept"
done

wineserver -k 2>/dev/null || true
if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
