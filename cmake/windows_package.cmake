# The ZIP of the Windows build (cpack -G ZIP in its build directory):
# windload-VERSION-win64.zip with what a Windows user reads, each at the top
# of the folder it unpacks into: windload.exe, README.txt (UTF-8 with a byte
# order mark and CR LF, so that Notepad of any Windows shows its Japanese),
# LICENSE.txt, and the Windows build's own manual page as windload.html.
# Nothing in it is about building or testing.
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)
find_program(MANDOC_PROGRAM mandoc REQUIRED)

windload_dated_page(man/windload.exe.1 ${WINDLOAD_MAN_DIR}/windload.exe.1)
set(manual_page ${WINDLOAD_MAN_DIR}/windload.html)
add_custom_command(
  OUTPUT ${manual_page}
  COMMAND ${MANDOC_PROGRAM} -T html ${WINDLOAD_MAN_DIR}/windload.exe.1 > ${manual_page}
  DEPENDS ${WINDLOAD_MAN_DIR}/windload.exe.1
  COMMENT "Writing the manual page as HTML"
  VERBATIM)
add_custom_target(manual_page_html ALL DEPENDS ${manual_page})

install(TARGETS windload RUNTIME DESTINATION .)
set(readme ${PROJECT_BINARY_DIR}/README.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${readme}.lf @ONLY)
file(READ ${readme}.lf readme_text)
string(REPLACE "\n" "\r\n" readme_text "${readme_text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${readme} "${byte_order_mark}${readme_text}")
install(FILES ${readme} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${manual_page} DESTINATION .)

set(CPACK_PACKAGE_NAME windload)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME windload-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
