/*
 * Gives a FileUtils two callbacks built on SDL_RWFromFile: one answers whether a path opens, the
 * other appends a file's bytes to a vector. Each closes the handle it opened before returning.
 */
#include "engine/phone/sdl_resources.h"

#include <SDL.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

void readResourcesThroughSdl(FileUtils& files) {
  ResourceReader reader;
  reader.exists = [](const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
  };
  reader.read = [](const std::string& path, std::vector<uint8_t>& out) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
      log("===>> FileUtils: cannot open %s: %s", path.c_str(), SDL_GetError());
      return false;
    }
    // Reads until the end rather than trusting the size an asset reports.
    uint8_t buffer[65536];
    // With an element size of 1, n counts bytes, so a short block is appended at its exact length.
    size_t n;
    while ((n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
    SDL_RWclose(file);
    return true;
  };
  files.setResourceReader(std::move(reader));
}

}  // namespace engine
