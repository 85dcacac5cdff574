// The desktop forms of the engine's services: SDL_image pictures, SDL_mixer
// sound, fontconfig + SDL2_ttf text, SDL message dialogs and libcurl HTTP.
// The core never includes this; a program (or a test) installs them.
#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/fonts.h"
#include "engine/http.h"
#include "engine/image_codec.h"

namespace engine {

class FileUtils;
class MainThreadQueue;

std::shared_ptr<ImageCodec> createSdlImageCodec();
// SDL_mixer; falls back to a silent recorder when no audio device opens.
std::unique_ptr<Audio> createMixerAudio(const FileUtils* files);
// The real text service; one per process is enough (it caches opened faces).
std::unique_ptr<FontService> createTtfFontService();
std::unique_ptr<HttpClient> createCurlHttpClient(MainThreadQueue* queue);
bool showSdlMessageDialog(const std::string& message, const std::string& title, std::string& error);

// Installs the picture codec (process-wide) and fills in the fonts and HTTP of
// `services`; with `dialogs` message boxes also open a dialog.
void installSdlServices(DirectorServices& services, bool dialogs = false);

}  // namespace engine
