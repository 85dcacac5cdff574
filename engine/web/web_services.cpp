#include "engine/web/web_services.h"

#include <emscripten.h>

#include "engine/sdl/font_catalog.h"
#include "engine/sdl/sdl_services.h"

namespace engine {
namespace {

// Asks the page for a face (see pre.js): it fetches each at most once at a time, writes it into
// the font folder and calls maze_web_font_arrived.
EM_JS(void, pageFetchFont, (const char* file), {
  if (Module.mazeFetchFont) Module.mazeFetchFont(UTF8ToString(file));
});

}  // namespace

void installWebServices(DirectorServices& services) {
  setImageCodec(createSdlImageCodec());
  // SDL2_ttf over the bundled font table (font_catalog_bundled.cpp takes fontconfig's place);
  // the CJK faces are fetched when a text first needs one.
  setBundledFontFetcher([](const std::string& file) { pageFetchFont(file.c_str()); });
  if (!services.fonts) services.fonts = createTtfFontService();
  services.http = [](MainThreadQueue* queue) { return createFetchHttpClient(queue); };
}

}  // namespace engine

extern "C" {
// The page wrote a fetched face into the font folder.
EMSCRIPTEN_KEEPALIVE void maze_web_font_arrived() { engine::bundledFontArrived(); }
}
