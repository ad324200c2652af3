# The ZIP of the Windows build (cpack -G ZIP in its build directory):
# windload-VERSION-win64.zip with windload.exe, the README, the licence and
# the manual page as HTML, each at the top of the folder it unpacks into.
include(${CMAKE_CURRENT_LIST_DIR}/man_pages.cmake)
find_program(MANDOC_PROGRAM mandoc REQUIRED)

windload_dated_page(man/windload.1 ${WINDLOAD_MAN_DIR}/windload.1)
set(manual_page ${WINDLOAD_MAN_DIR}/windload.html)
add_custom_command(
  OUTPUT ${manual_page}
  COMMAND ${MANDOC_PROGRAM} -T html ${WINDLOAD_MAN_DIR}/windload.1 > ${manual_page}
  DEPENDS ${WINDLOAD_MAN_DIR}/windload.1
  COMMENT "Writing the manual page as HTML"
  VERBATIM)
add_custom_target(manual_page_html ALL DEPENDS ${manual_page})

install(TARGETS windload RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${manual_page} DESTINATION .)

set(CPACK_PACKAGE_NAME windload)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME windload-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
