# Runs at install time: writes the menu entry for the prefix being installed to, from its
# template with the program's full path in Exec.
set(exe "${CMAKE_INSTALL_PREFIX}/${VESKO_EXE}")
# A path without the characters the Exec rules reserve goes in as it is. Otherwise it is
# quoted: \ " ` $ get a backslash, % is doubled, then every backslash is doubled for the
# file's string escapes.
if(NOT exe MATCHES "[ \t\n\"'\\><~|&;$*?#()`%=]")
  set(VESKO_EXEC "${exe}")
else()
  string(REPLACE "\\" "\\\\" quoted "${exe}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(VESKO_EXEC "\"${quoted}\"")
endif()
get_filename_component(name "${VESKO_DESKTOP_IN}" NAME)
string(REGEX REPLACE "\\.in$" "" name "${name}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VESKO_DESKTOP_DIR}/${name}")
configure_file("${VESKO_DESKTOP_IN}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")
