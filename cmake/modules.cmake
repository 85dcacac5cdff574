# One static library per module folder. Sources are globbed so that adding a file
# to a module needs no edit here.
function(maze_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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

# The game's module folders, in the order they build on one another: the desktop and the web build both take them.
macro(maze_game_modules)
  add_subdirectory(engine)
  add_subdirectory(host)
  add_subdirectory(app)
  add_subdirectory(maze ${CMAKE_BINARY_DIR}/maze_module)
  add_subdirectory(measure)
  add_subdirectory(progress)
  add_subdirectory(menus)
  add_subdirectory(online)
  add_subdirectory(editor)
endmacro()
