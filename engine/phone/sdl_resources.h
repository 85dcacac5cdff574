// The phone's resources are the app's assets, which SDL's file layer reads
// for a relative path (on a desktop: relative to the working folder).
#pragma once

namespace engine {

class FileUtils;

// Makes `files` find and read its relative resources through SDL_RWops.
void readResourcesThroughSdl(FileUtils& files);

}  // namespace engine
