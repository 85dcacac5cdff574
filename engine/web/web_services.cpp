#include "engine/web/web_services.h"

#include "engine/sdl/sdl_services.h"

namespace engine {

void installWebServices(DirectorServices& services) {
  setImageCodec(createSdlImageCodec());
  // SDL2_ttf over the bundled font table (font_catalog_bundled.cpp takes fontconfig's place).
  if (!services.fonts) services.fonts = createTtfFontService();
  services.http = [](MainThreadQueue* queue) { return createFetchHttpClient(queue); };
}

}  // namespace engine
