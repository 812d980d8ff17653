# Installing the game as Linux games are: the two programs in games/, the content in
# share/canopy/content (where the programs look for it beside themselves: ../share/canopy/content),
# a desktop entry, an icon, AppStream metainfo, manual pages (section 6) and the package's
# copyright and changelog; and a Debian package of all of it through CPack, which lintian takes
# without a complaint (tools/test.sh checks it).
include(GNUInstallDirs)

set(CANOPY_APP_ID org.canopygame.Canopy)
set(CANOPY_INSTALL_GAMESDIR games)
set(CANOPY_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/canopy)

install(TARGETS canopy-sim RUNTIME DESTINATION ${CANOPY_INSTALL_GAMESDIR})
if(TARGET canopy)
  install(TARGETS canopy RUNTIME DESTINATION ${CANOPY_INSTALL_GAMESDIR})
endif()

# Manual pages and the changelog go compressed, without a time stamp (gzip -n) so that the
# package is the same from one build to the next.
set(canopy_gzipped)
foreach(page canopy.6 canopy-sim.6 changelog)
  if(page STREQUAL "changelog")
    set(from ${CMAKE_SOURCE_DIR}/packaging/changelog)
  else()
    set(from ${CMAKE_SOURCE_DIR}/packaging/man/${page})
  endif()
  set(to ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc '${from}' > '${to}'"
    DEPENDS ${from} VERBATIM)
  list(APPEND canopy_gzipped ${to})
endforeach()
add_custom_target(canopy_packaging_pages ALL DEPENDS ${canopy_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/packaging/canopy.6.gz ${CMAKE_BINARY_DIR}/packaging/canopy-sim.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CANOPY_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/canopy/content
  PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CANOPY_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CANOPY_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/canopy-256.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${CANOPY_APP_ID}.png)

set(CPACK_PACKAGE_NAME canopy)
set(CPACK_PACKAGE_VENDOR "Canopy Games")
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grow plants and run a small shop (first-person game)")
# One line per line of the package's description (Debian keeps them under 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Canopy is a single-player first-person game in two rooms. In the grow room"
  "the player buys seeds, pots, water and nutrients, places pots on the shelves,"
  "sows, waters and feeds the plants and harvests them; in the shop customers"
  "queue at the counter and ask for an order, which the player accepts, haggles"
  "over or rejects. Sales bring cash and reputation, and each level met unlocks"
  "a strain and a shelf."
  "."
  "The package holds the desktop client (SDL2 and OpenGL) and canopy-sim, which"
  "plays the same game headless from a script, seeded and repeatable.")
set(CPACK_PACKAGE_CONTACT "Canopy Games <maintainers@canopy-game.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
