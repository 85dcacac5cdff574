# The phone build, configured with the NDK's CMake toolchain file (app/build.gradle drives it, one
# build per ABI): SDL2 and its satellite libraries from their source releases, the game's modules
# and libmazetower.so with the phone's forms of the engine services. No tests, tools, desktop
# program, JDK or pkg-config: the JNI headers are the NDK's, the JVM is the phone's.
foreach(v MAZE_SDL_SOURCE MAZE_SDL_IMAGE_SOURCE MAZE_SDL_MIXER_SOURCE MAZE_SDL_TTF_SOURCE MAZE_RAPIDJSON_INCLUDE)
  if(NOT IS_DIRECTORY "${${v}}")
    message(FATAL_ERROR "${v} is not a folder: '${${v}}' (see platform/android/gradle.properties)")
  endif()
endforeach()

# Every shared library of the app loads on phones with 16 KB pages.
add_link_options(-Wl,-z,max-page-size=16384)

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)  # the NDK's own libz
# RapidJSON is headers only; a folder holding just it, so that no other header of the build
# machine's include folder leaks into the phone's build.
if(NOT EXISTS ${MAZE_RAPIDJSON_INCLUDE}/rapidjson/document.h)
  message(FATAL_ERROR "No rapidjson/document.h in MAZE_RAPIDJSON_INCLUDE: '${MAZE_RAPIDJSON_INCLUDE}'")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json_include)
file(CREATE_LINK ${MAZE_RAPIDJSON_INCLUDE}/rapidjson ${CMAKE_BINARY_DIR}/json_include/rapidjson SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/json_include)

# SDL2 and its satellites as shared libraries, each with its own bundled decoders: PNG and JPEG
# through stb_image (no libpng of its own to ship), WAV and Ogg sound, FreeType and HarfBuzz text.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MAZE_SDL_SOURCE} sdl2)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "" FORCE)
foreach(format AVIF JXL TIF WEBP BMP GIF LBM PCX PNM QOI SVG TGA XCF XPM XV)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${MAZE_SDL_IMAGE_SOURCE} sdl2_image)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
foreach(format FLAC MOD MIDI MP3 OPUS WAVPACK)
  set(SDL2MIXER_${format} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${MAZE_SDL_MIXER_SOURCE} sdl2_mixer)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ ON CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${MAZE_SDL_TTF_SOURCE} sdl2_ttf)

# The names the module files link against. The phone has no libpng, fontconfig or libcurl: their
# names stand for nothing, and the sources that need them are left out (engine/CMakeLists.txt).
function(maze_phone_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
maze_phone_library(PkgConfig::SDL2 SDL2)
maze_phone_library(PkgConfig::SDL2_IMAGE SDL2_image)
maze_phone_library(PkgConfig::SDL2_MIXER SDL2_mixer)
maze_phone_library(PkgConfig::SDL2_TTF SDL2_ttf)
maze_phone_library(PkgConfig::LIBPNG)
maze_phone_library(PkgConfig::FONTCONFIG)
maze_phone_library(CURL::libcurl)

include(cmake/modules.cmake)
maze_game_modules()
add_subdirectory(platform/android)
