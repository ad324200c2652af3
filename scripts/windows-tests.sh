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
expected = ["LICENSE.txt", "README.txt", "windload.exe", "windload.html"]
if names != expected:
    sys.exit(f"{package.name} holds {names}, not {expected}")
archive = zipfile.ZipFile(package)
readme = archive.read(next(name for name in archive.namelist() if name.endswith("/README.txt")))
if not readme.startswith(b"\xef\xbb\xbf") or readme.count(b"\n") != readme.count(b"\r\n"):
    sys.exit(f"{package.name}: README.txt is not UTF-8 with a byte order mark and CR LF")
manual = archive.read(next(name for name in archive.namelist() if name.endswith("/windload.html"))).decode()
if "windload.exe" not in manual or "windload-pdf" in manual:
    sys.exit(f"{package.name}: windload.html is not the manual of windload.exe")
print(f"{package.name}: {', '.join(names)}")
PYTHON
