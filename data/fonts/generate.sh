#!/bin/sh
# Makes the shipped dot-matrix fonts DejaVu<rows>.fnt again: DejaVu Sans Bold
# (Debian package fonts-dejavu-core, freely licensed) rendered in monochrome
# by FreeType (libfreetype-dev) at each sign height. The output depends only
# on the font file and the FreeType version; the files are committed, the
# build imports them into brimsel.fdb.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
font=${DEJAVU_SANS_BOLD:-/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf}
heights="7 8 10 12 14 16 19 24"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
c++ -std=c++17 -O2 -Wall -o "$work/rasterise" "$here/rasterise.cpp" $(pkg-config --cflags --libs freetype2)
for h in $heights; do
  "$work/rasterise" "$font" "$h" > "$work/DejaVu$h.fnt"
  mv "$work/DejaVu$h.fnt" "$here/DejaVu$h.fnt"
done
