# What `cmake --install` lays out: a game that runs from its prefix, with its typeface, its notices, a desktop
# entry and icons.
#
#   bin/tollvane                                the game
#   lib/tollvane/libtollvane_video.so           its video module, loaded when a video plays
#   share/tollvane/assets/                      the season, pictures and sounds (found from bin/ as ../share/...)
#   share/tollvane/fonts/                       LXGW WenKai Regular and Bold with their OFL.txt
#   share/applications/tollvane.desktop         the desktop entry
#   share/icons/hicolor/NxN/apps/tollvane.png   its icon at each size
#   share/doc/tollvane/                         COPYRIGHT, LIBRARIES and the library licences they name

include(GNUInstallDirs)

set(TOLLVANE_FONT_PACKAGE "/usr/share/fonts/truetype/lxgw-wenkai" CACHE PATH
    "Where the system keeps LXGW WenKai; the installed game carries its own copy")
set(TOLLVANE_FONT_COPYRIGHT "/usr/share/doc/fonts-lxgw-wenkai/copyright" CACHE FILEPATH
    "The font package's copyright file, which holds the text of its licence")
set(TOLLVANE_COMMON_LICENCES "/usr/share/common-licenses" CACHE PATH
    "Where the system keeps the full texts of the GNU licences")

set(tollvane_fonts "${TOLLVANE_FONT_PACKAGE}/LXGWWenKai-Regular.ttf" "${TOLLVANE_FONT_PACKAGE}/LXGWWenKai-Bold.ttf")
foreach(font IN LISTS tollvane_fonts ITEMS "${TOLLVANE_FONT_COPYRIGHT}")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: install fonts-lxgw-wenkai (tools/packages.txt)")
  endif()
endforeach()

# The OFL must travel with the font, in its own words: taken from the font's package, not retyped here.
set(tollvane_ofl "${PROJECT_BINARY_DIR}/packaging/OFL.txt")
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging")
file(WRITE "${tollvane_ofl}"
     "LXGW WenKai (霞鹜文楷), Regular and Bold\n"
     "Copyright 2021-2022 lxgw, with Reserved Font Names \"霞鹜\" and \"LXGW\".\n"
     "This Font Software is licensed under the SIL Open Font License, Version 1.1, as follows.\n\n")
execute_process(COMMAND awk -f "${PROJECT_SOURCE_DIR}/packaging/ofl_text.awk" "${TOLLVANE_FONT_COPYRIGHT}"
                OUTPUT_VARIABLE tollvane_ofl_text RESULT_VARIABLE tollvane_ofl_failed)
if(tollvane_ofl_failed OR NOT tollvane_ofl_text MATCHES "SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "The OFL text cannot be read from ${TOLLVANE_FONT_COPYRIGHT}")
endif()
file(APPEND "${tollvane_ofl}" "${tollvane_ofl_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TOLLVANE_FONT_COPYRIGHT}")

install(TARGETS tollvane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS tollvane_video LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}/tollvane")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tollvane/assets")
install(FILES ${tollvane_fonts} "${tollvane_ofl}" DESTINATION "${CMAKE_INSTALL_DATADIR}/tollvane/fonts")

# The licences that LIBRARIES names for OpenAL Soft, libsndfile and the video libraries.
set(tollvane_gnu_licences "")
foreach(licence IN ITEMS LGPL-2 LGPL-2.1 GPL-2)
  if(EXISTS "${TOLLVANE_COMMON_LICENCES}/${licence}")
    list(APPEND tollvane_gnu_licences "${TOLLVANE_COMMON_LICENCES}/${licence}")
  else()
    message(WARNING "${TOLLVANE_COMMON_LICENCES}/${licence} is missing; the installed notices will lack it")
  endif()
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/packaging/notices/COPYRIGHT" "${PROJECT_SOURCE_DIR}/packaging/notices/LIBRARIES"
              ${tollvane_gnu_licences}
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tollvane")

foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/tollvane-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME tollvane.png)
endforeach()

# The entry starts the game by its full path, which is only known once the prefix is.
install(CODE "
  set(entry \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tollvane.desktop\")
  set(TOLLVANE_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tollvane\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/tollvane.desktop.in\" \"\$ENV{DESTDIR}\${entry}\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
")
