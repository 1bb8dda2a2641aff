# What `cmake --install` lays down: the program in bin/, what it ships under share/vesko/,
# and what the desktop needs to list it (menu entry, icons, metadata, manual page). The build's
# run tree stays the portable layout; the marker file share/vesko/installed tells an installed
# program to keep each person's files in their own data folder instead of beside itself.
include(GNUInstallDirs)

set(VESKO_APP_ID io.github.vesko.Vesko)
set(VESKO_SHARED_DIR ${CMAKE_INSTALL_DATADIR}/vesko)

# The program finds share/vesko from its own folder, so a copy unpacked under another root
# runs as well as the one in the prefix it was built for.
file(RELATIVE_PATH VESKO_SHARED_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/vesko)
target_compile_definitions(vesko PRIVATE VESKO_SHARED_FROM_BINARY="${VESKO_SHARED_FROM_BINARY}")

install(TARGETS vesko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(WRITE ${CMAKE_BINARY_DIR}/install/installed
  "The program in ${CMAKE_INSTALL_BINDIR}/ beside this folder is an installed copy: it keeps\n"
  "each person's files in $XDG_DATA_HOME/vesko (~/.local/share/vesko), never here.\n")
install(FILES ${CMAKE_BINARY_DIR}/install/installed DESTINATION ${VESKO_SHARED_DIR})
install(DIRECTORY ${VESKO_TREE}/шкурки DESTINATION ${VESKO_SHARED_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/txt DESTINATION ${VESKO_SHARED_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help DESTINATION ${VESKO_SHARED_DIR})
install(FILES ${VESKO_TREE}/data/logo.png DESTINATION ${VESKO_SHARED_DIR})

# The icon: the drawing itself, and pictures of the sizes menus and software centres ask for.
install(FILES ${CMAKE_SOURCE_DIR}/help/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VESKO_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 48 128 256)
    set(png ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/${VESKO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/help/icon.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/help/icon.svg
      COMMENT "Drawing the ${size} px icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(vesko_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert is missing (package librsvg2-bin): the install will have only "
                  "the scalable icon")
endif()

# The manual page and the change log, compressed as Debian wants them and without a time
# stamp, so that two builds give the same files.
find_program(GZIP gzip REQUIRED)
set(docs)
foreach(doc vesko.1 changelog)
  set(gz ${CMAKE_BINARY_DIR}/install/${doc}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/dist/${doc} > ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND docs ${gz})
endforeach()
add_custom_target(vesko_docs ALL DEPENDS ${docs})
install(FILES ${CMAKE_BINARY_DIR}/install/vesko.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${CMAKE_SOURCE_DIR}/dist/${VESKO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The menu entry names the program by its full path in the prefix installed to, which is
# known only at install time.
install(CODE "set(VESKO_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/dist/${VESKO_APP_ID}.desktop.in\")
set(VESKO_DESKTOP_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
set(VESKO_EXE \"${CMAKE_INSTALL_BINDIR}/vesko\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake)
