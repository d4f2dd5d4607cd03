#!/usr/bin/env bash
# Renders the PNG sizes of the icon from its SVG. The PNGs are committed, so a build needs no SVG
# renderer; run this (Debian package librsvg2-bin) after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "cz.losar.Losar-$size.png" cz.losar.Losar.svg
done
