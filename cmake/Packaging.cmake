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
the shown text to the clipboard. The whole data set is linked into the program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvaro maintainers <${KELVARO_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KELVARO_SITE_MAIN}")
# Library dependencies come from the binary itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A Song-style CJK face for the window font; without it Qt picks another face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb, x11vnc")
include(CPack)
