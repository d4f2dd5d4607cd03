#!/usr/bin/env bash
# Installs the Debian 12 packages that the program needs, by need:
#   run   building and running the program (make run, make package)
#   test  the tests, the benchmarks and the package checks (make test, make bench), with run's
#   fuzz  the fuzz targets and the sanitizer builds (make fuzz, make asan), with run's
# Usage: scripts/install-deps.sh [run|test|fuzz]...   (no argument: run and test)
# Does nothing when they are all present; refreshes the package lists once before installing.
set -euo pipefail

RUN_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libqt6svg6 qt6-translations-l10n
    qt6-qpa-plugins libgl-dev libxkbcommon-dev
    fontconfig fonts-liberation fonts-dejavu-core fonts-dejavu-extra
    # Printing: the CUPS client library, with which a job the print queue refuses is reported.
    libcups2-dev
)

TEST_PACKAGES=(
    libbenchmark-dev
    xvfb xauth openbox x11-utils imagemagick poppler-utils
    desktop-file-utils appstream shared-mime-info
    lintian bash-completion
    # Printing: a private print service with a cups-pdf queue for the print queue test, and a
    # second fixed face beside Liberation Mono that the print tests must not pick up.
    cups printer-driver-cups-pdf fonts-noto-mono
    # A dark desktop as players set one: the qt6ct theme with its "darker" colours.
    qt6ct
)

FUZZ_PACKAGES=(
    clang libclang-rt-14-dev
)

needs=("$@")
if [ ${#needs[@]} -eq 0 ]; then
    needs=(run test)
fi

PACKAGES=("${RUN_PACKAGES[@]}")
for need in "${needs[@]}"; do
    case "$need" in
        run) ;;
        test) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
        fuzz) PACKAGES+=("${FUZZ_PACKAGES[@]}") ;;
        *)
            echo "Unknown need: $need (run, test or fuzz)" >&2
            exit 2
            ;;
    esac
done

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root:  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
