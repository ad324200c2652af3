#!/usr/bin/env bash
# Installs the Debian packages of each role given, those that are missing; with
# all of them there it does nothing.
#
#   scripts/install-build-deps.sh ROLE...
#
#   build    windload: a C++ compiler, CMake and Ninja
#   pdf      windload-pdf: build, with cairo, fontconfig, FreeType, the fonts and
#            the CUPS library
#   test     every test ctest runs: pdf, with GoogleTest, Python 3, poppler-utils,
#            qpdf, mandoc, groff, and the CUPS daemon and client (the tests
#            start a CUPS server of their own)
#   package  the Debian package (cpack -G DEB): pdf, with Python 3, dpkg-dev and file
#   fuzz     the fuzz targets: build, with clang and its libFuzzer
#   bench    the benchmark (bench/run.sh): pdf, with Python 3, strace, GNU time,
#            valgrind (its callgrind counts the instructions) and poppler-utils
#   ci       what only .ci/run uses besides: lintian, a German locale with
#            German messages (a test shows that a cause stays English), and
#            clang-format for the order of the includes
#   windows  the Windows build and its tests under Wine (scripts/windows-tests.sh):
#            test, with MinGW-w64 g++, GoogleTest's sources, Wine, tmux and the
#            locales (its console test makes a Japanese one of its own)
set -euo pipefail

roles="build pdf test package fuzz bench ci windows"

usage() {
  echo "usage: scripts/install-build-deps.sh ROLE... (roles: $roles)" >&2
  exit 2
}

packages_of() {
  case $1 in
    build) echo g++ cmake ninja-build ;;
    pdf) echo "$(packages_of build) pkg-config libcairo2-dev libfontconfig-dev libfreetype-dev libcups2-dev" \
      fonts-ipafont-gothic fonts-dejavu-core ;;
    test) echo "$(packages_of pdf) python3 libgtest-dev poppler-utils qpdf mandoc groff-base cups-daemon cups-client" ;;
    package) echo "$(packages_of pdf) python3 dpkg-dev file" ;;
    fuzz) echo "$(packages_of build) clang libclang-rt-14-dev" ;;
    bench) echo "$(packages_of pdf) python3 strace time valgrind poppler-utils" ;;
    ci) echo lintian locales libc-l10n clang-format ;;
    windows) echo "$(packages_of test) g++-mingw-w64-x86-64-posix googletest wine wine64 tmux locales" ;;
  esac
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=() package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

make_german_locale() {
  locale -a | grep -x 'de_DE.utf8' >/dev/null && return
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
}

(($#)) || usage
packages=()
for role in "$@"; do
  [[ " $roles " == *" $role "* ]] || usage
  read -ra role_packages <<<"$(packages_of "$role")"
  packages+=("${role_packages[@]}")
done
install_missing "${packages[@]}"
if [[ " $* " == *" ci "* ]]; then
  make_german_locale
fi
