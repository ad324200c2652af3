# Manual pages. A page's source, man/NAME.SECTION, is a page that man reads as
# it is; its .TH names no version or date. The build writes a copy into
# WINDLOAD_MAN_DIR whose .TH gives the project's version and release date:
# there the man-page test lints every page, and from there it is installed
# compressed.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/compressed_file.cmake)

set(WINDLOAD_MAN_DIR ${PROJECT_BINARY_DIR}/man)

# The build's copy of the page SOURCE, relative to the project, at OUTPUT.
function(windload_dated_page source output)
  set(path ${PROJECT_SOURCE_DIR}/${source})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} text)
  set(undated "^(\\.TH [^ \n]+ [1-9]) \"\" \"windload\"")
  if(NOT text MATCHES "${undated}")
    message(FATAL_ERROR "${source} does not begin with .TH NAME SECTION \"\" \"windload\"")
  endif()
  string(REGEX REPLACE "${undated}" "\\1 ${WINDLOAD_RELEASE_DATE} \"windload ${PROJECT_VERSION}\"" text "${text}")
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()

function(windload_man_page source)
  get_filename_component(page ${source} NAME)
  string(REGEX MATCH "[^.]+$" section ${page})
  windload_dated_page(${source} ${WINDLOAD_MAN_DIR}/${page})
  windload_compressed_file(${WINDLOAD_MAN_DIR}/${page} ${WINDLOAD_MAN_DIR}/${page}.gz)
  install(FILES ${WINDLOAD_MAN_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
