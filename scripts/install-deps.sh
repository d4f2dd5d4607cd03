#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the program need.
# Does nothing when they are all present; refreshes the package lists once before installing.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libqt6svg6 qt6-translations-l10n
    qt6-qpa-plugins libgl-dev libxkbcommon-dev
    libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth imagemagick poppler-utils
    fontconfig fonts-liberation fonts-dejavu-core fonts-dejavu-extra
    desktop-file-utils appstream shared-mime-info
    # Printing: the CUPS client library (a job the queue refuses is reported); for the tests a
    # private print service with a cups-pdf queue, and a second fixed face beside Liberation Mono.
    libcups2-dev cups printer-driver-cups-pdf fonts-noto-mono
)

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
