# The build for Windows (the toolchain file cmake/mingw-w64-x86_64.cmake):
# one static windload.exe that needs only Windows' own DLLs, and the Wine
# that runs its tests on this machine.

# mingw's own printf and strtof family, which round correctly; msvcrt's do
# not. (The C++ library asks for them too; this says so for every file.)
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
# libgcc, libstdc++ and libwinpthread linked in: no DLL of theirs is needed.
add_link_options(-static)

# Wine runs the tests: its 64-bit loader (not on PATH on Debian) in a prefix
# of the build's own, made once by the build (tests/windows), so that no run
# of a test pays for making it and no test touches the user's ~/.wine. Every
# program of the tests starts through wine-run.
set(WINDLOAD_WINE /usr/lib/wine/wine64 CACHE FILEPATH "The 64-bit Wine loader that runs the Windows build's tests")
get_filename_component(wine_directory ${WINDLOAD_WINE} DIRECTORY)
find_program(WINDLOAD_WINESERVER NAMES wineserver64 wineserver HINTS ${wine_directory} REQUIRED)
set(WINDLOAD_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# Two more, for the runs that must find no printer that prints without a
# dialogue: one with no printer, one whose only printer prompts. A run is
# given one of them by WINDLOAD_WINE_PREFIX in its environment (wine-run).
set(WINDLOAD_WINE_PREFIX_NO_PRINTER ${PROJECT_BINARY_DIR}/wine-prefix-no-printer)
set(WINDLOAD_WINE_PREFIX_PROMPTING ${PROJECT_BINARY_DIR}/wine-prefix-prompting)
# Wine takes its printers from CUPS: it is asked at a socket where nothing
# listens, with no default destination of LPDEST or PRINTER, so that no
# printer of the machine's comes into the prefix. (The arguments of env.)
set(WINDLOAD_WINE_CUPS_SERVER ${WINDLOAD_WINE_PREFIX}/no-cupsd.sock)
# Nor does it see the machine's fonts: only a font that a program loads
# itself can draw Japanese, so that a printer's test shows that the program
# drew with the font it loaded.
set(WINDLOAD_NO_FONTS ${PROJECT_BINARY_DIR}/no-fonts.conf)
file(WRITE ${WINDLOAD_NO_FONTS} "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n")
set(WINDLOAD_WINE_ENVIRONMENT -u LPDEST -u PRINTER WINEPREFIX=${WINDLOAD_WINE_PREFIX} WINEDEBUG=-all
    CUPS_SERVER=${WINDLOAD_WINE_CUPS_SERVER} FONTCONFIG_FILE=${WINDLOAD_NO_FONTS})
set(WINDLOAD_WINE_RUN ${PROJECT_BINARY_DIR}/wine-run)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${WINDLOAD_WINE_RUN}
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINDLOAD_WINE_RUN})
