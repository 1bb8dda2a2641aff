# Runs at install time: writes the program's menu entry for the prefix being installed to.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(exe "${CMAKE_INSTALL_PREFIX}/lib/vesko/vesko")
# Exec quoting: \ " ` $ get a backslash, then every backslash is doubled for the file.
string(REPLACE "\\" "\\\\" quoted "${exe}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
file(WRITE "${prefix}/share/applications/vesko.desktop"
"[Desktop Entry]
Type=Application
Version=1.0
Name=Vesko
GenericName=Touch-typing trainer
GenericName[ru]=Клавиатурный тренажер
Comment=Learn to touch-type on the Russian keyboard
Comment[ru]=Слепая печать на русской раскладке
Exec=\"${quoted}\"
Icon=vesko
Terminal=false
Categories=Education;
Keywords=typing;keyboard;russian;
")
message(STATUS "Installing: ${prefix}/share/applications/vesko.desktop")
