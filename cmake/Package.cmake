# `cpack -G DEB` in the build folder makes vesko_<version>_<arch>.deb from what the install
# lays down, for /usr. Its dependencies are worked out by dpkg-shlibdeps (below).
set(CPACK_PACKAGE_NAME vesko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vesko developers")
set(CPACK_PACKAGE_CONTACT "The Vesko developers <vesko@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-typing trainer for the Russian keyboard")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vesko/vesko")
set(CPACK_GENERATOR DEB)
# The package's files are installed for /usr with DESTDIR, so that what is written at install
# time (the menu entry) names /usr and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The synopsis is the summary above; cpack indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vesko is a full-screen touch-typing trainer for the Russian JCUKEN (ЙЦУКЕН)
keyboard. Type syllables, words, sentences or lessons while the on-screen
keyboard lights the next key; Vesko counts errors and characters per
minute and keeps each person's statistics, with a history graph and a
record of every key, in their own home folder.")
# The fonts the program's own texts and its help page are set in, and what F5's sounds need
# (the sound library is loaded at run time, and its sounds are the desktop's theme).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-dejavu-core, fonts-liberation2, libcanberra0, sound-theme-freedesktop")

# dpkg-shlibdeps is run by cmake/PackageDepends.cmake.in when the package is made, over the
# program as the build made it (cpack's own way runs `file` on each of the thousands of skin
# pictures, which takes minutes). The web engine of the help window is loaded at run time, so
# the program does not name it; a small program linked against it, never installed, does.
pkg_check_modules(WEBKIT QUIET IMPORTED_TARGET webkit2gtk-4.1)
set(VESKO_WEBKIT_PROBE "")
if(WEBKIT_FOUND)
  add_executable(vesko_webkit_probe cmake/WebKitProbe.cpp)
  target_link_libraries(vesko_webkit_probe PRIVATE PkgConfig::WEBKIT)
  target_link_options(vesko_webkit_probe PRIVATE -Wl,--as-needed)
  set_target_properties(vesko_webkit_probe PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/install)
  set(VESKO_WEBKIT_PROBE ${CMAKE_BINARY_DIR}/install/vesko_webkit_probe)
else()
  message(WARNING "webkit2gtk-4.1 is missing (package libwebkit2gtk-4.1-dev): a package made "
                  "now would not depend on the web engine of the help window")
endif()
set(VESKO_PROGRAM ${VESKO_TREE}/vesko)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake.in
               ${CMAKE_BINARY_DIR}/install/PackageDepends.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/install/PackageDepends.cmake)

include(CPack)
