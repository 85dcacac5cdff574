// Makes finished saves durable where a synced rename is not enough on its own: the browser keeps
// the save folder in memory and copies it to IndexedDB only when asked. Called after every
// successful atomic write; each platform has its own form, picked by the build.
#pragma once

namespace engine {

void syncSavedFiles();

}  // namespace engine
