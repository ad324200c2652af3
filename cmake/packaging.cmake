# Install rules and the Debian package: the programs in bin, their manual
# pages in share/man, and the copyright file and the changelog that Debian
# policy wants in share/doc/windload. The build for Windows makes a ZIP.
if(WINDLOAD_SYSTEM STREQUAL "windows")
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
  return()
endif()
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)

# Directories made by the install are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS windload RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
windload_man_page(man/windload.1)
if(TARGET windload-pdf)
  install(TARGETS windload-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  windload_man_page(man/windload-pdf.1)
endif()

set(CPACK_PACKAGE_NAME windload)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "windload team <maintainers@users.noreply.c-seed-61f650a8.example>")

# The machine-readable copyright file, its licence text taken from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: no copyright line followed by the licence's text")
endif()
set(WINDLOAD_COPYRIGHT ${CMAKE_MATCH_1})
# Continuation lines begin with a blank; an empty line is a lone ".".
string(REPLACE "\n\n" "\n.\n" WINDLOAD_LICENSE_TEXT " ${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " WINDLOAD_LICENSE_TEXT "${WINDLOAD_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package holds both programs; its changelog is made by a Python script.
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT TARGET windload-pdf OR NOT Python3_FOUND)
  message(NOTICE "The Debian package is not made: it needs windload-pdf and Python 3 (bash scripts/install-build-deps.sh package)")
  return()
endif()

# The changelog of a native package (its version has no Debian revision) is
# changelog.gz, made from CHANGELOG.md.
set(debian_changelog ${PROJECT_BINARY_DIR}/changelog)
add_custom_command(
  OUTPUT ${debian_changelog}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/debian_changelog.py
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${debian_changelog} ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_CONTACT}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/debian_changelog.py
  COMMENT "Writing the Debian changelog"
  VERBATIM)
windload_compressed_file(${debian_changelog} ${debian_changelog}.gz)
install(FILES ${debian_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive console calculator for wind loads on buildings")
set(CPACK_PACKAGE_DESCRIPTION
    "windload works through Japanese menus and fixed-column answers: the wind
pressure table (velocity pressure q = 60 sqrt(h) up to 16 m, 120 h^(1/4)
above, times rows of shape coefficients), the wind force coefficient of an
angle by one of three formulas, and the slope coefficient sqrt(tan^2 + 1) of
an angle in degrees, minutes and seconds. Results go to the screen or to the
printer: at the keyboard CUPS's default printer, from piped answers the file
PRN.TXT, or the CUPS printer, PDF document, file or print command that a
setting names; every answer is one line, so scripts can drive it with piped
answers. windload-pdf renders printouts as a line printer with a Japanese
character set printed them, into a PDF.

The velocity pressure and the wind force coefficients are those of the
Japanese building code before its 2000 revision, in kg/m2; current designs
use the revised code.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The dependencies: windload-pdf's fonts, and the shared libraries of the
# programs, found by dpkg-shlibdeps; lp, which prints on a CUPS printer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
