# What `cmake --install` puts under the prefix, and the .deb CPack builds from it:
#   bin/baize
#   share/baize/assets/...            the generated pictures, sounds, music, fonts and the scenes
#   share/baize/config/baize.json     the shipped settings
#   share/baize/screenshots/match.png a match as the window checks draw it (when they have run)
#   share/applications/baize.desktop, share/icons/hicolor/NxN/apps/baize.png,
#   share/metainfo/baize.metainfo.xml, share/man/man6/baize.6.gz, share/doc/baize/copyright
# The game finds its assets and settings at run time in ../share/baize beside its bin folder.
include(GNUInstallDirs)

set(BAIZE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/baize)
install(TARGETS baize RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets/ DESTINATION ${BAIZE_DATA_DIR}/assets
        PATTERN ".generated" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/config/baize.json DESTINATION ${BAIZE_DATA_DIR}/config)
install(FILES ${CMAKE_BINARY_DIR}/layout_match_1280x720.png DESTINATION ${BAIZE_DATA_DIR}/screenshots
        RENAME match.png OPTIONAL)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/baize.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets/AppIcon/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME baize.png)
endforeach()
# The screenshot's address: where a system install keeps it, until the game has a web page to
# publish it on (AppStream's validator asks for a web address).
set(BAIZE_SCREENSHOT /usr/${BAIZE_DATA_DIR}/screenshots/match.png)
configure_file(${PROJECT_SOURCE_DIR}/packaging/baize.metainfo.xml.in ${CMAKE_BINARY_DIR}/baize.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/baize.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The manual page, written from --help and --version with the keys and files added.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP)
  set(man_page ${CMAKE_BINARY_DIR}/baize.6)
  add_custom_command(
    OUTPUT ${man_page}.gz
    COMMAND ${HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION}
            --include=${PROJECT_SOURCE_DIR}/packaging/baize.h2m --output=${man_page} $<TARGET_FILE:baize>
    COMMAND ${GZIP} -9nf ${man_page}
    DEPENDS baize ${PROJECT_SOURCE_DIR}/packaging/baize.h2m
    COMMENT "Writing the manual page baize.6 from --help"
    VERBATIM)
  add_custom_target(baize_man ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man or gzip not found: the manual page is left out")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME baize)
set(CPACK_PACKAGE_VENDOR "The Baize developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A game of pool and snooker on a 3D table, for one or two players: eight-ball, nine-ball, UK eight-ball and snooker against the computer or a friend, and three solo challenges.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Baize developers <baize@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are the packages of the shared libraries baize links, and of the two it loads
# while it runs: SDL_mixer for sound, and libcurl for the online score table (without it the game
# plays offline, so it is only recommended).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
