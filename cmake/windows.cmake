# The build for Windows (the toolchain file cmake/mingw-w64-x86_64.cmake):
# one static windload.exe that needs only Windows' own DLLs, and the Wine
# that runs its tests on this machine.

# mingw's own printf and strtof family, which round correctly; msvcrt's do
# not. (The C++ library asks for them too; this says so for every file.)
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
# libgcc, libstdc++ and libwinpthread linked in: no DLL of theirs is needed.
add_link_options(-static)

# Wine runs the tests: its 64-bit loader (not on PATH on Debian) in a prefix
# of the build's own, made once by the build, so that no run of a test pays
# for making it and no test touches the user's ~/.wine.
set(WINDLOAD_WINE /usr/lib/wine/wine64 CACHE FILEPATH "The 64-bit Wine loader that runs the Windows build's tests")
set(WINDLOAD_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
set(WINDLOAD_WINE_ENVIRONMENT WINEPREFIX=${WINDLOAD_WINE_PREFIX} WINEDEBUG=-all)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${WINDLOAD_WINE_ENVIRONMENT} ${WINDLOAD_WINE})
