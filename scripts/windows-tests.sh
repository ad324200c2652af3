#!/usr/bin/env bash
# windload.exe, cross-built with mingw-w64, and its tests under Wine: the unit
# tests, the end-to-end tests, the console test, the comparison with the
# Linux build's bytes (which this builds first, as the reference), the check
# of the fixed-point field built for Windows, and the ZIP of the build.
# scripts/install-build-deps.sh installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default
cmake --build --preset default
cmake --preset windows
cmake --build --preset windows

# One Wine server for the build's prefix while the tests run, rather than one
# started and stopped for each program that Wine runs.
build-windows/wine-run --start-server
trap 'build-windows/wine-run --stop-server' EXIT

ctest --preset windows
scripts/check-fixed-field.sh --windows --sample 4000000

rm -f build-windows/windload-*-win64.zip
(cd build-windows && cpack -G ZIP)
python3 - build-windows/windload-*-win64.zip <<'PYTHON'
import pathlib, sys, zipfile
package = pathlib.Path(sys.argv[1])
names = sorted(pathlib.PurePosixPath(name).name for name in zipfile.ZipFile(package).namelist())
expected = ["LICENSE.txt", "README.md", "windload.exe", "windload.html"]
if names != expected:
    sys.exit(f"{package.name} holds {names}, not {expected}")
print(f"{package.name}: {', '.join(names)}")
PYTHON
