#!/bin/sh
# Makes the Wine prefixes of the Windows build's tests, anew each time it runs:
#   make_wine_prefixes.sh WINE WINESERVER TEST_PRINTERS PREFIX NO_PRINTER PROMPTING
# in the environment that keeps Wine from the machine's printers and fonts
# (cmake/windows.cmake). The registry is on disk once a prefix's server has
# ended.
#
# PREFIX holds the tests' printers: Wine's PostScript driver on ports of the
# tests' own, and none reaches paper. The default one appends each job to the
# file that WINDLOAD_TEST_PRINTOUT names in the run's environment (nowhere
# without it), one's port fails, one is on FILE:, which asks for a file name,
# and one stands for Windows' PDF printer, which writes the file that a job
# names and asks for one otherwise.
#
# NO_PRINTER has no printer at all, and PROMPTING one printer, its default,
# whose port asks where each job goes: neither has a printer that prints
# without a dialogue, nor the PDF printer. Both are copies of PREFIX made
# before its printers, which costs far less than booting a prefix again.
set -eu
wine=$1 wineserver=$2 test_printers=$3 prefix=$4 no_printer=$5 prompting=$6

# A server that still runs for an old prefix (a test run's stays a minute
# after its last program) would write into the directory while it is
# removed. wineserver -k fails when none runs, which is the case to be in.
remove_prefix() {
  if [ -d "$1" ]; then
    WINEPREFIX=$1 "$wineserver" -k 2>/dev/null || :
    WINEPREFIX=$1 "$wineserver" -w
  fi
  rm -rf "$1"
}

for old in "$prefix" "$no_printer" "$prompting"; do remove_prefix "$old"; done

# Wine sets ComSpec from the prefix's registry over the one a test gives the
# program: without it there, the test's COMSPEC reaches the program, and an
# unset one leaves the program to find cmd.exe itself.
#
# Wine starts its desktop (explorer.exe) when a program first needs a window
# or the keyboard's layout; with no display it cannot, and the program fails
# with it: the null graphics driver gives it a desktop without a display.
export WINEPREFIX="$prefix"
"$wine" wineboot --init
"$wine" reg delete 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v ComSpec /f
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
"$wineserver" -w

cp -a "$prefix" "$no_printer"
cp -a "$prefix" "$prompting"

# The port's command expands WINDLOAD_TEST_PRINTOUT, in each job's environment.
# shellcheck disable=SC2016
"$wine" "$test_printers" \
  'Test Printer=|cat >> "${WINDLOAD_TEST_PRINTOUT:-/dev/null}"' \
  'Failing Printer=|cat > /dev/null && exit 3' \
  'File Printer=FILE:' \
  'Microsoft Print to PDF=PORTPROMPT:' \
  --default 'Test Printer'
WINEPREFIX=$prompting "$wine" "$test_printers" 'Prompting Printer=PORTPROMPT:' --default 'Prompting Printer'
"$wineserver" -w
WINEPREFIX=$prompting "$wineserver" -w
