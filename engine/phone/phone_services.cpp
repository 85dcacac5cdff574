/*
 * Points picture decoding, text and HTTP at their SDL and Java-backed forms.
 */
#include "engine/phone/phone_services.h"

#include "engine/phone/java_http.h"
#include "engine/sdl/font_catalog.h"
#include "engine/sdl/sdl_services.h"

namespace engine {

void installPhoneServices(DirectorServices& services, const std::string& fontDir) {
  setImageCodec(createSdlImageCodec());
  setBundledFontDir(fontDir);
  // A font service the caller has already set stays; the HTTP factory is replaced regardless.
  if (!services.fonts) services.fonts = createTtfFontService();
  services.http = [](MainThreadQueue* queue) { return createJavaHttpClient(queue); };
}

}  // namespace engine
