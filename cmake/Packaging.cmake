# Installation in the usual freedesktop places and a Debian package (cpack -G DEB):
# bin/kelvaro, its menu entry and its icon set. The program's own install rule
# stands where the target is defined (app/).
include(GNUInstallDirs)
# Installing (and packing) takes what is built; it does not build everything
# first, so the package test packs the tested build as it stands.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/kelvaro.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# For a machine without a display: the window over VNC, to this machine only.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/kelvaro-vnc DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(size 16 32 48 64)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kelvaro-${size}-32bit.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME kelvaro.png)
endforeach()

# What Debian users expect of a package beside the program: the copyright file
# and changelog in its doc folder, a manual page for every command, and
# AppStream metainfo for software centres. Compressed as Debian's tools do
# (gzip -9n: no name or time stamp, so the package is reproducible).
set(docs ${CMAKE_BINARY_DIR}/packaging)
# The AppStream ids are reverse-DNS, from the publisher's main site:
# http://www.tessaly.example gives the developer example.tessaly and the
# program example.tessaly.kelvaro.
string(REGEX REPLACE "^[A-Za-z]+://(www\\.)?([^/:]+).*$" "\\2" site_host "${KELVARO_SITE_MAIN}")
string(REPLACE "." ";" site_parts "${site_host}")
list(REVERSE site_parts)
list(JOIN site_parts "." KELVARO_APPSTREAM_DEVELOPER)
string(TOLOWER "${KELVARO_APPSTREAM_DEVELOPER}" KELVARO_APPSTREAM_DEVELOPER)
set(KELVARO_APPSTREAM_ID "${KELVARO_APPSTREAM_DEVELOPER}.kelvaro")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${docs}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${docs}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kelvaro.metainfo.xml.in
  ${docs}/${KELVARO_APPSTREAM_ID}.metainfo.xml @ONLY)

set(compressed ${docs}/changelog.gz)
add_custom_command(OUTPUT ${docs}/changelog.gz
  COMMAND gzip -9nc ${docs}/changelog > ${docs}/changelog.gz
  DEPENDS ${docs}/changelog VERBATIM)
set(manuals kelvaro kelvaro-vnc kelvaro-mkdb kelvaro-dump)
foreach(page ${manuals})
  set(source ${PROJECT_SOURCE_DIR}/packaging/man/${page}.1)
  add_custom_command(OUTPUT ${docs}/${page}.1.gz
    COMMAND gzip -9nc ${source} > ${docs}/${page}.1.gz
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${docs}/${page}.1.gz)
  install(FILES ${docs}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(kelvaro_package_docs ALL DEPENDS ${compressed})

install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${docs}/${KELVARO_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
# The package ships the program without its symbols (the README builds it from
# a Release tree).
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME kelvaro)
set(CPACK_PACKAGE_VENDOR "Tessaly")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop reference browser of Chinese surname records")
set(CPACK_PACKAGE_DESCRIPTION
  "Kelvaro lists the titles of its embedded surname records, shows a record's\n\
text when its title is clicked, searches titles and texts by keyword and copies\n\
the shown text to the clipboard. The whole data set is linked into the program.\n\
The search finds traditional and simplified characters alike, and a surname by\n\
its pinyin (any reading, whole or by initials), its Wade-Giles spelling or its\n\
Cantonese one, and marks every hit in the text it shows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvaro maintainers <${KELVARO_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KELVARO_SITE_MAIN}")
# Library dependencies come from the binary itself (dpkg-shlibdeps), but for
# OpenCC, which the program opens only for a reader of traditional characters
# (its library and the data of its conversions).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopencc1.1, libopencc-data")
# A Song-style CJK face for the window font (without it Qt picks another face),
# Qt's Wayland platform for sessions without XWayland, and Qt's own texts
# (buttons, context menus) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb, x11vnc")
include(CPack)
