#include "engine/save_sync.h"

namespace engine {

// On a real file system the synced file and folder are already on disk.
void syncSavedFiles() {}

}  // namespace engine
