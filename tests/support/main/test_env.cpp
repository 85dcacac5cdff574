// Compiled into every test program: points the tests at the built resources and
// the source tree unless the environment already does, so that a test program
// runs the same from ctest, from a shell or from a debugger.
#include <cstdlib>

#include "engine/sdl/sdl_services.h"

namespace {
struct Test_Environment {
  Test_Environment() {
    setenv("MAZE_RESOURCES", MAZE_TEST_RESOURCES, 0);
    setenv("MAZE_SOURCE_DIR", MAZE_TEST_SOURCE_DIR, 0);
    // No sound card is needed: the audio back end plays into the void.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Pictures decode as in the program, also in tests that make no engine.
    engine::setImageCodec(engine::createSdlImageCodec());
  }
} g_environment;
}  // namespace
