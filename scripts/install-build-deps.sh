#!/usr/bin/env bash
# Installs the Debian packages that building and testing windload need, where
# they are missing.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev python3 libc-bin mandoc groff-base clang libclang-rt-14-dev dpkg-dev file lintian libcairo2-dev libfontconfig-dev libfreetype-dev fonts-ipafont-gothic fonts-dejavu-core poppler-utils qpdf pkg-config)
# The build for Windows and its tests under Wine, in a terminal with a
# Japanese locale (scripts/windows-tests.sh).
packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 tmux locales)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
