# Installing the game the way other Linux games are installed: the program in bin/,
# its resources in share/maze-tower/resources (the program looks there when nothing
# sits beside it), a desktop entry and the hicolor icons; `cpack -G DEB` packs the same.
include(GNUInstallDirs)

install(PROGRAMS $<TARGET_FILE:maze_program> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME maze-tower)
install(DIRECTORY ${MAZE_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/maze-tower/resources)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/maze-tower.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/maze.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME maze-tower.svg)

# Fixed-size icons for desktops that do not scale SVG.
set(icon_sizes 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/maze-tower.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png}
            ${CMAKE_SOURCE_DIR}/assets/icon/maze.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/icon/maze.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(install_icons ALL DEPENDS ${icon_pngs})

set(CPACK_PACKAGE_NAME maze-tower)
set(CPACK_PACKAGE_VENDOR "Maze Tower developers")
set(CPACK_PACKAGE_CONTACT "Maze Tower developers <maze-tower@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait maze puzzle game: climb a tower of 400 maze stages")
set(CPACK_PACKAGE_INSTALL_DIRECTORY maze-tower)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts are found at run
# time through fontconfig, so they are declared by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-noto-cjk, fonts-thai-tlwg")
include(CPack)
