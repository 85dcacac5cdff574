# Installing the game the way Debian installs its games: the program in games/ (on every
# user's PATH as /usr/games), its resources in share/maze-tower/resources (the program
# looks there when nothing sits beside it), a desktop entry, the hicolor icons, AppStream
# metadata, a manual page, the copyright and changelog; `cpack -G DEB` packs the same.
include(GNUInstallDirs)

set(MAZE_INSTALL_GAMESDIR games CACHE PATH "Where the program is installed, under the prefix")
set(MAZE_PACKAGE_MAINTAINER "Maze Tower developers <developers@mazetower.org>"
    CACHE STRING "The package's maintainer, as Debian writes it: Name <address>")

install(PROGRAMS $<TARGET_FILE:maze_program> DESTINATION ${MAZE_INSTALL_GAMESDIR} RENAME maze-tower)
# A renamed program is no installed target, so `--strip` (and the package, which asks for it)
# would leave it alone: it is stripped here as Debian strips its programs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MAZE_INSTALL_GAMESDIR}/maze-tower\"
                    RESULT_VARIABLE strip_status)
    if(NOT strip_status EQUAL 0)
      message(FATAL_ERROR \"cannot strip maze-tower\")
    endif()
  endif()")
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

# The texts of the package, with the version and the maintainer filled in; the manual page
# and the changelog compressed as Debian keeps them (gzip -9, no name or time stamp inside).
set(package_dir ${CMAKE_BINARY_DIR}/package)
foreach(text maze-tower.6 changelog copyright org.mazetower.MazeTower.metainfo.xml)
  configure_file(${CMAKE_SOURCE_DIR}/docs/package/${text}.in ${package_dir}/${text} @ONLY)
endforeach()
set(package_gz)
foreach(text maze-tower.6 changelog)
  add_custom_command(OUTPUT ${package_dir}/${text}.gz
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${package_dir}/${text} ${package_dir}/${text}.gz
    DEPENDS ${package_dir}/${text}
    VERBATIM)
  list(APPEND package_gz ${package_dir}/${text}.gz)
endforeach()
add_custom_target(package_texts ALL DEPENDS ${package_gz})
install(FILES ${package_dir}/maze-tower.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${package_dir}/changelog.gz ${package_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/maze-tower)
install(FILES ${package_dir}/org.mazetower.MazeTower.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME maze-tower)
set(CPACK_PACKAGE_VENDOR "Maze Tower developers")
set(CPACK_PACKAGE_CONTACT "${MAZE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Portrait maze puzzle game: climb a tower of 400 maze stages")
# The synopsis is the summary above; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Climb a tower of 100 floors with four doors each, 400 stages in all. A swipe,
an arrow key or a game controller sends the character running along the
corridor to the next crossing, dead end or exit. Escape exits end the stage,
move exits glide the view across a large maze and warp exits send the
character elsewhere. The clock only counts up: finish within the target time
for three stars. Jewels earned every day buy hints that show the way.
.
The game speaks 14 languages and comes with a full stage editor for making
new mazes.")
# Debian ships stripped programs.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY maze-tower)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts are found at run
# time through fontconfig, so they are declared by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded when the game first goes online, so the program's own links do not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-noto-cjk, fonts-thai-tlwg, libcurl4")
include(CPack)
