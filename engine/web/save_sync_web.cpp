// The save folder is IndexedDB through emscripten's IDBFS; the page's script (pre.js) copies it
// over, coalescing writes that come while a copy is still running.
#include <emscripten.h>

#include "engine/save_sync.h"

namespace engine {

EM_JS(void, mazeSyncSavesInPage, (), {
  if (Module.mazeSyncSaves) Module.mazeSyncSaves();
});

void syncSavedFiles() { mazeSyncSavesInPage(); }

}  // namespace engine
