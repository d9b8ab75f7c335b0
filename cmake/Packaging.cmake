# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in the build tree.

set(QUARNEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/quarnel)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${QUARNEL_DOCDIR})
# Debian keeps the change log and the manual pages compressed, with no time
# stamp inside.
function(quarnel_gzip source target destination)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gz/${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gz
        COMMAND gzip -9nc ${source} > ${CMAKE_BINARY_DIR}/gz/${target}
        DEPENDS ${source})
    list(APPEND quarnel_compressed ${CMAKE_BINARY_DIR}/gz/${target})
    set(quarnel_compressed ${quarnel_compressed} PARENT_SCOPE)
    install(FILES ${CMAKE_BINARY_DIR}/gz/${target} DESTINATION ${destination})
endfunction()
quarnel_gzip(${PROJECT_SOURCE_DIR}/debian/changelog changelog.gz ${QUARNEL_DOCDIR})
quarnel_gzip(${PROJECT_SOURCE_DIR}/share/man/quarnel.1 quarnel.1.gz ${CMAKE_INSTALL_MANDIR}/man1)
quarnel_gzip(${PROJECT_SOURCE_DIR}/share/man/quarnel-player.1 quarnel-player.1.gz
             ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(quarnel_compressed ALL DEPENDS ${quarnel_compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VENDOR "Quarnel Example Works")
set(CPACK_PACKAGE_CONTACT "Quarnel Example Works <${QUARNEL_MAIL_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "web page maker for a Java slide-show applet")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarnel sets up a ready-made Java slide-show applet for people who do not\n"
    "program and writes the web page that embeds it, with the class files and\n"
    "the slide images copied beside it. Its player, quarnel-player, plays the\n"
    "page's slide show, since browsers no longer run applets.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders get 0755 whatever the umask of the build.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageModes.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUARNEL_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plug-ins, which shlibdeps does not see: Qt's desktop platforms, its SVG icon
# engine, which draws the program's icons, and its WebP plug-in, which writes
# the browser player's pictures; Qt WebEngine, which the preview's module
# loads at first use; the player's runtime: Java 17 with AWT's X11 part, and
# jsoup, run in bubblewrap's sandbox; the ffmpeg program, which Export Show
# runs to encode the show's frames.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-image-formats-plugins, libqt6webenginewidgets6, default-jre (>= 2:1.17) | java17-runtime, libjsoup-java, xdg-utils, bubblewrap, ffmpeg")
include(CPack)
