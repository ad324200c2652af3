"""Checks windload.exe and its link map:
- it needs no DLL but Windows' own (no libstdc++, libgcc or libwinpthread);
- the program's printf and strtof are mingw-w64's own, which round correctly,
  and no object of the program calls msvcrt's printf or strto family, which
  do not. A run under Wine cannot show this: Wine's msvcrt rounds as glibc
  does.

    python3 check_executable.py OBJDUMP windload.exe windload.map
"""

import re
import subprocess
import sys

# Windows' own DLLs, in lower case, and its API sets.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "ntdll.dll", "user32.dll", "advapi32.dll", "ucrtbase.dll", "gdi32.dll",
               "winspool.drv"}

# What the program's objects must take from libmingwex.
MINGW_OWN = ("__mingw_vsnprintf", "__mingw_strtof")
# What they must never take from msvcrt.
MSVCRT_FORMATTING = re.compile(r"_?_?(v?[sf]?n?printf|strto(d|f|ld)|_strtod_l|v?[sf]?scanf)$")


def is_program_object(path):
    """The program's own libraries and main: src/libwindload_*.a, windload.dir."""
    return "libwindload_" in path or "windload.dir" in path


def cross_references(lines):
    """{symbol: (defining file, [referencing files])} from the map's table."""
    table = {}
    symbol = None
    inside = False
    for line in lines:
        if line.startswith("Cross Reference Table"):
            inside = True
            continue
        if not inside or not line.strip() or line.startswith("Symbol "):
            continue
        if not line[0].isspace():
            symbol, _, defined_in = line.rstrip("\n").partition(" ")
            table[symbol] = (defined_in.strip(), [])
        elif symbol:
            table[symbol][1].append(line.strip())
    return table


def problems(table):
    found = []
    for symbol in MINGW_OWN:
        defined_in, users = table.get(symbol, ("", []))
        if "libmingwex.a" not in defined_in:
            found.append(f"{symbol} is not mingw-w64's own: defined in {defined_in or 'nothing'}")
        elif not any(is_program_object(user) for user in users):
            found.append(f"no object of the program calls {symbol}")
    for symbol, (defined_in, users) in table.items():
        if "libmsvcrt.a" in defined_in and MSVCRT_FORMATTING.match(symbol):
            for user in filter(is_program_object, users):
                found.append(f"{user} calls msvcrt's {symbol}")
    return found


def foreign_dlls(objdump, executable):
    """The DLLs the executable imports that are not Windows' own."""
    headers = subprocess.run([objdump, "-p", executable], capture_output=True, text=True, check=True).stdout
    names = re.findall(r"^\s*DLL Name: (\S+)$", headers, re.MULTILINE)
    if not names:
        return [f"{executable}: no imported DLL found"]
    return [f"{executable} needs {name}" for name in names
            if name.lower() not in SYSTEM_DLLS and not name.lower().startswith("api-ms-win-")]


def main():
    objdump, executable, map_file = sys.argv[1:4]
    with open(map_file, encoding="utf-8", errors="replace") as link_map:
        table = cross_references(link_map)
    if not table:
        print(f"{map_file}: no cross-reference table", file=sys.stderr)
        return 1
    found = foreign_dlls(objdump, executable) + problems(table)
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
