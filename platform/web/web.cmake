# The WebAssembly build of the game, configured with emcmake (tools/web/build.sh does it all):
# the same modules as the desktop, the browser's forms of the engine services, the libraries
# from the prefix tools/web/prefix.sh builds (linked by full path: a bare -lSDL2 would make
# emscripten fetch its own port), and the resources the desktop build made.
set(MAZE_WEB_PREFIX "" CACHE PATH "the web dependency prefix (tools/web/prefix.sh prints it)")
set(MAZE_WEB_RESOURCES "" CACHE PATH "the desktop build's resources folder (build/resources)")
set(MAZE_WEB_FONTS "" CACHE PATH "the subset fonts: page/ and on-demand/ (tools/web/subset_fonts.py makes them)")
foreach(v MAZE_WEB_PREFIX MAZE_WEB_RESOURCES MAZE_WEB_FONTS)
  if(NOT IS_DIRECTORY "${${v}}")
    message(FATAL_ERROR "${v} is not a folder: '${${v}}'")
  endif()
endforeach()

find_package(Threads REQUIRED)
# RapidJSON is headers only: Debian's copy is used through a folder holding just it, so that
# no other header of the build machine's /usr/include leaks into the WebAssembly build.
find_path(MAZE_RAPIDJSON_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT MAZE_RAPIDJSON_DIR)
  message(FATAL_ERROR "RapidJSON's headers are missing (Debian's rapidjson-dev)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json_include)
file(CREATE_LINK ${MAZE_RAPIDJSON_DIR}/rapidjson ${CMAKE_BINARY_DIR}/json_include/rapidjson SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/json_include)

# The names the module files link against, here made from the prefix's static libraries.
function(maze_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARGN)
    list(APPEND libs ${MAZE_WEB_PREFIX}/lib/${lib})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${MAZE_WEB_PREFIX}/include/SDL2;${MAZE_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()
maze_web_library(PkgConfig::SDL2 libSDL2.a)
maze_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a)
maze_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
maze_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
maze_web_library(PkgConfig::LIBPNG libpng16.a libz.a)
maze_web_library(ZLIB::ZLIB libz.a)
# No fontconfig and no libcurl in the browser: their forms are left out of the engine.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)

# Built for size, the first visit's download being the page's start-up: link-time optimisation
# across the game's own code (the prefix's libraries stay as they are), the size passes at -Oz
# and emscripten's small allocator (about 30 KB less on the wire than -Os alone).
add_compile_options(-flto -Oz)
add_link_options(-flto -Oz -sMALLOC=emmalloc)

include(cmake/modules.cmake)

# Resources: the desktop build's, copied so that settings written here do not touch it.
set(MAZE_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${MAZE_RESOURCE_DIR}/IMG)

maze_game_modules()
target_compile_definitions(engine_sdl PRIVATE MAZE_BUNDLED_FONT_DIR="/fonts")

# The faces fetched when their language is chosen are files of the site, beside the game.
add_custom_target(web_resources
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MAZE_WEB_RESOURCES}/IMG ${MAZE_RESOURCE_DIR}/IMG
  # The window icon is the desktop's; the page has its own icons and would only carry it along.
  COMMAND ${CMAKE_COMMAND} -E remove -f ${MAZE_RESOURCE_DIR}/IMG/icon.png
  # The sprite sheet deflated at zlib's strongest level: the same pixels, fewer bytes to download.
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/repack_png.py ${MAZE_RESOURCE_DIR}/IMG/IMG_00.png
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MAZE_WEB_FONTS}/on-demand ${CMAKE_BINARY_DIR}/site/fonts
  COMMENT "Copying the game's resources (less the window icon) and the fonts fetched on demand for the page")

add_executable(maze_web platform/web/web_main.cpp platform/web/web_host.cpp platform/desktop/options.cpp
               platform/game_screens.cpp)
target_include_directories(maze_web PRIVATE platform/web platform/desktop)
target_link_libraries(maze_web PRIVATE app host online menus maze editor progress engine_sdl engine)
add_dependencies(maze_web web_resources)
set_target_properties(maze_web PROPERTIES OUTPUT_NAME maze RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
# SDL's audio resumes the browser's sound on a gesture and calls back through dynCall; emscripten
# leaves both out unless asked (a file, since make would mangle the names' "$").
file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(maze_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js
  -sUSE_SDL=0
  "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\",\"addRunDependency\",\"removeRunDependency\"]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/pre.js"
  "SHELL:--preload-file ${MAZE_RESOURCE_DIR}@/res"
  "SHELL:--preload-file ${MAZE_WEB_FONTS}/page@/fonts")
set_property(TARGET maze_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/pre.js)
# The page and its web app manifest; tools/web/finish_site.mjs adds the icons, the service
# worker (with the build's digest and file list) and the compressed copies once the game is linked.
configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/platform/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/site/manifest.webmanifest COPYONLY)

# The browser HTTP client's own test page, opened by tools/web/test/web_test.mjs beside the game.
add_executable(web_http_test tests/web/http_fetch_test.cpp)
target_link_libraries(web_http_test PRIVATE engine_sdl engine)
set_target_properties(web_http_test PROPERTIES OUTPUT_NAME http_test RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site-test)
target_link_options(web_http_test PRIVATE -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sALLOW_MEMORY_GROWTH=1 -sUSE_SDL=0)
configure_file(${CMAKE_SOURCE_DIR}/tests/web/http_test.html ${CMAKE_BINARY_DIR}/site-test/http_test.html COPYONLY)
