# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on:
# the stack protector, fortified libc calls, format-string checks, read-only relocations and
# immediate binding. The game is then built as Debian builds its own packages. Optimisation and
# debug information stay with the build type, and the file-prefix map (for reproducible paths)
# is left out so that the compiler cache still matches between checkouts.
option(MAZE_DEBIAN_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)

function(maze_debian_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${text}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# Sanitizer and fuzzing builds are checks, not what ships; they keep their own flags.
if(MAZE_DEBIAN_HARDENING AND DPKG_BUILDFLAGS AND NOT MAZE_SANITIZE AND NOT MAZE_FUZZ)
  maze_debian_flags(CPPFLAGS maze_cppflags)
  maze_debian_flags(CXXFLAGS maze_cxxflags)
  maze_debian_flags(LDFLAGS maze_ldflags)
  add_compile_options(${maze_cppflags} ${maze_cxxflags})
  add_link_options(${maze_ldflags})
  message(STATUS "Debian hardening: ${maze_cppflags} ${maze_cxxflags} ${maze_ldflags}")
endif()
