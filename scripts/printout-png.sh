#!/usr/bin/env bash
# Makes docs/printout.png: the first page of a printed wind pressure table
# (column set 1, up to 50 m), printed by the real program to a PDF target,
# which windload-pdf renders, as a PNG of about 100 dpi.
#
# Usage: scripts/printout-png.sh    builds the preset "default" in ./build
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$repo/build
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

command -v pdftoppm >/dev/null || { echo "pdftoppm is missing: bash scripts/install-build-deps.sh test installs it" >&2; exit 1; }
cd "$repo"
cmake --preset default >/dev/null
cmake --build --preset default --target windload windload-pdf >/dev/null

printf '1\n1\n1\n50\n\n3\n2\n' | SOURCE_DATE_EPOCH=0 WINDLOAD_PRINTER=$tmp/table.pdf "$build/windload" >/dev/null
mkdir -p "$repo/docs"
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$tmp/table.pdf" "$repo/docs/printout"
echo "$repo/docs/printout.png"
