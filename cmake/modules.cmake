# One static library per module folder. Sources are globbed so that adding a file
# to a module needs no edit here. A module's model/ subfolder, with a CMakeLists.txt of its own
# (maze_module(maze_model DEPS ...)), is a library of its own: its files are not the folder's.
# DEPS and PRIVATE_DEPS name exactly the modules the sources include; tools/check_modules.py
# (run by ctest) holds them to it.
function(maze_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/model/CMakeLists.txt)
    set(model_dir ${CMAKE_CURRENT_SOURCE_DIR}/model/)
    string(LENGTH ${model_dir} model_dir_length)
    set(own_srcs)
    foreach(src IN LISTS srcs)
      string(SUBSTRING ${src} 0 ${model_dir_length} src_start)
      if(NOT src_start STREQUAL model_dir)
        list(APPEND own_srcs ${src})
      endif()
    endforeach()
    set(srcs ${own_srcs})
  endif()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# One test program per module: tests/<module>/*.cpp.
function(maze_test module)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${module}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${module} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/main/test_env.cpp)
  target_compile_definitions(test_${module} PRIVATE MAZE_TEST_RESOURCES="${MAZE_RESOURCE_DIR}"
                                                    MAZE_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(test_${module} PRIVATE ${T_DEPS} test_support GTest::gtest_main GTest::gmock)
  # Tests read the built sprite sheet, sounds and texts.
  if(TARGET assets)
    add_dependencies(test_${module} assets)
  endif()
  # Cases are named by their name generators; the raw bytes of a parameter say nothing.
  gtest_discover_tests(test_${module} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR} NO_PRETTY_VALUES)
endfunction()

# A module folder's model library, where the folder has one.
macro(maze_model_folder folder)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/model/CMakeLists.txt)
    add_subdirectory(${folder}/model ${CMAKE_BINARY_DIR}/${folder}_model_module)
  endif()
endmacro()

# The game's module folders, in the order they build on one another: the desktop, the web and
# the phone build all take them. The model floor first (plain C++, no scene), then the screens.
macro(maze_game_modules)
  add_subdirectory(engine)
  add_subdirectory(host)
  add_subdirectory(progress)
  maze_model_folder(online)
  maze_model_folder(maze)
  add_subdirectory(measure)
  maze_model_folder(editor)
  add_subdirectory(app)
  add_subdirectory(online)
  add_subdirectory(maze ${CMAKE_BINARY_DIR}/maze_module)
  add_subdirectory(menus)
  add_subdirectory(editor)
endmacro()
